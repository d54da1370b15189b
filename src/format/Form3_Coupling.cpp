// The Format side of the window coupling: a minimised Format data window minimises the main window
// and hands the watch to the main side, which hands it back once the main window is brought back.
#include "format/Form3.h"

#include "Forms.h"

#include <QTimer>

void Form3::Timer1_Timer()
{
    if (!(windowState() & Qt::WindowMinimized))
        return;
    Forms::minimiseMainWindow();
    Timer1->stop();
    Forms::enableMainTimer();
}
