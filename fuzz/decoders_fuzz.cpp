// The Windows-1256 and UTF-16 texts: for any bytes the decoders give the characters the code page's
// table and the byte pairs give, the encoders give back the same bytes, a character the code page
// cannot hold becomes "?", and a text written to a file and read again (appended to, too) is the same.
#include "FuzzCommon.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Windows-1256 above 7 bits, byte 0x80 first; below, every byte is its own character.
// clang-format off
const char16_t upper[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};
// clang-format on

char16_t ansiChar(uint8_t b)
{
    return b < 0x80 ? char16_t(b) : upper[b - 0x80];
}

QString decodeAnsiStepByStep(const QByteArray& bytes)
{
    QString s;
    for (const char b : bytes)
        s += QChar(ansiChar(uint8_t(b)));
    return s;
}

// Each character, a surrogate pair taken as one, as its byte or "?".
QByteArray encodeAnsiStepByStep(const QString& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        char b = '?';
        for (int k = 0; k < 256; ++k) {
            if (ansiChar(uint8_t(k)) == c) {
                b = char(k);
                break;
            }
        }
        out += b;
    }
    return out;
}

QString decodeUnicodeStepByStep(const QByteArray& bytes)
{
    const qsizetype from = bytes.startsWith("\xFF\xFE") ? 2 : 0;
    QString s;
    for (qsizetype i = from; i + 1 < bytes.size(); i += 2)
        s += QChar(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return s;
}

QByteArray littleEndian(const QString& text)
{
    QByteArray out;
    for (const QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

fuzz::ScratchDrive* scratch = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = fuzz::keptForTheRun<fuzz::ScratchDrive>("decoders");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int kind = in.ConsumeIntegralInRange(0, 7);
    const std::string raw = in.ConsumeRemainingBytesAsString();
    const QByteArray bytes(raw.data(), qsizetype(raw.size()));

    const QString ansi = platform::decodeAnsi(bytes);
    fuzz::expectEqual("Windows-1256 bytes read as the table gives them", decodeAnsiStepByStep(bytes), ansi);
    fuzz::expect("Windows-1256 characters are written as the bytes they were read from",
        platform::encodeAnsi(ansi) == bytes);

    const QString wide = platform::decodeUnicode(bytes);
    fuzz::expectEqual("UTF-16 bytes read pair by pair", decodeUnicodeStepByStep(bytes), wide);
    fuzz::expect("UTF-16 characters are written as their pairs",
        platform::encodeUnicode(wide) == "\xFF\xFE" + littleEndian(wide));

    // Any characters written in the code page: what it holds, and "?" for the rest.
    fuzz::expect("a character the code page cannot hold becomes \"?\"",
        platform::encodeAnsi(wide) == encodeAnsiStepByStep(wide));

    if (kind == 0) {
        // Through a file: written whole, then appended to.
        const platform::FileSystem fso;
        const QString file = QStringLiteral("C:\\text.txt");
        const qsizetype half = wide.size() / 2;
        for (const platform::TextFormat format :
            { platform::TextFormat::Ansi, platform::TextFormat::Unicode }) {
            const bool unicode = format == platform::TextFormat::Unicode;
            const QString text = unicode ? wide : ansi;
            fso.writeText(file, text.left(half), format);
            fso.appendText(file, text.mid(half), format);
            fuzz::expectEqual(unicode ? "a Unicode file reads as written and appended"
                                      : "an ANSI file reads as written and appended",
                text, fso.readAll(file, format));
        }
    }
    return 0;
}
