// The format commands over a collection, in any order and with any selection, beginning empty or a
// few entries short of a full table: after every command the collection, its index lines and what
// the window is told are those of the commands' steps; line i stays the line made for entry i, the
// counters stay within their limits, a full table refuses before anything changes, and nothing is
// written beyond the table.
#include "FuzzCommon.h"

#include "core/Commands.h"
#include "core/Marks.h"
#include "core/TextRoutines.h"
#include "platform/PlatformError.h"
#include "support/TextSteps.h"

#include <cstdint>
#include <map>
#include <optional>

using core::Collection;
using core::RLM;

namespace {

const QString Sep = QStringLiteral("   =>   ");
constexpr int Max = Collection::MaxEntries;

// ---- the steps ----

QString delCrLf(QString t)
{
    while (t.startsWith(QChar('\r')) || t.startsWith(QChar('\n')))
        t.remove(0, 1);
    return t;
}

// An index line's part: cut after the first blank at or after position tam, or after tam characters.
QString beBor(const QString& mata, int tam)
{
    if (mata.size() <= tam)
        return mata;
    for (qsizetype p = tam; p <= mata.size(); ++p) {
        if (mata[p - 1] == QChar(' '))
            return mata.left(p) + QStringLiteral("...");
    }
    return mata.left(tam) + QStringLiteral("...");
}

QString caption(int depth)
{
    return QStringLiteral("تيتر اصلي (") + QString::number(depth) + QStringLiteral(")") + RLM;
}

struct Model {
    std::map<int, std::pair<QString, QString>> entries; // slot: title and text
    QStringList lines;
    int ec = 0;
    int depth = 0;
    QString lastMainTitle;
    bool galleryMode = false;
    QString identity, mainMarker, endMarker;

