/*
 * Fills a line edit, then moves the cursor back from the end, where setText leaves it.
 */
#include "platform/widgets/PathBox.h"

#include <QLineEdit>
#include <QString>

void setPathText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}
