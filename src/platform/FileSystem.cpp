#include "platform/FileSystem.h"

#include "platform/FaultPlan.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <functional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {
    struct Cp1256 {
        std::array<char16_t, 256> toUnicode {};
        QHash<char16_t, char> fromUnicode;
        Cp1256()
        {
            QStringDecoder dec("windows-1256");
            for (int b = 0; b < 256; ++b) {
                const char c = char(b);
                const QString s = dec.decode(QByteArrayView(&c, 1));
                toUnicode[b] = s.isEmpty() ? char16_t(b) : char16_t(s[0].unicode());
                dec.resetState();
            }
            for (int b = 255; b >= 0; --b)
                fromUnicode.insert(toUnicode[b], char(b));
        }
    };
    const Cp1256& cp1256()
    {
        static const Cp1256 table;
        return table;
    }

    // An open host file, closed when it goes.
    class Fd {
    public:
        explicit Fd(int fd)
            : fd_(fd)
        {
        }
        ~Fd()
        {
            if (fd_ >= 0)
                ::close(fd_);
        }
        Fd(const Fd&) = delete;
        Fd& operator=(const Fd&) = delete;
        int get() const { return fd_; }

    private:
        int fd_;
    };

    // Opens an existing regular file; anything else there (a folder, a device) is no file.
    // Never blocks on a pipe.
    int openFile(const fs::path& host, int flags, struct stat& st)
    {
        const int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            if (errno == EISDIR || errno == ENXIO)
                throw PlatformError(QStringLiteral("File not found"));
            throw osError(errno, host, Sought::File);
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw PlatformError(QStringLiteral("File not found"));
        }
        return fd;
    }

    void writeAll(int fd, const char* data, qsizetype size, const fs::path& host)
    {
        if (faults::armed && faults::hit(FileOperation::Write, host)) [[unlikely]] {
            const qsizetype half = size / 2;
            if (half > 0 && ::write(fd, data, size_t(half)) < 0)
                throw osError(errno, host, Sought::File);
            faults::fail(host);
        }
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size_t(size));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw osError(errno, host, Sought::File);
            }
            data += n;
            size -= n;
        }
    }

    // Reads up to size bytes; fewer only at the end of the file.
    qsizetype readSome(int fd, char* data, qsizetype size, const fs::path& host)
    {
        qsizetype got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, data + got, size_t(size - got));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw osError(errno, host, Sought::File);
            }
            if (n == 0)
                break;
            got += n;
        }
        return got;
    }

    // A file that is not to be written: marked read-only (no write permission for its owner,
    // which holds for every user) or one this user may not write.
    void refuseReadOnly(const fs::path& host, const struct stat& st)
    {
        if (!(st.st_mode & S_IWUSR) || ::access(host.c_str(), W_OK) != 0)
            throw osError(EACCES, host, Sought::File);
    }

    // The names the program gives a file only while it writes it: a whole file's temporary name,
    // and the name of a file written piece by piece until it is whole.
    const QString TemporaryPrefix = QStringLiteral(".darvenk-");
    const QString TemporarySuffix = QStringLiteral(".tmp");
    const QString UnfinishedSuffix = QStringLiteral(".part");

    bool isWholeFileTemporary(const std::string& name)
    {
        return name.starts_with(TemporaryPrefix.toStdString())
            && name.ends_with(TemporarySuffix.toStdString());
    }

    // A whole file being written before it takes its name: one without a name where the file
    // system can make such a file, so that nothing of it outlives a crash, else one under a
    // temporary name of the program's own beside it. What has not taken its name when the object
    // goes is removed.
    class PendingFile {
    public:
        explicit PendingFile(const fs::path& host)
            : host_(host)
        {
            fd_ = ::open(host.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                return;
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                throw osError(errno, host, Sought::File);
            for (int tries = 0; fd_ < 0; ++tries) {
                temp_ = temporaryName();
                fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd_ < 0 && (errno != EEXIST || tries == 100)) {
                    temp_.clear();
                    throw osError(errno, host, Sought::File);
                }
            }
        }
        ~PendingFile()
        {
            if (fd_ >= 0)
                ::close(fd_);
            if (!temp_.empty())
                ::unlink(temp_.c_str());
        }
        PendingFile(const PendingFile&) = delete;
        PendingFile& operator=(const PendingFile&) = delete;

        int fd() const { return fd_; }

        // Takes the target's name at once, replacing the file there.
        void replace(Sync sync)
        {
            written(sync);
            while (temp_.empty()) {
                const fs::path name = temporaryName();
                if (link(name))
                    temp_ = name;
                else if (errno != EEXIST)
                    throw osError(errno, host_, Sought::File);
            }
            close();
            if (::rename(temp_.c_str(), host_.c_str()) != 0)
                throw osError(errno, host_, Sought::File);
            temp_.clear();
        }

        // Takes the target's name only while it is free: a name taken meanwhile is left alone.
        void create()
        {
            written(Sync::Later);
            if (temp_.empty()) {
                if (!link(host_))
                    throw osError(errno, host_, Sought::File);
                return;
            }
            close();
            if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, host_.c_str(), RENAME_NOREPLACE) != 0) {
                if (errno != EINVAL && errno != ENOSYS)
                    throw osError(errno, host_, Sought::File);
                // Nor a rename of that kind: a second name, then the temporary one goes.
                if (::link(temp_.c_str(), host_.c_str()) != 0)
                    throw osError(errno, host_, Sought::File);
                ::unlink(temp_.c_str());
            }
            temp_.clear();
        }

    private:
        fs::path temporaryName() const
        {
            const quint64 salt = QRandomGenerator::global()->generate64();
            return host_.parent_path()
                / (TemporaryPrefix + QString::number(salt, 16) + TemporarySuffix).toStdString();
        }
        // All bytes are in: on the disk too when synced each.
        void written(Sync sync) const
        {
            if (sync == Sync::EachFile && ::fsync(fd_) != 0)
                throw osError(errno, host_, Sought::File);
            faults::check(FileOperation::Rename, host_);
        }
        // A name for the file without one.
        bool link(const fs::path& name) const
        {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        }
        void close()
        {
            const int fd = fd_;
            fd_ = -1;
            if (::close(fd) != 0)
                throw osError(errno, host_, Sought::File);
        }

        fs::path host_;
        fs::path temp_; // the temporary name, while it has one
        int fd_ = -1;
    };

    // Creates or replaces a whole file: the target's name holds the earlier file until the new one
    // is all written (and, synced each, on the disk), then the new one at once.
    void replaceFile(const fs::path& host, Sync sync, const std::function<void(int fd)>& fill)
    {
        struct stat st;
        const fs::path folder = host.parent_path();
        if (::stat(folder.c_str(), &st) != 0)
            throw osError(errno, folder, Sought::Folder);
        if (!S_ISDIR(st.st_mode))
            throw osError(ENOTDIR, folder, Sought::Folder);
        mode_t earlier = 0;
        if (::stat(host.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                throw osError(EISDIR, host, Sought::File);
            refuseReadOnly(host, st);
            earlier = st.st_mode & 07777;
        } else if (errno != ENOENT) {
            throw osError(errno, host, Sought::File);
        }
        PendingFile out(host);
        // A replaced file keeps its mode.
        if (earlier && ::fchmod(out.fd(), earlier) != 0)
            throw osError(errno, host, Sought::File);
        fill(out.fd());
        out.replace(sync);
    }

    // Makes a new file through fill, which takes its name only once it is whole and only while
    // that is free.
    void newFile(const fs::path& host, const std::function<void(int fd)>& fill)
    {
        // A path taken (a folder or a link too) is refused before anything is written.
        struct stat st;
        if (::lstat(host.c_str(), &st) == 0)
            throw osError(EEXIST, host, Sought::File);
        PendingFile out(host);
        fill(out.fd());
        out.create();
    }

    // Writes the source file's bytes into out, whose mode becomes the source's (one that a later
    // copy may replace).
    void copyInto(int out, int in, const struct stat& st, const fs::path& from, const fs::path& to)
    {
        if (::fchmod(out, (st.st_mode & 0777) | S_IWUSR) != 0)
            throw osError(errno, to, Sought::File);
        if (faults::armed && faults::hit(FileOperation::Write, to)) [[unlikely]] {
            if (::copy_file_range(in, nullptr, out, nullptr, size_t(st.st_size / 2), 0) < 0)
                throw osError(errno, to, Sought::File);
            faults::fail(to);
        }
        // The kernel copies on its own where it can; else through a buffer, from where it stopped.
        while (true) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF)
                throw osError(errno, to, Sought::File);
            break;
        }
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        while (const qsizetype n = readSome(in, buffer.data(), buffer.size(), from))
            writeAll(out, buffer.constData(), n, to);
    }

    QByteArray encode(const QString& text, TextFormat format, bool withMark)
    {
        if (format == TextFormat::Ansi)
            return encodeAnsi(text);
        QByteArray out = encodeUnicode(text);
        return withMark ? out : out.mid(2);
    }
}

