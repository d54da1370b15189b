#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "app/Form5.h"
#include "core/Export.h"
#include "core/RandomNames.h"
#include "format/Form3.h"
#include "format/Form3Fixture.h"
#include "format/Form6.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <optional>
#include <utility>

using core::payamText;

namespace {
const QString kData = QStringLiteral("C:\\prog\\Data\\");
const QString kRes = QStringLiteral("C:\\prog\\Resources\\");

QStringList listed(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
}

// From a first start with the defaults, through Next, to the open Format data window.
class FirstRoadTest : public Form3Test {
protected:
    // Next gets past its checks only with the main window's checks and selection combo in place;
    // the real combo always logs its start.
    bool checksReady()
    {
        Forms::form1();
        return logTexts().contains(QStringLiteral("Making combo..."));
    }
    static QStringList comboLines()
    {
        return { QStringLiteral("Making combo..."), QStringLiteral("Combo made by 2, 2, 2.") };
    }
    // A key as the keyboard gives it to the focused control.
    static void key(Qt::Key k, const QString& text = QString())
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(to, &release);
    }
    // Next with the defaults, and the first sample text opened in the Format data window: its
    // lines as the opening normalised them (none when the road was blocked).
    QStringList openFirstSample()
    {
        if (!checksReady()) {
            ADD_FAILURE() << "the start-up made no selection combo";
            return {};
        }
        Form1& main = Forms::form1();
        main.show();
        main.Command3->click();
        EXPECT_TRUE(boxes.empty());
        Form3& f = Forms::form3();
        settle();
        const auto sample = f.books->findItems(QStringLiteral("Sample1.TXT"), Qt::MatchExactly);
        if (sample.size() != 1) {
            ADD_FAILURE() << "no Sample1.TXT to open";
            return {};
        }
        clickRow(f.books, f.books->row(sample.first()));
        return f.matn->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // A piece of the working text selected and marked with a function key.
    static void mark(const QString& piece, Qt::Key k)
    {
        Form3& f = Forms::form3();
        const int at = int(f.matn->text().indexOf(piece));
        ASSERT_GE(at, 0) << piece.toStdString();
        f.matn->setSelStart(at);
        f.matn->setSelLength(int(piece.size()));
        key(k);
    }

    void TearDown() override
    {
        core::setNameSource(nullptr);
        Form3Test::TearDown();
    }

    // Every file under a folder, by its path inside it, sorted.
    QStringList filesUnder(const QString& folder) const
    {
        namespace fs = std::filesystem;
        const fs::path top = host(folder).toStdString();
        QStringList files;
        for (const auto& f : fs::recursive_directory_iterator(top))
            if (f.is_regular_file())
                files << QString::fromStdString(fs::relative(f.path(), top).generic_string());
        files.sort();
        return files;
    }

    // The first sample text's six lines as the opening normalised them (heading, description,
    // chapter, its text, chapter, its text) and the first sentence of the fourth line, its mark
    // included, with the rest of that line.
    struct FirstText {
        QStringList lines;
        QString firstTitle;
        QString firstText;
    };

    // From a first start with the defaults through Next to the first sample text, marked into the
    // first collection: its title, the identity page, a main title holding one entry, its end, and
    // an entry whose text is the last line followed by the lines `typed` at its end, each typed on
    // the keyboard after Enter. Pages are named NAME0000000001, NAME0000000002, ... in turn.
    void markTheFirstCollection(FirstText& t, const QStringList& typed = {})
    {
        ASSERT_TRUE(checksReady()) << "the start-up made no selection combo";
        Form1& main = Forms::form1();
        main.show();
        main.Command3->click();
        ASSERT_TRUE(boxes.empty());
        Form3& f = Forms::form3();
        settle();
        const auto sample = f.books->findItems(QStringLiteral("Sample1.TXT"), Qt::MatchExactly);
        ASSERT_EQ(sample.size(), 1);
        clickRow(f.books, f.books->row(sample.first()));
        t.lines = f.matn->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(t.lines.size(), 6) << f.matn->text().toStdString();
        const QString& fourth = t.lines[3];
        t.firstTitle = fourth.left(fourth.indexOf(QChar('.')) + 2);
        ASSERT_TRUE(t.firstTitle.endsWith(QChar(0x200F)));
        t.firstText = fourth.mid(t.firstTitle.size() + 1);

        f.matn->setFocus();
        QString last = t.lines[5];
        if (!typed.isEmpty()) {
            f.matn->setSelStart(int(f.matn->text().indexOf(last) + last.size()));
            for (const QString& line : typed) {
                key(Qt::Key_Return);
                for (const QChar c : line) // printable ASCII keys carry their own code
                    key(c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, QString(c));
                last += QStringLiteral("\r\n") + line;
            }
        }

        names = 0;
        core::setNameSource([this] { return QStringLiteral("NAME%1").arg(++names, 10, 10, QChar('0')); });
        const auto mark = [&](const QString& piece, Qt::Key k) {
            const int at = int(f.matn->text().indexOf(piece));
            ASSERT_GE(at, 0) << piece.toStdString();
            f.matn->setSelStart(at);
            f.matn->setSelLength(int(piece.size()));
            key(k);
        };
        mark(t.lines[0], Qt::Key_F5); // the collection title
        mark(t.lines[1], Qt::Key_F6); // the identity page
        mark(t.lines[2], Qt::Key_F1); // a main title
        mark(t.firstTitle, Qt::Key_F2);
        mark(t.firstText, Qt::Key_F3);
        key(Qt::Key_F4); // its end
        mark(t.lines[4], Qt::Key_F2);
        mark(last, Qt::Key_F3);
        ASSERT_EQ(f.bindex->count(), 5);
    }

    int names = 0;
};

TEST_F(FirstRoadTest, FirstNextWithTheDefaults)
{
    ASSERT_TRUE(checksReady()) << "the start-up made no selection combo";
    Form1& f = Forms::form1();
    ASSERT_FALSE(exists(QStringLiteral("C:\\prog\\Data")));
    clearLog();
    f.Command3->click();

    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    EXPECT_EQ(f.Text1->text(), QStringLiteral("C:\\prog\\Resources"));
    EXPECT_EQ(f.idir->text(), QStringLiteral("C:\\prog\\Data"));
    EXPECT_EQ(f.index->text(), kRes + QStringLiteral("MyBook.jpg"));
    EXPECT_EQ(f.Mus1->text(), kRes + QStringLiteral("MySound1.mp3"));
    EXPECT_EQ(f.Mus2->text(), kRes + QStringLiteral("MySound2.mp3"));
    EXPECT_EQ(f.Back->text(), kRes + QStringLiteral("MyBack.jpg"));
    EXPECT_EQ(f.ExBox->text(), QStringLiteral("Export"));
    for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
        EXPECT_TRUE(exists(kData + QString::fromUtf8(sub))) << sub;
    EXPECT_EQ(readBytes(kData + QStringLiteral("IMG\\aTitle1.jpg")),
        readBytes(kRes + QStringLiteral("MyBook.jpg")));
    // The settings were saved before the subfolders existed: nothing written yet.
    EXPECT_FALSE(exists(kData + QStringLiteral("TXT\\CDProperty.xml")));
    EXPECT_FALSE(exists(kData + QStringLiteral("FlashIMG\\Back.jpg")));
    EXPECT_EQ(f.dataName->currentIndex(), 0);

    QStringList expected { QStringLiteral("Saving settings..."), QStringLiteral("Settings saved."),
        // the output build path made absolute: looked up again, the combo rebuilt twice
        QStringLiteral("Reading settings..."), QStringLiteral("Found in C:\\prog\\Resources.") };
    expected << comboLines() << QStringLiteral("Settings read.") << comboLines();
    expected << QStringLiteral("Directories making...") << QStringLiteral("Directories made.")
             << QStringLiteral("TopName Making...") << QStringLiteral("TopName made.")
             << QStringLiteral("Title image copying...") << QStringLiteral("Title image copied.")
             << QStringLiteral("Going to Do...")
             << QStringLiteral("It's inside Do.")
             // the Format data window's start-up
             << QStringLiteral("Format started.") << QStringLiteral("Geting files in the directory...");
    EXPECT_EQ(logTexts(), expected);

    ASSERT_TRUE(Forms::hasForm3());
    Form3& format = Forms::form3();
    EXPECT_TRUE(format.isVisible());
    EXPECT_EQ(format.parentWidget(), nullptr);
    QStringList texts = listed(format.books);
    texts.sort();
    EXPECT_EQ(texts,
        QStringList(
            { QStringLiteral("Sample1.TXT"), QStringLiteral("Sample2.TXT"), QStringLiteral("Sample3.TXT") }));
}

TEST_F(FirstRoadTest, SecondNextForTheSameCollectionKeepsWhatExists)
{
    ASSERT_TRUE(checksReady()) << "the start-up made no selection combo";
    Form1& f = Forms::form1();
    f.Command3->click();
    ASSERT_TRUE(boxes.empty());
    ASSERT_TRUE(Forms::hasForm3());
    Form3* format = &Forms::form3();
    writeBytes(kData + QStringLiteral("TXT\\aTitle1_1.htm"), "a page");
    writeBytes(kData + QStringLiteral("IMG\\aTitle1.jpg"), "an earlier title picture");

    clearLog();
    f.Command3->click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(readBytes(kData + QStringLiteral("TXT\\aTitle1_1.htm")), QByteArray("a page"));
    EXPECT_EQ(readBytes(kData + QStringLiteral("IMG\\aTitle1.jpg")),
        readBytes(kRes + QStringLiteral("MyBook.jpg")));
    // Now the subfolders exist, so the settings and the package media are written.
    EXPECT_TRUE(readBytes(kData + QStringLiteral("TXT\\CDProperty.xml")).startsWith("\xFF\xFE"));
    EXPECT_EQ(readBytes(kData + QStringLiteral("FlashIMG\\Back.jpg")),
        readBytes(kRes + QStringLiteral("MyBack.jpg")));
    EXPECT_EQ(readBytes(kData + QStringLiteral("FlashIMG\\Sound1.mp3")),
        readBytes(kRes + QStringLiteral("MySound1.mp3")));
    EXPECT_EQ(readBytes(kData + QStringLiteral("FlashIMG\\Sound2.mp3")),
        readBytes(kRes + QStringLiteral("MySound2.mp3")));
    // The boxes are absolute already: no second look-up; the same window, not loaded again.
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Saving settings..."), QStringLiteral("Settings saved."),
            QStringLiteral("Directories making..."), QStringLiteral("Directories made."),
            QStringLiteral("TopName Making..."), QStringLiteral("TopName made."),
            QStringLiteral("Title image copying..."), QStringLiteral("Title image copied."),
            QStringLiteral("Going to Do..."), QStringLiteral("It's inside Do.") }));
    EXPECT_EQ(&Forms::form3(), format);
    EXPECT_TRUE(format->isVisible());
}

