// The Format data window's side of the Edit paragraph window: opening it on an index line, handing
// it the entry, storing what it gives back, removing the entry, and the inline pictures of its text.
#include "format/Form3.h"

#include "Forms.h"
#include "core/EntryEditing.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

void Form3::bindex_MouseUp(int, int, int, int)
{
    session.trapErrors(53, [this] {
        session.LogMe(QStringLiteral("Opening an Onvan..."));
        // A line without an entry slot (beyond the table, or left behind by repeated title
        // commands) is no entry to edit.
        const int line = bindex->selectedRow();
        model.EditedEntry = core::editing::opensEditor(model, line) ? line : -1;
        if (model.EditedEntry > -1 && model.entryAt(model.EditedEntry).title != model.EndTitleMarker)
            Forms::showEditParagraphWindow();
    });
}

void Form3::ShowEdit()
{
    session.trapErrors(51, [this] {
        EntryEditor& editor = Forms::entryEditor();
        const int i = model.EditedEntry;
        if (i < 0) {
            session.bepayam(5);
            return;
        }
        // A copy: switching the gallery on may reach the entry's slots.
        const core::EntryFields e = model.entryAt(i);
        editor.showEntry(e, e.title == model.IdentityTitle || e.title == model.MainTitleMarker);
    });
}

void Form3::DoEdit()
{
    session.trapErrors(52, [this] {
        session.LogMe(QStringLiteral("Editing an Onvan..."));
        EntryEditor& editor = Forms::entryEditor();
        core::editing::storeEdit(model, model.EditedEntry, editor.editedEntry());
        editor.unload();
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
        if (ImgT.isEmpty() || model.InlinePictureCount >= core::Collection::MaxInlinePictures) {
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
        Forms::entryEditor().insertInlinePicture(ImgT, core::editing::inlinePictureMarker(n));
        model.InlinePictureCount = n + 1;
    });
}
