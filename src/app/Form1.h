#pragma once

#include "core/Session.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The main window: the project fields, the log and the numbered messages, the selection combo,
// the output property file, the pickers' hand-back, Next and Output.
class Form1 : public QWidget, public core::MainWindowFields {
    Q_OBJECT
public:
    explicit Form1(core::Session& session);
    ~Form1() override;

    core::Session& session;

    QString wdir; // the picker caller tag, set by the pickers' openers
    // The names of the output build folder's text and collection folders.
    QString TextFolderName;
    QString XmlFolderName;

    // --- log and messages, over the session's (which alone has DoLog and LogErr)
    void LogMe(const QString& arg1);
    void bepayam(qint16 paynum);
    QString DoSlash(const QString& iPa);

    // --- start-up and shut-down
    void Form_Load();
    void Form_Unload();
    QString Tesko();
    void Gulset();

    // --- selection combo
    void MakeCombo() override;
    void title_LostFocus();
    void matn_LostFocus();
    void shenas_LostFocus();

    // --- output property file
    void SaveThings();
    QString Pomel(qint16 ora);
    void ReadSett();
    void idir_Change();

    // --- field checks
    bool CHK();
    bool FE();
    void bMus_Click(int index);
    void bMus_KeyUp(int index, int keyCode, int shift);
    // Replaces a relative path text in the box by the application folder joined with it.
    void MakeAbsolute(QLineEdit* box);

    // --- Next and the output build folder
    void Command3_Click();
    void MakeDirs();
    void Doitin();

    // --- pickers and their hand-back
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void upd();
    // The targets of the main window's caller tags.
    static void registerHandBacks(core::Session& session);

    // --- help and export
    void Command4_Click();
    void Command10_Click();
    // The export's steps, Wsre and RunFile among them, are the core's (core/Export.h).
    void ExportAll();

    // --- window coupling
    void Timer1_Timer();

    // --- what the other windows read
    QString inputTextsFolder() const override;
    QString outputBuildFolder() const override;
    bool hasCollections() const override;
    QString selectedCollection() const override;
    void focusDataName() override;

    // --- controls
    QLabel* Picture1 = nullptr;
    std::array<QLabel*, 7> Picture {}; // Picture2 .. Picture6 at their own numbers
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame3 = nullptr;
    QFrame* Frame4 = nullptr;
    QFrame* Frame5 = nullptr;
    QFrame* Frame6 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* idir = nullptr;
    QLineEdit* title = nullptr;
    QLineEdit* matn = nullptr;
    QLineEdit* shenas = nullptr;
    QComboBox* dataName = nullptr;
    QLineEdit* index = nullptr;
    std::array<QRadioButton*, 2> bMus {};
    QLineEdit* Mus1 = nullptr;
    QLineEdit* Mus2 = nullptr;
    std::array<QRadioButton*, 2> Olgoo {};
    QLineEdit* Back = nullptr;
    QCheckBox* Pcheck = nullptr;
    QLineEdit* ExBox = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label14 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void connectEvents();
};
