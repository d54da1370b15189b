/*
 * Drives the platform layer's file operations against host folders that stand in for drives, and
 * checks both what a call leaves on disk and the words it fails with. Most cases act through a
 * FileSystem, then look at the result through fixture helpers such as readBytes and exists, so a
 * fault in the class can't hide itself. The helper failure turns a thrown PlatformError into text
 * that can be compared, and SmallDisk gives one case a disk that really fills up. The last case
 * gets the same errors by injection, so it needs no special disk. Paths are written with drive
 * letters and backslashes and are mapped to host paths by Paths.
 */
#include "TestEnv.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"
#include "platform/widgets/FileLists.h"

#include <QDir>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/mount.h>

using platform::FileSystem;
using platform::TextFormat;

class FileSystemTest : public DarvenkTest { };

TEST_F(FileSystemTest, AnsiIsWindows1256AndUnknownCharactersBecomeQuestionMarks)
{
    // The sample includes letters that Persian adds to Arabic, since these are the ones a plain
    // Arabic code page would lose. It has 13 characters and must give 13 bytes, one for each.
    const QString persian = QStringLiteral("سلام پژوهش گچ");
    const QByteArray bytes = platform::encodeAnsi(persian);
    EXPECT_EQ(bytes.size(), persian.size());
    EXPECT_EQ(platform::decodeAnsi(bytes), persian);
    // The two halves of a surrogate pair count as one character: five UTF-16 units go in (a, the
    // Chinese letter, b and the pair) and four bytes come out, with a single question mark for the
    // pair.
    EXPECT_EQ(
        platform::encodeAnsi(QStringLiteral("a\u4e2db") + QChar(0xD83D) + QChar(0xDE00)), QByteArray("a?b?"));
    // U+200F and U+200C have their own bytes in the code page.
    EXPECT_EQ(platform::encodeAnsi(QString(QChar(0x200F)) + QChar(0x200C)), QByteArray("\xFE\x9D"));
}

TEST_F(FileSystemTest, TextFilesRoundTripInBothFormats)
{
    FileSystem fs;
    const QString text = QStringLiteral("خط اول\r\nدوم");
    fs.writeText(QStringLiteral("C:\\a.txt"), text, TextFormat::Unicode);
    // The file opens with the UTF-16 little-endian byte order mark. The next check compares with
    // the bare text, so readAll has to take the mark off again.
    EXPECT_TRUE(readBytes(QStringLiteral("C:\\a.txt")).startsWith("\xFF\xFE"));
    EXPECT_EQ(fs.readAll(QStringLiteral("C:\\a.txt"), TextFormat::Unicode), text);
    fs.writeText(QStringLiteral("C:\\b.txt"), text);
    fs.appendText(QStringLiteral("C:\\b.txt"), QStringLiteral("!"));
    // The append must land after the existing text in the same format, without a break of its own.
    EXPECT_EQ(fs.readAll(QStringLiteral("C:\\b.txt")), text + QStringLiteral("!"));
    // Appending doesn't create a file: a missing target is an error, unlike writeText, which makes
    // one.
    EXPECT_THROW(
        fs.appendText(QStringLiteral("C:\\missing.txt"), QStringLiteral("x")), platform::PlatformError);
    EXPECT_THROW(fs.readAll(QStringLiteral("C:\\missing.txt")), platform::PlatformError);
}

