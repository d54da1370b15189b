/*
 * Checks the text steps of the export on strings alone, with one table of cases for each step. The
 * first half follows an instructions file: a section is cut out by its header, an entry is split
 * into source and target, and a joined path is tested against the folder it must stay in. The
 * second half follows a page: the text between the first title tags is taken out, and title and
 * body are put into a template. A failing row prints its name or its input, so the broken case can
 * be found from the output.
 */
#include "core/ExportText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
// The brackets and blanks belong to the header, because cutSection looks for it letter for letter.
const QString Make = QStringLiteral("[ Make Folder ]");

// The CR LF line ends and the empty line after each section both matter to the cut. The closing
// End line supplies the bracket that ends the last real section.
const QString Instructions
    = QStringLiteral("[ Make Folder ]\r\nData\r\nData\\TXT\r\n\r\n"
                     "[ Copy Folder ]\r\nTXT => Data\\TXT\r\n_xml => Data\\_xml\r\n\r\n"
                     "[ Copy File ]\r\nmain.exe => root\r\n\r\n"
                     "[ End ]\r\n");
}

// The expected lists fit one rule: take the text from the header to the next bracket, split it at
// CR LF, then drop the first piece and the last two. With A, B and directly the next header the
// pieces are empty, A, B, empty, so just A remains. With an empty line after A they are empty, A,
// empty, empty, and A is kept.
TEST(ExportText, SectionsAreCutAsTheInstructionsAreLaidOut)
{
    const struct {
        const char* name;
        QString text;
        QString header;
        // No value means that the header, or a bracket after it, was not found. An empty list
        // means a section that was found and has no entries; an export fails on the first and goes
        // on with the second.
        std::optional<QStringList> entries;
    } cases[] = {
        { "first section", Instructions, Make,
            QStringList { QStringLiteral("Data"), QStringLiteral("Data\\TXT") } },
        { "middle section", Instructions, QStringLiteral("[ Copy Folder ]"),
            QStringList { QStringLiteral("TXT => Data\\TXT"), QStringLiteral("_xml => Data\\_xml") } },
        { "last section before the closing line", Instructions, QStringLiteral("[ Copy File ]"),
            QStringList { QStringLiteral("main.exe => root") } },
        { "text after the header on its line is no entry", QStringLiteral("[ Make Folder ] x\r\nA\r\n\r\n["),
            Make, QStringList { QStringLiteral("A") } },
        { "a last entry followed directly by the next header is dropped",
            QStringLiteral("[ Make Folder ]\r\nA\r\nB\r\n[ Copy Folder ]"), Make,
            QStringList { QStringLiteral("A") } },
        { "two empty lines at the end give an empty entry",
            QStringLiteral("[ Make Folder ]\r\nA\r\n\r\n\r\n["), Make,
            QStringList { QStringLiteral("A"), QString() } },
        { "a section without entries", QStringLiteral("[ Make Folder ]\r\n\r\n["), Make, QStringList() },
        { "a header directly followed by \"[\"", QStringLiteral("[ Make Folder ]["), Make, QStringList() },
        { "LF line ends give no entries", QStringLiteral("[ Make Folder ]\nA\nB\n\n["), Make, QStringList() },
        { "the first occurrence of the header counts",
            QStringLiteral("[ Make Folder ]\r\nA\r\n\r\n[ X ]\r\n[ Make Folder ]\r\nB\r\n\r\n["), Make,
            QStringList { QStringLiteral("A") } },
        { "a header in other letter case is missing", QStringLiteral("[ make folder ]\r\nA\r\n\r\n["), Make,
            std::nullopt },
        { "a header with other blanks is missing", QStringLiteral("[Make Folder ]\r\nA\r\n\r\n["), Make,
            std::nullopt },
        { "no \"[\" after the header", QStringLiteral("[ Make Folder ]\r\nA\r\n\r\n"), Make, std::nullopt },
    };
    // QString compares null and empty as equal, so an expected QString() also matches an empty
    // piece of the split text.
    for (const auto& c : cases)
        EXPECT_EQ(core::cutSection(c.text, c.header), c.entries) << c.name;
}

