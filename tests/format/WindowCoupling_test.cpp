#include "format/Form3Fixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
constexpr Qt::WindowStates Normal = Qt::WindowNoState;
constexpr Qt::WindowStates Minimised = Qt::WindowMinimized;
constexpr Qt::WindowStates Maximised = Qt::WindowMaximized;

// A window's state as the window runtime counts it: minimised, maximised or normal.
Qt::WindowStates stateOf(const QWidget& w)
{
    const Qt::WindowStates s = w.windowState();
    return s & Qt::WindowMinimized ? Minimised : s & Qt::WindowMaximized ? Maximised : Normal;
}

const char* name(Qt::WindowStates s)
{
    return s == Minimised ? "minimised" : s == Maximised ? "maximised" : "normal";
}
}

class WindowCouplingTest : public Form3Test {
protected:
    // Opens the Format data window beside the main window, both shown.
    Form3& openBoth()
    {
        Form3& f = openFormat();
        main().show();
        f.show();
        return f;
    }

    // Lets the two windows' timers tick n times between them (each tick is a chance for the
    // watching side to notice a change), or until neither of them runs.
    void ticks(int n = 2)
    {
        QPointer<QTimer> mainTimer = main().Timer1;
        QPointer<QTimer> formatTimer = Forms::hasForm3() ? Forms::form3().Timer1 : nullptr;
        QSignalSpy mainTicks(mainTimer.data(), &QTimer::timeout);
        std::unique_ptr<QSignalSpy> formatTicks;
        if (formatTimer)
            formatTicks = std::make_unique<QSignalSpy>(formatTimer.data(), &QTimer::timeout);
        const auto done = [&] {
            const qsizetype ticked = mainTicks.count() + (formatTicks ? formatTicks->count() : 0);
            const bool running = mainTimer->isActive() || (formatTimer && formatTimer->isActive());
            return ticked >= n || !running;
        };
        ASSERT_TRUE(QTest::qWaitFor(done, 10000)) << "the timers did not tick";
    }

    // Which side watches: the Format side (its timer alone runs) or the main side.
    void expectFormatSideWatching(Form3& f)
    {
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_FALSE(main().Timer1->isActive());
    }
    void expectMainSideWatching(Form3& f)
    {
        EXPECT_FALSE(f.Timer1->isActive());
        EXPECT_TRUE(main().Timer1->isActive());
    }
};

TEST_F(WindowCouplingTest, MinimisedFormatWindowTakesTheMainWindowAlongAndComesBackNormalWithIt)
{
    Form3& f = openBoth();
    expectFormatSideWatching(f);
    const struct {
        Qt::WindowStates formatBefore;
        Qt::WindowStates mainBack;
    } cases[] = {
        { Normal, Normal },
        { Maximised, Normal },
        { Normal, Maximised },
        { Maximised, Maximised },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string("Format window ") + name(c.formatBefore) + ", main window back " + name(c.mainBack));
        f.setWindowState(c.formatBefore);
        ticks();
        EXPECT_EQ(stateOf(main()), Normal);
        // Minimised by its title bar's box, which keeps a maximised window's state for its return.
        f.setWindowState(f.windowState() | Qt::WindowMinimized);
        ticks();
        EXPECT_EQ(stateOf(main()), Minimised);
        expectMainSideWatching(f);

        main().setWindowState(c.mainBack);
        ticks();
        EXPECT_EQ(stateOf(f), Normal);
        EXPECT_EQ(f.windowState() & Qt::WindowMaximized, Qt::WindowStates());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(stateOf(main()), c.mainBack);
        expectFormatSideWatching(f);
        main().setWindowState(Normal);
    }
    EXPECT_TRUE(logTexts().filter(QStringLiteral("Error")).isEmpty());
}

TEST_F(WindowCouplingTest, MinimisingOnlyTheMainWindowLeavesTheFormatWindowAsItIs)
{
    Form3& f = openBoth();
    f.setWindowState(Maximised);
    main().setWindowState(Minimised);
    ticks();
    EXPECT_EQ(stateOf(f), Maximised);
    expectFormatSideWatching(f);
    main().setWindowState(Normal);
    ticks();
    EXPECT_EQ(stateOf(f), Maximised);
    expectFormatSideWatching(f);
}

TEST_F(WindowCouplingTest, FormatWindowRestoredDirectlyWaitsForTheMainWindow)
{
    Form3& f = openBoth();
    f.setWindowState(Minimised);
    ticks();
    ASSERT_EQ(stateOf(main()), Minimised);

    // Nothing follows while the main window stays minimised.
    f.setWindowState(Normal);
    ticks();
    EXPECT_EQ(stateOf(main()), Minimised);
    expectMainSideWatching(f);
    // Minimised again meanwhile, it does not reach the main window, which is minimised already.
    f.setWindowState(Minimised);
    ticks();
    EXPECT_EQ(stateOf(main()), Minimised);
    expectMainSideWatching(f);

    main().setWindowState(Normal);
    ticks();
    EXPECT_EQ(stateOf(f), Normal);
    expectFormatSideWatching(f);
}

TEST_F(WindowCouplingTest, HiddenFormatWindowKeepsWatchingAndNothingHappens)
{
    Form3& f = openBoth();
    f.hide(); // as after a written collection
    ticks();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(stateOf(main()), Normal);
    expectFormatSideWatching(f);
    // Minimising the main window alone still leaves it be.
    main().setWindowState(Minimised);
    ticks();
    main().setWindowState(Normal);
    ticks();
    EXPECT_FALSE(f.isVisible());
    expectFormatSideWatching(f);
}

TEST_F(WindowCouplingTest, FormatWindowClosedWhileTheMainSideWatchesIsNotBroughtBack)
{
    EXPECT_FALSE(main().Timer1->isActive()); // neither timer runs before the Format window loads
    Form3& f = openBoth();
    f.setWindowState(Minimised);
    ticks();
    ASSERT_EQ(stateOf(main()), Minimised);
    f.close();
    ASSERT_FALSE(Forms::hasForm3());

    main().setWindowState(Normal);
    ticks();
    EXPECT_FALSE(main().Timer1->isActive());
    EXPECT_FALSE(Forms::hasForm3());
    const QStringList log = logTexts();
    EXPECT_EQ(log.last(), QStringLiteral("Format ended."));
    EXPECT_TRUE(log.filter(QStringLiteral("Error")).isEmpty());

    // Loaded again, the Format side watches from the start.
    Forms::showFormatWindow();
    expectFormatSideWatching(Forms::form3());
}
