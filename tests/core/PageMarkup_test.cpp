/*
 * Checks, as whole strings, the steps that turn an entry's saved RTF into the text of an exported
 * page. rtfToPlainText gives CRLF lines, setMatn or setShenas wraps each line in a tag, and toImg
 * replaces picture lines by IMG tags, copies the pictures and adds closing paragraphs; textPage
 * does the last steps at once behind a title line. The IMG folder outlives a call, so the names
 * taken by one page decide those of the next, and it has to exist before a picture is copied. Some
 * pages go on through printablePage into an HTML reader.
 */
#include "TestEnv.h"

#include "core/ExportText.h"
#include "core/Marks.h"
#include "core/PageMarkup.h"
#include "platform/FileSystem.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <map>

using core::CRLF;

namespace {
const QString M = QStringLiteral("pgMain");
// Brings its own CRLF, whereas the last paragraph from setMatn has none; expected texts are joined
// with that in mind.
const QString Empty = QStringLiteral("<pgMain>&nbsp;</pgMain>\r\n");

QString lines(const QStringList& l)
{
    return l.join(CRLF);
}

// The expected ending comes from addEntr itself, whose exact output the table of text routines
// pins down. It starts with a CRLF, which ends the last line of the body.
QString closing(int n)
{
    return core::addEntr(n, M);
}

// The name goes in as given, without escaping, so a test with special characters must pass the
// escaped form.
QString imgTag(const QString& name)
{
    return QStringLiteral("<IMG src=\"Data/IMG/") + name + QStringLiteral("\">");
}

// An unreadable template gives an empty string and no failure of its own; the plain text test
// asserts that the RTF header is there.
QString readTemplate()
{
    QFile f(QStringLiteral(DARVENK_RESOURCES_SOURCE "/img.bin"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return platform::decodeAnsi(f.readAll());
}

// An entry's RTF as the Edit paragraph window saves it after a picture insertion: the text
// before, a line of the picture template followed by the marker, the text after.
QString entryWithPicture(
    int k, const QString& before = QStringLiteral("A\n"), const QString& after = QStringLiteral("\nB"))
{
    QTextDocument doc;
    // All three insertions go through this one cursor, so the order of the calls is the order of
    // the text.
    QTextCursor c(&doc);
    platform::rtf::insertPlainText(c, before);
    platform::rtf::readRtf(readTemplate(), c, platform::rtf::ReadMode::Insert);
    // The template leaves a blank before the cursor, so the marker for picture 3 makes the line "
    // {3}", the exact form that toImg takes for a picture.
    platform::rtf::insertPlainText(c, QStringLiteral("{%1}").arg(k) + after);
    return platform::rtf::writeRtf(doc);
}
}

// setMatn puts a CRLF and one "&nbsp;" paragraph in front, setShenas two empty paragraphs and no
// CRLF. Both cut at CRLF only, so a text that ends with CRLF has one more, empty, paragraph, and
// neither writes a CRLF after its last one.
TEST(PageMarkup, TextRoutinesGiveThePageLines)
{
    // remCrLf goes over the pairs of blanks once. In "  a\r\nb   c " the break becomes a blank,
    // the three blanks before c become two (one pair replaced, one blank left over), and the ends
    // are trimmed: "a b  c". Repeating the pass would give a different text.
    const struct {
        const char* name;
        QString got;
        QString expected;
    } cases[] = {
        { "AddEntr 0 is a CRLF alone", core::addEntr(0, M), CRLF },
        { "AddEntr below 0 adds nothing", core::addEntr(-3, M), CRLF },
        { "AddEntr 2", core::addEntr(2, M), CRLF + Empty + Empty },
        { "AddEntr takes the tag it is given", core::addEntr(1, QStringLiteral("p")),
            QStringLiteral("\r\n<p>&nbsp;</p>\r\n") },
        { "SetMatn of an empty text", core::setMatn(QString(), M),
            CRLF + Empty + QStringLiteral("<pgMain></pgMain>") },
        { "SetMatn of two lines", core::setMatn(QStringLiteral("A\r\nB"), M),
            CRLF + Empty + QStringLiteral("<pgMain>A</pgMain>\r\n<pgMain>B</pgMain>") },
        { "SetMatn of a text ending with CRLF ends with an empty paragraph",
            core::setMatn(QStringLiteral("A\r\n"), M),
            CRLF + Empty + QStringLiteral("<pgMain>A</pgMain>\r\n<pgMain></pgMain>") },
        { "SetMatn splits at CRLF only", core::setMatn(QStringLiteral("A\nB\rC"), M),
            CRLF + Empty + QStringLiteral("<pgMain>A\nB\rC</pgMain>") },
        { "SetMatn escapes the markup characters of a line, not its quotes or the placeholder",
            core::setMatn(QStringLiteral("a<b & c>d \"q\"\r\n {3}\r\n&nbsp;"), M),
            CRLF + Empty
                + lines({ QStringLiteral("<pgMain>a&lt;b &amp; c&gt;d \"q\"</pgMain>"),
                    QStringLiteral("<pgMain> {3}</pgMain>"),
                    QStringLiteral("<pgMain>&amp;nbsp;</pgMain>") }) },
        { "SetShenas of an empty text: three empty paragraphs, no final CRLF", core::setShenas(QString(), M),
            lines({ QStringLiteral("<pgMain></pgMain>"), QStringLiteral("<pgMain></pgMain>"),
                QStringLiteral("<pgMain></pgMain>") }) },
        { "SetShenas uses the identity tag and escapes",
            core::setShenas(QStringLiteral("A&\r\nB"), QStringLiteral("id")),
            lines({ QStringLiteral("<id></id>"), QStringLiteral("<id></id>"),
                QStringLiteral("<id>A&amp;</id>"), QStringLiteral("<id>B</id>") }) },
        { "RemCrLf: breaks to blanks, pairs of blanks in one pass, ends trimmed",
            core::remCrLf(QStringLiteral("  a\r\nb   c ")), QStringLiteral("a b  c") },
        { "RemCrLf: four blanks become two", core::remCrLf(QStringLiteral("a    b")),
            QStringLiteral("a  b") },
        { "RemCrLf trims blanks only", core::remCrLf(QStringLiteral("\ta\r\n")), QStringLiteral("\ta") },
        { "RemCrLf of a lone LF keeps it", core::remCrLf(QStringLiteral("a\nb")), QStringLiteral("a\nb") },
        { "title line keeps a CRLF inside the title",
            core::titleLine(QStringLiteral("T1\r\nT2"), QStringLiteral("pgTitle")),
            QStringLiteral("<pgTitle>T1\r\nT2</pgTitle>\r\n") },
        { "title line escapes", core::titleLine(QStringLiteral("a<b & c"), QStringLiteral("pgTitle")),
            QStringLiteral("<pgTitle>a&lt;b &amp; c</pgTitle>\r\n") },
        { "the same title flattened", core::remCrLf(QStringLiteral("T1\r\nT2")), QStringLiteral("T1 T2") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(PageMarkup, PlainTextOfRtfIsTheControlsText)
{
    EXPECT_EQ(core::rtfToPlainText(entryWithPicture(3)), QStringLiteral("A\r\n {3}\r\nB"));
    // Stops here when the template could not be read, as the result below would then say nothing
    // about a picture.
    ASSERT_TRUE(readTemplate().startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(core::rtfToPlainText(entryWithPicture(3, QString(), QString())), QStringLiteral(" {3}"));
    // Paragraph ends and line breaks inside a paragraph both come out as CRLF, which makes each of
    // them a paragraph of its own in setMatn.
    EXPECT_EQ(core::rtfToPlainText(QStringLiteral("{\\rtf1\\ansi\\ansicpg1256 \\'d3\\'e1\\par a\\line b}")),
        QStringLiteral("\u0633\u0644\r\na\r\nb"));
    EXPECT_EQ(core::rtfToPlainText(QStringLiteral("x\ny\r\nz")), QStringLiteral("x\r\ny\r\nz")); // no RTF
    EXPECT_EQ(core::rtfToPlainText(QString()), QString());
}

// Gives each test an output folder and a set of numbered pictures, some with the same file name in
// different folders.
class PageMarkupFiles : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        // toImg does not make this folder: without it the copy fails and the markup stops.
        makeFolder(QStringLiteral("C:\\out\\IMG"));
        writeBytes(QStringLiteral("C:\\a\\cat.jpg"), "cat from a");
        writeBytes(QStringLiteral("C:\\b\\cat.jpg"), "cat from b");
        // Same name and same bytes as the cat in folder a, while the one in folder b has other
        // bytes. This separates pictures that may share a copy from those that need a new name.
        writeBytes(QStringLiteral("C:\\c\\cat.jpg"), "cat from a");
        writeBytes(QStringLiteral("C:\\a\\dog"), "dog");
        // Number 4 points to a file that is never written and 5 has a name without a folder.
        // Numbers from 6 up have no path at all.
        picturePaths = { { 0, QStringLiteral("C:\\a\\cat.jpg") }, { 1, QStringLiteral("C:\\b\\cat.jpg") },
            { 2, QStringLiteral("C:\\c\\cat.jpg") }, { 3, QStringLiteral("C:\\a\\dog") },
            { 4, QStringLiteral("C:\\gone\\bird.gif") }, { 5, QStringLiteral("cat.jpg") } };
    }

    // ToIMG over SetMatn of the text, the pictures from the picturePaths above.
    core::TextResult markup(const QString& text, const QString& buildPath = QStringLiteral("C:\\out"))
    {
        return core::toImg(core::setMatn(text, M), M, pictures(), buildPath, fso);
    }

    core::InlinePictures pictures()
    {
        // The map is read when toImg asks and not when the function is made, so a test may change
        // a path beforehand. The function holds the fixture's pointer and must not outlive it. A
        // number without a path gives an empty string.
        return [this](int k) {
            const auto it = picturePaths.find(k);
            return it == picturePaths.end() ? QString() : it->second;
        };
    }

    QStringList imgFiles() const { return fso.folderFiles(QStringLiteral("C:\\out\\IMG")); }

    std::map<int, QString> picturePaths;
    platform::FileSystem fso;
};

TEST_F(PageMarkupFiles, BodiesWithoutPicturesGetSevenClosingParagraphs)
{
    // A picture line is one blank and then the brace, directly at the start of its paragraph. Near
    // misses are ordinary text and no error, and a body without any picture ends with 7 closing
    // paragraphs instead of 50.
    const struct {
        const char* name;
        QString text;
        QString paragraphs;
    } cases[] = {
        { "an entry without text", QString(), QStringLiteral("<pgMain></pgMain>") },
        { "text before the blank", QStringLiteral("a {0}"), QStringLiteral("<pgMain>a {0}</pgMain>") },
        { "no blank", QStringLiteral("{0}"), QStringLiteral("<pgMain>{0}</pgMain>") },
        { "two blanks", QStringLiteral("  {0}"), QStringLiteral("<pgMain>  {0}</pgMain>") },
    };
    for (const auto& c : cases) {
        const core::TextResult r = markup(c.text);
        EXPECT_FALSE(r.failed()) << c.name;
        EXPECT_EQ(r.text, CRLF + Empty + c.paragraphs + closing(7)) << c.name;
    }
    EXPECT_TRUE(imgFiles().isEmpty());
}

TEST_F(PageMarkupFiles, PlaceholdersBecomeTagsAndPicturesAreCopiedOnce)
{
    // Blanks inside the braces do not matter, so " { 0 }" gives the same tag as " {0}". A missing
    // file or an empty path still gives a tag, so one lost picture does not stop the page.
    const core::TextResult r = markup(lines({ QStringLiteral("A"), QStringLiteral(" {0}"),
        QStringLiteral(" { 0 }"), QStringLiteral(" {0}"), QStringLiteral(" {4}"), QStringLiteral(" {9}"),
        QStringLiteral(" {3}"), QStringLiteral(" {5}") }));
    EXPECT_FALSE(r.failed()) << r.error.toStdString();
    EXPECT_EQ(r.text,
        CRLF + Empty
            + lines({ QStringLiteral("<pgMain>A</pgMain>"), imgTag(QStringLiteral("cat.jpg")),
                imgTag(QStringLiteral("cat.jpg")), imgTag(QStringLiteral("cat.jpg")),
                imgTag(QStringLiteral("bird.gif")), // a missing picture: the tag all the same
                imgTag(QString()), // an empty slot
                imgTag(QStringLiteral("dog")), imgTag(QStringLiteral("cat.jpg")) })
            + closing(50));
    // Seven tags but two files: picture 0 is copied once for its three tags and dog once, while 4,
    // 9 and 5 add no file.
    EXPECT_EQ(imgFiles().size(), 2);
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\cat.jpg")), QByteArray("cat from a"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\dog")), QByteArray("dog"));
}

TEST_F(PageMarkupFiles, SameNameFromAnotherFolderGetsAFreeNameAndNothingIsReplaced)
{
    // Both names are taken by files with other bytes before the first page is made, so dog has to
    // move on to the third name.
    writeBytes(QStringLiteral("C:\\out\\IMG\\dog"), "an older dog");
    writeBytes(QStringLiteral("C:\\out\\IMG\\dog (2)"), "another dog");
    const core::TextResult first = markup(lines(
        { QStringLiteral(" {0}"), QStringLiteral(" {1}"), QStringLiteral(" {2}"), QStringLiteral(" {3}") }));
    // Picture 1 differs from the cat.jpg already copied and becomes "cat (2).jpg"; picture 2 comes
    // from another folder but has the same bytes as picture 0 and shares its copy. The number goes
    // before the extension, or at the end of a name without one.
    EXPECT_EQ(first.text,
        CRLF + Empty
            + lines({ imgTag(QStringLiteral("cat.jpg")), imgTag(QStringLiteral("cat (2).jpg")),
                imgTag(QStringLiteral("cat.jpg")), imgTag(QStringLiteral("dog (3)")) })
            + closing(50));
    // A later page shares the copies of the same pictures.
    const core::TextResult later = markup(lines({ QStringLiteral(" {1}"), QStringLiteral(" {3}") }));
    EXPECT_EQ(later.text,
        CRLF + Empty + lines({ imgTag(QStringLiteral("cat (2).jpg")), imgTag(QStringLiteral("dog (3)")) })
            + closing(50));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\cat.jpg")), QByteArray("cat from a"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\cat (2).jpg")), QByteArray("cat from b"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\dog")), QByteArray("an older dog"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\dog (2)")), QByteArray("another dog"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\dog (3)")), QByteArray("dog"));
    // The two older dogs, "dog (3)" and the two cats: the second page added nothing.
    EXPECT_EQ(imgFiles().size(), 5);
}

