/*
 * Checks the RTF reader and writer by turning documents into short strings that can be compared.
 * The reader tests pass RTF through load() into a fresh QTextDocument, then compare its text from
 * plain() and, where paragraphs matter, a letter code from paragraphs(). The writer tests build a
 * document with a cursor, write it as RTF and load that again, so they lean on the reader being
 * right. Further tests feed in malformed, random and very large input, and the last compares two
 * ways of getting the text of the same source. Each test makes its own documents, so none depends
 * on another having run.
 */
#include "platform/DocumentText.h"
#include "platform/FileSystem.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

using platform::rtf::ReadMode;

namespace {

// The document's text as the rich text control gives it: CRLF between paragraphs, a blank per picture.
QString plain(const QTextDocument& doc)
{
    // toRawText() keeps the no-break space and the separator characters as stored. toPlainText()
    // would turn the no-break space into an ordinary one and hide a mistake there.
    QString t = doc.toRawText();
    t.replace(QChar(QChar::ObjectReplacementCharacter), QChar(' '));
    // A paragraph break takes one position in the document but two characters here, so offsets
    // into this string are not cursor positions once a break has been passed.
    t.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return t;
}

// The caller owns the document. The cursor lives only for the reading, so tests that look at
// formats make one of their own.
std::unique_ptr<QTextDocument> load(const QString& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    platform::rtf::readRtf(rtf, c, ReadMode::Document);
    return doc;
}

// The alignment on the page: 'l', 'r', 'c', 'j', or '-' when the paragraph has none of its own.
char align(const QTextBlock& b)
{
    // alignment() answers left for a paragraph that has no alignment, so only the property itself
    // can tell "none" from an explicit left.
    const QTextBlockFormat f = b.blockFormat();
    if (!f.hasProperty(QTextFormat::BlockAlignment))
        return '-';
    const Qt::Alignment a = f.alignment();
    if (a & Qt::AlignHCenter)
        return 'c';
    if (a & Qt::AlignJustify)
        return 'j';
    // textDirection() gives the effective direction: the one set on the paragraph, or else the one
    // its text suggests.
    const bool rtl = b.textDirection() == Qt::RightToLeft;
    const bool right = a & Qt::AlignRight;
    // With AlignAbsolute, left and right are sides of the page. Without it they mean the leading
    // and trailing side, which swap in a right to left paragraph: AlignLeft there gives right
    // false and rtl true, hence 'r', and AlignRight gives 'l'.
    if (a & Qt::AlignAbsolute)
        return right ? 'r' : 'l';
    return right != rtl ? 'r' : 'l';
}

// Per paragraph: alignment letter, then 'R' (right to left), 'L' (left to right) or '-' (not set).
QString paragraphs(const QTextDocument& doc)
{
    // The result has one pair per paragraph, with blanks between. A right-aligned right to left
    // paragraph followed by a centred one without a direction gives "rR c-".
    QString s;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += QLatin1Char(align(b));
        const QTextBlockFormat f = b.blockFormat();
        // The property has to be asked for first, since an unset direction is not RightToLeft and
        // would otherwise come out as 'L'.
        s += !f.hasProperty(QTextFormat::LayoutDirection) ? QLatin1Char('-')
            : f.layoutDirection() == Qt::RightToLeft      ? QLatin1Char('R')
                                                          : QLatin1Char('L');
    }
    return s;
}

// Encodes a one-colour picture as PNG in memory and gives its bytes as hex digits, the form in
// which picture data stands in an RTF group.
QString pngHex(int w, int h, QColor color)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(bytes.toHex());
}

// Each byte becomes the character of the same value, so "\xe3" reaches the reader as U+00E3, a raw
// 8-bit byte of the file. Decoding the literal as UTF-8 would destroy such bytes.
QString latin(const char* s)
{
    return QString::fromLatin1(s);
}

}

