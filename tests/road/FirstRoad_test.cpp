#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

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
class FirstRoadTest : public DarvenkTest {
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
};

TEST_F(FirstRoadTest, FirstNextWithTheDefaults)
{
    if (!checksReady())
        GTEST_SKIP() << "needs the main window's field checks and selection combo";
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
    EXPECT_EQ(readBytes(kData + QStringLiteral("IMG\\aTitle1.jpg")), readBytes(kRes + QStringLiteral("MyBook.jpg")));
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
             << QStringLiteral("Going to Do...") << QStringLiteral("It's inside Do.")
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
        QStringList({ QStringLiteral("Sample1.TXT"), QStringLiteral("Sample2.TXT"), QStringLiteral("Sample3.TXT") }));
}

TEST_F(FirstRoadTest, SecondNextForTheSameCollectionKeepsWhatExists)
{
    if (!checksReady())
        GTEST_SKIP() << "needs the main window's field checks and selection combo";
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
    EXPECT_EQ(readBytes(kData + QStringLiteral("IMG\\aTitle1.jpg")), readBytes(kRes + QStringLiteral("MyBook.jpg")));
    // Now the subfolders exist, so the settings and the package media are written.
    EXPECT_TRUE(readBytes(kData + QStringLiteral("TXT\\CDProperty.xml")).startsWith("\xFF\xFE"));
    EXPECT_EQ(readBytes(kData + QStringLiteral("FlashIMG\\Back.jpg")), readBytes(kRes + QStringLiteral("MyBack.jpg")));
    EXPECT_EQ(readBytes(kData + QStringLiteral("FlashIMG\\Sound1.mp3")), readBytes(kRes + QStringLiteral("MySound1.mp3")));
    EXPECT_EQ(readBytes(kData + QStringLiteral("FlashIMG\\Sound2.mp3")), readBytes(kRes + QStringLiteral("MySound2.mp3")));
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
    if (!checksReady())
        GTEST_SKIP() << "needs the main window's field checks and selection combo";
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
