// What the user of the Format data window waits for, on a shown window with a realistic Persian text
// of 1 MB and 10 MB: the opening click, the first far jump, the first selection, a format command at
// the start, in the middle and near the end right after opening, marking command after command from
// the start, and the paragraph cutting. Each step ends when the window has handled what the step
// asked of it and has painted the working text, as the user sees it.
#include "BenchMain.h"
#include "BenchText.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {
QTemporaryDir* tmp = nullptr;

// Counts the paints of the working text, so that a step that painted nothing shows as an error.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
PaintCounter* painted = nullptr;

QString inputFolder()
{
    return tmp->path() + QStringLiteral("/c/in");
}

Form3& shownWindow()
{
    static bool ready = false;
    if (!ready) {
        const QString root = tmp->path() + QStringLiteral("/c");
        QDir().mkpath(root + QStringLiteral("/prog"));
        QDir().mkpath(inputFolder());
        platform::Paths::clearDrives();
        platform::Paths::setDrive(QChar('C'), root.toStdString());
        platform::Application::setFolder(QStringLiteral("C:\\prog"));
        platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
        platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
        for (int mb : { 1, 10 })
            bench::persianText(inputFolder(), mb);
        Forms::form1().Text1->setText(QStringLiteral("C:\\in"));
        Form3& f = Forms::form3();
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            qFatal("The Format data window was not exposed");
        painted = new PaintCounter;
        f.matn->viewport()->installEventFilter(painted);
        ready = true;
    }
    return Forms::form3();
}

// The events the step left are handled and the working text is painted now.
bool shown(Form3& f)
{
    QApplication::processEvents();
    const int before = painted->paints;
    f.matn->viewport()->repaint();
    return painted->paints > before;
}

// A left click on the text's name in the input text list, as the user gives it.
bool clickName(Form3& f, int mb)
{
    const auto items = f.books->findItems(QStringLiteral("persian%1mb.txt").arg(mb), Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    f.books->scrollToItem(items.first());
    QTest::mouseClick(
        f.books->viewport(), Qt::LeftButton, Qt::NoModifier, f.books->visualItemRect(items.first()).center());
    return true;
}

// The window as the user finds it before opening: the instruction text of a fresh window.
void beforeOpening(Form3& f)
{
    f.matn->setText(QStringLiteral("متن در اين محل نمايش داده مي\u200Fشود"));
    f.Mright();
    shown(f);
}

// Opens the text of mb megabytes and shows it; its length in the working text, or 0 on failure.
int open(Form3& f, int mb)
{
    if (!clickName(f, mb) || !shown(f))
        return 0;
    const int length = int(f.matn->document()->characterCount());
    return length > mb * 400000 ? length : 0;
}

void fail(benchmark::State& state, const char* what)
{
    state.SkipWithError(what);
    for (auto _ : state) { }
}

void BM_OpenClick(benchmark::State& state)
{
    Form3& f = shownWindow();
    const int mb = int(state.range(0));
    double callMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        beforeOpening(f);
        state.ResumeTiming();
        QElapsedTimer call;
        call.start();
        clickName(f, mb);
        callMs += double(call.nsecsElapsed()) / 1e6;
        shown(f);
    }
    if (f.matn->document()->characterCount() < mb * 400000)
        state.SkipWithError("text not opened");
    state.counters["call_ms"] = callMs / double(state.iterations());
}
BENCHMARK(BM_OpenClick)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ctrl+End right after opening: the first jump far into the text.
void BM_FirstFarJump(benchmark::State& state)
{
    Form3& f = shownWindow();
    for (auto _ : state) {
        state.PauseTiming();
        beforeOpening(f);
        const int length = open(f, int(state.range(0)));
        if (!length) {
            state.SkipWithError("text not opened");
            break;
        }
        state.ResumeTiming();
        QTest::keyClick(f.matn, Qt::Key_End, Qt::ControlModifier);
        shown(f);
        state.PauseTiming();
        if (f.matn->selStart() < length) // the caret at the end: the text's length counts each break twice
            state.SkipWithError("caret not at the end");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFarJump)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first selection, in the middle of the text, right after opening.
void BM_FirstSelectionInTheMiddle(benchmark::State& state)
{
    Form3& f = shownWindow();
    for (auto _ : state) {
        state.PauseTiming();
        beforeOpening(f);
        const int length = open(f, int(state.range(0)));
        if (!length) {
            state.SkipWithError("text not opened");
            break;
        }
        state.ResumeTiming();
        f.matn->setSelStart(length / 2);
        f.matn->setSelLength(400);
        shown(f);
    }
}
BENCHMARK(BM_FirstSelectionInTheMiddle)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// A related-text command with the after-step (the selection deleted, the caret to the start) right
// after opening, on a selection at the start (second argument 0), in the middle (1) or near the end (2).
void BM_FormatCommand(benchmark::State& state)
{
    Form3& f = shownWindow();
    f.Chek->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        beforeOpening(f);
        const int length = open(f, int(state.range(0)));
        if (!length) {
            state.SkipWithError("text not opened");
            break;
        }
        const int start = state.range(1) == 0 ? 0 : state.range(1) == 1 ? length / 2 : length - 5000;
        f.matn->setSelStart(start);
        f.matn->setSelLength(2000);
        shown(f);
        f.model.clearIndexLines();
        f.model.EntryCount = 0;
        state.ResumeTiming();
        f.Com[3]->click();
        shown(f);
    }
}
BENCHMARK(BM_FormatCommand)
    ->ArgsProduct({ { 1, 10 }, { 0, 1, 2 } })
    ->ArgNames({ "mb", "place" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Marking as the user works: command after command takes the first piece of the text.
void BM_MarkingFromTheStart(benchmark::State& state)
{
    Form3& f = shownWindow();
    f.Chek->setChecked(true);
    beforeOpening(f);
    if (!open(f, int(state.range(0))))
        return fail(state, "text not opened");
    for (auto _ : state) {
        f.matn->setSelStart(0);
        f.matn->setSelLength(2000);
        shown(f);
        if (f.bindex->count() > 1000) {
            state.PauseTiming();
            f.model.clearIndexLines();
            f.model.EntryCount = 0;
            state.ResumeTiming();
        }
        f.Com[3]->click();
        shown(f);
    }
}
BENCHMARK(BM_MarkingFromTheStart)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The cutting button right after opening.
void BM_DoPara(benchmark::State& state)
{
    Form3& f = shownWindow();
    f.chnd->setText(QStringLiteral("22"));
    f.HazP->setChecked(true);
    f.Noghte->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        beforeOpening(f);
        if (!open(f, int(state.range(0)))) {
            state.SkipWithError("text not opened");
            break;
        }
        state.ResumeTiming();
        f.HazC[12]->click();
        shown(f);
    }
}
BENCHMARK(BM_DoPara)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
}

int main(int argc, char** argv)
{
    return bench::runWindowBenchmarks(argc, argv, tmp);
}