// Files as common writers produce them: text, paragraphs, alignment and direction.
TEST(RtfReader, LoadsTypicalFiles)
{
    // One RTF source with the two strings that plain() and paragraphs() must give for it.
    struct Case {
        const char* name;
        QString rtf;
        QString text;
        // A final \par leaves an empty paragraph behind it that keeps the properties in force, so
        // one line of text gives "rR rR". Properties set inside a group end with it: in "rR rR c-
        // rR --" the paragraph after the centred group is right to left again, and \pard clears
        // the last one.
        QString paras;
    };
    // Bytes above 0x7F go by the current font's charset before the document's code page: \'e3 is
    // "ã" under charset 0, "م" under 178 and "г" under 204. A font the table does not have, \f3,
    // falls back to the code page, here 1252.
    const Case cases[] = {
        { "platform rich edit, Windows-1256",
            latin(
                "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}\\viewkind4\\uc1"
                "\\pard\\rtlpar\\qr\\lang1065\\f0\\rtlch\\fs20 \\'e3\\'ca\\'e4\\par}"),
            QStringLiteral("متن\r\n"), QStringLiteral("rR rR") },
        { "word processor with tables it does not need",
            latin(
                "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
                "Roman;}{\\f1\\fnil\\fcharset178 Tahoma;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                "{\\stylesheet{ Normal;}{\\s1 heading 1;}}{\\*\\generator Writer 5.41;}"
                "{\\info{\\title A title}{\\author Someone}}\\viewkind4\\uc1\r\n"
                "\\pard\\qc\\f0\\fs24 Hello \\b World\\b0\\par\r\n"
                "\\pard\\rtlpar\\qr\\f1\\'d3\\'e1\\'c7\\'e3\\par\r\n\\pard\\qj x\\par\r\n}"),
            QStringLiteral("Hello World\r\nسلام\r\nx\r\n"), QStringLiteral("c- rR j- j-") },
        { "word processor with everything around the text",
            latin(
                "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\deflang1033{\\fonttbl{\\f0\\fbidi "
                "\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}{\\f1\\fbidi \\fswiss"
                "\\fcharset178\\fprq2 Tahoma;}}{\\colortbl;\\red0\\green0\\blue0;}{\\*\\defchp \\f0\\fs22 }"
                "{\\*\\defpap \\ql \\li0\\ri0\\sa160 }\\noqfpromote {\\stylesheet{\\ql \\li0\\ri0\\sa160 \\rtlch"
                "\\fcs1 \\af0\\afs22 \\ltrch\\fcs0 \\f0\\fs22 \\snext0 \\sqformat Normal;}}{\\*\\rsidtbl \\rsid1}"
                "{\\mmathPr\\mmathFont34}{\\info{\\operator u}{\\creatim\\yr2024}}{\\*\\xmlnstbl {\\xmlns1 http://x}}"
                "\\paperw11906\\paperh16838\\margl1440\\ltrsect \\widowctrl\\ftnbj{\\*\\wgrffmtfilter 2450}\\ltrpar "
                "\\sectd \\ltrsect\\linex0{\\*\\pnseclvl1\\pnucrm\\pnstart1{\\pntxta .}}\\pard\\plain \\rtlpar\\qr "
                "\\li0\\ri0\\sa160\\itap0\\pararsid1 \\rtlch\\fcs1 \\af1\\afs22\\alang1065 \\ltrch\\fcs0 \\f1\\fs22 "
                "{\\rtlch\\fcs1 \\af1\\alang1065 \\ltrch\\fcs0 \\f1\\lang1065\\insrsid1 \\'d3\\'e1\\'c7\\'e3 "
                "\\u1605\\'e3}{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid1 \\par }\\pard \\ltrpar\\ql \\li0\\ri0 "
                "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 Hello\\par }{\\*\\themedata 504b0304}"
                "{\\*\\colorschememapping 3c3f786d6c}{\\*\\latentstyles\\lsdstimax376{\\lsdlockedexcept "
                "\\lsdqformat1 Normal;}}{\\*\\datastore 0105000002000000}}"),
            QStringLiteral("سلام م\r\nHello\r\n"), QStringLiteral("rR lL lL") },
        { "unicode escapes with their fallbacks",
            latin(
                "{\\rtf1\\ansi\\uc1 a\\u1587?\\u1604\\'3fb{\\uc2\\u1605??}{\\uc0\\u1606 }\\u-10179?\\u-8704?\\u-4064?}"),
            QStringLiteral("aسلbمن") + QChar(0xD83D) + QChar(0xDE00) + QChar(0xF020), QStringLiteral("--") },
        { "font charsets over the document code page",
            latin("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset178 Tahoma;}"
                  "{\\f2\\fcharset204 Arial Cyr;}}\\f0\\'e3\\f1\\'e3\\f2\\'e3 \\f3\\'e3}"),
            QStringLiteral("ãمг ã"), QStringLiteral("--") },
        { "raw 8-bit text in the code page and a double-byte page",
            latin(
                "{\\rtf1\\ansi\\ansicpg1256 \xe3\xca\xe4 {\\fonttbl{\\f1\\fcharset128 MS;}}\\f1\\'82\\'a0\x82\xa0}"),
            QStringLiteral("متن あ") + QChar(0x3042), QStringLiteral("--") },
        { "symbols, line, tab and named characters",
            latin("{\\rtf1 a\\{b\\}c\\\\d\\~e\\tab f\\line g\\emdash\\zwnj\\rtlmark\\ldblquote}"),
            QStringLiteral("a{b}c\\d") + QChar(0xA0) + QStringLiteral("e\tf\r\ng") + QChar(0x2014)
                + QChar(0x200C) + QChar(0x200F) + QChar(0x201C),
            QStringLiteral("-- --") },
        { "destinations skipped, known and unknown",
            latin(
                "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 0000}Arial{\\*\\falt Other};}}{\\*\\unknown text{nested}}"
                "{\\header head}{\\footnote note}a{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}"
                "{\\*\\bkmkstart m}b{\\listtext 1.\\tab}c}"),
            QStringLiteral("alinkb1.\tc"), QStringLiteral("--") },
        { "paragraph properties carry over and end with their group",
            latin("{\\rtf1\\pard\\qr\\rtlpar a\\par b\\par{\\pard\\qc c\\par}d\\par\\pard e}"),
            QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), QStringLiteral("rR rR c- rR --") },
        { "binary data and escaped braces are not groups",
            latin("{\\rtf1 a{\\*\\foo \\bin3 }}{x}b\\bin2 {}c}"), QStringLiteral("abc"),
            QStringLiteral("--") },
        { "a text after the document's group is not read", latin("{\\rtf1 a\\par}b}c"),
            QStringLiteral("a\r\n"), QStringLiteral("-- --") },
        { "control characters and a line break in the file are no text",
            latin("{\\rtf1 a\r\nb\x01\x1f\tc\\\r\nd}"), QStringLiteral("ab\tc\r\nd"),
            QStringLiteral("-- --") },
        { "the last paragraph of a section ends with the section",
            latin("{\\rtf1\\sectd\\pard\\qc one\\par two\\sect\\sectd\\pard three\\par}"),
            QStringLiteral("one\r\ntwo\r\nthree\r\n"), QStringLiteral("c- c- -- --") },
        { "a page or column break ends its paragraph",
            latin("{\\rtf1\\pard\\qr one\\page two\\column three}"), QStringLiteral("one\r\ntwo\r\nthree"),
            QStringLiteral("r- r- r-") },
    };
    for (const Case& c : cases) {
        // Names the case in a failure message. The checks below are EXPECT, so one wrong case does
        // not hide the others.
        SCOPED_TRACE(c.name);
        const auto doc = load(c.rtf);
        EXPECT_EQ(plain(*doc), c.text);
        EXPECT_EQ(paragraphs(*doc), c.paras);
    }
}

