// The paragraph cutting bar.
#include "format/Form3.h"

#include "core/ErrorTrap.h"
#include "core/Paragraphs.h"
#include "platform/Conversions.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

using core::ignoreErrors;
using core::raiseError;

namespace {
// The focus events of the words-per-line box.
class WordsBoxFocus : public QObject {
public:
    WordsBoxFocus(Form3* form, QObject* box)
        : QObject(form)
        , form_(form)
        , box_(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
            return false;
        // While the window is being taken down it is no longer a Format data window.
        Form3* form = qobject_cast<Form3*>(form_);
        if (!form)
            return false;
        if (event->type() == QEvent::FocusIn) {
            form->chnd_GotFocus();
            // A click places the caret after the focus arrives; select again once it has.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, form, [form] { form->chnd_GotFocus(); });
        } else {
            form->chnd_LostFocus();
        }
        return false;
    }

private:
    QObject* form_;
    QObject* box_;
};

// The words per line: the box's text as the nearest whole number.
int wordsPerLine(const QString& text)
{
    const int w = platform::checkedInt32(platform::roundHalfEven(platform::toNumber(text)));
    if (w == 0)
        raiseError("Division by zero");
    return int(w);
}
}

void Form3::connectCuttingBar()
{
    chnd->installEventFilter(new WordsBoxFocus(this, chnd));
}

void Form3::HazC_Click(int)
{
    DoPara();
}

void Form3::DoPara()
{
    session.trapErrors(80, [this] {
        session.LogMe(QStringLiteral("Cutting end of paragraphs..."));
        const int w = wordsPerLine(chnd->text());
        QString r = core::paragraphs::cutParagraphs(matn->text(), w, HazP->isChecked(), Noghte->isChecked());
        matn->setText(r, Qt::AlignRight); // right-aligned as it comes in: Mright finds nothing to change
        r = QString();
        Mright();
    });
}

void Form3::chnd_GotFocus()
{
    chnd->setSelection(0, int(chnd->text().size()));
}

void Form3::chnd_LostFocus()
{
    bool outside = true;
    ignoreErrors([&] {
        const double whole = std::trunc(platform::toNumber(chnd->text()));
        outside = whole < 10 || whole > 30;
    });
    if (outside) {
        ignoreErrors([this] { chnd->setText(QStringLiteral("22")); });
        ignoreErrors([this] { chnd_GotFocus(); });
    }
}
