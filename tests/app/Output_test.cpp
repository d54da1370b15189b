/*
 * Presses Command10 (Output) with different software and output build paths in the ExBox and idir
 * boxes. A press first makes a default software folder if needed and turns both paths into
 * absolute ones, then checks the folders, saves the settings and exports into a numbered "Export
 * n" folder. The tests compare the one message shown, the rewritten boxes, the log order and the
 * exported files. Most of them need prepareBuildFolder() first, because this button expects the
 * build folder that Next would have made.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "core/Session.h"
#include "platform/FileSystem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using core::payamText;

namespace {
const QString kData = QStringLiteral("C:\\prog\\Data");
}

// The Output button over the main window's boxes.
class OutputTest : public DarvenkTest {
protected:
    Form1& form() { return Forms::form1(); }
    // An output build folder as Next leaves it.
    void prepareBuildFolder(const QString& folder = kData)
    {
        for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
            makeFolder(folder + QStringLiteral("\\") + QString::fromUtf8(sub));
        // A single page with a title and a body. The export test looks for this body text again in
        // the page.html made from it.
        writeBytes(folder + QStringLiteral("\\TXT\\page.htm"),
            platform::encodeUnicode(QStringLiteral("<pgTitle>عنوان</pgTitle>\r\n<pgMain>متن</pgMain>\r\n")));
    }
    QStringList shown() const
    {
        QStringList out;
        for (const ShownBox& b : boxes)
            out << b.text;
        return out;
    }
};

TEST_F(OutputTest, TheDefaultSoftwarePathIsMadeBesideTheProgramAndTheExportGoesOn)
{
    Form1& f = form();
    // The build folder stands, so "Export" is the only folder the press still has to make.
    prepareBuildFolder();
    f.Pcheck->setChecked(true);
    clearLog();
    f.Command10->click();

    // Message 29 is the one shown for a finished export.
    EXPECT_EQ(shown(), QStringList { payamText(29) });
    EXPECT_EQ(f.ExBox->text(), QStringLiteral("C:\\prog\\Export"));
    EXPECT_EQ(f.idir->text(), kData);
    const QString root = QStringLiteral("C:\\prog\\Export\\Export 1\\");
    // The settings were written before the export, so the package carries the print option.
    EXPECT_TRUE(platform::decodeUnicode(readBytes(root + QStringLiteral("Data\\TXT\\CDProperty.xml")))
                    .contains(QStringLiteral("<Print>1</Print>")));
    // The pgMain text comes out as a right-aligned paragraph in page.html, beside the copied
    // page.htm.
    EXPECT_TRUE(platform::decodeUnicode(readBytes(root + QStringLiteral("Data\\TXT\\page.html")))
                    .contains(QStringLiteral("<p align=\"right\">متن</p>")));

    // The rewritten output build path was looked up as every change of it is, then the settings
    // saved, then the export.
    const QStringList log = logTexts();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("Reading settings..."));
    const qsizetype saving = log.indexOf(QStringLiteral("Saving settings..."));
    EXPECT_GT(saving, 0);
    // From the saving on, the log must match line for line. The lookup lines before it are not
    // pinned beyond the first.
    EXPECT_EQ(log.mid(saving),
        QStringList({ QStringLiteral("Saving settings..."), QStringLiteral("Settings saved."),
            QStringLiteral("Exporting files..."), QStringLiteral("Payam number 29 displayed."),
            QStringLiteral("Files exported."), QStringLiteral("Exported Main.exe played.") }));

    // A second press: the boxes are absolute already and change nothing; the next root.
    clearLog();
    boxes.clear();
    f.Command10->click();
    // No "Reading settings..." comes first this time: the boxes do not change, so no lookup
    // starts. Export 1 exists, so this export goes to Export 2.
    EXPECT_EQ(logTexts().first(), QStringLiteral("Saving settings..."));
    EXPECT_TRUE(exists(QStringLiteral("C:\\prog\\Export\\Export 2\\Data\\TXT\\page.htm")));
}

TEST_F(OutputTest, OnlyOneMessageForMissingFolders)
{
    // The software path is judged first: with both folders missing, message 26 appears and message
    // 10 does not. A relative path is joined to the program folder with a backslash of its own, so
    // "\soft" becomes "C:\prog\\soft" with two.
    const struct {
        const char* software;
        const char* build;
        int message;
        const char* softwareAfter;
        const char* buildAfter;
    } cases[] = {
        { "C:\\none", "C:\\gone", 26, "C:\\none", "C:\\gone" },
        { "soft", "gone", 26, "C:\\prog\\soft", "C:\\prog\\gone" },
        { "C:\\soft", "C:\\gone", 10, "C:\\soft", "C:\\gone" },
        { "C:\\soft", "Data", 29, "C:\\soft", "C:\\prog\\Data" },
        { "\\soft", "C:\\prog\\Data", 26, "C:\\prog\\\\soft", "C:\\prog\\Data" },
        // Only the exact word makes the default folder.
        { "export", "C:\\prog\\Data", 26, "C:\\prog\\export", "C:\\prog\\Data" },
    };
    Form1& f = form();
    prepareBuildFolder();
    makeFolder(QStringLiteral("C:\\soft"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.software);
        boxes.clear();
        f.ExBox->setText(QString::fromUtf8(c.software));
        f.idir->setText(QString::fromUtf8(c.build));
        f.Command10->click();
        EXPECT_EQ(shown(), QStringList { payamText(c.message) });
        // Both boxes are made absolute before the folders are checked, so a row that ends in a
        // message still leaves full paths, as "soft" and "gone" show.
        EXPECT_EQ(f.ExBox->text(), QString::fromUtf8(c.softwareAfter));
        EXPECT_EQ(f.idir->text(), QString::fromUtf8(c.buildAfter));
    }
    EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\export")));
    EXPECT_FALSE(exists(QStringLiteral("C:\\none")));
    // Written by the fourth row, the only one where both folders exist.
    EXPECT_TRUE(exists(QStringLiteral("C:\\soft\\Export 1\\Data\\TXT\\page.htm")));
    EXPECT_TRUE(opened.empty());
}

TEST_F(OutputTest, AFileWhereTheDefaultFolderGoesReportsTheTwoLineMessage)
{
    Form1& f = form();
    writeBytes(QStringLiteral("C:\\prog\\Export"), "a file");
    clearLog();
    f.Command10->click();
    // No saving line appears: here the default folder is made before the settings are saved,
    // whereas Next saves them first.
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Error occurred => Error number is 102 (Path/File access error)"),
            QStringLiteral("Payam number 102 displayed.") }));
    EXPECT_EQ(shown(), QStringList { payamText(102) });
    // The box is rewritten only once the folder could be made, so the short word stays.
    EXPECT_EQ(f.ExBox->text(), QStringLiteral("Export"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\Export")), QByteArray("a file"));
}

TEST_F(OutputTest, TheBoxesStayAbsoluteWhenTheExportFails)
{
    Form1& f = form();
    prepareBuildFolder();
    // Without this file the export fails with message 27, after the paths were already rewritten.
    removeAll(QStringLiteral("C:\\prog\\Resources\\Export.inf"));
    f.Command10->click();
    EXPECT_EQ(shown(), QStringList { payamText(27) });
    EXPECT_EQ(f.ExBox->text(), QStringLiteral("C:\\prog\\Export"));
    EXPECT_EQ(f.idir->text(), kData);
    // The failure comes before the numbered root is made, so no half-filled export is left.
    EXPECT_FALSE(exists(QStringLiteral("C:\\prog\\Export\\Export 1")));
}
