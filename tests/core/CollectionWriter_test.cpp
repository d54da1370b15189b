/*
 * Runs core::makeTitle on small collections and compares everything it leaves on disk: the title
 * index, the collection file, the pages, the gallery files and the copied media. Each test fills
 * the collection with add() or gallerySlot(), calls write(), and reads the results under C:\out.
 * Random names are replaced by a counter, so the n-th name drawn is known and expected files can
 * be written out in full. The fake main window and the callbacks passed by write() add to one
 * shared event list, which shows the order of the closing steps.
 */
#include "TestEnv.h"

#include "core/CollectionWriter.h"
#include "core/Marks.h"
#include "core/PageMarkup.h"
#include "core/RandomNames.h"
#include "platform/FileSystem.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "support/FakeMainWindow.h"
#include "support/MakeFile.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

using core::Collection;
using core::CRLF;
using core::Entry;
using core::payamText;
using core::Session;

namespace {
const QString Out = QStringLiteral("C:\\out\\");
const QString Credit = QStringLiteral("<credit>www.darvenk.example</credit>");
// An entry with MainMarker as its title opens a group, and its text becomes the group's label.
// EndMarker closes the group, and its text is not used.
const QString MainMarker = QStringLiteral(">>> تيتر اصلي");
const QString EndMarker = QStringLiteral(">>> پايان تيتر");
const QString Identity = QStringLiteral("شناسنامه");
// The text shown above the title box. When that box is empty, the collection takes its name from
// here, without the first word and the closing colon.
const QString Caption = QStringLiteral("عنوان مجموعه اول در رديف اول:");
// The blank paragraph that pads a page before and after its text.
const QString Empty = QStringLiteral("<pgMain>&nbsp;</pgMain>");

// The bytes of a book data file: UTF-16LE with its byte order mark, every line ending with CRLF.
QByteArray file(const QStringList& lines)
{
    return platform::encodeUnicode(lines.join(CRLF) + CRLF);
}

// The random name drawn n-th in a test.
QString name(int n)
{
    // Pads the number to 13 digits: name(1) is P0000000000001. The names therefore sort in the
    // order in which they were drawn.
    return QStringLiteral("P%1").arg(n, 13, 10, QChar('0'));
}

QStringList indexHead()
{
    // The root tag is not closed in the index file, so each run can simply append its line at the
    // end.
    return { QStringLiteral("<strings>"), QStringLiteral("\t") + Credit };
}
}

class CollectionWriterTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since the lines below already create folders and files.
        DarvenkTest::SetUp();
        support::prepareForMakeFile(session, main);
        for (const char* sub : { "TXT", "_xml", "IMG" })
            makeFolder(Out + QString::fromLatin1(sub));
        c = support::firstCollection();
        // Counts up before each name, so the first one drawn is name(1). The lambda refers to this
        // fixture and has to be taken out again in TearDown.
        core::setNameSource([this] { return name(++drawn); });
        writeBytes(QStringLiteral("C:\\m\\song.mp3"), "song");
        writeBytes(QStringLiteral("C:\\m\\Back.jpg"), "back");
        writeBytes(QStringLiteral("C:\\m\\Setup.EXE"), "setup");
        writeBytes(QStringLiteral("C:\\m\\film.flv"), "film");
        writeBytes(QStringLiteral("C:\\m\\other.mp3"), "other");
        for (const char* pic : { "a", "b", "c" })
            writeBytes(
                QStringLiteral("C:\\pics\\%1.jpg").arg(QLatin1String(pic)), QByteArray("picture ") + pic);
        clearLog();
    }
    void TearDown() override
    {
        // The name source is global and would otherwise keep pointing to a fixture that no longer
        // exists.
        core::setNameSource(nullptr);
        DarvenkTest::TearDown();
    }

    Entry& add(const QString& title, const QString& text = QString())
    {
        // Fills the entry at next and moves on. A test that replaces the collection or starts a
        // new round must set next back to 0, or its entries would begin further along, after an
        // empty title that ends the body. Callers set the other fields before they add another
        // entry.
        Entry& e = c.entry(next++);
        e.title = title;
        e.text = text;
        return e;
    }

    bool write(const QString& title = QStringLiteral("Book"))
    {
        // The callbacks only record that they were called. True means that the run reached its
        // end; a No to the question and an error both give false.
        return core::makeTitle(c, session, fso,
            { title, Caption, [this](const QString& t) { events << QStringLiteral("box: ") + t; },
                [this] { events << QStringLiteral("NameNevis"); },
                [this] { events << QStringLiteral("hide"); },
                [this] { events << QStringLiteral("ResetA"); } });
    }

    QByteArray collectionFile(const QString& F = QStringLiteral("aTitle1.xml")) const
    {
        return readBytes(Out + QStringLiteral("_xml\\") + F);
    }
    QByteArray indexFile() const { return readBytes(Out + QStringLiteral("_xml\\Index.xml")); }
    QByteArray page(int n) const
    {
        return readBytes(Out + QStringLiteral("TXT\\") + name(n) + QStringLiteral(".htm"));
    }
    QStringList files(const QString& sub) const
    {
        QStringList names = fso->folderFiles(Out + sub);
        // Sorted by character code, so the expected lists have capitals first: Index.xml before
        // aTitle1.xml, and .EXE before .htm.
        names.sort();
        return names;
    }
    static QString node(int depth, const QString& label, int n, const QString& more = QStringLiteral("000\""))
    {
        // The argument more starts inside the mediaStatus value and so has to bring its closing
        // quote, as the default 000" does. Attributes that follow mediaStatus are passed the same
        // way.
        return QString(depth, QChar('\t')) + QStringLiteral("<node label=\"") + label
            + QStringLiteral("\" src=\"DATA/TXT/") + name(n) + QStringLiteral(".htm\" mediaStatus=\"") + more
            + QStringLiteral(" pic=\"0\" />");
    }
    static QString textLine(const QString& book = QStringLiteral("Book"))
    {
        return QStringLiteral("\t<aTitle1 vol=\"txt\">") + book + QStringLiteral("</aTitle1>");
    }
    static QString errorLine(int n, const QString& description)
    {
        return QStringLiteral("Error occurred => Error number is ") + QString::number(n)
            + QStringLiteral(" (") + description + QStringLiteral(")");
    }
    QStringList tail() const
    {
        // The steps that follow a finished run, in order. A run that fails or is refused must
        // leave the event list empty.
        return { QStringLiteral("MakeCombo"), QStringLiteral("NameNevis"), QStringLiteral("hide"),
            QStringLiteral("focusDataName"), QStringLiteral("ResetA") };
    }

    Session session;
    QStringList events;
    // Takes a reference to events and must be declared after it, because members are built in the
    // order of their declaration.
    support::FakeMainWindow main { events };
    Collection c;
    std::unique_ptr<platform::FileSystem> fso = std::make_unique<platform::FileSystem>();
    // The index at which add() places the next entry.
    int next = 0;
    // The number of names drawn so far. Setting it to 10 makes the next one name(11), which keeps
    // the names of a later run apart from earlier ones.
    int drawn = 0;
};

