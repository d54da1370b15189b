// The export's text routines: for any instructions file, entry and page, the section cutting, the
// copy entries, the text between a tag pair and the printable page give what their steps give
// (positions counted from 1, as the steps count them); and a path that is taken as staying inside
// a folder maps to a host path inside that folder's.
#include "FuzzCommon.h"

#include "core/ExportText.h"
#include "core/Marks.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"
#include "support/TextSteps.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// ---- the runtime's text functions, 1-based; 0 is "not found" ----

qsizetype inStr(qsizetype start, const QString& text, const QString& find)
{
    // A start past the end still finds an empty text, at start itself; other texts give 0.
    if (start > text.size())
        return find.isEmpty() ? start : 0;
    if (find.isEmpty())
        return start;
    // The bound keeps the whole of find within the text: for "ab=>" and "=>" the last start tried
    // is 3, since 3 + 2 - 1 = 4, and 3 is the result.
    for (qsizetype i = start; i + find.size() - 1 <= text.size(); ++i) {
        if (QStringView(text).mid(i - 1, find.size()) == find)
            return i;
    }
    return 0;
}

qsizetype inStr(const QString& text, const QString& find)
{
    return inStr(1, text, find);
}

// A start below 1 or a negative length throws, and the steps below rely on that: a marker that is
// missing or out of order shows up as such a number. A start past the end is no error and gives an
// empty text, and a length past the end is cut short.
QString mid(const QString& text, qsizetype start, qsizetype length)
{
    if (start < 1 || length < 0)
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    return start > text.size() ? QString() : text.mid(start - 1, length);
}

// From start to the end.
QString mid(const QString& text, qsizetype start)
{
    // Held at 0 so that a start well past the end gives an empty text instead of throwing; a start
    // of 0 still throws.
    return mid(text, start, std::max<qsizetype>(0, text.size() - start + 1));
}

// ---- the steps ----

std::optional<QStringList> cutStepByStep(const QString& T, const QString& H)
{
    const qsizetype p = inStr(T, H);
    if (p == 0)
        return std::nullopt;
    // The search begins after H, so the header's own bracket does not end its section.
    const qsizetype q = inStr(p + H.size(), T, QStringLiteral("["));
    if (q == 0)
        return std::nullopt;
    QString S;
    try {
        // Takes positions p to q - 2, leaving out the "[" and the character before it. The length
        // is negative only when q equals p, which needs an empty H standing right at a "[".
        S = mid(T, p, q - p - 1);
    } catch (const platform::PlatformError&) {
        return std::nullopt;
    }
    const QStringList pieces = S.split(core::CRLF);
    QStringList entries;
    // The first piece is the header and the last is what remains before the next "[", so both are
    // dropped. "[ Copy File ]", CRLF, "a => b", CRLF, CRLF, "[" has q = 26, so 24 characters are
    // cut; they split into the header, "a => b" and a lone CR, leaving one entry. With fewer than
    // three pieces the list is empty but still a result, unlike nullopt.
    for (qsizetype i = 1; i <= pieces.size() - 2; ++i)
        entries << pieces[i];
    return entries;
}

// Splits at the first "=>"; later ones stay in the target. In "Data => root\Data" the arrow is at
// 6, so the source is the first 5 characters and the target starts at 8, both then trimmed.
std::optional<core::CopyEntry> copyEntryStepByStep(const QString& entry, bool file)
{
    const qsizetype arrow = inStr(entry, QStringLiteral("=>"));
    if (arrow == 0)
        return std::nullopt;
    core::CopyEntry e { support::trimmedBlanks(entry.left(arrow - 1)),
        support::trimmedBlanks(mid(entry, arrow + 2)) };
    // Every "root" goes, wherever it stands, in one pass: "rrootoot" leaves "root". It runs after
    // the trimming, so a blank that followed "root" stays in front.
    if (file)
        e.target.replace(QStringLiteral("root"), QString());
    return e;
}