// The last line chosen, a smaller count typed into the first row's box and Enter pressed there:
// the box is never left, so the combo is first rebuilt when the output build path is made
// absolute, and the chosen line is gone. The check passes on, and Next reports the lost line.
TEST_F(FirstRoadTest, EnterAfterANewCountLosesTheChosenLineAndSaysSo)
{
    ASSERT_TRUE(checksReady()) << "the start-up made no selection combo";
    Form1& f = Forms::form1();
    f.show();
    f.activateWindow();
    for (int i = 0; i < 100 && !f.isActiveWindow(); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(f.isActiveWindow());

    f.dataName->setFocus(Qt::TabFocusReason);
    key(Qt::Key_End);
    ASSERT_EQ(f.dataName->currentIndex(), 5);
    f.title->setFocus(Qt::TabFocusReason); // its whole text is selected: typing replaces it
    key(Qt::Key_1, QStringLiteral("1"));
    ASSERT_EQ(f.title->text(), QStringLiteral("1"));
    ASSERT_EQ(f.dataName->count(), 6);
    clearLog();
    key(Qt::Key_Return);

    EXPECT_EQ(f.dataName->count(), 5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, payamText(101));
    const QStringList log = logTexts();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Error occurred => Error number is 48 (Invalid property value)")));
    EXPECT_EQ(log.mid(log.size() - 3),
        QStringList({ QStringLiteral("Title image copied."),
            QStringLiteral("Error occurred => Error number is 101 (Invalid property value)"),
            QStringLiteral("Payam number 101 displayed.") }));
    EXPECT_FALSE(Forms::hasForm3());
}

// From a first start with the defaults through Next, one sample text marked into a collection, and
// F12: the output build folder holds what the collection's marks make, the main window lists the
// next collection and the Format data window is gone from view.
TEST_F(FirstRoadTest, MakeFileWritesTheFirstCollection)
{
    FirstText t;
    markTheFirstCollection(t);
    if (HasFatalFailure())
        return;
    Form1& main = Forms::form1();
    Form3& f = Forms::form3();
    const QStringList& lines = t.lines;
    const QString& firstTitle = t.firstTitle;
    const QString& firstText = t.firstText;
    clearLog();
    key(Qt::Key_F12);

    const QString data = QStringLiteral("C:\\prog\\Data\\");
    const auto utf16 = [](const QStringList& l) {
        return platform::encodeUnicode(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    const QString empty = QStringLiteral("<pgMain>&nbsp;</pgMain>");
    const QStringList closing(7, empty);
    const QString name1 = QStringLiteral("NAME0000000001"), name2 = QStringLiteral("NAME0000000002"),
                  name3 = QStringLiteral("NAME0000000003");
    const auto node = [](int depth, const QString& label, const QString& page) {
        return QString(depth, QChar('\t')) + QStringLiteral("<node label=\"") + label
            + QStringLiteral("\" src=\"DATA/TXT/") + page
            + QStringLiteral(".htm\" mediaStatus=\"000\" pic=\"0\" />");
    };

    // The collection picture that Next copied, the three pages and the two XML files: nothing else.
    EXPECT_EQ(filesUnder(data),
        QStringList(
            { QStringLiteral("IMG/aTitle1.jpg"), QStringLiteral("TXT/") + name1 + QStringLiteral(".htm"),
                QStringLiteral("TXT/") + name2 + QStringLiteral(".htm"),
                QStringLiteral("TXT/") + name3 + QStringLiteral(".htm"), QStringLiteral("_xml/Index.xml"),
                QStringLiteral("_xml/aTitle1.xml") }));
    EXPECT_EQ(readBytes(data + QStringLiteral("_xml\\Index.xml")),
        utf16({ QStringLiteral("<strings>"),
            QStringLiteral("\t<credit>") + platform::Application::webAddress() + QStringLiteral("</credit>"),
            QStringLiteral("\t<aTitle1 vol=\"txt\">") + lines[0] + QStringLiteral("</aTitle1>") }));
    EXPECT_EQ(readBytes(data + QStringLiteral("_xml\\aTitle1.xml")),
        utf16({ QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Tree>"),
            node(1, QStringLiteral("شناسنامه"), name1),
            QStringLiteral("\t<node label=\"") + lines[2] + QStringLiteral("\">"), node(2, firstTitle, name2),
            QStringLiteral("\t</node>"), node(1, lines[4], name3), QStringLiteral("</Tree>") }));
    EXPECT_EQ(readBytes(data + QStringLiteral("TXT\\") + name1 + QStringLiteral(".htm")),
        utf16(QStringList { QStringLiteral("<pgTitle>شناسنامه</pgTitle>"),
                  QStringLiteral("<pgMain></pgMain>"), QStringLiteral("<pgMain></pgMain>"),
                  QStringLiteral("<pgMain>") + lines[1] + QStringLiteral("</pgMain>") }
            + closing));
    EXPECT_EQ(readBytes(data + QStringLiteral("TXT\\") + name2 + QStringLiteral(".htm")),
        utf16(QStringList { QStringLiteral("<pgTitle>") + firstTitle + QStringLiteral("</pgTitle>"),
                  QString(), empty, QStringLiteral("<pgMain>") + firstText + QStringLiteral("</pgMain>") }
            + closing));
    EXPECT_EQ(readBytes(data + QStringLiteral("TXT\\") + name3 + QStringLiteral(".htm")),
        utf16(QStringList { QStringLiteral("<pgTitle>") + lines[4] + QStringLiteral("</pgTitle>"), QString(),
                  empty, QStringLiteral("<pgMain>") + lines[5] + QStringLiteral("</pgMain>") }
            + closing));

    // The next collection, and the window hidden with its collection emptied.
    EXPECT_EQ(main.dataName->count(), 5);
    EXPECT_EQ(main.dataName->findText(QStringLiteral("(a1)"), Qt::MatchEndsWith), -1);
    EXPECT_EQ(main.dataName->currentText(), QStringLiteral("رديف اول -> مجموعه دوم  (a2)"));
    EXPECT_EQ(f.BookLabel->text(), QStringLiteral("عنوان مجموعه دوم در رديف اول:"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.bname->text().isEmpty());
    EXPECT_EQ(f.bindex->count(), 0);
    EXPECT_EQ(f.model.usedEntries(), 0);
    settle();
    EXPECT_EQ(main.focusWidget(), main.dataName);
    EXPECT_TRUE(main.isActiveWindow());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, payamText(4));
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Format number 11 clicked."), QStringLiteral("Making Title..."),
            QStringLiteral("Making combo..."), QStringLiteral("Combo made by 2, 2, 2."),
            QStringLiteral("Payam number 4 displayed."), QStringLiteral("Title is made.") }));
}

