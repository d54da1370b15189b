// The Next button: the output build folder is prepared and the Format data window opened.
#include "app/Form1.h"

#include "Forms.h"
#include "core/ErrorTrap.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"

#include <QComboBox>
#include <QLineEdit>

void Form1::Command3_Click()
{
    session.trapErrors(101, [this] {
        // Saved before the checks, so the settings are written even when a check below ends the
        // click. SaveThings swallows its own errors and cannot stop it either.
        SaveThings();
        // Kept because FE may rewrite the output build path, which rebuilds the combo and puts the
        // selection back on its first line.
        const int remembered = dataName->currentIndex();
        const platform::FileSystem& fs = platform::created(session.Fso);

        // The default output build folder beside the program.
        if (idir->text() == QStringLiteral("Data")) {
            // The box still reads Data here; FE makes it absolute later and then tests that the
            // folder exists, so the folder must be made before that.
            const QString defaultFolder = DoSlash(platform::Application::folder()) + idir->text();
            if (!fs.folderExists(defaultFolder))
                fs.makeFolder(defaultFolder);
        }

        // CHK has to come first: FE would turn an empty path box into the program's own folder,
        // and an empty field would no longer show.
        if (!CHK())
            return;
        if (!FE())
            return;
        // The title picture goes into IMG, so the folders must stand before the copy.
        MakeDirs();
        LogMe(QStringLiteral("TopName Making..."));

        // Row letter b with number 3 gives IMG\bTitle3.jpg, the same stem MakeCombo looks for in
        // bTitle3.xml.
        const core::CollectionCode code = core::collectionCode(dataName->currentText());
        const QString titlePicture = DoSlash(idir->text()) + QStringLiteral("IMG\\") + code.rowLetter
            + QStringLiteral("Title") + code.number + QStringLiteral(".jpg");

        LogMe(QStringLiteral("TopName made."));
        LogMe(QStringLiteral("Title image copying..."));
        // A collection picture that already is the title picture needs no copy.
        if (fs.fileExists(index->text()) && !fs.sameFile(index->text(), titlePicture))
            fs.copyFile(index->text(), titlePicture);
        LogMe(QStringLiteral("Title image copied."));

        // -1 means no selection and is accepted. With two lines listed, 0 and 1 pass while 2
        // raises the error, which ends the click before the Format data window opens.
        if (remembered < -1 || remembered >= dataName->count())
            core::raiseError("Invalid property value");
        dataName->setCurrentIndex(remembered);
        LogMe(QStringLiteral("Going to Do..."));
        Doitin();
    });
}

// Folders already there are left alone, so pressing Next again on the same build is harmless. The
// trap is its own: a failure here leaves the remaining folders unmade but does not raise into
// Command3_Click.
void Form1::MakeDirs()
{
    session.trapErrors(50, [this] {
        LogMe(QStringLiteral("Directories making..."));
        const platform::FileSystem& fs = platform::created(session.Fso);
        for (const QString& name :
            { TextFolderName, XmlFolderName, QStringLiteral("IMG"), QStringLiteral("FlashIMG") }) {
            const QString folder = DoSlash(idir->text()) + name;
            if (!fs.folderExists(folder))
                fs.makeFolder(folder);
        }
        LogMe(QStringLiteral("Directories made."));
    });
}

// Has no trap of its own; called from Command3_Click, it runs under that method's trap.
void Form1::Doitin()
{
    LogMe(QStringLiteral("It's inside Do."));
    Forms::showFormatWindow();
}
