#pragma once

#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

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

    // A left click on a line of a list, as the user gives it.
    static void clickRow(QListWidget* list, int row)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QWidget* vp = list->viewport();
        const QPointF local(at);
        const QPointF global(vp->mapToGlobal(at));
        QMouseEvent press(
            QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
    }

    static QString errorLine(int n, const QString& description)
    {
        return QStringLiteral("Error occurred => Error number is ") + QString::number(n)
            + QStringLiteral(" (") + description + QStringLiteral(")");
    }
};