TEST_F(PageMarkupFiles, AFailingPlaceholderStopsTheMarkup)
{
    // Numbers 10000 and -1 have no path, just like 9, yet 9 gives a tag and these fail. The
    // refusal therefore comes from toImg's own range and not from an empty path.
    const struct {
        const char* name;
        QString bad;
    } cases[] = {
        { "no number", QStringLiteral(" {x}") },
        { "text after the marker", QStringLiteral(" {1}x") },
        { "nothing between the braces", QStringLiteral(" {}") },
        { "beyond the picturePaths", QStringLiteral(" {10000}") },
        { "below the picturePaths", QStringLiteral(" {-1}") },
        { "beyond a 16-bit number", QStringLiteral(" {40000}") },
    };
    for (const auto& c : cases) {
        // The second " {0}" stands after the bad line and is still replaced, because equal
        // placeholders are replaced together when the first one is handled. Picture 3 stands after
        // the bad line too, but its turn never comes.
        const core::TextResult r = markup(
            lines({ QStringLiteral(" {0}"), c.bad, QStringLiteral(" {0}"), QStringLiteral(" {3}") }));
        EXPECT_TRUE(r.failed()) << c.name;
        // Replaced so far: every " {0}"; the failing line and " {3}" stay as text; no closing.
        EXPECT_EQ(r.text,
            CRLF + Empty
                + lines({ imgTag(QStringLiteral("cat.jpg")),
                    QStringLiteral("<pgMain>") + c.bad + QStringLiteral("</pgMain>"),
                    imgTag(QStringLiteral("cat.jpg")), QStringLiteral("<pgMain> {3}</pgMain>") }))
            << c.name;
    }
    // Pictures are copied one by one as their placeholders are handled, so nothing behind the
    // failing line reaches the folder.
    EXPECT_FALSE(exists(QStringLiteral("C:\\out\\IMG\\dog")));

    // Calls toImg directly, since setMatn closes each paragraph and cannot give this text. A
    // placeholder without its closing tag is a failure and leaves the text as it was.
    const core::TextResult unclosed
        = core::toImg(QStringLiteral("<pgMain> {0}"), M, pictures(), QStringLiteral("C:\\out"), fso);
    EXPECT_TRUE(unclosed.failed());
    EXPECT_EQ(unclosed.text, QStringLiteral("<pgMain> {0}"));
}

