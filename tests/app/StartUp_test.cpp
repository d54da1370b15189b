#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"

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
    EXPECT_TRUE(f.Vintra.startsWith(QStringLiteral("TXT|_xml|Index.xml|pgTitle|pgMain|pgMain|")));
    EXPECT_EQ(f.Vintra.split(QChar('|')).size(), 8);
}