TEST_F(CollectionWriterTest, ATextCollectionWithItsGroupsPagesAndMedia)
{
    add(MainMarker, QStringLiteral("M"));
    add(QStringLiteral("T"), QStringLiteral("A\r\nB"));
    add(MainMarker, QStringLiteral("X"));
    Entry& intro = add(QStringLiteral("Intro"));
    intro.sound = QStringLiteral("C:\\m\\song.mp3");
    intro.background = QStringLiteral("C:\\m\\Back.jpg");
    Entry& setup = add(QStringLiteral("Setup"));
    setup.file = QStringLiteral("C:\\m\\Setup.EXE");
    setup.sound = QStringLiteral("C:\\m\\song.mp3");
    setup.background = QStringLiteral("C:\\m\\Back.jpg");
    add(EndMarker, QStringLiteral("X"));
    add(EndMarker, QStringLiteral("X"));

    EXPECT_TRUE(write());

    EXPECT_EQ(indexFile(), file(indexHead() << textLine()));
    // The group lines draw no name, so the three pages are numbered 1 to 3. The first digit of
    // mediaStatus stands for an attached file and the second for a sound: Intro has only the
    // sound, 010, and Setup has both, 110. The extension is kept as spelt, hence .EXE.
    EXPECT_EQ(collectionFile(),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            QStringLiteral("\t<node label=\"M\">"), node(2, QStringLiteral("T"), 1),
            QStringLiteral("\t\t<node label=\"X\">"),
            node(3, QStringLiteral("Intro"), 2,
                QStringLiteral("010\" bgBackground=\"Data/TXT/P0000000000002.jpg\"")),
            node(3, QStringLiteral("Setup"), 3,
                QStringLiteral("110\" snd=\"1\" pas=\".EXE\" bgBackground=\"Data/TXT/P0000000000003.jpg\"")),
            QStringLiteral("\t\t</node>"), QStringLiteral("\t</node>"), QStringLiteral("</Tree>") }));
    // A page holds the title, a blank line, one padding paragraph, a paragraph for each line of
    // the text and seven more for padding.
    EXPECT_EQ(page(1),
        file({ QStringLiteral("<pgTitle>T</pgTitle>"), QString(), Empty, QStringLiteral("<pgMain>A</pgMain>"),
            QStringLiteral("<pgMain>B</pgMain>"), Empty, Empty, Empty, Empty, Empty, Empty, Empty }));
    // An entry without text still gets one paragraph, an empty one.
    EXPECT_EQ(page(2),
        file({ QStringLiteral("<pgTitle>Intro</pgTitle>"), QString(), Empty,
            QStringLiteral("<pgMain></pgMain>"), Empty, Empty, Empty, Empty, Empty, Empty, Empty }));
    // Media take the name of their page and keep their own extension. The song is used by two
    // entries and is therefore copied twice.
    EXPECT_EQ(files(QStringLiteral("TXT")),
        QStringList({ QStringLiteral("P0000000000001.htm"), QStringLiteral("P0000000000002.htm"),
            QStringLiteral("P0000000000002.jpg"), QStringLiteral("P0000000000002.mp3"),
            QStringLiteral("P0000000000003.EXE"), QStringLiteral("P0000000000003.htm"),
            QStringLiteral("P0000000000003.jpg"), QStringLiteral("P0000000000003.mp3") }));
    EXPECT_EQ(readBytes(Out + QStringLiteral("TXT\\P0000000000003.EXE")), QByteArray("setup"));
    EXPECT_EQ(readBytes(Out + QStringLiteral("TXT\\P0000000000002.jpg")), QByteArray("back"));

    EXPECT_EQ(events, tail());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, payamText(4));
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Making Title..."), QStringLiteral("Payam number 4 displayed."),
            QStringLiteral("Title is made.") }));
}