TEST_F(PageMarkupFiles, AFailedCopyStopsTheMarkup)
{
    removeAll(QStringLiteral("C:\\out\\IMG"));
    const core::TextResult r = markup(QStringLiteral(" {0}"));
    EXPECT_TRUE(r.failed());
    // The line is still text, so the tag is put in only after the copy has succeeded. A caller
    // gets the unfinished body together with the error.
    EXPECT_EQ(r.text, CRLF + Empty + QStringLiteral("<pgMain> {0}</pgMain>"));
    // Picture 9 has no file to copy and passes elsewhere, so here the empty build path alone makes
    // the markup fail.
    EXPECT_TRUE(markup(QStringLiteral(" {9}"), QString()).failed()); // no output build path
}

TEST_F(PageMarkupFiles, ATagIsNeverSearchedAgain)
{
    // The file name holds the very characters that open a picture line. Were they found again
    // inside the finished tag, the rest of the name would be read as a picture number and the
    // markup would fail before picture 3.
    writeBytes(QStringLiteral("C:\\a\\x<pgMain> {.jpg"), "x");
    picturePaths[0] = QStringLiteral("C:\\a\\x<pgMain> {.jpg");
    const core::TextResult r = markup(lines({ QStringLiteral(" {0}"), QStringLiteral(" {3}") }));
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(r.text,
        CRLF + Empty
            + lines({ imgTag(QStringLiteral("x&lt;pgMain&gt; {.jpg")), imgTag(QStringLiteral("dog")) })
            + closing(50));
}