// A chapter marked into an entry, opened from the index list by a right click, a picture put into
// its text through the text's menu and the file picker, saved, and F12: the entry's page shows the
// picture from the output build folder, where it was copied.
TEST_F(FirstRoadTest, AnInlinePictureReachesItsPage)
{
    const QStringList lines = openFirstSample();
    Form3& f = Forms::form3();
    ASSERT_EQ(lines.size(), 6) << f.matn->text().toStdString();
    picture(QStringLiteral("C:\\pics\\view.jpg"), Qt::darkCyan);
    core::setNameSource([] { return QStringLiteral("PAGE"); });
    f.matn->setFocus();
    mark(lines[0], Qt::Key_F5);
    mark(lines[4], Qt::Key_F2);
    mark(lines[5], Qt::Key_F3);
    ASSERT_EQ(f.bindex->count(), 1);

    bool saved = false;
    onModal = [&](QWidget* w, QWidget*) {
        if (auto* p = qobject_cast<Form5*>(w)) {
            p->Dir1->setPath(QStringLiteral("C:\\pics"));
            ASSERT_TRUE(p->File1->selectFile(QStringLiteral("view.jpg")));
            p->btn[0]->click();
            return;
        }
        auto* e = qobject_cast<Form6*>(w);
        ASSERT_NE(e, nullptr);
        e->show();
        settle();
        QTest::mouseClick(e->matn->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
        ASSERT_TRUE(e->popM->isVisible());
        e->popM->hide();
        // The caret inside the text's one line: the picture's line goes in front of it.
        e->matn->setSelStart(int(e->matn->text().size() / 2));
        e->picM->trigger();
        e->btn[4]->click();
        saved = !Forms::hasForm6();
    };
    clickRow(f.bindex, 0, Qt::RightButton);
    onModal = nullptr;
    ASSERT_TRUE(saved);
    // Back in the Format data window.
    f.activateWindow();
    settle();
    f.matn->setFocus();
    key(Qt::Key_F12);
    core::setNameSource(nullptr);

    const QStringList page = platform::decodeUnicode(readBytes(kData + QStringLiteral("TXT\\PAGE.htm")))
                                 .split(QStringLiteral("\r\n"));
    const qsizetype at = page.indexOf(QStringLiteral("<IMG src=\"Data/IMG/view.jpg\">"));
    ASSERT_GE(at, 0) << page.join(QChar('\n')).toStdString();
    EXPECT_TRUE(page.value(at + 1).startsWith(QStringLiteral("<pgMain>") + lines[5]));
    EXPECT_EQ(
        readBytes(kData + QStringLiteral("IMG\\view.jpg")), readBytes(QStringLiteral("C:\\pics\\view.jpg")));
    EXPECT_EQ(f.model.InlinePictureCount, 0); // the next collection starts again
}

// The written collection exported as the author takes it to the disc: the print option ticked by
// its key and Output pressed. "Export 1" holds what the shipped instructions copy of the output
// build folder, byte for byte and nothing else, with a printable page beside every text page that
// carries the page's title and text as the page holds them and shows its inline picture from the
// exported picture folder. The player is opened only once the instructions put one into the root.
TEST_F(FirstRoadTest, OutputWithPrintingExportsTheWrittenCollection)
{
    const QString picture = QStringLiteral("C:\\pics\\cat.jpg");
    makeFolder(QStringLiteral("C:\\pics"));
    writeBytes(picture, readBytes(kRes + QStringLiteral("MyBack.jpg")));
    // A line with the characters the page markup escapes, then an inline picture's marker line. The marker is
    // typed and its slot filled as the picture insertion of the Edit paragraph window leaves them.
    const QString escaped = QStringLiteral("باغ & <بازار>");
    FirstText t;
    markTheFirstCollection(t, { escaped, QStringLiteral(" {0}") });
    if (HasFatalFailure())
        return;
    Form3& format = Forms::form3();
    format.model.inlinePicturePath(0) = picture;
    format.model.InlinePictureCount = 1;
    key(Qt::Key_F12);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(boxes[0].text, payamText(4));
    boxes.clear();

    Form1& main = Forms::form1();
    settle();
    ASSERT_TRUE(main.Pcheck->isVisible() && main.Pcheck->isEnabled());
    ASSERT_EQ(main.Pcheck->checkState(), Qt::Unchecked);
    main.Pcheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(main.Pcheck, Qt::Key_Space);
    ASSERT_EQ(main.Pcheck->checkState(), Qt::Checked);
    clearLog();
    QTest::mouseClick(main.Command10, Qt::LeftButton);

    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.empty() ? QString() : boxes[0].text, payamText(29));
    EXPECT_TRUE(opened.empty());
    const QStringList log = logTexts();
    EXPECT_EQ(log.mid(log.size() - 4),
        QStringList({ QStringLiteral("Exporting files..."), QStringLiteral("Payam number 29 displayed."),
            QStringLiteral("Files exported."), QStringLiteral("Exported Main.exe played.") }));

    // The shipped instructions, so that a folder they add or drop cannot pass unseen.
    const std::optional<core::ExportInstructions> shipped
        = core::cutInstructions(platform::decodeAnsi(readBytes(kRes + QStringLiteral("Export.inf"))));
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(shipped->makeFolders, QStringList { QStringLiteral("Data") });
    EXPECT_EQ(shipped->copyFolders,
        QStringList({ QStringLiteral("TXT => Data\\TXT"), QStringLiteral("_xml => Data\\_xml"),
            QStringLiteral("IMG => Data\\IMG"), QStringLiteral("FlashIMG => FlashIMG") }));
    EXPECT_TRUE(shipped->copyFiles.isEmpty());
    const std::pair<QString, QString> copied[] = { { QStringLiteral("TXT"), QStringLiteral("Data\\TXT") },
        { QStringLiteral("_xml"), QStringLiteral("Data\\_xml") },
        { QStringLiteral("IMG"), QStringLiteral("Data\\IMG") },
        { QStringLiteral("FlashIMG"), QStringLiteral("FlashIMG") } };

    // What the build folder holds now: the collection, the settings and package media that Output
    // wrote once more, and the inline picture's copy.
    QStringList pages;
    for (int n = 1; n <= 3; ++n)
        pages << QStringLiteral("NAME%1").arg(n, 10, 10, QChar('0'));
    EXPECT_EQ(filesUnder(kData),
        QStringList({ QStringLiteral("FlashIMG/Back.jpg"), QStringLiteral("FlashIMG/Sound1.mp3"),
            QStringLiteral("FlashIMG/Sound2.mp3"), QStringLiteral("IMG/aTitle1.jpg"),
            QStringLiteral("IMG/cat.jpg"), QStringLiteral("TXT/CDProperty.xml"),
            QStringLiteral("TXT/") + pages[0] + QStringLiteral(".htm"),
            QStringLiteral("TXT/") + pages[1] + QStringLiteral(".htm"),
            QStringLiteral("TXT/") + pages[2] + QStringLiteral(".htm"), QStringLiteral("_xml/Index.xml"),
            QStringLiteral("_xml/aTitle1.xml") }));

    const QString root = QStringLiteral("C:\\prog\\Export\\Export 1\\");
    QStringList expected;
    for (const auto& [from, to] : copied)
        for (const QString& name : filesUnder(kData + from)) {
            expected << QString(to).replace(QChar('\\'), QChar('/')) + QStringLiteral("/") + name;
            EXPECT_EQ(readBytes(root + to + QStringLiteral("\\") + name),
                readBytes(kData + from + QStringLiteral("\\") + name))
                << name.toStdString();
        }
    for (const QString& page : pages)
        expected << QStringLiteral("Data/TXT/") + page + QStringLiteral(".html");
    expected.sort();
    EXPECT_EQ(filesUnder(root), expected);

    // Each printable page: its title in the window's title and heading, each line of the text page
    // a right-aligned paragraph, the picture from the exported picture folder.
    const auto printable = [&](const QString& page) {
        const QByteArray bytes
            = readBytes(root + QStringLiteral("Data\\TXT\\") + page + QStringLiteral(".html"));
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << page.toStdString();
        return platform::decodeUnicode(bytes);
    };
    const auto para = [](const QString& line) {
        return QStringLiteral("<p align=\"right\">") + line + QStringLiteral("</p>");
    };
    const struct {
        QString page;
        QString title;
        QStringList paragraphs;
    } printed[] = {
        { pages[0], QStringLiteral("شناسنامه"), { t.lines[1] } },
        { pages[1], t.firstTitle, { t.firstText } },
        { pages[2], t.lines[4], { t.lines[5], QStringLiteral("باغ &amp; &lt;بازار&gt;") } },
    };
    for (const auto& p : printed) {
        SCOPED_TRACE(p.page.toStdString());
        const QString html = printable(p.page);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>") + p.title + QStringLiteral("</title>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>") + p.title + QStringLiteral("</h1>")));
        for (const QString& line : p.paragraphs)
            EXPECT_TRUE(html.contains(para(line))) << line.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("pgMain")) || html.contains(QStringLiteral("pgTitle")));
    }
    EXPECT_TRUE(printable(pages[2]).contains(QStringLiteral("\r\n<IMG src=\"../IMG/cat.jpg\">\r\n")));
    EXPECT_FALSE(printable(pages[1]).contains(QStringLiteral("<IMG")));
    EXPECT_EQ(readBytes(root + QStringLiteral("Data\\IMG\\cat.jpg")), readBytes(picture));

    // A player beside the program that the instructions copy into the root: the next export opens
    // it in its own root.
    writeBytes(kRes + QStringLiteral("main.exe"), "a player");
    QByteArray instructions = readBytes(kRes + QStringLiteral("Export.inf"));
    instructions.replace("[ Copy File ]\r\n", "[ Copy File ]\r\nmain.exe => root\r\n");
    writeBytes(kRes + QStringLiteral("Export.inf"), instructions);
    boxes.clear();
    QTest::mouseClick(main.Command10, Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.empty() ? QString() : boxes[0].text, payamText(29));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\Export\\Export 2\\main.exe")), QByteArray("a player"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, QStringLiteral("C:\\prog\\Export\\Export 2\\main.exe"));
    EXPECT_EQ(opened[0].workingFolder, QStringLiteral("C:\\prog\\Export\\Export 2"));
}
