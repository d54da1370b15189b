// The main window's music option, the absolute-path rule and the two checks run before Next.
#include "app/Form1.h"

#include "core/ErrorTrap.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/widgets/PathBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>

void Form1::bMus_Click(int)
{
    session.trapErrors(31, [this] {
        // With music off the two musics are neither checked nor copied.
        const bool on = bMus[0]->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*> { Mus1, Mus2, Command6, Command7, Label1, Label10 })
            w->setEnabled(on);
    });
}

void Form1::bMus_KeyUp(int index, int, int)
{
    bMus_Click(index);
}

namespace {
// A path counts as absolute when its second character is ":" (a drive letter and a colon).
bool isAbsolute(const QString& path)
{
    return path.size() >= 2 && path[1] == QChar(':');
}
}

void Form1::MakeAbsolute(QLineEdit* box)
{
    const QString text = box->text();
    if (isAbsolute(text))
        return;
    setPathText(box, DoSlash(platform::Application::folder()) + text);
}

bool Form1::CHK()
{
    bool result = true;
    auto test = [&](bool fails, qint16 message) {
        if (fails) {
            result = false;
            bepayam(message);
        }
    };
    const bool music = bMus[0]->isChecked();
    test(dataName->count() == 0, 15);
    test(Text1->text().isEmpty(), 16);
    test(title->text().isEmpty(), 17);
    test(matn->text().isEmpty(), 18);
    test(shenas->text().isEmpty(), 19);
    test(music && Mus1->text().isEmpty(), 20);
    test(music && Mus2->text().isEmpty(), 21);
    test(index->text().isEmpty(), 22);
    test(idir->text().isEmpty(), 23);
    test(Back->text().isEmpty(), 24);
    return result;
}

bool Form1::FE()
{
    // A failure ends the check with what it gathered so far: True when no test failed before it.
    bool result = true;
    session.trapErrors(48, [this, &result] {
        const platform::FileSystem& fs = platform::created(session.Fso);
        auto test = [&](bool fails, qint16 message) {
            if (fails) {
                result = false;
                bepayam(message);
            }
        };
        const int remembered = dataName->currentIndex();

        // Rewriting the output build path rebuilds the selection combo; the user's line is kept.
        MakeAbsolute(idir);
        if (remembered < -1 || remembered >= dataName->count())
            core::raiseError("Invalid property value");
        dataName->setCurrentIndex(remembered);
        test(!fs.folderExists(idir->text()), 10);

        // The input texts path may name the program's own folder by its word.
        if (!isAbsolute(Text1->text())) {
            if (Text1->text() == QStringLiteral("شاخه جاري"))
                setPathText(Text1, platform::Application::folder());
            else
                MakeAbsolute(Text1);
        }
        test(!fs.folderExists(Text1->text()), 9);

        MakeAbsolute(index);
        test(!fs.fileExists(index->text()), 11);
        if (bMus[0]->isChecked()) {
            MakeAbsolute(Mus1);
            test(!fs.fileExists(Mus1->text()), 12);
            MakeAbsolute(Mus2);
            test(!fs.fileExists(Mus2->text()), 13);
        }
        MakeAbsolute(Back);
        test(!fs.fileExists(Back->text()), 14);
    });
    return result;
}
