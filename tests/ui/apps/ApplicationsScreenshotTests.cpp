#include "ui/apps/ApplicationsFixture.h"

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

    fixture.engine->failMoving(atlasCache(), std::errc::permission_denied);
    removeAndWait();
    saveScreenshots(workspace(), QStringLiteral("applications-report"));
}

} // namespace
} // namespace vexo::uitest::apps