TEST_F(CollectionWriterTest, TheBodyEndsAtTheFirstEmptyTitleAndGroupsAsMarked)
{
    const QString decl = QStringLiteral("<?xml version=\"1.0\"?>");
    const struct {
        const char* name;
        // The titles alone shape the body. In "one end too many" the end marker closes a group
        // that was never opened: the depth drops from 1 to 0, so its closing tag and the entry
        // after it stand without a tab.
        std::vector<QString> titles;
        QStringList body;
    } cases[] = {
        { "an empty first title", { QString(), QStringLiteral("T") }, {} },
        { "entries after an empty title", { QStringLiteral("T"), QString(), QStringLiteral("U") },
            { node(1, QStringLiteral("T"), 1) } },
        { "a main title without an end", { MainMarker, QStringLiteral("T") },
            { QStringLiteral("\t<node label=\"M\">"), node(2, QStringLiteral("T"), 1) } },
        { "one end too many", { QStringLiteral("T"), EndMarker, QStringLiteral("U") },
            { node(1, QStringLiteral("T"), 1), QStringLiteral("</node>"), node(0, QStringLiteral("U"), 2) } },
        { "a label flattened", { QStringLiteral("  T\r\nU  ") }, { node(1, QStringLiteral("T U"), 1) } },
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        c = Collection();
        // A new Collection knows neither the marker texts nor its row and number. Without the
        // markers, the group lines would be taken for ordinary entries.
        c.MainTitleMarker = MainMarker;
        c.EndTitleMarker = EndMarker;
        c.RowLetter = QStringLiteral("a");
        c.CollectionNumber = QStringLiteral("1");
        next = 0;
        drawn = 0;
        for (const QString& t : tc.titles)
            add(t, t == MainMarker ? QStringLiteral("M") : QString());
        // Without the old collection file the run has no question to ask, and an empty TXT folder
        // lets the pages of this case be counted. The index file is kept on purpose and collects
        // one line from each case.
        removeAll(QStringLiteral("C:\\out\\_xml\\aTitle1.xml"));
        removeAll(QStringLiteral("C:\\out\\TXT"));
        makeFolder(QStringLiteral("C:\\out\\TXT"));
        EXPECT_TRUE(write());
        EXPECT_EQ(collectionFile(),
            file(QStringList { decl, QStringLiteral("<Tree>") } << tc.body << QStringLiteral("</Tree>")));
        // Only lines with a src attribute have a page behind them; group lines have none.
        EXPECT_EQ(files(QStringLiteral("TXT")).size(), tc.body.filter(QStringLiteral("src=")).size());
    }
    // Every run wrote its index line.
    EXPECT_EQ(
        indexFile(), file(indexHead() << textLine() << textLine() << textLine() << textLine() << textLine()));
}

TEST_F(CollectionWriterTest, ASecondEndTooManyEndsTheRunAndWhatWasWrittenStays)
{
    add(QStringLiteral("T"));
    add(EndMarker);
    add(EndMarker);
    add(QStringLiteral("U"));
    // The first end marker brings the depth from 1 to 0. The second would take it below zero,
    // which is raised as error 57 and ends the run before U.
    EXPECT_FALSE(write());
    EXPECT_EQ(indexFile(), file(indexHead() << textLine()));
    // The collection file stands under its final name with the lines written so far and without
    // the closing tag of the tree.
    EXPECT_EQ(collectionFile(),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            node(1, QStringLiteral("T"), 1), QStringLiteral("</node>") }));
    EXPECT_EQ(files(QStringLiteral("_xml")),
        QStringList({ QStringLiteral("Index.xml"), QStringLiteral("aTitle1.xml") }));
    // After an error, none of the closing steps may run: the combo is not rebuilt and no message
    // is shown.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Making Title..."),
            errorLine(57, QStringLiteral("Invalid procedure call or argument")) }));
}

