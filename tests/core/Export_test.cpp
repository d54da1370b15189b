/*
 * Runs whole exports through core::exportAll on a small build folder and checks the message boxes,
 * the log, the files made and the program opened. The fixture writes the source files, a test
 * changes instructions, template or sources, and run() exports into C:\soft. An export cuts the
 * instructions, makes a numbered root, makes folders, copies folders and then files, adds
 * printable pages if asked, reports, and opens the player. The failure tests break one of these
 * stages and check what the earlier ones left. The last test calls core::runFile on its own.
 */
#include "TestEnv.h"

#include "core/Export.h"
#include "core/Session.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <QDir>
#include <QDirIterator>

#include <memory>

using core::payamText;
using core::Session;

namespace {
const QString Soft = QStringLiteral("C:\\soft");
const QString Build = QStringLiteral("C:\\out");
// The root that an export makes while C:\soft holds no other one, since numbering starts at 1.
const QString Root1 = QStringLiteral("C:\\soft\\Export 1");
const QString Instructions = QStringLiteral("C:\\prog\\Resources\\Export.inf");
const QString Template = QStringLiteral("C:\\prog\\Resources\\Default.html");

// Test pages and expected results go through the same encoder, so they can be compared byte for
// byte.
QByteArray unicode(const QString& text)
{
    return platform::encodeUnicode(text);
}

// The text must come with bare LF line ends; a CR LF already in it would turn into CR CR LF.
QByteArray crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}
}

// The export over real folders: an output build folder C:\out, the software path C:\soft.
class ExportTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        session.Fso = std::make_unique<platform::FileSystem>();
        writeBytes(
            Build + QStringLiteral("\\TXT\\p1.htm"), unicode(QStringLiteral("<pgTitle>T</pgTitle>\r\n")));
        writeBytes(Build + QStringLiteral("\\TXT\\CDProperty.xml"), unicode(QStringLiteral("<strings/>")));
        writeBytes(Build + QStringLiteral("\\TXT\\sub\\deep.htm"), "a subfolder stays behind");
        writeBytes(Build + QStringLiteral("\\_xml\\Index.xml"), "<Index/>");
        writeBytes(Build + QStringLiteral("\\IMG\\cat.jpg"), QByteArray(5000, 'c'));
        writeBytes(Build + QStringLiteral("\\FlashIMG\\Back.jpg"), QByteArray(3000, 'b'));
        makeFolder(Soft);
        // Drops whatever the preparation logged, so that a test can compare logTexts() as a whole
        // with the lines of its export.
        clearLog();
    }

    // Each call is a complete export into the same C:\soft. A second call in one test therefore
    // makes a further root, unless the test empties the folder first.
    void run(bool print = false) { core::exportAll(session, { Soft, Build, print }); }

    // The box texts in the order shown. Comparing them with a list of one checks both the message
    // and that no second one came. A test that looks here again after another run must clear boxes
    // in between.
    QStringList shown() const
    {
        QStringList out;
        for (const ShownBox& b : boxes)
            out << b.text;
        return out;
    }
    // The files of a folder (not its subfolders), sorted.
    QStringList files(const QString& folder) const
    {
        // Hidden files are included because a name with a leading dot, like that of a leftover
        // temporary file, would otherwise be missing from the list on Unix-like systems.
        return QDir(host(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Every entry below a folder, as relative host paths, sorted.
    QStringList tree(const QString& folder) const
    {
        QStringList out;
        const QDir base(host(folder));
        // Folders are listed as well as files, so an empty folder made by an export shows up too.
        QDirIterator it(base.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            out << base.relativeFilePath(it.next());
        // The iterator promises no order, and the tests compare complete lists.
        out.sort();
        return out;
    }
    // Comparing the name lists first makes an extra or missing file in the target fail, not just a
    // changed one. Subfolders take no part, so a test that cares about them checks them itself.
    void expectSameFiles(const QString& source, const QString& target) const
    {
        EXPECT_EQ(files(target), files(source)) << target.toStdString();
        for (const QString& f : files(source))
            EXPECT_EQ(
                readBytes(target + QStringLiteral("\\") + f), readBytes(source + QStringLiteral("\\") + f))
                << f.toStdString();
    }

    // GoogleTest builds a new fixture for each test, so the session lasts through the repeated
    // runs of one test but not into the next.
    Session session;
};

TEST_F(ExportTest, TheShippedInstructionsCopyTheBuildFolderIntoANewNumberedRoot)
{
    run();
    EXPECT_EQ(shown(), QStringList { payamText(29) });
    // The message is logged before the line that ends the export. The last line is written
    // although no player was there to open, so a test must look at opened to learn whether one was
    // started.
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Exporting files..."), QStringLiteral("Payam number 29 displayed."),
            QStringLiteral("Files exported."), QStringLiteral("Exported Main.exe played.") }));
    expectSameFiles(Build + QStringLiteral("\\TXT"), Root1 + QStringLiteral("\\Data\\TXT"));
    expectSameFiles(Build + QStringLiteral("\\_xml"), Root1 + QStringLiteral("\\Data\\_xml"));
    expectSameFiles(Build + QStringLiteral("\\IMG"), Root1 + QStringLiteral("\\Data\\IMG"));
    expectSameFiles(Build + QStringLiteral("\\FlashIMG"), Root1 + QStringLiteral("\\FlashIMG"));
    // Copying a folder takes its own files and does not go down into its subfolders.
    EXPECT_FALSE(exists(Root1 + QStringLiteral("\\Data\\TXT\\sub")));
    // No player ships with the program: nothing is opened.
    EXPECT_TRUE(opened.empty());
    // Printing was not asked for, so the copied page gets no html page beside it.
    EXPECT_EQ(tree(Soft).filter(QStringLiteral(".html")), QStringList());

    // The next export goes beside it, into the smallest free number; earlier roots stay.
    makeFolder(Soft + QStringLiteral("\\Export 3"));
    // Export 1 and Export 3 are taken, so this run gets 2 and the one after it gets 4.
    run();
    EXPECT_TRUE(exists(Soft + QStringLiteral("\\Export 2\\Data\\TXT\\p1.htm")));
    EXPECT_EQ(tree(Soft + QStringLiteral("\\Export 3")), QStringList());
    run();
    EXPECT_TRUE(exists(Soft + QStringLiteral("\\Export 4\\Data\\IMG\\cat.jpg")));
    EXPECT_EQ(tree(Root1), tree(Soft + QStringLiteral("\\Export 2")));
}

