/*
 * Checks where the controls stand at load size, after growth and after resizing, both in twips and
 * in pixels of 15 twips. designPlaces is the table of expected places and expectAt compares the
 * window with it. Some tests call layoutForGrowth directly with twips; others resize the window
 * and let settle run the events, because the correction of a size that is too small comes through
 * the event loop.
 */
#include "Form3Fixture.h"

#include "platform/RichTextBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {
// One expected place. The name serves failure messages, and w points to a control that belongs to
// the window.
struct Place {
    const char* name;
    QWidget* w;
    Twips at;
};

// Pixels the control covers for a place in twips.
QRect pixelsOf(const Twips& t)
{
    auto px = [](int twips) { return int(std::lround(twips / 15.0)); };
    // The size comes from the rounded edges, not from rounding the size itself. A cell at 2210
    // with height 1730 covers 147 to 263, which is 116 pixels; rounding 1730 alone gives 115 and
    // leaves a gap before the next cell.
    return QRect(px(t.left), px(t.top), px(t.left + t.width) - px(t.left), px(t.top + t.height) - px(t.top));
}
}

class Form3LayoutTest : public Form3Test {
protected:
    Form3& shown()
    {
        Form3& f = openFormat();
        f.show();
        settle();
        return f;
    }

    // Places are relative to the parent widget, as geometry() is, which is why the controls
    // repeated in the loop below keep nearly the same numbers for all five cells.
    static std::vector<Place> designPlaces(Form3& f)
    {
        std::vector<Place> p = {
            { "Com(12)", f.Com[12], { 9615, 165, 1365, 345 } },
            { "Label1", f.Label1, { 9690, 300, 2580, 300 } },
            { "books", f.books, { 9615, 570, 2745, 1620 } },
            { "Frame2", f.Frame2, { 60, 60, 9525, 2190 } },
            { "bname", f.bname, { 60, 150, 5040, 330 } },
            { "BookLabel", f.BookLabel, { 5175, 195, 2565, 300 } },
            { "Label2", f.Label2, { 5145, 225, 2655, 180 } },
            { "Label3", f.Label3, { 7710, 225, 1695, 300 } },
            { "bindex", f.bindex, { 60, 510, 9390, 1620 } },
            { "Frame1", f.Frame1, { 60, 2220, 12300, 720 } },
            { "Com(0)", f.Com[0], { 11115, 210, 1050, 405 } },
            { "Com(1)", f.Com[1], { 9765, 210, 1365, 405 } },
            { "Com(5)", f.Com[5], { 9240, 210, 315, 405 } },
            { "Com(8)", f.Com[8], { 8385, 210, 300, 405 } },
            { "Com(9)", f.Com[9], { 6705, 210, 1470, 405 } },
            { "Com(10)", f.Com[10], { 6060, 210, 660, 405 } },
            { "Com(2)", f.Com[2], { 5085, 210, 765, 405 } },
            { "Com(3)", f.Com[3], { 3975, 210, 1125, 405 } },
            { "Chek", f.Chek, { 2895, 315, 795, 210 } },
            { "Com(4)", f.Com[4], { 1635, 210, 1035, 405 } },
            { "Com(11)", f.Com[11], { 120, 210, 1275, 405 } },
            { "matn", f.matn, { 60, 3000, 12300, 5895 } },
            { "ConRT", f.ConRT, { 6045, 3885, 1830, 1425 } },
            { "Frame3", f.Frame3, { 75, 8865, 12300, 450 } },
            { "HazC(12)", f.HazC[12], { 11655, 135, 495, 255 } },
            { "P22", f.P22, { 6450, 165, 5400, 210 } },
            { "chnd", f.chnd, { 7815, 135, 420, 285 } },
            { "HazP", f.HazP, { 4245, 165, 2130, 210 } },
            { "Noghte", f.Noghte, { 60, 165, 4020, 210 } },
            { "Frame4", f.Frame4, { 60, 540, 12300, 8760 } },
            { "Command1", f.Command1, { 120, 180, 420, 315 } },
            { "ShPath", f.ShPath, { 645, 240, 11490, 240 } },
            { "SelAll", f.SelAll, { 11265, 180, 915, 315 } },
            { "VSC", f.VSC, { 11835, 555, 345, 7560 } },
            { "Frame5", f.Frame5, { 90, 8220, 12135, 30 } },
            { "Com(13)", f.Com[13], { 90, 8310, 3315, 345 } },
        };
        for (size_t i = 0; i < 5; ++i) {
            // Cells are as high as their distance, so they touch: tops are 480, 2010, 3540, 5070
            // and 6600.
            p.push_back({ "IMF", f.IMF[i], { 105, 480 + 1530 * int(i), 11655, 1530 } });
            p.push_back({ "IMG", f.IMG[i], { 9570, 195, 1980, 1215 } });
            p.push_back({ "Label14", f.Label14[i], { 8490, 300, 1020, 375 } });
            p.push_back({ "IMN", f.IMN[i], { 150, 270, 8280, 315 } });
            // The fourth one sits 15 twips, one pixel, lower than the others.
            p.push_back({ "IMJ", f.IMJ[i], { 180, i == 3 ? 660 : 645, 9180, 240 } });
            p.push_back({ "IMC", f.IMC[i], { 8010, 1110, 1365, 315 } });
        }
        return p;
    }