    // The steps of a command; returns the collection title, the caption and the message it shows,
    // or fails (with what it changed so far) when the table is full.
    struct Shown {
        std::optional<QString> title, caption;
        QString message;
    };
    Shown run(int index, const QString& bname, const QString& sel, const QString& rtf)
    {
        Shown out;
        const auto full = [this] {
            if (ec >= Max)
                throw platform::PlatformError(QStringLiteral("Subscript out of range"));
        };
        const auto addLine = [this](const QString& text) { lines.insert(ec, text); };
        switch (index) {
        case 0:
            out.title = (bname.isEmpty() ? bname : bname + QStringLiteral(" ")) + sel;
            break;
        case 5:
            out.title = bname + QStringLiteral(" (") + sel + QStringLiteral(")");
            break;
        case 6:
            out.title = bname + QStringLiteral(" - ") + sel;
            break;
        case 7:
            out.title = bname + QStringLiteral(": ") + sel;
            break;
        case 8:
            out.title = bname + QStringLiteral("؛ ") + sel;
            break;
        case 1:
            full();
            entries[ec].first = identity;
            addLine(identity);
            entries[ec].second = support::trimmedBlanks(rtf);
            lines[ec] += Sep + beBor(sel, 70);
            ++ec;
            break;
        case 2:
            full();
            entries[ec].first = delCrLf(support::trimmedBlanks(sel));
            addLine(beBor(entries[ec].first, 20));
            break;
        case 3:
            full();
            entries[ec].second = support::trimmedBlanks(rtf);
            // No title waits: the entry gets a line of its own.
            if (lines.size() <= ec)
                addLine(beBor(entries[ec].first, 20));
            lines[ec] += Sep + beBor(sel, 70);
            ++ec;
            break;
        case 9:
            full();
            entries[ec].first = mainMarker;
            addLine(beBor(mainMarker, 20));
            entries[ec].second = support::trimmedBlanks(sel);
            lastMainTitle = entries[ec].second;
            lines[ec] += Sep + beBor(entries[ec].second, 70);
            ++ec;
            ++depth;
            out.caption = caption(depth);
            break;
        case 10:
            if (depth > 0) {
                full();
                entries[ec].first = endMarker;
                addLine(beBor(endMarker, 20));
                entries[ec].second = lastMainTitle;
                lines[ec] += Sep + beBor(lastMainTitle, 70);
                ++ec;
                --depth;
                out.caption = caption(depth);
            } else {
                out.message = QStringLiteral("تيتري براي بستن وجود ندارد!") + RLM;
            }
            break;
        case 12:
            galleryMode = !galleryMode;
            break;
        default:
            break;
        }
        return out;
    }
};

const std::initializer_list<QStringView> selectionPieces = { u"a", u"word", u" ", u"  ", u"\r\n", u"\r",
    u"\n", u"\u0633\u0644\u0627\u0645", u"=>", u"   =>   ", u"{\\rtf1 ", u"}", u"\u200F", u"\t",
    u"a very long title that goes on and on well past twenty characters", u"x" };

void checkSame(const Model& m, const Collection& c)
{
    fuzz::expect("the entry count follows the steps", c.EntryCount == m.ec);
    fuzz::expect("the entry count stays within the table", c.EntryCount >= 0 && c.EntryCount <= Max);
    fuzz::expect("the main title depth follows the steps", c.MainTitleDepth == m.depth);
    fuzz::expect("the main title depth is never negative", c.MainTitleDepth >= 0);
    fuzz::expectEqual("the last main title follows the steps", m.lastMainTitle, c.LastMainTitle);
    fuzz::expect("the gallery switch follows the steps", c.CollectionGalleryMode == m.galleryMode);
    fuzz::expect("every complete entry has its line", c.indexLines().size() >= c.EntryCount);
    fuzz::expect("no slot beyond the table or past the next entry is used",
        c.usedEntries() <= Max && c.usedEntries() <= c.EntryCount + 1);
    // Line i is the line of entry i: the lines are the steps' lines, and the line of every entry
    // made since the start ends with its own text.
    const QStringList& lines = c.indexLines();
    if (lines != m.lines) {
        qsizetype i = 0;
        while (i < lines.size() && i < m.lines.size() && lines[i] == m.lines[i])
            ++i;
        fuzz::expectEqual("the index lines follow the steps",
            QString::number(i) + QStringLiteral(": ") + m.lines.value(i, QStringLiteral("(none)")),
            QString::number(i) + QStringLiteral(": ") + lines.value(i, QStringLiteral("(none)")));
    }
    for (const auto& [slot, entry] : m.entries) {
        fuzz::expectEqual("an entry's title follows the steps", entry.first, c.entryAt(slot).title);
        fuzz::expectEqual("an entry's text follows the steps", entry.second, c.entryAt(slot).text);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    Collection c;
    Model m;
    c.IdentityTitle = m.identity = QStringLiteral("شناسنامه");
    c.MainTitleMarker = m.mainMarker = QStringLiteral(">>> تيتر اصلي");
    c.EndTitleMarker = m.endMarker = QStringLiteral(">>> پايان تيتر");
    // Now and then the collection starts a few entries short of a full table (their lines stand in
    // for them; a waiting title may stand below them).
    int startEc = 0;
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
        startEc = Max - in.ConsumeIntegralInRange(0, 3);
        static const QStringList filled = [] {
            QStringList l;
            for (int i = 0; i < Max + 1; ++i)
                l << QStringLiteral("entry ") + QString::number(i);
            return l;
        }();
        const int waiting = in.ConsumeIntegralInRange(0, 1);
        c.EntryCount = m.ec = startEc;
        for (const QString& line : filled.mid(0, startEc + waiting))
            c.insertIndexLine(int(c.indexLines().size()), line);
        m.lines = filled.mid(0, startEc + waiting);
        c.MainTitleDepth = m.depth = in.ConsumeIntegralInRange(0, 2);
    }
    QString bname;
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const int index = in.ConsumeIntegralInRange(0, 14);
        const QString sel = fuzz::piecesText(in, selectionPieces, in.ConsumeIntegralInRange(0, 12));
        const QString rtf = QStringLiteral(" {\\rtf1 ") + sel + QStringLiteral("} ");
        Model::Shown expected;
        bool expectFail = false;
        try {
            expected = m.run(index, bname, sel, rtf);
        } catch (const platform::PlatformError&) {
            expectFail = true;
        }
        core::commands::Result r;
        bool failed = false;
        try {
            r = core::commands::formatCommand(
                c, index, { bname, [&sel] { return sel; }, [&rtf] { return rtf; } });
        } catch (const platform::PlatformError&) {
            failed = true;
        }
        fuzz::expect("a command fails only on a full table, and then always", failed == expectFail);
        checkSame(m, c);
        if (failed)
            continue;
        fuzz::expect("the collection title shown follows the steps", r.collectionTitle == expected.title);
        fuzz::expect("the main title caption follows the steps", r.mainTitleCaption == expected.caption);
        fuzz::expectEqual("the message follows the steps", expected.message, r.message);
        fuzz::expect(
            "make file and make gallery write the collection", r.makeTitle == (index == 11 || index == 13));
        fuzz::expect("only make file empties the working text", r.clearWorkingText == (index == 11));
        if (r.collectionTitle)
            bname = *r.collectionTitle;
    }
    return 0;
}
