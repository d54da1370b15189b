/*
 * Turns RTF into formatted text, blocks and pictures at a text cursor, or into a bare string, and
 * puts plain text into a document in the same block form. Reader makes one pass over the input:
 * braces push and pop a stack of group states, control words change the top state or emit
 * characters, and bytes go through a code page chosen by the current font. Characters collect in a
 * pending run that enters the document only when the character format or the paragraph's
 * properties change, a picture comes or the input ends, so whatever touches the document flushes
 * that run first. Group state is read at the moment a run or paragraph ends, which makes the order
 * of flushing, formatting and popping matter.
 */
#include "platform/RtfReader.h"

#include <QColor>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::rtf {

namespace {

    // Characters the document keeps for its own structure (frames, objects).
    bool isStructureChar(char16_t c)
    {
        return c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1;
    }

    // A plain text as the document takes it: CR, LF, CRLF, U+2028 and U+2029 each become brk, an
    // object character a blank; the other characters the document keeps for its structure go.
    QString plainBlocks(QStringView text, QChar brk)
    {
        QString s;
        s.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c == '\r') {
                s.append(brk);
                // The LF of a CRLF is swallowed here, so "a\r\n\rb" gives a, two breaks and b; an
                // LF on its own takes the next branch.
                if (i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
            } else if (c == '\n' || c == 0x2028 || c == 0x2029) {
                s.append(brk);
            } else if (c == 0xFFFC) {
                s.append(QChar(' '));
            } else if (!isStructureChar(c)) {
                s.append(QChar(c));
            }
        }
        return s;
    }

    // ---- code pages ----

    struct CodePage {
        // One UTF-16 unit for each byte, with U+FFFD for a byte that has no character. The readers
        // look up only bytes from 0x80 up here, since lower bytes stand for themselves.
        std::array<char16_t, 256> single {};
        // Bytes that begin a two-byte character. They have no usable entry in single, so this set
        // is tested before single is read.
        std::bitset<256> lead;
        // Mutable because decoding changes the converter's state while the shared pages are handed
        // out as const; two threads could not call pair on one page at once.
        mutable QStringDecoder decoder;

        // Decodes one two-byte character. The result is a string because a pair need not give
        // exactly one UTF-16 unit, so the caller loops over it. The state is reset on both sides
        // so that a bad pair leaves nothing behind for the next one.
        QString pair(uint8_t a, uint8_t b) const
        {
            const char bytes[2] = { char(a), char(b) };
            decoder.resetState();
            QString s = decoder.decode(QByteArrayView(bytes, 2));
            decoder.resetState();
            // Some converters stand a control character (SUB) in for a byte they cannot map.
            for (QChar& c : s) {
                if (c.unicode() < 0x20)
                    c = QChar(QChar::ReplacementCharacter);
            }
            return s;
        }
    };

    // An unlisted number gives an empty name, on which makeCodePage gives up and codePage falls
    // back to 1252. The 1250 to 1258 range is put together from the number: 1251 gives
    // "windows-1251".
    QByteArray codePageName(int cp)
    {
        // clang-format off
        switch (cp) {
        case 437: return "IBM437";
        case 850: return "IBM850";
        case 852: return "IBM852";
        case 866: return "IBM866";
        case 708: return "ISO-8859-6";
        case 874: return "windows-874";
        case 932: return "Shift_JIS";
        case 936: return "GBK";
        case 949: return "windows-949";
        case 950: return "Big5";
        case 10000: return "macintosh";
        default: break;
        }
        // clang-format on
        if (cp >= 1250 && cp <= 1258)
            return "windows-" + QByteArray::number(cp);
        return {};
    }

    // Only for these pages does makeCodePage look for lead bytes; in the others each byte is a
    // character by itself and lead stays empty.
    bool isDoubleByte(int cp)
    {
        return cp == 932 || cp == 936 || cp == 949 || cp == 950;
    }

    // Decodes each of the 256 byte values once, alone, so that reading text later costs an array
    // lookup rather than a converter call. Returns null when the number has no name here or the
    // platform has no converter of that name.
    std::unique_ptr<CodePage> makeCodePage(int cp)
    {
        const QByteArray name = codePageName(cp);
        if (name.isEmpty())
            return nullptr;
        auto page = std::make_unique<CodePage>();
        page->decoder = QStringDecoder(name.constData(), QStringDecoder::Flag::Stateless);
        if (!page->decoder.isValid())
            return nullptr;
        const bool dbcs = isDoubleByte(cp);
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            page->decoder.resetState();
            const QString s = page->decoder.decode(QByteArrayView(&c, 1));
            // A byte some converters map to a control character (SUB) has no character of its own.
            const bool ok
                = s.size() == 1 && s[0] != QChar(QChar::ReplacementCharacter) && s[0].unicode() >= 0x20;
            // A lead byte decodes to nothing by itself, so it fails the size test and gets U+FFFD
            // here.
            page->single[b] = ok ? char16_t(s[0].unicode()) : char16_t(QChar::ReplacementCharacter);
            if (dbcs && s.isEmpty() && b >= 0x81) // the converter waits for a second byte
                page->lead.set(b);
        }
        page->decoder.resetState();
        return page;
    }

    // Pages are built once per code page and kept for the program's life (the reader runs on the
    // window thread only).
    const CodePage& codePage(int cp)
    {
        static std::unordered_map<int, std::unique_ptr<CodePage>> pages;
        auto it = pages.find(cp);
        if (it == pages.end()) {
            auto page = makeCodePage(cp);
            // The recursion ends at once because 1252 is excluded by the test. Nothing is stored
            // under the unknown number, so the next call for it tries again.
            if (!page && cp != 1252)
                return codePage(1252);
            if (!page) { // no converter at all: bytes stand for themselves
                page = std::make_unique<CodePage>();
                for (int b = 0; b < 256; ++b)
                    page->single[b] = char16_t(b);
            }
            // Each page sits behind its own pointer, so the references already given out, one of
            // which Reader keeps in cp_, stay good when the map grows and rehashes.
            it = pages.emplace(cp, std::move(page)).first;
        }
        return *it->second;
    }

    // Turns the number of \fcharset into a code page. Zero is not a page: textCodePage reads it as
    // "use the document's". With \fcharset204 the page is 1251, so \'e0 in that font becomes
    // U+0430.
    int charsetCodePage(int charset)
    {
        // clang-format off
        switch (charset) {
        case 0: return 1252;
        case 77: return 10000;
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        case 255: return 437;
        default: return 0; // the document's code page
        }
        // clang-format on
    }

    // ---- control words ----

    // clang-format off
    enum class Kw : uint8_t {
        // A word missing from the table, or too long to be looked up. It has no effect of its own,
        // yet it still uses up the group's first-word position.
        None,
        Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U,
        Par, Line, Tab, Cell, Row, Char, // Char: a named character
        // Ql, Qr, Qc and Qj must stay together in this order: dispatch subtracts Ql to get
        // ParaState::align, so Qc gives 2, centred.
        Pard, Ql, Qr, Qc, Qj, RtlPar, LtrPar,
        Plain, B, I, Ul, UlNone, Strike, F, Fs, Cf,
        // Red, Green and Blue must stay together in this order, as their distance from Red is the
        // index into rgb_.
        Fcharset, Cpg, Red, Green, Blue,
        // PicW to PicScaleY must match the order of the fields array in dispatch, which is indexed
        // by the distance from PicW.
        FontTable, ColorTable, Pict, PictKind, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY, Bin,
        Skip, // a destination whose content is never text
        Keep, // a destination that holds text even when marked with \*
    };

    // The meaning of one control word. The character counts only for Kw::Char and is zero for the
    // other kinds.
    struct WordInfo {
        Kw kw;
        char16_t ch = 0;
    };

    // Built on the first call and then shared. The keys are views of string literals, which live
    // as long as the program, so the table owns no text. Lookup is case-sensitive.
    const std::unordered_map<std::string_view, WordInfo>& words()
    {
        static const std::unordered_map<std::string_view, WordInfo> table = [] {
            std::unordered_map<std::string_view, WordInfo> t;
            // Many words fold into one meaning: the underline styles become a plain underline, and
            // section, page and column breaks become paragraph breaks, because the document built
            // here keeps no finer distinction.
            const std::pair<const char*, Kw> plain[] = {
                { "ansi", Kw::Ansi }, { "mac", Kw::Mac }, { "pc", Kw::Pc }, { "pca", Kw::Pca },
                { "ansicpg", Kw::AnsiCpg }, { "deff", Kw::Deff }, { "uc", Kw::Uc }, { "u", Kw::U },
                { "par", Kw::Par }, { "line", Kw::Line }, { "tab", Kw::Tab }, { "cell", Kw::Cell },
                { "nestcell", Kw::Cell }, { "row", Kw::Row }, { "nestrow", Kw::Row }, { "sect", Kw::Par },
                { "page", Kw::Par }, { "column", Kw::Par },
                { "pard", Kw::Pard }, { "ql", Kw::Ql }, { "qr", Kw::Qr }, { "qc", Kw::Qc },
                { "qj", Kw::Qj }, { "qd", Kw::Qj }, { "rtlpar", Kw::RtlPar }, { "ltrpar", Kw::LtrPar },
                { "plain", Kw::Plain }, { "b", Kw::B }, { "i", Kw::I }, { "ul", Kw::Ul },
                { "uld", Kw::Ul }, { "uldash", Kw::Ul }, { "uldashd", Kw::Ul }, { "uldashdd", Kw::Ul },
                { "uldb", Kw::Ul }, { "ulth", Kw::Ul }, { "ulw", Kw::Ul }, { "ulwave", Kw::Ul },
                { "ulhwave", Kw::Ul }, { "ululdbwave", Kw::Ul }, { "ulthd", Kw::Ul },
                { "ulthdash", Kw::Ul }, { "ulldash", Kw::Ul }, { "ulnone", Kw::UlNone },
                { "strike", Kw::Strike }, { "striked", Kw::Strike }, { "f", Kw::F }, { "fs", Kw::Fs },
                { "cf", Kw::Cf }, { "fcharset", Kw::Fcharset }, { "cpg", Kw::Cpg }, { "red", Kw::Red },
                { "green", Kw::Green }, { "blue", Kw::Blue }, { "fonttbl", Kw::FontTable },
                { "colortbl", Kw::ColorTable }, { "pict", Kw::Pict }, { "pngblip", Kw::PictKind },
                { "jpegblip", Kw::PictKind }, { "emfblip", Kw::PictKind }, { "wmetafile", Kw::PictKind },
                { "dibitmap", Kw::PictKind }, { "wbitmap", Kw::PictKind }, { "macpict", Kw::PictKind },
                { "pmmetafile", Kw::PictKind }, { "picw", Kw::PicW }, { "pich", Kw::PicH },
                { "picwgoal", Kw::PicWGoal }, { "pichgoal", Kw::PicHGoal }, { "picscalex", Kw::PicScaleX },
                { "picscaley", Kw::PicScaleY }, { "bin", Kw::Bin }, { "shppict", Kw::Keep },
                { "fldrslt", Kw::Keep },
            };
            for (const auto& [name, kw] : plain)
                t.emplace(name, WordInfo { kw });
            const std::pair<const char*, char16_t> chars[] = {
                { "emdash", 0x2014 }, { "endash", 0x2013 }, { "lquote", 0x2018 }, { "rquote", 0x2019 },
                { "ldblquote", 0x201C }, { "rdblquote", 0x201D }, { "bullet", 0x2022 },
                { "emspace", 0x2003 }, { "enspace", 0x2002 }, { "qmspace", 0x2005 }, { "zwj", 0x200D },
                { "zwnj", 0x200C }, { "ltrmark", 0x200E }, { "rtlmark", 0x200F },
            };
            for (const auto& [name, ch] : chars)
                t.emplace(name, WordInfo { Kw::Char, ch });
            // These drop their whole group, but only as the group's first word; dispatch ignores
            // them anywhere else.
            const char* skipped[] = {
                "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "fldinst", "objdata",
                "objclass", "objname", "themedata", "colorschememapping", "latentstyles", "datastore",
                "xmlnstbl", "listtable", "listoverridetable", "rsidtbl", "generator", "mmathPr", "pgdsctbl",
                "filetbl", "revtbl", "bkmkstart", "bkmkend", "xe", "tc", "txe", "template", "comment",
                "title", "subject", "author", "operator", "keywords", "doccomm", "company", "nonshppict",
                "blipuid", "pn", "pnseclvl", "shpinst", "do", "fchars", "lchars", "private", "pgptbl",
                "protusertbl", "userprops", "docvar", "falt", "panose", "fontemb", "fontfile",
                "listpicture", "background", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
            };
            for (const char* name : skipped)
                t.emplace(name, WordInfo { Kw::Skip });
            return t;
        }();
        return table;
    }
    // clang-format on

    // ---- reader state ----

    constexpr int kMaxDepth = 4096; // deeper groups share their parent's state
    // A longer word is emptied by parseWord and matches nothing, instead of being taken for a word
    // that shares its first 32 letters.
    constexpr int kMaxWord = 32;
    constexpr int kMaxPictureSize = 1 << 20; // the largest picture size or scale word taken

    // Where the characters of a group go. A nested group inherits it through the copy made in
    // openGroup, so a group inside the font table still feeds the font table.
    enum class Dest : uint8_t { Text, FontTable, ColorTable, Pict };

    // Character properties as the RTF has set them. In the flags -1 means nothing was said and 0
    // means switched off; formatFor leaves the first kind out of the format altogether, so the two
    // give different formats.
    struct CharState {
        int font = -1; // -1: the default font
        int size = -1; // half points
        // An index into colors_. Zero, a negative value and an index past the table all leave the
        // text without a colour of its own.
        int color = -1;
        int8_t bold = -1, italic = -1, underline = -1, strike = -1;
        bool operator==(const CharState&) const = default;
    };

    struct CharStateHash {
        size_t operator()(const CharState& s) const noexcept
        {
            // The casts to unsigned types of the same width keep a -1 from spreading its sign bits
            // over its neighbours: bold -1 becomes 0xFF in bits 24 to 31 and nothing else. All
            // seven fields take part, as they do in the comparison.
            const uint64_t a = uint64_t(uint32_t(s.font)) << 32 | uint32_t(s.size);
            const uint64_t b = uint64_t(uint32_t(s.color)) << 32 | uint32_t(uint8_t(s.bold)) << 24
                | uint32_t(uint8_t(s.italic)) << 16 | uint32_t(uint8_t(s.underline)) << 8
                | uint32_t(uint8_t(s.strike));
            return std::hash<uint64_t> {}(a * 0x9E3779B97F4A7C15ull ^ b);
        }
    };

    // Paragraph properties of a group. A value of -1 leaves the property out of the block format.
    // The comparison includes named, so two states with equal alignment can still differ.
    struct ParaState {
        int8_t align = -1; // 0 left, 1 right, 2 centre, 3 justified
        int8_t dir = -1; // 0 left to right, 1 right to left
        bool named = false; // some paragraph word set these properties
        bool operator==(const ParaState&) const = default;
    };

    // All that a brace saves and restores. openGroup copies the top entry and closeGroup drops it,
    // so what a group sets ends with the group.
    struct Group {
        CharState ch;
        ParaState para;
        Dest dest = Dest::Text;
        int uc = 1;
    };

    // An entry may have only one of the two: without a name formatFor sets no family, but the code
    // page still decodes the text.
    struct Font {
        QString name;
        int cp = 0; // 0: the document's code page
    };

    // A picture while its group is being read. The scales are percentages; w and h are only stored
    // with the result and do not affect the size shown.
    struct Picture {
        QByteArray data;
        QString kind;
        int w = 0, h = 0, goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
        // The first hex digit of a byte still waiting for its second, or -1. It lives here because
        // line breaks or control words may split the pair.
        int nibble = -1;
    };

    int hexValue(char16_t c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Decides by the first bytes of the data and not by the kind word the RTF gives. Null means
    // that no decoder is tried and the picture becomes an empty box.
    const char* pictureFormat(const QByteArray& data)
    {
        if (data.startsWith("\x89PNG\r\n\x1a\n"))
            return "PNG";
        if (data.startsWith("\xff\xd8\xff"))
            return "JPEG";
        if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
            return "GIF";
        if (data.startsWith("BM"))
            return "BMP";
        return nullptr;
    }

    bool isLetter(char16_t c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    bool isDigit(char16_t c)
    {
        return c >= '0' && c <= '9';
    }

    // The format at a cursor next to a picture can be the picture's own. Text inserted with it
    // would carry the image's name and data, so those properties are taken out while font and
    // colour remain.
    QTextCharFormat plainCharFormat(QTextCharFormat f)
    {
        if (f.isImageFormat() || f.hasProperty(QTextFormat::ImageName)) {
            for (int id :
                { int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                    int(QTextFormat::ImageHeight), int(PictureData), int(PictureKind), int(PictureWidth),
                    int(PictureHeight), int(PictureGoalWidth), int(PictureGoalHeight), int(PictureKey) })
                f.clearProperty(id);
        }
        return f;
    }

    // Reads one RTF text and is good for a single run. It borrows the text and the cursor, so both
    // must outlive it.
    class Reader {
    public:
        Reader(QStringView rtf, QTextCursor& cursor, ReadMode mode)
            : p_(rtf.utf16())
            , end_(rtf.utf16() + rtf.size())
            , cur_(cursor)
            , mode_(mode)
        {
            stack_.reserve(64);
            // This bottom entry stands outside the document's group. A stack of one therefore
            // means the RTF has not begun, and a stack of two means its outermost group is
            // current.
            stack_.push_back(Group {});
            // The format of the block the insertion starts in is kept because paragraphs that name
            // no properties get it back.
            orig_ = cursor.blockFormat();
            blockFmt_ = orig_;
        }

        // Reads for the text alone: what the document would hold as its raw text goes to plain.
        Reader(QStringView rtf, QString& plain)
            : Reader(rtf, noCursor(), ReadMode::Document)
        {
            // Set only after the other constructor has run on a null cursor. From then on
            // flushRun, applyPara, par and finishPicture test this pointer before they would write
            // through the cursor.
            plain_ = &plain;
        }

        void run()
        {
            while (p_ < end_ && !done_) {
                // Comes before everything else, since braces and words inside a skipped group must
                // not reach the group stack or dispatch.
                if (skipping_) {
                    skip();
                    continue;
                }
                const char16_t c = *p_;
                if (stack_.size() == 1 && c != '{') { // nothing counts before the document's group
                    ++p_;
                    continue;
                }
                switch (c) {
                case '{':
                    ++p_;
                    openGroup();
                    break;
                case '}':
                    ++p_;
                    closeGroup();
                    break;
                case '\\':
                    ++p_;
                    control();
                    break;
                case '\r':
                case '\n':
                    ++p_;
                    break;
                default:
                    text();
                    break;
                }
            }
            // The input ended with groups still open. What was read so far is put in place all the
            // same.
            if (!done_)
                finish();
        }

    private:
        // The cursor member is a reference and must be bound to something even when only text is
        // wanted; this null cursor serves that purpose.
        static QTextCursor& noCursor()
        {
            static QTextCursor none;
            return none;
        }

        Group& top() { return stack_.back(); }

        // ---- groups ----

        void openGroup()
        {
            // Neither half a double-byte character nor a pending fallback skip reaches across a
            // brace; closeGroup clears both as well.
            lead_ = -1;
            ucSkip_ = 0;
            // Beyond the limit only a count is kept, so memory stays bounded while each closing
            // brace still finds its partner. Such levels change the state they share.
            if (int(stack_.size()) > kMaxDepth)
                ++overflow_;
            else
                stack_.push_back(stack_.back());
            groupStart_ = true;
            starred_ = false;
        }

        void closeGroup()
        {
            lead_ = -1;
            ucSkip_ = 0;
            groupStart_ = false;
            starred_ = false;
            // Overflow levels are the innermost ones, so they close first and leave the stack
            // alone.
            if (overflow_ > 0) {
                --overflow_;
                return;
            }
            if (stack_.size() <= 1)
                return; // a stray brace before the document's group
            // Only the group that held \pict ends the picture. Groups nested in it are deeper than
            // pictDepth_ and just close.
            if (inPict_ && int(stack_.size()) == pictDepth_)
                finishPicture();
            // A font entry need not end in a semicolon. When it did, the pending name is empty by
            // now and this second call leaves the stored name as it is.
            if (top().dest == Dest::FontTable)
                endFontEntry();
            if (stack_.size() == 2) { // the document's own group closes: the RTF ends here
                // Must run while the group is still on the stack, because the last paragraph takes
                // its properties from the top entry. Text after this brace is ignored.
                finish();
                done_ = true;
                return;
            }
            stack_.pop_back();
        }

        void startSkip()
        {
            skipping_ = true;
            skipNest_ = 0;
        }

        // Skips the rest of a group without looking at its words, but honouring \bin data and
        // escaped braces.
        void skip()
        {
            // If the input ends first, skipping_ stays set and run goes on to finish.
            while (p_ < end_) {
                const char16_t c = *p_++;
                if (c == '{') {
                    ++skipNest_;
                } else if (c == '}') {
                    if (skipNest_ == 0) {
                        skipping_ = false;
                        // The group was opened as a state (or an overflow level); close it as one.
                        closeGroup();
                        return;
                    }
                    --skipNest_;
                } else if (c == '\\' && p_ < end_) {
                    if (isLetter(*p_)) {
                        parseWord();
                        // The raw bytes after \bin may contain braces or backslashes, which would
                        // upset the nesting count if they were scanned as RTF.
                        if (wordIs("bin"))
                            skipBin();
                    } else {
                        // Steps over the character after the backslash, so an escaped brace does
                        // not count as nesting.
                        ++p_;
                    }
                }
            }
        }

        // ---- tokens ----

        void parseWord()
        {
            // Leaves the word in word_, its number in param_ and p_ just past both. It starts on
            // the first letter, after the backslash, and skipBin relies on it having just run.
            wordLen_ = 0;
            bool tooLong = false;
            while (p_ < end_ && isLetter(*p_)) {
                if (wordLen_ < kMaxWord)
                    word_[wordLen_++] = char(*p_);
                else
                    tooLong = true;
                ++p_;
            }
            if (tooLong)
                wordLen_ = 0;
            hasParam_ = false;
            param_ = 0;
            bool neg = false;
            // A minus sign belongs to the word only when a digit follows; in "\b-x" it stays in
            // the input as text.
            if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && isDigit(p_[1])) {
                neg = true;
                ++p_;
            }
            if (p_ < end_ && isDigit(*p_)) {
                hasParam_ = true;
                int64_t v = 0;
                while (p_ < end_ && isDigit(*p_)) {
                    // Stops growing once the limit is reached, so any number of digits fits the
                    // 64-bit value: at most 2147483646 * 10 + 9 is formed. A longer number is then
                    // cut to INT_MAX.
                    if (v < INT_MAX)
                        v = v * 10 + (*p_ - '0');
                    ++p_;
                }
                if (v > INT_MAX)
                    v = INT_MAX;
                param_ = int(neg ? -v : v);
            }
            // One blank ends the word and belongs to it. In "\b  x" the second blank is text.
            if (p_ < end_ && *p_ == ' ')
                ++p_;
        }

        bool wordIs(std::string_view w) const { return std::string_view(word_, size_t(wordLen_)) == w; }

        void skipBin()
        {
            const qsizetype left = end_ - p_;
            // A missing, zero or negative count takes nothing, and one larger than the rest of the
            // input is cut to what is left, so p_ cannot pass end_.
            const qsizetype n = hasParam_ && param_ > 0 ? std::min<qsizetype>(param_, left) : 0;
            // The bytes are kept only when the picture's own state is current; elsewhere they are
            // just stepped over. Each UTF-16 unit stands for one byte, hence the mask.
            if (inPict_ && top().dest == Dest::Pict && !skipping_) {
                for (qsizetype i = 0; i < n; ++i)
                    pict_.data.append(char(p_[i] & 0xFF));
            }
            p_ += n;
        }

        void control()
        {
            // A backslash at the very end of the input escapes nothing.
            if (p_ >= end_)
                return;
            const char16_t c = *p_;
            if (isLetter(c)) {
                parseWord();
                if (ucSkip_ > 0) {
                    --ucSkip_;
                    if (wordIs("bin"))
                        skipBin();
                    return;
                }
                lead_ = -1;
                dispatch();
                return;
            }
            ++p_;
            if (c == '\'') {
                int v = 0;
                int digits = 0;
                // Takes at most two hex digits and leaves anything else in the input, so after
                // "\'4x" reading goes on at the x.
                while (digits < 2 && p_ < end_ && hexValue(*p_) >= 0) {
                    v = v * 16 + hexValue(*p_);
                    ++p_;
                    ++digits;
                }
                if (ucSkip_ > 0) {
                    --ucSkip_;
                    return;
                }
                groupStart_ = false;
                if (digits == 2 && !bytesIntoRun(uint8_t(v))) // a truncated escape is no character
                    byteChar(uint8_t(v));
                return;
            }
            if (c == '*') {
                // Only remembered: groupStart_ is left set so that the word after \* still counts
                // as the group's first.
                starred_ = true;
                return;
            }
            if (ucSkip_ > 0) {
                --ucSkip_;
                return;
            }
            groupStart_ = false;
            lead_ = -1;
            switch (c) {
            case '\\':
            case '{':
            case '}':
                textChar(c);
                break;
            case '~':
                textChar(0x00A0);
                break;
            case '-':
                textChar(0x00AD);
                break;
            case '_':
                textChar(0x2011);
                break;
            // A backslash before a line break means a paragraph break. With CRLF the CR makes the
            // break and run discards the LF.
            case '\r':
            case '\n':
                par();
                break;
            default:
                break;
            }
        }

        void dispatch()
        {
            const auto& table = words();
            const auto it
                = wordLen_ > 0 ? table.find(std::string_view(word_, size_t(wordLen_))) : table.end();
            const WordInfo info = it == table.end() ? WordInfo { Kw::None } : it->second;
            // Both marks are taken and cleared before the word is acted on, so only the first word
            // of a group can turn it into a destination or make it skipped.
            const bool atStart = groupStart_;
            const bool starred = starred_;
            groupStart_ = false;
            starred_ = false;
            if (atStart && starred && info.kw != Kw::Keep && info.kw != Kw::FontTable
                && info.kw != Kw::ColorTable && info.kw != Kw::Pict) {
                startSkip(); // a destination this reader does not know
                return;
            }
            Group& g = top();
            switch (info.kw) {
            case Kw::None:
            case Kw::Keep:
                break;
            case Kw::Skip:
                // In the middle of a group the word is ignored and the text after it is kept.
                if (atStart)
                    startSkip();
                break;
            case Kw::Ansi:
                setAnsi(1252);
                break;
            case Kw::Mac:
                setAnsi(10000);
                break;
            case Kw::Pc:
                setAnsi(437);
                break;
            case Kw::Pca:
                setAnsi(850);
                break;
            case Kw::AnsiCpg:
                if (hasParam_ && param_ > 0)
                    setAnsi(param_);
                break;
            case Kw::Deff:
                deff_ = hasParam_ ? param_ : 0;
                // Forgets which font cp_ was looked up for. Each change to the default font, the
                // font table or the document's code page has to do this, or bytes could be decoded
                // with an outdated page.
                cpFont_ = INT_MIN;
                // Formats cached for text without a font of its own were made with the earlier
                // default.
                invalidateFormats();
                break;
            case Kw::Uc:
                g.uc = hasParam_ ? std::clamp(param_, 0, 1 << 20) : 1;
                break;
            case Kw::U: {
                int v = hasParam_ ? param_ : 0;
                if (v < 0 && v >= -32768)
                    v += 65536;
                if (v >= 0 && v <= 0xFFFF)
                    textChar(char16_t(v), true);
                // Set even when the value was out of range and gave no character: its fallback is
                // dropped too.
                ucSkip_ = g.uc;
                break;
            }
            case Kw::Par:
            case Kw::Line:
            case Kw::Row:
                par();
                break;
            case Kw::Tab:
            case Kw::Cell:
                // A table is flattened into text: "a\cell b\cell\row" reads as a, tab, b, tab and
                // a paragraph break.
                textChar('\t');
                break;
            case Kw::Char:
                textChar(info.ch);
                break;
            case Kw::Pard:
                // The reset clears named, so it must come before nameParagraph sets it again. A
                // lone \pard thus asks for default properties, which is not the same as naming
                // none.
                g.para = ParaState {};
                nameParagraph(g);
                break;
            case Kw::Ql:
            case Kw::Qr:
            case Kw::Qc:
            case Kw::Qj:
                g.para.align = int8_t(int(info.kw) - int(Kw::Ql));
                nameParagraph(g);
                break;
            case Kw::RtlPar:
            case Kw::LtrPar:
                g.para.dir = info.kw == Kw::RtlPar ? 1 : 0;
                nameParagraph(g);
                break;
            case Kw::Plain:
                g.ch = CharState {};
                break;
            case Kw::B:
                g.ch.bold = toggle();
                break;
            case Kw::I:
                g.ch.italic = toggle();
                break;
            case Kw::Ul:
                g.ch.underline = toggle();
                break;
            case Kw::UlNone:
                g.ch.underline = 0;
                break;
            case Kw::Strike:
                g.ch.strike = toggle();
                break;
            case Kw::F:
                if (g.dest == Dest::FontTable) {
                    // A new \f also ends an entry that had no semicolon. It must be closed before
                    // fontEntry_ moves on, or its name would go to the next font.
                    endFontEntry();
                    fontEntry_ = hasParam_ ? param_ : 0;
                    // A number defined again starts afresh and keeps neither the old name nor the
                    // old code page.
                    fonts_[fontEntry_] = Font {};
                    cpFont_ = INT_MIN;
                } else {
                    g.ch.font = hasParam_ ? std::max(param_, 0) : 0;
                }
                break;
            case Kw::Fs:
                // In half points: \fs25 is 12.5 points. Zero, a negative or a missing number takes
                // the size away, leaving it out of the format.
                g.ch.size = hasParam_ && param_ > 0 ? std::min(param_, 3276) : -1;
                break;
            case Kw::Cf:
                g.ch.color = hasParam_ ? std::max(param_, 0) : 0;
                break;
            case Kw::Fcharset:
                if (g.dest == Dest::FontTable && fontEntry_ != INT_MIN) {
                    fonts_[fontEntry_].cp = charsetCodePage(hasParam_ ? param_ : 0);
                    cpFont_ = INT_MIN;
                }
                break;
            case Kw::Cpg:
                if (g.dest == Dest::FontTable && fontEntry_ != INT_MIN && hasParam_ && param_ > 0) {
                    fonts_[fontEntry_].cp = param_;
                    cpFont_ = INT_MIN;
                }
                break;
            case Kw::Red:
            case Kw::Green:
            case Kw::Blue:
                if (g.dest == Dest::ColorTable) {
                    rgb_[int(info.kw) - int(Kw::Red)] = std::clamp(hasParam_ ? param_ : 0, 0, 255);
                    // Tells an entry that names a colour, be it black, from an empty one.
                    colorSeen_ = true;
                }
                break;
            case Kw::FontTable:
            case Kw::ColorTable:
                if (!atStart)
                    break;
                // An overflow level shares its state with the levels around it. Switching the
                // destination here would go on swallowing their text after this group closes.
                if (overflow_ > 0) {
                    startSkip();
                    break;
                }
                g.dest = info.kw == Kw::FontTable ? Dest::FontTable : Dest::ColorTable;
                if (info.kw == Kw::FontTable) {
                    fontEntry_ = INT_MIN;
                } else {
                    // A later colour table replaces the earlier one instead of adding to it.
                    colors_.clear();
                    colorSeen_ = false;
                    rgb_ = { 0, 0, 0 };
                }
                break;
            case Kw::Pict:
                if (!atStart)
                    break; // a picture is a group of its own
                // There is one pict_ and one pictDepth_, so a picture inside a picture is dropped,
                // as is one inside a table destination or at an overflow level.
                if (inPict_ || overflow_ > 0 || g.dest != Dest::Text) {
                    startSkip();
                    break;
                }
                inPict_ = true;
                pictDepth_ = int(stack_.size());
                pict_ = Picture {};
                g.dest = Dest::Pict;
                break;
            case Kw::PictKind:
                // The number is part of the kind: \wmetafile8 is kept as "wmetafile8".
                if (inPict_ && g.dest == Dest::Pict)
                    pict_.kind = QString::fromLatin1(word_, wordLen_)
                        + (hasParam_ ? QString::number(param_) : QString());
                break;
            case Kw::PicW:
            case Kw::PicH:
            case Kw::PicWGoal:
            case Kw::PicHGoal:
            case Kw::PicScaleX:
            case Kw::PicScaleY:
                if (inPict_ && g.dest == Dest::Pict && hasParam_) {
                    // The bound also keeps the later arithmetic on sizes and scales within 64
                    // bits.
                    const int v = std::clamp(param_, 0, kMaxPictureSize);
                    int* fields[]
                        = { &pict_.w, &pict_.h, &pict_.goalW, &pict_.goalH, &pict_.scaleX, &pict_.scaleY };
                    *fields[int(info.kw) - int(Kw::PicW)] = v;
                }
                break;
            case Kw::Bin:
                skipBin();
                break;
            }
        }

        // Needed whenever fonts_, colors_ or deff_ changes, since cached formats hold what was
        // looked up in them and their keys hold only numbers.
        void invalidateFormats()
        {
            fmtValid_ = false;
            fmtCacheValid_ = false;
        }

        // \b and \b1 switch on, \b0 switches off.
        int8_t toggle() const { return hasParam_ && param_ == 0 ? 0 : 1; }

        void nameParagraph(Group& g)
        {
            // named belongs to the group and goes back at its brace, while namedSinceBreak_ lasts
            // across braces until the next paragraph break; takesNamed needs both views.
            g.para.named = true;
            namedSinceBreak_ = true;
        }

        void setAnsi(int cp)
        {
            ansiCp_ = cp;
            cpFont_ = INT_MIN;
        }

        // ---- text ----

        void text()
        {
            if (ucSkip_ > 0) {
                --ucSkip_;
                ++p_;
                return;
            }
            groupStart_ = false;
            const Dest dest = top().dest;
            // With a lead byte pending, the next character may be its second half, so it takes the
            // slow path below.
            if (dest == Dest::Text && lead_ < 0) {
                // A run of plain characters and single bytes goes into the text in one piece.
                const CodePage& page = textCodePage();
                const char16_t* q = p_;
                while (q < end_ && !stopsText(*q, page))
                    ++q;
                if (q > p_) {
                    ensureRun();
                    // Taken after ensureRun, which may have flushed and emptied the run.
                    const qsizetype old = run_.size();
                    run_.resize(old + (q - p_));
                    char16_t* d = reinterpret_cast<char16_t*>(run_.data()) + old;
                    for (; p_ < q; ++p_) {
                        const char16_t c = *p_;
                        *d++ = c >= 0x80 && c < 0x100 ? page.single[c] : c;
                    }
                    return;
                }
            } else if (dest == Dest::Pict) {
                // Hex digits are paired into bytes; blanks and line breaks between them are passed
                // over. A backslash or brace goes back to run, and a half-read byte waits in
                // nibble.
                while (p_ < end_) {
                    const char16_t c = *p_;
                    if (c == '\\' || c == '{' || c == '}')
                        return;
                    const int v = hexValue(c);
                    if (v >= 0) {
                        if (pict_.nibble < 0) {
                            pict_.nibble = v;
                        } else {
                            pict_.data.push_back(char(pict_.nibble << 4 | v));
                            pict_.nibble = -1;
                        }
                    }
                    ++p_;
                }
                return;
            }
            // One character at a time: lead bytes, control and structure characters, the half
            // after a lead byte, and the contents of font and colour tables.
            const char16_t c = *p_++;
            if (c >= 0x80 && c < 0x100)
                byteChar(uint8_t(c));
            else if (lead_ >= 0 && c < 0x80 && c >= 0x20)
                byteChar(uint8_t(c)); // the second byte of a double-byte character
            else
                textChar(c);
        }

        // Tells where the fast run must end. Tabs stop it too and go through textChar, which
        // accepts them. Bytes from 0x80 up stop it only when they need a second byte.
        static bool stopsText(char16_t c, const CodePage& page)
        {
            if (c < 0x80)
                return c < 0x20 || c == '\\' || c == '{' || c == '}';
            if (c < 0x100)
                return page.lead.test(c);
            return isStructureChar(c) || c == 0x2028 || c == 0x2029;
        }

        const CodePage& textCodePage()
        {
            // Inside the font table the entry's own code page applies, so that a font name written
            // in bytes is decoded by that font's charset.
            const int font
                = top().dest == Dest::FontTable ? fontEntry_ : (top().ch.font >= 0 ? top().ch.font : deff_);
            // Holds only while the font table and the document's code page stay as they were,
            // which is why their changes reset cpFont_.
            if (cp_ && font == cpFont_)
                return *cp_;
            int cp = 0;
            const auto it = fonts_.constFind(font);
            if (it != fonts_.constEnd())
                cp = it->cp;
            // A font without a charset, or one not in the table, uses the document's page. Under
            // \ansicpg1252 the byte \'e0 is then U+00E0, while in a font of charset 204 it is
            // U+0430.
            cp_ = &codePage(cp > 0 ? cp : ansiCp_);
            cpFont_ = font;
            return *cp_;
        }

        void byteChar(uint8_t b)
        {
            const Dest dest = top().dest;
            const bool textual = dest == Dest::Text || dest == Dest::FontTable;
            // A lead byte waits for this one. In code page 932 \'82 then \'a0 give the single
            // character U+3042. A second byte below 0x40 cannot complete a pair: the lead byte is
            // dropped and this one is read by itself.
            if (lead_ >= 0) {
                const uint8_t lead = uint8_t(lead_);
                lead_ = -1;
                // Double-byte pages take their second byte from 0x40 up, ASCII letters included.
                if (b >= 0x40 && textual) {
                    const QString s = textCodePage().pair(lead, b);
                    for (const QChar ch : s)
                        textChar(ch.unicode());
                    return;
                }
            }
            if (b < 0x80) {
                // A control character written as a byte is text (a break is written as \par).
                if (b != '\r' && b != '\n')
                    textChar(b, true);
                return;
            }
            // Bytes in a picture or the colour table carry no text, so no code page is looked up
            // for them.
            if (!textual)
                return;
            const CodePage& page = textCodePage();
            if (page.lead.test(b)) {
                lead_ = b;
                return;
            }
            textChar(page.single[b]);
        }

        // A character of the text that goes into the run as it is.
        static bool ordinary(char16_t c)
        {
            return c >= 0x20 ? c != 0x2028 && c != 0x2029 && !isStructureChar(c) : c == '\t';
        }

        // An escaped single byte of the text and the ones that follow it straight away, as byteChar
        // takes each of them, in one piece: a text in a non-Latin code page is mostly such bytes.
        // False when the byte needs byteChar's care (a lead byte, a break, another destination).
        bool bytesIntoRun(uint8_t b)
        {
            if (b < 0x80 || lead_ >= 0 || top().dest != Dest::Text)
                return false;
            const CodePage& page = textCodePage();
            if (page.lead.test(b) || !ordinary(page.single[b]))
                return false;
            ensureRun();
            char16_t buf[128];
            int n = 0;
            // The caller has already consumed this first byte, whereas those in the loop are still
            // at p_ in their four-character form \'hh.
            buf[n++] = page.single[b];
            while (end_ - p_ >= 4 && p_[0] == '\\' && p_[1] == '\'') {
                const int hi = hexValue(p_[2]);
                const int lo = hexValue(p_[3]);
                // A malformed escape is left in the input for control, which knows how to drop it.
                // The same goes for the bytes refused below.
                if (hi < 0 || lo < 0)
                    break;
                const uint8_t next = uint8_t(hi * 16 + lo);
                if (next < 0x80 || page.lead.test(next) || !ordinary(page.single[next]))
                    break;
                buf[n++] = page.single[next];
                p_ += 4;
                if (n == int(std::size(buf))) {
                    run_.append(QStringView(buf, n));
                    n = 0;
                }
            }
            run_.append(QStringView(buf, n));
            return true;
        }

        // A control character is text only when the RTF escapes it (\'hh, \uN); in the file itself
        // it is no text.
        void textChar(char16_t c, bool escaped = false)
        {
            Group& g = top();
            switch (g.dest) {
            case Dest::Text:
                if (c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029) {
                    par();
                    return;
                }
                if ((c < 0x20 && c != '\t' && !escaped) || isStructureChar(c))
                    return;
                ensureRun();
                run_.append(QChar(c));
                return;
            case Dest::FontTable:
                // The semicolon ends the name but not the entry, since fontEntry_ stays set and a
                // later \fcharset still applies to it.
                if (c == ';')
                    endFontEntry();
                else if (fontEntry_ != INT_MIN && c >= 0x20)
                    fontName_.append(QChar(c));
                return;
            case Dest::ColorTable:
                if (c == ';') {
                    // An empty entry is stored as an invalid colour so that later indices stay
                    // right: in {\colortbl;\red255;} the first semicolon makes entry 0 and red is
                    // entry 1.
                    colors_.push_back(colorSeen_ ? QColor(rgb_[0], rgb_[1], rgb_[2]) : QColor());
                    colorSeen_ = false;
                    rgb_ = { 0, 0, 0 };
                    invalidateFormats();
                }
                return;
            case Dest::Pict:
                return;
            }
        }

        void endFontEntry()
        {
            if (fontEntry_ == INT_MIN)
                return;
            const QString name = fontName_.trimmed();
            // An empty name must not overwrite a good one, because the semicolon and the closing
            // brace both lead here.
            if (!name.isEmpty())
                fonts_[fontEntry_].name = name;
            fontName_.clear();
            invalidateFormats();
        }

        // ---- building the document ----

        void ensureRun()
        {
            // To be called before each append to run_. The old text goes out with its old state
            // before runState_ changes; switching a property on and off with no text between costs
            // no flush.
            if (!haveRun_ || !(runState_ == top().ch)) {
                flushRun();
                runState_ = top().ch;
                haveRun_ = true;
            }
        }

        void flushRun()
        {
            if (run_.isEmpty())
                return;
            if (plain_)
                plain_->append(run_);
            else
                cur_.insertText(run_, formatFor(runState_));
            run_.truncate(0);
        }

        // Formats are kept per state, so that the document meets the same format object again.
        const QTextCharFormat& formatFor(const CharState& s)
        {
            // Two levels: the last state used, then a map of the states met so far. The returned
            // reference is to fmt_, which the next call may overwrite.
            if (fmtValid_ && s == fmtState_)
                return fmt_;
            // Emptied once it has grown past the limit, so input with endless format variations
            // cannot make it grow without bound.
            if (!fmtCacheValid_ || fmtCache_.size() > 4096) {
                fmtCache_.clear();
                fmtCacheValid_ = true;
            }
            const auto found = fmtCache_.find(s);
            if (found != fmtCache_.end()) {
                fmt_ = found->second;
                fmtState_ = s;
                fmtValid_ = true;
                return fmt_;
            }
            QTextCharFormat f;
            const int font = s.font >= 0 ? s.font : deff_;
            const auto it = fonts_.constFind(font);
            if (it != fonts_.constEnd() && !it->name.isEmpty()) {
                f.setFontFamilies({ it->name });
                // The document's format table hashes no family lists: a name of its own keeps
                // formats of many fonts apart.
                f.setProperty(FontKey, it->name);
            }
            if (s.size > 0)
                f.setFontPointSize(s.size / 2.0);
            if (s.bold >= 0)
                f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
            if (s.italic >= 0)
                f.setFontItalic(s.italic);
            if (s.underline >= 0)
                f.setFontUnderline(s.underline);
            if (s.strike >= 0)
                f.setFontStrikeOut(s.strike);
            // The index comes from the RTF and is checked against the table, and an empty entry
            // counts as no colour.
            if (s.color > 0 && size_t(s.color) < colors_.size() && colors_[size_t(s.color)].isValid())
                f.setForeground(colors_[size_t(s.color)]);
            fmtCache_.emplace(s, f);
            fmt_ = f;
            fmtState_ = s;
            fmtValid_ = true;
            return fmt_;
        }

        QTextBlockFormat blockFormat(const ParaState& ps) const
        {
            QTextBlockFormat bf;
            switch (ps.align) {
            case 0:
                // AlignAbsolute makes this the left side of the page; without it Qt would mirror
                // left and right in a right-to-left paragraph.
                bf.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
                break;
            case 1:
                bf.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
                break;
            case 2:
                bf.setAlignment(Qt::AlignHCenter);
                break;
            case 3:
                bf.setAlignment(Qt::AlignJustify);
                break;
            default:
                break;
            }
            if (ps.dir >= 0)
                bf.setLayoutDirection(ps.dir ? Qt::RightToLeft : Qt::LeftToRight);
            return bf;
        }

        // Whether the paragraph that ends here takes the properties its RTF names (or else keeps
        // the format of the block the insertion began in).
        bool takesNamed(bool last) const
        {
            // After a break the last piece of inserted text joins the rest of the paragraph it
            // landed in. Inserting {\rtf1\qc a\par} centres a, while what follows keeps its own
            // format, since nothing was named after \par.
            if (mode_ == ReadMode::Insert && last && paraIndex_ > 0)
                return namedSinceBreak_;
            return stack_.back().para.named;
        }

        // True when the block at the cursor needs no change. It begins with orig_, which
        // appliedOrig_ records from the start.
        bool blockHasWanted(bool last) const
        {
            if (!takesNamed(last))
                return appliedOrig_;
            return !appliedOrig_ && applied_ == stack_.back().para;
        }

        // Gives the block at the cursor the properties of the paragraph that ends here.
        void applyPara(bool last)
        {
            if (plain_ || blockHasWanted(last))
                return;
            if (!takesNamed(last)) {
                blockFmt_ = orig_;
                appliedOrig_ = true;
            } else {
                blockFmt_ = blockFormat(stack_.back().para);
                applied_ = stack_.back().para;
                appliedOrig_ = false;
            }
            // Replaces the whole block format. blockFmt_ has to mirror it, because par opens the
            // next block with that value and blockHasWanted then treats the new block as already
            // formatted.
            cur_.setBlockFormat(blockFmt_);
        }

        void par()
        {
            // Breaks inside tables and pictures are not text and do not count as paragraphs.
            if (top().dest != Dest::Text)
                return;
            lead_ = -1;
            if (plain_) {
                flushRun();
                plain_->append(QChar(QChar::ParagraphSeparator));
            } else if (blockHasWanted(false)) {
                // The new block takes the format of this one: the break joins the text run, and
                // runs of paragraphs go into the document in one piece.
                ensureRun();
                // insertText turns the newline into a new block, and one run may therefore span
                // several paragraphs.
                run_.append(QChar('\n'));
            } else {
                // The order matters: the run may still hold breaks, so it must go in first for the
                // cursor to stand in the paragraph that ends here. That block gets its format
                // before insertBlock moves on to the next.
                flushRun();
                applyPara(false);
                cur_.insertBlock(blockFmt_, plainCharFormat(formatFor(top().ch)));
            }
            ++paraIndex_;
            namedSinceBreak_ = false;
        }

        void finish()
        {
            // Closing the picture's group clears inPict_, so this applies to a picture cut off by
            // the end of the input; what arrived of it is still used.
            if (inPict_)
                finishPicture();
            // Comes before applyPara, since breaks waiting in the run decide which block is the
            // last one.
            flushRun();
            applyPara(true);
        }

        void finishPicture()
        {
            inPict_ = false;
            Picture p = std::move(pict_);
            pict_ = Picture {};
            // Text read before the picture must stand before it.
            flushRun();
            if (plain_) {
                plain_->append(QChar(QChar::ObjectReplacementCharacter));
                return;
            }
            // A scaled size stays within the bounds of the size words, so that it reads back the same.
            const int goalW
                = p.goalW > 0 ? int(std::min<qint64>(qint64(p.goalW) * p.scaleX / 100, kMaxPictureSize)) : 0;
            // The product is taken in 64 bits because both factors can reach 1048576. A
            // \pichgoal1440 with \picscaley50 gives 720, shown below as a height of 48.
            const int goalH
                = p.goalH > 0 ? int(std::min<qint64>(qint64(p.goalH) * p.scaleY / 100, kMaxPictureSize)) : 0;
            // The digest stands for the data in the format key and the resource name, so large
            // pictures need not be compared or named by their bytes.
            const QByteArray digest = QCryptographicHash::hash(p.data, QCryptographicHash::Md5).toHex();
            // The same picture again (a template inserted many times) reuses its format.
            const QByteArray key = digest + ' ' + p.kind.toLatin1() + ' ' + QByteArray::number(p.w) + ' '
                + QByteArray::number(p.h) + ' ' + QByteArray::number(goalW) + ' ' + QByteArray::number(goalH);
            const auto cached = pictures_.constFind(key);
            if (cached != pictures_.constEnd()) {
                cur_.insertImage(*cached);
                return;
            }
            // Only data that looks like a picture is handed to the decoders.
            QImage image;
            if (const char* format = pictureFormat(p.data))
                image.loadFromData(p.data, format);
            const bool decoded = !image.isNull();
            QTextImageFormat f;
            if (decoded) {
                // Pictures with equal data share one resource in the document.
                const QString name = QStringLiteral("rtfpict:") + QString::fromLatin1(digest);
                cur_.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
                f.setName(name);
            } else {
                // A picture that cannot be shown keeps its place as an empty box.
                const QString name = QStringLiteral("rtfpict:blank");
                // One resource serves all the empty boxes this reader makes.
                if (!blankAdded_) {
                    QImage blank(1, 1, QImage::Format_ARGB32);
                    blank.fill(Qt::transparent);
                    cur_.document()->addResource(QTextDocument::ImageResource, QUrl(name), blank);
                    blankAdded_ = true;
                }
                f.setName(name);
            }
            // The document's format table hashes texts but not data: the digest keeps pictures apart.
            f.setProperty(PictureKey, QString::fromLatin1(digest));
            // The goal size decides when the RTF gives one. Otherwise the decoded image's own
            // pixels are scaled, and a picture that could not be decoded gets 32.
            if (goalW > 0)
                f.setWidth(goalW / 15.0);
            else
                f.setWidth(decoded ? image.width() * p.scaleX / 100.0 : 32);
            if (goalH > 0)
                f.setHeight(goalH / 15.0);
            else
                f.setHeight(decoded ? image.height() * p.scaleY / 100.0 : 32);
            // The original bytes and kind stay with the format even when nothing could be decoded,
            // so the picture's data is not lost with its display.
            f.setProperty(PictureData, p.data);
            f.setProperty(PictureKind, p.kind);
            f.setProperty(PictureWidth, p.w);
            f.setProperty(PictureHeight, p.h);
            // The stored goal sizes already include the scaling, so the scale words must not be
            // applied to them again.
            f.setProperty(PictureGoalWidth, goalW);
            f.setProperty(PictureGoalHeight, goalH);
            // Past this number pictures are still inserted, but their formats are no longer
            // remembered.
            if (pictures_.size() < 1024)
                pictures_.insert(key, f);
            cur_.insertImage(f);
        }

        const char16_t* p_;
        const char16_t* end_;
        QTextCursor& cur_;
        ReadMode mode_;
        QString* plain_ = nullptr; // reading for the text alone

        // At least one entry is present at all times: closeGroup pops neither the bottom entry nor
        // the document's own group.
        std::vector<Group> stack_;
        int overflow_ = 0;
        // True from an opening brace until the first word or text; \* and line breaks leave it
        // set.
        bool groupStart_ = false;
        bool starred_ = false;
        bool skipping_ = false;
        int skipNest_ = 0;
        int ucSkip_ = 0;
        bool done_ = false;

        char word_[kMaxWord] {};
        int wordLen_ = 0;
        bool hasParam_ = false;
        int param_ = 0;

        int ansiCp_ = 1252;
        int deff_ = -1;
        QHash<int, Font> fonts_;
        // INT_MIN means no entry has begun, in which case names and charsets are ignored.
        int fontEntry_ = INT_MIN;
        QString fontName_;
        std::vector<QColor> colors_;
        std::array<int, 3> rgb_ { 0, 0, 0 };
        bool colorSeen_ = false;

        const CodePage* cp_ = nullptr;
        int cpFont_ = INT_MIN;
        // The first byte of a double-byte character waiting for its second, or -1.
        int lead_ = -1;

        bool inPict_ = false;
        bool blankAdded_ = false;
        int pictDepth_ = 0;
        QHash<QByteArray, QTextImageFormat> pictures_;
        Picture pict_;

        // Text already read but not yet in the document. It shares one character state and may
        // contain newlines that stand for breaks between blocks of equal format.
        QString run_;
        CharState runState_;
        bool haveRun_ = false;
        QTextCharFormat fmt_;
        CharState fmtState_;
        bool fmtValid_ = false;
        std::unordered_map<CharState, QTextCharFormat, CharStateHash> fmtCache_;
        bool fmtCacheValid_ = false;

        QTextBlockFormat orig_;
        QTextBlockFormat blockFmt_; // the format of the block at the cursor
        // The state behind blockFmt_; it counts only while appliedOrig_ is false.
        ParaState applied_;
        bool appliedOrig_ = true;
        int paraIndex_ = 0;
        bool namedSinceBreak_ = false;
    };

}