TEST_F(CollectionWriterTest, TheIdentityPageAndARichTextMainTitle)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // The double space and the line break are there to show the difference between a label, which
    // is flattened to single spaces, and a page, which keeps both.
    platform::rtf::insertPlainText(cursor, QStringLiteral("فصل  اول\nدوم"));
    const QString rtf = platform::rtf::writeRtf(doc);
    add(MainMarker, rtf); // as the Edit paragraph window saves it
    add(Identity, rtf);
    EXPECT_TRUE(write());
    EXPECT_EQ(collectionFile(),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            QStringLiteral("\t<node label=\"فصل اول دوم\">"), node(2, Identity, 1),
            QStringLiteral("</Tree>") }));
    // The identity page starts differently from others: two empty paragraphs stand in place of the
    // blank line and the padding paragraph.
    EXPECT_EQ(page(1),
        file({ QStringLiteral("<pgTitle>شناسنامه</pgTitle>"), QStringLiteral("<pgMain></pgMain>"),
            QStringLiteral("<pgMain></pgMain>"), QStringLiteral("<pgMain>فصل  اول</pgMain>"),
            QStringLiteral("<pgMain>دوم</pgMain>"), Empty, Empty, Empty, Empty, Empty, Empty, Empty }));
}

TEST_F(CollectionWriterTest, AnInlinePictureIsCopiedAndTagged)
{
    // The number in braces in the entry's text is the index of this path, so {0} stands for a.jpg.
    c.inlinePicturePath(0) = QStringLiteral("C:\\pics\\a.jpg");
    add(QStringLiteral("T"), QStringLiteral("A\r\n {0}"));
    EXPECT_TRUE(write());
    QStringList expected { QStringLiteral("<pgTitle>T</pgTitle>"), QString(), Empty,
        QStringLiteral("<pgMain>A</pgMain>"), QStringLiteral("<IMG src=\"Data/IMG/a.jpg\">") };
    // This page, which ends with a picture, is followed by 50 padding paragraphs, where the plain
    // text pages in these tests have seven.
    for (int i = 0; i < 50; ++i)
        expected << Empty;
    // The picture line is replaced as a whole, including the space before the brace, and the file
    // keeps its own name in the IMG folder.
    EXPECT_EQ(page(1), file(expected));
    EXPECT_EQ(readBytes(Out + QStringLiteral("IMG\\a.jpg")), QByteArray("picture a"));
}

TEST_F(CollectionWriterTest, GalleriesWriteTheirTakenSlots)
{
    const auto picture = [](int depth, const QString& title, int n) {
        return QString(depth, QChar('\t')) + QStringLiteral("<img dtl=\"") + title
            + QStringLiteral("\">Data/IMG/") + name(n) + QStringLiteral(".jpg</img>");
    };
    // A collection gallery: taken, freed, taken, empty; the marked entries play no part.
    c.CollectionGalleryMode = true;
    // Entry index -1 addresses the gallery of the collection itself. Slot 1 is freed and skipped,
    // while slot 3 was never used and ends the list, so the picture in slot 4 is not written.
    c.gallerySlot(-1, 0) = { QStringLiteral("C:\\pics\\a.jpg"), QStringLiteral("A") };
    c.gallerySlot(-1, 1) = { QStringLiteral("Removed"), QString() };
    c.gallerySlot(-1, 2) = { QStringLiteral("C:\\pics\\c.jpg"), QString() };
    c.gallerySlot(-1, 4) = { QStringLiteral("C:\\pics\\b.jpg"), QStringLiteral("after the end") };
    add(MainMarker, QStringLiteral("M"));
    add(QStringLiteral("T"));
    EXPECT_TRUE(write());
    EXPECT_EQ(indexFile(), file(indexHead() << QStringLiteral("\t<aTitle1 vol=\"pic1\">Book</aTitle1>")));
    // Only the slots that are written draw a name, so c.jpg becomes picture 2 although it stands
    // in slot 2 after a freed one. Its missing title gives an empty dtl.
    EXPECT_EQ(collectionFile(),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<gallery>"),
            picture(1, QStringLiteral("A"), 1), picture(1, QString(), 2), QStringLiteral("</gallery>") }));
    EXPECT_EQ(files(QStringLiteral("IMG")),
        QStringList({ name(1) + QStringLiteral(".jpg"), name(2) + QStringLiteral(".jpg") }));
    EXPECT_EQ(
        readBytes(Out + QStringLiteral("IMG\\") + name(2) + QStringLiteral(".jpg")), QByteArray("picture c"));
    EXPECT_TRUE(files(QStringLiteral("TXT")).isEmpty());

    // An empty collection gallery.
    c = Collection();
    // With no slot taken, the file still gets its opening and closing lines.
    c.CollectionGalleryMode = true;
    c.RowLetter = QStringLiteral("b");
    c.CollectionNumber = QStringLiteral("1");
    EXPECT_TRUE(write());
    EXPECT_EQ(collectionFile(QStringLiteral("bTitle1.xml")),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<gallery>"),
            QStringLiteral("</gallery>") }));

    // An entry gallery: taken, freed, taken; indented at the entry's depth; its media beside the
    // pages under the gallery file's name.
    c = Collection();
    c.MainTitleMarker = MainMarker;
    c.EndTitleMarker = EndMarker;
    c.RowLetter = QStringLiteral("c");
    c.CollectionNumber = QStringLiteral("1");
    next = 0;
    // The gallery file draws name 11 and its two pictures draw 12 and 13. The earlier runs left
    // names 1 and 2 in the IMG folder.
    drawn = 10;
    add(MainMarker, QStringLiteral("M"));
    Entry& g = add(QStringLiteral("G"));
    g.isGallery = true;
    g.sound = QStringLiteral("C:\\m\\song.mp3");
    g.background = QStringLiteral("C:\\m\\Back.jpg");
    c.gallerySlot(1, 0) = { QStringLiteral("C:\\pics\\a.jpg"), QStringLiteral("A") };
    c.gallerySlot(1, 1) = { QStringLiteral("Removed"), QString() };
    c.gallerySlot(1, 2) = { QStringLiteral("C:\\pics\\b.jpg"), QStringLiteral("B") };
    EXPECT_TRUE(write());
    // A gallery entry points to a file in _xml instead of a page in TXT and is marked with
    // pic="1". The group M has no end marker, so no closing tag is written for it.
    EXPECT_EQ(collectionFile(QStringLiteral("cTitle1.xml")),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            QStringLiteral("\t<node label=\"M\">"),
            QStringLiteral("\t\t<node label=\"G\" src=\"DATA/_xml/") + name(11)
                + QStringLiteral(".xml\" mediaStatus=\"010\" bgBackground=\"Data/TXT/") + name(11)
                + QStringLiteral(".jpg\" pic=\"1\" />"),
            QStringLiteral("</Tree>") }));
    EXPECT_EQ(collectionFile(name(11) + QStringLiteral(".xml")),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<gallery>"),
            picture(2, QStringLiteral("A"), 12), picture(2, QStringLiteral("B"), 13),
            QStringLiteral("</gallery>") }));
    EXPECT_EQ(readBytes(Out + QStringLiteral("IMG\\") + name(13) + QStringLiteral(".jpg")),
        QByteArray("picture b"));
    // Only the sound and the background are here; a gallery entry gets no .htm page.
    EXPECT_EQ(files(QStringLiteral("TXT")),
        QStringList({ name(11) + QStringLiteral(".jpg"), name(11) + QStringLiteral(".mp3") }));
}

