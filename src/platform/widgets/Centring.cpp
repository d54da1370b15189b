#include "platform/widgets/Centring.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {
    // What the frame adds to each side of the window, as the toolkit knows it (none before it is framed).
    QMargins frameOf(const QWidget* w)
    {
        const QRect frame = w->frameGeometry();
        const QRect client = w->geometry();
        return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom() };
    }

    // The window's own frame, or while it has none that of another framed window of the program.
    QMargins reckonedFrame(const QWidget* window)
    {
        if (const QMargins own = frameOf(window); !own.isNull())
            return own;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible())
                if (const QMargins other = frameOf(w); !other.isNull())
                    return other;
        return {};
    }

    void centre(QWidget* window, const QMargins& frame)
    {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        const QRect screenArea = screen ? screen->availableGeometry() : QRect();
        QRect area = screenArea;
        if (QWidget* owner = window->parentWidget())
            area = owner->window()->frameGeometry();
        if (!area.isValid())
            return;
        const QSize outer = window->size().grownBy(frame);
        QPoint frameCorner = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
        // The title bar stays on the screen, also for a window larger than it.
        if (screenArea.isValid())
            frameCorner = QPoint(
                std::max(frameCorner.x(), screenArea.left()), std::max(frameCorner.y(), screenArea.top()));
        // A move places the frame's corner where the toolkit knows the frame, the client's elsewhere.
        const QMargins known = frameOf(window);
        window->move(frameCorner + QPoint(frame.left() - known.left(), frame.top() - known.top()));
    }

    // Centres the window again once the frame it was centred for turns out otherwise: the window
    // manager's frame comes with a move or a resize of the window.
    class FrameWatch : public QObject {
    public:
        static constexpr const char* Name = "frameWatch";
        explicit FrameWatch(QWidget* window)
            : QObject(window)
        {
            setObjectName(QLatin1String(Name));
            window->installEventFilter(this);
        }
        QMargins centredFor;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == parent()) {
                auto* window = static_cast<QWidget*>(watched);
                const QMargins own = frameOf(window);
                if (window->isVisible() && !own.isNull() && own != centredFor) {
                    centredFor = own;
                    centre(window, own);
                }
            }
            return QObject::eventFilter(watched, event);
        }
    };
}

void centreWindow(QWidget* window)
{
    // Found by its name: the class has no meta-object of its own to find it by.
    auto* watch = static_cast<FrameWatch*>(
        window->findChild<QObject*>(QLatin1String(FrameWatch::Name), Qt::FindDirectChildrenOnly));
    if (!watch)
        watch = new FrameWatch(window);
    watch->centredFor = reckonedFrame(window);
    centre(window, watch->centredFor);
}

}
