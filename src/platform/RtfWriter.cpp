#include "platform/RtfWriter.h"

#include "platform/RtfReader.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <array>
#include <cmath>
#include <memory>

namespace platform::rtf {

namespace {

    // Unicode -> Windows-1256 byte for the characters above 7 bits; 0 where the code page has none.
    const std::array<uint8_t, 65536>& cp1256Bytes()
    {
        // Built on the first call and kept for later ones. The 64 KB array lives on the heap, so
        // building it doesn't load the stack.
        static const auto table = [] {
            auto t = std::make_unique<std::array<uint8_t, 65536>>();
            t->fill(0);
            QStringDecoder dec("windows-1256", QStringDecoder::Flag::Stateless);
            // Runs downwards so that, should two bytes decode to the same character, the lower
            // byte is stored last and wins.
            for (int b = 0xFF; b >= 0x80; --b) {
                const char c = char(b);
                dec.resetState();
                const QString s = dec.decode(QByteArrayView(&c, 1));
                // Bytes that decode to nothing usable or to ASCII are skipped, which keeps 0 free
                // to mean "no byte".
                if (s.size() == 1 && s[0] != QChar(QChar::ReplacementCharacter) && s[0].unicode() >= 0x80)
                    (*t)[s[0].unicode()] = uint8_t(b);
            }
            return t;
        }();
        return *table;
    }

    const char hexDigits[] = "0123456789abcdef";

    // The kind is written into the RTF as a control word, so only a word's shape is let through: 1
    // to 32 lowercase letters, then optional digits, 40 characters at most. "wmetafile8" passes;
    // an empty string, "PNG" or "pngblip}" does not.
    bool isPictureKind(const QString& kind)
    {
        qsizetype i = 0;
        while (i < kind.size() && kind[i] >= u'a' && kind[i] <= u'z')
            ++i;
        if (i == 0 || i > 32)
            return false;
        // isDigit() also accepts digits of other scripts, hence the extra ASCII test.
        while (i < kind.size() && kind[i].isDigit() && kind[i].unicode() < 0x80)
            ++i;
        return i == kind.size() && kind.size() <= 40;
    }

    // The character format in force at a point of the output. Font -1 means none chosen yet, size
    // -1 means no size given, and colour 0 is the automatic colour.
    struct RunState {
        int font = -1;
        int size = -1;
        bool bold = false, italic = false, underline = false, strike = false;
        int color = 0;
    };

    class Writer {
    public:
        explicit Writer(const QTextDocument& doc)
            : doc_(doc)
            , bytes_(cp1256Bytes())
        {
            // The default family is registered first so that it gets number 0, the font that
            // \deff0 in the header and the reset after \plain both rely on.
            defFamily_ = doc.defaultFont().family();
            fontIndex(defFamily_);
        }

        QString write(int start, int end)
        {
            body_.reserve(qsizetype(end - start) * 5 + 64);
            QTextBlock b = doc_.findBlock(start);
            bool first = true;
            for (; b.isValid(); b = b.next()) {
                const int bpos = b.position();
                // With the text "ab", break, "cd", the first block has position 0 and length 3, so
                // its break is at 2; the second starts at 3 and its break is at 5.
                const int brk = bpos + b.length() - 1; // the block's break
                // A block that starts right at the end of the range adds nothing, unless it is the
                // document's last one: then its paragraph words are still written, so that an
                // empty last paragraph keeps its format. The first block is written even for an
                // empty range.
                if (!first && bpos >= end && !(bpos == end && !b.next().isValid()))
                    break;
                first = false;
                paragraph(b);
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fr = it.fragment();
                    // Fragments are cut to the range, in document positions; the offset into the
                    // fragment's text is taken from its own start.
                    const int fs = std::max(fr.position(), start);
                    const int fe = std::min(fr.position() + fr.length(), end);
                    if (fs >= fe)
                        continue;
                    const QString t = fr.text();
                    run(fr.charFormat(), QStringView(t).mid(fs - fr.position(), fe - fs));
                }
                // \par stands for a break inside the range. In the example above, the range 0 to 2
                // ends before the break and gets no \par, while 0 to 3 gets one.
                if (brk >= end)
                    break;
                word(u"\\par");
                newline();
            }
            return assemble();
        }

