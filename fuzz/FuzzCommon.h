#pragma once
// Shared by the fuzz targets: their start-up (the application, a scratch drive, what they keep for the
// run) and how a broken rule is reported.

#include "platform/Paths.h"

#include <QApplication>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

// The sanitizers' settings for every run: no stacks kept for allocations and a quarantine of freed
// memory of 4 MB in place of 30 frames and 256 MB, which took a third of the time of the RTF targets
// and most of their memory. Replaying a found case with ASAN_OPTIONS=malloc_context_size=30 shows
// where its memory was allocated and freed.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=0:quarantine_size_mb=4";
}

namespace fuzz {

// The only drive, C:, is a new folder of the target's own under the temporary folder, removed with
// it.
struct ScratchDrive {
    std::filesystem::path root;
    explicit ScratchDrive(const char* name)
    {
        std::string t
            = (std::filesystem::temp_directory_path() / (std::string("darvenk-") + name + "-XXXXXX"))
                  .string();
        root = ::mkdtemp(t.data());
        platform::Paths::clearDrives();
        platform::Paths::setDrive(QChar('C'), root);
    }
    ~ScratchDrive() { std::filesystem::remove_all(root); }
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;
};

// What a target keeps for the whole run (its scratch drive, its session), made by its
// LLVMFuzzerInitialize; the exit destroys it, and a scratch drive's folder with it.
template <class T, class... Args>
T* keptForTheRun(Args&&... args)
{
    static T* kept = nullptr;
    kept = new T(std::forward<Args>(args)...);
    std::atexit([] { delete kept; });
    return kept;
}

// Fonts, pictures and widgets need an application; it lives for the whole run.
inline void startApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "darvenk_fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// Qt's own warnings (a picture that does not decode, a font not found) would fill the log of a run.
inline void quietMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
            std::abort();
        }
    });
}

inline QByteArray shown(const QString& s, qsizetype limit = 400)
{
    QByteArray out;
    for (qsizetype i = 0; i < s.size() && i < limit; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x20 && c < 0x7F && c != '\\')
            out += char(c);
        else
            out += "\\u{" + QByteArray::number(c, 16) + "}";
    }
    if (s.size() > limit)
        out += "...";
    return out;
}

[[noreturn]] inline void fail(const char* rule, const QString& expected, const QString& actual)
{
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    std::fprintf(stderr, "\n*** broken rule: %s\n    first difference at %lld (sizes %lld and %lld)\n", rule,
        (long long)at, (long long)expected.size(), (long long)actual.size());
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    std::fprintf(stderr, "    expected: %s\n    actual:   %s\n", shown(expected.mid(from)).constData(),
        shown(actual.mid(from)).constData());
    std::abort();
}

inline void expectEqual(const char* rule, const QString& expected, const QString& actual)
{
    if (expected != actual)
        fail(rule, expected, actual);
}

inline void expect(const char* rule, bool ok)
{
    if (!ok)
        fail(rule, QString(), QString());
}

// The document's text as the rich text control gives it.
inline QString plain(const QTextDocument& doc)
{
    QString t = doc.toRawText();
    t.replace(QChar(QChar::ObjectReplacementCharacter), QChar(' '));
    t.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return t;
}

// Per paragraph: its direction as resolved and its alignment on the page ('-' for none of its own).
inline QString paragraphs(const QTextDocument& doc)
{
    QString s;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const bool rtl = b.textDirection() == Qt::RightToLeft;
        char a = '-';
        if (f.hasProperty(QTextFormat::BlockAlignment)) {
            const Qt::Alignment al = f.alignment();
            if (al & Qt::AlignHCenter)
                a = 'c';
            else if (al & Qt::AlignJustify)
                a = 'j';
            else {
                const bool right = al & Qt::AlignRight;
                a = (al & Qt::AlignAbsolute) ? (right ? 'r' : 'l') : (right != rtl ? 'r' : 'l');
            }
        }
        s += QLatin1Char(a);
        s += QLatin1Char(rtl ? 'R' : 'L');
    }
    return s;
}

// ---- texts made from the input ----

// The routines that take their input in blocks read this many characters at a time.
constexpr qsizetype BlockLength = qsizetype(1) << 16;

// A text of pieces, each input byte picking one, so that the marks and words a routine looks for
// meet one another far more often than in random characters. With longRuns, byte 255 (at most
// twice) stands for a run of letters a few characters short of or past a block, which takes the
// next pieces across the point where a routine starts its next block.
inline QString piecesText(
    FuzzedDataProvider& in, std::initializer_list<QStringView> pieces, size_t most, bool longRuns = false)
{
    QString s;
    int runs = 0;
    for (size_t n = 0; n < most && in.remaining_bytes() > 0; ++n) {
        const uint8_t b = in.ConsumeIntegral<uint8_t>();
        if (longRuns && b == 255 && runs < 2) {
            ++runs;
            const qsizetype target
                = (s.size() / BlockLength + 1) * BlockLength - 24 + in.ConsumeIntegral<uint8_t>() % 48;
            if (target > s.size())
                s += QString(target - s.size(), QChar(u'w'));
            continue;
        }
        s += pieces.begin()[b % pieces.size()];
    }
    return s;
}

// The rest of the input as UTF-16 code units, lone surrogates and all.
inline QString wideText(FuzzedDataProvider& in, size_t most = 1 << 20)
{
    const std::string bytes = in.ConsumeBytesAsString(std::min(most * 2, in.remaining_bytes()));
    QString s(qsizetype(bytes.size() / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
    return s;
}

// A text for a routine: of pieces; for one input in four, of any characters; for one in sixteen,
// of pieces with long runs.
inline QString someText(FuzzedDataProvider& in, std::initializer_list<QStringView> pieces, size_t most = 4096)
{
    const int kind = in.ConsumeIntegralInRange(0, 15);
    if (kind < 4)
        return wideText(in, most);
    return piecesText(in, pieces, most, kind == 4);
}

}