TEST_F(FileSystemTest, FoldersCopiesAndDrives)
{
    FileSystem fs;
    fs.makeFolder(QStringLiteral("C:\\d"));
    // A trailing backslash names the same folder.
    EXPECT_TRUE(fs.folderExists(QStringLiteral("C:\\d\\")));
    // makeFolder is strict in two ways: a folder that already exists is an error, and so is a
    // missing parent, because only the last part of the path is created.
    EXPECT_THROW(fs.makeFolder(QStringLiteral("C:\\d")), platform::PlatformError);
    EXPECT_THROW(fs.makeFolder(QStringLiteral("C:\\x\\y")), platform::PlatformError);
    fs.writeText(QStringLiteral("C:\\d\\f.TXT"), QStringLiteral("x"));
    fs.copyFile(QStringLiteral("C:\\d\\f.TXT"), QStringLiteral("C:\\d\\g.txt"));
    EXPECT_EQ(fs.folderFiles(QStringLiteral("C:\\d")).size(), 2);
    fs.deleteFile(QStringLiteral("C:\\d\\g.txt"));
    EXPECT_FALSE(fs.fileExists(QStringLiteral("C:\\d\\g.txt")));
    // The existence checks answer false instead of throwing, here for a drive that isn't set up
    // and below for an empty path.
    EXPECT_FALSE(fs.fileExists(QStringLiteral("Q:\\d\\f.TXT")));
    EXPECT_FALSE(fs.fileExists(QString()));
    // A relative path is taken from the current folder.
    fs.writeText(QStringLiteral("rel.txt"), QStringLiteral("r"));
    // The current folder during the tests is C:\prog, so "rel.txt" must turn up there.
    EXPECT_TRUE(exists(QStringLiteral("C:\\prog\\rel.txt")));
    // ".." never climbs above the drive's folder.
    EXPECT_EQ(platform::Paths::toHost(QStringLiteral("C:\\..\\..\\x")),
        platform::Paths::toHost(QStringLiteral("C:\\x")));
    // fromHost undoes toHost, letter case included, for a path below a drive's folder.
    EXPECT_EQ(platform::Paths::fromHost(platform::Paths::toHost(QStringLiteral("C:\\prog\\Resources"))),
        QStringLiteral("C:\\prog\\Resources"));
}

