#include "TestEnv.h"

#include "Forms.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/Form5.h"
#include "format/Form3.h"
#include "platform/TaskBar.h"

#include <QWindow>

#include <vector>

class TaskBarTest : public DarvenkTest { };

// The Format data window and the two pickers have no task-bar button of their own; the window
// manager forgets that request whenever a window is hidden, so every show asks again.
TEST_F(TaskBarTest, AskToBeLeftOutOfTheTaskBarEachTimeTheyAreShown)
{
    struct Ask {
        QWindow* window;
        bool mapped;
    };
    std::vector<Ask> asked;
    platform::setTaskBarRequest([&](QWindow* w) { asked.push_back({ w, w->isVisible() }); });

    Form1& main = Forms::form1();
    main.show();
    EXPECT_TRUE(asked.empty()); // the main window keeps its button

    const struct {
        const char* name;
        QWidget* window;
    } tools[] = { { "Form3", &Forms::form3() }, { "Form2", &Forms::form2() }, { "Form5", &Forms::form5() } };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        asked.clear();
        t.window->show();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].window, t.window->windowHandle());
        EXPECT_FALSE(asked[0].mapped); // asked before it appears, so it never shows a button
        t.window->hide();
        t.window->show();
        EXPECT_EQ(asked.size(), 2u);
        t.window->hide();
    }

    // A picker shown over another owner gets a new native window; that one asks too.
    Form2& picker = Forms::form2();
    picker.setParent(&main, picker.windowFlags());
    asked.clear();
    picker.show();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].window, picker.windowHandle());
}
