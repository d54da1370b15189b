// The browse buttons of the main window and the picker hand-back.
#include "app/Form1.h"

#include "Forms.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/PathBox.h"

#include <QLineEdit>
#include <QRadioButton>

#include <functional>

using core::Session;

// The tag passed here must equal one registered in registerHandBacks, since it decides which box
// gets the folder: Command9 leads to Text1.
void Form1::Command9_Click()
{
    session.trapErrors(38, [this] { Form2::open(QStringLiteral("Command9"), this); });
}

// Tagged with the name of the target box, not of the button, as is the ExBox opener below.
void Form1::Command2_Click()
{
    session.trapErrors(47, [this] { Form2::open(QStringLiteral("idir"), this); });
}

void Form1::Command1_Click()
{
    session.trapErrors(46, [this] { Form2::open(QStringLiteral("ExBox"), this); });
}

// The pattern limits the file list to pictures; the chosen path ends up in the index box.
void Form1::Command5_Click()
{
    session.trapErrors(
        34, [this] { Form5::open(QStringLiteral("Command5"), QStringLiteral("*.jpg"), this); });
}

// Command6 fills Mus1 and Command7 fills Mus2, both only while music is on.
void Form1::Command6_Click()
{
    session.trapErrors(
        35, [this] { Form5::open(QStringLiteral("Command6"), QStringLiteral("*.mp3"), this); });
}

void Form1::Command7_Click()
{
    session.trapErrors(
        36, [this] { Form5::open(QStringLiteral("Command7"), QStringLiteral("*.mp3"), this); });
}

void Form1::Command8_Click()
{
    session.trapErrors(
        37, [this] { Form5::open(QStringLiteral("Command8"), QStringLiteral("*.jpg"), this); });
}

// Reads the picker windows and passes the result to the target registered for the current tag.
// Both readings are handed over as functions, so nothing is read from a picker until one of them
// is called.
void Form1::upd()
{
    session.trapErrors(44, [this] {
        const QString tag = wdir;
        // The folder picker's value is its open folder as it stands; the file picker's is its
        // folder joined with the selected name (only the folder when none is selected).
        const auto folderValue = [] { return Forms::form2().Dir1->path(); };
        // DoSlash supplies the separator: folder C:\Pics with a.jpg selected gives C:\Pics\a.jpg.
        const auto fileValue = [this] {
            Form5& p = Forms::form5();
            return DoSlash(p.File1->path()) + p.File1->fileName();
        };
        session.handBack(tag, folderValue, fileValue);
    });
}

// Static, so no window is captured: each target asks Forms for the main window when it runs, not
// when it is registered.
void Form1::registerHandBacks(Session& session)
{
    using Value = std::function<QString()>;
    // Takes a pointer to the member, not the box itself, and captures it by value because the
    // returned function outlives this call.
    const auto into = [](QLineEdit* Form1::*box) {
        return [box](const Value& value) {
            Form1& f = Forms::form1();
            setPathText(f.*box, value());
        };
    };
    // With music off the two musics are not taken.
    const auto musicInto = [](QLineEdit* Form1::*box) {
        // The music option is tested at hand-back time. When it is off, the value is not even
        // asked for and the box keeps its text.
        return [box](const Value& value) {
            Form1& f = Forms::form1();
            if (f.bMus[0]->isChecked())
                setPathText(f.*box, value());
        };
    };
    // The kind tells whether a tag's value comes from the folder picker or the file picker, so it
    // must match the form its button opens: Form2 for Folder, Form5 for File.
    const Session::Picker folder = Session::Picker::Folder;
    const Session::Picker file = Session::Picker::File;
    session.registerHandBack(QStringLiteral("idir"), folder, into(&Form1::idir)); // runs its change handling
    session.registerHandBack(QStringLiteral("ExBox"), folder, into(&Form1::ExBox));
    session.registerHandBack(QStringLiteral("Command9"), folder, into(&Form1::Text1));
    session.registerHandBack(QStringLiteral("Command5"), file, into(&Form1::index));
    session.registerHandBack(QStringLiteral("Command6"), file, musicInto(&Form1::Mus1));
    session.registerHandBack(QStringLiteral("Command7"), file, musicInto(&Form1::Mus2));
    session.registerHandBack(QStringLiteral("Command8"), file, into(&Form1::Back));
}
