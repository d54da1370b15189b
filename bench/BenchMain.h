#pragma once
// The main of a benchmark of the windows: started as the program starts, on the offscreen platform,
// with a temporary folder for its drives; the windows are destroyed after the run.
#include "Forms.h"
#include "platform/Memory.h"
#include "platform/ToolkitTexts.h"
#include "platform/WindowFont.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace bench {

inline int runWindowBenchmarks(int argc, char** argv, QTemporaryDir*& tmp)
{
    platform::keepLargeBlocksApart();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::useWindowFont();
    platform::usePersianToolkitTexts();
    QTemporaryDir dir;
    tmp = &dir;
    Forms::setEndProgram([] {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::destroyAll();
    tmp = nullptr;
    return 0;
}

}
