/*
 * Builds a small collection and its source files on the current drive, writes it through
 * core::makeTitle(), then reads the result back from a DriveState. makeDrive() lays down the
 * folders and media, prepare() must run before each makeFile(), and told() and indexLines() turn
 * the written files into text that two runs can be compared by. Names are drawn from a counter
 * that prepare() restarts, and the readers mask them where a second try would draw others.
 */
#include "faults/WriterRoad.h"

#include "core/CollectionWriter.h"
#include "core/RandomNames.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "support/MakeFile.h"

#include <QFile>
#include <QRegularExpression>

#include <filesystem>

using core::Collection;
using core::Entry;
using core::Session;

namespace {
const QString kMain = QStringLiteral(">>> تيتر اصلي");
const QString kEnd = QStringLiteral(">>> پايان تيتر");

// The drawn names, which a second try draws anew.
const QRegularExpression kDrawn(QStringLiteral("P\\d{13}"));

// Replaces each drawn name in the text, so "P0000000000003.htm" becomes "P#.htm" and two tries
// that drew different numbers still compare equal.
QString undrawn(QString text)
{
    return text.replace(kDrawn, QStringLiteral("P#"));
}

void writeHost(const QString& pathText, const QByteArray& bytes)
{
    // The folders are made first because opening a QFile for writing does not create them.
    const std::filesystem::path p = platform::Paths::toHost(pathText);
    std::filesystem::create_directories(p.parent_path());
    QFile f(QString::fromStdString(p.string()));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
}

// Absent bytes give an empty string, so callers need no separate check for a missing file.
QString unicodeText(const std::optional<QByteArray>& bytes)
{
    return bytes ? platform::decodeUnicode(*bytes) : QString();
}

WriterRoad::WriterRoad(QString outputBuildFolder)
    : folder_(std::move(outputBuildFolder))
{
    // "C:\out" -> "out/"
    relative_ = QString(folder_).mid(3).replace(QChar('\\'), QChar('/')).toStdString() + "/";
    // Read from folder_, since the parameter was moved from in the initializer list.
    main_.build = folder_;
}

void WriterRoad::makeDrive() const
{
    for (const char* sub : { "TXT", "_xml", "IMG" })
        std::filesystem::create_directories(
            platform::Paths::toHost(folder_ + QStringLiteral("\\") + QString::fromLatin1(sub)));
    writeHost(QStringLiteral("C:\\m\\song.mp3"), "song");
    writeHost(QStringLiteral("C:\\pics\\a.jpg"), "picture a");
    writeHost(QStringLiteral("C:\\pics\\b.jpg"), "picture b");
}

void WriterRoad::prepare()
{
    session = std::make_unique<Session>();
    support::prepareForMakeFile(*session, main_);
    session->LogMe(QStringLiteral("Ready to make file.")); // the logs exist, as after the start-up
    c = support::firstCollection();
    int next = 0;
    // Fills the next slot and steps past it, so afterwards the entry just added is at next - 1.
    // The reference lets the caller set further fields.
    const auto add = [&](const QString& title, const QString& text) -> Entry& {
        Entry& e = c.entry(next++);
        e.title = title;
        e.text = text;
        return e;
    };
    add(QStringLiteral("شناسنامه"), QStringLiteral("کتاب"));
    add(kMain, QStringLiteral("فصل"));
    add(QStringLiteral("عنوان"), QStringLiteral("متن\r\nدوم"));
    add(kEnd, QString());
    // The picture that "{0}" in the next entry's text refers to.
    c.inlinePicturePath(0) = QStringLiteral("C:\\pics\\a.jpg");
    add(QStringLiteral("تصوير"), QStringLiteral("پيش\r\n {0}"));
    Entry& g = add(QStringLiteral("نگارخانه"), QString());
    g.isGallery = true;
    g.sound = QStringLiteral("C:\\m\\song.mp3");
    // The gallery is the sixth entry: next is 6 here and its slots belong to entry 5.
    c.gallerySlot(next - 1, 0) = { QStringLiteral("C:\\pics\\a.jpg"), QStringLiteral("الف") };
    c.gallerySlot(next - 1, 1) = { QStringLiteral("C:\\pics\\b.jpg"), QStringLiteral("ب") };
    drawn_ = 0;
    // The lambda holds this road, so the name source must be reset before the road is destroyed.
    // Padding to 13 digits keeps the names within reach of kDrawn.
    core::setNameSource([this] { return QStringLiteral("P%1").arg(++drawn_, 13, 10, QChar('0')); });
}

bool WriterRoad::makeFile()
{
    return core::makeTitle(c, *session, session->Fso,
        { QStringLiteral("کتاب من"), QStringLiteral("عنوان مجموعه اول در رديف اول:"), {}, {}, {}, {} });
}

QStringList WriterRoad::told(const DriveState& drive) const
{
    QStringList out;
    const QString base = QString::fromStdString(relative_);
    const QRegularExpression named(QStringLiteral("(?i)data/(txt|_xml|img)/(P\\d{13}\\.\\w+)"));
    QStringList queue { base + QStringLiteral("_xml/aTitle1.xml") };
    // The queue grows while it is walked, so its size is read again on each pass. Nothing marks a
    // file as seen; the limit of 100 ends the walk if files name each other in a circle.
    for (qsizetype i = 0; i < queue.size() && i < 100; ++i) {
        const auto it = drive.entries.find(queue[i].toStdString());
        if (it == drive.entries.end() || !it->second) {
            out << undrawn(queue[i]) + QStringLiteral(": missing");
            continue;
        }
        // Pictures and sounds are read as Latin-1, one character for each byte, and are not
        // searched for further names.
        const bool text
            = !queue[i].endsWith(QStringLiteral(".jpg")) && !queue[i].endsWith(QStringLiteral(".mp3"));
        const QString content = text ? unicodeText(it->second) : QString::fromLatin1(*it->second);
        out << undrawn(queue[i]) + QStringLiteral(": ") + undrawn(content);
        if (!text)
            continue;
        for (auto m = named.globalMatch(content); m.hasNext();) {
            const auto match = m.next();
            // The pattern ignores case, so the folder is put back into the spelling makeDrive()
            // uses before the lookup.
            const QString folder = match.captured(1).toLower() == QStringLiteral("img")
                ? QStringLiteral("IMG")
                : match.captured(1).toLower() == QStringLiteral("txt") ? QStringLiteral("TXT")
                                                                       : QStringLiteral("_xml");
            queue << base + folder + QStringLiteral("/") + match.captured(2);
        }
    }
    return out;
}

std::string WriterRoad::indexLines(const DriveState& drive) const
{
    const auto it = drive.entries.find(relative_ + "_xml/Index.xml");
    return unicodeText(it == drive.entries.end() ? std::nullopt : it->second)
        .replace(QRegularExpression(QStringLiteral("(\r\n)+")), QStringLiteral("\r\n"))
        .toStdString();
}
