#include "app/Picker.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowFont.h"
#include "platform/widgets/FileLists.h"
#include "platform/widgets/TaskBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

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
    QRect area;
    if (QWidget* owner = window->parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (!area.isValid())
        return;
    const QSize outer = window->size().grownBy(frame);
    const QPoint frameCorner = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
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

Picker::Picker(const QString& title, int widthTwips, int heightTwips, const QString& buttonCaption)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    platform::leaveOutOfTaskBar(this);
    setFixedSize(platform::pixels(widthTwips), platform::pixels(heightTwips));
    Drive1 = new platform::DriveListBox(this);
    Drive1->setFont(platform::windowFont());
    Dir1 = new platform::DirListBox(this);
    Dir1->setFont(platform::windowFont());
    btn[0] = new QPushButton(buttonCaption, this);
    btn[0]->setFont(platform::windowFont());
    btn[0]->setAutoDefault(true); // Enter presses the focused button, as Space does
    connect(Drive1, &platform::DriveListBox::driveChanged, this, [this] { Drive1_Change(); });
    connect(btn[0], &QPushButton::clicked, this, [this] { btn_Click(0); });
}

Picker::~Picker() = default;

void Picker::setCallerTag(const QString& tag)
{
    Forms::form1().wdir = tag;
}

void Picker::presetLists()
{
    const QString app = platform::Application::folder();
    Drive1->setDrive(app);
    Dir1->setPath(app);
}

void Picker::showOver(QWidget* owner)
{
    platform::Dialogs::showModal(this, owner);
}

void Picker::Drive1_Change()
{
    Dir1->setPath(Drive1->drive());
}

void Picker::btn_Click(int)
{
    Forms::form1().upd();
    hide();
}

void Picker::showEvent(QShowEvent* event)
{
    centreWindow(this);
    QWidget::showEvent(event);
}

void Picker::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}