// A picture's file name is the value of its tag and nothing more, in the text page and in the
// printable page made from it; a name without characters to escape is written as it is.
TEST_F(PageMarkupFiles, APictureFileNameStaysInsideItsTag)
{
    const struct {
        QString name;
        // The ampersand is escaped as well. Otherwise a file really named a&quot;b.jpg would be
        // read back with a quote in its name and would not be found.
        QString inTag;
    } cases[] = {
        { QStringLiteral("a\".jpg"), QStringLiteral("a&quot;.jpg") },
        { QStringLiteral("x\" onerror=\"alert(1)\".jpg"),
            QStringLiteral("x&quot; onerror=&quot;alert(1)&quot;.jpg") },
        { QStringLiteral("a&quot;b.jpg"), QStringLiteral("a&amp;quot;b.jpg") },
        { QStringLiteral("<b>.jpg"), QStringLiteral("&lt;b&gt;.jpg") },
        { QStringLiteral("تصوير 'يک' (1).jpg"), QStringLiteral("تصوير 'يک' (1).jpg") },
    };
    const QString pageTemplate = QStringLiteral("<html><body>%Matn%</body></html>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString source = QStringLiteral("C:\\q\\") + c.name;
        // The file's content is its own name, so the bytes of the copy tell which source it came
        // from.
        writeBytes(source, c.name.toUtf8());
        picturePaths[0] = source;
        const core::TextResult r = markup(QStringLiteral(" {0}"));
        EXPECT_FALSE(r.failed());
        EXPECT_EQ(r.text, CRLF + Empty + imgTag(c.inTag) + closing(50));
        // Escaping is for the markup alone: the copy on disk keeps the raw name.
        EXPECT_EQ(readBytes(QStringLiteral("C:\\out\\IMG\\") + c.name), c.name.toUtf8());

        QTextDocument doc;
        // The reader undoes the escaping, so the image name it reports is the one a browser would
        // ask for.
        doc.setHtml(core::printablePage(
            core::titleLine(QStringLiteral("T"), QStringLiteral("pgTitle")) + r.text, pageTemplate)
                        .text);
        QStringList pictures;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().isImageFormat())
                    pictures << f.fragment().charFormat().toImageFormat().name();
        // One picture with the full raw name means that no part of the name became an attribute or
        // an element. The path changes from "Data/IMG/" in the text page to "../IMG/" in the
        // printable one.
        EXPECT_EQ(pictures, QStringList { QStringLiteral("../IMG/") + c.name });
    }
}

