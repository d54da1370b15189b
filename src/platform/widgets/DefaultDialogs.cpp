#include "platform/widgets/DefaultDialogs.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLayout>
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

    // The width a window manager's title bar needs to show the title whole: the text in a bold
    // title font half again as large as the toolkit's, beside a menu button and up to five other
    // buttons, each about as wide as the bar is high.
    int titleBarWidth(const QString& title)
    {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.5);
        const QFontMetrics metrics(font);
        const int button = metrics.height() + 4;
        return metrics.horizontalAdvance(title) + 6 * button;
    }

    // The toolkit's box fits itself to its text and buttons and leaves its title only a small
    // margin, which a window manager's own title font and buttons overrun: a box of a short text
    // showed its title cut. It is made wide enough for its title bar as well; the text still shows
    // whole, wrapped to the wider box.
    class TitledBox : public QMessageBox {
    public:
        TitledBox(const QString& title, const QString& text, StandardButtons buttons)
            : QMessageBox(NoIcon, title, text, buttons)
        {
        }

    protected:
        bool event(QEvent* e) override
        {
            const bool done = QMessageBox::event(e);
            if (e->type() == QEvent::LayoutRequest)
                widen();
            return done;
        }
        void showEvent(QShowEvent* e) override
        {
            QMessageBox::showEvent(e);
            widen();
        }

    private:
        void widen()
        {
            const int wide = titleBarWidth(windowTitle());
            if (width() >= wide || !layout())
                return;
            const int high = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wide)
                                                           : layout()->totalMinimumSize().height();
            setFixedSize(wide, high);
        }
    };

    void defaultBox(const QString& text, const QString& title)
    {
        TitledBox box(title, text, QMessageBox::Ok);
        box.exec();
    }

    bool defaultQuestion(const QString& text, const QString& title)
    {
        TitledBox box(title, text, QMessageBox::Yes | QMessageBox::No);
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