// Spaces at the ends of both halves go, but a tab stays part of the name. copyFileEntry also takes
// each "root" out of the target and leaves the source alone: root.txt => myroot\rootData\Root
// gives root.txt and my\Data\Root, where the last Root stays because of its capital.
TEST(ExportText, CopyEntriesSplitAtTheFirstArrow)
{
    const auto entry = [](const QString& s, const QString& t) {
        return std::optional<core::CopyEntry>({ s, t });
    };
    const struct {
        const char* name;
        std::optional<core::CopyEntry> got;
        std::optional<core::CopyEntry> expected;
    } cases[] = {
        { "folder entry", core::copyFolderEntry(QStringLiteral("TXT => Data\\TXT")),
            entry(QStringLiteral("TXT"), QStringLiteral("Data\\TXT")) },
        { "blanks at the ends dropped, tabs kept", core::copyFolderEntry(QStringLiteral("  TXT=>\tData  ")),
            entry(QStringLiteral("TXT"), QStringLiteral("\tData")) },
        { "the first arrow splits", core::copyFolderEntry(QStringLiteral("a => b => c")),
            entry(QStringLiteral("a"), QStringLiteral("b => c")) },
        { "no arrow", core::copyFolderEntry(QStringLiteral("TXT -> Data")), std::nullopt },
        { "an empty entry", core::copyFileEntry(QString()), std::nullopt },
        { "root is the export root", core::copyFileEntry(QStringLiteral("main.exe => root")),
            entry(QStringLiteral("main.exe"), QString()) },
        { "root and a folder", core::copyFileEntry(QStringLiteral("a.dll => root\\Data")),
            entry(QStringLiteral("a.dll"), QStringLiteral("\\Data")) },
        { "every root goes, in exact case",
            core::copyFileEntry(QStringLiteral("root.txt => myroot\\rootData\\Root")),
            entry(QStringLiteral("root.txt"), QStringLiteral("my\\Data\\Root")) },
    };
    for (const auto& c : cases) {
        // An ASSERT, because the fields below are read through the optional. A mismatch ends the
        // whole test, so later rows are not reached.
        ASSERT_EQ(c.got.has_value(), c.expected.has_value()) << c.name;
        if (c.got) {
            EXPECT_EQ(c.got->source, c.expected->source) << c.name;
            EXPECT_EQ(c.got->target, c.expected->target) << c.name;
        }
    }
}

