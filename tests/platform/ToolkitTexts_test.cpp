#include "platform/ToolkitTexts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
QString okButtonText()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Darvenk"), QStringLiteral("x"), QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text();
}
}

// As the program starts: the toolkit's buttons and edit menus in Persian, each window still in
// the direction it names (none: left to right).
TEST(ToolkitTexts, PersianButtonsAndEditMenuWindowsKeepTheirDirection)
{
    ASSERT_TRUE(platform::usePersianToolkitTexts());
    EXPECT_EQ(okButtonText(), QStringLiteral("تأیید"));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text().section(QChar('\t'), 0, 0), QStringLiteral("&بازگردانی"));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(edit.layoutDirection(), Qt::LeftToRight);
    QMessageBox box;
    EXPECT_EQ(box.layoutDirection(), Qt::LeftToRight);
}

// Without the translation the program runs on with the toolkit's own texts.
TEST(ToolkitTexts, AMissingTranslationLeavesTheToolkitsTexts)
{
    const QTemporaryDir empty;
    EXPECT_FALSE(platform::usePersianToolkitTexts(empty.path()));
    EXPECT_EQ(okButtonText(), QStringLiteral("OK"));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(platform::usePersianToolkitTexts(empty.path() + QStringLiteral("/no such folder")));
    // Back as the program has it.
    EXPECT_TRUE(platform::usePersianToolkitTexts());
    EXPECT_EQ(okButtonText(), QStringLiteral("تأیید"));
}
