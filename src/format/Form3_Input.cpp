// Opening an input text into the working text, its normalisation and alignment, and the
// select-all key of the collection title box.
#include "format/Form3.h"

#include "core/TextRoutines.h"
#include "platform/FileSystem.h"
#include "platform/widgets/RichTextBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace {
// Hands every typed character of a box to a key-press handler, without consuming it.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QObject* parent, std::function<void(int)> handler)
        : QObject(parent)
        , handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            int code = 0;
            if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A
                && key->key() <= Qt::Key_Z)
                code = key->key() - Qt::Key_A + 1; // a control character, as Ctrl with a letter types it
            else if (!key->text().isEmpty())
                code = key->text().at(0).unicode();
            if (code)
                handler_(code);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> handler_;
};
}

void Form3::connectInputEvents()
{
    bname->installEventFilter(new KeyPressFilter(bname, [this](int code) { bname_KeyPress(code); }));
    // Any button opens the editor; the list has made its selection by then.
    connect(bindex, &platform::ListBox::mouseUp, this,
        [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
            bindex_MouseUp(int(button), int(shift), at.x(), at.y());
        });
}

void Form3::books_Click()
{
    session.trapErrors(55, [this] {
        session.LogMe(QStringLiteral("Opening a text file..."));
        const QListWidgetItem* item = books->currentItem();
        const QString name = item ? item->text() : QString();
        const QString path = DoSlash(session.mainWindow().inputTextsFolder()) + name;
        // Read whole before anything changes, so a file that cannot be read leaves the working text as it
        // was. The decoded content goes as soon as it is normalised, and the normalised text as soon as
        // the working text holds it: a whole book is never held more than twice.
        QString text = Rep(platform::created(Fso).readAll(path, platform::TextFormat::Ansi));
        // Its paragraphs come in right-aligned, so that Mright finds nothing left to change.
        matn->setText(text, Qt::AlignRight);
        text = QString();
        Mright();
    });
}

QString Form3::Rep(const QString& mata)
{
    return core::text::rep(mata);
}

void Form3::Mright()
{
    // Every paragraph right on the screen whatever its reading direction, through no selection of the
    // caret (which would be kept in view at the far end), then the caret to the start.
    matn->setAlignmentOfAll(Qt::AlignRight);
    matn->setSelStart(0);
}

void Form3::bname_KeyPress(int keyAscii)
{
    if (keyAscii == 1)
        bname->setSelection(0, int(bname->text().size()));
}
