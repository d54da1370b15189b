// The parts of opening an input text: read (Windows-1256), normalise, show, right-align (the whole
// click on a shown window is measured by bench_format_window).
#include "BenchMain.h"
#include "Forms.h"
#include "app/Form1.h"
#include "core/TextRoutines.h"
#include "format/Form3.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// Still null when main passes it to the runner; formatWindow dereferences it, so it must point to
// a folder before a benchmark calls that.
QTemporaryDir* tmp = nullptr;

// An input text of about mb megabytes: marked paragraphs of Persian sentences with the marks the
// normalisation touches.
QByteArray inputText(int mb)
{
    const QString sentence
        = QStringLiteral("اين يك جمله نمونه است كه براي آزمايش نوشته شده است. موسى گفت: چه خوب!&nbsp;");
    const QByteArray paragraph = platform::encodeAnsi(
        QStringLiteral("<ircMAIN>") + sentence + sentence + sentence + QStringLiteral(" </ircMAIN>\r\n  "));
    QByteArray out;
    const qsizetype size = qsizetype(mb) * 1024 * 1024;
    // Room for one extra paragraph: the loop appends whole paragraphs until size is reached, so
    // the result overshoots by less than one and the buffer need not grow.
    out.reserve(size + paragraph.size());
    while (out.size() < size)
        out.append(paragraph);
    return out;
}

QString fileName(int mb)
{
    return QStringLiteral("text%1.txt").arg(mb);
}

// Set up by the first benchmark that asks and reused afterwards, so the benchmarks share one
// window and whatever text an earlier one left in matn.
Form3& formatWindow()
{
    static bool ready = false;
    if (!ready) {
        const QString root = tmp->path() + QStringLiteral("/c");
        QDir().mkpath(root + QStringLiteral("/prog/in"));
        // C: becomes the scratch folder's c, so C:\prog\in\text1.txt is the host file
        // c/prog/in/text1.txt beneath it. The mapping has to stand before the C: paths below are
        // used.
        platform::Paths::clearDrives();
        platform::Paths::setDrive(QChar('C'), root.toStdString());
        platform::Application::setFolder(QStringLiteral("C:\\prog"));
        platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
        platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
        for (int mb : { 1, 5, 10 }) {
            // Leaving the scope flushes and closes each file, so all three are complete before the
            // folder is named and the window shown.
            QFile f(root + QStringLiteral("/prog/in/") + fileName(mb));
            f.open(QIODevice::WriteOnly);
            f.write(inputText(mb));
        }
        Forms::form1().Text1->setText(QStringLiteral("C:\\prog\\in"));
        Forms::form3().show();
        QApplication::processEvents();
        ready = true;
    }
    return Forms::form3();
}

void selectFile(Form3& f, int mb)
{
    const auto items = f.books->findItems(fileName(mb), Qt::MatchExactly);
    f.books->setCurrentItem(items.first());
}

// The parts of the click on their own.
void BM_ReadAnsi(benchmark::State& state)
{
    // Called for the drive and the files it sets up; the window itself is not used here.
    formatWindow();
    const platform::FileSystem fso;
    const QString path = QStringLiteral("C:\\prog\\in\\") + fileName(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(fso.readAll(path));
    // N is in megabytes, so the fitted linear coefficient reads as time per megabyte.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAnsi)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_Rep(benchmark::State& state)
{
    const QString text = platform::decodeAnsi(inputText(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(core::text::rep(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Rep)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ShowText(benchmark::State& state)
{
    Form3& f = formatWindow();
    const QString text = core::text::rep(platform::decodeAnsi(inputText(int(state.range(0)))));
    for (auto _ : state) {
        f.matn->setText(text);
        // Handling events inside the loop charges work that setText queued to the round that
        // caused it.
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShowText)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

void BM_Mright(benchmark::State& state)
{
    Form3& f = formatWindow();
    f.matn->setText(core::text::rep(platform::decodeAnsi(inputText(int(state.range(0))))));
    // Clears what setText queued, so that the first timed round does not pay for it.
    QApplication::processEvents();
    for (auto _ : state) {
        // The text is not set again between rounds, so the second and third run on paragraphs the
        // first has already handled.
        f.Mright();
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Mright)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);
}

int main(int argc, char** argv)
{
    return bench::runWindowBenchmarks(argc, argv, tmp);
}
