#include "ui/apps/ApplicationsFixture.h"

#include "app/ui/apps/LeftoverRow.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "qtsupport/EventLoop.h"

// Renders the Applications screen's main states, light and dark, for review.
namespace vexo::uitest::apps {
namespace {

using ApplicationsScreenshotTest = ApplicationsScreenTest;

TEST_F(ApplicationsScreenshotTest, TheListTheInspectedApplicationAndTheRemovalReport)
{
    showScreen();
    saveScreenshots(workspace(), QStringLiteral("applications-list"));

    inspect("Atlas");
    saveScreenshots(workspace(), QStringLiteral("applications-inspected"));
    // At the window's default size every leftover's detail shows whole,
    // "Matched by name — verify before removing" included.
    for (const std::string& path : { atlasCache(), atlasSupport(), atlasPreferences(), atlasLogs() }) {
        ui::ElidingLabel* detail = leftoverRow(path)->detailLabel();
        EXPECT_FALSE(detail->isElided()) << path << ": " << detail->displayedLines().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(leftoverRow(atlasSupport())->detailLabel()->text().contains(QStringLiteral("verify before removing")));

    fixture.engine->failMoving(atlasCache(), std::errc::permission_denied);
    removeAndWait();
    saveScreenshots(workspace(), QStringLiteral("applications-report"));
}

} // namespace
} // namespace vexo::uitest::apps