// Looks only at the start, after blanks and line breaks, and is case-sensitive. It says nothing
// about whether the rest is well formed.
bool isRtf(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\r' || text[i] == u'\n' || text[i] == u'\t'))
        ++i;
    return text.mid(i).startsWith(u"{\\rtf");
}

// Malformed input is reported in no way: what can be read goes in. The caller's cursor is moved
// along and ends after the inserted content.
void readRtf(QStringView rtf, QTextCursor& cursor, ReadMode mode)
{
    // One edit block: the document lays nothing out and records one change until the end.
    cursor.beginEditBlock();
    Reader reader(rtf, cursor, mode);
    reader.run();
    cursor.endEditBlock();
}

// Paragraphs come back separated by U+2029 and each picture as U+FFFC, the document's raw form,
// without a document being built.
QString readRtfText(QStringView rtf)
{
    QString plain;
    plain.reserve(rtf.size() / 2);
    Reader reader(rtf, plain);
    reader.run();
    return plain;
}

QString plainTextBlocks(QStringView text)
{
    return plainBlocks(text, QChar(QChar::ParagraphSeparator));
}

void insertPlainText(QTextCursor& cursor, const QString& text)
{
    // CR, LF, CRLF and U+2029 break the block in the document's own insertion just as they do below,
    // so a text with nothing else to change goes in without a copy of its own.
    const auto changes = [](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x2028 || u == 0xFFFC || isStructureChar(u);
    };
    if (std::any_of(text.begin(), text.end(), changes)) {
        // The explicit view picks the other overload; passing the string itself would call this
        // function again without end.
        insertPlainText(cursor, QStringView(text));
        return;
    }
    cursor.beginEditBlock();
    // The text takes the format at the cursor, minus any picture properties when the cursor stands
    // beside a picture.
    cursor.insertText(text, plainCharFormat(cursor.charFormat()));
    cursor.endEditBlock();
}

void insertPlainText(QTextCursor& cursor, QStringView text)
{
    // The newline is used because insertText starts a new block at it; those blocks take the
    // format of the one the cursor is in.
    const QString s = plainBlocks(text, QChar('\n'));
    cursor.beginEditBlock();
    cursor.insertText(s, plainCharFormat(cursor.charFormat()));
    cursor.endEditBlock();
}

}
