// What the user of the Edit paragraph window waits for with an entry holding 1 MB of RTF (a long
// passage of a realistic Persian text, marked as one entry): the click on its index line until the
// editor is shown and painted with the entry in it, and the same followed by the save that stores
// the text back and rebuilds the line.
#include "BenchMain.h"
#include "BenchText.h"

#include "Forms.h"
#include "app/Form1.h"
#include "core/EntryEditing.h"
#include "format/Form3.h"
#include "format/Form6.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

namespace {
QTemporaryDir* tmp = nullptr;
constexpr int EntryRtfBytes = 1 << 20;

// The Format data window shown with one entry whose text is about 1 MB of RTF, cut from the
// realistic text as the entry commands store a selection.
Form3* shownWindow()
{
    static Form3* window = nullptr;
    static bool tried = false;
    if (tried)
        return window;
    tried = true;
    const QString root = tmp->path() + QStringLiteral("/c");
    QDir().mkpath(root + QStringLiteral("/prog"));
    QDir().mkpath(root + QStringLiteral("/in"));
    platform::Paths::clearDrives();
    platform::Paths::setDrive(QChar('C'), root.toStdString());
    platform::Application::setFolder(QStringLiteral("C:\\prog"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
    platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
    if (bench::persianText(root + QStringLiteral("/in"), 1).isEmpty())
        return nullptr;
    Forms::form1().Text1->setText(QStringLiteral("C:\\in"));
    Form3& f = Forms::form3();
    f.matn->setFileName(QStringLiteral("C:\\in\\persian1mb.txt"));
    // The longest start of the text whose RTF stays within 1 MB.
    int length = int(f.matn->text().size());
    QString rtf;
    for (;;) {
        f.matn->setSelStart(0);
        f.matn->setSelLength(length);
        rtf = f.matn->selRtf();
        if (rtf.toUtf8().size() <= EntryRtfBytes || length < 1000)
            break;
        length = int(qint64(length) * EntryRtfBytes / rtf.toUtf8().size() * 99 / 100);
    }
    f.matn->setText(QString());
    core::Entry& e = f.model.entry(0);
    e.title = QStringLiteral("فصل يكم");
    e.text = rtf;
    f.model.insertIndexLine(0, core::editing::indexLine(e));
    f.model.EntryCount = 1;
    f.show();
    if (!QTest::qWaitForWindowExposed(&f))
        qFatal("The Format data window was not exposed");
    window = &f;
    return window;
}

// A click on the entry's index line; the editor, once shown and painted, is answered by then.
bool openEditor(Form3& f, const std::function<void(Form6&)>& then)
{
    bool painted = false;
    platform::Dialogs::setShowModal([&](QWidget* w, QWidget*) {
        auto* e = qobject_cast<Form6*>(w);
        if (!e)
            return;
        e->show();
        painted = QTest::qWaitForWindowExposed(e);
        QApplication::processEvents();
        e->repaint();
        painted = painted && e->matn->text().size() > 100000;
        then(*e);
    });
    QTest::mouseClick(f.bindex->viewport(), Qt::LeftButton, Qt::NoModifier,
        f.bindex->visualItemRect(f.bindex->item(0)).center());
    QApplication::processEvents(); // the editor closed is deleted
    return painted;
}

void BM_OpenAnEntryOf1MBRtf(benchmark::State& state)
{
    Form3* f = shownWindow();
    if (!f) {
        state.SkipWithError("no text maker");
        return;
    }
    for (auto _ : state)
        if (!openEditor(*f, [](Form6& e) { e.close(); }))
            state.SkipWithError("the editor did not show the entry");
    state.counters["rtf_bytes"] = double(f->model.entryAt(0).text.toUtf8().size());
}
BENCHMARK(BM_OpenAnEntryOf1MBRtf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenAndSaveAnEntryOf1MBRtf(benchmark::State& state)
{
    Form3* f = shownWindow();
    if (!f) {
        state.SkipWithError("no text maker");
        return;
    }
    for (auto _ : state)
        if (!openEditor(*f, [](Form6& e) { e.btn[4]->click(); }))
            state.SkipWithError("the editor did not show the entry");
    if (!f->model.entryAt(0).text.startsWith(QStringLiteral("{\\rtf")) || Forms::hasForm6())
        state.SkipWithError("the entry was not saved");
    state.counters["rtf_bytes"] = double(f->model.entryAt(0).text.toUtf8().size());
}
BENCHMARK(BM_OpenAndSaveAnEntryOf1MBRtf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

int main(int argc, char** argv)
{
    return bench::runWindowBenchmarks(argc, argv, tmp);
}
