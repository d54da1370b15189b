/*
 * Checks how the two pickers look with the font in use: how many file names fit, whether captions
 * are clipped, and whether the lists and buttons share the window font. The first test measures
 * the file picker while it is open through the onModal hook, the second compares fonts on pickers
 * that are loaded but not shown.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "platform/WindowFont.h"
#include "platform/widgets/FileLists.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

class PickerLookTest : public DarvenkTest { };

// The file list was made 175 pixels high for thirteen Tahoma lines; the stand-in font must not
// make it show fewer names, nor clip a caption of the picker.
TEST_F(PickerLookTest, FileListShowsItsDesignedLinesAndCaptionsFit)
{
    // Twenty names are more than the list can show, and Latin and Arabic-script names alternate so
    // that the line height has to suit both.
    for (int i = 1; i <= 20; ++i)
        writeBytes(QStringLiteral("C:\\prog\\Resources\\Pics\\")
                + (i % 2 ? QStringLiteral("Picture") : QStringLiteral("تصوير"))
                + QString::number(i).rightJustified(2, QChar('0')) + QStringLiteral(".jpg"),
            "x");
    // The hook takes the place of the modal show and must be set before the click. An ASSERT in it
    // leaves only the lambda.
    onModal = [&](QWidget* w, QWidget*) {
        auto* p = qobject_cast<Form5*>(w);
        ASSERT_NE(p, nullptr);
        p->show();
        p->Dir1->setPath(QStringLiteral("C:\\prog\\Resources\\Pics"));
        ASSERT_EQ(p->File1->count(), 20);
        const QRect room = p->File1->viewport()->rect();
        int full = 0;
        // A line counts only if its whole rectangle is inside the viewport, so one cut off at the
        // bottom is left out.
        for (int i = 0; i < p->File1->count(); ++i)
            if (room.contains(p->File1->visualItemRect(p->File1->item(i))))
                ++full;
        // One line fewer than the designed thirteen is still accepted.
        EXPECT_GE(full, 12) << "line height " << p->File1->visualItemRect(p->File1->item(0)).height();
        for (QWidget* c : std::initializer_list<QWidget*> { p->Label5, p->btn[0] }) {
            const QString text = qobject_cast<QLabel*>(c) ? static_cast<QLabel*>(c)->text()
                                                          : static_cast<QPushButton*>(c)->text();
            EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(text), c->width()) << text.toStdString();
            EXPECT_LE(QFontMetrics(c->font()).height(), c->height()) << text.toStdString();
        }
        // Leaves a picture in the build folder to look at; the test checks only that it could be
        // saved.
        EXPECT_TRUE(p->grab().save(QStringLiteral(DARVENK_BUILD_DIR "/file-picker.png")));
        p->hide();
    };
    Forms::form1().Command5->click();
    // Shows that the hook really ran, since its checks would otherwise be skipped unnoticed.
    ASSERT_EQ(modalsShown.size(), 1u);
}

// Every list and caption of both pickers is in the window font, as in every other window.
TEST_F(PickerLookTest, ListsAndButtonUseTheWindowFont)
{
    const QFont font = platform::windowFont();
    Form2& folders = Forms::form2();
    Form5& files = Forms::form5();
    for (QWidget* w : std::initializer_list<QWidget*> { folders.Drive1, folders.Dir1, folders.btn[0],
             files.Drive1, files.Dir1, files.File1, files.Label5, files.btn[0] }) {
        // Only family and point size are compared, so a different weight or style would pass.
        EXPECT_EQ(w->font().family(), font.family()) << w->metaObject()->className();
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), font.pointSizeF()) << w->metaObject()->className();
    }
}
