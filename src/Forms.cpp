#include "Forms.h"

#include "app/Form1.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "format/Form3.h"
#include "platform/Application.h"
#include "platform/WindowFont.h"

#include <QApplication>
#include <QPointer>

namespace {
template <class F>
QPointer<F>& slot()
{
    static QPointer<F> f;
    return f;
}

// The shared instance, made on first use; a window with a load step runs it then.
template <class F>
F& shared()
{
    if (!slot<F>()) {
        slot<F>() = new F();
        if constexpr (requires(F& f) { f.Form_Load(); })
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

Form1& Forms::form1() { return shared<Form1>(); }
bool Forms::hasForm1() { return !slot<Form1>().isNull(); }

Form3& Forms::form3() { return shared<Form3>(); }
bool Forms::hasForm3() { return !slot<Form3>().isNull(); }
void Forms::unloadForm3() { unload<Form3>(); }

Form2& Forms::form2() { return shared<Form2>(); }
bool Forms::hasForm2() { return !slot<Form2>().isNull(); }
void Forms::unloadForm2() { unload<Form2>(); }

Form5& Forms::form5() { return shared<Form5>(); }
bool Forms::hasForm5() { return !slot<Form5>().isNull(); }
void Forms::unloadForm5() { unload<Form5>(); }

void Forms::destroyAll()
{
    destroy<Form2>();
    destroy<Form5>();
    destroy<Form3>();
    destroy<Form1>();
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
    app.setQuitOnLastWindowClosed(false);
    Form1& main = form1();
    main.show();
    const int code = app.exec();
    destroyAll();
    return code;
}