QByteArray encodeAnsi(const QString& text)
{
    const auto& t = cp1256();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const auto it = t.fromUnicode.constFind(u);
        out.append(it == t.fromUnicode.constEnd() ? '?' : it.value());
    }
    return out;
}

QString decodeAnsi(const QByteArray& bytes)
{
    const auto& t = cp1256();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(t.toUnicode[uchar(bytes[i])]);
    return out;
}

QByteArray encodeUnicode(const QString& text)
{
    // Filled in place: the whole pages of a collection go through here.
    QByteArray out(2 + text.size() * 2, Qt::Uninitialized);
    char* d = out.data();
    *d++ = char(0xFF);
    *d++ = char(0xFE);
    for (const QChar c : text) {
        *d++ = char(c.unicode() & 0xFF);
        *d++ = char(c.unicode() >> 8);
    }
    return out;
}

QString decodeUnicode(const QByteArray& bytes)
{
    qsizetype start = 0;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
        start = 2;
    const qsizetype n = (bytes.size() - start) / 2;
    QString out(n, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QChar(char16_t(uchar(bytes[start + 2 * i]) | (uchar(bytes[start + 2 * i + 1]) << 8)));
    return out;
}

bool FileSystem::fileExists(const QString& path) const
{
    if (path.isEmpty())
        return false;
    try {
        std::error_code ec;
        return fs::is_regular_file(Paths::toHost(path), ec);
    } catch (const PlatformError&) {
        return false;
    }
}

bool FileSystem::folderExists(const QString& path) const
{
    if (path.isEmpty())
        return false;
    try {
        std::error_code ec;
        return fs::is_directory(Paths::toHost(path), ec);
    } catch (const PlatformError&) {
        return false;
    }
}

QByteArray readHostFile(const fs::path& host)
{
    struct stat st;
    const Fd in(openFile(host, O_RDONLY, st));
    QByteArray bytes;
    qsizetype size = 0;
    bytes.resize(qsizetype(st.st_size) + 1);
    // Read on past the size first seen, as long as the file gives more.
    while (true) {
        size += readSome(in.get(), bytes.data() + size, bytes.size() - size, host);
        if (size < bytes.size())
            break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(size);
    return bytes;
}

QByteArray FileSystem::readBytes(const QString& path) const
{
    return readHostFile(Paths::toHost(path));
}

QString FileSystem::readAll(const QString& path, TextFormat format) const
{
    const QByteArray bytes = readBytes(path);
    return format == TextFormat::Ansi ? decodeAnsi(bytes) : decodeUnicode(bytes);
}

void FileSystem::writeText(const QString& path, const QString& text, TextFormat format, Sync sync) const
{
    const fs::path host = Paths::toHost(path);
    const QByteArray bytes = encode(text, format, true);
    faults::check(FileOperation::Create, host);
    replaceFile(host, sync, [&](int fd) { writeAll(fd, bytes.constData(), bytes.size(), host); });
}

void FileSystem::createText(const QString& path, const QString& text, TextFormat format) const
{
    const fs::path host = Paths::toHost(path);
    const QByteArray bytes = encode(text, format, true);
    faults::check(FileOperation::Create, host);
    newFile(host, [&](int fd) { writeAll(fd, bytes.constData(), bytes.size(), host); });
}

void FileSystem::appendText(const QString& path, const QString& text, TextFormat format) const
{
    const fs::path host = Paths::toHost(path);
    faults::check(FileOperation::Append, host);
    struct stat st;
    const Fd out(openFile(host, O_WRONLY | O_APPEND, st));
    refuseReadOnly(host, st);
    const QByteArray bytes = encode(text, format, false);
    // An append lands whole or not at all: one that stops part way (a full disk) is cut off again,
    // so that the next one does not run on from half a line.
    try {
        writeAll(out.get(), bytes.constData(), bytes.size(), host);
    } catch (const PlatformError&) {
        if (::ftruncate(out.get(), st.st_size) != 0) {
            // The write's own failure is the one to report.
        }
        throw;
    }
}

namespace {
    // The names of a folder's entries of one kind, in the host's listing order. A name that no
    // path text can hold is left out: whatever is done with the names later could only reach
    // another file through it.
    QStringList listFolder(const QString& path, bool folders)
    {
        const fs::path host = Paths::toHost(path);
        faults::check(FileOperation::List, host, true);
        std::error_code ec;
        QStringList names;
        fs::directory_iterator it(host, ec), end;
        if (ec)
            throw osError(ec.value(), host, Sought::Folder);
        for (; it != end; it.increment(ec)) {
            if (ec)
                throw osError(ec.value(), host, Sought::Folder);
            std::error_code fec;
            if (!(folders ? it->is_directory(fec) : it->is_regular_file(fec)))
                continue;
            if (const std::optional<QString> name = Paths::nameText(it->path().filename()))
                names << *name;
        }
        if (ec)
            throw osError(ec.value(), host, Sought::Folder);
        return names;
    }
}

QStringList FileSystem::folderFiles(const QString& path) const
{
    return listFolder(path, false);
}

QStringList FileSystem::subFolders(const QString& path) const
{
    QStringList names = listFolder(path, true);
    names.sort(Qt::CaseInsensitive);
    return names;
}

void FileSystem::makeFolder(const QString& path) const
{
    const fs::path host = Paths::toHost(path);
    const QString taken = QStringLiteral("Path/File access error");
    struct stat st;
    if (::stat(host.c_str(), &st) == 0)
        throw PlatformError(taken);
    faults::check(FileOperation::MakeFolder, host, true);
    if (::mkdir(host.c_str(), 0777) != 0)
        throw errno == EEXIST ? PlatformError(taken) : osError(errno, host, Sought::Folder);
}

void FileSystem::copyFile(const QString& source, const QString& target, Sync sync) const
{
    const fs::path from = Paths::toHost(source);
    const fs::path to = Paths::toHost(target);
    faults::check(FileOperation::Copy, to);
    struct stat st;
    const Fd in(openFile(from, O_RDONLY, st));
    struct stat tst;
    if (::stat(to.c_str(), &tst) == 0 && tst.st_dev == st.st_dev && tst.st_ino == st.st_ino)
        throw osError(EACCES, to, Sought::File);
    replaceFile(to, sync, [&](int out) { copyInto(out, in.get(), st, from, to); });
}

void FileSystem::copyToNewFile(const QString& source, const QString& target) const
{
    const fs::path from = Paths::toHost(source);
    const fs::path to = Paths::toHost(target);
    faults::check(FileOperation::Copy, to);
    struct stat st;
    const Fd in(openFile(from, O_RDONLY, st));
    newFile(to, [&](int out) { copyInto(out, in.get(), st, from, to); });
}

void FileSystem::flushToDisk(const QString& folder) const
{
    const fs::path host = Paths::toHost(folder);
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw osError(errno, host, Sought::Folder);
    const Fd open(fd);
    if (::syncfs(fd) != 0)
        throw osError(errno, host, Sought::Folder);
}

void FileSystem::renameFile(const QString& from, const QString& to) const
{
    const fs::path source = Paths::toHost(from);
    const fs::path target = Paths::toHost(to);
    faults::check(FileOperation::Rename, target);
    struct stat st;
    const Fd file(openFile(source, O_RDONLY, st));
    if (::fsync(file.get()) != 0)
        throw osError(errno, source, Sought::File);
    if (::rename(source.c_str(), target.c_str()) != 0)
        throw osError(errno, target, Sought::File);
}

void FileSystem::removeTemporaryFiles(const QString& folder) const
{
    const fs::path host = Paths::toHost(folder);
    faults::check(FileOperation::List, host, true);
    std::error_code ec;
    std::vector<fs::path> left;
    fs::directory_iterator it(host, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (isWholeFileTemporary(it->path().filename().native()) && it->is_regular_file(fec))
            left.push_back(it->path());
    }
    if (ec)
        throw osError(ec.value(), host, Sought::Folder);
    for (const fs::path& p : left)
        if (::unlink(p.c_str()) != 0 && errno != ENOENT)
            throw osError(errno, p, Sought::File);
}

void FileSystem::deleteFile(const QString& path) const
{
    const fs::path host = Paths::toHost(path);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0)
        throw osError(errno, host, Sought::File);
    if (!S_ISREG(st.st_mode))
        throw PlatformError(QStringLiteral("File not found"));
    if (::unlink(host.c_str()) != 0)
        throw osError(errno, host, Sought::File);
}

bool FileSystem::sameFile(const QString& a, const QString& b) const
{
    try {
        std::error_code ec;
        return fs::equivalent(Paths::toHost(a), Paths::toHost(b), ec) && !ec;
    } catch (const PlatformError&) {
        return false;
    }
}

bool isTemporaryName(const QString& name)
{
    return name.startsWith(TemporaryPrefix);
}

QString unfinishedPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QChar('\\')) + 1;
    return path.left(slash) + TemporaryPrefix + path.mid(slash) + UnfinishedSuffix;
}

const FileSystem& created(const std::unique_ptr<FileSystem>& fso)
{
    if (!fso)
        throw PlatformError(QStringLiteral("Object variable not set"));
    return *fso;
}

}