// Every run is a single letter, so the index into "nbiuntrlasp" names the run whose format is
// checked.
TEST(RtfReader, CharacterFormats)
{
    const auto doc = load(
        latin("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset178 Tahoma;}}"
              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
              "n{\\b b}{\\i i}{\\ul u\\ulnone n}{\\f1\\fs28 t}{\\cf1 r\\cf2 l\\cf0 a}\\strike s\\plain p}"));
    // The positions used below mean nothing if the text is wrong, so the test stops here in that
    // case.
    ASSERT_EQ(plain(*doc), QStringLiteral("nbiuntrlasp"));
    auto at = [&](int pos) {
        QTextCursor c(doc.get());
        // charFormat() describes the character before the cursor, so the cursor goes one past the
        // wanted letter.
        c.setPosition(pos + 1);
        return c.charFormat();
    };
    // No \f comes before this letter, so its font is the one \deff0 names.
    EXPECT_EQ(at(0).fontFamilies().toStringList(), QStringList { QStringLiteral("Arial") });
    // Plain text must carry no weight at all, not an explicit normal one.
    EXPECT_FALSE(at(0).hasProperty(QTextFormat::FontWeight));
    EXPECT_EQ(at(1).fontWeight(), QFont::Bold);
    EXPECT_TRUE(at(2).fontItalic());
    EXPECT_TRUE(at(3).fontUnderline());
    EXPECT_FALSE(at(4).fontUnderline());
    EXPECT_EQ(at(5).fontFamilies().toStringList(), QStringList { QStringLiteral("Tahoma") });
    // \fs counts half points, so 28 is 14 points.
    EXPECT_EQ(at(5).fontPointSize(), 14.0);
    // The colour table opens with an empty entry that takes index 0, which makes red number 1 and
    // blue number 2.
    EXPECT_EQ(at(6).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(at(7).foreground().color(), QColor(0, 0, 255));
    // \cf0 goes back to the automatic colour, which is the absence of a foreground and not black.
    EXPECT_FALSE(at(8).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_TRUE(at(9).fontStrikeOut());
    // \plain has to remove the property rather than set it to false.
    EXPECT_FALSE(at(10).hasProperty(QTextFormat::FontStrikeOut));
}

TEST(RtfReader, PicturesBecomeImagesThatReadAsOneBlank)
{
    // Three picture groups but two blanks: the \shppict picture counts although its data is not
    // readable, while its \nonshppict twin is skipped, as it would show the same picture twice.
    const QString rtf
        = QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picw8\\pich4\\picwgoal300\\pichgoal150\r\n")
        + pngHex(8, 4, Qt::red)
        + QStringLiteral("}b{\\*\\shppict{\\pict\\jpegblip zz}}{\\nonshppict{\\pict\\wmetafile8 00}}c}");
    const auto doc = load(rtf);
    EXPECT_EQ(plain(*doc), QStringLiteral("a b c"));
    QTextCursor c(doc.get());
    // The picture is the character at position 1, so the cursor stands behind it at 2.
    c.setPosition(2);
    ASSERT_TRUE(c.charFormat().isImageFormat());
    const QTextImageFormat img = c.charFormat().toImageFormat();
    // The goal size is in twips, 1440 to the inch. At 96 pixels to the inch 300 twips are 20
    // pixels and 150 are 10.
    EXPECT_DOUBLE_EQ(img.width(), 20.0);
    EXPECT_DOUBLE_EQ(img.height(), 10.0);
    // The image format holds only a name; the pixels are a resource of the document under that
    // name and keep their own 8 by 4 size, whatever the display size.
    const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
    EXPECT_EQ(image.size(), QSize(8, 4));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    // A picture whose data cannot be shown still takes its place.
    c.setPosition(4);
    EXPECT_TRUE(c.charFormat().isImageFormat());
}

TEST(RtfReader, InsertedParagraphsKeepTheBlocksTheyJoinUnlessTheyNameTheirOwn)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("abcdef"));
    QTextBlockFormat right;
    // AlignAbsolute pins this to the right of the page, so the letter stays 'r' whatever direction
    // a paragraph gets.
    right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    c.setBlockFormat(right);
    c.setPosition(3);
    // The insertion splits "abcdef". The first half joins X and takes the centring and direction
    // named before X. Y joins "def", and as nothing is named after the \par, that paragraph keeps
    // its own "r-" instead of inheriting "cR".
    platform::rtf::readRtf(latin("{\\rtf1\\pard\\qc\\rtlpar X\\par Y}"), c, ReadMode::Insert);
    EXPECT_EQ(plain(doc), QStringLiteral("abcX\r\nYdef"));
    EXPECT_EQ(paragraphs(doc), QStringLiteral("cR r-"));
    // The reader leaves the cursor behind what it inserted: four characters "abcX", one break and
    // "Y" make 6. The next insertion relies on this.
    EXPECT_EQ(c.position(), 6); // after "Y"

    // A fragment without paragraph words changes no paragraph.
    platform::rtf::readRtf(latin("{\\rtf1 1\\par 2}"), c, ReadMode::Insert);
    EXPECT_EQ(plain(doc), QStringLiteral("abcX\r\nY1\r\n2def"));
    EXPECT_EQ(paragraphs(doc), QStringLiteral("cR r- r-"));

    // The last paragraph names its own after its break.
    c.setPosition(0);
    platform::rtf::readRtf(latin("{\\rtf1\\pard\\ql p\\par\\pard\\qj q}"), c, ReadMode::Insert);
    EXPECT_EQ(plain(doc), QStringLiteral("p\r\nqabcX\r\nY1\r\n2def"));
    // "q" joins "abcX", which was "cR". Its \pard clears the direction and \qj sets the alignment,
    // so the paragraph becomes "j-", while the two after it are untouched.
    EXPECT_EQ(paragraphs(doc), QStringLiteral("l- j- r- r-"));
}

