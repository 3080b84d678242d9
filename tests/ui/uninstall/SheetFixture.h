#pragma once

#include "ui/harness/UiTest.h"

#include "app/ui/home/SimpleUninstallSheet.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace vexo::ui {
class Alert;
}

namespace vexo::uitest {

// The removal sheet over the real model on a fixture machine:
// - Big (com.example.big, about 300 KB) in root/Applications, with a cache
//   in the home (certain, so preselected);
// - Atlas and Cobalt (equal sizes) in root/Applications and the home's
//   Applications;
// - Clock in root/System/Applications (system-owned) and this program
//   ("Vexo Cleaner", ownBundleID) in root/Applications, neither listed.
class SheetTest : public UiTest {
protected:
    static constexpr const char* ownBundleID = "org.example.vexo-cleaner";

    void SetUp() override;
    void TearDown() override;

    // Builds the fixture's applications (SetUp does, unless a test empties them).
    void plantApplications();
    std::string bigBundle() const;
    std::string bigCache() const;
    std::string trashFiles() const;

    // Opens a new sheet over the host window and waits for its list (or,
    // with `waitForList` false, returns at once).
    ui::SimpleUninstallSheet& openSheet(bool waitForList = true);
    // The names of the listed rows, top to bottom.
    std::vector<std::string> rowNames() const;
    // Presses "Remove" on the row of the app with this name; the confirmation opens.
    ui::Alert* pressRemove(const std::string& name);
    void answer(ui::Alert* confirmation, bool isConfirmed);
    // Waits until the sheet leaves the removing step.
    ::testing::AssertionResult finishesRemoving();
    // The visible face of the sheet.
    QWidget* currentFace() const;

    QWidget host;
    QPointer<ui::SimpleUninstallSheet> sheet;
    // Sheets open with motion reduced unless a test watches it.
    bool reducesMotion = true;
};

} // namespace vexo::uitest
