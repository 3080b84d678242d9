#include "ui/apps/AppValues.h"

#include "app/ui/apps/ApplicationListRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexo::uitest::apps {
namespace {

using namespace ui::apps;

std::vector<std::string> names(const std::vector<InstalledApp>& apps)
{
    std::vector<std::string> result;
    for (const InstalledApp& app : apps)
        result.push_back(app.name);
    return result;
}

// The model's list, in its name order.
std::vector<InstalledApp> installed()
{
    return {
        makeApp({ .name = "Atlas", .bytes = 5'000, .bundleID = "com.example.atlas" }),
        makeApp({ .name = "Books", .bytes = 9'000, .bundleID = "com.apple.books", .isSystemOwned = true }),
        makeApp({ .name = "Cinder", .bytes = 5'000 }),
        makeApp({ .name = "Delta", .bytes = 80'000, .bundleID = "org.delta.app" }),
        makeApp({ .name = "Ember", .bytes = 5'000, .bundleID = "com.example.ember" }),
        makeApp({ .name = "Maps", .bytes = 40'000, .bundleID = "com.apple.maps", .isSystemOwned = true }),
    };
}

TEST(ApplicationListRulesTest, TrimmingTakesSpacesAndTabsButKeepsLineBreaks)
{
    const struct {
        QString query;
        QString trimmed;
    } cases[] = {
        { QStringLiteral(""), QStringLiteral("") },
        { QStringLiteral(" \t  "), QStringLiteral("") },
        { QStringLiteral("  atlas\t"), QStringLiteral("atlas") },
        { QStringLiteral("two words "), QStringLiteral("two words") },
        { QStringLiteral("\u00A0maps\u3000"), QStringLiteral("maps") },
        { QStringLiteral("\nmaps\n"), QStringLiteral("\nmaps\n") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(trimmedQuery(c.query), c.trimmed);
    }
}

TEST(ApplicationListRulesTest, FilterMatchesNameOrIdentifierIgnoringCaseAndOrdersUserAppsFirstThenBySize)
{
    const struct {
        QString query;
        std::vector<std::string> listed;
    } cases[] = {
        // User applications by size; equal sizes keep the model's name order.
        { QString(), { "Delta", "Atlas", "Cinder", "Ember", "Maps", "Books" } },
        { QStringLiteral(" \t "), { "Delta", "Atlas", "Cinder", "Ember", "Maps", "Books" } },
        { QStringLiteral("  maps "), { "Maps" } },
        { QStringLiteral("MAPS"), { "Maps" } },
        // Only identifiers contain "example"; Cinder has none, so it can match by name only.
        { QStringLiteral("example"), { "Atlas", "Ember" } },
        { QStringLiteral("com.APPLE"), { "Maps", "Books" } },
        { QStringLiteral("e"), { "Delta", "Atlas", "Cinder", "Ember", "Maps", "Books" } },
        { QStringLiteral("nothing like it"), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(names(filteredApps(installed(), c.query)), c.listed);
    }
}

TEST(ApplicationListRulesTest, EqualSizesKeepTheirOrderWhateverItIs)
{
    std::vector<InstalledApp> apps = installed();
    std::reverse(apps.begin(), apps.end());
    EXPECT_EQ(names(filteredApps(apps, QString())),
        (std::vector<std::string> { "Delta", "Ember", "Cinder", "Atlas", "Maps", "Books" }));
}

TEST(ApplicationListRulesTest, FooterCountsListedThenAll)
{
    EXPECT_EQ(countFooterText(3, 120), QStringLiteral("3 of 120 applications"));
    EXPECT_EQ(countFooterText(0, 0), QStringLiteral("0 of 0 applications"));
}

TEST(ApplicationListRulesTest, TheChoiceIsMatchedByTheBundlesPath)
{
    const InstalledApp first = makeApp({ .name = "Atlas", .bundleID = "com.example.atlas" });
    InstalledApp copy = first;
    copy.url = "/home/someone/Applications/Atlas.app";
    ASSERT_EQ(copy.id, first.id);

    EXPECT_TRUE(isChosen(first, first));
    EXPECT_FALSE(isChosen(copy, first));
    EXPECT_FALSE(isChosen(first, std::nullopt));
    InstalledApp measuredAgain = first;
    measuredAgain.byteCount = 42;
    EXPECT_TRUE(isChosen(measuredAgain, first));
}

TEST(ApplicationListRulesTest, RowTexts)
{
    EXPECT_EQ(versionText("2.4.1"), QStringLiteral("v2.4.1"));
    EXPECT_DOUBLE_EQ(rowOpacity(makeApp({ .name = "Maps", .isSystemOwned = true })), 0.65);
    EXPECT_DOUBLE_EQ(rowOpacity(makeApp({ .name = "Atlas" })), 1.0);
    EXPECT_EQ(nameText(makeApp({ .name = "Zoë" })), QStringLiteral("Zoë"));

    const std::pair<InstalledApp::Kind, std::optional<QString>> badges[] = {
        { InstalledApp::Kind::bundle, std::nullopt },
        { InstalledApp::Kind::appImage, QStringLiteral("AppImage") },
        { InstalledApp::Kind::flatpak, QStringLiteral("Flatpak") },
        { InstalledApp::Kind::homeInstall, std::nullopt },
        { InstalledApp::Kind::systemPackage, std::nullopt },
    };
    for (const auto& [kind, badge] : badges) {
        InstalledApp app = makeApp({ .name = "Tool" });
        app.kind = kind;
        EXPECT_EQ(kindBadgeText(app), badge) << static_cast<int>(kind);
    }
}

} // namespace
} // namespace vexo::uitest::apps
