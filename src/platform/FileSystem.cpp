#include "platform/FileSystem.h"

#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <QHash>
#include <QStringDecoder>

#include <array>
#include <fstream>
#include <system_error>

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

    QByteArray readBytes(const QString& path)
    {
        const fs::path host = Paths::toHost(path);
        std::error_code ec;
        if (!fs::is_regular_file(host, ec))
            throw PlatformError(QStringLiteral("File not found"));
        std::ifstream in(host, std::ios::binary);
        if (!in)
            throw PlatformError(QStringLiteral("Permission denied"));
        const auto size = fs::file_size(host, ec);
        QByteArray bytes;
        bytes.resize(qsizetype(ec ? 0 : size));
        in.read(bytes.data(), bytes.size());
        bytes.resize(qsizetype(in.gcount()));
        return bytes;
    }

    void writeBytes(const fs::path& host, const QByteArray& bytes, std::ios::openmode mode)
    {
        std::ofstream out(host, std::ios::binary | mode);
        if (!out)
            throw PlatformError(QStringLiteral("Permission denied"));
        out.write(bytes.constData(), bytes.size());
        out.close();
        if (!out)
            throw PlatformError(QStringLiteral("Device I/O error"));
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
    QByteArray out;
    out.reserve(2 + text.size() * 2);
    out.append(char(0xFF)).append(char(0xFE));
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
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

QString FileSystem::readAll(const QString& path, TextFormat format) const
{
    const QByteArray bytes = readBytes(path);
    return format == TextFormat::Ansi ? decodeAnsi(bytes) : decodeUnicode(bytes);
}

void FileSystem::writeText(const QString& path, const QString& text, TextFormat format) const
{
    const fs::path host = Paths::toHost(path);
    std::error_code ec;
    if (fs::is_directory(host, ec))
        throw PlatformError(QStringLiteral("Permission denied"));
    if (!fs::is_directory(host.parent_path(), ec))
        throw PlatformError(QStringLiteral("Path not found"));
    // Write beside the target and move it in place, so a failed write never leaves half a file.
    fs::path temp = host;
    temp += ".darvenk-tmp";
    writeBytes(temp, encode(text, format, true), std::ios::trunc);
    fs::rename(temp, host, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw PlatformError(QStringLiteral("Permission denied"));
    }
}

void FileSystem::appendText(const QString& path, const QString& text, TextFormat format) const
{
    const fs::path host = Paths::toHost(path);
    std::error_code ec;
    if (!fs::is_regular_file(host, ec))
        throw PlatformError(QStringLiteral("File not found"));
    writeBytes(host, encode(text, format, false), std::ios::app);
}

namespace {
    // The names of a folder's entries of one kind, in the host's listing order.
    QStringList listFolder(const QString& path, bool folders)
    {
        const fs::path host = Paths::toHost(path);
        std::error_code ec;
        if (!fs::is_directory(host, ec))
            throw PlatformError(QStringLiteral("Path not found"));
        QStringList names;
        fs::directory_iterator it(host, ec), end;
        if (ec)
            throw PlatformError(QStringLiteral("Permission denied"));
        for (; it != end; it.increment(ec)) {
            if (ec)
                break;
            std::error_code fec;
            if (folders ? it->is_directory(fec) : it->is_regular_file(fec))
                names << QString::fromStdString(it->path().filename().string());
        }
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
    std::error_code ec;
    if (fs::exists(host, ec))
        throw PlatformError(QStringLiteral("Path/File access error"));
    if (!fs::create_directory(host, ec) || ec)
        throw PlatformError(QStringLiteral("Path not found"));
}

void FileSystem::copyFile(const QString& source, const QString& target) const
{
    const fs::path from = Paths::toHost(source);
    const fs::path to = Paths::toHost(target);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec))
        throw PlatformError(QStringLiteral("File not found"));
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec))
        throw PlatformError(QStringLiteral("Permission denied"));
    if (!fs::is_directory(to.parent_path(), ec))
        throw PlatformError(QStringLiteral("Path not found"));
    fs::path temp = to;
    temp += ".darvenk-tmp";
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(temp, to, ec);
    if (ec) {
        std::error_code rec;
        fs::remove(temp, rec);
        throw PlatformError(QStringLiteral("Permission denied"));
    }
}

void FileSystem::deleteFile(const QString& path) const
{
    const fs::path host = Paths::toHost(path);
    std::error_code ec;
    if (!fs::is_regular_file(host, ec))
        throw PlatformError(QStringLiteral("File not found"));
    if (!fs::remove(host, ec) || ec)
        throw PlatformError(QStringLiteral("Permission denied"));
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
