#include "platform/FileSystem.h"

#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <functional>
#include <system_error>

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

    // A file written whole under a name of its own beside the target, which takes the target's
    // place by a rename; on every failure that file alone is removed and the target stays.
    void replaceUnsynced(const fs::path& host, const std::function<void(int fd)>& fill)
    {
        const fs::path folder = host.parent_path();
        fs::path temp;
        int fd = -1;
        for (int tries = 0; fd < 0; ++tries) {
            const quint64 salt = QRandomGenerator::global()->generate64();
            temp = folder / (".darvenk-" + QByteArray::number(salt, 16).toStdString() + ".tmp");
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && (errno != EEXIST || tries == 100))
                throw osError(errno, host, Sought::File);
        }
        try {
            try {
                fill(fd);
            } catch (...) {
                ::close(fd);
                throw;
            }
            if (::close(fd) != 0)
                throw osError(errno, host, Sought::File);
            if (::rename(temp.c_str(), host.c_str()) != 0)
                throw osError(errno, host, Sought::File);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    }

    // Creates or replaces a whole file. Synced each, it goes through the toolkit's atomic
    // writer: the bytes go to a temporary file of the writer's own, which takes the target's
    // place only when all is written and on the disk; on every failure that temporary file alone
    // is removed and the target stays.
    void replaceFile(const fs::path& host, Sync sync, const std::function<void(int fd)>& fill)
    {
        struct stat st;
        const fs::path folder = host.parent_path();
        if (::stat(folder.c_str(), &st) != 0)
            throw osError(errno, folder, Sought::Folder);
        if (!S_ISDIR(st.st_mode))
            throw osError(ENOTDIR, folder, Sought::Folder);
        if (::stat(host.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                throw osError(EISDIR, host, Sought::File);
            refuseReadOnly(host, st);
        } else if (errno != ENOENT) {
            throw osError(errno, host, Sought::File);
        }
        if (sync == Sync::Later) {
            replaceUnsynced(host, fill);
            return;
        }
        QSaveFile out(QFile::decodeName(QByteArray::fromStdString(host.native())));
        errno = 0;
        if (!out.open(QIODevice::WriteOnly))
            throw osError(errno ? errno : EACCES, host, Sought::File);
        fill(out.handle());
        errno = 0;
        if (!out.commit())
            throw osError(errno ? errno : EIO, host, Sought::File);
    }

    // Makes a new file through fill, under its name from the start (a file made without a name and
    // named once written costs the file system several times as much): a name taken meanwhile is
    // left alone, and a file whose writing fails is removed again, so none is left half written.
    void newFile(const fs::path& host, const std::function<void(int fd)>& fill)
    {
        // The open itself refuses any path taken (a folder or a link too) and a missing folder.
        const Fd out(::open(host.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666));
        if (out.get() < 0)
            throw osError(errno, host, Sought::File);
        try {
            fill(out.get());
        } catch (...) {
            ::unlink(host.c_str());
            throw;
        }
    }

    // Writes the source file's bytes into out, whose mode becomes the source's (one that a later
    // copy may replace).
    void copyInto(int out, int in, const struct stat& st, const fs::path& from, const fs::path& to)
    {
        if (::fchmod(out, (st.st_mode & 0777) | S_IWUSR) != 0)
            throw osError(errno, to, Sought::File);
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
    replaceFile(host, sync, [&](int fd) { writeAll(fd, bytes.constData(), bytes.size(), host); });
}

void FileSystem::createText(const QString& path, const QString& text, TextFormat format) const
{
    const fs::path host = Paths::toHost(path);
    const QByteArray bytes = encode(text, format, true);
    newFile(host, [&](int fd) { writeAll(fd, bytes.constData(), bytes.size(), host); });
}

void FileSystem::appendText(const QString& path, const QString& text, TextFormat format) const
{
    const fs::path host = Paths::toHost(path);
    struct stat st;
    const Fd out(openFile(host, O_WRONLY | O_APPEND, st));
    refuseReadOnly(host, st);
    const QByteArray bytes = encode(text, format, false);
    writeAll(out.get(), bytes.constData(), bytes.size(), host);
}

namespace {
    // The names of a folder's entries of one kind, in the host's listing order. A name that no
    // path text can hold is left out: whatever is done with the names later could only reach
    // another file through it.
    QStringList listFolder(const QString& path, bool folders)
    {
        const fs::path host = Paths::toHost(path);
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
    if (::mkdir(host.c_str(), 0777) != 0)
        throw errno == EEXIST ? PlatformError(taken) : osError(errno, host, Sought::Folder);
}

void FileSystem::copyFile(const QString& source, const QString& target, Sync sync) const
{
    const fs::path from = Paths::toHost(source);
    const fs::path to = Paths::toHost(target);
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

const FileSystem& created(const std::unique_ptr<FileSystem>& fso)
{
    if (!fso)
        throw PlatformError(QStringLiteral("Object variable not set"));
    return *fso;
}

}