    private:
        // A control word runs until a character that can't belong to it, so delim_ notes that
        // plain text coming next needs a space first. Another backslash or a brace ends the word
        // by itself.
        void word(QStringView w)
        {
            body_ += w;
            delim_ = true;
        }
        void word(QStringView w, int n)
        {
            body_ += w;
            body_ += QString::number(n);
            delim_ = true;
        }
        // For output that ends by itself, such as \~ or a brace. A space after it would count as
        // text, so none may be added.
        void symbol(QStringView s)
        {
            body_ += s;
            delim_ = false;
        }
        void newline()
        {
            body_ += u"\r\n";
            delim_ = false;
        }
        // The separating space is swallowed by the word before it. A text space after \tab
        // therefore gives two spaces, of which the second is the text.
        void plain(QChar c)
        {
            if (delim_)
                body_ += QChar(' ');
            delim_ = false;
            body_ += c;
        }

        // \pard clears the paragraph properties left from the block before, so each block states
        // its own. The direction is always written, but alignment only when the block sets one, so
        // that reading back can tell "not set" from "left".
        void paragraph(const QTextBlock& b)
        {
            const QTextBlockFormat f = b.blockFormat();
            const bool rtl = b.textDirection() == Qt::RightToLeft;
            word(u"\\pard");
            word(rtl ? u"\\rtlpar" : u"\\ltrpar");
            if (!f.hasProperty(QTextFormat::BlockAlignment))
                return;
            // Unless AlignAbsolute is set, Qt mirrors left and right in a right-to-left block,
            // while \ql and \qr name the real sides. A plain AlignLeft in such a block shows on
            // the right and is written as \qr.
            const Qt::Alignment a = f.alignment();
            const bool absolute = a & Qt::AlignAbsolute;
            if (a & Qt::AlignHCenter)
                word(u"\\qc");
            else if (a & Qt::AlignJustify)
                word(u"\\qj");
            else if (a & Qt::AlignRight)
                word((absolute || !rtl) ? u"\\qr" : u"\\ql");
            else
                word((absolute || !rtl) ? u"\\ql" : u"\\qr");
        }

        // Returns the family's position in fonts_, adding it on first use. assemble() numbers the
        // font table by the same positions, so entries must not be reordered or removed.
        int fontIndex(const QString& family)
        {
            const auto it = fontIndex_.constFind(family);
            if (it != fontIndex_.constEnd())
                return *it;
            const int i = int(fonts_.size());
            fonts_.append(family);
            fontIndex_.insert(family, i);
            return i;
        }

        int colorIndex(QRgb rgb)
        {
            const auto it = colorIndex_.constFind(rgb);
            if (it != colorIndex_.constEnd())
                return *it;
            colors_.append(rgb);
            // Taken after the append, so the first colour gets 1.
            const int i = int(colors_.size()); // entry 0 is the automatic colour
            colorIndex_.insert(rgb, i);
            return i;
        }

        void run(const QTextCharFormat& f, QStringView text)
        {
            if (f.isImageFormat()) {
                // Neighbouring images with equal formats can share one fragment, so one picture is
                // written per object character. cur_ stays as it is, because the picture's group
                // doesn't change the character format around it.
                for (const QChar c : text) {
                    if (c.unicode() == QChar::ObjectReplacementCharacter)
                        picture(f.toImageFormat());
                }
                return;
            }
            RunState s;
            const QStringList families = f.fontFamilies().toStringList();
            // \fs counts half points: 10.5 pt becomes \fs21. The lower bound of 1 keeps a tiny or
            // zero size from becoming \fs0.
            s.font
                = fontIndex(families.isEmpty() || families.first().isEmpty() ? defFamily_ : families.first());
            // A run without a size of its own is written without one, so that it keeps the control's
            // size (which half points may not hold) when read back.
            s.size = f.hasProperty(QTextFormat::FontPointSize)
                ? std::max(1, int(std::lround(f.fontPointSize() * 2)))
                : -1;
            s.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold
                                                            : doc_.defaultFont().bold();
            s.italic = f.fontItalic();
            s.underline = f.fontUnderline();
            s.strike = f.fontStrikeOut();
            // The top byte is cleared so that the table is keyed by red, green and blue alone.
            // Runs without a brush stay at 0, and \cf0 then switches a former colour off.
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                s.color = colorIndex(f.foreground().color().rgb() & 0xFFFFFF);
            // No word takes a size back, so \plain resets the whole character format and cur_
            // follows it, with font 0 from \deff0. A bold run without a size after a bold 12 pt
            // one in font 0 thus gives \plain\b. This must come before the comparisons below,
            // which also keeps -1 from being written as a size.
            if (s.size < 0 && cur_.size >= 0) {
                word(u"\\plain");
                cur_ = RunState {};
                cur_.font = 0;
            }
            if (s.font != cur_.font)
                word(u"\\f", s.font);
            if (s.size != cur_.size)
                word(u"\\fs", s.size);
            if (s.bold != cur_.bold)
                word(s.bold ? u"\\b" : u"\\b0");
            if (s.italic != cur_.italic)
                word(s.italic ? u"\\i" : u"\\i0");
            if (s.underline != cur_.underline)
                word(s.underline ? u"\\ul" : u"\\ulnone");
            if (s.strike != cur_.strike)
                word(s.strike ? u"\\strike" : u"\\strike0");
            if (s.color != cur_.color)
                word(u"\\cf", s.color);
            cur_ = s;
            for (const QChar c : text)
                character(c);
        }