TEST_F(CollectionWriterTest, AnEmptyTitleBoxTakesTheCaptionsName)
{
    add(QStringLiteral("T"));
    EXPECT_TRUE(write(QString()));
    const QString name = QStringLiteral("مجموعه اول در رديف اول");
    EXPECT_EQ(indexFile(), file(indexHead() << textLine(name)));
    // The name found is put into the title box, and this happens before any of the closing steps.
    EXPECT_EQ(events.first(), QStringLiteral("box: ") + name);
}

TEST_F(CollectionWriterTest, WritingAgainAsksAndReplacesOnlyOnYes)
{
    add(QStringLiteral("T"));
    ASSERT_TRUE(write(QStringLiteral("First")));
    c.RowLetter = QStringLiteral("b");
    ASSERT_TRUE(write(QStringLiteral("Other")));
    const QByteArray first = collectionFile();
    const QByteArray index = indexFile();
    // Back to the collection written first, now with another entry title, so a replaced file can
    // be told from the old one.
    c.RowLetter = QStringLiteral("a");
    c.entry(0).title = QStringLiteral("U");
    events.clear();
    clearLog();

    // No answer has been set up, and the question then counts as answered with No.
    EXPECT_FALSE(write(QStringLiteral("Again")));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text,
        QStringLiteral("فايلي با نام \r\naTitle1.xml\r\n در حال حاضر موجود است.\r\n\r\n آيا حذف شود؟"));
    EXPECT_EQ(questions[0].title, QStringLiteral("Darvenk"));
    // The question comes before anything is changed: the files are the same byte for byte, and the
    // log has only its opening line.
    EXPECT_EQ(collectionFile(), first);
    EXPECT_EQ(indexFile(), index);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Making Title...") });

    // A title index file made by the run keeps its first two lines when the answer is No.
    removeAll(QStringLiteral("C:\\out\\_xml\\Index.xml"));
    // The index file is missing and is created with its head before the question is asked, so the
    // head stays behind after a No.
    EXPECT_FALSE(write(QStringLiteral("Again")));
    EXPECT_EQ(indexFile(), file(indexHead()));
    writeBytes(QStringLiteral("C:\\out\\_xml\\Index.xml"), index);

    onQuestion = [](const QString&) { return true; };
    EXPECT_TRUE(write(QStringLiteral("Again")));
    // The old line of a1 is blanked where it stands and the new one is added at the end. The line
    // of b1 keeps its place.
    EXPECT_EQ(indexFile(),
        file(indexHead() << QString() << QStringLiteral("\t<bTitle1 vol=\"txt\">Other</bTitle1>")
                         << textLine(QStringLiteral("Again"))));
    // The page of U has name 3: the first two runs used 1 and 2, and the two refused runs drew
    // none.
    EXPECT_EQ(collectionFile(),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            node(1, QStringLiteral("U"), 3), QStringLiteral("</Tree>") }));
    // The earlier pages stay, unreferenced.
    EXPECT_EQ(files(QStringLiteral("TXT")).size(), 3);
}

