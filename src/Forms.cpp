#include "Forms.h"

#include "app/Form1.h"
#include "app/Form2.h"
#include "app/Form4.h"
#include "app/Form5.h"
#include "core/Session.h"
#include "format/Form3.h"
#include "format/Form6.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ToolkitTexts.h"
#include "platform/WindowFont.h"
#include "platform/widgets/DefaultDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

using core::MainWindowFields;
using core::Session;

namespace {
template <class F>
QPointer<F>& slot()
{
    static QPointer<F> f;
    return f;
}

std::unique_ptr<Session>& sessionSlot()
{
    static std::unique_ptr<Session> s;
    return s;
}

template <class F>
concept HasLoadStep = requires(F& f)
{
    f.Form_Load();
};

// The shared instance, made on first use; it is wired to the other windows, then a window with a
// load step runs it.
template <class F>
F& shared(const std::function<void(F&)>& wire = {})
{
    if (!slot<F>()) {
        if constexpr (std::is_constructible_v<F, Session&>)
            slot<F>() = new F(Forms::session());
        else
            slot<F>() = new F();
        if (wire)
            wire(*slot<F>());
        if constexpr (HasLoadStep<F>)
            slot<F>()->Form_Load();
    }
    return *slot<F>();
}

template <class F>
void unload()
{
    if (slot<F>())
        slot<F>()->deleteLater();
    slot<F>() = nullptr;
}

template <class F>
void destroy()
{
    delete slot<F>().data();
    slot<F>() = nullptr;
}

void (*&endFn())()
{
    static void (*fn)() = nullptr;
    return fn;
}
}

Session& Forms::session()
{
    if (!sessionSlot()) {
        sessionSlot() = std::make_unique<Session>();
        Session& s = *sessionSlot();
        platform::useDefaultDialogs();
        s.setMainWindow([]() -> MainWindowFields& { return form1(); });
        Form1::registerHandBacks(s);
        Form3::registerHandBacks(s);
        Form6::registerHandBacks(s);
    }
    return *sessionSlot();
}

Form1& Forms::form1()
{
    return shared<Form1>();
}
bool Forms::hasForm1()
{
    return !slot<Form1>().isNull();
}

// The Format data window works on what the main window's start-up made: the main window comes first.
Form3& Forms::form3()
{
    form1();
    return shared<Form3>();
}
void Forms::showFormatWindow()
{
    Form3& f = form3();
    if (!f.isVisible()) {
        f.show();
    } else {
        f.raise();
        f.activateWindow();
    }
}

bool Forms::hasForm3()
{
    return !slot<Form3>().isNull();
}
void Forms::unloadForm3()
{
    unload<Form3>();
}

// The Edit paragraph window edits an entry of the Format data window: that window comes first,
// and the entry gallery procedures work on the editor's panel from before the editor loads.
Form6& Forms::form6()
{
    Form3& format = form3();
    return shared<Form6>([&format](Form6& editor) { format.useEntryGalleryPanel(editor.Frame4); });
}
bool Forms::hasForm6()
{
    return !slot<Form6>().isNull();
}
void Forms::unloadForm6()
{
    unload<Form6>();
}
void Forms::showEditParagraphWindow()
{
    platform::Dialogs::showModal(&form6(), nullptr);
    // However the window went, the next opening loads a fresh one.
    unloadForm6();
}
EntryEditor& Forms::entryEditor()
{
    return form6();
}
EntryEditorHost& Forms::entryEditorHost()
{
    return form3();
}

void Forms::minimiseMainWindow()
{
    // A maximised main window keeps that for when it is brought back.
    Form1& main = form1();
    main.setWindowState(main.windowState() | Qt::WindowMinimized);
}
void Forms::enableMainTimer()
{
    form1().Timer1->start();
}
void Forms::restoreFormatWindow()
{
    if (hasForm3())
        slot<Form3>()->setWindowState(Qt::WindowNoState);
}
void Forms::enableFormatTimer()
{
    if (hasForm3())
        slot<Form3>()->Timer1->start();
}

Form4& Forms::form4()
{
    return shared<Form4>();
}
bool Forms::hasForm4()
{
    return !slot<Form4>().isNull();
}
void Forms::unloadForm4()
{
    unload<Form4>();
}
void Forms::showHelpWindow()
{
    platform::Dialogs::showModal(&form4(), nullptr);
    // However the modal show ended, the window's opening is over.
    unloadForm4();
}

Form2& Forms::form2()
{
    return shared<Form2>();
}
bool Forms::hasForm2()
{
    return !slot<Form2>().isNull();
}
void Forms::unloadForm2()
{
    unload<Form2>();
}

Form5& Forms::form5()
{
    return shared<Form5>();
}
bool Forms::hasForm5()
{
    return !slot<Form5>().isNull();
}
void Forms::unloadForm5()
{
    unload<Form5>();
}

void Forms::openFolderPicker(const QString& tag, QWidget* owner)
{
    Form2::open(tag, owner);
}

void Forms::openFilePicker(const QString& tag, const QString& pattern, QWidget* owner)
{
    Form5::open(tag, pattern, owner);
}

void Forms::destroyAll()
{
    destroy<Form2>();
    destroy<Form4>();
    destroy<Form5>();
    destroy<Form6>();
    destroy<Form3>();
    destroy<Form1>();
    sessionSlot().reset();
}

void Forms::endProgram()
{
    if (endFn()) {
        endFn()();
        return;
    }
    // Every window goes at once, none by its own unload step; they are destroyed once the loop
    // has ended, not inside the close event that is ending the program.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

void Forms::setEndProgram(void (*fn)())
{
    endFn() = fn;
}

int Forms::run(QApplication& app)
{
    platform::Application::initFromHost(QCoreApplication::applicationDirPath());
    platform::useWindowFont();
    platform::usePersianToolkitTexts();
    app.setQuitOnLastWindowClosed(false);
    Form1& main = form1();
    main.show();
    const int code = app.exec();
    destroyAll();
    return code;
}
