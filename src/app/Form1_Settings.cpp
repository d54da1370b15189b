// The output property file, the package media and the look-up on a change of the output build path.
#include "app/Form1.h"

#include "core/ErrorTrap.h"
#include "core/Marks.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using core::CRLF;
using core::ignoreErrors;

namespace {
const QString TAB = QStringLiteral("\t");

// A package media copy. A source that already is the target (an earlier copy picked again) is
// left as it is, since clearing the target would destroy the source. The copy replaces the target
// in one step, so a copy that fails leaves the previous one in place.
void copyMedia(const platform::FileSystem& fs, const QString& source, const QString& target)
{
    if (!fs.fileExists(source) || fs.sameFile(source, target))
        return;
    fs.copyFile(source, target);
}
}

void Form1::SaveThings()
{
    ignoreErrors([this] { LogMe(QStringLiteral("Saving settings...")); });
    const QString base = DoSlash(idir->text());
    QString content;
    ignoreErrors([&] {
        const QString t = Pomel(1);
        const QString m = Pomel(0);
        const QString p = Pomel(2);
        // clang-format off
        content = QStringLiteral("<strings>") + CRLF
            + TAB + QStringLiteral("<aNumber>") + title->text() + QStringLiteral("</aNumber>") + CRLF
            + TAB + QStringLiteral("<bNumber>") + matn->text() + QStringLiteral("</bNumber>") + CRLF
            + TAB + QStringLiteral("<cNumber>") + shenas->text() + QStringLiteral("</cNumber>") + CRLF
            + TAB + QStringLiteral("<Olgoo>") + t + QStringLiteral("</Olgoo>") + CRLF
            + TAB + QStringLiteral("<Music>") + m + QStringLiteral("</Music>") + CRLF
            + TAB + QStringLiteral("<Print>") + p + QStringLiteral("</Print>") + CRLF
            + QStringLiteral("</strings>");
        // clang-format on
    });
    ignoreErrors([&] {
        platform::created(session.Fso)
            .writeText(base + TextFolderName + QStringLiteral("\\CDProperty.xml"), content,
                platform::TextFormat::Unicode);
    });
    ignoreErrors([&] {
        const platform::FileSystem& fs = platform::created(session.Fso);
        ignoreErrors([&] { copyMedia(fs, Back->text(), base + QStringLiteral("FlashIMG\\Back.jpg")); });
        if (bMus[0]->isChecked()) {
            ignoreErrors([&] { copyMedia(fs, Mus1->text(), base + QStringLiteral("FlashIMG\\Sound1.mp3")); });
            ignoreErrors([&] { copyMedia(fs, Mus2->text(), base + QStringLiteral("FlashIMG\\Sound2.mp3")); });
        }
    });
    ignoreErrors([this] { LogMe(QStringLiteral("Settings saved.")); });
}

QString Form1::Pomel(qint16 ora)
{
    QString value = QStringLiteral("0");
    switch (ora) {
    case 0:
        if (bMus[0]->isChecked())
            value = QStringLiteral("1");
        break;
    case 1:
        value = Olgoo[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        break;
    case 2:
        if (Pcheck->checkState() != Qt::Unchecked)
            value = QStringLiteral("1");
        break;
    default:
        break;
    }
    return value;
}

void Form1::ReadSett()
{
    session.trapErrors(40, [this] {
        LogMe(QStringLiteral("Reading settings..."));
        const platform::FileSystem& fs = platform::created(session.Fso);
        const QString own = DoSlash(idir->text()) + TextFolderName + QStringLiteral("\\CDProperty.xml");
        if (fs.fileExists(own)) {
            fs.readAll(own, platform::TextFormat::Unicode);
            LogMe(QStringLiteral("Found in ") + DoSlash(idir->text()) + TextFolderName + QStringLiteral("."));
        } else {
            // The text is only looked up, never taken into the fields.
            const QString app = DoSlash(platform::Application::folder());
            fs.readAll(app + QStringLiteral("Resources\\CDProperty.xml"), platform::TextFormat::Unicode);
            LogMe(QStringLiteral("Found in ") + app + QStringLiteral("Resources."));
        }
        MakeCombo();
        LogMe(QStringLiteral("Settings read."));
    });
}

void Form1::idir_Change()
{
    ReadSett();
    MakeCombo();
}
