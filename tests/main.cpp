/*
 * Runs the GoogleTest suite under one offscreen QApplication, unless a crash-child or second-copy
 * run supplies the exit code first.
 */
#include "SecondCopy.h"
#include "faults/CrashChild.h"
#include "platform/ToolkitTexts.h"
#include "platform/WindowFont.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Qt reads this while the QApplication is constructed, so it has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::optional<int> code = runCrashChild())
        return *code;
    QApplication app(argc, argv);
    platform::useWindowFont();
    platform::usePersianToolkitTexts();
    if (const int secondCopy = copies::runSecondCopy(argc, argv); secondCopy >= 0)
        return secondCopy;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
