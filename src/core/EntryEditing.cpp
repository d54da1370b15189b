/*
 * Keeps an edited entry and its index line in step, and works out where an inline picture's line
 * belongs. A save stores the fields first, so that the line is built from what the entry then
 * holds. The picture routines only compute; the given text stays unchanged.
 */
#include "core/EntryEditing.h"

#include "core/Marks.h"
#include "core/PageMarkup.h"
#include "core/TextRoutines.h"

#include <algorithm>

namespace core::editing {

bool opensEditor(const Collection& c, int line)
{
    return line >= 0 && line < Collection::MaxEntries && line <= c.EntryCount && line < c.indexLines().size();
}

QString indexLine(const EntryFields& e)
{
    QString line = text::beBor(e.title, 20) + QStringLiteral("   =>   ")
        + text::beBor(core::rtfToPlainText(e.text), 70);
    const struct {
        const QString& field;
        const char16_t* marker;
    } markers[] = { { e.file, u"§ " }, { e.sound, u"~ " }, { e.film, u"# " }, { e.background, u"^ " } };
    // Each marker goes in front of the last, so an entry with a file and a film starts "# § ".
    for (const auto& m : markers)
        if (!m.field.isEmpty())
            line.prepend(QString::fromUtf16(m.marker));
    return line;
}

void storeEdit(Collection& c, int i, const EntryFields& fields)
{
    EntryFields& stored = c.entry(i);
    stored = fields;
    c.setIndexLine(i, indexLine(stored));
}

InlinePicturePlace inlinePicturePlace(const QString& text, int caret)
{
    InlinePicturePlace place;
    QString t = text;
    if (!t.contains(CRLF)) {
        place.endText = true;
        t += QChar(' ') + CRLF;
        caret = 0;
    }
    caret = std::clamp(caret, 1, int(t.size()));
    // The last line break wholly within the characters before the caret: the new line goes just
    // in front of it, at the end of the line above.
    const qsizetype brk = QStringView(t).left(caret).lastIndexOf(CRLF);
    // In "ab", CRLF, "cd", caret 5 gives 2; caret 3 splits the break and gives 0.
    place.caret = brk < 0 ? 0 : int(brk);
    return place;
}

QString inlinePictureMarker(int n)
{
    return QStringLiteral("{") + QString::number(n) + QStringLiteral("}");
}

}
