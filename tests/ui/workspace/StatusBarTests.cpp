#include "ui/harness/UiTest.h"

#include "app/model/Texts.h"
#include "app/ui/kit/services/StopRun.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/workspace/StatusBar.h"
#include "qtsupport/EventLoop.h"

#include "app/ui/kit/widgets/Alert.h"
#include <QPushButton>
#include <QTest>

#include <cerrno>

namespace vexo::uitest {
namespace {

using namespace ui;

class StatusBarTest : public UiTest {
protected:
    // The bar in a window of its own, as wide as the workspace's content.
    StatusBar& openBar()
    {
        window = std::make_unique<QWidget>();
        bar = new StatusBar(model(), services(), window.get());
        window->resize(770, StatusBar::barHeight);
        bar->resize(window->size());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *bar;
    }

    template <typename T> T* child(const char* name) const { return bar->findChild<T*>(QString::fromLatin1(name)); }

    // A cleanup that ran for the given time and ended as told.
    void finishRun(std::chrono::milliseconds duration, qint32 status, std::optional<bool> wasCancelled = std::nullopt)
    {
        const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
        ASSERT_TRUE(run);
        fixture.clock->advance(duration);
        model().completeRun(*run, status, wasCancelled);
    }

    std::unique_ptr<QWidget> window;
    StatusBar* bar = nullptr;
};

TEST_F(StatusBarTest, ARunShowsTheSpinnerTitleAndStop)
{
    StatusBar& status = openBar();
    EXPECT_EQ(status.height(), 28);
    EXPECT_FALSE(status.isShowingRunningState());
    EXPECT_EQ(status.text(), QStringLiteral("Ready"));
    EXPECT_EQ(child<SymbolView>("statusBar.idleSymbol")->name(), QStringLiteral("circle"));
    EXPECT_FALSE(child<QPushButton>("statusBar.stop")->isVisible());

    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    EXPECT_TRUE(status.isShowingRunningState());
    EXPECT_TRUE(child<QWidget>("statusBar.spinner")->isVisible());
    EXPECT_EQ(status.text(), QStringLiteral("Cleanup"));
    EXPECT_TRUE(child<QPushButton>("statusBar.stop")->isVisible());
    EXPECT_FALSE(child<SymbolView>("statusBar.idleSymbol")->isVisible());
    model().completeRun(*run, 0);
    EXPECT_FALSE(status.isShowingRunningState());
}

TEST_F(StatusBarTest, IdleTextsAfterEachKindOfEnding)
{
    StatusBar& status = openBar();
    auto* symbol = child<SymbolView>("statusBar.idleSymbol");

    finishRun(std::chrono::seconds(2), 0);
    EXPECT_EQ(status.text(), QStringLiteral("Finished: Cleanup · 2s"));
    EXPECT_EQ(symbol->name(), QStringLiteral("checkmark.circle"));
    EXPECT_EQ(symbol->color(), ThemeColor::green);

    finishRun(std::chrono::seconds(2), 1);
    EXPECT_EQ(status.text(), QStringLiteral("Failed: Cleanup · 2s"));
    EXPECT_EQ(symbol->name(), QStringLiteral("circle"));
    EXPECT_EQ(symbol->color(), ThemeColor::orange);

    finishRun(std::chrono::seconds(2), 1, true);
    EXPECT_EQ(status.text(), QStringLiteral("Cancelled: Cleanup · 2s"));
    EXPECT_EQ(symbol->name(), QStringLiteral("circle"));
    EXPECT_EQ(symbol->color(), ThemeColor::orange);

    finishRun(std::chrono::milliseconds(500), 0);
    EXPECT_EQ(status.text(), QStringLiteral("Finished: Cleanup · 0.5s"));
    EXPECT_EQ(child<TextLabel>("statusBar.text")->text(), status.text());
}

TEST_F(StatusBarTest, AStorageScanIsNamedOnceItIsTheLatest)
{
    StatusBar& status = openBar();
    finishRun(std::chrono::seconds(2), 0);
    fixture.clock->advance(std::chrono::seconds(5));
    fixture.tempDir().writeFile("measured/a", "x");
    ASSERT_TRUE(
        test::finishes(model().analyze(QString::fromStdString((fixture.tempDir().path() / "measured").string()))));
    EXPECT_TRUE(status.text().startsWith(QStringLiteral("Finished: Storage scan · "))) << status.text().toStdString();
    EXPECT_FALSE(status.text().contains(QStringLiteral("Cleanup")));

    // The next cleanup takes its place again.
    fixture.clock->advance(std::chrono::seconds(5));
    finishRun(std::chrono::seconds(1), 0);
    EXPECT_EQ(status.text(), QStringLiteral("Finished: Cleanup · 1s"));
}

TEST_F(StatusBarTest, EveryStopPressLogsOneWarningBeforeTheFlagIsSet)
{
    openBar();
    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(run);
    std::vector<bool> flagWhenLogged;
    QObject::connect(&model(), &AppModel::logLinesAppended, bar, [&] {
        if (model().log().back().kind == LogLine::Kind::warning)
            flagWhenLogged.push_back(run->flag->isCancelled());
    });
    auto* stop = child<QPushButton>("statusBar.stop");
    EXPECT_EQ(stop->text(), QStringLiteral("Stop"));
    QTest::mouseClick(stop, Qt::LeftButton);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(run->flag->isCancelled());
    ASSERT_EQ(flagWhenLogged.size(), 2u);
    EXPECT_FALSE(flagWhenLogged[0]);
    for (std::size_t i = model().log().size() - 2; i < model().log().size(); ++i)
        EXPECT_EQ(model().log()[i].text,
            QStringLiteral("Stopping — the current location is finished first, then the run ends."));
    // The run goes on until it ends by itself.
    EXPECT_TRUE(model().isRunning());
    model().completeRun(*run, 0);
    EXPECT_TRUE(bar->text().startsWith(QStringLiteral("Cancelled: ")));

    // Without a run Stop is not offered, and stopping does nothing.
    const std::size_t lines = model().log().size();
    EXPECT_FALSE(stop->isVisible());
    stopCurrentRun(model());
    EXPECT_EQ(model().log().size(), lines);
}

TEST_F(StatusBarTest, TheConsoleSwitchAndTheFullDiskAccessButton)
{
    openBar();
    auto* console = child<QPushButton>("statusBar.consoleSwitch");
    EXPECT_EQ(console->text(), QStringLiteral("Show output"));
    QTest::mouseClick(console, Qt::LeftButton);
    EXPECT_TRUE(model().isConsoleVisible());
    EXPECT_EQ(console->text(), QStringLiteral("Hide output"));
    QTest::mouseClick(console, Qt::LeftButton);
    EXPECT_FALSE(model().isConsoleVisible());
    EXPECT_EQ(console->text(), QStringLiteral("Show output"));
}

TEST_F(StatusBarTest, TheFullDiskAccessButtonShowsOnlyWithoutAccessAndExplains)
{
    openBar();

    // Until the first probe access counts as missing.
    auto* access = child<QPushButton>("statusBar.fullDiskAccess");
    auto* console = child<QPushButton>("statusBar.consoleSwitch");
    EXPECT_TRUE(access->isVisible());
    EXPECT_EQ(access->text(), QStringLiteral("Home folder access"));
    EXPECT_EQ(access->toolTip(), translated("More can be cleaned when this app has Full Disk Access"));
    EXPECT_LT(access->geometry().right(), console->geometry().left());

    // This system has no settings pane: the button explains what the probe reads.
    QTest::mouseClick(access, Qt::LeftButton);
    auto* note = window->findChild<ui::Alert*>(QStringLiteral("fullDiskAccessExplanation"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->message(), model().security().accessExplanation());
    QTest::mouseClick(access, Qt::LeftButton);
    EXPECT_EQ(window->findChildren<ui::Alert*>().size(), 1);
    note->close();

    // The readable fixture home grants access.
    model().refreshAccess();
    ASSERT_TRUE(model().hasFullDiskAccess());
    EXPECT_FALSE(access->isVisible());
    fixture.probeOpener->plant(fixture.home().toStdString(), EACCES);
    model().refreshAccess();
    EXPECT_TRUE(access->isVisible());
}

} // namespace
} // namespace vexo::uitest
