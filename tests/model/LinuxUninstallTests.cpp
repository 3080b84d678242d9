#include "qtsupport/EventLoop.h"
#include "qtsupport/LinuxDesktopFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace vexo {
namespace {

using Files = std::map<std::string, std::string>;

InstalledApp listed(AppModel& model, const std::string& name)
{
    const auto& apps = model.installedApps();
    const auto found
        = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.name == name; });
    EXPECT_NE(found, apps.end()) << name;
    return found == apps.end() ? InstalledApp {} : *found;
}

// Removes the application the way the removal sheet does: itself and the
// leftovers the model ticks.
void removeWithTickedLeftovers(AppModel& model, const InstalledApp& app)
{
    ASSERT_TRUE(test::finishes(model.inspectForRemoval(app)));
    model.setIncludeApplicationBundle(true);
    model.refreshUninstallPreview();
    ASSERT_TRUE(test::finishes(model.performUninstall()));
}

// `before` without the files under any of `removed`.
Files without(Files before, const std::set<std::string>& removed)
{
    std::erase_if(before, [&removed](const auto& file) {
        return std::any_of(removed.begin(), removed.end(),
            [&file](const std::string& path) { return file.first == path || file.first.starts_with(path + "/"); });
    });
    return before;
}

TEST(ModelLinuxUninstall, EachKindIsRemovedWithItsCertainLeftoversAndNothingElse)
{
    test::LinuxDesktopFixture desktop;
    AppModel& model = desktop.model();
    ASSERT_TRUE(test::finishes(model.loadInstalledApps()));
    EXPECT_EQ(model.appsError(), std::nullopt);
    ASSERT_EQ(model.installedApps().size(), 4U);
    Files files = desktop.homeFiles();

    struct Removal {
        std::string name;
        std::set<std::string> movedToTheTrash;
        std::size_t uninstalled = 0;
        // What the flatpak stand-in removed of its own installation.
        std::set<std::string> uninstalledByFlatpak = {};
    };
    const std::vector<Removal> removals = {
        { "Foo",
            { "Applications/Foo-2.1.0-x86_64.AppImage", ".config/com.example.Foo",
                ".local/share/applications/com.example.Foo.desktop",
                ".local/share/icons/hicolor/256x256/apps/com.example.Foo.png" } },
        { "Notes", { ".var/app/org.example.Notes" }, 1, { ".local/share/flatpak/app/org.example.Notes" } },
        { "Painter",
            { "opt/Painter", ".config/painter", ".local/state/painter", ".local/share/applications/painter.desktop" } },
    };
    for (const auto& [name, removed, uninstalled, byFlatpak] : removals) {
        removeWithTickedLeftovers(model, listed(model, name));
        ASSERT_TRUE(model.uninstallReport()) << name;
        EXPECT_TRUE(model.uninstallReport()->failed().empty()) << name;
        EXPECT_EQ(model.uninstallReport()->removed().size(), removed.size() + uninstalled) << name;
        EXPECT_EQ(model.uninstallReport()->uninstalled().size(), uninstalled) << name;
        // Everything else is byte for byte as it was.
        files = without(without(files, removed), byFlatpak);
        EXPECT_EQ(desktop.homeFiles(), files) << name;
        EXPECT_FALSE(std::any_of(model.installedApps().begin(), model.installedApps().end(),
            [&name](const InstalledApp& app) { return app.name == name; }))
            << name;
    }
    // Flatpak was asked once, for the one Flatpak application.
    EXPECT_EQ(desktop.flatpakCalls(),
        (std::vector<std::vector<std::string>> { { "uninstall", "--noninteractive", "--user", "org.example.Notes" } }));
    // The system's package stays, and stays listed.
    EXPECT_EQ(model.installedApps().size(), 1U);
    EXPECT_TRUE(model.installedApps().front().isSystemOwned);
    EXPECT_EQ(model.removedAppNames(),
        (QStringList { QStringLiteral("Painter"), QStringLiteral("Notes"), QStringLiteral("Foo") }));
}

TEST(ModelLinuxUninstall, TheLogSaysTheFlatpakWasUninstalledAndTheRestMoved)
{
    test::LinuxDesktopFixture desktop;
    AppModel& model = desktop.model();
    ASSERT_TRUE(test::finishes(model.loadInstalledApps()));
    removeWithTickedLeftovers(model, listed(model, "Notes"));

    QStringList lines;
    for (const LogLine& line : model.log())
        lines.append(line.text);
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("  uninstalled with Flatpak 1/2 — "))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Notes: uninstalled with Flatpak ("))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral(" freed), 1 moved to the Trash ("))) << all.toStdString();
    ASSERT_EQ(model.uninstallReport()->uninstalled().size(), 1U);
    EXPECT_TRUE(model.uninstallReport()->uninstalled().front().url.ends_with(
        "/home/.local/share/flatpak/app/org.example.Notes"));
}

TEST(ModelLinuxUninstall, AFailingFlatpakLeavesTheApplicationListedAndItsDataInPlace)
{
    test::LinuxDesktopFixture desktop;
    desktop.makeFlatpakFail("error: Flatpak system operation Uninstall not allowed for user\n");
    AppModel& model = desktop.model();
    ASSERT_TRUE(test::finishes(model.loadInstalledApps()));
    const Files before = desktop.homeFiles();
    removeWithTickedLeftovers(model, listed(model, "Notes"));

    ASSERT_TRUE(model.uninstallReport());
    EXPECT_TRUE(model.uninstallReport()->removed().empty());
    ASSERT_EQ(model.uninstallReport()->failed().size(), 1U);
    EXPECT_EQ(model.uninstallReport()->failed().front().error,
        "error: Flatpak system operation Uninstall not allowed for user");
    EXPECT_EQ(
        model.uninstallNotice(), QStringLiteral("1 item(s) could not be removed. Each one is listed with its reason."));
    EXPECT_EQ(desktop.homeFiles(), before);
    EXPECT_EQ(listed(model, "Notes").name, "Notes");
    EXPECT_TRUE(model.removedAppNames().isEmpty());
}

} // namespace
} // namespace vexo
