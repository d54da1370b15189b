// The format commands and their function keys: the commands themselves are the core's; the window
// hands them the selection and shows what they give back.
#include "format/Form3.h"

#include "core/Commands.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The control reports its own key codes; the commands speak of F1 to F12 as 1 to 12.
int functionKey(int controlKey)
{
    // Qt numbers F1 to F12 consecutively, so the offset from F1 gives the number: F3 is two past
    // F1 and becomes 1 + 2 = 3.
    if (controlKey >= Qt::Key_F1 && controlKey <= Qt::Key_F12)
        return 1 + (controlKey - Qt::Key_F1);
    // Zero stands for any other key, and matn_KeyDown then leaves it alone.
    return 0;
}
}

void Form3::Com_Click(int Index)
{
    session.trapErrors(59, [this, Index] {
        session.LogMe(
            QStringLiteral("Format number ") + QString::number(Index) + QStringLiteral(" clicked."));
        using After = core::commands::Result::After;
        // The selection goes in as two callables, so its plain or rich text is fetched from the
        // control when the command calls for it.
        const core::commands::Result r = core::commands::formatCommand(model, Index,
            { bname->text(), [this] { return matn->selText(); }, [this] { return matn->selRtf(); } });
        if (r.collectionTitle)
            bname->setText(*r.collectionTitle);
        if (r.mainTitleCaption)
            Com[9]->setText(*r.mainTitleCaption);
        if (!r.message.isEmpty())
            platform::Dialogs::messageBox(r.message, platform::Application::title());
        if (r.clearWorkingText)
            matn->setText(QString());
        if (r.makeTitle)
            MakeTitle();
        // An unset value leaves the gallery panel as it is. When set, the panel and the two labels
        // swap visibility, and the gallery is loaded from the application folder or emptied.
        if (r.galleryShown) {
            const bool shown = *r.galleryShown;
            Com[12]->setText(core::commands::galleryButtonCaption(shown));
            Frame4->setVisible(shown);
            Label1->setVisible(!shown);
            Label3->setVisible(!shown);
            if (shown)
                SetGalFol(platform::Application::folder(), 0);
            else
                RemGalAll(0);
        }
        if (r.deleteSelection)
            matn->setSelText(QString());
        if (r.after == After::Nothing)
            return;
        // The tick box decides here, whereas deleteSelection above removes the text whatever its
        // state.
        if (r.after == After::DeleteWhenTickedAndCaretToStart && Chek->checkState() != Qt::Unchecked)
            matn->setSelText(QString());
        // Reached for each outcome but Nothing, with or without the deletion, so the caret ends at
        // the start of the text.
        matn->setSelStart(0);
    });
}

void Form3::matn_KeyDown(int keyCode, int)
{
    const int key = functionKey(keyCode);
    if (!key)
        return;
    if (key == core::commands::DeleteBoxKey) {
        // A partly checked box also becomes checked.
        Chek->setCheckState(Chek->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    const auto table = core::commands::table();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].key == key) {
            // A command that needs a selection is skipped when none exists, but the search still
            // ends at its key.
            if (!table[i].keyNeedsSelection || matn->selLength() > 0)
                Com_Click(int(i));
            return;
        }
}

QString Form3::DelCrLf(const QString& ipol)
{
    QString result;
    session.trapErrors(58, [&] { result = core::commands::delCrLf(ipol); });
    return result;
}