// What the writer gives, read back, is the same document.
TEST(RtfWriter, RoundTripsTextParagraphsFormatsAndPictures)
{
    // Builds five paragraphs that differ in direction and alignment, with bold, coloured,
    // non-Latin and picture runs spread over them.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat rtlRight;
    rtlRight.setLayoutDirection(Qt::RightToLeft);
    rtlRight.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    c.setBlockFormat(rtlRight);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({ QStringLiteral("Tahoma") });
    bold.setFontPointSize(14);
    c.insertText(QStringLiteral("سلام "));
    // U+200C and U+200F are invisible, so a loss would show only in the comparison of the texts
    // and in the byte check near the end.
    c.insertText(QStringLiteral("دنيا") + QChar(0x200C) + QStringLiteral("ها") + QChar(0x200F), bold);
    QTextBlockFormat ltrCentre;
    ltrCentre.setLayoutDirection(Qt::LeftToRight);
    ltrCentre.setAlignment(Qt::AlignHCenter);
    c.insertBlock(ltrCentre);
    QTextCharFormat coloured;
    coloured.setForeground(QColor(0, 128, 0));
    coloured.setFontItalic(true);
    coloured.setFontUnderline(true);
    // Holds the characters that are RTF syntax, a tab, a no-break space, letters outside the
    // Persian code page and a surrogate pair, which takes two positions in the document.
    c.insertText(
        QStringLiteral("a{b}c\\d\te") + QChar(0xA0) + QStringLiteral("中文") + QChar(0xD83D) + QChar(0xDE00),
        coloured);
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("x"));
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The image format below refers to the picture by name only, so the writer can reach the
    // pixels only through this resource.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("mem:1")), img);
    QTextImageFormat pic;
    pic.setName(QStringLiteral("mem:1"));
    pic.setWidth(30);
    pic.setHeight(20);
    c.insertImage(pic);
    c.insertText(QStringLiteral(" y"));
    QTextBlockFormat rtlLeading; // right to left without an alignment of its own
    rtlLeading.setLayoutDirection(Qt::RightToLeft);
    c.insertBlock(rtlLeading);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    c.insertBlock(justified); // an empty last paragraph

    // Kept for the comparison with a second writing further down.
    const QString rtf = platform::rtf::writeRtf(doc);
    const auto back = load(rtf);
    EXPECT_EQ(plain(*back), plain(doc));
    // The codes are spelled out because they differ from the source's: paragraphs without a
    // direction come back with an explicit one, the third as "-L" and the last as "jL". A missing
    // alignment stays missing.
    EXPECT_EQ(paragraphs(*back), QStringLiteral("rR cL -L -R jL"));
    // Here the effective alignment and direction are compared, which must agree even where the
    // source left the direction unset.
    for (QTextBlock a = doc.begin(), b = back->begin(); a.isValid() && b.isValid();
         a = a.next(), b = b.next()) {
        EXPECT_EQ(align(a), align(b));
        EXPECT_EQ(a.textDirection(), b.textDirection());
    }
    // Character formats by position.
    for (int pos = 1; pos < doc.characterCount(); ++pos) {
        QTextCursor ca(&doc), cb(back.get());
        ca.setPosition(pos);
        cb.setPosition(pos);
        const QTextCharFormat fa = ca.charFormat(), fb = cb.charFormat();
        SCOPED_TRACE(pos);
        EXPECT_EQ(fa.isImageFormat(), fb.isImageFormat());
        if (fa.isImageFormat()) {
            EXPECT_DOUBLE_EQ(fb.toImageFormat().width(), 30.0);
            // The name in the loaded document may differ from "mem:1", so the picture is looked up
            // under the name its own format carries.
            const QImage i = back->resource(QTextDocument::ImageResource, QUrl(fb.toImageFormat().name()))
                                 .value<QImage>();
            EXPECT_EQ(i.size(), QSize(3, 2));
            EXPECT_EQ(i.pixelColor(1, 1), QColor(Qt::blue));
            // A picture has no text attributes worth comparing.
            continue;
        }
        // RTF knows bold only as on or off, so the exact weight is not compared.
        EXPECT_EQ(fa.fontWeight() >= QFont::Bold, fb.fontWeight() >= QFont::Bold);
        EXPECT_EQ(fa.fontItalic(), fb.fontItalic());
        EXPECT_EQ(fa.fontUnderline(), fb.fontUnderline());
        EXPECT_EQ(fa.foreground().color(), fb.foreground().color());
        EXPECT_EQ(fa.hasProperty(QTextFormat::FontPointSize), fb.hasProperty(QTextFormat::FontPointSize));
        EXPECT_EQ(fa.fontPointSize(), fb.fontPointSize());
        // Families are compared only where the source names one; the loaded text may name a font
        // where the source had none.
        if (fa.hasProperty(QTextFormat::FontFamilies))
            EXPECT_EQ(fa.fontFamilies(), fb.fontFamilies());
    }
    // Writing what was read gives the same RTF again.
    EXPECT_EQ(platform::rtf::writeRtf(*back), rtf);
    // Persian letters, U+200C and U+200F are bytes of the document's code page.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'d3\\'e1\\'c7\\'e3 ")));
    // The four bytes are U+200C, the two letters of "ها" and U+200F.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'9d\\'e5\\'c7\\'fe")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u20013\\'3f")));
    // Non-ASCII text must leave the writer only as escapes. ASSERT stops at the first bad
    // character instead of reporting each one.
    for (const QChar ch : rtf)
        ASSERT_LT(ch.unicode(), 0x80);
}

