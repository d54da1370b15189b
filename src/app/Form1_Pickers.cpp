// The browse buttons of the main window and the picker hand-back.
#include "app/Form1.h"

#include "Forms.h"
#include "app/ErrorTrap.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "app/PathBox.h"
#include "format/Form3.h"
#include "platform/FileLists.h"

#include <QLineEdit>
#include <QRadioButton>

void Form1::Command9_Click()
{
    trapErrors(38, [this] { Form2::open(QStringLiteral("Command9"), this); });
}

void Form1::Command2_Click()
{
    trapErrors(47, [this] { Form2::open(QStringLiteral("idir"), this); });
}

void Form1::Command1_Click()
{
    trapErrors(46, [this] { Form2::open(QStringLiteral("ExBox"), this); });
}

void Form1::Command5_Click()
{
    trapErrors(34, [this] { Form5::open(QStringLiteral("Command5"), QStringLiteral("*.jpg"), this); });
}

void Form1::Command6_Click()
{
    trapErrors(35, [this] { Form5::open(QStringLiteral("Command6"), QStringLiteral("*.mp3"), this); });
}

void Form1::Command7_Click()
{
    trapErrors(36, [this] { Form5::open(QStringLiteral("Command7"), QStringLiteral("*.mp3"), this); });
}

void Form1::Command8_Click()
{
    trapErrors(37, [this] { Form5::open(QStringLiteral("Command8"), QStringLiteral("*.jpg"), this); });
}

void Form1::upd()
{
    trapErrors(44, [this] {
        const QString tag = wdir;
        // The folder picker's value is its open folder as it stands; the file picker's is its
        // folder joined with the selected name (only the folder when none is selected).
        auto folderValue = [] { return Forms::form2().Dir1->path(); };
        auto fileValue = [this] {
            Form5& p = Forms::form5();
            return DoSlash(p.File1->path()) + p.File1->fileName();
        };

        if (tag == QStringLiteral("idir")) {
            setPathText(idir, folderValue()); // runs the output build path's change handling
        } else if (tag == QStringLiteral("ExBox")) {
            setPathText(ExBox, folderValue());
        } else if (tag == QStringLiteral("Command9")) {
            setPathText(Text1, folderValue());
        } else if (tag == QStringLiteral("Command5")) {
            setPathText(index, fileValue());
        } else if (tag == QStringLiteral("Command6")) {
            if (bMus[0]->isChecked())
                setPathText(Mus1, fileValue());
        } else if (tag == QStringLiteral("Command7")) {
            if (bMus[0]->isChecked())
                setPathText(Mus2, fileValue());
        } else if (tag == QStringLiteral("Command8")) {
            setPathText(Back, fileValue());
        } else if (tag == QStringLiteral("IMG")) {
            Forms::form3().InIMG = fileValue();
        }
        // The gallery panels and the Edit paragraph window join here with their tags:
        //   "FolPath"  -> Form3.RemFol(0), then Form3.SetGalFol(folder value, 0)
        //   "FolPath2" -> Form3.RemFol(1), then Form3.SetGalFol(folder value, 1)
        //   "C6d1"     -> Form6.soutB text := file value
        //   "C6d2"     -> Form6.filmB text := file value
        //   "C6d5"     -> Form6.picB text := file value
        //   "Pasz"     -> Form6.Image1 tag := file value, then Form6.TgDo
        // Any other tag, the empty one included, hands nothing back.
    });
}