TEST_F(ExportTest, FilesThatARunHadNotFinishedStayBehind)
{
    // What a crash left: a whole-file write's temporary file and an unfinished collection file.
    const QString left = Build + QStringLiteral("\\TXT\\.darvenk-5f3a9c01d2e4b687.tmp");
    const QString unfinished = platform::unfinishedPath(Build + QStringLiteral("\\_xml\\aTitle1.xml"));
    writeBytes(left, unicode(QStringLiteral("<pgTitle>T</pgTi")));
    writeBytes(unfinished, unicode(QStringLiteral("<?xml version=\"1.0\"?>\r\n<Tree>\r\n")));
    // Printing is on so that the leftovers could also show up as printable pages; p1.html must be
    // the one page added.
    run(true);
    EXPECT_EQ(shown(), QStringList { payamText(29) });
    EXPECT_EQ(files(Root1 + QStringLiteral("\\Data\\TXT")),
        QStringList(
            { QStringLiteral("CDProperty.xml"), QStringLiteral("p1.htm"), QStringLiteral("p1.html") }));
    EXPECT_EQ(files(Root1 + QStringLiteral("\\Data\\_xml")), QStringList { QStringLiteral("Index.xml") });
    // Leaving the leftovers out of the copy does not remove them from the build folder.
    EXPECT_TRUE(exists(left));
    EXPECT_TRUE(exists(unfinished));
}

