#pragma once

#include "core/Session.h"
#include "format/EntryEditor.h"
#include "format/GalleryPanel.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace platform {
class FileSystem;
class RichTextBox;
}

// The background thumbnail: the picture stretched to its box, the background's path in its Tag,
// and a click of the left button.
class Thumbnail : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString Tag;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The Edit paragraph window: one entry of the collection, its title, its text, its attached file,
// sound, film and background, and its gallery. It holds a working copy of the entry in its
// controls, filled from what the Format data window's ShowEdit hands it; DoEdit stores what it
// gives back. Its buttons and menu run the Format data window's procedures.
class Form6 : public QWidget, public EntryEditor {
    Q_OBJECT
public:
    explicit Form6(core::Session& session);
    ~Form6() override;

    core::Session& session;
    std::unique_ptr<platform::FileSystem> Fso;

    void Form_Load();
    // 0 removes the entry, 1 to 3 clear a path, 4 saves, 5 switches the gallery panel.
    void btn_Click(int index);
    // Every path that is set names an existing file; messages 6, 7 and 8 for those that do not.
    bool CHK();
    // Shows the background named by the thumbnail's Tag, when its file exists.
    void TgDo();
    // Loads the picture of the thumbnail's Tag when it is set and its file exists; whether it did.
    bool showBackground();

    void Command5_Click();
    void Command1_Click();
    void Command2_Click();
    void Image1_Click();
    // A mouse button released over the text (1 left, 2 right, 4 middle); the right one opens popM.
    void matn_MouseUp(int Button, int Shift, int X, int Y);
    void copyM_Click();
    void cutM_Click();
    void pasteM_Click();
    void delM_Click();
    void picM_Click();
    void picB_GotFocus();
    void soutB_GotFocus();
    void filmB_GotFocus();
    // The entry gallery panel's handlers, forwarded to the Format data window.
    void Command3_Click();
    void IMC_MouseUp(int index);
    void VSC_Change();

    // What the Format data window's procedures hand over and take back.
    void showEntry(const core::EntryFields& entry, bool titleLocked) override;
    core::EntryFields editedEntry() const override;
    void insertInlinePicture(const QString& templateRtf, const QString& marker) override;
    // Closes the window; nothing is stored.
    void unload() override;

    // The targets of the window's caller tags: the attached file, the sound, the film and the
    // background.
    static void registerHandBacks(core::Session& session);

    // --- controls
    QLineEdit* bname = nullptr;
    QLabel* Label3 = nullptr;
    platform::RichTextBox* matn = nullptr;
    std::array<QPushButton*, 6> btn {};
    QLabel* Label6 = nullptr;
    QLineEdit* picB = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* soutB = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* filmB = nullptr;
    QPushButton* Command2 = nullptr;
    Thumbnail* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    GalleryPanel* Frame4 = nullptr; // the entry gallery panel and its controls
    QPushButton* Command3 = nullptr;
    QLabel* ShPath = nullptr;
    QScrollBar* VSC = nullptr;
    std::array<QFrame*, 5> IMF {};
    std::array<QLabel*, 5> IMG {};
    std::array<QLabel*, 5> IMJ {};
    std::array<QLabel*, 5> Label14 {};
    std::array<QLineEdit*, 5> IMN {};
    std::array<QCheckBox*, 5> IMC {};
    QMenu* popM = nullptr;
    QAction* picM = nullptr;
    QAction* copyM = nullptr;
    QAction* cutM = nullptr;
    QAction* pasteM = nullptr;
    QAction* delM = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeControls();
    void connectEvents();
};
