#include "Form3Fixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

namespace {
// Columns of an image that hold a pixel clearly darker than its background (the caption's letters).
std::vector<int> inkColumns(const QImage& img)
{
    const int background = qGray(img.pixel(img.width() - 1, 0));
    std::vector<int> columns;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < background - 80) {
                columns.push_back(x);
                break;
            }
    return columns;
}
}

class CuttingBarLookTest : public Form3Test { };

// The words-per-line box stands in the run of blanks of its check box's caption and covers none
// of its letters, at the load size and after the window has grown.
TEST_F(CuttingBarLookTest, WordsPerLineBoxStandsInTheCaptionsGap)
{
    Form3& f = openFormat();
    f.show();
    settle();
    for (int grow : { 0, 200 }) {
        SCOPED_TRACE(grow);
        f.resize(827 + grow, 624);
        settle();
        const QImage caption = f.P22->grab().toImage();
        const int boxLeft = f.chnd->x() - f.P22->x();
        const int boxRight = boxLeft + f.chnd->width() - 1;
        int before = 0, under = 0, after = 0;
        for (int x : inkColumns(caption))
            ++(x < boxLeft ? after : x > boxRight ? before : under);
        EXPECT_EQ(under, 0);
        EXPECT_GT(before, 100); // the words before the gap, at the right
        EXPECT_GT(after, 30); // "كلمه در هر سطر", at the left
        EXPECT_GT(inkColumns(caption).front(), 0); // nothing cut off at the left end
    }
    f.resize(827, 624);
    settle();
    EXPECT_TRUE(f.Frame3->grab().save(QStringLiteral(DARVENK_BUILD_DIR "/cutting-bar.png")));
}
