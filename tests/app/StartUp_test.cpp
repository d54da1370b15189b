/*
 * Checks what happens when the main window is first fetched and when it is closed. Fetching it
 * through Forms::form1() writes the start lines to two log files, DVL.txt in the program folder
 * and DVL.log in the root, sets the session's list of output constants and fills the combo.
 * Closing it must write one last line to both files and end all logging.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/Application.h"

#include <QComboBox>
#include <QLineEdit>

// Nothing is prepared in advance: each test fetches the form itself, because that call writes the
// lines under test and files planted before it change the outcome.
class StartUpTest : public DarvenkTest { };

TEST_F(StartUpTest, FirstRunWritesHeaderAndStartLines)
{
    Form1& f = Forms::form1();
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("In the Name of Allah"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("This is a log file for Darvenk software"));
    EXPECT_EQ(lines[3], QStringLiteral("Created in ") + stamp());
    EXPECT_EQ(lines[4], QString(22, QChar('=')));
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[6], stamp() + QStringLiteral(": Closing last log."));
    EXPECT_EQ(logLines(), logLines(QStringLiteral("C:\\DVL.log")));
    EXPECT_TRUE(f.session.Vintra().startsWith(QStringLiteral("TXT|_xml|Index.xml|pgTitle|pgMain|pgMain|")));
    EXPECT_EQ(f.session.Vintra().split(QChar('|')).size(), 8);
}

TEST_F(StartUpTest, FirstRunLogsWholeStartSequenceInBothFiles)
{
    Forms::form1();
    const QString s = stamp() + QStringLiteral(": ");
    // A new file gets the header, then the line that closes the last log, a separator, and the
    // lines of this start, which end with the first combo rebuild.
    const QStringList expected = { QStringLiteral("In the Name of Allah"), QString(),
        QStringLiteral("This is a log file for Darvenk software"), QStringLiteral("Created in ") + stamp(),
        QString(22, QChar('=')), QString(), s + QStringLiteral("Closing last log."), QString(),
        QString(22, QChar('=')), QString(), s + QStringLiteral("Darvenk v2.9.220 started."),
        s + QStringLiteral("TXT.htm exists!"), s + QStringLiteral("Making combo..."),
        s + QStringLiteral("Combo made by 2, 2, 2.") };
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(readBytes(QStringLiteral("C:\\DVL.log")), readBytes(QStringLiteral("C:\\prog\\DVL.txt")));
}

TEST_F(StartUpTest, LaterRunAppendsSeparatorBlockWithoutNewHeader)
{
    // The file already exists, so no header is written. Its line break lets the new block start on
    // a line of its own, directly below "old".
    writeBytes(QStringLiteral("C:\\prog\\DVL.txt"), "old\r\n");
    Forms::form1();
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("old"));
    EXPECT_EQ(lines[1], stamp() + QStringLiteral(": Closing last log."));
}

TEST_F(StartUpTest, OutputConstantsListHasEightFields)
{
    Form1& f = Forms::form1();
    const QStringList fields = f.session.Vintra().split(QChar('|'));
    // The fields are joined with '|', so none of them may contain that character or the count
    // would change.
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields.mid(0, 6),
        (QStringList { QStringLiteral("TXT"), QStringLiteral("_xml"), QStringLiteral("Index.xml"),
            QStringLiteral("pgTitle"), QStringLiteral("pgMain"), QStringLiteral("pgMain") }));
    EXPECT_TRUE(fields[6].contains(platform::Application::webAddress()));
    EXPECT_EQ(fields[7], QStringLiteral("htm"));
    EXPECT_EQ(f.TextFolderName, QStringLiteral("TXT"));
    EXPECT_EQ(f.XmlFolderName, QStringLiteral("_xml"));
    // Music on: its fields usable; the selection combo filled.
    EXPECT_TRUE(f.Mus1->isEnabled());
    EXPECT_EQ(f.dataName->count(), 6);
}

TEST_F(StartUpTest, ClosingTheWindowLogsTheEndLast)
{
    Form1& f = Forms::form1();
    // A second window exists when the main one closes, and the end line must still come last and
    // appear only once.
    Forms::form3();
    f.show();
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(logTexts().last(), QStringLiteral("Darvenk ended."));
    EXPECT_EQ(logTexts(QStringLiteral("C:\\DVL.log")).last(), QStringLiteral("Darvenk ended."));
    EXPECT_EQ(logTexts().count(QStringLiteral("Darvenk ended.")), 1);
    // The file system object is gone: nothing more is logged.
    const QByteArray before = readBytes(QStringLiteral("C:\\prog\\DVL.txt"));
    // Both calls still reach the form after it has closed and must return quietly without writing.
    f.LogMe(QStringLiteral("after"));
    f.MakeCombo();
    EXPECT_EQ(readBytes(QStringLiteral("C:\\prog\\DVL.txt")), before);
}