// What a crash leaves: the collection file under its unfinished name, its index line (or none yet)
// and temporary files of whole-file writes.
TEST_F(CollectionWriterTest, ARunCutShortIsWrittenAgainWithOneIndexLine)
{
    const QString unfinished = platform::unfinishedPath(Out + QStringLiteral("_xml\\aTitle1.xml"));
    const QStringList leftovers { Out + QStringLiteral("TXT\\.darvenk-00ff00ff00ff00ff.tmp"),
        Out + QStringLiteral("IMG\\.darvenk-1234.tmp"), Out + QStringLiteral("_xml\\.darvenk-abc.tmp") };
    // The opening lines of a collection file, as a run that stopped right after them would leave
    // it.
    const QByteArray cutShort = file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>") });
    const QString other = QStringLiteral("\t<bTitle1 vol=\"txt\">Other</bTitle1>");
    const QString first = QStringLiteral("\t<aTitle1 vol=\"txt\">First</aTitle1>");
    const QStringList written { QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
        node(1, QStringLiteral("T"), 1), QStringLiteral("</Tree>") };
    const struct {
        const char* name;
        QStringList indexBefore;
        bool fileBefore; // the collection file of an earlier writing
        bool yes;
        // The lines expected afterwards. Where a line for a1 was already there and the run goes
        // ahead, it is blanked and a new one is appended; where there was none, nothing is
        // blanked. After a No the index stays as it was.
        QStringList indexAfter;
    } cases[] = {
        { "a first writing cut short before its index line", indexHead() << other, false, false,
            indexHead() << other << textLine() },
        { "a first writing cut short after its index line", indexHead() << other << textLine(), false, false,
            indexHead() << other << QString() << textLine() },
        { "a replacement cut short after its index line, Yes",
            indexHead() << QString() << other << textLine(), true, true,
            indexHead() << QString() << other << QString() << textLine() },
        { "a replacement cut short before its index line, No", indexHead() << first << other, true, false,
            indexHead() << first << other },
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case starts again with name 1 and entry 0, so the same expected lines in written
        // fit all of them.
        drawn = 0;
        removeAll(QStringLiteral("C:\\out\\_xml\\aTitle1.xml"));
        removeAll(QStringLiteral("C:\\out\\TXT"));
        makeFolder(QStringLiteral("C:\\out\\TXT"));
        next = 0;
        add(QStringLiteral("T"));
        writeBytes(Out + QStringLiteral("_xml\\Index.xml"), file(tc.indexBefore));
        writeBytes(unfinished, cutShort);
        const QByteArray earlier = file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            QStringLiteral("</Tree>") });
        if (tc.fileBefore)
            writeBytes(Out + QStringLiteral("_xml\\aTitle1.xml"), earlier);
        for (const QString& left : leftovers)
            writeBytes(left, "part");
        questions.clear();
        // The flag is copied into the lambda, since the handler stays set after this turn of the
        // loop.
        onQuestion = [yes = tc.yes](const QString&) { return yes; };

        EXPECT_EQ(write(), !tc.fileBefore || tc.yes);
        // Only a finished collection file leads to the question. An unfinished one on its own is
        // replaced without asking.
        EXPECT_EQ(questions.size(), tc.fileBefore ? 1u : 0u);
        EXPECT_EQ(indexFile(), file(tc.indexAfter));
        EXPECT_EQ(collectionFile(), tc.fileBefore && !tc.yes ? earlier : file(written));
        // Neither the unfinished file nor a temporary one is left.
        EXPECT_EQ(files(QStringLiteral("_xml")),
            QStringList({ QStringLiteral("Index.xml"), QStringLiteral("aTitle1.xml") }));
        EXPECT_EQ(files(QStringLiteral("IMG")), QStringList());
        // After a No there is no page, and the leftover temporary files are gone all the same:
        // clearing up does not depend on the answer.
        EXPECT_EQ(files(QStringLiteral("TXT")),
            tc.fileBefore && !tc.yes ? QStringList() : QStringList { name(1) + QStringLiteral(".htm") });
    }
}

// A picture line names a picture already copied: a picture that cannot be copied leaves no line,
// and an entry gallery file is made only once all its pictures are there.
TEST_F(CollectionWriterTest, APictureLineComesAfterItsPicture)
{
    c.CollectionGalleryMode = true;
    c.gallerySlot(-1, 0) = { QStringLiteral("C:\\pics\\a.jpg"), QStringLiteral("A") };
    c.gallerySlot(-1, 1) = { QStringLiteral("C:\\pics\\gone.jpg"), QStringLiteral("B") };
    EXPECT_FALSE(write());
    // The second picture cannot be copied, so the run ends after the line of the first one,
    // without a closing tag.
    EXPECT_EQ(collectionFile(),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<gallery>"),
            QStringLiteral("\t<img dtl=\"A\">Data/IMG/") + name(1) + QStringLiteral(".jpg</img>") }));
    EXPECT_EQ(files(QStringLiteral("IMG")), QStringList { name(1) + QStringLiteral(".jpg") });

    c = Collection();
    c.RowLetter = QStringLiteral("b");
    c.CollectionNumber = QStringLiteral("1");
    next = 0;
    add(QStringLiteral("T"));
    Entry& g = add(QStringLiteral("G"));
    g.isGallery = true;
    c.gallerySlot(1, 0) = { QStringLiteral("C:\\pics\\b.jpg"), QStringLiteral("B") };
    c.gallerySlot(1, 1) = { QStringLiteral("C:\\pics\\gone.jpg"), QString() };
    clearLog();
    EXPECT_FALSE(write());
    EXPECT_EQ(logTexts().last(), errorLine(57, QStringLiteral("File not found")));
    // The names go on from the first run, which drew 1 and 2. Here T takes 3, the gallery file 4
    // and its first picture 5. The entry G has no line, because its gallery file could not be
    // completed.
    EXPECT_EQ(collectionFile(QStringLiteral("bTitle1.xml")),
        file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            node(1, QStringLiteral("T"), 3) }));
    // The gallery file name(4).xml is absent, while b.jpg, copied before the failure, remains in
    // the IMG folder as name 5.
    EXPECT_EQ(files(QStringLiteral("_xml")),
        QStringList(
            { QStringLiteral("Index.xml"), QStringLiteral("aTitle1.xml"), QStringLiteral("bTitle1.xml") }));
    EXPECT_EQ(files(QStringLiteral("IMG")),
        QStringList({ name(1) + QStringLiteral(".jpg"), name(5) + QStringLiteral(".jpg") }));
}