        void character(QChar qc)
        {
            const char16_t c = qc.unicode();
            switch (c) {
            case '\\':
                // As a byte, so that a text such as "\ltrpar" never reads as a word in the RTF (the
                // editor swaps direction words by replacing them in the RTF's text).
                symbol(u"\\'5c");
                return;
            case '{':
                symbol(u"\\{");
                return;
            case '}':
                symbol(u"\\}");
                return;
            case '\t':
                word(u"\\tab");
                return;
            case 0x00A0:
                symbol(u"\\~");
                return;
            case 0x00AD:
                symbol(u"\\-");
                return;
            case 0x2011:
                symbol(u"\\_");
                return;
            case 0x2028:
            case 0x2029:
                word(u"\\line");
                return;
            case 0xFFFC:
                return; // an object this writer does not know
            default:
                break;
            }
            // readRtf takes a control character as text only when it is escaped; written raw it
            // would be lost. The two hex digits have a fixed length, so no space is needed after
            // them.
            if (c < 0x20) { // a control character the text holds (breaks are blocks, never characters)
                body_ += u"\\'";
                body_ += QChar(hexDigits[c >> 4]);
                body_ += QChar(hexDigits[c & 15]);
                delim_ = false;
                return;
            }
            if (c < 0x80) {
                plain(qc);
                return;
            }
            // Arabic letters usually end here: U+0628 is byte C8 and becomes \'c8.
            if (const uint8_t b = bytes_[c]) {
                body_ += u"\\'";
                body_ += QChar(hexDigits[b >> 4]);
                body_ += QChar(hexDigits[b & 15]);
                delim_ = false;
                return;
            }
            word(u"\\u", int(int16_t(c)));
            symbol(u"\\'3f");
        }

        // Like character(), but for font names, and appending to the given string. A semicolon
        // would end the font entry, so it is escaped: "A;B" becomes A\'3bB. Control characters are
        // dropped.
        void nameCharacter(char16_t c, QString& out)
        {
            if (c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}' && c != ';') {
                out += QChar(c);
            } else if (c < 0x80) {
                if (c >= 0x20) {
                    out += u"\\'";
                    out += QChar(hexDigits[c >> 4]);
                    out += QChar(hexDigits[c & 15]);
                }
            } else if (const uint8_t b = bytes_[c]) {
                out += u"\\'";
                out += QChar(hexDigits[b >> 4]);
                out += QChar(hexDigits[b & 15]);
            } else {
                out += QStringLiteral("\\u") + QString::number(int(int16_t(c))) + QStringLiteral("\\'3f");
            }
        }

