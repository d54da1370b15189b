#include "faults/CrashChild.h"
#include "platform/WindowFont.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::optional<int> code = runCrashChild())
        return *code;
    QApplication app(argc, argv);
    platform::useWindowFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