TEST_F(PageMarkupFiles, TextPagesOfAnEntryAndOfTheIdentity)
{
    const core::PageTags tags;
    // With false for the identity flag the body goes through setMatn and the main tag; with true
    // it goes through setShenas and the identity tag.
    const core::TextResult page = core::textPage(QStringLiteral("T"), QStringLiteral("A\r\nB"), false, tags,
        pictures(), QStringLiteral("C:\\out"), fso);
    EXPECT_EQ(page.text,
        QStringLiteral("<pgTitle>T</pgTitle>\r\n\r\n") + Empty
            + QStringLiteral("<pgMain>A</pgMain>\r\n<pgMain>B</pgMain>") + closing(7));

    // Three different tags show which part uses which. The closing paragraphs take the main tag
    // even on the identity page.
    const core::TextResult identity = core::textPage(QStringLiteral("I"), QStringLiteral("A"), true,
        { QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("i") }, pictures(),
        QStringLiteral("C:\\out"), fso);
    EXPECT_EQ(identity.text,
        QStringLiteral("<t>I</t>\r\n<i></i>\r\n<i></i>\r\n<i>A</i>") + core::addEntr(7, QStringLiteral("m")));

    // The entry's RTF as saved, through the plain text, to the page with its picture.
    const core::TextResult withPicture = core::textPage(QStringLiteral("P"),
        core::rtfToPlainText(entryWithPicture(3)), false, tags, pictures(), QStringLiteral("C:\\out"), fso);
    EXPECT_EQ(withPicture.text,
        QStringLiteral("<pgTitle>P</pgTitle>\r\n\r\n") + Empty
            + lines({ QStringLiteral("<pgMain>A</pgMain>"), imgTag(QStringLiteral("dog")),
                QStringLiteral("<pgMain>B</pgMain>") })
            + closing(50));

    const core::TextResult failed = core::textPage(
        QStringLiteral("F"), QStringLiteral(" {x}"), false, tags, pictures(), QStringLiteral("C:\\out"), fso);
    EXPECT_TRUE(failed.failed());
    // The title line is in front even when the body fails, so the returned text is a partial page
    // and not an empty one.
    EXPECT_EQ(failed.text,
        QStringLiteral("<pgTitle>F</pgTitle>\r\n\r\n") + Empty + QStringLiteral("<pgMain> {x}</pgMain>"));
}

