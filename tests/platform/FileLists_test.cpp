/*
 * Checks wildcard matching, the shown form of folder texts, and the drive, folder and file lists.
 * Paths are written in Windows form and mapped to host folders by Paths, so a test adds a drive by
 * pointing a letter at a host path. The list tests set a path, drive or pattern, or emit an item's
 * double click, then compare the lines shown; some also count the signals that follow.
 */
#include "TestEnv.h"

#include "platform/Paths.h"
#include "platform/PlatformError.h"
#include "platform/widgets/FileLists.h"

using namespace platform;

class FileListsTest : public DarvenkTest { };

TEST(WildcardTest, PatternsMatchLikeThePlatform)
{
    // Matching ignores case and covers the whole name. Patterns are split at semicolons and
    // trimmed; empty pieces are skipped, so "*.jpg;" does not match "x", but a list without any
    // pattern matches everything. A final ".*" also accepts a name without a dot. The long name
    // with many stars would keep a matcher that tries every split busy for very long.
    const struct {
        const char* name;
        const char* patterns;
        bool match;
    } cases[] = {
        { "MyBook.jpg", "*.jpg", true },
        { "MYBOOK.JPG", "*.jpg", true },
        { "a.jpg.old", "*.jpg", false },
        { "a.jpeg", "*.jpg", false },
        { "song.mp3", "*.gif;*.jpg;*.bmp", false },
        { "p.BMP", "*.gif;*.jpg;*.bmp", true },
        { "p.gif", " *.gif ; *.jpg", true },
        { "noext", "*.*", true },
        { "a.b.c", "*.*", true },
        { "abc", "abc.*", true },
        { "ab.txt", "a?.txt", true },
        { "a.txt", "a?.txt", false },
        { "anything", "", true },
        { "anything", ";", true },
        { "x", "*.jpg;", false },
        { "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(patternsMatch(QString::fromUtf8(c.name), QString::fromUtf8(c.patterns)), c.match)
            << c.name << " / " << c.patterns;
}

TEST_F(FileListsTest, FolderTextsAreShownInOneForm)
{
    // A bare drive becomes its root and keeps the backslash, while other folders lose a trailing
    // one.
    EXPECT_EQ(folderText(QStringLiteral("c:")), QStringLiteral("C:\\"));
    EXPECT_EQ(folderText(QStringLiteral("c:\\prog\\")), QStringLiteral("C:\\prog"));
    EXPECT_EQ(folderText(QStringLiteral("C:\\prog\\.\\Resources\\..")), QStringLiteral("C:\\prog"));
    // A relative name is resolved against C:\prog here.
    EXPECT_EQ(folderText(QStringLiteral("Resources")), QStringLiteral("C:\\prog\\Resources"));
}

TEST_F(FileListsTest, DriveListSelectsTheDriveOfAPath)
{
    makeFolder(QStringLiteral("C:\\d"));
    // The drive must be assigned before the list is constructed, since its two entries are counted
    // right after.
    Paths::setDrive(QChar('D'), platform::Paths::toHost(QStringLiteral("C:\\d")));
    DriveListBox drives;
    EXPECT_EQ(drives.count(), 2);
    EXPECT_EQ(drives.drive(), QStringLiteral("c:"));
    QStringList spy;
    QObject::connect(&drives, &DriveListBox::driveChanged, [&](const QString& d) { spy << d; });
    drives.setDrive(QStringLiteral("C:\\prog"));
    // The path lies on the drive already selected, so no change is reported.
    EXPECT_EQ(spy.size(), 0);
    drives.setDrive(QStringLiteral("d:\\x\\y"));
    EXPECT_EQ(drives.drive(), QStringLiteral("d:"));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0], QStringLiteral("d:"));
    // An unknown drive throws and leaves the earlier selection in place.
    EXPECT_THROW(drives.setDrive(QStringLiteral("Q:\\")), PlatformError);
    EXPECT_EQ(drives.drive(), QStringLiteral("d:"));
}

TEST_F(FileListsTest, FolderListShowsAncestorsAndSubfoldersAndOpensOnDoubleClick)
{
    makeFolder(QStringLiteral("C:\\prog\\a b"));
    DirListBox dirs;
    QStringList spy;
    QObject::connect(&dirs, &DirListBox::pathChanged, [&](const QString& p) { spy << p; });
    dirs.setPath(QStringLiteral("C:\\prog"));
    EXPECT_EQ(dirs.path(), QStringLiteral("C:\\prog"));
    // The lines run from the root down to the open folder, then its subfolders. Their order
    // ignores case: by character code "Resources" would come before "a b".
    EXPECT_EQ(dirs.linePaths(),
        QStringList({ QStringLiteral("C:\\"), QStringLiteral("C:\\prog"), QStringLiteral("C:\\prog\\a b"),
            QStringLiteral("C:\\prog\\Resources") }));
    // The open folder's own line is the current one, after its single ancestor.
    EXPECT_EQ(dirs.currentRow(), 1);
    EXPECT_EQ(spy.size(), 1);
    dirs.setPath(QStringLiteral("c:\\prog\\"));
    EXPECT_EQ(spy.size(), 1); // the same folder is no change

    // Row 3 is Resources, after the root, the open folder and "a b".
    emit dirs.itemDoubleClicked(dirs.item(3));
    EXPECT_EQ(dirs.path(), QStringLiteral("C:\\prog\\Resources"));
    EXPECT_EQ(spy.size(), 2);
    dirs.openLine(0);
    EXPECT_EQ(dirs.path(), QStringLiteral("C:\\"));
    EXPECT_EQ(dirs.linePaths().first(), QStringLiteral("C:\\"));
    EXPECT_TRUE(dirs.linePaths().contains(QStringLiteral("C:\\prog")));
}