// A missing opening tag gives an empty text without an error, while a missing closing tag, or one
// before the opening tag, makes the length negative and gives an error.
core::TextResult wsreStepByStep(const QString& oip, const QString& wht)
{
    const QString open = QStringLiteral("<") + wht + QStringLiteral(">");
    const QString close = QStringLiteral("</") + wht + QStringLiteral(">");
    const qsizetype po = inStr(oip, open);
    if (po == 0)
        return {};
    // Searched from the start of the page, not from the opening tag, so an earlier closing tag
    // counts.
    const qsizetype pc = inStr(oip, close);
    try {
        // For "<a>xy</a>" po is 1 and pc is 6: the text starts at 4 and has 6 - 1 - 1 - 2 = 2
        // characters.
        return { mid(oip, po + wht.size() + 2, pc - po - wht.size() - 2), QString() };
    } catch (const platform::PlatformError& e) {
        return { QString(), QString::fromStdString(e.what()) };
    }
}

// A name without a dot is returned whole, in lower case.
QString extensionStepByStep(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    return (dot < 0 ? name : name.mid(dot + 1)).toLower();
}

core::TextResult printableStepByStep(const QString& page, const QString& pageTemplate)
{
    const core::TextResult title = wsreStepByStep(page, QStringLiteral("pgTitle"));
    // The closing tag has 10 characters, so the body starts right after it. Without the tag inStr
    // gives 0 and the body starts at the tenth character, with no error.
    QString body = mid(page, inStr(page, QStringLiteral("</pgTitle>")) + 10);
    body.replace(QStringLiteral("<pgMain>"), QStringLiteral("<p align=\"right\">"));
    body.replace(QStringLiteral("</pgMain>"), QStringLiteral("</p>"));
    body.replace(QStringLiteral("Data/IMG"), QStringLiteral("../IMG"));
    QString out = pageTemplate;
    // The title goes in first, so a "%Matn%" inside it is replaced by the body too, while a
    // "%Title%" inside the body stays. A failed title leaves its place empty; the page is still
    // made and carries the error.
    out.replace(QStringLiteral("%Title%"), title.text);
    out.replace(QStringLiteral("%Matn%"), body);
    return { out, title.error };
}

void expectSame(
    const char* rule, const std::optional<QStringList>& expected, const std::optional<QStringList>& actual)
{
    // Compared first, because below only expected is tested before both are read.
    fuzz::expect(rule, expected.has_value() == actual.has_value());
    if (expected)
        fuzz::expectEqual(rule, expected->join(QStringLiteral("|\n")), actual->join(QStringLiteral("|\n")));
}

// Takes each entry both ways, as only the file form removes "root" from the target.
void checkCopyEntry(const QString& entry)
{
    for (const bool file : { false, true }) {
        const auto expected = copyEntryStepByStep(entry, file);
        const auto actual = file ? core::copyFileEntry(entry) : core::copyFolderEntry(entry);
        fuzz::expect("a copy entry without \"=>\" is refused", expected.has_value() == actual.has_value());
        if (expected) {
            fuzz::expectEqual("a copy entry's source", expected->source, actual->source);
            fuzz::expectEqual("a copy entry's target", expected->target, actual->target);
        }
    }
}

// Drives C: and D:, the second one inside the first's folder, as a drive table may have them.
struct Drives {
    fs::path c = "/darvenk-export-fuzz/c";
    fs::path d = "/darvenk-export-fuzz/c/d";
    // The table is emptied first, so that only C: and D: are set; paths on E: are there to meet a
    // drive without a folder.
    Drives()
    {
        platform::Paths::clearDrives();
        platform::Paths::setDrive(QChar('C'), c);
        platform::Paths::setDrive(QChar('D'), d);
    }
};