TEST_F(PageMarkupFiles, APageReadsBackAsWritten)
{
    const QString title = QStringLiteral("a<b & c");
    // The second line looks like the page's own opening tag and has to come back as text; the
    // others carry comparison signs, ampersands, quotes and Persian letters.
    const QString text = QStringLiteral("x < y && z > \"w\"\r\n<pgMain>\r\nفصل اول & دوم");
    const core::TextResult page
        = core::textPage(title, text, false, core::PageTags(), pictures(), QStringLiteral("C:\\out"), fso);
    ASSERT_FALSE(page.failed());
    // Through the printable page into an HTML reader.
    const core::TextResult html = core::printablePage(
        page.text, QStringLiteral("<html><head><title>%Title%</title></head><body>%Matn%</body></html>"));
    QTextDocument doc;
    doc.setHtml(html.text);
    // The title goes to the template's head, so the body begins with the leading empty paragraph.
    // That is block 0 and is skipped below; the three blocks after it are the lines of the text,
    // and the closing paragraphs are left out.
    EXPECT_EQ(doc.metaInformation(QTextDocument::DocumentTitle), title);
    // The paragraphs after the leading empty one; the reader keeps the blank of the line end.
    QStringList shown = doc.toPlainText().split(QChar('\n')).mid(1, 3);
    for (QString& line : shown)
        line = line.trimmed();
    EXPECT_EQ(shown, text.split(CRLF));
}