    static void expectAt(const std::vector<Place>& places, Form3& f)
    {
        for (const Place& p : places) {
            // Two checks for one place: the exact twips that the window reports, and the rounded
            // pixels that the widget really has.
            EXPECT_EQ(f.twips(p.w), p.at) << p.name;
            EXPECT_EQ(p.w->geometry(), pixelsOf(p.at)) << p.name;
        }
    }
};

TEST_F(Form3LayoutTest, AtLoadSizeEveryControlIsAtItsDesignPlace)
{
    Form3& f = shown();
    EXPECT_EQ(f.size(), QSize(827, 624));
    // 827 pixels times 15 give 12405 twips, and 624 times 15 give 9360.
    EXPECT_EQ(f.loadLayout.width, 12405);
    EXPECT_EQ(f.loadLayout.height, 9360);
    expectAt(designPlaces(f), f);
    // The gallery panel lies over the controls it covers, the converter under the working text.
    const QObjectList& kids = f.children();
    // Qt draws sibling widgets in the order of children(), later ones on top, so comparing indexes
    // compares the stacking.
    EXPECT_GT(kids.indexOf(f.Frame4), kids.indexOf(f.matn));
    EXPECT_LT(kids.indexOf(f.ConRT), kids.indexOf(f.matn));
}

TEST_F(Form3LayoutTest, GrowthMovesAndStretchesByTheRules)
{
    Form3& f = shown();
    f.layoutForGrowth(1500, 1000);
    // The working text takes the whole growth in both directions: 12300 + 1500 wide and 5895 +
    // 1000 high.
    EXPECT_EQ(f.twips(f.matn), (Twips { 60, 3000, 13800, 6895 }));
    EXPECT_EQ(f.twips(f.books).left, 11115);
    EXPECT_EQ(f.twips(f.Com[0]).left, 12615);
    // Controls on the left side of the button row stay put, while those on the right move by the
    // full 1500.
    EXPECT_EQ(f.twips(f.Com[11]).left, 120);
    EXPECT_EQ(f.twips(f.Com[4]).left, 1635);
    EXPECT_EQ(f.twips(f.Chek).left, 2895);
    EXPECT_EQ(f.twips(f.Frame3).top, 9865);
    EXPECT_EQ(f.twips(f.Frame3).width, 13800);
    EXPECT_EQ(f.twips(f.P22).left, 7950);
    EXPECT_EQ(f.twips(f.bname), (Twips { 60, 150, 5040, 330 }));
    EXPECT_EQ(f.twips(f.Label3).left, 9210);
    // The growth of 1000 is split over five cells, 200 for each: the height becomes 1730, and so
    // does the step from one top to the next.
    const int tops[] = { 480, 2210, 3940, 5670, 7400 };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.twips(f.IMF[i]), (Twips { 105, tops[i], 13155, 1730 })) << i;
        EXPECT_EQ(f.twips(f.IMG[i]), (Twips { 11070, 195, 1980, 1415 })) << i;
        EXPECT_EQ(f.twips(f.IMN[i]).width, 9780) << i;
        EXPECT_EQ(f.twips(f.IMC[i]).top, 1110) << i;
        // Stacked without a gap on the screen too.
        if (i > 0)
            EXPECT_EQ(f.IMF[i]->geometry().top(), f.IMF[i - 1]->geometry().bottom() + 1) << i;
    }
    EXPECT_EQ(f.twips(f.VSC), (Twips { 13335, 555, 345, 8560 }));
    EXPECT_EQ(f.twips(f.Com[13]).top, 9310);
    EXPECT_EQ(f.twips(f.Frame5), (Twips { 90, 9220, 13635, 30 }));
    EXPECT_EQ(f.twips(f.ShPath), (Twips { 645, 240, 11490, 240 }));
    EXPECT_EQ(f.matn->geometry(), pixelsOf(f.twips(f.matn)));

    // Thirteen twips taller: the cells share whole fifths, the rest grows by all of it.
    f.layoutForGrowth(0, 13);
    // 13 / 5 gives 2 and the remaining 3 are dropped, so a cell is 1530 + 2 high. The scroll bar
    // and the panel still grow by all 13.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.twips(f.IMF[i]).height, 1532) << i;
        EXPECT_EQ(f.twips(f.IMG[i]).height, 1217) << i;
    }
    EXPECT_EQ(f.twips(f.IMF[4]).top, 480 + 4 * 1532);
    EXPECT_EQ(f.twips(f.Frame4).height, 8773);
    EXPECT_EQ(f.twips(f.VSC).height, 7573);
    EXPECT_EQ(f.twips(f.matn).height, 5908);

    // Growth counts from the load size, not from the last call, so zero brings the design places
    // back after the two calls above.
    f.layoutForGrowth(0, 0);
    expectAt(designPlaces(f), f);
}

