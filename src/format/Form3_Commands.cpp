// The format commands and their function keys.
#include "format/Form3.h"

#include "core/ErrorTrap.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
const QChar RLM(0x200F);
const QString Sep = QStringLiteral("   =>   ");

// Leading and trailing blanks removed; other white space stays.
QString trimmed(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == QChar(' '))
        ++b;
    while (e > b && s[e - 1] == QChar(' '))
        --e;
    return s.mid(b, e - b);
}

QString mainTitleCaption(int depth)
{
    return QStringLiteral("تيتر اصلي (") + QString::number(depth) + QStringLiteral(")") + RLM;
}

// The control reports its own key codes; the commands speak of F1 to F12 as 112 to 123.
int functionKeyCode(int controlKey)
{
    if (controlKey >= Qt::Key_F1 && controlKey <= Qt::Key_F12)
        return 112 + (controlKey - Qt::Key_F1);
    return 0;
}

}

void Form3::Com_Click(int Index)
{
    session.trapErrors(59, [this, Index] {
        session.LogMe(QStringLiteral("Format number ") + QString::number(Index) + QStringLiteral(" clicked."));
        int& ec = model.EntryCount;
        switch (Index) {
        case 0: {
            QString t = bname->text();
            if (!t.isEmpty())
                t += QChar(' ');
            bname->setText(t + matn->selText());
            break;
        }
        case 1: {
            // Taking the slot first: a full table fails here, before the list or the model changes.
            Entry& e = model.entry(ec);
            e.title = model.IdentityTitle;
            model.insertIndexLine(ec, model.IdentityTitle);
            e.text = trimmed(matn->selRtf());
            model.appendToIndexLine(ec, Sep + BeBor(matn->selText(), 70));
            ++ec;
            break;
        }
        case 2: {
            Entry& e = model.entry(ec);
            e.title = trimmed(matn->selText());
            e.title = DelCrLf(e.title);
            model.insertIndexLine(ec, BeBor(e.title, 20));
            break;
        }
        case 3: {
            Entry& e = model.entry(ec);
            e.text = trimmed(matn->selRtf());
            // Without a waiting title the entry keeps the title its slot holds, and gets its own line.
            if (ec >= model.indexLines().size())
                model.insertIndexLine(ec, BeBor(e.title, 20));
            model.appendToIndexLine(ec, Sep + BeBor(matn->selText(), 70));
            ++ec;
            break;
        }
        case 4:
            matn->setSelText(QString());
            break;
        case 5:
        case 6:
        case 7:
        case 8: {
            static const QString separators[] = { QStringLiteral(" ("), QStringLiteral(" - "), QStringLiteral(": "),
                QStringLiteral("؛ ") };
            QString t = bname->text() + separators[Index - 5] + matn->selText();
            if (Index == 5)
                t += QChar(')');
            bname->setText(t);
            break;
        }
        case 9: {
            Entry& e = model.entry(ec);
            e.title = model.MainTitleMarker;
            model.insertIndexLine(ec, BeBor(e.title, 20));
            e.text = trimmed(matn->selText());
            model.LastMainTitle = e.text;
            model.appendToIndexLine(ec, Sep + BeBor(e.text, 70));
            ++ec;
            ++model.MainTitleDepth;
            Com[9]->setText(mainTitleCaption(model.MainTitleDepth));
            break;
        }
        case 10:
            if (model.MainTitleDepth > 0) {
                Entry& e = model.entry(ec);
                e.title = model.EndTitleMarker;
                model.insertIndexLine(ec, BeBor(e.title, 20));
                e.text = model.LastMainTitle;
                model.appendToIndexLine(ec, Sep + BeBor(e.text, 70));
                ++ec;
                --model.MainTitleDepth;
                Com[9]->setText(mainTitleCaption(model.MainTitleDepth));
            } else {
                platform::Dialogs::messageBox(QStringLiteral("تيتري براي بستن وجود ندارد!") + RLM,
                    platform::Application::title());
            }
            // The end command keeps the selection and the caret where they are.
            return;
        case 11:
            matn->setText(QString());
            MakeTitle();
            break;
        case 12:
            if (model.CollectionGalleryMode) {
                Com[12]->setText(QStringLiteral("ايجاد گالري تصوير"));
                Frame4->hide();
                Label1->show();
                Label3->show();
                model.CollectionGalleryMode = false;
                RemGalAll(0);
            } else {
                Com[12]->setText(QStringLiteral("حذف گالري تصوير"));
                Frame4->show();
                Label1->hide();
                Label3->hide();
                model.CollectionGalleryMode = true;
                SetGalFol(platform::Application::folder(), 0);
            }
            break;
        case 13:
            MakeTitle();
            break;
        default:
            break;
        }
        if (Index != 4 && Chek->checkState() != Qt::Unchecked)
            matn->setSelText(QString());
        matn->setSelStart(0);
    });
}

void Form3::matn_KeyDown(int keyCode, int)
{
    const auto selected = [this] { return matn->selLength() > 0; };
    switch (functionKeyCode(keyCode)) {
    case 112:
        if (selected())
            Com_Click(9);
        break;
    case 113:
        if (selected())
            Com_Click(2);
        break;
    case 114:
        if (selected())
            Com_Click(3);
        break;
    case 115:
        Com_Click(10);
        break;
    case 116:
        if (selected())
            Com_Click(0);
        break;
    case 117:
        if (selected())
            Com_Click(1);
        break;
    case 118:
        Chek->setCheckState(Chek->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        break;
    case 122:
        if (selected())
            Com_Click(4);
        break;
    case 123:
        Com_Click(11);
        break;
    default:
        break;
    }
}

QString Form3::DelCrLf(const QString& ipol)
{
    QString result;
    session.trapErrors(58, [&] {
        qsizetype i = 0;
        while (i < ipol.size() && (ipol[i] == QChar('\r') || ipol[i] == QChar('\n')))
            ++i;
        result = ipol.mid(i);
    });
    return result;
}
