// Make file on a collection of 500, 1,000 and 2,000 entries, as the user gives it in the shown Format
// data window: realistic Persian texts of about 2 KB each (cut from the text maker's output, held as
// the rich text that marking gives an entry) and an inline picture in every 20th. Beside each run, a
// bare loop writes as many files of the same sizes into the same folders (UTF-16 with its byte order
// mark, each opened, written once and closed; the picture copies too); the counters give its time and
// the ratio of the two, and the complexity line shows how the time grows with the entries.
#include "BenchMain.h"
#include "BenchText.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
QTemporaryDir* tmp = nullptr;
constexpr int PictureEvery = 20;
constexpr int PictureBytes = 60 * 1024;
const char* const OutputFolders[] = { "TXT", "_xml", "IMG" };

fs::path drive()
{
    return fs::path(tmp->path().toStdString()) / "c";
}

// The texts of the entries: pieces of about 2 KB of the maker's Persian text, cut at line ends.
const std::vector<QString>& pieces()
{
    static std::vector<QString> made;
    if (!made.empty())
        return made;
    const QString file = bench::persianText(tmp->path(), 1);
    if (file.isEmpty())
        return made;
    const QString text = platform::decodeAnsi(platform::readHostFile(file.toStdString()))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                             .replace(QChar('\n'), QStringLiteral("\r\n"));
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf(QStringLiteral("\r\n"), at + 2000);
        if (end < 0)
            end = text.size();
        const QString piece = text.mid(at, end - at).trimmed();
        if (!piece.isEmpty())
            made.push_back(piece);
        at = end + 2;
    }
    return made;
}

// A text as the working text's selection gives it to an entry: rich text.
QString richText(const QString& text)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    platform::rtf::insertPlainText(cursor, text);
    return platform::rtf::writeRtf(doc);
}

// The shown Format data window over a main window whose output build folder is C:\Data.
Form3& shownWindow()
{
    static bool ready = false;
    if (!ready) {
        fs::create_directories(drive() / "prog");
        fs::copy(DARVENK_RESOURCES_SOURCE, drive() / "prog" / "Resources", fs::copy_options::recursive);
        fs::create_directories(drive() / "pics");
        platform::Paths::clearDrives();
        platform::Paths::setDrive(QChar('C'), drive());
        platform::Application::setFolder(QStringLiteral("C:\\prog"));
        platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
        platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
        const std::string picture(PictureBytes, '\xA5');
        for (int k = 0; k < 10000 / PictureEvery; ++k)
            std::ofstream(drive() / "pics" / ("pic" + std::to_string(k) + ".jpg"), std::ios::binary)
                << picture;
        Forms::form1().idir->setText(QStringLiteral("C:\\Data"));
        Form3& f = Forms::form3();
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            qFatal("The Format data window was not exposed");
        ready = true;
    }
    return Forms::form3();
}

// Empty output folders, as Next leaves them.
void emptyOutput()
{
    for (const char* sub : OutputFolders) {
        fs::remove_all(drive() / "Data" / sub);
        fs::create_directories(drive() / "Data" / sub);
    }
}

// A collection of n entries, as the format commands mark them in the window, for the collection
// that the caption names; every 20th text holds a picture line.
void markCollection(Form3& f, int n)
{
    const std::vector<QString>& texts = pieces();
    static std::vector<QString> rich;
    if (rich.empty())
        for (const QString& t : texts)
            rich.push_back(richText(t));
    for (int i = 0; i < n; ++i) {
        const QString& text = texts[size_t(i) % texts.size()];
        core::Entry& e = f.model.entry(i);
        e.title = text.left(int(text.indexOf(QChar(' '), 40)));
        if (i % PictureEvery == 0) {
            const int k = i / PictureEvery;
            f.model.inlinePicturePath(k) = QStringLiteral("C:\\pics\\pic%1.jpg").arg(k);
            e.text = richText(text + QStringLiteral("\r\n {%1}\r\n").arg(k));
        } else {
            e.text = rich[size_t(i) % texts.size()];
        }
    }
    f.model.EntryCount = n;
    f.bname->setText(QStringLiteral("کتاب نمونه"));
}

struct Written {
    fs::path path;
    std::uintmax_t size;
};

std::vector<Written> writtenFiles()
{
    std::vector<Written> files;
    for (const auto& f : fs::recursive_directory_iterator(drive() / "Data"))
        if (f.is_regular_file())
            files.push_back({ f.path(), f.file_size() });
    return files;
}

// The bare loop: each file of the same size written whole, in the same folder.
double bareLoop(const std::vector<Written>& files)
{
    const auto start = std::chrono::steady_clock::now();
    for (const Written& w : files) {
        QByteArray bytes = platform::encodeUnicode(QString((qsizetype(w.size) - 2) / 2, QChar(0x0645)));
        std::ofstream out(w.path, std::ios::binary | std::ios::trunc);
        out.write(bytes.constData(), bytes.size());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MakeFile(benchmark::State& state)
{
    Form3& f = shownWindow();
    if (pieces().empty()) {
        state.SkipWithError("the text maker failed");
        return;
    }
    const int n = int(state.range(0));
    double writer = 0;
    double bare = 0;
    for (auto _ : state) {
        // As Next leaves it: empty output folders, the combo naming the first collection, the window
        // shown; then the collection is marked.
        emptyOutput();
        Forms::form1().MakeCombo();
        f.show();
        QApplication::processEvents();
        markCollection(f, n);
        const auto start = std::chrono::steady_clock::now();
        f.Com[11]->click(); // make file
        QApplication::processEvents();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Written: the window hidden and its caption naming the next collection, a2.
        if (f.isVisible() || !f.BookLabel->text().contains(QStringLiteral("مجموعه دوم در رديف اول"))) {
            state.SkipWithError("make file did not finish the collection");
            return;
        }
        state.SetIterationTime(took);
        writer += took;

        const std::vector<Written> files = writtenFiles();
        emptyOutput();
        bare += bareLoop(files);
    }
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = writer / bare;
    state.SetComplexityN(n);
}
BENCHMARK(BM_MakeFile)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
}

int main(int argc, char** argv)
{
    return bench::runWindowBenchmarks(argc, argv, tmp);
}