TEST_F(Form3LayoutTest, ResizingTheWindowPlacesTheControls)
{
    Form3& f = shown();
    f.resize(827 + 100, 624 + 60);
    settle();
    EXPECT_EQ(f.size(), QSize(927, 684));
    // 100 by 60 pixels are 1500 by 900 twips, so the height is 5895 + 900 = 6795, or 453 pixels.
    EXPECT_EQ(f.twips(f.matn), (Twips { 60, 3000, 13800, 6795 }));
    EXPECT_EQ(f.matn->geometry(), QRect(4, 200, 920, 453));
    EXPECT_EQ(f.twips(f.Com[12]).left, 11115);
    EXPECT_EQ(f.Com[12]->geometry().left(), 741);
}

TEST_F(Form3LayoutTest, WindowDraggedSmallerSpringsBack)
{
    Form3& f = shown();
    // Growing first means that springing back must also undo a layout that was already applied.
    f.resize(927, 700);
    settle();
    f.resize(700, 500);
    settle();
    EXPECT_EQ(f.size(), QSize(827, 624));
    expectAt(designPlaces(f), f);

    f.resize(900, 400); // wider but too low: only the height springs back
    settle();
    EXPECT_EQ(f.size(), QSize(900, 624));
    // The width of 900 is kept, 73 pixels more than at load, and those go to the working text.
    EXPECT_EQ(f.twips(f.matn).width, 12300 + 73 * 15);
    EXPECT_EQ(f.twips(f.matn).height, 5895);
    EXPECT_TRUE(logTexts().size() == 2); // the resize never logs
}

// Maximising on a screen narrower than the window: the window manager tells the screen's size
// first and the maximised state after it. The window stays maximised, the controls where they were.
TEST_F(Form3LayoutTest, MaximisedOnANarrowerScreenStaysMaximised)
{
    Form3& f = shown();
    const QSize screen = f.screen()->availableGeometry().size();
    // The test needs a screen narrower than the window; on a wider one it ends here.
    ASSERT_LT(screen.width(), 827);
    // No events run between this resize and the change of state, so the window sees the small size
    // and the maximised state together once settle starts.
    f.resize(screen);
    EXPECT_EQ(f.size(), screen); // not set back while the state is still on its way
    f.setWindowState(Qt::WindowMaximized);
    settle();
    EXPECT_TRUE(f.isMaximized());
    EXPECT_LT(f.width(), 827);
    expectAt(designPlaces(f), f);

    // Back in the normal state at that width, it springs back to the load width.
    f.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_FALSE(f.isMaximized());
    EXPECT_EQ(f.width(), 827);
}

TEST_F(Form3LayoutTest, ScreenshotAtLoadSize)
{
    Form3& f = shown();
    const QPixmap shot = f.grab();
    EXPECT_EQ(shot.size(), QSize(827, 624));
    // The pictures are written to the build folder for viewing. The test checks their saving and
    // the size of the first, not their content.
    EXPECT_TRUE(shot.save(QStringLiteral(DARVENK_BUILD_DIR "/format-window.png")));
    // The gallery panel as the gallery command will show it.
    f.Frame4->show();
    EXPECT_TRUE(f.grab().save(QStringLiteral(DARVENK_BUILD_DIR "/format-window-gallery.png")));
    f.Frame4->hide();
}
