// The Format data window's side of the Edit paragraph window: opening it on an index line, filling
// it from the entry, storing it back, removing the entry, and the inline pictures of its text.
#include "format/Form3.h"

#include "Forms.h"
#include "core/EntryEditing.h"
#include "core/Marks.h"
#include "core/TextRoutines.h"
#include "format/Form6.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/widgets/PathBox.h"
#include "platform/widgets/RichTextBox.h"

#include <QLineEdit>

void Form3::bindex_MouseUp(int, int, int, int)
{
    session.trapErrors(53, [this] {
        session.LogMe(QStringLiteral("Opening an Onvan..."));
        // A line without an entry slot (beyond the table, or left behind by repeated title
        // commands) is no entry to edit.
        const int line = bindex->selectedRow();
        model.EditedEntry = editing::opensEditor(model, line) ? line : -1;
        if (model.EditedEntry > -1 && model.entryAt(model.EditedEntry).title != model.EndTitleMarker) {
            platform::Dialogs::showModal(&Forms::form6(), nullptr);
            // However the window went, the next opening loads a fresh one.
            Forms::unloadForm6();
        }
    });
}

void Form3::ShowEdit()
{
    session.trapErrors(51, [this] {
        Form6& f = Forms::form6();
        const int i = model.EditedEntry;
        if (i < 0) {
            session.bepayam(5);
            return;
        }
        // A copy: switching the gallery on may reach the entry's slots.
        const EntryFields e = model.entryAt(i);
        if (e.isGallery)
            f.btn_Click(5);
        f.Image1->setPixmap(QPixmap());
        f.bname->setText(e.title);
        if (e.title == model.IdentityTitle || e.title == model.MainTitleMarker)
            f.bname->setReadOnly(true);
        platform::RichTextBox* box = f.matn;
        box->setTextRtf(e.text);
        // Every paragraph right to left, then right-aligned; the caret at the start.
        const int length = int(box->text().size());
        box->setSelStart(0);
        box->setSelLength(length);
        box->setSelRtf(format::replaceAll(box->selRtf(), u"\\ltrpar", u"\\rtlpar"));
        box->setSelStart(0);
        box->setSelLength(length);
        box->setSelAlignment(Qt::AlignRight);
        box->setSelLength(0);
        setPathText(f.picB, e.file);
        setPathText(f.soutB, e.sound);
        setPathText(f.filmB, e.film);
        f.Image1->Tag = e.background;
        f.showBackground();
    });
}

void Form3::DoEdit()
{
    session.trapErrors(52, [this] {
        session.LogMe(QStringLiteral("Editing an Onvan..."));
        Form6& f = Forms::form6();
        EntryFields e;
        e.isGallery = !f.Frame4->isHidden();
        e.title = f.bname->text();
        e.text = f.matn->textRtf();
        e.file = f.picB->text();
        e.sound = f.soutB->text();
        e.film = f.filmB->text();
        e.background = f.Image1->Tag;
        editing::storeEdit(model, model.EditedEntry, e);
        f.unload();
    });
}

void Form3::Ohazf()
{
    session.trapErrors(54, [this] {
        session.LogMe(QStringLiteral("Removing an Onvan..."));
        model.removeEntry(model.EditedEntry);
    });
}

void Form3::DoIMG()
{
    session.trapErrors(56, [this] {
        session.LogMe(QStringLiteral("Inserting image inside the text..."));
        // No template, or every inline picture slot of the collection used.
        if (ImgT.isEmpty() || model.InlinePictureCount >= Collection::MaxInlinePictures) {
            session.bepayam(25);
            return;
        }
        // Only a picture picked now is inserted: a picker closed without a choice leaves it empty.
        InIMG.clear();
        Forms::openFilePicker(QStringLiteral("IMG"), QStringLiteral("*.gif;*.jpg;*.bmp"), nullptr);
        if (InIMG.isEmpty() || !platform::created(Fso).fileExists(InIMG))
            return;
        const int n = model.InlinePictureCount;
        model.inlinePicturePath(n) = InIMG;

        platform::RichTextBox* box = Forms::form6().matn;
        const editing::InlinePicturePlace place = editing::inlinePicturePlace(box->text(), box->selStart());
        if (place.endText) {
            // A blank and a line break at the end: the text keeps its formatting.
            box->setSelStart(int(box->text().size()));
            box->setSelText(QChar(' ') + CRLF);
        }
        box->setSelStart(place.caret);
        if (place.caret != 0)
            box->setSelText(CRLF);
        box->setSelRtf(ImgT);
        box->setSelText(editing::inlinePictureMarker(n));
        if (place.caret == 0)
            box->setSelText(CRLF);
        model.InlinePictureCount = n + 1;
    });
}
