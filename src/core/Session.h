#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {
class FileSystem;
}

namespace core {

struct TextResult;

// The main window's fields that the other windows read, always as they stand at that moment, and
// what they ask of it.
class MainWindowFields {
public:
    virtual QString inputTextsFolder() const = 0; // the input texts path
    virtual QString outputBuildFolder() const = 0; // the output build path as typed
    virtual bool hasCollections() const = 0; // the selection combo has lines
    virtual QString selectedCollection() const = 0; // its selected line ("" when none is selected)
    virtual void MakeCombo() = 0; // rebuilds the selection combo
    virtual void focusDataName() = 0; // moves the focus to the selection combo

protected:
    ~MainWindowFields() = default;
};

// The fields of the output constants list ("|" between them), in their order.
struct OutputConstants {
    static constexpr int Fields = 8;
    QString TextFolderName;
    QString XmlFolderName;
    QString IndexFileName;
    QString PageTitleTag;
    QString PageTextTag;
    QString IdentityTextTag;
    QString CreditElement;
    QString PageExtension;
    int fields = 0; // how many the list held; the missing ones stay empty

    static OutputConstants parse(const QString& list);
};

// What the program's windows share beyond any one of them: the log, the numbered messages, the
// error convention, the output constants, the main window's fields for the other windows and the
// picker hand-back's targets. Forms makes one and hands it to every window.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The file system object the log writes through; the main window's start-up creates it and
    // its end releases it, and without it nothing is logged.
    std::unique_ptr<platform::FileSystem> Fso;
    QString wErr; // the last error text

    // --- log and messages
    // One line in both log files: the program folder's DVL.txt and C:\DVL.log.
    void LogMe(const QString& arg1);
    // One line in one log file, which gets its header first when it is missing.
    void DoLog(const QString& arg1, const QString& arg2);
    void LogErr(int arg1);
    // Message 1 to 29, 101, 102 or 0 and below: a box, then its line; 31 to 99 only log the error.
    void bepayam(qint16 paynum);

    // --- the output constants
    const QString& Vintra() const { return vintra_; }
    // The list as the main window's start-up makes it, split here once.
    void setVintra(const QString& list);
    const OutputConstants& outputConstants() const { return constants_; }

    // --- the main window's fields, for the other windows
    void setMainWindow(std::function<MainWindowFields&()> window) { mainWindow_ = std::move(window); }
    MainWindowFields& mainWindow() const { return mainWindow_(); }

    // --- the picker hand-back
    enum class Picker { Folder, File };
    // What a hand-back does with its picker's value, reading the value when it needs it.
    using HandBack = std::function<void(const std::function<QString()>& value)>;
    // The window that owns a caller tag's target registers it.
    void registerHandBack(const QString& tag, Picker picker, HandBack target);
    // Carries out the hand-back of the tag (compared exactly) with the value of its picker;
    // false, and nothing done, for a tag without a target, the empty one included.
    bool handBack(const QString& tag, const std::function<QString()>& folderValue,
        const std::function<QString()>& fileValue) const;

    // --- the error convention
    // A procedure with an error number runs its body here: a failure stores its description in
    // wErr and reports the number; the rest of the body does not run. Returns true when the body
    // ran to its end.
    bool trapErrors(int errorNumber, const std::function<void()>& body);
    // A routine's result under the convention: a failure stores its description in wErr and
    // reports the number; the text built is returned either way.
    QString reportedText(int errorNumber, const core::TextResult& result);

private:
    struct Target {
        Picker picker;
        HandBack handBack;
    };
    QString vintra_;
    OutputConstants constants_;
    std::function<MainWindowFields&()> mainWindow_;
    QHash<QString, Target> handBacks_;
};

// The ordinal words "اول" (first) to "دهم" (tenth) that name the collections of a row.
const QStringList& ordinalWords();

// A selection combo line's collection code, the text between its first "(" and its first ")"
// ("b3"): its row letter and its collection number. A line without such a pair fails as the
// runtime's Mid does.
struct CollectionCode {
    QString rowLetter;
    QString number;
};
CollectionCode collectionCode(const QString& line);

// "عنوان مجموعه سوم در رديف دوم:" (title of the third collection in the second row) for b3. A number
// that is not 1 to 10 fails.
QString collectionCaption(const QString& rowLetter, const QString& number);

// The numbered user messages (1 to 29), the two-line path message (101, 102) and the text for 0
// and below.
QString payamText(int n);

}