// A caller can turn a whole text around by replacing one control word in the RTF. That works only
// if empty paragraphs and the last one carry the word too.
TEST(RtfWriter, EveryParagraphCarriesItsDirectionSoThatSwappingTurnsIt)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    platform::rtf::insertPlainText(c, QStringLiteral("one\ntwo\n\nfour\n"));
    QString rtf = platform::rtf::writeRtf(doc);
    // Four line breaks make five paragraphs: three with text, the empty one in the middle and the
    // empty one at the end.
    EXPECT_EQ(rtf.count(QStringLiteral("\\ltrpar")), 5);
    EXPECT_EQ(rtf.count(QStringLiteral("\\pard")), 5);
    rtf.replace(QStringLiteral("\\ltrpar"), QStringLiteral("\\rtlpar"));
    const auto back = load(rtf);
    EXPECT_EQ(plain(*back), QStringLiteral("one\r\ntwo\r\n\r\nfour\r\n"));
    EXPECT_EQ(paragraphs(*back), QStringLiteral("-R -R -R -R -R"));
}

// The start is included and the end is not. In "abc\ndef\n" the breaks stand at 3 and 7, and the
// empty last paragraph is at 8, so 1 to 5 gives "bc", the break and "d".
TEST(RtfWriter, RangesOfTheDocument)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    platform::rtf::insertPlainText(c, QStringLiteral("abc\ndef\n"));
    struct Case {
        int start, end;
        QString text;
        // The number of paragraph breaks the RTF must hold, which is one less than its paragraphs
        // unless the range ends with a break inside the document.
        int pars;
    };
    // An empty range gives RTF without text, and bounds outside the document are cut to it: -5 to
    // 100 is the whole text.
    const Case cases[] = {
        { 1, 2, QStringLiteral("b"), 0 },
        { 1, 5, QStringLiteral("bc\r\nd"), 1 },
        { 0, 4, QStringLiteral("abc\r\n"), 1 }, // ends with the break: the next paragraph is not written
        { 4, 8, QStringLiteral("def\r\n"), 1 }, // to the end: the empty last paragraph is written
        { 3, 3, QString(), 0 },
        { -5, 100, QStringLiteral("abc\r\ndef\r\n"), 2 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        const QString rtf = platform::rtf::writeRtf(doc, k.start, k.end);
        EXPECT_EQ(plain(*load(rtf)), k.text);
        // The line break after \par belongs to the pattern, as without it every \pard would be
        // counted too.
        EXPECT_EQ(rtf.count(QStringLiteral("\\par\r\n")), k.pars);
    }
    // Both ranges end right after a break. At the end of the document the empty paragraph that
    // follows is part of the range, giving three; in the middle the next one is left out, giving
    // one.
    EXPECT_EQ(platform::rtf::writeRtf(doc, 0, 8).count(QStringLiteral("\\pard")), 3);
    EXPECT_EQ(platform::rtf::writeRtf(doc, 0, 4).count(QStringLiteral("\\pard")), 1);
}

