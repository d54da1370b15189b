/*
 * Checks what the main window saves with SaveThings and what it looks up when the output build
 * path changes. Saving writes the property file into the TXT subfolder and copies the background
 * and the sounds into FlashIMG, each only where the subfolder exists. The tests set the form's
 * boxes and options, save, and compare the files byte for byte. For the lookup they compare the
 * whole log, with the lines of a combo rebuild recorded beforehand by comboLines().
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// UTF-16LE with the byte order mark, written out byte by byte.
QByteArray utf16le(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    // The low byte goes first, so the letter U+062F becomes 2F 06. The expected bytes are built
    // here by hand and so do not depend on the program's own encoder.
    for (const QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

const QString kFile = QStringLiteral("C:\\prog\\Data\\TXT\\CDProperty.xml");
}

class SettingsTest : public DarvenkTest {
protected:
    Form1& form()
    {
        Form1& f = Forms::form1();
        return f;
    }
    // The lines one rebuild of the selection combo writes, whatever it is at this stage.
    QStringList comboLines()
    {
        // Cleared before and after: the first call drops earlier lines from the result, and the
        // second leaves an empty log for the test that goes on.
        clearLog();
        form().MakeCombo();
        const QStringList lines = logTexts();
        clearLog();
        return lines;
    }
};

TEST_F(SettingsTest, PropertyFileBytes)
{
    // The second template is written as Olgoo 2 and the first as 1. musicOff is the reverse of
    // what the file holds: true gives Music 0.
    const struct {
        const char* a;
        const char* b;
        const char* c;
        bool secondTemplate;
        bool musicOff;
        bool print;
        const char* expected;
    } cases[] = {
        { "2", "2", "2", false, false, false,
            "<strings>\r\n\t<aNumber>2</aNumber>\r\n\t<bNumber>2</bNumber>\r\n\t<cNumber>2</cNumber>\r\n"
            "\t<Olgoo>1</Olgoo>\r\n\t<Music>1</Music>\r\n\t<Print>0</Print>\r\n</strings>" },
        { "3", "0", "1", true, true, true,
            "<strings>\r\n\t<aNumber>3</aNumber>\r\n\t<bNumber>0</bNumber>\r\n\t<cNumber>1</cNumber>\r\n"
            "\t<Olgoo>2</Olgoo>\r\n\t<Music>0</Music>\r\n\t<Print>1</Print>\r\n</strings>" },
        // Letters and an empty box go in as typed, nothing escaped.
        { "x<y", "", "دو", false, false, false,
            "<strings>\r\n\t<aNumber>x<y</aNumber>\r\n\t<bNumber></bNumber>\r\n\t<cNumber>دو</cNumber>\r\n"
            "\t<Olgoo>1</Olgoo>\r\n\t<Music>1</Music>\r\n\t<Print>0</Print>\r\n</strings>" },
    };
    // SaveThings does not create this folder; without it no property file would be written and
    // there would be nothing to compare.
    makeFolder(QStringLiteral("C:\\prog\\Data\\TXT"));
    Form1& f = form();
    for (const auto& c : cases) {
        f.title->setText(QString::fromUtf8(c.a));
        f.matn->setText(QString::fromUtf8(c.b));
        f.shenas->setText(QString::fromUtf8(c.c));
        // Only the wanted button of each pair is checked. Its partner goes off by itself, which
        // also undoes the choices of the case before.
        f.Olgoo[c.secondTemplate ? 1 : 0]->setChecked(true);
        f.bMus[c.musicOff ? 1 : 0]->setChecked(true);
        f.Pcheck->setChecked(c.print);
        f.SaveThings();
        const QByteArray bytes = readBytes(kFile);
        EXPECT_EQ(bytes, utf16le(QString::fromUtf8(c.expected))) << c.a;
        // The lengths are given explicitly because the bytes contain zeros, at which a plain C
        // string would end. The file ends right after the closing tag, with no line break.
        EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE<\0s\0", 6)));
        EXPECT_TRUE(bytes.endsWith(QByteArray(">\0", 2)));
    }
    EXPECT_EQ(f.Pomel(7), QStringLiteral("0"));
}

// The template pair and the music pair are separate choices.
TEST_F(SettingsTest, TemplateAndMusicOptionsAreIndependent)
{
    Form1& f = form();
    // Each pair excludes only its own partner: choosing the second template clears the first one
    // but leaves music on, and turning music off leaves the template alone.
    f.Olgoo[1]->setChecked(true);
    EXPECT_FALSE(f.Olgoo[0]->isChecked());
    EXPECT_TRUE(f.bMus[0]->isChecked());
    f.bMus[1]->setChecked(true);
    EXPECT_TRUE(f.Olgoo[1]->isChecked());
    // Pomel returns the same texts that the property file holds: "2" for the second template and,
    // under number 0, "0" for music off.
    EXPECT_EQ(f.Pomel(1), QStringLiteral("2"));
    EXPECT_EQ(f.Pomel(0), QStringLiteral("0"));
}

TEST_F(SettingsTest, WithoutTheSubfoldersOnlyTheTwoLinesAreWritten)
{
    Form1& f = form();
    clearLog();
    f.SaveThings();
    EXPECT_EQ(
        logTexts(), QStringList({ QStringLiteral("Saving settings..."), QStringLiteral("Settings saved.") }));
    // Saving must not create the output folder on its own, and the missing folder is neither
    // logged as an error nor shown in a box.
    EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\Data")));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsTest, PackageMediaWithMusicOnAndOff)
{
    makeFolder(QStringLiteral("C:\\prog\\Data\\TXT"));
    makeFolder(QStringLiteral("C:\\prog\\Data\\FlashIMG"));
    Form1& f = form();
    const QString res = QStringLiteral("C:\\prog\\Resources\\");
    const QString flash = QStringLiteral("C:\\prog\\Data\\FlashIMG\\");

    f.bMus[1]->setChecked(true);
    f.SaveThings();
    // The Back box still holds its starting value here, which points to MyBack.jpg. With music off
    // the background is copied all the same, and only the sounds are left out.
    EXPECT_EQ(readBytes(flash + QStringLiteral("Back.jpg")), readBytes(res + QStringLiteral("MyBack.jpg")));
    EXPECT_FALSE(exists(flash + QStringLiteral("Sound1.mp3")));
    EXPECT_FALSE(exists(flash + QStringLiteral("Sound2.mp3")));

    f.bMus[0]->setChecked(true);
    // The target names are fixed whatever the source is called.
    f.Back->setText(res + QStringLiteral("MyBook.jpg"));
    f.SaveThings();
    EXPECT_EQ(readBytes(flash + QStringLiteral("Back.jpg")), readBytes(res + QStringLiteral("MyBook.jpg")));
    EXPECT_EQ(
        readBytes(flash + QStringLiteral("Sound1.mp3")), readBytes(res + QStringLiteral("MySound1.mp3")));
    EXPECT_EQ(
        readBytes(flash + QStringLiteral("Sound2.mp3")), readBytes(res + QStringLiteral("MySound2.mp3")));

    // Music off again, or a source gone: the earlier copies stay.
    f.bMus[1]->setChecked(true);
    // This save copies nothing, so MyBook.jpg from the save before must still be there as
    // Back.jpg. A missing source may not empty or delete the target.
    f.Back->setText(res + QStringLiteral("Missing.jpg"));
    f.SaveThings();
    EXPECT_EQ(readBytes(flash + QStringLiteral("Back.jpg")), readBytes(res + QStringLiteral("MyBook.jpg")));
    EXPECT_EQ(
        readBytes(flash + QStringLiteral("Sound1.mp3")), readBytes(res + QStringLiteral("MySound1.mp3")));
}

TEST_F(SettingsTest, ASourceThatIsItsOwnTargetIsKept)
{
    const QString flash = QStringLiteral("C:\\prog\\Data\\FlashIMG\\");
    writeBytes(flash + QStringLiteral("Back.jpg"), "earlier background");
    writeBytes(flash + QStringLiteral("Sound1.mp3"), "earlier sound");
    writeBytes(flash + QStringLiteral("Sound2.mp3"), "earlier second sound");
    Form1& f = form();
    // The same files, spelt three ways: absolute, through "." and "..", and relative.
    f.Back->setText(flash + QStringLiteral("Back.jpg"));
    f.Mus1->setText(QStringLiteral("C:\\prog\\Data\\.\\TXT\\..\\FlashIMG\\Sound1.mp3"));
    f.Mus2->setText(QStringLiteral("Data\\FlashIMG\\Sound2.mp3"));
    // Source and target are the same file for all three copies. Clearing the target before reading
    // the source would destroy the user's only copy, so the contents are compared with what was
    // written above.
    f.SaveThings();
    EXPECT_EQ(readBytes(flash + QStringLiteral("Back.jpg")), QByteArray("earlier background"));
    EXPECT_EQ(readBytes(flash + QStringLiteral("Sound1.mp3")), QByteArray("earlier sound"));
    EXPECT_EQ(readBytes(flash + QStringLiteral("Sound2.mp3")), QByteArray("earlier second sound"));
}

TEST_F(SettingsTest, OutputBuildPathChangeLooksThePropertyFileUp)
{
    Form1& f = form();
    // Recorded while the counts are 2, 2, 2. It can stand for every later rebuild because reading
    // the settings does not change the count boxes.
    const QStringList combo = comboLines();
    writeBytes(kFile, utf16le(QStringLiteral("<strings>\r\n</strings>")));

    f.idir->setText(QStringLiteral("C:\\prog\\Data"));
    QStringList expected { QStringLiteral("Reading settings..."),
        QStringLiteral("Found in C:\\prog\\Data\\TXT.") };
    // A successful lookup rebuilds the combo twice, once before the closing line and once after
    // it. A failed one, further down, rebuilds it once.
    expected << combo << QStringLiteral("Settings read.") << combo;
    EXPECT_EQ(logTexts(), expected);

    // No property file here: the copy in the Resources folder.
    clearLog();
    f.idir->setText(QStringLiteral("C:\\prog\\Other\\"));
    expected = QStringList { QStringLiteral("Reading settings..."),
        QStringLiteral("Found in C:\\prog\\Resources.") };
    expected << combo << QStringLiteral("Settings read.") << combo;
    EXPECT_EQ(logTexts(), expected);

    // Neither: error 40, and the combo is rebuilt once.
    removeAll(QStringLiteral("C:\\prog\\Resources\\CDProperty.xml"));
    clearLog();
    f.idir->setText(QStringLiteral("C:\\prog\\Other2"));
    expected = QStringList { QStringLiteral("Reading settings..."),
        QStringLiteral("Error occurred => Error number is 40 (File not found)") };
    expected << combo;
    EXPECT_EQ(logTexts(), expected);
    EXPECT_TRUE(boxes.empty());
    // The settings read are never taken into the fields.
    EXPECT_EQ(f.title->text(), QStringLiteral("2"));
}
