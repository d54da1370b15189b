// What the user waits for after pressing Output on the shown main window: the export of an output
// build folder of 2,000 text pages and 500 pictures (about 100 MB) with the shipped instructions,
// without and with the printable pages, beside a plain `cp -r` of the same four folders in the same
// run, bare and followed by a flush of the copy to the disk as the export flushes its root. Every
// step starts with nothing left to write back from the one before.
#include "BenchMain.h"
#include "BenchText.h"

#include "Forms.h"
#include "app/Form1.h"
#include "core/PageMarkup.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

namespace {
QTemporaryDir* tmp = nullptr;
int messages = 0;

constexpr int Pages = 2000;
constexpr int Pictures = 500;
constexpr int PictureBytes = 120 * 1024;

QString hostRoot()
{
    return tmp->path() + QStringLiteral("/c");
}

// The output build folder as the collection writer leaves it: text pages cut from a realistic
// Persian text, pictures of incompressible bytes, the collection files.
bool buildFolder()
{
    const QString text = bench::persianText(tmp->path(), 20);
    if (text.isEmpty())
        return false;
    const platform::FileSystem fso;
    const QString plain = platform::decodeAnsi(platform::readHostFile(text.toStdString()));
    const QString data = QStringLiteral("C:\\prog\\Data\\");
    for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
        fso.makeFolder(data + QString::fromUtf8(sub));
    const qsizetype piece = plain.size() / Pages;
    for (int i = 0; i < Pages; ++i) {
        const core::TextResult page = core::textPage(
            QStringLiteral("عنوان %1").arg(i), plain.mid(i * piece, piece), false, core::PageTags {},
            [](int) { return QString(); }, QStringLiteral("C:\\prog\\Data"), fso);
        fso.writeText(data + QStringLiteral("TXT\\P%1.htm").arg(i, 13, 10, QChar('0')), page.text,
            platform::TextFormat::Unicode);
    }
    QByteArray bytes(PictureBytes, Qt::Uninitialized);
    for (int i = 0; i < Pictures; ++i) {
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(bytes.data()), PictureBytes / 4);
        QFile f(hostRoot() + QStringLiteral("/prog/Data/IMG/G%1.jpg").arg(i, 13, 10, QChar('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    fso.writeText(data + QStringLiteral("_xml\\Index.xml"), QStringLiteral("<Index/>"));
    fso.writeText(data + QStringLiteral("_xml\\aTitle1.xml"), QStringLiteral("<Title/>"));
    return true;
}

Form1* shownWindow()
{
    static Form1* form = nullptr;
    if (!form) {
        QDir().mkpath(hostRoot() + QStringLiteral("/prog/Export"));
        QDir().mkpath(hostRoot() + QStringLiteral("/prog/Data"));
        std::filesystem::copy(DARVENK_RESOURCES_SOURCE,
            (hostRoot() + QStringLiteral("/prog/Resources")).toStdString(),
            std::filesystem::copy_options::recursive);
        platform::Paths::clearDrives();
        platform::Paths::setDrive(QChar('C'), hostRoot().toStdString());
        platform::Application::setFolder(QStringLiteral("C:\\prog"));
        platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
        platform::Dialogs::setMessageBox([](const QString&, const QString&) { ++messages; });
        if (!buildFolder())
            return nullptr;
        Form1& f = Forms::form1();
        f.idir->setText(QStringLiteral("C:\\prog\\Data"));
        f.ExBox->setText(QStringLiteral("C:\\prog\\Export"));
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            qFatal("The main window was not exposed");
        form = &f;
    }
    return form;
}

// Nothing of the step before is left to write back. Every step writes into a folder of its own
// and nothing is removed in between, as a user exports beside earlier exports: files removed just
// before would make the file system pass over their freed entries, which no user meets.
void settle()
{
    ::sync();
}

int exportsMade = 0;

void BM_Output(benchmark::State& state)
{
    Form1* f = shownWindow();
    if (!f) {
        state.SkipWithError("no output build folder (the text maker is missing)");
        return;
    }
    f->Pcheck->setChecked(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        messages = 0;
        state.ResumeTiming();
        f->Command10->click();
        QApplication::processEvents();
        ++exportsMade;
    }
    const QString pages = hostRoot() + QStringLiteral("/prog/Export/Export %1/Data/TXT").arg(exportsMade);
    const int printed = QDir(pages).entryList({ QStringLiteral("*.html") }, QDir::Files).size();
    if (messages != 1 || QDir(pages).entryList(QDir::Files).size() < Pages
        || printed != (state.range(0) ? Pages : 0))
        state.SkipWithError("the export did not end with its files");
}
BENCHMARK(BM_Output)->ArgName("print")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyWithCp(benchmark::State& state)
{
    if (!shownWindow()) {
        state.SkipWithError("no output build folder (the text maker is missing)");
        return;
    }
    const QString data = hostRoot() + QStringLiteral("/prog/Data/");
    static int copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = hostRoot() + QStringLiteral("/copy%1").arg(++copies);
        QDir().mkpath(target);
        settle();
        state.ResumeTiming();
        QProcess cp;
        cp.start(QStringLiteral("cp"),
            { QStringLiteral("-r"), data + QStringLiteral("TXT"), data + QStringLiteral("_xml"),
                data + QStringLiteral("IMG"), data + QStringLiteral("FlashIMG"), target });
        if (!cp.waitForFinished(600000) || cp.exitCode() != 0)
            state.SkipWithError("cp -r failed");
        // The same copy put on the disk as the export puts its root there before it says so.
        if (state.range(0) != 0) {
            QProcess sync;
            sync.start(QStringLiteral("sync"), { QStringLiteral("-f"), target });
            if (!sync.waitForFinished(600000) || sync.exitCode() != 0)
                state.SkipWithError("sync -f failed");
        }
    }
}
BENCHMARK(BM_CopyWithCp)->ArgName("sync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Output)->ArgName("print")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
}

int main(int argc, char** argv)
{
    return bench::runWindowBenchmarks(argc, argv, tmp);
}
