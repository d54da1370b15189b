#include "core/Commands.h"

#include "core/Marks.h"
#include "core/TextRoutines.h"

namespace commands {

namespace {
    const QString Sep = QStringLiteral("   =>   ");
}

QString mainTitleCaption(int depth)
{
    return QStringLiteral("تيتر اصلي (") + QString::number(depth) + QStringLiteral(")") + RLM;
}

QString galleryButtonCaption(bool galleryShown)
{
    return galleryShown ? QStringLiteral("حذف گالري تصوير") : QStringLiteral("ايجاد گالري تصوير");
}

QString delCrLf(const QString& ipol)
{
    qsizetype i = 0;
    while (i < ipol.size() && (ipol[i] == QChar('\r') || ipol[i] == QChar('\n')))
        ++i;
    return ipol.mid(i);
}

Result formatCommand(Collection& c, int index, const Input& in)
{
    Result r;
    int& ec = c.EntryCount;
    switch (index) {
    case 0: {
        QString t = in.collectionTitle;
        if (!t.isEmpty())
            t += QChar(' ');
        r.collectionTitle = t + in.selectedText();
        break;
    }
    case 1: {
        // Taking the slot first: a full table fails here, before the lines or the entry change.
        Entry& e = c.entry(ec);
        e.title = c.IdentityTitle;
        c.insertIndexLine(ec, c.IdentityTitle);
        e.text = format::trimBlanks(in.selectedRtf());
        c.appendToIndexLine(ec, Sep + format::beBor(in.selectedText(), 70));
        ++ec;
        break;
    }
    case 2: {
        Entry& e = c.entry(ec);
        e.title = format::trimBlanks(in.selectedText());
        e.title = delCrLf(e.title);
        c.insertIndexLine(ec, format::beBor(e.title, 20));
        break;
    }
    case 3: {
        Entry& e = c.entry(ec);
        e.text = format::trimBlanks(in.selectedRtf());
        // Without a waiting title the entry keeps the title its slot holds, and gets its own line.
        if (ec >= c.indexLines().size())
            c.insertIndexLine(ec, format::beBor(e.title, 20));
        c.appendToIndexLine(ec, Sep + format::beBor(in.selectedText(), 70));
        ++ec;
        break;
    }
    case 4:
        r.deleteSelection = true;
        r.after = Result::After::CaretToStart;
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        static const QString separators[]
            = { QStringLiteral(" ("), QStringLiteral(" - "), QStringLiteral(": "), QStringLiteral("؛ ") };
        QString t = in.collectionTitle + separators[index - 5] + in.selectedText();
        if (index == 5)
            t += QChar(')');
        r.collectionTitle = t;
        break;
    }
    case 9: {
        Entry& e = c.entry(ec);
        e.title = c.MainTitleMarker;
        c.insertIndexLine(ec, format::beBor(e.title, 20));
        e.text = format::trimBlanks(in.selectedText());
        c.LastMainTitle = e.text;
        c.appendToIndexLine(ec, Sep + format::beBor(e.text, 70));
        ++ec;
        ++c.MainTitleDepth;
        r.mainTitleCaption = mainTitleCaption(c.MainTitleDepth);
        break;
    }
    case 10:
        if (c.MainTitleDepth > 0) {
            Entry& e = c.entry(ec);
            e.title = c.EndTitleMarker;
            c.insertIndexLine(ec, format::beBor(e.title, 20));
            e.text = c.LastMainTitle;
            c.appendToIndexLine(ec, Sep + format::beBor(e.text, 70));
            ++ec;
            --c.MainTitleDepth;
            r.mainTitleCaption = mainTitleCaption(c.MainTitleDepth);
        } else {
            r.message = QStringLiteral("تيتري براي بستن وجود ندارد!") + RLM;
        }
        // The end command keeps the selection and the caret where they are.
        r.after = Result::After::Nothing;
        break;
    case 11:
        r.clearWorkingText = true;
        r.makeTitle = true;
        break;
    case 12:
        c.CollectionGalleryMode = !c.CollectionGalleryMode;
        r.galleryShown = c.CollectionGalleryMode;
        break;
    case 13:
        r.makeTitle = true;
        break;
    default:
        break;
    }
    return r;
}

}
