/*
 * Takes the Applications screen from the list through an inspected application to a removal with
 * one failed move, and checks on the way that no leftover's detail text is cut short. The test
 * over a planted Linux home also saves screenshots of each state. Its steps build on each other,
 * so every picture shows whatever the step before it left on the screen.
 */
#include "ui/apps/ApplicationsFixture.h"

#include "app/ui/apps/LeftoverRow.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/LinuxDesktopFixture.h"

#include <algorithm>

// Renders the Applications screen's main states, light and dark, for review,
// over a Linux user's home: what that user sees.
namespace vexo::uitest::apps {
namespace {

using ApplicationsScreenshotTest = ApplicationsScreenTest;

TEST_F(ApplicationsScreenshotTest, TheListTheInspectedApplicationAndTheRemovalReport)
{
    showScreen();
    inspect("Atlas");
    // At the window's default size every leftover's detail shows whole,
    // "Matched by name — verify before removing" included.
    for (const std::string& path : { atlasCache(), atlasSupport(), atlasPreferences(), atlasLogs() }) {
        ui::ElidingLabel* detail = leftoverRow(path)->detailLabel();
        EXPECT_FALSE(detail->isElided()) << path << ": " << detail->displayedLines().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(leftoverRow(atlasSupport())->detailLabel()->text().contains(QStringLiteral("verify before removing")));

    // The failure has to be set before the removal starts. The cache is ticked by default, so its
    // move is really tried and the report gets a failure.
    fixture.engine->failMoving(atlasCache(), std::errc::permission_denied);
    removeAndWait();
}

class LinuxHomeScreenshotTest : public ApplicationsScreenTest {
protected:
    // The bare machine comes without the usual applications of the fixture, so the list holds just
    // what is planted here, before the first discovery.
    LinuxHomeScreenshotTest()
        : ApplicationsScreenTest(BareMachine {})
    {
        test::plantLinuxHome(fixture);
    }
};

TEST_F(LinuxHomeScreenshotTest, TheListEachKindOfApplicationAndTheRemovalReport)
{
    showScreen();
    std::vector<std::string> names = listedNames();
    // Sorting leaves only the question of which applications are found; their order is not checked
    // here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Atlas", "Maps", "Text Editor", "Weather" }));
    saveScreenshots(workspace(), QStringLiteral("applications-list"));

    inspect("Atlas");
    // The rows are gathered by type from the whole workspace, so no path has to be named.
    const QList<ui::apps::LeftoverRow*> leftovers = workspace().findChildren<ui::apps::LeftoverRow*>();
    EXPECT_GE(leftovers.size(), 3);
    for (ui::apps::LeftoverRow* row : leftovers) {
        ui::ElidingLabel* detail = row->detailLabel();
        EXPECT_FALSE(detail->isElided()) << detail->displayedLines().join(QLatin1Char('|')).toStdString();
    }
    saveScreenshots(workspace(), QStringLiteral("applications-inspected"));
    inspect("Maps");
    saveScreenshots(workspace(), QStringLiteral("applications-flatpak"));
    inspect("Text Editor");
    saveScreenshots(workspace(), QStringLiteral("applications-system-package"));

    // Text Editor is the chosen application by now, and the removal acts on the chosen one.
    inspect("Atlas");
    fixture.engine->failMoving(home() + "/.cache/Atlas", std::errc::permission_denied);
    removeAndWait();
    saveScreenshots(workspace(), QStringLiteral("applications-report"));
}

} // namespace
} // namespace vexo::uitest::apps
