#include "Forms.h"

#include "app/Form1.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "format/Form3.h"
#include "platform/Application.h"

#include <QApplication>
#include <QFont>
#include <QPointer>

namespace {
QPointer<Form1>& form1Slot()
{
    static QPointer<Form1> f;
    return f;
}
QPointer<Form3>& form3Slot()
{
    static QPointer<Form3> f;
    return f;
}
QPointer<Form2>& form2Slot()
{
    static QPointer<Form2> f;
    return f;
}
QPointer<Form5>& form5Slot()
{
    static QPointer<Form5> f;
    return f;
}
void (*&endFn())()
{
    static void (*fn)() = nullptr;
    return fn;
}
}

Form1& Forms::form1()
{
    if (!form1Slot()) {
        form1Slot() = new Form1();
        form1Slot()->Form_Load();
    }
    return *form1Slot();
}

bool Forms::hasForm1()
{
    return !form1Slot().isNull();
}

Form3& Forms::form3()
{
    if (!form3Slot()) {
        form3Slot() = new Form3();
        form3Slot()->Form_Load();
    }
    return *form3Slot();
}

bool Forms::hasForm3()
{
    return !form3Slot().isNull();
}

void Forms::unloadForm3()
{
    if (form3Slot())
        form3Slot()->deleteLater();
    form3Slot() = nullptr;
}

Form2& Forms::form2()
{
    if (!form2Slot())
        form2Slot() = new Form2();
    return *form2Slot();
}

bool Forms::hasForm2()
{
    return !form2Slot().isNull();
}

void Forms::unloadForm2()
{
    if (form2Slot())
        form2Slot()->deleteLater();
    form2Slot() = nullptr;
}

Form5& Forms::form5()
{
    if (!form5Slot())
        form5Slot() = new Form5();
    return *form5Slot();
}

bool Forms::hasForm5()
{
    return !form5Slot().isNull();
}

void Forms::unloadForm5()
{
    if (form5Slot())
        form5Slot()->deleteLater();
    form5Slot() = nullptr;
}

void Forms::destroyAll()
{
    delete form2Slot().data();
    form2Slot() = nullptr;
    delete form5Slot().data();
    form5Slot() = nullptr;
    delete form3Slot().data();
    form3Slot() = nullptr;
    delete form1Slot().data();
    form1Slot() = nullptr;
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
    // The windows ask for Tahoma; map it to an installed font with Persian letters.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
        { QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic"), QStringLiteral("DejaVu Sans") });
    app.setQuitOnLastWindowClosed(false);
    Form1& main = form1();
    main.show();
    const int code = app.exec();
    destroyAll();
    return code;
}