namespace {

// The description a file operation fails with, or "no failure".
std::string failure(const std::function<void()>& operation)
{
    // Only PlatformError is turned into text. Any other exception passes through and fails the
    // test, so a wrong exception type isn't mistaken for an expected failure.
    try {
        operation();
    } catch (const platform::PlatformError& e) {
        return e.what();
    }
    return "no failure";
}

// A small file system of its own at a host folder, so that it fills up; needs root.
class SmallDisk {
public:
    // The size is handed to tmpfs as its mount option, for example "size=16k".
    SmallDisk(const std::string& folder, const char* size)
        : folder_(folder)
    {
        // The mount point has to exist before mount can use it.
        std::filesystem::create_directories(folder_);
        // A refused mount, as for a user other than root, is only recorded here. The caller must
        // ask mounted() before relying on the limit, because without it writes land on the
        // ordinary disk.
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk()
    {
        // Unmounts only what this object mounted. MNT_DETACH takes the mount out of the tree even
        // if something in it is still open, so the folder can be removed afterwards.
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // Each object owns one mount; a copy would unmount the same folder a second time in its
    // destructor.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

}

TEST_F(FileSystemTest, AFailedWriteOrCopyOnAFullDiskLeavesThePreviousFileAndNothingBesideIt)
{
    makeFolder(QStringLiteral("C:\\full"));
    // 16k is room for the short "old" file but not for the large ones: 100000 characters take
    // about 200000 bytes as UTF-16, and the picture has 100000 bytes.
    SmallDisk disk(host(QStringLiteral("C:\\full")).toStdString(), "size=16k");
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system of its own needs root";
    FileSystem fs;
    // The source lies outside C:\full, on the ordinary disk, so that only the target side runs out
    // of room.
    writeBytes(QStringLiteral("C:\\large.jpg"), QByteArray(100000, 'j'));
    // Synced each or left to a flush of the whole batch, the target's name never holds a part.
    for (const platform::Sync sync : { platform::Sync::EachFile, platform::Sync::Later }) {
        SCOPED_TRACE(int(sync));
        const QString folder = QStringLiteral("C:\\full\\TXT%1").arg(int(sync));
        const QString target = folder + QStringLiteral("\\CDProperty.xml");
        makeFolder(folder);
        fs.writeText(target, QStringLiteral("old"), TextFormat::Unicode, sync);
        // Taken as raw bytes, so the comparison at the end also covers the byte order mark.
        const QByteArray before = readBytes(target);
        const QString large(100000, QChar('x'));
        EXPECT_EQ(failure([&] { fs.writeText(target, large, TextFormat::Unicode, sync); }), "Disk full");
        EXPECT_EQ(failure([&] { fs.copyFile(QStringLiteral("C:\\large.jpg"), target, sync); }), "Disk full");
        EXPECT_EQ(failure([&] {
            fs.copyFile(QStringLiteral("C:\\large.jpg"), folder + QStringLiteral("\\new.jpg"), sync);
        }),
            "Disk full");
        // New files the same: none is left half written.
        EXPECT_EQ(failure([&] {
            fs.createText(folder + QStringLiteral("\\page.htm"), large, TextFormat::Unicode);
        }),
            "Disk full");
        EXPECT_EQ(failure([&] {
            fs.copyToNewFile(QStringLiteral("C:\\large.jpg"), folder + QStringLiteral("\\new.jpg"));
        }),
            "Disk full");
        EXPECT_EQ(readBytes(target), before);
        // The listing includes names that begin with a dot, so a temporary file left by any of the
        // five failures would show up here, as would new.jpg or page.htm.
        EXPECT_EQ(fs.folderFiles(folder), QStringList { QStringLiteral("CDProperty.xml") });
        // Gives the space back, so the second mode starts with the same room as the first.
        removeAll(folder);
    }
}

TEST_F(FileSystemTest, FilesLeftToOneFlushAreWholeAndAloneInTheirFolder)
{
    FileSystem fs;
    const QString folder = QStringLiteral("C:\\Export 1");
    makeFolder(folder);
    writeBytes(QStringLiteral("C:\\src.jpg"), QByteArray(300000, 's'));
    fs.copyFile(QStringLiteral("C:\\src.jpg"), folder + QStringLiteral("\\a.jpg"), platform::Sync::Later);
    fs.writeText(folder + QStringLiteral("\\a.html"), QStringLiteral("صفحه"), TextFormat::Unicode,
        platform::Sync::Later);
    // Replaced when it exists, as a synced write replaces it.
    fs.writeText(folder + QStringLiteral("\\a.html"), QStringLiteral("چاپی"), TextFormat::Unicode,
        platform::Sync::Later);
    // One call for the folder stands in for the syncs that the writes above put off.
    fs.flushToDisk(folder);
    EXPECT_EQ(readBytes(folder + QStringLiteral("\\a.jpg")), QByteArray(300000, 's'));
    EXPECT_EQ(fs.readAll(folder + QStringLiteral("\\a.html"), TextFormat::Unicode), QStringLiteral("چاپی"));
    // Read through QDir with hidden files included, independently of folderFiles, so that a
    // leftover temporary file with a dot name can't go unnoticed.
    QStringList names = QDir(host(folder)).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    EXPECT_EQ(names, QStringList({ QStringLiteral("a.html"), QStringLiteral("a.jpg") }));
    EXPECT_EQ(failure([&] { fs.flushToDisk(QStringLiteral("C:\\none")); }), "Path not found");
}

TEST_F(FileSystemTest, NewFilesAreMadeWholeAndNeverReplaceOne)
{
    FileSystem fs;
    makeFolder(QStringLiteral("C:\\d"));
    const QString text = QStringLiteral("<pgTitle>سلام</pgTitle>\r\n");
    fs.createText(QStringLiteral("C:\\d\\P.htm"), text, TextFormat::Unicode);
    // Compared byte for byte with the encoder's result, which rules out a missing end or extra
    // bytes that a decoded comparison might not show.
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\P.htm")), platform::encodeUnicode(text));
    EXPECT_EQ(failure([&] { fs.createText(QStringLiteral("C:\\d\\P.htm"), QStringLiteral("x")); }),
        "File already exists");
    // The source exists here, so the failure can only be about the target.
    EXPECT_EQ(failure([&] {
        fs.copyToNewFile(QStringLiteral("C:\\prog\\Resources\\MyBook.jpg"), QStringLiteral("C:\\d\\P.htm"));
    }),
        "File already exists");
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\P.htm")), platform::encodeUnicode(text));

    fs.copyToNewFile(QStringLiteral("C:\\prog\\Resources\\MyBook.jpg"), QStringLiteral("C:\\d\\P.jpg"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\P.jpg")),
        readBytes(QStringLiteral("C:\\prog\\Resources\\MyBook.jpg")));
    EXPECT_EQ(failure([&] { fs.createText(QStringLiteral("C:\\none\\P.htm"), QStringLiteral("x")); }),
        "Path not found");
    // The folder is there and the source isn't, which gives "File not found"; the case before it,
    // with the folder itself missing, gives "Path not found".
    EXPECT_EQ(
        failure([&] { fs.copyToNewFile(QStringLiteral("C:\\d\\gone.jpg"), QStringLiteral("C:\\d\\Q.jpg")); }),
        "File not found");
    QStringList names = fs.folderFiles(QStringLiteral("C:\\d"));
    names.sort();
    // Q.jpg is absent: a copy whose source is missing leaves no empty target and no temporary
    // file.
    EXPECT_EQ(names, QStringList({ QStringLiteral("P.htm"), QStringLiteral("P.jpg") }));
}

TEST_F(FileSystemTest, ACopyRemovesNothingButItsOwnTemporaryFile)
{
    FileSystem fs;
    // A source whose name is what a fixed temporary name of the target would be.
    writeBytes(QStringLiteral("C:\\d\\X.darvenk-tmp"), "source");
    writeBytes(QStringLiteral("C:\\d\\X"), "old");
    // If the copy used the target's name plus a fixed ending for its temporary file, it would
    // overwrite its own source here and then rename it away. The source must survive with its
    // content.
    fs.copyFile(QStringLiteral("C:\\d\\X.darvenk-tmp"), QStringLiteral("C:\\d\\X"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\X")), QByteArray("source"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\X.darvenk-tmp")), QByteArray("source"));
    // The same trap for writeText, where the neighbouring file isn't part of the operation at all.
    fs.writeText(QStringLiteral("C:\\d\\X"), QStringLiteral("text"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\X.darvenk-tmp")), QByteArray("source"));
    QStringList names = fs.folderFiles(QStringLiteral("C:\\d"));
    names.sort();
    EXPECT_EQ(names, QStringList({ QStringLiteral("X"), QStringLiteral("X.darvenk-tmp") }));
}

// A file written piece by piece stands under its unfinished name until it takes its own at once;
// what writes cut short leave is known by its name and removed, the unfinished files staying.
TEST_F(FileSystemTest, UnfinishedAndTemporaryFilesGoByNamesOfTheirOwn)
{
    FileSystem fs;
    makeFolder(QStringLiteral("C:\\d"));
    const QString target = QStringLiteral("C:\\d\\aTitle1.xml");
    const QString unfinished = platform::unfinishedPath(target);
    // The unfinished name stays in the target's folder, so the final rename doesn't cross file
    // systems and can replace the target in one step.
    EXPECT_EQ(unfinished, QStringLiteral("C:\\d\\.darvenk-aTitle1.xml.part"));
    fs.writeText(unfinished, QStringLiteral("<Tree>"), TextFormat::Unicode, platform::Sync::Later);
    // Text appended as Unicode must not bring a second byte order mark; the comparison after the
    // rename would find it between the two tags.
    fs.appendText(unfinished, QStringLiteral("</Tree>"), TextFormat::Unicode);
    // An earlier file is put in the way on purpose: renameFile replaces its target, where
    // createText and copyToNewFile refuse.
    writeBytes(target, "earlier");
    fs.renameFile(unfinished, target);
    EXPECT_EQ(fs.readAll(target, TextFormat::Unicode), QStringLiteral("<Tree></Tree>"));
    EXPECT_FALSE(exists(unfinished));
    EXPECT_EQ(failure([&] { fs.renameFile(unfinished, target); }), "File not found");

    // One name of each sort: a temporary file, an unfinished file, an ordinary file, and a folder
    // whose name looks temporary with a file inside. Only the first may be removed.
    for (const char* name :
        { ".darvenk-9f0e1d2c3b4a5968.tmp", ".darvenk-b.xml.part", "a.htm", ".darvenk-x.tmp\\in" })
        writeBytes(QStringLiteral("C:\\d\\") + QString::fromLatin1(name), "x");
    fs.removeTemporaryFiles(QStringLiteral("C:\\d"));
    QStringList names = fs.folderFiles(QStringLiteral("C:\\d"));
    names.sort();
    EXPECT_EQ(names,
        QStringList({ QStringLiteral(".darvenk-b.xml.part"), QStringLiteral("a.htm"),
            QStringLiteral("aTitle1.xml") }));
    EXPECT_TRUE(exists(QStringLiteral("C:\\d\\.darvenk-x.tmp\\in")));
    // isTemporaryName is wider than what removeTemporaryFiles deletes: it is also true for
    // ".darvenk-b.xml.part", which the removal has just kept. Don't use it alone to decide what to
    // delete.
    for (const QString& name : names)
        EXPECT_EQ(platform::isTemporaryName(name), name.startsWith(QStringLiteral(".darvenk-")))
            << name.toStdString();
    EXPECT_EQ(failure([&] { fs.removeTemporaryFiles(QStringLiteral("C:\\none")); }), "Path not found");
}

TEST_F(FileSystemTest, AReadOnlyFileIsNeitherReplacedNorWritten)
{
    FileSystem fs;
    writeBytes(QStringLiteral("C:\\d\\src.jpg"), "new");
    writeBytes(QStringLiteral("C:\\d\\Back.jpg"), "kept");
    // Leaves the file with read permission only, mode 0444. The folder stays writable, so a rename
    // over the file would succeed on the host; the refusal has to come from a check of the file
    // itself.
    std::filesystem::permissions(host(QStringLiteral("C:\\d\\Back.jpg")).toStdString(),
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read
            | std::filesystem::perms::others_read);
    // Root could write it; the file system object refuses it all the same.
    EXPECT_EQ(
        failure([&] { fs.copyFile(QStringLiteral("C:\\d\\src.jpg"), QStringLiteral("C:\\d\\Back.jpg")); }),
        "Permission denied");
    EXPECT_EQ(failure([&] { fs.writeText(QStringLiteral("C:\\d\\Back.jpg"), QStringLiteral("x")); }),
        "Permission denied");
    EXPECT_EQ(failure([&] { fs.appendText(QStringLiteral("C:\\d\\Back.jpg"), QStringLiteral("x")); }),
        "Permission denied");
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\Back.jpg")), QByteArray("kept"));

    // A copy of a read-only file is one that the next copy may replace.
    fs.copyFile(QStringLiteral("C:\\d\\Back.jpg"), QStringLiteral("C:\\d\\copy.jpg"));
    // This call would throw "Permission denied" if the first copy had carried mode 0444 over from
    // Back.jpg.
    fs.copyFile(QStringLiteral("C:\\d\\src.jpg"), QStringLiteral("C:\\d\\copy.jpg"));
    EXPECT_EQ(readBytes(QStringLiteral("C:\\d\\copy.jpg")), QByteArray("new"));
}

TEST_F(FileSystemTest, FailuresAreDescribedByTheirCause)
{
    FileSystem fs;
    writeBytes(QStringLiteral("C:\\d\\a.txt"), "a");
    writeBytes(QStringLiteral("C:\\locked\\a.txt"), "a");
    writeBytes(QStringLiteral("C:\\shut\\in\\a.txt"), "a");
    namespace sfs = std::filesystem;
    // Read and enter without write: files in the folder can be listed and opened, but nothing can
    // be created in it.
    const sfs::perms readAndEnter = sfs::perms::owner_read | sfs::perms::owner_exec;
    sfs::permissions(host(QStringLiteral("C:\\locked")).toStdString(), readAndEnter);
    // With no permissions at all, nothing below the folder can be reached, although "in" and its
    // file keep ordinary modes.
    sfs::permissions(host(QStringLiteral("C:\\shut")).toStdString(), sfs::perms::none);
    const QString a = QStringLiteral("C:\\d\\a.txt");
    // Each row has words for the test's output, the call to make, and the description it must fail
    // with. The lambdas capture by reference, so fs and a have to outlive the table.
    const struct {
        const char* what;
        std::function<void()> operation;
        const char* description;
    } cases[] = {
        { "a folder in a folder that may not be written",
            [&] { fs.makeFolder(QStringLiteral("C:\\locked\\new")); }, "Permission denied" },
        { "a file in it", [&] { fs.writeText(QStringLiteral("C:\\locked\\b.txt"), QStringLiteral("b")); },
            "Permission denied" },
        { "a copy into it", [&] { fs.copyFile(a, QStringLiteral("C:\\locked\\b.txt")); },
            "Permission denied" },
        { "a listing behind a folder that may not be entered",
            [&] { fs.folderFiles(QStringLiteral("C:\\shut\\in")); }, "Permission denied" },
        { "a file read behind it", [&] { fs.readAll(QStringLiteral("C:\\shut\\in\\a.txt")); },
            "Permission denied" },
        { "a missing file", [&] { fs.readAll(QStringLiteral("C:\\d\\missing.txt")); }, "File not found" },
        { "a missing source",
            [&] { fs.copyFile(QStringLiteral("C:\\d\\missing.txt"), QStringLiteral("C:\\d\\b.txt")); },
            "File not found" },
        { "a missing file deleted", [&] { fs.deleteFile(QStringLiteral("C:\\d\\missing.txt")); },
            "File not found" },
        { "a file of a missing folder", [&] { fs.readAll(QStringLiteral("C:\\nowhere\\a.txt")); },
            "Path not found" },
        { "a write into a missing folder",
            [&] { fs.writeText(QStringLiteral("C:\\nowhere\\a.txt"), QStringLiteral("x")); },
            "Path not found" },
        { "a copy into a missing folder", [&] { fs.copyFile(a, QStringLiteral("C:\\nowhere\\a.txt")); },
            "Path not found" },
        { "a missing folder listed", [&] { fs.folderFiles(QStringLiteral("C:\\nowhere")); },
            "Path not found" },
        { "a folder made in a missing one", [&] { fs.makeFolder(QStringLiteral("C:\\nowhere\\x")); },
            "Path not found" },
        { "a folder where a file is written",
            [&] { fs.writeText(QStringLiteral("C:\\d"), QStringLiteral("x")); }, "Permission denied" },
    };
    {
        // Root passes over permission bits, so the rows run only while this object lives. Its
        // block ends before the permissions are given back below.
        const ModesHonoured asAnyUser;
        for (const auto& c : cases)
            EXPECT_EQ(failure(c.operation), c.description) << c.what;
    }
    // Both folders are opened again before the checks that follow, and so that the test's files
    // can be cleared away.
    sfs::permissions(host(QStringLiteral("C:\\locked")).toStdString(), sfs::perms::owner_all);
    sfs::permissions(host(QStringLiteral("C:\\shut")).toStdString(), sfs::perms::owner_all);
    EXPECT_FALSE(exists(QStringLiteral("C:\\locked\\b.txt")));
    // The refused write and copy must leave neither b.txt nor a temporary file in the folder.
    EXPECT_EQ(fs.folderFiles(QStringLiteral("C:\\locked")), QStringList { QStringLiteral("a.txt") });
}

TEST_F(FileSystemTest, PathTextsNameOnlyWhatTheyCanExpress)
{
    namespace sfs = std::filesystem;
    // The odd names are made directly on the host, because a path text can't express them.
    const sfs::path d = host(QStringLiteral("C:\\d")).toStdString();
    // On the host this is one folder whose name contains a backslash, not a folder y inside x.
    sfs::create_directories(d / "x\\y");
    sfs::create_directories(d / "sub");
    // Only "ok.txt" survives a trip through a path text. A backslash would read as a separator,
    // the bytes FF FE aren't valid UTF-8, and a blank or dot at the end would be dropped and name
    // another file.
    for (const char* name : { "ok.txt", "a\\b.txt", "\xff\xfe.txt", "ends in a blank ", "ends in a dot." })
        std::ofstream(d / name) << "x";
    FileSystem fs;
    EXPECT_EQ(fs.folderFiles(QStringLiteral("C:\\d")), QStringList { QStringLiteral("ok.txt") });
    EXPECT_EQ(fs.subFolders(QStringLiteral("C:\\d")), QStringList { QStringLiteral("sub") });

    // A trailing blank or dot of a name is dropped.
    using platform::Paths;
    const sfs::path out = Paths::toHost(QStringLiteral("C:\\out"));
    // All five spell C:\out. In the fourth, "x" and ".." cancel out and "..." loses its dots until
    // nothing is left; the last also shows that a forward slash separates.
    for (const char* text : { "C:\\out\\ ", "C:\\out.", "C:\\out. .\\", "C:\\x\\..\\out\\...", "C:/out  " })
        EXPECT_EQ(Paths::toHost(QString::fromUtf8(text)), out) << text;
    // Only the end of each part is trimmed: "out." loses its dot, while the blank in "a .txt"
    // stands before the extension and stays.
    EXPECT_EQ(Paths::toHost(QStringLiteral("C:\\out.\\a .txt")), out / "a .txt");
    EXPECT_EQ(platform::folderText(QStringLiteral("C:\\out\\ ")), "C:\\out");

    // A drive's folder written with a trailing "/" is never left either.
    Paths::setDrive(QChar('D'), d.string() + "/");
    // One step down and three up would end two levels above the drive's folder, but the path stops
    // at that folder and then takes x. The path is normalised first because the trailing slash may
    // leave a doubled one.
    EXPECT_EQ(Paths::toHost(QStringLiteral("D:\\sub\\..\\..\\..\\x")).lexically_normal(), d / "x");
    // The folder now lies under both C: and D:, and the text expected is the one for D:, whose
    // folder is the closer one.
    EXPECT_EQ(Paths::fromHost(d / "sub"), QStringLiteral("D:\\sub"));
    // A host name that can't be expressed gives an empty text instead of a path that would lead
    // elsewhere.
    EXPECT_EQ(Paths::fromHost(d / "a\\b.txt"), QString());
    // The toolkit cannot name the file of another encoding either, so it would stay behind.
    sfs::remove_all(d);
}

// The seam the fault tests use: only the n-th operation of its kind fails, with the host's words
// for the error, and the file it was writing stays as it was.
TEST_F(FileSystemTest, AnInjectedFaultFailsOnlyTheNthOperationOfItsKind)
{
    using platform::FileOperation;
    FileSystem fs;
    const QString file = QStringLiteral("C:\\f\\a.txt");
    const QString source = QStringLiteral("C:\\f\\source.jpg");
    const QString fresh = QStringLiteral("C:\\f\\new.txt"); // for the operations that make a new file
    writeBytes(source, QByteArray(1000, 'j'));
    // A row pairs the kind of operation to fail with the error number given to it and the
    // description expected. One call can pass through several kinds: writeText appears under
    // Create, Write and Rename, and appendText under Write and Append.
    const struct {
        FileOperation kind;
        int errnum;
        const char* text;
        // Run three times for each row: once before the fault is due, once into it and once after
        // it is gone. It must therefore work again from the same starting files.
        std::function<void()> operation;
    } cases[] = {
        { FileOperation::Create, EACCES, "Permission denied",
            [&] { fs.writeText(file, QStringLiteral("new")); } },
        { FileOperation::Write, ENOSPC, "Disk full", [&] { fs.writeText(file, QString(5000, QChar('w'))); } },
        { FileOperation::Write, ENOSPC, "Disk full",
            [&] { fs.appendText(file, QString(5000, QChar('a'))); } },
        { FileOperation::Write, ENOSPC, "Disk full", [&] { fs.copyFile(source, file); } },
        { FileOperation::Append, ENOSPC, "Disk full", [&] { fs.appendText(file, QStringLiteral("more")); } },
        { FileOperation::Copy, EACCES, "Permission denied", [&] { fs.copyFile(source, file); } },
        { FileOperation::Create, EACCES, "Permission denied",
            [&] { fs.createText(fresh, QStringLiteral("new")); } },
        { FileOperation::Write, ENOSPC, "Disk full",
            [&] { fs.createText(fresh, QString(5000, QChar('n'))); } },
        { FileOperation::Copy, EACCES, "Permission denied", [&] { fs.copyToNewFile(source, fresh); } },
        { FileOperation::Write, ENOSPC, "Disk full", [&] { fs.copyToNewFile(source, fresh); } },
        { FileOperation::MakeFolder, EACCES, "Permission denied",
            [&] { fs.makeFolder(QStringLiteral("C:\\f\\sub")); } },
        { FileOperation::List, ENOENT, "Path not found", [&] { fs.folderFiles(QStringLiteral("C:\\f")); } },
        { FileOperation::List, ENOENT, "Path not found", [&] { fs.subFolders(QStringLiteral("C:\\f")); } },
        { FileOperation::Rename, EIO, "Device I/O error",
            [&] { fs.writeText(file, QStringLiteral("new")); } },
        { FileOperation::Rename, EIO, "Device I/O error",
            [&] { fs.writeText(file, QStringLiteral("new"), TextFormat::Ansi, platform::Sync::Later); } },
        { FileOperation::Rename, EIO, "Device I/O error", [&] { fs.copyFile(source, file); } },
        { FileOperation::Rename, EIO, "Device I/O error",
            [&] { fs.createText(fresh, QStringLiteral("new")); } },
        { FileOperation::Rename, EIO, "Device I/O error", [&] { fs.copyToNewFile(source, fresh); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // makeFolder, createText and copyToNewFile refuse a target that exists, so what an earlier
        // row made has to go first.
        removeAll(QStringLiteral("C:\\f\\sub"));
        removeAll(fresh);
        writeBytes(file, "old");
        {
            // Set to fail the second operation of the kind, so the first run also proves that the
            // fault waits for its turn.
            const InjectedFault fault(c.kind, 2, c.errnum);
            EXPECT_EQ(failure(c.operation), "no failure");
            // Puts the starting state back between the runs. These helpers don't count as
            // operations of the fault's kind, or the count of 2 below would be wrong.
            writeBytes(file, "old");
            removeAll(QStringLiteral("C:\\f\\sub"));
            removeAll(fresh);
            EXPECT_FALSE(fault.fired());
            EXPECT_EQ(failure(c.operation), c.text);
            EXPECT_TRUE(fault.fired());
            // Exactly one operation of the kind for each run, and no retry after the failure. This
            // has to be read before folderFiles below, which would add a third for the List rows.
            EXPECT_EQ(fault.count(c.kind), 2);
            // Holds for the append rows too: a failed append leaves none of its text behind.
            EXPECT_EQ(readBytes(file), QByteArray("old"));
            EXPECT_FALSE(exists(QStringLiteral("C:\\f\\sub")));
            // The fault is still in force, but only the second operation fails, so this listing
            // goes through even in the List rows. It would show a leftover temporary file or a
            // partly made new.txt.
            QStringList names = fs.folderFiles(QStringLiteral("C:\\f"));
            names.sort();
            EXPECT_EQ(names, QStringList({ QStringLiteral("a.txt"), QStringLiteral("source.jpg") }));
        }
        // Disarmed, the same operation goes through.
        EXPECT_EQ(failure(c.operation), "no failure");
    }
}
