/*
 * Prepares memory handling before Qt starts, then returns the result of Forms::run as the exit
 * code.
 */
#include "Forms.h"
#include "platform/Memory.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::keepLargeBlocksApart();
    QApplication app(argc, argv);
    return Forms::run(app);
}
