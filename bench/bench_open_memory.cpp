// Peak memory of the program with a realistic Persian text of 1 MB and 10 MB open in the shown Format
// data window (opened, painted, jumped to its end and painted again). Each figure is the peak resident
// size of a process of its own that does just that; the baseline is the same process opening nothing.
#include "BenchText.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Memory.h"
#include "platform/Paths.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {
QString self;
QTemporaryDir* tmp = nullptr;

// The child: started as the program starts, the program's windows over a drive C: holding the input
// folder "in"; opens the text of mb megabytes (none for 0). Exits 0 when the text is open.
int child(const QString& root, int mb)
{
    platform::keepLargeBlocksApart(); // as the program starts
    int argc = 1;
    char name[] = "bench_open_memory";
    char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
        { QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic"),
            QStringLiteral("DejaVu Sans") });
    QDir().mkpath(root + QStringLiteral("/prog"));
    platform::Paths::clearDrives();
    platform::Paths::setDrive(QChar('C'), root.toStdString());
    platform::Application::setFolder(QStringLiteral("C:\\prog"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
    platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
    Forms::setEndProgram([] {});
    Forms::form1().Text1->setText(QStringLiteral("C:\\in"));
    Form3& f = Forms::form3();
    f.show();
    if (!QTest::qWaitForWindowExposed(&f))
        return 2;
    QApplication::processEvents();
    int code = 0;
    if (mb > 0) {
        const auto items = f.books->findItems(QStringLiteral("persian%1mb.txt").arg(mb), Qt::MatchExactly);
        if (items.isEmpty())
            return 3;
        QTest::mouseClick(f.books->viewport(), Qt::LeftButton, Qt::NoModifier,
            f.books->visualItemRect(items.first()).center());
        QApplication::processEvents();
        f.matn->viewport()->repaint();
        QTest::keyClick(f.matn, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        f.matn->viewport()->repaint();
        code = f.matn->document()->characterCount() > mb * 400000 ? 0 : 4;
    }
    Forms::destroyAll();
    return code;
}

// Runs the child for mb megabytes; its peak resident size in bytes, or -1.
double childPeak(int mb)
{
    const QByteArray program = self.toLocal8Bit();
    const QByteArray root = (QStringLiteral("--root=") + tmp->path() + QStringLiteral("/c")).toLocal8Bit();
    const QByteArray size = ("--open=" + QByteArray::number(mb));
    char* args[] = { const_cast<char*>(program.constData()), const_cast<char*>(root.constData()),
        const_cast<char*>(size.constData()), nullptr };
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) * 1024.0;
}

void BM_PeakMemoryWithTheTextOpen(benchmark::State& state)
{
    const int mb = int(state.range(0));
    const QString text = bench::persianText(tmp->path() + QStringLiteral("/c/in"), mb);
    if (text.isEmpty()) {
        state.SkipWithError("no text maker");
        for (auto _ : state) { }
        return;
    }
    const double file = double(QFileInfo(text).size());
    double peak = 0, baseline = 0;
    for (auto _ : state) {
        baseline = childPeak(0);
        peak = childPeak(mb);
    }
    if (peak < 0 || baseline < 0) {
        state.SkipWithError("the child failed");
        return;
    }
    state.counters["file_MB"] = file / 1e6;
    state.counters["baseline_MB"] = baseline / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_file"] = peak / file;
    state.counters["text_per_file"] = (peak - baseline) / file;
}
BENCHMARK(BM_PeakMemoryWithTheTextOpen)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    QString root;
    int open = -1;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QStringLiteral("--root=")))
            root = a.mid(7);
        else if (a.startsWith(QStringLiteral("--open=")))
            open = a.mid(7).toInt();
    }
    if (open >= 0)
        return child(root, open);

    QCoreApplication app(argc, argv); // the text maker runs as a process of its own
    self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    QTemporaryDir dir;
    tmp = &dir;
    QDir().mkpath(dir.path() + QStringLiteral("/c/in"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
