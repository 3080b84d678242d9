#pragma once

#include "qtsupport/ModelFixture.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vexo::test {

// A fixture machine for the removal flow, over a ModelFixture:
// - Foo (com.example.foo, XML Info.plist) in root/Applications, with four
//   leftovers in the home: its cache and preferences (by identifier, so
//   certain), its Application Support folder (by name, so likely) and its
//   logs (by identifier, but listed in the protected paths);
// - Bar (com.example.bar, binary Info.plist) in the home's Applications,
//   with a cache.
struct RemovalMachine {
    RemovalMachine();

    AppModel& model() { return fixture.model(); }
    std::string home() const { return fixture.home().toStdString(); }
    std::string root() const { return fixture.root().toStdString(); }

    std::string fooBundle() const { return root() + "/Applications/Foo.app"; }
    std::string fooCache() const { return home() + "/Library/Caches/com.example.foo"; }
    std::string fooPreferences() const { return home() + "/Library/Preferences/com.example.foo.plist"; }
    std::string fooSupport() const { return home() + "/Library/Application Support/Foo"; }
    std::string fooLogs() const { return home() + "/Library/Logs/com.example.foo"; }
    std::string trash() const { return home() + "/.local/share/Trash"; }

    // Loads the applications and returns the one with this name (fails the
    // test when it is missing).
    InstalledApp loadApp(const std::string& name);
    // Loads the applications and inspects the one with this name.
    void inspect(const std::string& name);

    // The log's texts, oldest first.
    QStringList logTexts();

    ModelFixture fixture;
};

} // namespace vexo::test
