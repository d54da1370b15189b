// The rich text control's text and selection under any sequence of calls: positions stay in range
// and off the middle of a CRLF, the selected text is the text at the selection, and putting a
// selection's own RTF back over it changes no text.
#include "FuzzCommon.h"

#include "platform/FileSystem.h"
#include "platform/RtfReader.h"
#include "platform/widgets/RichTextBox.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>

using platform::RichTextBox;

namespace {

// The file is taken from the source tree's resource folder, DARVENK_RESOURCES_SOURCE. With ansi
// set, its bytes go through decodeAnsi; otherwise each byte becomes the character of the same
// value, which keeps RTF bytes unchanged for the reader.
QString readResource(const char* name, bool ansi)
{
    const QByteArray bytes = platform::readHostFile(std::filesystem::path(DARVENK_RESOURCES_SOURCE) / name);
    return ansi ? platform::decodeAnsi(bytes) : QString::fromLatin1(bytes);
}

// Read on the first call and then kept, since both the samples and the picture step ask for it
// again and again while fuzzing.
const QString& pictureTemplate()
{
    static const QString t = readResource("img.bin", true);
    return t;
}

// RTF texts of the kinds the program keeps.
const QString& sample(int i)
{
    // The two files are followed by two small hand-written texts that mix directions, alignments
    // and empty paragraphs. The list is built once, on the first call.
    static const QString samples[] = {
        readResource("Help.rtf", false),
        pictureTemplate(),
        QString::fromLatin1("{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}"
                            "\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\fs20 \\'e3\\'ca\\'e4 {\\b \\'c7}\\par"
                            "\\pard\\ltrpar\\qc abc\\par\\pard\\qj\\par x}"),
        QString::fromLatin1(
            "{\\rtf1\\pard\\ltrpar one\\par\\pard\\qc two\\par\\par\\pard\\rtlpar\\qj four\\par}"),
    };
    // The index wraps around, so any byte from the input names a sample: with four of them, 6
    // gives the one at index 2. A negative number would turn into a huge size_t before the
    // remainder is taken, and still stays in range.
    return samples[size_t(i) % std::size(samples)];
}

// Characters that mean something to the control beside plain letters.
const char16_t unusualChars[] = { u'\r', u'\n', 0x2028, 0x2029, 0xFFFC, 0xFDD0, 0xFDD1, u'\t', 0x0633, 0x200C,
    0x200F, u'\\', u'{', u'}', 0xD83D, 0xDE00, 0, 0x00A0, 0x00AD, 0x2011, 0x4E2D, 0xFEFF };

// Hands its argument back unchanged, so that a generator can wrap its return value in it. The
// environment is looked at only once per run.
QString traced(const QString& s)
{
    static const bool trace = qEnvironmentVariableIsSet("DARVENK_FUZZ_TRACE");
    if (trace)
        std::fprintf(stderr, "    with \"%s\"\n", fuzz::shown(s, 2000).constData());
    return s;
}

// One input byte makes one character, so a small change of the input stays a small change of the
// text. Bytes below 0x80 stand for themselves; the others pick from unusualChars by remainder.
// With its 22 entries, 0x84 (132) gives index 0, a CR, and 0x80 (128) gives index 18, the soft
// hyphen.
QString someText(FuzzedDataProvider& in)
{
    const std::string bytes = in.ConsumeRandomLengthString(64);
    QString s;
    for (const char b : bytes) {
        // A plain char may be signed; without this cast a byte from 0x80 up could be negative and
        // pass the test for plain characters.
        const uint8_t u = uint8_t(b);
        s += u < 0x80 ? QChar(u) : QChar(unusualChars[u % std::size(unusualChars)]);
    }
    return traced(s);
}

// Kind 0 is a whole sample, 1 is raw bytes with no RTF header, 2 is a body in a closed group, and
// 3 is the same group with its last brace left out. Raw bytes mostly take the plain text way
// through plainOf, the others the RTF way.
QString someRtf(FuzzedDataProvider& in)
{
    const int kind = in.ConsumeIntegralInRange(0, 3);
    if (kind == 0)
        return traced(sample(in.ConsumeIntegral<uint8_t>()));
    const std::string bytes = in.ConsumeRandomLengthString(256);
    const QString body = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return traced(
        kind == 1 ? body : QStringLiteral("{\\rtf1 ") + body + (kind == 2 ? QStringLiteral("}") : QString()));
}

// What CR, LF, CRLF and the separators become in the control's text.
QString asInserted(const QString& s)
{
    // This is the expected value for the plain text calls, worked out without the control. For
    // example, "a\nb\r\nc" becomes "a\r\nb\r\nc".
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029) {
            out += QStringLiteral("\r\n");
            // A CRLF is one break: its LF is skipped here, or the next round would add a second
            // CRLF for it. A CR at the end of the text has no next character to look at.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else if (c == 0xFFFC) {
            // The object replacement character stands for a picture in a document, and the
            // control's text shows it as a blank.
            out += QChar(' ');
        } else if (c != 0xFDD0 && c != 0xFDD1) {
            // The two frame marks, 0xFDD0 and 0xFDD1, vanish from the text; every other character
            // comes here and is kept as it is, lone surrogates and nulls too.
            out += QChar(c);
        }
    }
    return out;
}

