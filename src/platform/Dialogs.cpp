/*
 * Sends each dialog request to a replacement function if one is set, else to the default. Both
 * sets live in static storage shared by the whole process, so a replacement stays in force until
 * it is reset or overwritten. Each of the three functions falls back on its own.
 */
#include "platform/Dialogs.h"

namespace platform {

namespace {
    struct Functions {
        Dialogs::MessageBoxFn box;
        Dialogs::ShowModalFn modal;
        Dialogs::QuestionFn question;
    };
    Functions& defaults()
    {
        // Built on first use, so a call during static initialisation already finds it.
        static Functions f;
        return f;
    }
    Functions& replacements()
    {
        static Functions f;
        return f;
    }
}

void Dialogs::messageBox(const QString& text, const QString& title)
{
    if (const MessageBoxFn& fn = replacements().box ? replacements().box : defaults().box)
        fn(text, title);
}

void Dialogs::showModal(QWidget* window, QWidget* owner)
{
    if (const ShowModalFn& fn = replacements().modal ? replacements().modal : defaults().modal)
        fn(window, owner);
}

bool Dialogs::question(const QString& text, const QString& title)
{
    const QuestionFn& fn = replacements().question ? replacements().question : defaults().question;
    // Calling an empty std::function would throw, so it is tested first.
    return fn && fn(text, title);
}

void Dialogs::setDefaults(MessageBoxFn box, ShowModalFn modal, QuestionFn question)
{
    defaults() = { std::move(box), std::move(modal), std::move(question) };
}

void Dialogs::setMessageBox(MessageBoxFn fn)
{
    replacements().box = std::move(fn);
}

void Dialogs::setShowModal(ShowModalFn fn)
{
    replacements().modal = std::move(fn);
}

void Dialogs::setQuestion(QuestionFn fn)
{
    replacements().question = std::move(fn);
}

void Dialogs::resetDefaults()
{
    replacements() = {};
}

}
