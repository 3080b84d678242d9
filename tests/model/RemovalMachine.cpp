/*
 * Builds a small home and system tree on disk, with two application bundles and their leftovers,
 * and drives an AppModel over it for removal tests. The constructor only writes files and leaves
 * the model alone. loadApp runs the asynchronous load to its end and picks an application by name,
 * and inspect hands that application to the removal inspection.
 */
#include "RemovalMachine.h"

#include "qtsupport/EventLoop.h"
#include "support/UninstallerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vexo::test {

RemovalMachine::RemovalMachine()
{
    const TempDir& dir = fixture.tempDir();
    makeBundle(dir, "root/Applications/Foo.app",
        { { "CFBundleIdentifier", "com.example.foo" }, { "CFBundleName", "Foo" } }, PlistFormat::xml);
    makeBundle(dir, "home/Applications/Bar.app",
        { { "CFBundleIdentifier", "com.example.bar" }, { "CFBundleName", "Bar" } }, PlistFormat::binary);
    dir.writeFile("home/Library/Caches/com.example.foo/cache.db", std::string(30000, 'c'));
    dir.writeFile("home/Library/Preferences/com.example.foo.plist", std::string(500, 'p'));
    dir.writeFile("home/Library/Application Support/Foo/data", std::string(20000, 'd'));
    dir.writeFile("home/Library/Logs/com.example.foo/run.log", std::string(800, 'l'));
    dir.writeFile("home/Library/Caches/com.example.bar/cache.db", std::string(9000, 'b'));
    dir.writeFile("home/.local/share/VexoCleaner/protected-paths.txt", fooLogs() + "\n");
}

InstalledApp RemovalMachine::loadApp(const std::string& name)
{
    EXPECT_TRUE(finishes(model().loadInstalledApps()));
    const auto& apps = model().installedApps();
    const auto found
        = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.name == name; });
    EXPECT_NE(found, apps.end()) << name;
    // gtest's ASSERT macros return without a value, so they can't be used in this function. A
    // missing name records a failure and yields an empty InstalledApp instead of dereferencing
    // end().
    return found == apps.end() ? InstalledApp {} : *found;
}

void RemovalMachine::inspect(const std::string& name)
{
    const InstalledApp app = loadApp(name);
    EXPECT_TRUE(finishes(model().inspectForRemoval(app)));
}

QStringList RemovalMachine::logTexts()
{
    return test::logTexts(model());
}

} // namespace vexo::test
