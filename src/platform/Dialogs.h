#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// Message boxes and modal showing go through replaceable functions: the windows install the real
// ones, tests answer them. Nothing here needs a widget of its own.
class Dialogs {
public:
    using MessageBoxFn = std::function<void(const QString& text, const QString& title)>;
    using ShowModalFn = std::function<void(QWidget* window, QWidget* owner)>;
    using QuestionFn = std::function<bool(const QString& text, const QString& title)>;

    // A box with the text, an OK button only and no icon; returns when it is closed.
    static void messageBox(const QString& text, const QString& title);
    // A box with the text, the buttons Yes and No and no icon; true when Yes was chosen. Without
    // any function to ask, the answer is No.
    static bool question(const QString& text, const QString& title);
    // Shows the window modally and returns once it is hidden or closed.
    static void showModal(QWidget* window, QWidget* owner = nullptr);

    // The real box and modal show, used whenever no replacement is set.
    static void setDefaults(MessageBoxFn box, ShowModalFn modal, QuestionFn question);
    static void setMessageBox(MessageBoxFn fn);
    static void setShowModal(ShowModalFn fn);
    static void setQuestion(QuestionFn fn);
    // Drops the replacements: the defaults serve again.
    static void resetDefaults();
};

}