// A common beginning is not enough: C:\outX\a starts with C:\out and is still another folder.
// Slash and backslash both separate names and ".." goes up one level, so C:\out\a\..\b stays
// inside while C:\out/../x does not. Three dots are an ordinary name.
TEST(ExportText, JoinedPathsMustStayInsideTheirFolder)
{
    // Letter case counts in folder names but not in the drive letter, so c:\out\TXT is inside and
    // C:\OUT\a is not. A path such as C:\out\D:\x is what results when an absolute entry is joined
    // to a folder.
    const struct {
        QString path;
        bool inside;
    } cases[] = {
        { QStringLiteral("C:\\out\\TXT\\a.htm"), true },
        { QStringLiteral("C:\\out"), true },
        { QStringLiteral("C:\\out\\"), true },
        { QStringLiteral("c:\\out\\TXT"), true },
        { QStringLiteral("C:\\out\\a\\..\\b"), true },
        { QStringLiteral("C:\\out\\..."), true },
        { QStringLiteral("C:\\out\\..\\x"), false },
        { QStringLiteral("C:\\out\\TXT\\..\\..\\..\\etc"), false },
        { QStringLiteral("C:\\out/../x"), false },
        { QStringLiteral("C:\\outX\\a"), false },
        { QStringLiteral("C:\\OUT\\a"), false },
        { QStringLiteral("C:\\out\\D:\\x"), false },
        { QStringLiteral("D:\\out\\x"), false },
        { QStringLiteral("C:\\"), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::staysInside(QStringLiteral("C:\\out"), c.path), c.inside) << c.path.toStdString();
    // A Copy File DEST without "root" is appended to the export root's own name.
    EXPECT_FALSE(
        core::staysInside(QStringLiteral("C:\\x\\Export 1"), QStringLiteral("C:\\x\\Export 1Data\\a.dll")));
}

// Each tag is looked for by its first occurrence. Without an opening tag the result is empty and
// no failure, even if a closing tag is there. With an opening tag, a first closing tag that is
// missing or stands before it is a failure, and the text is empty.
TEST(ExportText, WsreCutsBetweenTheFirstTags)
{
    const struct {
        const char* name;
        QString oip;
        QString result;
        bool failed;
    } cases[] = {
        { "a title", QStringLiteral("<pgTitle>T</pgTitle>\r\nrest"), QStringLiteral("T"), false },
        { "a title over two lines", QStringLiteral("x<pgTitle>A\r\nB</pgTitle>"), QStringLiteral("A\r\nB"),
            false },
        { "an empty title", QStringLiteral("<pgTitle></pgTitle>"), QString(), false },
        { "first tags: an opening tag inside", QStringLiteral("<pgTitle>a<pgTitle>b</pgTitle></pgTitle>"),
            QStringLiteral("a<pgTitle>b"), false },
        { "no opening tag", QStringLiteral("T</pgTitle>"), QString(), false },
        { "an empty text", QString(), QString(), false },
        { "no closing tag", QStringLiteral("<pgTitle>T"), QString(), true },
        { "closing tag first", QStringLiteral("</pgTitle><pgTitle>T"), QString(), true },
    };
    for (const auto& c : cases) {
        const core::TextResult r = core::wsre(c.oip, QStringLiteral("pgTitle"));
        EXPECT_EQ(r.text, c.result) << c.name;
        EXPECT_EQ(r.failed(), c.failed) << c.name;
    }
}

TEST(ExportText, PrintablePages)
{
    // The extension is what follows the last dot, in lower case. A name without a dot counts as
    // its own extension, so HTM gives htm, and a name ending in a dot gives an empty one.
    const struct {
        QString name;
        QString extension;
    } names[] = {
        { QStringLiteral("A.htm"), QStringLiteral("htm") },
        { QStringLiteral("B.HTM"), QStringLiteral("htm") },
        { QStringLiteral("C.html"), QStringLiteral("html") },
        { QStringLiteral("D.x.htm"), QStringLiteral("htm") },
        { QStringLiteral("HTM"), QStringLiteral("htm") },
        { QStringLiteral("E."), QString() },
    };
    for (const auto& n : names)
        EXPECT_EQ(core::printExtension(n.name), n.extension) << n.name.toStdString();

    // The title mark stands twice to show that each occurrence is filled. The title goes in before
    // the body: the title x%Matn%y brings another body mark with it, so the body B lands there too
    // and gives xBy.
    const QString tpl = QStringLiteral("<title>%Title%</title><h1>%Title%</h1><body>%Matn%</body>");
    // The expected bodies fit a start ten characters, the length of the closing title tag, after
    // that tag's position, with -1 as the position when it is missing. The start is then offset 9:
    // abcdefghijKLM leaves jKLM, and a page that begins with the nine-character opening tag leaves
    // its text from T on.
    const struct {
        const char* name;
        QString page;
        QString result;
        bool failed;
    } cases[] = {
        { "a text page",
            QStringLiteral(
                "<pgTitle>T</pgTitle>\r\n\r\n<pgMain>&nbsp;</pgMain>\r\n<IMG src=\"Data/IMG/cat.jpg\">\r\n"),
            QStringLiteral("<title>T</title><h1>T</h1><body>\r\n\r\n<p align=\"right\">&nbsp;</p>\r\n"
                           "<IMG src=\"../IMG/cat.jpg\">\r\n</body>"),
            false },
        { "a picture whose file name holds a double quote keeps it as an entity",
            QStringLiteral("<pgTitle>T</pgTitle>\r\n<IMG src=\"Data/IMG/a&quot; b.jpg\">"),
            QStringLiteral("<title>T</title><h1>T</h1><body>\r\n<IMG src=\"../IMG/a&quot; b.jpg\"></body>"),
            false },
        { "no opening tag: an empty title, the body from the tenth character",
            QStringLiteral("abcdefghijKLM"), QStringLiteral("<title></title><h1></h1><body>jKLM</body>"),
            false },
        { "no closing tag: an empty title with its error", QStringLiteral("<pgTitle>T\r\nbody"),
            QStringLiteral("<title></title><h1></h1><body>T\r\nbody</body>"), true },
        { "a title holding %Matn% receives the body there too",
            QStringLiteral("<pgTitle>x%Matn%y</pgTitle>B"),
            QStringLiteral("<title>xBy</title><h1>xBy</h1><body>B</body>"), false },
    };
    for (const auto& c : cases) {
        const core::TextResult r = core::printablePage(c.page, tpl);
        EXPECT_EQ(r.text, c.result) << c.name;
        // A failure does not empty the text: the page without a closing tag is still filled in,
        // with an empty title, and the error is reported beside it.
        EXPECT_EQ(r.failed(), c.failed) << c.name;
    }
}
