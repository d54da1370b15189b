// The normalisation of an opened text and the paragraph cutting, on realistic Persian texts of
// 1 MB and 10 MB: the text maker writes a Windows-1256 file, the program's own decoder reads it.
#include "BenchText.h"
#include "core/Paragraphs.h"
#include "core/TextRoutines.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {
QTemporaryDir* tmp = nullptr;

// The decoded text of mb megabytes, made once per size; empty when the maker failed.
const QString& decodedText(int mb)
{
    static std::map<int, QString> made;
    auto it = made.find(mb);
    if (it != made.end())
        return it->second;
    const QString file = bench::persianText(tmp->path(), mb);
    QString text;
    if (!file.isEmpty()) {
        try {
            text = platform::decodeAnsi(platform::readHostFile(file.toStdString()));
        } catch (const platform::PlatformError&) {
        }
    }
    return made.emplace(mb, text).first->second;
}

void BM_Rep(benchmark::State& state)
{
    const QString& text = decodedText(int(state.range(0)));
    if (text.isEmpty()) {
        state.SkipWithError("the text maker failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(core::text::rep(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 1024 * 1024);
}
BENCHMARK(BM_Rep)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The cutting as the window's defaults run it (22 words, both options ticked) on an opened text.
void BM_CutParagraphs(benchmark::State& state)
{
    const QString& text = decodedText(int(state.range(0)));
    if (text.isEmpty()) {
        state.SkipWithError("the text maker failed");
        return;
    }
    const QString opened = core::text::rep(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(core::paragraphs::cutParagraphs(opened, 22, true, true));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 1024 * 1024);
}
BENCHMARK(BM_CutParagraphs)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    tmp = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
