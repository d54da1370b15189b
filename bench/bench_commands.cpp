// Paragraph cutting on large texts (the window's steps are measured by bench_format_window).
#include "Forms.h"
#include "core/Paragraphs.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {
// About mb million characters of Persian prose: lines of twelve words, a full stop (with the
// mark an opened text carries) every nine words, an empty line after every fifth line.
QString prose(int mb)
{
    const QString w[] = { QStringLiteral("كتاب"), QStringLiteral("مجموعه"), QStringLiteral("متن"),
        QStringLiteral("پاراگراف"), QStringLiteral("عنوان"), QStringLiteral("خواندن"),
        QStringLiteral("نوشتن"), QStringLiteral("دانش"), QStringLiteral("سطر") };
    const qsizetype target = qsizetype(mb) * 1000 * 1000;
    QString t;
    t.reserve(target + 200);
    int word = 0;
    int line = 0;
    while (t.size() < target) {
        for (int i = 0; i < 12; ++i, ++word) {
            t += w[word % 9];
            if (word % 9 == 8)
                t += QStringLiteral(".\u200F");
            if (i < 11)
                t += QChar(' ');
        }
        t += QStringLiteral("\r\n");
        if (++line % 5 == 0)
            t += QStringLiteral("\r\n");
    }
    return t;
}

const QString& proseOf(int mb)
{
    static std::map<int, QString> cache;
    auto it = cache.find(mb);
    if (it == cache.end())
        it = cache.emplace(mb, prose(mb)).first;
    return it->second;
}

void BM_CutParagraphs(benchmark::State& state)
{
    const QString& text = proseOf(int(state.range(0)));
    for (auto _ : state) {
        QString r = core::paragraphs::cutParagraphs(text, 22, true, true);
        benchmark::DoNotOptimize(r);
    }
    state.SetComplexityN(text.size());
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_CutParagraphs)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A drive C: of its own holding the program folder, so that the log goes there.
    QTemporaryDir tmp;
    const std::filesystem::path root = tmp.path().toStdString();
    std::filesystem::create_directories(root / "prog");
    std::filesystem::copy(
        DARVENK_RESOURCES_SOURCE, root / "prog" / "Resources", std::filesystem::copy_options::recursive);
    platform::Paths::clearDrives();
    platform::Paths::setDrive(QChar('C'), root);
    platform::Application::setFolder(QStringLiteral("C:\\prog"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
    platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
    Forms::form1();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Forms::destroyAll();
    return 0;
}
