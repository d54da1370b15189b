// The main side of the window coupling: once the main window is brought back (normal or
// maximised), the Format data window comes back normal and the watch returns to the Format side.
#include "app/Form1.h"

#include "Forms.h"

#include <QTimer>

void Form1::Timer1_Timer()
{
    session.trapErrors(43, [this] {
        if (windowState() & Qt::WindowMinimized)
            return;
        Forms::restoreFormatWindow();
        Timer1->stop();
        Forms::enableFormatTimer();
    });
}