TEST_F(CollectionWriterTest, AnAttachedFileAndASoundWithTheSameExtLeaveTheSound)
{
    Entry& e = add(QStringLiteral("T"));
    // The attached file and the sound are both to become name(1).mp3. The sound is copied later
    // and replaces the file, so "song" is what remains.
    e.file = QStringLiteral("C:\\m\\other.mp3");
    e.sound = QStringLiteral("C:\\m\\song.mp3");
    e.film = QStringLiteral("C:\\m\\film.flv");
    EXPECT_TRUE(write());
    EXPECT_EQ(
        readBytes(Out + QStringLiteral("TXT\\") + name(1) + QStringLiteral(".mp3")), QByteArray("song"));
    EXPECT_EQ(files(QStringLiteral("TXT")),
        QStringList({ name(1) + QStringLiteral(".flv"), name(1) + QStringLiteral(".htm"),
            name(1) + QStringLiteral(".mp3") }));
    // The third digit of mediaStatus stands for the film, so all three are 1 here. mid(2) drops
    // the byte order mark, which stands only at the start of the file and would keep the text from
    // being found inside it.
    EXPECT_TRUE(collectionFile().contains(
        platform::encodeUnicode(QStringLiteral("mediaStatus=\"111\" snd=\"0\" pas=\".mp3\" pic")).mid(2)));
}

TEST_F(CollectionWriterTest, ATakenNameIsDrawnAgain)
{
    // Takes the first name before the run, so the writer must leave this page alone and draw
    // again, which gives name 2.
    writeBytes(Out + QStringLiteral("TXT\\") + name(1) + QStringLiteral(".htm"), "an earlier page");
    add(QStringLiteral("T"));
    EXPECT_TRUE(write());
    EXPECT_EQ(readBytes(Out + QStringLiteral("TXT\\") + name(1) + QStringLiteral(".htm")),
        QByteArray("an earlier page"));
    EXPECT_FALSE(page(2).isEmpty());
    EXPECT_TRUE(collectionFile().contains(platform::encodeUnicode(name(2)).mid(2)));
}

