#pragma once

class QString;
namespace core {
struct EntryFields;
}

// The Format data window and the Edit paragraph window as each sees the other. The entry stays in
// the Format data window: the editor is filled from a copy of it and hands back what a save
// stores, and each window writes only its own controls. Forms hands each its counterpart.

// The Edit paragraph window, as the Format data window's procedures fill and read it.
class EntryEditor {
public:
    // Fills the controls from an entry; a gallery entry switches the gallery panel on first.
    virtual void showEntry(const core::EntryFields& entry, bool titleLocked) = 0;
    // What the controls hold, as a save stores it.
    virtual core::EntryFields editedEntry() const = 0;
    // Puts a line of the picture template and its marker into the text, above the caret's line.
    virtual void insertInlinePicture(const QString& templateRtf, const QString& marker) = 0;
    // Closes the window; nothing is stored.
    virtual void unload() = 0;

protected:
    ~EntryEditor() = default;
};

// The Format data window's procedures that the Edit paragraph window runs.
class EntryEditorHost {
public:
    virtual void ShowEdit() = 0;
    virtual void DoEdit() = 0;
    virtual void Ohazf() = 0;
    virtual void DoIMG() = 0;
    // The entry gallery panel's procedures (panel 1).
    virtual void SetGalFol(const QString& folder, int which) = 0;
    virtual void RemGalAll(int which) = 0;
    virtual void IMCmous(int index) = 0;
    virtual void VSCchange() = 0;
    virtual void ComClick() = 0;

protected:
    ~EntryEditorHost() = default;
};