        void picture(const QTextImageFormat& f)
        {
            QByteArray data;
            QString kind;
            int w = 0, h = 0, goalW = 0, goalH = 0;
            // A picture that was read from RTF goes back with its own data, kind and sizes,
            // without being decoded. Other images are fetched from the document's resources and
            // encoded as PNG.
            if (f.hasProperty(PictureData) && isPictureKind(f.stringProperty(PictureKind))) {
                data = f.property(PictureData).toByteArray();
                kind = f.stringProperty(PictureKind);
                w = f.intProperty(PictureWidth);
                h = f.intProperty(PictureHeight);
                goalW = f.intProperty(PictureGoalWidth);
                goalH = f.intProperty(PictureGoalHeight);
            } else {
                QImage image;
                const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
                if (res.userType() == QMetaType::QImage)
                    image = res.value<QImage>();
                else if (res.userType() == QMetaType::QPixmap)
                    image = res.value<QPixmap>().toImage();
                else if (res.userType() == QMetaType::QByteArray)
                    image.loadFromData(res.toByteArray());
                // An image that can't be found or decoded is replaced by one transparent pixel, so
                // the object still takes up one character when read back and the positions after
                // it hold.
                if (image.isNull()) {
                    image = QImage(1, 1, QImage::Format_ARGB32);
                    image.fill(Qt::transparent);
                }
                QBuffer buf(&data);
                buf.open(QIODevice::WriteOnly);
                image.save(&buf, "PNG");
                kind = QStringLiteral("pngblip");
                w = image.width();
                h = image.height();
                // Goal sizes are in twips, 1440 to the inch; at 96 pixels to the inch a pixel is
                // 15, so 100 pixels give 1500. A width or height missing from the format is taken
                // from the image.
                goalW = int(std::lround((f.width() > 0 ? f.width() : image.width()) * 15));
                goalH = int(std::lround((f.height() > 0 ? f.height() : image.height()) * 15));
            }
            symbol(u"{\\pict");
            word(QString(QStringLiteral("\\") + kind));
            if (w > 0)
                word(u"\\picw", w);
            if (h > 0)
                word(u"\\pich", h);
            if (goalW > 0)
                word(u"\\picwgoal", goalW);
            if (goalH > 0)
                word(u"\\pichgoal", goalH);
            // The line break keeps the data apart from the last control word. PNG data starts with
            // the digits 89, which would otherwise run on from \pichgoal1500 and make it 150089.
            newline();
            // Two digits per byte, plus two characters of line break for every 64 bytes, which is
            // the size / 32.
            body_.reserve(body_.size() + data.size() * 2 + data.size() / 32 + 8);
            for (qsizetype i = 0; i < data.size(); ++i) {
                const uint8_t b = uint8_t(data[i]);
                body_ += QChar(hexDigits[b >> 4]);
                body_ += QChar(hexDigits[b & 15]);
                if (i % 64 == 63)
                    body_ += u"\r\n";
            }
            symbol(u"}");
        }

        // Must run after the body is finished, since the walk is what fills the font and colour
        // tables.
        QString assemble()
        {
            QString out;
            out.reserve(body_.size() + 256 + fonts_.size() * 48 + colors_.size() * 32);
            out += u"{\\rtf1\\ansi\\ansicpg1256\\deff0\\uc1{\\fonttbl";
            for (qsizetype i = 0; i < fonts_.size(); ++i) {
                out += QStringLiteral("{\\f") + QString::number(i) + QStringLiteral("\\fnil\\fcharset178 ");
                for (const QChar c : fonts_[i])
                    nameCharacter(c.unicode(), out);
                out += u";}";
            }
            out += u'}';
            if (!colors_.isEmpty()) {
                // The semicolon right after the blank is the empty entry 0, the automatic colour,
                // which makes colors_[0] number 1. Without colours the table is left out, and the
                // body then has no \cf either.
                out += u"{\\colortbl ;";
                for (const QRgb c : colors_)
                    out += QStringLiteral("\\red") + QString::number(qRed(c)) + QStringLiteral("\\green")
                        + QString::number(qGreen(c)) + QStringLiteral("\\blue") + QString::number(qBlue(c))
                        + QLatin1Char(';');
                out += u'}';
            }
            out += u"\r\n";
            out += body_;
            out += u'}';
            return out;
        }

        // Held by reference, so the document must outlive the writer and stay unchanged while it
        // works.
        const QTextDocument& doc_;
        const std::array<uint8_t, 65536>& bytes_;
        QString defFamily_;
        QString body_;
        // True while the body ends in a control word. Code that appends to body_ directly has to
        // keep it right.
        bool delim_ = false;
        QStringList fonts_;
        QHash<QString, int> fontIndex_;
        QList<QRgb> colors_;
        QHash<QRgb, int> colorIndex_;
        // The format a reader of body_ would have at its end. It carries over from block to block,
        // because \pard resets paragraph properties only.
        RunState cur_;
    };

}

QString writeRtf(const QTextDocument& doc, int start, int end)
{
    // characterCount() includes the last block's own break, so "abc" counts 4 and the highest
    // position is 3. A range beyond the end, or one with end before start, shrinks to an empty one
    // and still gives a complete RTF text with one paragraph.
    const int last = std::max(0, doc.characterCount() - 1);
    start = std::clamp(start, 0, last);
    end = std::clamp(end, start, last);
    Writer w(doc);
    return w.write(start, end);
}

QString writeRtf(const QTextDocument& doc)
{
    // The range stops at the last block's break, so no \par follows the last paragraph and reading
    // back adds no empty one.
    return writeRtf(doc, 0, doc.characterCount() - 1);
}

}
