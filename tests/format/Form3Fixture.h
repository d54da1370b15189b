#pragma once

#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

// The Format data window over a main window whose input texts path and selection combo the test sets.
class Form3Test : public DarvenkTest {
protected:
    static QString comboLine(const QString& rowWord, const QString& ordinal, const QString& code)
    {
        return QStringLiteral("رديف ") + rowWord + QStringLiteral(" -> مجموعه ") + ordinal
            + QStringLiteral("  (") + code + QStringLiteral(")");
    }

    Form1& main() { return Forms::form1(); }

    void setCombo(const QStringList& lines, int selected = 0)
    {
        main().dataName->clear();
        main().dataName->addItems(lines);
        main().dataName->setCurrentIndex(lines.isEmpty() ? -1 : selected);
    }

    // Loads the Format data window with the main window's state set first; the log then starts
    // with the window's own lines.
    Form3& openFormat(const QString& inputFolder = QStringLiteral("C:\\prog\\Resources"),
        const QStringList& combo
        = { comboLine(QStringLiteral("دوم"), QStringLiteral("سوم"), QStringLiteral("b3")) })
    {
        main().Text1->setText(inputFolder);
        setCombo(combo);
        clearLog();
        return Forms::form3();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A click on a line of a list, as the user gives it (the left button unless told).
    static void clickRow(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        clickAt(list, list->visualItemRect(list->item(row)).center(), button);
    }
    // A click at a point of a list's lines.
    static void clickAt(QListWidget* list, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* vp = list->viewport();
        const QPointF local(at);
        const QPointF global(vp->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
    }

    // A small JPG with a gradient of its own colour.
    void picture(const QString& pathText, const QColor& colour, const QSize& size = QSize(160, 120))
    {
        makeFolder(pathText.left(pathText.lastIndexOf(QChar('\\'))));
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient g(0, 0, size.width(), size.height());
        g.setColorAt(0, colour.lighter(150));
        g.setColorAt(1, colour.darker(200));
        painter.fillRect(image.rect(), g);
        painter.end();
        ASSERT_TRUE(image.save(host(pathText), "JPG"));
    }

    // A folder of n pictures p0.jpg, p1.jpg, ...
    void pictures(const QString& folder, int n)
    {
        for (int i = 0; i < n; ++i)
            picture(folder + QStringLiteral("\\p%1.jpg").arg(i), QColor::fromHsv(i * 47 % 360, 160, 220));
    }

    static QString errorLine(int n, const QString& description)
    {
        return QStringLiteral("Error occurred => Error number is ") + QString::number(n)
            + QStringLiteral(" (") + description + QStringLiteral(")");
    }
};
