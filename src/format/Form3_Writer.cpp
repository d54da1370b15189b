// The collection writer and the text page routines: the core's, over the window's collection, its
// file system object and the boxes it reads and fills.
#include "format/Form3.h"

#include "core/CollectionWriter.h"
#include "core/PageMarkup.h"
#include "core/RandomNames.h"
#include "platform/FileSystem.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// The routines need the window's file system object; without it they fail under their own number.
template <class Routine>
QString withRoutines(Form3& f, int errorNumber, QString result, Routine routine)
{
    f.session.trapErrors(errorNumber,
        [&] { result = routine(core::PageRoutines(f.model, f.session, platform::created(f.Fso))); });
    return result;
}
}

void Form3::MakeTitle()
{
    core::makeTitle(model, session, Fso,
        { bname->text(), BookLabel->text(), [this](const QString& title) { bname->setText(title); },
            [this] { NameNevis(); }, [this] { hide(); }, [this] { ResetA(); } });
}

QString Form3::NewN()
{
    return core::newN();
}

QString Form3::RandN()
{
    return QString(core::randN());
}

QString Form3::PasBin(const QString& arg1, const QString& arg2)
{
    return withRoutines(
        *this, 84, QString(), [&](const core::PageRoutines& r) { return r.PasBin(arg1, arg2); });
}

QString Form3::sndBin(const QString& arg1)
{
    return withRoutines(*this, 85, QString(), [&](const core::PageRoutines& r) { return r.sndBin(arg1); });
}

QString Form3::AddEntr(qint16 arg1)
{
    return withRoutines(*this, 83, QString(), [&](const core::PageRoutines& r) { return r.AddEntr(arg1); });
}

QString Form3::SetMatn(const QString& mata)
{
    return core::setMatn(mata, session.outputConstants().PageTextTag);
}

QString Form3::SetShenas(const QString& mata)
{
    return core::setShenas(mata, session.outputConstants().IdentityTextTag);
}

// The plain text comes from the core's conversion, which gives the rich text control's text: no
// hidden control is filled and emptied for it.
QString Form3::ToTXT(const QString& inTe)
{
    return withRoutines(*this, 67, QString(), [&](const core::PageRoutines& r) { return r.ToTXT(inTe); });
}

QString Form3::ToIMG(const QString& inTe)
{
    return withRoutines(*this, 68, inTe, [&](const core::PageRoutines& r) { return r.ToIMG(inTe); });
}

QString Form3::RemCrLf(const QString& mata)
{
    return core::remCrLf(mata);
}