// Works on the path text alone, so nothing needs to exist on disk. The folder itself gives "." and
// counts as inside. Whole components are compared: beside /x/c, /x/cd gives "../cd" and is
// outside, while a name "..." within it is inside.
bool inside(const fs::path& folder, const fs::path& path)
{
    const fs::path rel = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

// Checks one direction only: a path that staysInside refuses is not looked at further.
void checkStaysInside(const QString& folder, const QString& path)
{
    if (!core::staysInside(folder, path))
        return;
    try {
        fuzz::expect("a path that stays inside maps inside the folder's host path",
            inside(platform::Paths::toHost(folder), platform::Paths::toHost(path)));
    } catch (const platform::PlatformError&) {
        // A path text with no host path reaches no file at all.
    }
}

// Near misses stand among the real headers and arrows, and "r" and "oot" can form a "root" across
// pieces or around another one.
const std::initializer_list<QStringView> instructionPieces
    = { u"[ Make Folder ]", u"[ Copy Folder ]", u"[ Copy File ]", u"[", u"]", u"\r\n", u"\r", u"\n", u"Data",
          u"Data\\TXT", u" => ", u"=>", u"=", u">", u" ", u"root", u"root\\Data", u"TXT", u"main.exe",
          u"[Make Folder]", u"Make Folder", u"\r\n\r\n", u"r", u"oot" };

const std::initializer_list<QStringView> pagePieces = { u"<pgTitle>", u"</pgTitle>", u"<pgMain>",
    u"</pgMain>", u"Data/IMG", u"<IMG src=\"Data/IMG/a.jpg\">", u"\r\n", u"T", u"x", u"<", u">", u"/",
    u"pgTitle", u"%Title%", u"%Matn%", u"%", u"Data/", u"IMG", u"<p", u"<pgTitle></pgTitle>" };

// The NUL piece is given its length, since a view made from the literal alone would end before it.
const std::initializer_list<QStringView> pathPieces
    = { u"C:", u"D:", u"c:", u"E:", u"\\", u"/", u"..", u".", u"a", u"B", u"d", u" ", u":", u"...", u".. ",
          u"Export 1", u"root", u"\\\\", u"\u0633", QStringView(u"\0", 1) };

// After the three section headers come texts that reach the edges of the cutting: a bare bracket,
// no text at all and a line break.
const QString headers[] = { QStringLiteral("[ Make Folder ]"), QStringLiteral("[ Copy Folder ]"),
    QStringLiteral("[ Copy File ]"), QStringLiteral("["), QString(), QStringLiteral("\r\n") };

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Set up once before the first input; the inputs only read the drive table.
    static const Drives drives;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: {
        const QString header = headers[in.ConsumeIntegralInRange<size_t>(0, std::size(headers) - 1)];
        const QString text = fuzz::someText(in, instructionPieces, 256);
        const auto expected = cutStepByStep(text, header);
        expectSame(
            "a section cuts into the entries the steps give", expected, core::cutSection(text, header));
        // The entries are checked as copy entries whichever header cut them, so folder lines
        // without an arrow test the refusal.
        if (expected) {
            for (const QString& entry : *expected)
                checkCopyEntry(entry);
        }
        break;
    }
    case 1: {
        // Brackets and slashes in the name let one tag pass for another: the opening tag of "/a"
        // is the closing tag of "a".
        const QString wht = fuzz::piecesText(in, { u"pgTitle", u"a", u"<", u">", u"/" }, 3);
        const QString oip = fuzz::someText(in, pagePieces, 128);
        const core::TextResult expected = wsreStepByStep(oip, wht);
        const core::TextResult actual = core::wsre(oip, wht);
        fuzz::expectEqual("Wsre gives the text between the tags", expected.text, actual.text);
        fuzz::expectEqual("Wsre fails where the steps fail", expected.error, actual.error);
        break;
    }
    case 2: {
        const QString pageTemplate = fuzz::piecesText(in, pagePieces, 16);
        const QString page = fuzz::someText(in, pagePieces, 256);
        const core::TextResult expected = printableStepByStep(page, pageTemplate);
        const core::TextResult actual = core::printablePage(page, pageTemplate);
        fuzz::expectEqual("the printable page is what the steps make", expected.text, actual.text);
        fuzz::expectEqual(
            "the printable page's title fails where the steps fail", expected.error, actual.error);
        const QString name
            = fuzz::piecesText(in, { u"a", u".", u"htm", u"HTM", u"html", u"l", u"\u0130" }, 6);
        fuzz::expectEqual("the printed extension", extensionStepByStep(name), core::printExtension(name));
        break;
    }
    case 3: {
        const QString folder = fuzz::piecesText(in, pathPieces, 8);
        // Half of the choices start the path with the folder itself, so that it is often accepted,
        // while ".." pieces after it can still lead out.
        const QString path = in.ConsumeBool()
            ? folder + QStringLiteral("\\") + fuzz::piecesText(in, pathPieces, 12)
            : fuzz::piecesText(in, pathPieces, 16);
        checkStaysInside(folder, path);
        break;
    }
    }
    return 0;
}