TEST_F(FileListsTest, AFolderOrDriveThatCannotBeReadIsShownEmpty)
{
    // No folder is made at this host path, so the drive exists but cannot be read.
    Paths::setDrive(QChar('E'), tmp.path().toStdString() + "/no-medium");
    DirListBox dirs;
    dirs.setPath(QStringLiteral("e:"));
    EXPECT_EQ(dirs.path(), QStringLiteral("E:\\"));
    // An unreadable folder raises no error; the lines for the path itself remain, with no
    // subfolders below them.
    EXPECT_EQ(dirs.linePaths(), QStringList { QStringLiteral("E:\\") });
    dirs.setPath(QStringLiteral("Q:\\gone"));
    EXPECT_EQ(dirs.linePaths(), QStringList({ QStringLiteral("Q:\\"), QStringLiteral("Q:\\gone") }));

    // A file where a folder is expected, a path through that file, a drive whose root is a file.
    const QString file = QStringLiteral("C:\\prog\\Resources\\MyBook.jpg");
    // The drive's root is mapped to a file, so listing it as a folder has to fail.
    Paths::setDrive(QChar('F'), Paths::toHost(file));
    dirs.setPath(file);
    EXPECT_EQ(dirs.linePaths(),
        QStringList({ QStringLiteral("C:\\"), QStringLiteral("C:\\prog"),
            QStringLiteral("C:\\prog\\Resources"), file }));
    dirs.setPath(file + QStringLiteral("\\deeper"));
    EXPECT_EQ(dirs.linePaths().last(), file + QStringLiteral("\\deeper"));
    dirs.setPath(QStringLiteral("f:"));
    EXPECT_EQ(dirs.linePaths(), QStringList { QStringLiteral("F:\\") });

    // The file list treats the same kinds of unreadable path as empty folders, without throwing.
    FileListBox files;
    for (const QString& folder : { QStringLiteral("C:\\prog\\missing"), QStringLiteral("Q:\\"), file,
             file + QStringLiteral("\\deeper"), QStringLiteral("F:\\") }) {
        files.setPath(folder);
        EXPECT_EQ(files.count(), 0) << folder.toStdString();
    }
    EXPECT_EQ(files.fileName(), QString());
}

TEST_F(FileListsTest, FileListFiltersSortsAndSelects)
{
    for (const char* n : { "b.JPG", "a.jpg", "c.bmp", "d.mp3", "e.jpg.old" })
        writeBytes(QStringLiteral("C:\\pics\\") + QString::fromUtf8(n), "x");
    // This folder's name fits the pattern set below, yet only files may be listed, so it must not
    // appear or be counted among the five.
    makeFolder(QStringLiteral("C:\\pics\\sub.jpg"));
    FileListBox files;
    int doubleClicks = 0;
    QObject::connect(&files, &FileListBox::fileDoubleClicked, [&] { ++doubleClicks; });
    files.setPath(QStringLiteral("C:\\pics"));
    EXPECT_EQ(files.pattern(), QStringLiteral("*.*"));
    EXPECT_EQ(files.fileNames().size(), 5);
    files.setPattern(QStringLiteral("*.gif;*.jpg;*.bmp"));
    EXPECT_EQ(files.fileNames(),
        QStringList({ QStringLiteral("a.jpg"), QStringLiteral("b.JPG"), QStringLiteral("c.bmp") }));
    EXPECT_EQ(files.fileName(), QString());
    ASSERT_TRUE(files.selectFile(QStringLiteral("b.JPG")));
    EXPECT_EQ(files.fileName(), QStringLiteral("b.JPG"));
    // A file hidden by the pattern cannot be selected, although it exists in the folder.
    EXPECT_FALSE(files.selectFile(QStringLiteral("d.mp3")));
    // Showing a folder again leaves no file selected.
    files.setPath(QStringLiteral("C:\\pics\\"));
    EXPECT_EQ(files.path(), QStringLiteral("C:\\pics"));
    EXPECT_EQ(files.fileName(), QString());
    // The list passes an item's double click on as its own signal, once per click.
    emit files.itemDoubleClicked(files.item(0));
    EXPECT_EQ(doubleClicks, 1);
}
