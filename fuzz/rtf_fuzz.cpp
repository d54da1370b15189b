// The RTF reader on any bytes: it never crashes, hangs or runs away with memory, and what the writer
// makes of the document reads back to the same text and paragraphs.
#include "FuzzCommon.h"

#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <memory>

using namespace platform::rtf;

namespace {

std::unique_ptr<QTextDocument> load(const QString& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    readRtf(rtf, c, ReadMode::Document);
    return doc;
}

uint64_t mix(const uint8_t* data, size_t size)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bytes as a file holds them; after a UTF-16 byte order mark, characters as a text in memory
    // may hold them.
    const bool wide = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    const QString rtf = wide
        ? QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 2), qsizetype((size - 2) / 2))
        : QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto doc = load(rtf);
    const QString text = fuzz::plain(*doc);
    fuzz::expectEqual("the text read alone is the document's text", doc->toRawText(), readRtfText(rtf));
    for (const QChar c : doc->toRawText()) {
        const char16_t u = c.unicode();
        if (u == '\r' || u == '\n' || u == 0xFDD0 || u == 0xFDD1 || u == 0x2028)
            fuzz::fail("no breaks, frame marks or line separators inside a paragraph", QString(), text);
    }

    // The whole document written and read back.
    const QString out = writeRtf(*doc);
    fuzz::expect("written RTF is RTF", isRtf(out));
    for (const QChar c : out)
        fuzz::expect("written RTF is ASCII", c.unicode() < 0x80);
    const auto back = load(out);
    fuzz::expectEqual("round trip keeps the text", text, fuzz::plain(*back));
    fuzz::expectEqual("round trip keeps the paragraphs", fuzz::paragraphs(*doc), fuzz::paragraphs(*back));
    fuzz::expectEqual("writing what was read back gives the same RTF", out, writeRtf(*back));

    // A range of it.
    const uint64_t h = mix(data, size);
    const int count = doc->characterCount(); // the last position is the end of the document
    const int start = int(h % uint64_t(count));
    const int end = start + int((h >> 32) % uint64_t(count - start));
    const auto part = load(writeRtf(*doc, start, end));
    QString raw = doc->toRawText().mid(start, end - start);
    raw.replace(QChar(QChar::ObjectReplacementCharacter), QChar(' '));
    raw.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    fuzz::expectEqual("a written range reads back as the range's text", raw, fuzz::plain(*part));

    // Inserted into a text: the text around it stays, and the inserted text is the same.
    QTextDocument host;
    QTextCursor c(&host);
    insertPlainText(c, QStringLiteral("ab\ncd"));
    const int at = int((h >> 16) % 6);
    c.setPosition(at);
    readRtf(rtf, c, ReadMode::Insert);
    const QString around = QStringLiteral("ab\r\ncd");
    const int textAt = at > 2 ? at + 1 : at;
    fuzz::expectEqual("inserted RTF reads the same text", around.left(textAt) + text + around.mid(textAt),
        fuzz::plain(host));
    fuzz::expect(
        "the cursor ends after the inserted content", c.position() == host.characterCount() - 1 - (5 - at));
    return 0;
}
