#include "TestEnv.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"

using platform::FileSystem;
using platform::TextFormat;

class FileSystemTest : public DarvenkTest { };

TEST_F(FileSystemTest, AnsiIsWindows1256AndUnknownCharactersBecomeQuestionMarks)
{
    const QString persian = QStringLiteral("سلام پژوهش گچ");
    const QByteArray bytes = platform::encodeAnsi(persian);
    EXPECT_EQ(bytes.size(), persian.size());
    EXPECT_EQ(platform::decodeAnsi(bytes), persian);
    EXPECT_EQ(platform::encodeAnsi(QStringLiteral("a\u4e2db") + QChar(0xD83D) + QChar(0xDE00)), QByteArray("a?b?"));
    // U+200F and U+200C have their own bytes in the code page.
    EXPECT_EQ(platform::encodeAnsi(QString(QChar(0x200F)) + QChar(0x200C)), QByteArray("\xFE\x9D"));
}

TEST_F(FileSystemTest, TextFilesRoundTripInBothFormats)
{
    FileSystem fs;
    const QString text = QStringLiteral("خط اول\r\nدوم");
    fs.writeText(QStringLiteral("C:\\a.txt"), text, TextFormat::Unicode);
    EXPECT_TRUE(readBytes(QStringLiteral("C:\\a.txt")).startsWith("\xFF\xFE"));
    EXPECT_EQ(fs.readAll(QStringLiteral("C:\\a.txt"), TextFormat::Unicode), text);
    fs.writeText(QStringLiteral("C:\\b.txt"), text);
    fs.appendText(QStringLiteral("C:\\b.txt"), QStringLiteral("!"));
    EXPECT_EQ(fs.readAll(QStringLiteral("C:\\b.txt")), text + QStringLiteral("!"));
    EXPECT_THROW(fs.appendText(QStringLiteral("C:\\missing.txt"), QStringLiteral("x")), platform::PlatformError);
    EXPECT_THROW(fs.readAll(QStringLiteral("C:\\missing.txt")), platform::PlatformError);
}

TEST_F(FileSystemTest, FoldersCopiesAndDrives)
{
    FileSystem fs;
    fs.makeFolder(QStringLiteral("C:\\d"));
    EXPECT_TRUE(fs.folderExists(QStringLiteral("C:\\d\\")));
    EXPECT_THROW(fs.makeFolder(QStringLiteral("C:\\d")), platform::PlatformError);
    EXPECT_THROW(fs.makeFolder(QStringLiteral("C:\\x\\y")), platform::PlatformError);
    fs.writeText(QStringLiteral("C:\\d\\f.TXT"), QStringLiteral("x"));
    fs.copyFile(QStringLiteral("C:\\d\\f.TXT"), QStringLiteral("C:\\d\\g.txt"));
    EXPECT_EQ(fs.folderFiles(QStringLiteral("C:\\d")).size(), 2);
    fs.deleteFile(QStringLiteral("C:\\d\\g.txt"));
    EXPECT_FALSE(fs.fileExists(QStringLiteral("C:\\d\\g.txt")));
    EXPECT_FALSE(fs.fileExists(QStringLiteral("Q:\\d\\f.TXT")));
    EXPECT_FALSE(fs.fileExists(QString()));
    // A relative path is taken from the current folder.
    fs.writeText(QStringLiteral("rel.txt"), QStringLiteral("r"));
    EXPECT_TRUE(exists(QStringLiteral("C:\\prog\\rel.txt")));
    // ".." never climbs above the drive's folder.
    EXPECT_EQ(platform::Paths::toHost(QStringLiteral("C:\\..\\..\\x")), platform::Paths::toHost(QStringLiteral("C:\\x")));
    EXPECT_EQ(platform::Paths::fromHost(platform::Paths::toHost(QStringLiteral("C:\\prog\\Resources"))),
        QStringLiteral("C:\\prog\\Resources"));
}