// The plain text that an RTF gives when it is the control's whole content.
QString plainOf(const QString& rtf)
{
    // A text that isRtf turns down is expected to go in as plain text, so setTextRtf and setSelRtf
    // have an expected result for any string at all.
    if (!platform::rtf::isRtf(rtf))
        return asInserted(rtf);
    QTextDocument doc;
    QTextCursor c(&doc);
    platform::rtf::readRtf(rtf, c, platform::rtf::ReadMode::Document);
    return fuzz::plain(doc);
}

// The start and the end of the text are never inside a break, which also keeps both index reads
// within the text.
bool insideCrlf(const QString& t, int pos)
{
    return pos > 0 && pos < t.size() && t[pos - 1] == u'\r' && t[pos] == u'\n';
}

// A position the control can stand on: in range and never between CR and LF.
int standable(const QString& t, int pos)
{
    // Clamping comes first, as the break is looked for only at a position in range. In "a\r\nb",
    // position 2 lies between CR and LF and moves back to 1, while 9 becomes 4, the end.
    pos = std::clamp(pos, 0, int(t.size()));
    return insideCrlf(t, pos) ? pos - 1 : pos;
}

// The rules that hold after every step, whatever it was. They read the box only through its
// getters and its document, so the next step starts from the state this one left.
void checkState(RichTextBox& box)
{
    const QString t = box.text();
    const int s = box.selStart();
    const int l = box.selLength();
    fuzz::expect("selStart in range", s >= 0 && s <= t.size());
    // The start was found in range just above, so this bounds the selection's end as well, and the
    // mid() below cannot cut anything off unnoticed.
    fuzz::expect("selLength in range", l >= 0 && s + l <= t.size());
    fuzz::expect("selection off the middle of a CRLF", !insideCrlf(t, s) && !insideCrlf(t, s + l));
    fuzz::expectEqual("selText is the text at the selection", t.mid(s, l), box.selText());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        // Together with the next check this makes every break a full CRLF pair, which insideCrlf
        // and the position arithmetic rely on.
        fuzz::expect("CR only before LF", c != '\r' || (i + 1 < t.size() && t[i + 1] == u'\n'));
        fuzz::expect("LF only after CR", c != '\n' || (i > 0 && t[i - 1] == u'\r'));
        fuzz::expect("no separators or objects in the text", c != 0x2028 && c != 0x2029 && c != 0xFFFC);
    }
    // The document counts one character for each paragraph's end, the last one included, while the
    // text spends two on each break between paragraphs. For "ab\r\ncd" the document has 6
    // characters and 2 blocks: 6 - 1 + 2 - 1 = 6, the text's length.
    fuzz::expect("text length matches the document",
        t.size() == box.document()->characterCount() - 1 + box.document()->blockCount() - 1);
}

// The order matters: setting the start drops the selection to length 0, as the setSelStart step
// checks, so the length has to be set after it.
void select(RichTextBox& box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

}

// Runs once before the first input. The application has to exist before any widget or the
// clipboard is used.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

