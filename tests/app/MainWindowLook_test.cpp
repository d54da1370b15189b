/*
 * Checks how the main window looks when first opened: size, pictures, fonts, text direction,
 * default values, captions and layout. The tests fetch the form from Forms::form1() and read its
 * widgets directly; where visibility matters, they show it first. The last test saves a picture of
 * the window instead of judging its appearance.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class MainWindowLookTest : public DarvenkTest { };

TEST_F(MainWindowLookTest, WindowFrameAndBanner)
{
    Form1& f = Forms::form1();
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Darvenk"));
    // 4,635 x 8,190 twips of client area, fixed.
    EXPECT_EQ(f.size(), QSize(309, 546));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f.windowIcon().isNull());
    // The banner is 315 pixels wide in a window of 309, so part of it is cut off. The frame starts
    // at 124, right where the banner ends.
    EXPECT_EQ(f.Picture1->size(), QSize(315, 124));
    EXPECT_EQ(f.Picture1->y(), 0);
    ASSERT_FALSE(f.Picture1->pixmap().isNull());
    EXPECT_EQ(f.Frame1->y(), 124);
    // The timer has its interval of 100 ms set but must not run until something starts it.
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 100);
    for (QPushButton* b :
        { f.Command1, f.Command2, f.Command5, f.Command6, f.Command7, f.Command8, f.Command9 }) {
        EXPECT_EQ(b->size(), QSize(28, 21));
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->icon().isNull());
    }
    for (int i = 2; i <= 6; ++i)
        EXPECT_FALSE(f.Picture[i]->pixmap().isNull()) << i;
}

TEST_F(MainWindowLookTest, ControlsTextDirectionAndFont)
{
    Form1& f = Forms::form1();
    // A child widget counts as visible only once its window is shown, so the visibility check
    // below depends on this call.
    f.show();
    const QList<QWidget*> all = f.findChildren<QWidget*>();
    for (QWidget* w : all) {
        EXPECT_TRUE(w->toolTip().isEmpty());
        // QAbstractButton covers push buttons, option buttons and check boxes alike; frames and
        // other helper widgets are left out of the font check.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QComboBox*>(w)) {
            EXPECT_EQ(w->font().family(), QStringLiteral("Tahoma"));
            // 8.25 points are 11 pixels at 96 dots per inch: 8.25 * 96 / 72 = 11.
            EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->isEnabled());
        }
    }
    for (QLabel* l : { f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6, f.Label7, f.Label8,
             f.Label9, f.Label10, f.Label11, f.Label14 })
        EXPECT_EQ(l->layoutDirection(), Qt::RightToLeft) << l->text().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*> {
             f.bMus[0], f.bMus[1], f.Olgoo[0], f.Olgoo[1], f.Pcheck, f.dataName })
        EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    // Paths and file names read from left to right even in this right-to-left window; otherwise
    // backslashes and drive letters would appear out of place.
    for (QLineEdit* b : { f.Text1, f.idir, f.index, f.Mus1, f.Mus2, f.Back, f.ExBox })
        EXPECT_EQ(b->layoutDirection(), Qt::LeftToRight);
    for (QLineEdit* b : { f.title, f.matn, f.shenas })
        EXPECT_TRUE(b->alignment() & Qt::AlignHCenter);

    // No length limit.
    const QString longText(100000, QChar('x'));
    f.ExBox->setText(longText);
    EXPECT_EQ(f.ExBox->text(), longText);
    EXPECT_FALSE(f.dataName->isEditable());
    // The default button is the one Enter presses from the text boxes, as the checks of the main
    // window test.
    EXPECT_TRUE(f.Command3->isDefault());
}

TEST_F(MainWindowLookTest, DefaultsAndCaptions)
{
    Form1& f = Forms::form1();
    // The paths start out relative; FE makes them absolute later, so none may be absolute here.
    const std::pair<QLineEdit*, const char*> boxes[] = { { f.Text1, "Resources" }, { f.idir, "Data" },
        { f.title, "2" }, { f.matn, "2" }, { f.shenas, "2" }, { f.index, "Resources\\MyBook.jpg" },
        { f.Mus1, "Resources\\MySound1.mp3" }, { f.Mus2, "Resources\\MySound2.mp3" },
        { f.Back, "Resources\\MyBack.jpg" }, { f.ExBox, "Export" } };
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(box->text(), QString::fromUtf8(text));
    EXPECT_TRUE(f.bMus[0]->isChecked());
    EXPECT_TRUE(f.Olgoo[0]->isChecked());
    EXPECT_FALSE(f.Pcheck->isChecked());
    // Only the background picture's label carries a zero-width non-joiner inside its word.
    const std::pair<QWidget*, QString> captions[] = { { f.Label7, QStringLiteral("مسير متون ورودي:") },
        { f.Label8, QStringLiteral("مسير ساخت خروجي:") }, { f.Label2, QStringLiteral("رديف اول:") },
        { f.Label3, QStringLiteral("رديف دوم:") }, { f.Label4, QStringLiteral("رديف سوم:") },
        { f.Label9, QStringLiteral("انتخاب:") }, { f.Label6, QStringLiteral("تصوير مجموعه:") },
        { f.bMus[0], QStringLiteral("فعال") }, { f.bMus[1], QStringLiteral("غير فعال") },
        { f.Label1, QStringLiteral("موزيك اول:") }, { f.Label10, QStringLiteral("موزيك دوم:") },
        { f.Label11, QStringLiteral("انتخاب الگو:") }, { f.Olgoo[0], QStringLiteral("الگوي اول") },
        { f.Olgoo[1], QStringLiteral("الگوي دوم") },
        { f.Label14, QStringLiteral("تصوير پيش") + QChar(0x200C) + QStringLiteral("زمينه:") },
        { f.Pcheck, QStringLiteral("ايجاد امكان پرينت در نرمافزار") },
        { f.Label5, QStringLiteral("مسير ايجاد نرمافزار:") } };
    for (const auto& [w, caption] : captions) {
        // The table holds labels and buttons only, so whatever is not a QLabel can be cast to
        // QAbstractButton. A widget of another kind must not be added without changing this.
        const QString shown = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                       : static_cast<QAbstractButton*>(w)->text();
        EXPECT_EQ(shown, caption) << caption.toStdString();
    }
    EXPECT_EQ(f.Command10->text(), QStringLiteral("خروجي"));
    EXPECT_EQ(f.Command3->text(), QStringLiteral("بعدي"));
    EXPECT_EQ(f.Command4->text(), QStringLiteral("راهنما"));
    // Output at the left, Next in the middle, Help at the right.
    EXPECT_LT(f.Command10->x(), f.Command3->x());
    EXPECT_LT(f.Command3->x(), f.Command4->x());
}

// No two controls of the frame overlap, and every one lies inside the window.
TEST_F(MainWindowLookTest, NothingOverlaps)
{
    Form1& f = Forms::form1();
    f.show();
    QList<QWidget*> placed;
    // Only direct children are taken, since their geometry is given in the frame's own
    // coordinates; that is why the area starts at 0, 0.
    for (QObject* o : f.Frame1->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
            placed << w;
    const QRect area(QPoint(0, 0), f.Frame1->size());
    for (int i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(area.contains(placed[i]->geometry())) << placed[i]->metaObject()->className();
        // Starting at i + 1 compares each pair once and no control with itself. Controls that
        // merely touch pass: one 10 wide at x = 0 ends at pixel 9, and its neighbour may start at
        // 10.
        for (int j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
                << placed[i]->metaObject()->className() << " " << placed[j]->metaObject()->className()
                << " at " << placed[i]->y() << "/" << placed[j]->y();
    }
}

// The window as the user first sees it, saved beside the build for a look.
TEST_F(MainWindowLookTest, Screenshot)
{
    Form1& f = Forms::form1();
    f.show();
    const QPixmap shot = f.grab();
    // The size of a grabbed pixmap counts device pixels, so this holds at a screen scale of 1.
    EXPECT_EQ(shot.size(), QSize(309, 546));
    // The build folder is joined to the name at compile time, so the macro must be a string
    // literal. save() takes the format from the suffix and returns false if the file cannot be
    // written.
    EXPECT_TRUE(shot.save(QStringLiteral(DARVENK_BUILD_DIR "/main-window.png")));
}
