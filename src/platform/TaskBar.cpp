/*
 * Keeps a widget's window off the task bar by asking the X11 window manager again at every show.
 * An event filter on the widget hands its native window to a request function, which is either the
 * replacement that was set or the xcb code here. That code edits the window's state property
 * before mapping and sends a message to the root window afterwards.
 */
#include "platform/TaskBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {
    template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

    // xcb allocates replies with malloc, so free has to release them; a null reply makes an empty
    // owner.
    template <class Reply> Owned<Reply> own(Reply* reply) { return Owned<Reply>(reply, &std::free); }

    xcb_atom_t atom(xcb_connection_t* c, const char* name)
    {
        // The second argument 0 creates a name the server does not know yet, so XCB_ATOM_NONE here
        // means that the request failed.
        const auto reply = own(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The skip-task-bar state that X window managers share.
    void askTheX11WindowManager(QWindow* window)
    {
        // Null when the application runs on another platform than X11, which ends the request
        // quietly.
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return;
        xcb_connection_t* c = x11->connection();
        const auto id = xcb_window_t(window->winId());
        const xcb_atom_t state = atom(c, "_NET_WM_STATE");
        const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
        if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
            return;
        if (!window->isVisible()) {
            // Not mapped yet: the state is the window's own property, which the toolkit adds its
            // own states to when it maps the window and which the window manager reads then.
            const auto reply = own(xcb_get_property_reply(
                c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
            std::vector<xcb_atom_t> atoms;
            // Type and format are checked before the bytes are read as atoms. A window without the
            // property leaves the list empty, and the write below then creates it.
            if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
                const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
                atoms.assign(held, held + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
            }
            for (const xcb_atom_t a : atoms)
                if (a == skip)
                    return;
            atoms.push_back(skip);
            // The write replaces the whole list, so it must carry the states read above as well.
            xcb_change_property(
                c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.data());
        } else {
            // On the screen: the window manager owns the state and takes requests at the root.
            const auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
            if (!tree)
                return;
            xcb_client_message_event_t message {};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = id;
            message.type = state;
            message.data.data32[0] = 1; // add
            message.data.data32[1] = skip;
            message.data.data32[3] = 1; // asked by an application
            // These masks on the root window are what brings the message to the window manager.
            xcb_send_event(c, 0, tree->root,
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&message));
        }
        // xcb buffers requests; without the flush this one could wait until something else is
        // sent.
        xcb_flush(c);
    }

    TaskBarRequestFn& requestFn()
    {
        static TaskBarRequestFn fn;
        return fn;
    }

    void request(QWindow* window)
    {
        if (requestFn())
            requestFn()(window);
        else
            askTheX11WindowManager(window);
    }

    // A window's show event comes after its native window is made and before it is mapped.
    class AskOnShow : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The comparison with the parent, the widget given in leaveOutOfTaskBar, is what makes
            // the cast to QWidget valid.
            if (event->type() == QEvent::Show && watched == parent())
                if (QWindow* w = static_cast<QWidget*>(watched)->windowHandle())
                    request(w);
            return QObject::eventFilter(watched, event);
        }
    };
}

void leaveOutOfTaskBar(QWidget* window)
{
    // The window owns its filter, so both go together.
    window->installEventFilter(new AskOnShow(window));
    // A window already on the screen gets no show event now, so it is asked for at once.
    if (window->isVisible() && window->windowHandle())
        request(window->windowHandle());
}

void setTaskBarRequest(TaskBarRequestFn fn) { requestFn() = std::move(fn); }

}