// Blanks and line breaks may come before the signature, other text may not. A cut-off signature
// and a null string are both refused.
TEST(RtfReader, NotRtf)
{
    EXPECT_TRUE(platform::rtf::isRtf(QStringLiteral(" \r\n{\\rtf1}")));
    EXPECT_FALSE(platform::rtf::isRtf(QStringLiteral("{\\rt")));
    EXPECT_FALSE(platform::rtf::isRtf(QStringLiteral("plain {\\rtf1}")));
    EXPECT_FALSE(platform::rtf::isRtf(QString()));
}

// Malformed input loads what it can and never fails, hangs or exhausts the stack.
TEST(RtfReader, MalformedInput)
{
    // Deep enough that a reader calling itself once per brace would risk running out of stack.
    const int deep = 100000;
    struct Case {
        const char* name;
        // Counts out of range must not take the reader past the end: a \bin count too large uses
        // up the rest of the text, and a negative one skips nothing.
        QString rtf;
        QString text;
    };
    // Whatever came before the damage must survive: a group never closed keeps its text, half a
    // hex escape disappears, one without digits loses only its mark and leaves "xyz", and an
    // unfinished picture still stands as a blank.
    const Case cases[] = {
        { "groups never closed", latin("{\\rtf1 a{{{\\b b{\\i c"), QStringLiteral("abc") },
        { "too many closing braces", latin("{\\rtf1 a}}}}b"), QStringLiteral("a") },
        { "deep nesting, balanced",
            latin("{\\rtf1 ") + QString(deep, QChar('{')) + latin("\\b x") + QString(deep, QChar('}'))
                + latin("y}"),
            QStringLiteral("xy") },
        { "deep nesting, never closed", latin("{\\rtf1 ") + QString(deep, QChar('{')) + latin("x\\par y"),
            QStringLiteral("x\r\ny") },
        { "deep skipped destination",
            latin("{\\rtf1 a{\\*\\x ") + QString(deep, QChar('{')) + QString(deep, QChar('}')) + latin("}b}"),
            QStringLiteral("ab") },
        { "binary count beyond the end", latin("{\\rtf1 a\\bin999999999999 bcd}"), QStringLiteral("a") },
        { "negative binary count", latin("{\\rtf1 a\\bin-5 b}"), QStringLiteral("ab") },
        { "wild unicode values and counts",
            latin("{\\rtf1 \\u99999999999 ?a\\u-99999 ?b{\\uc2147483647 \\u1587 cd}e\\uc-3 \\u1604 f}"),
            QStringLiteral("abسeلf") },
        { "truncated hex escape", latin("{\\rtf1 a\\'e"), QStringLiteral("a") },
        { "hex escape without digits", latin("{\\rtf1 a\\'xyz}"), QStringLiteral("axyz") },
        { "backslash at the end", latin("{\\rtf1 a\\"), QStringLiteral("a") },
        { "control word of a thousand letters",
            latin("{\\rtf1 a\\") + QString(1000, QChar('p')) + latin("ar b}"), QStringLiteral("ab") },
        { "parameter of a thousand digits", latin("{\\rtf1 a\\fs") + QString(1000, QChar('9')) + latin(" b}"),
            QStringLiteral("ab") },
        { "picture never closed", latin("{\\rtf1 a{\\pict\\pngblip 89504e"), QStringLiteral("a ") },
        { "picture inside a picture", latin("{\\rtf1{\\pict\\pngblip{\\pict 00}00}}"), QStringLiteral(" ") },
        { "colour and font indexes out of range", latin("{\\rtf1{\\colortbl;}\\cf99 a\\f77\\'e3}"),
            QStringLiteral("aã") },
        { "font table never closed", latin("{\\rtf1{\\fonttbl{\\f0 Arial;}"), QString() },
        { "empty", QString(), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = load(c.rtf);
        EXPECT_EQ(plain(*doc), c.text);
    }
}

TEST(RtfReader, FiftyMegabytesOfGarbage)
{
    const qsizetype size = 50 * 1024 * 1024;
    // The seed is fixed and the standard defines this generator's sequence, so a failure can be
    // repeated.
    std::mt19937 rng(20261219);
    // Random bytes that never close the document's group, so that all of them are read.
    {
        // The loop below writes every element, so the buffer need not be filled first.
        QString rtf(size, Qt::Uninitialized);
        QChar* d = rtf.data();
        for (qsizetype i = 0; i < size; i += 4) {
            // One 32-bit number supplies four characters, which keeps making the input cheap.
            const uint32_t r = rng();
            for (int k = 0; k < 4 && i + k < size; ++k) {
                const char16_t b = char16_t((r >> (8 * k)) & 0xFF);
                // With no closing brace in the data a skipped group would never end. The star is
                // therefore replaced as well, since {\* could make the reader pass over everything
                // behind it.
                d[i + k] = QChar(b == '}' || b == '*' ? char16_t('x') : b);
            }
        }
        // The header has six characters and overwrites six, so the size stays as it was.
        rtf.replace(0, 6, QStringLiteral("{\\rtf1"));
        const auto doc = load(rtf);
        // Far below what is expected, but enough to prove that the data was read as text and not
        // dropped early.
        EXPECT_GT(doc->characterCount(), size / 4);
    }
    // A soup of the tokens RTF gives a meaning to (10 MB of it: nearly every token makes a text run
    // or a paragraph of its own); groups close more often than they open, but never the document's.
    {
        const qsizetype soup = 10 * 1024 * 1024;
        // Some tokens are cut short on purpose, so that they run into the next one: \fs followed
        // by "99" becomes \fs99, while \fs followed by "abc " becomes an unknown word.
        const char* tokens[] = { "{", "}", "}", "}", "}", "}", "\\b ", "\\b0 ", "\\i", "\\ul ", "\\ulnone ",
            "\\par ", "\\pard", "\\qr", "\\qc", "\\rtlpar ", "\\ltrpar", "\\'e3", "\\'", "\\u1587?", "\\u-5",
            "\\uc3 ", "\\fs", "\\f1 ", "\\cf2 ", "{\\*\\x ", "\\bin3 abc", "{\\pict\\pngblip 8950",
            "{\\fonttbl{\\f1\\fcharset178 T;}}", "{\\colortbl;\\red9;}", "\\line", "\\tab", "abc ",
            "\xe3\xca", "\\\\", "\\{", "99", "-", ";", " " };
        const int count = int(sizeof tokens / sizeof tokens[0]);
        // The net change of group depth for each token, worked out once: 1 for {\pict, 0 for the
        // complete font table, -1 for a closing brace.
        std::vector<int> change(size_t(count), 0);
        for (int i = 0; i < count; ++i) {
            for (const char* c = tokens[i]; *c; ++c) {
                // An escaped brace is text and opens no group, so it is stepped over.
                if (*c == '\\' && c[1] == '{')
                    ++c;
                else
                    change[size_t(i)] += *c == '{' ? 1 : *c == '}' ? -1 : 0;
            }
        }
        QByteArray bytes("{\\rtf1 ");
        // The loop stops at the first token that reaches the size, and no token is as long as 64
        // bytes, so the array never has to grow.
        bytes.reserve(soup + 64);
        // Starts at 1 for the document's own group.
        int depth = 1;
        while (bytes.size() < soup) {
            const int i = int(rng() % unsigned(count));
            // This token would close the document's group and end the reading, so another is
            // drawn.
            if (depth + change[size_t(i)] < 1)
                continue;
            depth += change[size_t(i)];
            bytes.append(tokens[i]);
        }
        const auto doc = load(QString::fromLatin1(bytes));
        // A much lower bound than above, since most tokens are markup and a good part of the text
        // lands in skipped groups.
        EXPECT_GT(doc->characterCount(), soup / 50);
    }
}

// Texts whose plain text must survive the writer and the reader: what is read, written and read
// again is the same text with the same paragraphs.
TEST(RtfRoundTrip, TextAndParagraphsSurviveWritingAndReadingBack)
{
    struct Case {
        const char* name;
        // Either RTF or plain text, as the flag below says.
        QString in;
        bool rtf; // else plain text put into the document
        QString text;
    };
    // Literals are split after escapes such as \xff because C++ takes every hex digit that
    // follows, and the "d" would become part of the number. In the double-byte case 83 5C is one
    // letter although 5C alone is a backslash, and the raw byte 83 pairs with the "A" behind it.
    const Case cases[] = {
        { "bytes a double-byte converter has no character for",
            latin("{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS;}}\\f1 a\\'ffb\\'80c\xff"
                  "d}"),
            true, QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd") },
        { "a double-byte character whose second byte is ASCII",
            latin("{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS;}}\\f1\\'83\\'5c\x83"
                  "A\\'83 x}"),
            true, QStringLiteral("ソア x") },
        { "control characters escaped in the RTF are text, in the file they are not",
            latin("{\\rtf1 a\\'08b\\u12?c\x01"
                  "d\\'0d\\'0ae}"),
            true, QStringLiteral("a\bb\fcde") },
        { "a picture scaled beyond the largest size",
            latin(
                "{\\rtf1{\\pict\\pngblip\\picw16\\picwgoal240\\pichgoal240\\picscalex1048576\\picscaley99999 00}}"),
            true, QStringLiteral(" ") },
        { "control characters of a plain text", QStringLiteral("\bqd\x1a\r\n\x01"), false,
            QStringLiteral("\bqd\x1a\r\n\x01") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QTextDocument> doc;
        if (c.rtf) {
            doc = load(c.in);
        } else {
            doc = std::make_unique<QTextDocument>();
            QTextCursor cur(doc.get());
            // Plain text keeps its control characters in the document. The reader ignores raw ones
            // in a file, so the writer has to escape them for the text to come back.
            platform::rtf::insertPlainText(cur, c.in);
        }
        EXPECT_EQ(plain(*doc), c.text);
        const QString rtf = platform::rtf::writeRtf(*doc);
        const auto back = load(rtf);
        EXPECT_EQ(plain(*back), c.text);
        EXPECT_EQ(back->blockCount(), doc->blockCount());
        // Equal RTF from the second writing shows that formats, too, have settled after one pass.
        EXPECT_EQ(platform::rtf::writeRtf(*back), rtf);
    }
}

// The text alone, read without a document, is the text of the document loaded: for every sample
// RTF of the fuzz corpora, the picture template and texts that use each reading rule, and for
// plain texts with every kind of break and structure character.
TEST(RtfReader, TheTextAloneIsTheLoadedDocumentsText)
{
    // RTF and plain text are mixed. Among them are escaped line breaks, an escaped object
    // character, an open group, text after the end, and the separators and noncharacters that Qt
    // uses inside a document.
    QStringList texts { QStringLiteral(
                            "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Tahoma;}}"
                            "{\\colortbl;\\red1\\green2\\blue3;}\\f0 \\'d3\\'e1 a\\par b\\line c\\tab d}"),
        QStringLiteral(
            "{\\rtf1\\uc1 \\u1587?\\u-3?x{\\*\\unknown skipped}\\~\\-\\_\\{\\}\\\\ \\'0d\\u13?\\u65532?}"),
        QStringLiteral("{\\rtf1 a{\\pict\\pngblip 0011}b\\par\\par}"), QStringLiteral("{\\rtf1 {\\b open"),
        QStringLiteral("{\\rtf1 x} after the end"), QStringLiteral("{\\rtf1\\par}"),
        QStringLiteral("{\\rtf1}"), QStringLiteral("x\ny\r\nz\rw\u2028v\u2029u"),
        QStringLiteral("a\uFFFCb\uFDD0c\uFDD1\r\n"), QString() };
    QTextDocument sample;
    QTextCursor at(&sample);
    // Adds the writer's own output to the samples, from a text with a double blank, an empty
    // paragraph, a tab and braces that need escaping.
    platform::rtf::insertPlainText(at, QStringLiteral("فصل  اول\n\nدوم\t{3}\n"));
    texts << platform::rtf::writeRtf(sample);
    // The directories are found from a source path fixed at build time. The iterator throws if one
    // is missing, which fails the test.
    for (const char* corpus : { "/../fuzz/seeds/rtf_fuzz", "/../fuzz/seeds/rtfbox_fuzz" })
        for (const auto& f :
            std::filesystem::directory_iterator(DARVENK_RESOURCES_SOURCE + std::string(corpus)))
            texts << QString::fromLatin1(platform::readHostFile(f.path()));
    texts << platform::decodeAnsi(platform::readHostFile(DARVENK_RESOURCES_SOURCE "/img.bin"));
    // Twelve texts come from elsewhere, so at least 29 must be corpus files. An empty directory
    // thus cannot make the test pass unnoticed.
    ASSERT_GT(texts.size(), 40);
    for (const QString& t : texts) {
        QTextDocument doc;
        QTextCursor c(&doc);
        platform::loadDocument(c, t);
        // The message shows only the first 200 characters, as a corpus file can be long.
        EXPECT_EQ(platform::loadedText(t), platform::documentText(doc)) << t.left(200).toStdString();
    }
}