TEST_F(ExportTest, WithoutInstructionsNothingIsMade)
{
    // Missing instructions have their own message, 27, and are noticed before a root is made, so
    // C:\soft stays empty.
    removeAll(Instructions);
    run(true);
    EXPECT_EQ(shown(), QStringList { payamText(27) });
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Exporting files..."), QStringLiteral("Payam number 27 displayed.") }));
    EXPECT_EQ(tree(Soft), QStringList());
    EXPECT_TRUE(opened.empty());
}

// Message 28 can come at two points. A section that cannot be cut stops the export before the root
// is made, even if the other sections are fine. An entry that fails stops it later: finished work
// stays, and later entries and sections are skipped. With two empty lines after IMG => Pics the
// picture is copied, the empty entry fails for want of an arrow, and a.dll is not copied.
TEST_F(ExportTest, InstructionsAreCarriedOutAsTheyAreCut)
{
    writeBytes(QStringLiteral("C:\\prog\\Resources\\a.dll"), "dll");
    writeBytes(QStringLiteral("C:\\prog\\Resources\\b.dat"), "dat");
    // Once "root" is taken out, root\Data\Bin leaves \Data\Bin, which is appended to the export
    // root and receives b.dat. A Copy File target must be a folder that exists, while a Copy
    // Folder target must not exist yet, so Pics fails if Make Folder has made it. A missing source
    // folder still leaves X, because the target is made before the source is read.
    const struct {
        const char* name;
        const char* instructions;
        int message;
        QStringList tree; // of the export root; empty with no root when message 28 came first
        // The two flags stand last with defaults, so ordinary rows leave them out. A row that sets
        // crlfEnds has to give rootMade as well.
        bool rootMade = true;
        bool crlfEnds = true;
    } cases[] = {
        { "the shipped layout, with Copy File into the root and into a folder of it",
            "[ Make Folder ]\nData\nData\\Bin\n\n[ Copy Folder ]\n_xml => Data\\_xml\n\n"
            "[ Copy File ]\na.dll => root\nb.dat => root\\Data\\Bin\n  a.dll=>  root\\Data  \n\n[ End ]\n",
            29,
            { "Data", "Data/Bin", "Data/Bin/b.dat", "Data/_xml", "Data/_xml/Index.xml", "Data/a.dll",
                "a.dll" } },
        { "the sections in any order",
            "[ Copy File ]\na.dll => root\n\n[ Copy Folder ]\nIMG => Pics\n\n[ Make Folder ]\nA\n\n[", 29,
            { "A", "Pics", "Pics/cat.jpg", "a.dll" } },
        { "a last entry followed directly by the next header is not carried out",
            "[ Make Folder ]\nA\nB\n[ Copy Folder ]\n\n[ Copy File ]\n\n[", 29, { "A" } },
        { "sections without entries", "[ Make Folder ]\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n[", 29, {} },
        { "LF line ends give no entries", "[ Make Folder ]\nA\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n[", 29,
            {}, true, false },
        { "two empty lines after a Make Folder entry name the root itself",
            "[ Make Folder ]\nA\n\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n[", 28, { "A" } },
        { "two empty lines after a Copy Folder entry: an entry without \"=>\"",
            "[ Make Folder ]\n\n[ Copy Folder ]\nIMG => Pics\n\n\n[ Copy File ]\na.dll => root\n\n[", 28,
            { "Pics", "Pics/cat.jpg" } },
        { "a header in other letter case", "[ Make Folder ]\nA\n\n[ Copy folder ]\n\n[ Copy File ]\n\n[", 28,
            {}, false },
        { "a header without its blanks", "[ Make Folder ]\nA\n\n[Copy Folder]\n\n[ Copy File ]\n\n[", 28, {},
            false },
        { "no \"[\" after the last section", "[ Make Folder ]\nA\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n", 28,
            {}, false },
        { "a folder before its parent",
            "[ Make Folder ]\nData\\TXT\nData\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n[", 28, {} },
        { "a Copy Folder target that was made already",
            "[ Make Folder ]\nPics\n\n[ Copy Folder ]\nIMG => Pics\n\n[ Copy File ]\n\n[", 28, { "Pics" } },
        { "a missing source folder", "[ Make Folder ]\n\n[ Copy Folder ]\nnone => X\n\n[ Copy File ]\n\n[",
            28, { "X" } },
        { "a missing source file",
            "[ Make Folder ]\n\n[ Copy Folder ]\n\n[ Copy File ]\nnone.dll => root\n\n[", 28, {} },
        { "a Copy File folder that does not exist",
            "[ Make Folder ]\n\n[ Copy Folder ]\n\n[ Copy File ]\na.dll => root\\Data\n\n[", 28, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder for each row starts the numbering at 1 again, so the result is found
        // in Root1.
        removeAll(Soft);
        makeFolder(Soft);
        boxes.clear();
        writeBytes(Instructions, c.crlfEnds ? crlf(c.instructions) : QByteArray(c.instructions));
        run();
        EXPECT_EQ(shown(), QStringList { payamText(c.message) });
        // An absent root and an empty one both give an empty tree, so its existence is checked
        // separately.
        EXPECT_EQ(exists(Root1), c.rootMade);
        EXPECT_EQ(tree(Root1), c.tree);
        EXPECT_EQ(QDir(host(Soft)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            c.rootMade ? QStringList { QStringLiteral("Export 1") } : QStringList())
            << "nothing beside the export root";
    }
}

TEST_F(ExportTest, AFailedExportKeepsWhatItMadeAndEndsThere)
{
    // The second of three Copy Folder entries has no source. TXT before it is copied in full, the
    // folder X is already made when the copy fails, and IMG after it is not begun.
    writeBytes(Instructions,
        crlf(
            "[ Make Folder ]\nData\n\n[ Copy Folder ]\nTXT => Data\\TXT\nnone => Data\\X\nIMG => Data\\IMG\n\n"
            "[ Copy File ]\n\n[ End ]\n"));
    clearLog();
    run();
    EXPECT_EQ(shown(), QStringList { payamText(28) });
    // The message alone: no error line, no last error text, no end of the export.
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Exporting files..."), QStringLiteral("Payam number 28 displayed.") }));
    EXPECT_TRUE(session.wErr.isEmpty());
    expectSameFiles(Build + QStringLiteral("\\TXT"), Root1 + QStringLiteral("\\Data\\TXT"));
    EXPECT_TRUE(exists(Root1 + QStringLiteral("\\Data\\X")));
    EXPECT_FALSE(exists(Root1 + QStringLiteral("\\Data\\IMG")));

    // The next export takes the next number.
    run();
    // The unfinished Export 1 keeps its number; the next run neither continues nor removes it.
    EXPECT_TRUE(exists(Soft + QStringLiteral("\\Export 2\\Data\\X")));
    EXPECT_TRUE(exists(Root1 + QStringLiteral("\\Data\\X")));
}

TEST_F(ExportTest, EntriesNeverReachOutsideTheirFolders)
{
    // These files exist, so the entries that name them are refused for where they lead and not for
    // a missing source.
    writeBytes(QStringLiteral("C:\\prog\\secret.txt"), "not for export");
    writeBytes(QStringLiteral("C:\\elsewhere\\x.txt"), "elsewhere");
    // Each row has one entry that leads outside, with the other sections empty. From C:\out,
    // ..\elsewhere leads to C:\elsewhere; from C:\soft\Export 1, ..\..\made leads to C:\made; and
    // an absolute path ends up joined behind the folder.
    const char* entries[] = {
        "[ Make Folder ]\n..\\..\\made\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n[",
        "[ Make Folder ]\nC:\\made\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n[",
        "[ Make Folder ]\n\n[ Copy Folder ]\n..\\elsewhere => X\n\n[ Copy File ]\n\n[",
        "[ Make Folder ]\n\n[ Copy Folder ]\nC:\\elsewhere => X\n\n[ Copy File ]\n\n[",
        "[ Make Folder ]\n\n[ Copy Folder ]\nTXT/../../elsewhere => X\n\n[ Copy File ]\n\n[",
        "[ Make Folder ]\n\n[ Copy Folder ]\nIMG => ..\\..\\made\n\n[ Copy File ]\n\n[",
        "[ Make Folder ]\n\n[ Copy Folder ]\n\n[ Copy File ]\n..\\secret.txt => root\n\n[",
        "[ Make Folder ]\n\n[ Copy Folder ]\n\n[ Copy File ]\nMyBook.jpg => root\\..\\..\n\n[",
        // Without "root" the target would stand beside the export root, in "Export 1made".
        "[ Make Folder ]\n\n[ Copy Folder ]\n\n[ Copy File ]\nMyBook.jpg => made\n\n[",
    };
    for (const char* text : entries) {
        SCOPED_TRACE(text);
        removeAll(Soft);
        makeFolder(Soft);
        boxes.clear();
        writeBytes(Instructions, crlf(text));
        run();
        EXPECT_EQ(shown(), QStringList { payamText(28) });
        // The sections themselves can be cut, so the root is made before the entry is refused.
        EXPECT_EQ(tree(Soft), QStringList { QStringLiteral("Export 1") });
        // Not even X may be here. A missing source leaves its target folder behind, but a path
        // that leads outside is refused before the target is made.
        EXPECT_EQ(tree(Root1), QStringList());
        EXPECT_FALSE(exists(QStringLiteral("C:\\made")));
        EXPECT_FALSE(exists(QStringLiteral("C:\\soft\\made")));
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(ExportTest, PrintablePagesBesideTheExportedTextPages)
{
    writeBytes(Template, unicode(QStringLiteral("<t>%Title%</t><b>%Matn%</b>")));
    const QString txt = Build + QStringLiteral("\\TXT\\");
    removeAll(txt + QStringLiteral("p1.htm"));
    writeBytes(txt + QStringLiteral("A.htm"),
        unicode(QStringLiteral(
            "<pgTitle>عنوان</pgTitle>\r\n<pgMain>متن</pgMain>\r\n<IMG src=\"Data/IMG/cat.jpg\">")));
    writeBytes(txt + QStringLiteral("B.HTM"), unicode(QStringLiteral("<pgTitle>B</pgTitle>b")));
    writeBytes(txt + QStringLiteral("C.html"), unicode(QStringLiteral("<pgTitle>C</pgTitle>c")));
    writeBytes(txt + QStringLiteral("D.htm"), unicode(QStringLiteral("abcdefghijKLM")));
    writeBytes(txt + QStringLiteral("E.htm"), unicode(QStringLiteral("<pgTitle>E\r\nbody")));
    writeBytes(txt + QStringLiteral("F.htm"), unicode(QStringLiteral("<pgTitle>x%Matn%y</pgTitle>F")));
    run(true);

    EXPECT_EQ(shown(), QStringList { payamText(29) });
    const QString out = Root1 + QStringLiteral("\\Data\\TXT\\");
    // A printed page keeps the whole old name and gains a small l, so B.HTM becomes B.HTMl.
    // Picture links change from Data/IMG to ../IMG because the page lies in Data\TXT, next to
    // Data\IMG.
    const struct {
        const char* page;
        QString printed;
    } pages[] = {
        { "A.html",
            QStringLiteral(
                "<t>عنوان</t><b>\r\n<p align=\"right\">متن</p>\r\n<IMG src=\"../IMG/cat.jpg\"></b>") },
        { "B.HTMl", QStringLiteral("<t>B</t><b>b</b>") },
        { "D.html", QStringLiteral("<t></t><b>jKLM</b>") },
        { "E.html", QStringLiteral("<t></t><b>E\r\nbody</b>") },
        { "F.html", QStringLiteral("<t>xFy</t><b>F</b>") },
    };
    // Whole files are compared as bytes, so the encoding of the written page is checked along with
    // its text.
    for (const auto& p : pages)
        EXPECT_EQ(readBytes(out + QString::fromUtf8(p.page)), unicode(p.printed)) << p.page;
    // Pages are printed for the extension htm, not for html or xml. A wrong match would show as a
    // name ending in a double l.
    EXPECT_FALSE(exists(out + QStringLiteral("C.htmll")));
    EXPECT_FALSE(exists(out + QStringLiteral("CDProperty.xmll")));
    // Only the page without its closing tag leaves an error line, and the export goes on.
    EXPECT_EQ(logTexts().filter(QStringLiteral("Error occurred")),
        QStringList {
            QStringLiteral("Error occurred => Error number is 41 (Invalid procedure call or argument)") });
    EXPECT_TRUE(logTexts().contains(QStringLiteral("Files exported.")));
    // The output build folder's own pages are not touched.
    EXPECT_FALSE(exists(txt + QStringLiteral("A.html")));
}

TEST_F(ExportTest, AMissingTemplateFailsAfterTheCopies)
{
    // The template is first missed when the pages are printed, after the copying, so the copied
    // folders are complete although the export fails.
    removeAll(Template);
    run(true);
    EXPECT_EQ(shown(), QStringList { payamText(28) });
    expectSameFiles(Build + QStringLiteral("\\FlashIMG"), Root1 + QStringLiteral("\\FlashIMG"));
    EXPECT_EQ(tree(Root1).filter(QStringLiteral(".html")), QStringList());
    EXPECT_FALSE(logTexts().contains(QStringLiteral("Files exported.")));

    // Without the exported text pages folder there is nothing to print into.
    boxes.clear();
    writeBytes(Template, unicode(QStringLiteral("%Matn%")));
    // Empty sections give a root without Data\TXT. The template is back in place, so the message
    // now comes from the missing folder.
    writeBytes(Instructions, crlf("[ Make Folder ]\n\n[ Copy Folder ]\n\n[ Copy File ]\n\n[ End ]\n"));
    run(true);
    EXPECT_EQ(shown(), QStringList { payamText(28) });
}

TEST_F(ExportTest, APlayerPutIntoTheRootIsOpenedInItsFolder)
{
    // Copy File sources are looked up in the Resources folder that also holds the instructions, so
    // the player must lie there to be copied into the root.
    writeBytes(QStringLiteral("C:\\prog\\Resources\\main.exe"), "player");
    writeBytes(Instructions,
        crlf(
            "[ Make Folder ]\nData\n\n[ Copy Folder ]\nTXT => Data\\TXT\n\n[ Copy File ]\nmain.exe => root\n\n[ End ]\n"));
    run();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, Root1 + QStringLiteral("\\main.exe"));
    EXPECT_EQ(opened[0].workingFolder, Root1);
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Exporting files..."), QStringLiteral("Payam number 29 displayed."),
            QStringLiteral("Files exported."), QStringLiteral("Exported Main.exe played.") }));
}

TEST(RunFile, TheWorkingFolderIsWhatStandsBeforeTheLastBackslash)
{
    std::vector<OpenedFile> calls;
    // Without the fixture the test installs its own opener, which records each call in a local
    // vector that it holds by reference.
    platform::Shell::setOpen([&](const QString& f, const QString& w) { calls.push_back({ f, w }); });
    core::runFile(QStringLiteral("C:\\a b\\Export 1\\main.exe"));
    core::runFile(QStringLiteral("C:\\main.exe"));
    core::runFile(QStringLiteral("main.exe"));
    // Removed before the ASSERT, which returns at once on failure and would leave an opener that
    // refers to a vector already destroyed.
    platform::Shell::setOpen(nullptr);
    ASSERT_EQ(calls.size(), 3u);
    // The last backslash is cut off too, which leaves C: for a file directly on the drive. A name
    // without a backslash gives an empty working folder and is passed on unchanged.
    EXPECT_EQ(calls[0].workingFolder, QStringLiteral("C:\\a b\\Export 1"));
    EXPECT_EQ(calls[1].workingFolder, QStringLiteral("C:"));
    EXPECT_EQ(calls[2].workingFolder, QString());
    EXPECT_EQ(calls[2].file, QStringLiteral("main.exe"));
}
