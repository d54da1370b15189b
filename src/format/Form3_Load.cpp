// Start-up and shut-down of the Format data window, the collection caption and the input text list.
#include "format/Form3.h"

#include "Forms.h"
#include "core/ErrorTrap.h"
#include "core/Marks.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QWindow>

using core::collectionCaption;
using core::CollectionCode;
using core::collectionCode;
using core::MainWindowFields;
using core::OutputConstants;
using core::raiseError;
using core::RLM;

void Form3::Form_Load()
{
    session.trapErrors(60, [this] {
        session.LogMe(QStringLiteral("Format started."));

        // The output constants the collection is written with: all of them, or nothing more starts.
        if (session.outputConstants().fields < OutputConstants::Fields)
            raiseError("Subscript out of range");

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

        const QString templatePath
            = DoSlash(platform::Application::folder()) + QStringLiteral("Resources\\img.bin");
        if (Fso->fileExists(templatePath))
            ImgT = Fso->readAll(templatePath, platform::TextFormat::Ansi);
    });
}

void Form3::NameNevis()
{
    session.trapErrors(61, [this] {
        const MainWindowFields& main = session.mainWindow();
        QString caption;
        if (main.hasCollections()) {
            const CollectionCode code = collectionCode(main.selectedCollection());
            model.RowLetter = code.rowLetter;
            model.CollectionNumber = code.number;
            caption = collectionCaption(model.RowLetter, model.CollectionNumber);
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
    session.trapErrors(64, [this, &count] {
        session.LogMe(QStringLiteral("Geting files in the directory..."));
        books->clear();
        const QStringList names = platform::created(Fso).folderFiles(session.mainWindow().inputTextsFolder());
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
            session.bepayam(1);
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
    session.LogMe(QStringLiteral("Format ended."));
    Fso.reset();
    Forms::unloadForm3();
}

void Form3::closeEvent(QCloseEvent* event)
{
    event->accept();
    Form_Unload();
}