// Each input gets a new box and plays up to 64 steps on it. A step draws a call and its arguments,
// and most cases work out the result from the state before the call and compare; checkState then
// follows every one of them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool trace = qEnvironmentVariableIsSet("DARVENK_FUZZ_TRACE");
    // DARVENK_FUZZ_SHOWN: the box as the working text, shown and laying out only what it shows, painted
    // after every call.
    static const bool shown = qEnvironmentVariableIsSet("DARVENK_FUZZ_SHOWN");
    FuzzedDataProvider in(data, size);
    // The clipboard outlives an input: what an earlier input cut would be pasted here, so that a
    // found case would not replay alone.
    QApplication::clipboard()->clear();
    RichTextBox box;
    if (shown) {
        // Chosen before the box is resized and shown, so it is already in force when the first
        // paint comes.
        box.useVisibleLayout();
        box.resize(320, 160);
        box.show();
    }
    // The loop also stops when the input is used up. Otherwise the provider would go on handing
    // out its lowest values and the rest of the steps would all be the same call.
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        // The state before the call, which the cases build their expected values from. It has to
        // be a copy of the text, as the call changes the box.
        const QString before = box.text();
        const int s = box.selStart();
        const int l = box.selLength();
        const int n = int(before.size());
        const int op = in.ConsumeIntegralInRange(0, 12);
        if (trace)
            std::fprintf(stderr, "op %d at %d+%d, text \"%s\", paragraphs %s\n", op, s, l,
                fuzz::shown(before).constData(), fuzz::paragraphs(*box.document()).toLatin1().constData());
        switch (op) {
        // A key has no expected text of its own here; only the rules of checkState are held
        // against what it leaves behind.
        case 12: {
            // Keys as the user types them.
            struct Key {
                int key;
                Qt::KeyboardModifiers mods;
                // The text the key event carries, empty for keys that move, delete or act as a
                // shortcut.
                const char16_t* text;
            };
            static const Key keys[]
                = { { Qt::Key_A, Qt::NoModifier, u"a" }, { Qt::Key_Space, Qt::NoModifier, u" " },
                      { Qt::Key_Return, Qt::NoModifier, u"\r" }, { Qt::Key_Return, Qt::ShiftModifier, u"\r" },
                      { Qt::Key_Enter, Qt::ShiftModifier, u"\r" }, { Qt::Key_Backspace, Qt::NoModifier, u"" },
                      { Qt::Key_Delete, Qt::NoModifier, u"" }, { Qt::Key_Left, Qt::ShiftModifier, u"" },
                      { Qt::Key_Right, Qt::ShiftModifier, u"" }, { Qt::Key_Up, Qt::ShiftModifier, u"" },
                      { Qt::Key_End, Qt::ShiftModifier, u"" }, { Qt::Key_Home, Qt::NoModifier, u"" },
                      { Qt::Key_Tab, Qt::NoModifier, u"\t" }, { Qt::Key_A, Qt::ControlModifier, u"" },
                      { Qt::Key_Z, Qt::ControlModifier, u"" }, { Qt::Key_Y, Qt::ControlModifier, u"" },
                      { Qt::Key_X, Qt::ControlModifier, u"" }, { Qt::Key_V, Qt::ControlModifier, u"" } };
            const Key& k = keys[in.ConsumeIntegralInRange<size_t>(0, std::size(keys) - 1)];
            if (trace)
                std::fprintf(stderr, "    key %x with modifiers %x\n", unsigned(k.key), unsigned(k.mods));
            QKeyEvent press(QEvent::KeyPress, k.key, k.mods, QString::fromUtf16(k.text));
            // The event is handled before sendEvent returns, so checkState below sees the box
            // after the key.
            QApplication::sendEvent(&box, &press);
            break;
        }
        case 0: {
            const QString t = someText(in);
            box.setText(t);
            fuzz::expectEqual("setText", asInserted(t), box.text());
            fuzz::expect("setText puts the caret at the start", box.selStart() == 0 && box.selLength() == 0);
            break;
        }
        case 1: {
            const QString rtf = someRtf(in);
            box.setTextRtf(rtf);
            fuzz::expectEqual("setTextRtf", plainOf(rtf), box.text());
            fuzz::expect(
                "setTextRtf puts the caret at the start", box.selStart() == 0 && box.selLength() == 0);
            break;
        }
        case 2: {
            // Three positions past either end are tried too; standable gives the clamped position
            // expected for them.
            const int x = in.ConsumeIntegralInRange(-3, n + 3);
            box.setSelStart(x);
            fuzz::expect("setSelStart", box.selStart() == standable(before, x) && box.selLength() == 0);
            break;
        }
        case 3: {
            // The largest length stands for every length up to INT_MAX.
            int x = in.ConsumeIntegralInRange(-3, n + 3);
            if (x == n + 3)
                x = INT_MAX;
            box.setSelLength(x);
            fuzz::expect("setSelLength keeps the start", box.selStart() == s);
            // The sum is made in 64 bits because s + INT_MAX would overflow an int. A negative
            // length counts as 0, and an end past the text is cut to n.
            const int end = int(std::min<qint64>(qint64(s) + std::max(x, 0), n));
            // An end between CR and LF moves back one: in "a\r\nb" from 0, a length of 2 is
            // expected to give 1. The result cannot fall below zero, because s itself is never
            // inside a break.
            fuzz::expect("setSelLength", box.selLength() == standable(before, end) - s);
            break;
        }
        case 4: {
            const QString t = someText(in);
            box.setSelText(t);
            const QString put = asInserted(t);
            // The expected text is what stood before the selection, the new text with its breaks
            // made CRLF, and what stood after; with nothing selected this is a plain insertion at
            // the caret.
            fuzz::expectEqual("setSelText", before.left(s) + put + before.mid(s + l), box.text());
            fuzz::expect("setSelText leaves the caret after the text",
                box.selStart() == s + put.size() && box.selLength() == 0);
            break;
        }
        case 5: {
            const QString rtf = someRtf(in);
            box.setSelRtf(rtf);
            // plainOf reads the same RTF as the content of a new document, so the text inserted
            // here must match what it gives when it stands alone.
            const QString put = plainOf(rtf);
            fuzz::expectEqual("setSelRtf", before.left(s) + put + before.mid(s + l), box.text());
            fuzz::expect("setSelRtf leaves the caret after the text",
                box.selStart() == s + put.size() && box.selLength() == 0);
            break;
        }
        case 6: {
            const QString rtf = box.selRtf();
            // Taken before the RTF is put back, since the document itself is changed by the next
            // call.
            const QString paras = fuzz::paragraphs(*box.document());
            box.setSelRtf(rtf);
            fuzz::expectEqual("setSelRtf(selRtf()) keeps the text", before, box.text());
            fuzz::expect("setSelRtf(selRtf()) leaves the caret after the selection",
                box.selStart() == s + l && box.selLength() == 0);
            // A selection that ends with a break leaves the paragraph after it out of its RTF; that
            // paragraph then joins the first one of the selection and takes its properties.
            const bool endsWithBreak = l > 0 && s + l < n && before[s + l - 1] == u'\n';
            if (!endsWithBreak)
                fuzz::expectEqual(
                    "setSelRtf(selRtf()) keeps the paragraphs", paras, fuzz::paragraphs(*box.document()));
            break;
        }
        case 7: {
            // The editor's opening step: every paragraph turned right to left.
            select(box, 0, n);
            QString rtf = box.selRtf();
            // Only the direction words in the RTF are swapped before it goes back over the whole
            // text, so the text must stay the same.
            rtf.replace(QStringLiteral("\\ltrpar"), QStringLiteral("\\rtlpar"));
            box.setSelRtf(rtf);
            fuzz::expectEqual("swapping directions keeps the text", before, box.text());
            // The blocks are walked rather than the text, so that empty paragraphs are checked as
            // well.
            for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
                fuzz::expect(
                    "swapping directions turns every paragraph", b.textDirection() == Qt::RightToLeft);
            break;
        }
        case 8: {
            const Qt::Alignment all[] = { Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify };
            const Qt::Alignment a = all[in.ConsumeIntegralInRange(0, 3)];
            box.setSelAlignment(a);
            fuzz::expectEqual("setSelAlignment keeps the text", before, box.text());
            fuzz::expect("setSelAlignment keeps the selection", box.selStart() == s && box.selLength() == l);
            fuzz::expect("setSelAlignment sets the alignment", box.selAlignment() == a);
            break;
        }
        case 9: {
            const QString paras = fuzz::paragraphs(*box.document());
            box.setSelRtf(pictureTemplate());
            fuzz::expectEqual("the picture template reads as one blank",
                before.left(s) + QStringLiteral(" ") + before.mid(s + l), box.text());
            // With a selection, the picture may replace a break and so join two paragraphs; the
            // paragraphs are compared only when nothing was selected.
            if (l == 0)
                fuzz::expectEqual(
                    "the picture template changes no paragraph", paras, fuzz::paragraphs(*box.document()));
            break;
        }
        case 10: {
            RichTextBox other;
            // A second box reads the RTF, so the first one keeps its state for checkState and the
            // steps after.
            other.setTextRtf(box.textRtf());
            fuzz::expectEqual("textRtf reads back as the text", before, other.text());
            fuzz::expectEqual("textRtf reads back as the paragraphs", fuzz::paragraphs(*box.document()),
                fuzz::paragraphs(*other.document()));
            break;
        }
        case 11: {
            // A selection's RTF inserted elsewhere brings the selected text.
            const QString rtf = box.selRtf();
            const QString sel = box.selText();
            RichTextBox other;
            // The RTF goes in between two brackets, so anything lost or added at either edge
            // shows: the selection "x" must give "[x]".
            other.setText(QStringLiteral("[]"));
            other.setSelStart(1);
            other.setSelRtf(rtf);
            fuzz::expectEqual("a selection's RTF brings its text",
                QStringLiteral("[") + sel + QStringLiteral("]"), other.text());
            break;
        }
        }
        checkState(box);
        if (shown) {
            QApplication::processEvents();
            // Grabbing the viewport makes it paint at once, after the waiting events have been
            // handled, so a fault in painting shows at the step that caused it.
            box.viewport()->grab();
        }
    }
    return 0;
}
