#pragma once

#include "core/Session.h"

#include <QString>
#include <QWidget>

namespace platform {
class RichTextBox;
}

// The help window: the help file beside the program in a rich text box that may be read and
// selected, not changed. Every opening loads it afresh; its close box unloads it.
class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(core::Session& session);
    ~Form4() override;

    core::Session& session;

    void Form_Load();
    QString DoSlash(const QString& iPa);

    platform::RichTextBox* Box1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
