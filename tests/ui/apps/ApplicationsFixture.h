#pragma once

#include "ui/workspace/WorkspaceFixture.h"

#include "app/ui/apps/UninstallView.h"

#include <QString>

class QAbstractButton;

#include <string>
#include <vector>

namespace vexo::ui::apps {
class LeftoverRow;
}

namespace vexo::uitest::apps {

// A fixture machine for the Applications screen, over the real model:
// - Atlas (com.example.atlas, v2.4.1), the largest user application, in the
//   machine's /Applications, with four leftovers in the home: its cache and
//   preferences (found by identifier), its Application Support folder (by
//   name) and its logs (by identifier, but listed in the protected paths);
// - Delta (com.example.delta) in the home's Applications, smaller;
// - Cinder (no identifier) and Ember (com.example.ember, v1.0), of equal
//   size, in /Applications;
// - Maps (com.apple.maps, v3.0) in /System/Applications, part of the system.
class ApplicationsScreenTest : public WorkspaceTest {
protected:
    ApplicationsScreenTest();
    // Over a bare machine, for a test that plants its own applications.
    struct BareMachine { };
    explicit ApplicationsScreenTest(BareMachine) { }

    std::string home() const { return fixture.home().toStdString(); }
    std::string root() const { return fixture.root().toStdString(); }
    std::string atlasBundle() const { return root() + "/Applications/Atlas.app"; }
    std::string atlasCache() const { return home() + "/Library/Caches/com.example.atlas"; }
    std::string atlasPreferences() const { return home() + "/Library/Preferences/com.example.atlas.plist"; }
    std::string atlasSupport() const { return home() + "/Library/Application Support/Atlas"; }
    std::string atlasLogs() const { return home() + "/Library/Logs/com.example.atlas"; }
    // The names in the home Trash's files folder, sorted.
    std::vector<std::string> trashedNames() const;

    // Opens the workspace at the window's default size, clicks its
    // Applications row as a person does and waits for the model's list.
    ui::apps::UninstallView& showScreen();
    ui::apps::UninstallView& screen() { return *screen_; }
    ui::AdvancedView& workspace() { return *view; }

    // The names of the listed rows, top to bottom.
    std::vector<std::string> listedNames() const;
    int rowOf(const std::string& name) const;
    // Clicks the row as a person does.
    void clickRow(const std::string& name);
    // Clicks the row and waits for the leftover search.
    void inspect(const std::string& name);
    void typeFilter(const QString& text);
    // Clicks a check box on its box, which a wide one's middle may miss.
    static void clickCheckBox(QAbstractButton* box);
    ui::apps::LeftoverRow* leftoverRow(const std::string& path) const;
    // Clicks "Move … to Trash" and waits until the run has ended.
    void removeAndWait();
    // Waits until a removal started with this many status snapshots taken
    // has ended, quiet status refresh included, so the model is at rest.
    void waitForRemovalEnd(int statusCallsBefore);
    int statusCalls() const;

private:
    ui::apps::UninstallView* screen_ = nullptr;
};

} // namespace vexo::uitest::apps
