#include "platform/widgets/DefaultDialogs.h"

#include "platform/Dialogs.h"

#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {
    // Ends a local event loop when the watched window is hidden or destroyed.
    class HideWatcher : public QObject {
    public:
        HideWatcher(QWidget* w, QEventLoop* loop)
            : loop_(loop)
        {
            w->installEventFilter(this);
            connect(w, &QObject::destroyed, loop, &QEventLoop::quit);
        }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide)
                loop_->quit();
            return false;
        }

    private:
        QEventLoop* loop_;
    };

    void defaultBox(const QString& text, const QString& title)
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        box.exec();
    }

    bool defaultQuestion(const QString& text, const QString& title)
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    void defaultModal(QWidget* window, QWidget* owner)
    {
        QPointer<QWidget> w(window);
        // A window shown again by another opener is placed over that opener.
        if (owner && window->parentWidget() != owner) {
            const Qt::WindowFlags flags = window->windowFlags();
            window->setParent(owner, flags | Qt::Window);
        }
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatcher watcher(window, &loop);
        window->show();
        loop.exec();
        if (w)
            w->removeEventFilter(&watcher);
    }
}

void useDefaultDialogs()
{
    Dialogs::setDefaults(&defaultBox, &defaultModal, &defaultQuestion);
}

}
