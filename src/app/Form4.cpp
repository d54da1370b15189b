#include "app/Form4.h"

#include "Forms.h"
#include "core/PathJoin.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Twips.h"
#include "platform/WindowFont.h"
#include "platform/widgets/Centring.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/TaskBar.h"

#include <QCloseEvent>

namespace {
// What the box shows when no help file is loaded: "guide to using the software", one paragraph in
// Tahoma 10 pt, stored in the code page of the program's users (\'9d is the zero-width non-joiner).
const char* const DesignContent
    = "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}"
      "\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\fs20 "
      "\\'d1\\'c7\\'e5\\'e4\\'e3\\'c7\\'ed \\'c7\\'d3\\'ca\\'dd\\'c7\\'cf\\'e5 "
      "\\'c7\\'d2 \\'e4\\'d1\\'e3\\'9d\\'c7\\'dd\\'d2\\'c7\\'d1}";
}

Form4::Form4(core::Session& session)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , session(session)
{
    setWindowTitle(QStringLiteral("Help"));
    platform::leaveOutOfTaskBar(this);
    setFixedSize(platform::pixels(10365), platform::pixels(7620));
    Box1 = new platform::RichTextBox(this);
    Box1->setGeometry(platform::twipsRect(120, 120, 10125, 7380));
    Box1->setFont(platform::windowFont(9.75));
    // Read and selected with the mouse or the keyboard, never changed: nothing is written back.
    Box1->setReadOnly(true);
    Box1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Box1->setTextRtf(QString::fromLatin1(DesignContent));
}

Form4::~Form4() = default;

void Form4::Form_Load()
{
    session.trapErrors(69, [this] {
        const platform::FileSystem fso;
        const QString help = DoSlash(platform::Application::folder()) + QStringLiteral("Resources\\Help.rtf");
        if (fso.fileExists(help))
            Box1->setFileName(help);
    });
}

QString Form4::DoSlash(const QString& iPa)
{
    return core::slashStrict(iPa);
}

void Form4::showEvent(QShowEvent* event)
{
    platform::centreWindow(this);
    QWidget::showEvent(event);
}

void Form4::closeEvent(QCloseEvent* event)
{
    event->accept();
    Forms::unloadForm4();
}
