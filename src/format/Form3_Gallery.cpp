// The picture galleries of both panels: the folder listing, the pages, the tick boxes and the
// folder buttons. The slots and the listing are the collection's; the panels only show them.
#include "format/Form3.h"

#include "Forms.h"
#include "core/ErrorTrap.h"
#include "core/Gallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using core::ignoreErrors;
using core::raiseError;

namespace {
// Turns a cell number into an array index. The range is tested before the cast, since -1 as a
// size_t would become a huge index.
size_t cellIndex(int cell)
{
    if (cell < 0 || cell >= GalleryPanel::Cells)
        raiseError("Subscript out of range");
    return size_t(cell);
}
}

void Form3::useEntryGalleryPanel(GalleryPanel* panel)
{
    // The pointer is a QPointer, which turns null by itself when the panel is destroyed, so later
    // calls find no panel instead of a dangling one.
    entryGalleryPanel_ = panel;
}

GalleryPanel& Form3::galleryPanel(int which) const
{
    if (core::gallery::panel(which) == core::gallery::Panel::Collection)
        return *Frame4;
    if (!entryGalleryPanel_)
        raiseError("Object variable not set");
    return *entryGalleryPanel_;
}

void Form3::GetFolInfo()
{
    core::gallery::listFolder(model, Fso, [this](const QString& line) { session.LogMe(line); });
}

void Form3::ShowFol(int koja)
{
    showPage(0, koja);
}

void Form3::ShowFol2(int koja)
{
    showPage(1, koja);
}

// Every step that fails is passed over and the next one runs.
void Form3::showPage(int which, int koja)
{
    // Stays null when galleryPanel raises, and the page is then not drawn at all.
    GalleryPanel* p = nullptr;
    ignoreErrors([&] { p = &galleryPanel(which); });
    if (!p)
        return;
    const core::gallery::Panel shown = core::gallery::panel(which);
    ignoreErrors([&] {
        const core::gallery::ScrollRange r = core::gallery::scrollRange(model.FolderPictureCount);
        p->setScrollRange(r.maximum, r.smallChange, r.largeChange);
        if (r.position)
            p->setPosition(*r.position);
    });
    // Each cell is blanked first because the loop below writes a title and a tick only for ticked
    // pictures; without this, those of the previous page would stay visible.
    for (size_t i = 0; i < GalleryPanel::Cells; ++i) {
        p->IMN[i]->setText(QString());
        p->IMN[i]->setEnabled(true);
        p->IMJ[i]->setText(QString());
        p->IMC[i]->setChecked(false);
    }
    p->ShPath->setText(core::gallery::folderLabel(model.PictureFolder, shown));
    // Stays empty if the row lookup fails, and the page is still built from the folder listing.
    std::optional<int> row;
    ignoreErrors([&] { row = core::gallery::rowOf(model, shown); });
    const auto cells = core::gallery::page(model, row, koja);
    for (size_t i = 0; i < cells.size(); ++i) {
        const core::gallery::Cell& cell = cells[i];
        if (!cell.shown) {
            p->IMF[i]->hide();
            continue;
        }
        p->IMF[i]->show();
        p->IMJ[i]->setText(cell.name);
        p->setThumbnail(int(i), cell.path);
        if (cell.ticked) {
            p->IMC[i]->setChecked(true);
            if (!cell.title.isEmpty())
                p->IMN[i]->setText(cell.title);
            // A stored picture's title is locked until the picture is unticked.
            p->IMN[i]->setEnabled(false);
        }
    }
}

void Form3::SetGalFol(const QString& folder, int which)
{
    // The folder must be set before the listing is read from it, and the listing must be ready
    // before the page is drawn.
    model.PictureFolder = folder;
    GetFolInfo();
    // The page shown is the first one, and the scroll bar says so.
    galleryPanel(which).setPosition(1);
    // Pages count from 0 while the scroll bar starts at 1, so page 0 matches the position just
    // set.
    if (core::gallery::panel(which) == core::gallery::Panel::Collection)
        ShowFol(0);
    else
        ShowFol2(0);
}