TEST_F(CollectionWriterTest, WithoutItsFoldersNothingIsWritten)
{
    for (const char* missing : { "C:\\out\\_xml", "C:\\out\\TXT" }) {
        SCOPED_TRACE(missing);
        add(QStringLiteral("T"));
        removeAll(QString::fromLatin1(missing));
        boxes.clear();
        clearLog();
        EXPECT_FALSE(write());
        ASSERT_EQ(boxes.size(), 1u);
        // The message names both folders whichever of the two is missing, and the log gets no
        // error line.
        EXPECT_EQ(boxes[0].text, QStringLiteral("Folder _xml or TXT doesn't exist!"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("Darvenk"));
        EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Making Title...") });
        EXPECT_TRUE(events.isEmpty());
        EXPECT_TRUE(files(QStringLiteral("IMG")).isEmpty());
        // Puts the folder back so that the next round lacks only its own one and the checks after
        // the loop can list both.
        makeFolder(QString::fromLatin1(missing));
    }
    EXPECT_TRUE(files(QStringLiteral("_xml")).isEmpty());
    EXPECT_TRUE(files(QStringLiteral("TXT")).isEmpty());
}

TEST_F(CollectionWriterTest, FailuresOnTheWay)
{
    // A background without ext: no attribute (84), then its copy fails the run (57). A source
    // that vanished fails its copy (57). What was written stays, the closing line is missing.
    const struct {
        const char* name;
        QString background;
        QString sound;
        QStringList log;
        QString node;
    } cases[] = {
        { "a background without ext", QStringLiteral("C:\\m\\Back"), QString(),
            { errorLine(84, QStringLiteral("Invalid procedure call or argument")),
                errorLine(57, QStringLiteral("Invalid procedure call or argument")) },
            node(1, QStringLiteral("U"), 2) },
        { "a sound that vanished", QString(), QStringLiteral("C:\\m\\gone.mp3"),
            { errorLine(57, QStringLiteral("File not found")) },
            node(1, QStringLiteral("U"), 2, QStringLiteral("010\"")) },
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        next = 0;
        drawn = 0;
        removeAll(QStringLiteral("C:\\out\\_xml\\aTitle1.xml"));
        removeAll(QStringLiteral("C:\\out\\TXT"));
        makeFolder(QStringLiteral("C:\\out\\TXT"));
        add(QStringLiteral("T"));
        Entry& u = add(QStringLiteral("U"));
        u.background = tc.background;
        u.sound = tc.sound;
        add(QStringLiteral("V"));
        clearLog();
        EXPECT_FALSE(write());
        EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Making Title...") } << tc.log);
        // The line of U is written before its media are copied, so it stays in the file although
        // the copy fails.
        EXPECT_EQ(collectionFile(),
            file({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
                node(1, QStringLiteral("T"), 1), tc.node }));
        // The page of U exists too: it is written before the copying starts.
        EXPECT_EQ(files(QStringLiteral("TXT")),
            QStringList({ name(1) + QStringLiteral(".htm"), name(2) + QStringLiteral(".htm") }));
        EXPECT_TRUE(events.isEmpty());
    }
    // A failing inline picture (68) leaves its page without the closing paragraphs; the run goes on.
    c = Collection();
    c.RowLetter = QStringLiteral("b");
    c.CollectionNumber = QStringLiteral("2");
    next = 0;
    drawn = 20;
    // The braces hold no number, so the picture cannot be looked up. Unlike a failing copy of a
    // sound, this does not end the run.
    add(QStringLiteral("T"), QStringLiteral(" {x}"));
    clearLog();
    EXPECT_TRUE(write());
    EXPECT_EQ(logTexts().mid(0, 2),
        QStringList({ QStringLiteral("Making Title..."), errorLine(68, QStringLiteral("Type mismatch")) }));
    // Built without file(), because this page breaks off after its text and has no line break at
    // the end. The marker itself stays in the page as plain text.
    EXPECT_EQ(page(21),
        platform::encodeUnicode(QStringLiteral("<pgTitle>T</pgTitle>\r\n\r\n") + Empty
            + QStringLiteral("\r\n<pgMain> {x}</pgMain>")));
}

TEST_F(CollectionWriterTest, EscapedTextsReadBackAsTyped)
{
    // Holds the characters that have a meaning in XML along with Persian letters. It is used as
    // book title, entry label and picture title, so each of the three files has to escape it.
    const QString typed = QStringLiteral("Tom & \"Jerry\" <کتاب> 'اول'");
    add(QStringLiteral("a<b & c"), QStringLiteral("x < y & z"));
    Entry& g = add(typed);
    g.isGallery = true;
    c.gallerySlot(1, 0) = { QStringLiteral("C:\\pics\\a.jpg"), typed };
    EXPECT_TRUE(write(typed));

    // The title index file, whose root stays open, once its closing tag is added.
    QXmlStreamReader index(indexFile() + platform::encodeUnicode(QStringLiteral("</strings>")).mid(2));
    QStringList texts;
    while (!index.atEnd())
        if (index.readNext() == QXmlStreamReader::StartElement && index.name() == QLatin1String("aTitle1"))
            texts << index.readElementText();
    EXPECT_FALSE(index.hasError()) << index.errorString().toStdString();
    EXPECT_EQ(texts, QStringList { typed });

    QXmlStreamReader tree(collectionFile());
    QStringList labels;
    QString gallery;
    while (!tree.atEnd())
        if (tree.readNext() == QXmlStreamReader::StartElement && tree.name() == QLatin1String("node")) {
            labels << tree.attributes().value(QLatin1String("label")).toString();
            // Only the gallery entry has pic="1". Its src starts with "DATA/_xml/", which is ten
            // characters long, so mid(10) leaves the bare file name for collectionFile().
            if (tree.attributes().value(QLatin1String("pic")) == QLatin1String("1"))
                gallery = tree.attributes().value(QLatin1String("src")).toString().mid(10);
        }
    EXPECT_FALSE(tree.hasError()) << tree.errorString().toStdString();
    EXPECT_EQ(labels, QStringList({ QStringLiteral("a<b & c"), typed }));

    QXmlStreamReader pictures(collectionFile(gallery));
    QStringList titles;
    while (!pictures.atEnd())
        if (pictures.readNext() == QXmlStreamReader::StartElement && pictures.name() == QLatin1String("img"))
            titles << pictures.attributes().value(QLatin1String("dtl")).toString();
    EXPECT_FALSE(pictures.hasError()) << pictures.errorString().toStdString();
    EXPECT_EQ(titles, QStringList { typed });

    // The page is compared as text rather than parsed, so the escapes are spelt out here for the
    // title and for the paragraph.
    EXPECT_TRUE(
        page(1).startsWith(platform::encodeUnicode(QStringLiteral("<pgTitle>a&lt;b &amp; c</pgTitle>\r\n"))));
    EXPECT_TRUE(page(1).contains(
        platform::encodeUnicode(QStringLiteral("<pgMain>x &lt; y &amp; z</pgMain>")).mid(2)));
}
