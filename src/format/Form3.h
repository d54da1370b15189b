#pragma once

#include "core/Collection.h"
#include "core/Commands.h"
#include "core/Session.h"
#include "format/EntryEditor.h"
#include "format/Form3Layout.h"
#include "format/GalleryPanel.h"
#include "platform/widgets/ListBox.h" // the index list

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

namespace platform {
class FileSystem;
class RichTextBox;
}

// The Format data window: one input text at a time is opened, cut into paragraphs and marked into
// the entries of the current collection.
class Form3 : public QWidget, public EntryEditorHost, private core::IndexLinesView {
    Q_OBJECT
public:
    explicit Form3(core::Session& session);
    ~Form3() override;

    core::Session& session;

    // --- members other windows and procedures read and write
    QString InIMG; // the picked picture path
    QString ImgT; // the picture template
    std::unique_ptr<platform::FileSystem> Fso;
    core::Collection model; // entries, index lines, galleries, inline pictures, counters

    // --- start-up and shut-down
    void Form_Load();
    void Form_Paint();
    void Form_Unload();
    void NameNevis();
    qint16 FileList();
    QString DoSlash(const QString& iPa);

    // --- entry model and index list
    void ResetA();
    void IndexEmpty();
    QString BeBor(const QString& mata, qint16 tam);

    // --- format commands
    void Com_Click(int Index);
    void matn_KeyDown(int keyCode, int shift); // keyCode as the working text reports it (a Qt key)
    QString DelCrLf(const QString& ipol);

    // --- the Edit paragraph window
    // A mouse button released over the index list opens the editor on the selected entry.
    void bindex_MouseUp(int Button, int Shift, int X, int Y);
    // The edited entry handed to the editor, and what the editor gives back stored into it.
    void ShowEdit() override;
    void DoEdit() override;
    void Ohazf() override;
    // Inserts an inline picture into the editor's text, above the caret's line.
    void DoIMG() override;

    // --- input texts
    void books_Click();
    QString Rep(const QString& mata);
    void Mright();
    void bname_KeyPress(int keyAscii);

    // --- paragraph cutting
    void HazC_Click(int Index);
    void DoPara();
    void chnd_GotFocus();
    void chnd_LostFocus();
    // Hands the focus events of chnd to chnd_GotFocus and chnd_LostFocus.
    void connectCuttingBar();

    // --- layout
    void RecordLoadLayout();
    void Form_Resize();
    LoadLayout loadLayout;
    // Moves and stretches the controls by a growth of the window over its load size (twips).
    void layoutForGrowth(int dx, int dy);
    // A control's place in twips as last set; the control itself sits at the nearest pixels.
    Twips twips(const QWidget* control) const;
    void setTwips(QWidget* control, int left, int top, int width, int height);
    void setLeft(QWidget* control, int left);
    void setTop(QWidget* control, int top);
    void setWidth(QWidget* control, int width);
    void setHeight(QWidget* control, int height);

    // --- window coupling
    void Timer1_Timer();

    // The targets of the Format data window's caller tags.
    static void registerHandBacks(core::Session& session);

    // --- the collection writer; its text page routines are the core's (core::PageRoutines)
    void MakeTitle();

    // --- picture galleries: the collection gallery panel Frame4 (panel 0) and the entry gallery
    // panel of the Edit paragraph window (panel 1, or any number but 0), which is handed over here
    // when that window is made. The entry panel's procedures work on EditedEntry's gallery.
    void useEntryGalleryPanel(GalleryPanel* panel);
    void GetFolInfo();
    void ShowFol(int koja);
    void ShowFol2(int koja);
    void SetGalFol(const QString& folder, int which) override;
    void RemFol(int which);
    void RemGalAll(int which) override;
    // Store a cell's picture in the gallery's first free slot: true when it was stored.
    bool AddPicGal(int cell);
    bool AddPicGal2(int cell);
    void RemPicGal(int cell);
    void RemPicGal2(int cell);
    // A tick box toggled by the user; the Edit paragraph window forwards its panel's here.
    void IMC_MouseUp(int index);
    void IMCmous(int index) override;
    // The scroll bar moved by the user.
    void VSC_Change();
    void VSCchange() override;
    // The folder button: the folder picker, owned by the window of the panel.
    void Command1_Click();
    void ComClick() override;

    // --- controls
    QLabel* Label1 = nullptr;
    QListWidget* books = nullptr;
    // The format commands, as core::commands::table() has them.
    std::array<QPushButton*, core::commands::Count> Com {};
    QFrame* Frame2 = nullptr;
    QLineEdit* bname = nullptr;
    QLabel* BookLabel = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    platform::ListBox* bindex = nullptr;
    QFrame* Frame1 = nullptr;
    QCheckBox* Chek = nullptr;
    platform::RichTextBox* matn = nullptr;
    platform::RichTextBox* ConRT = nullptr;
    QFrame* Frame3 = nullptr;
    std::array<QPushButton*, 13> HazC {}; // only index 12 exists
    QCheckBox* P22 = nullptr;
    QLineEdit* chnd = nullptr;
    QCheckBox* HazP = nullptr;
    QCheckBox* Noghte = nullptr;
    GalleryPanel* Frame4 = nullptr; // the collection gallery panel and its controls
    QPushButton* Command1 = nullptr;
    QLabel* ShPath = nullptr;
    QPushButton* SelAll = nullptr;
    std::array<QFrame*, 5> IMF {};
    std::array<QLabel*, 5> IMG {};
    std::array<QLabel*, 5> Label14 {};
    std::array<QLineEdit*, 5> IMN {};
    std::array<QLabel*, 5> IMJ {};
    std::array<QCheckBox*, 5> IMC {};
    QScrollBar* VSC = nullptr;
    QFrame* Frame5 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The index list mirrors the collection's index lines; a new line becomes the selected one.
    void lineInserted(int row, const QString& text) override;
    void lineChanged(int row, const QString& text) override;
    void lineRemoved(int row) override;
    void linesCleared() override;

    // The panel of a panel number; the entry panel fails ("Object variable not set") while no
    // Edit paragraph window has handed it over.
    GalleryPanel& galleryPanel(int which) const;
    void showPage(int which, int koja);
    bool addPicture(int which, int cell);
    void removePicture(int which, int cell);
    void tickToggled(int which, int cell);
    QPointer<GalleryPanel> entryGalleryPanel_;

    void placeDesignGeometry();
    void place(QWidget* control);
    void connectInputEvents();
    QHash<const QWidget*, Twips> twips_;
    QTimer* sizeBackLater_ = nullptr; // the resize step for a size below the load size
};