void Form3::RemFol(int which)
{
    GalleryPanel& p = galleryPanel(which);
    for (size_t i = 0; i < GalleryPanel::Cells; ++i) {
        p.clearThumbnail(int(i));
        p.IMC[i]->setChecked(false);
        p.IMN[i]->setText(QString());
        p.IMJ[i]->setText(QString());
    }
    p.setPosition(1);
}

void Form3::RemGalAll(int which)
{
    core::gallery::emptyGallery(model, core::gallery::rowOf(model, core::gallery::panel(which)));
}

bool Form3::addPicture(int which, int cell)
{
    // Remains false if a step inside the trap fails, which makes tickToggled clear the box again.
    bool stored = false;
    session.trapErrors(54, [&] {
        session.LogMe(QStringLiteral("Adding a pic to the gallery..."));
        const GalleryPanel& p = galleryPanel(which);
        const size_t i = cellIndex(cell);
        const int row = core::gallery::rowOf(model, core::gallery::panel(which));
        // The picture is identified by the folder and the name shown in the cell, and the title is
        // what was typed beside it.
        stored = core::gallery::addPicture(
            model, row, core::gallery::picturePath(model, p.IMJ[i]->text()), p.IMN[i]->text());
        session.LogMe(QStringLiteral("Pic added."));
    });
    return stored;
}

bool Form3::AddPicGal(int cell)
{
    return addPicture(0, cell);
}

bool Form3::AddPicGal2(int cell)
{
    return addPicture(1, cell);
}

void Form3::removePicture(int which, int cell)
{
    session.trapErrors(57, [&] {
        session.LogMe(QStringLiteral("Removing a pic of the gallery..."));
        const GalleryPanel& p = galleryPanel(which);
        const size_t i = cellIndex(cell);
        const int row = core::gallery::rowOf(model, core::gallery::panel(which));
        // The title is cleared only when the gallery reports a removal.
        if (core::gallery::removePicture(model, row, core::gallery::picturePath(model, p.IMJ[i]->text()))) {
            p.IMN[i]->setText(QString());
            p.IMN[i]->setEnabled(true);
        }
        session.LogMe(QStringLiteral("Pic removed."));
    });
}

void Form3::RemPicGal(int cell)
{
    removePicture(0, cell);
}

void Form3::RemPicGal2(int cell)
{
    removePicture(1, cell);
}

// Runs after the box has changed, so its state is the one the user wants: checked means store the
// picture, unchecked means remove it. Both paths go through the methods of the panel concerned,
// and the title field is locked exactly while the picture is stored.
void Form3::tickToggled(int which, int cell)
{
    session.trapErrors(55, [&] {
        const GalleryPanel& p = galleryPanel(which);
        const size_t i = cellIndex(cell);
        const bool collection = core::gallery::panel(which) == core::gallery::Panel::Collection;
        if (p.IMC[i]->isChecked()) {
            if (collection ? AddPicGal(cell) : AddPicGal2(cell))
                p.IMN[i]->setEnabled(false);
            else
                p.IMC[i]->setChecked(false); // nothing was stored: the box says so
        } else {
            if (collection)
                RemPicGal(cell);
            else
                RemPicGal2(cell);
            // Unlocks the title even when no picture was removed, since the box is now clear.
            p.IMN[i]->setEnabled(true);
        }
    });
}

void Form3::IMC_MouseUp(int index)
{
    tickToggled(0, index);
}

void Form3::IMCmous(int index)
{
    tickToggled(1, index);
}

void Form3::VSC_Change()
{
    // Scroll position 3 shows page 2, as pages count from 0.
    ShowFol(VSC->value() - 1);
}

void Form3::VSCchange()
{
    // With no entry panel handed over the scroll is ignored, where galleryPanel would raise an
    // error.
    if (entryGalleryPanel_)
        ShowFol2(entryGalleryPanel_->VSC->value() - 1);
}

void Form3::Command1_Click()
{
    // The tag tells this request from the entry panel's, which uses FolPath2.
    session.trapErrors(46, [this] { Forms::openFolderPicker(QStringLiteral("FolPath"), this); });
}

void Form3::ComClick()
{
    // The picker belongs to the window holding the entry panel, not to this one. The panel is
    // looked up inside the trap, so a missing one is handled there as an error.
    session.trapErrors(
        46, [this] { Forms::openFolderPicker(QStringLiteral("FolPath2"), galleryPanel(1).window()); });
}
