// Start-up and shut-down of the Format data window, the collection caption and the input text list.
#include "format/Form3.h"

#include "platform/Conversions.h"

#include "Forms.h"
#include "app/ErrorTrap.h"
#include "app/Form1.h"
#include "format/TextRoutines.h"
#include "platform/Application.h"
#include "platform/RichTextBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QWindow>

namespace {
const QChar RLM(0x200F);
}

void Form3::Form_Load()
{
    trapErrors(60, [this] {
        Form1& main = Forms::form1();
        main.LogMe(QStringLiteral("Format started."));

        const QStringList fields = main.Vintra.split(QChar('|'));
        auto field = [&fields](int i) {
            if (i >= fields.size())
                raiseError("Subscript out of range");
            return fields[i];
        };
        TextFolderName = field(0);
        XmlFolderName = field(1);
        IndexFileName = field(2);
        PageTitleTag = field(3);
        PageTextTag = field(4);
        IdentityTextTag = field(5);
        CreditElement = field(6);
        PageExtension = field(7);

        NameNevis();
        ResetA();
        model.CollectionGalleryMode = false;
        model.EntryCount = 0;
        model.MainTitleDepth = 0;
        model.InlinePictureCount = 0;
        Chek->setChecked(true);
        RecordLoadLayout();
        Fso = std::make_unique<platform::FileSystem>();
        Mright();
        FileList();
        model.MainTitleMarker = QStringLiteral(">>> تيتر اصلي");
        model.EndTitleMarker = QStringLiteral(">>> پايان تيتر");
        model.IdentityTitle = QStringLiteral("شناسنامه");

        const QString templatePath = DoSlash(platform::Application::folder()) + QStringLiteral("Resources\\img.bin");
        if (Fso->fileExists(templatePath))
            ImgT = Fso->readAll(templatePath, platform::TextFormat::Ansi);
    });
}

void Form3::NameNevis()
{
    trapErrors(61, [this] {
        const QComboBox* combo = Forms::form1().dataName;
        QString caption;
        if (combo->count() >= 1) {
            const QString t = combo->currentText();
            const qsizetype p = t.indexOf(QChar('(')) + 1; // 1-based, 0 when absent
            const qsizetype q = t.indexOf(QChar(')')) + 1;
            const QString code = platform::midText(t, p + 1, q - p - 1);
            model.RowLetter = code.left(1);
            model.CollectionNumber = code.mid(1);

            QString row = model.RowLetter;
            row.replace(QStringLiteral("a"), QStringLiteral("اول"));
            row.replace(QStringLiteral("b"), QStringLiteral("دوم"));
            row.replace(QStringLiteral("c"), QStringLiteral("سوم"));
            const QStringList ordinals = QStringLiteral("اول:دوم:سوم:چهارم:پنجم:ششم:هفتم:هشتم:نهم:دهم").split(QChar(':'));
            const int k = platform::toInteger16(model.CollectionNumber) - 1;
            if (k < 0 || k >= ordinals.size())
                raiseError("Subscript out of range");
            caption = QStringLiteral("عنوان مجموعه ") + ordinals[k] + QStringLiteral(" در رديف ") + row + QStringLiteral(":");
        } else {
            caption = QStringLiteral("پايان مجموعه") + RLM + QStringLiteral("ها!") + RLM;
        }
        // Repaints call this too: an unchanged caption is left alone so that it asks for no repaint.
        if (BookLabel->text() != caption)
            BookLabel->setText(caption);
    });
}

qint16 Form3::FileList()
{
    qint16 count = 0;
    trapErrors(64, [this, &count] {
        Form1& main = Forms::form1();
        main.LogMe(QStringLiteral("Geting files in the directory..."));
        books->clear();
        const QStringList names = platform::created(Fso).folderFiles(main.Text1->text());
        for (const QString& name : names) {
            const QString extension = name.mid(name.lastIndexOf(QChar('.')) + 1);
            if (extension.toLower() != QStringLiteral("txt"))
                continue;
            if (count == 32767)
                raiseError("Overflow");
            books->addItem(name);
            ++count;
        }
        if (count == 0)
            main.bepayam(1);
    });
    return count;
}

void Form3::Form_Paint()
{
    NameNevis();
}

void Form3::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A control that repaints itself (hover, focus, a new caption) asks the window to paint what
    // lies under it; that is no repaint of the window's own surface.
    const auto insideAControl = [this](const QRect& area) {
        for (const QObject* child : children()) {
            const auto* control = qobject_cast<const QWidget*>(child);
            if (control && control->isVisible() && control->geometry().contains(area))
                return true;
        }
        return false;
    };
    for (const QRect& area : event->region())
        if (!insideAControl(area)) {
            Form_Paint();
            return;
        }
}

// Coming back to the window (activated, shown, restored, uncovered) redraws it from its stored
// image without a paint of its own; the caption is read afresh all the same, so that it and the
// current collection follow a line chosen meanwhile in the main window.
bool Form3::event(QEvent* event)
{
    const bool done = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* surface = windowHandle())
            surface->installEventFilter(this); // its uncovering reaches the window itself
        NameNevis();
        break;
    case QEvent::WindowActivate:
        NameNevis();
        break;
    case QEvent::WindowStateChange:
        if ((static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)
            && !isMinimized())
            NameNevis();
        break;
    default:
        break;
    }
    return done;
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        NameNevis();
    return QWidget::eventFilter(watched, event);
}

void Form3::Form_Unload()
{
    Forms::form1().LogMe(QStringLiteral("Format ended."));
    Fso.reset();
    Forms::unloadForm3();
}

void Form3::closeEvent(QCloseEvent* event)
{
    event->accept();
    Form_Unload();
}
