#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "app/ui/apps/ApplicationColumn.h"
#include "app/ui/apps/LeftoverRow.h"
#include "app/ui/apps/LeftoversCard.h"
#include "app/ui/apps/RemovalActionBar.h"
#include "app/ui/apps/RemovalDetailColumn.h"
#include "app/ui/apps/TintedButton.h"
#include "app/ui/apps/UninstallView.h"
#include "app/ui/clean/CheckRow.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/workspace/AdvancedView.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "qtsupport/EventLoop.h"

#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using namespace ui;

// What a screen reader does to a check box: its Toggle action, which changes
// the tick without a click.
void toggleByScreenReader(QAbstractButton* box)
{
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(element, nullptr);
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
        << box->objectName().toStdString();
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

class ToggleActionTest : public ProgramTest {
protected:
    ToggleActionTest() { startProgram(); }

    ui::apps::UninstallView& inspectAtlasOnScreen()
    {
        auto* removal = qobject_cast<ui::apps::UninstallView*>(&showScreen(Screen::uninstall));
        EXPECT_NE(removal, nullptr);
        inspectAtlas();
        return *removal;
    }

    bool wasTrashed(const std::string& name) const
    {
        const std::vector<std::string> trashed = trashedNames();
        return std::find(trashed.begin(), trashed.end(), name) != trashed.end();
    }

    // Details, Clean, "Choose…", as a person gets there.
    ui::CleanTargetPicker& openPicker()
    {
        auto* clean = qobject_cast<ui::CleanView*>(&showScreen(Screen::clean));
        EXPECT_NE(clean, nullptr);
        ui::CleanTargetPicker& picker = *clean->picker();
        QTest::mouseClick(picker.chooseButton(), Qt::LeftButton);
        settle();
        EXPECT_TRUE(picker.isExpanded());
        return picker;
    }

    QVariant storedSelection() const { return fixture.defaults->value(QStringLiteral("enabledCleanupTargets")); }
};

TEST_F(ToggleActionTest, AKindUntickedInThePickerIsNeitherCountedNorStoredNorCleaned)
{
    ui::CleanTargetPicker& picker = openPicker();
    ui::CheckRow* caches = picker.row("user-caches");
    ASSERT_NE(caches, nullptr);
    ASSERT_TRUE(caches->isChecked());
    const QString summaryBefore = picker.summaryText();
    const QVariant storedBefore = storedSelection();

    toggleByScreenReader(caches->checkBox());
    settle();
    EXPECT_FALSE(caches->isChecked());
    EXPECT_FALSE(model().enabledTargetIDs().contains("user-caches"));
    EXPECT_NE(picker.summaryText(), summaryBefore) << "the summary counts one fewer";
    EXPECT_NE(storedSelection(), storedBefore) << "the settings file keeps the choice";

    // The next cleanup leaves that kind alone.
    ASSERT_TRUE(test::finishes(model().startClean(CleanRunKind::clean)));
    settle();
    EXPECT_TRUE(fs::exists(junkCache()));

    // Toggled back on, it is counted and cleaned again.
    toggleByScreenReader(caches->checkBox());
    settle();
    EXPECT_TRUE(caches->isChecked());
    EXPECT_TRUE(model().enabledTargetIDs().contains("user-caches"));
    EXPECT_EQ(picker.summaryText(), summaryBefore);

    // "Recommended selection" and the boxes agree afterwards.
    toggleByScreenReader(caches->checkBox());
    settle();
    QTest::mouseClick(picker.recommendedButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(model().enabledTargetIDs(), AppModel::defaultEnabledTargetIDs());
    for (const EngineTarget& target : EngineCatalog::presentUserTargets())
        EXPECT_EQ(picker.row(target.id)->isChecked(), model().enabledTargetIDs().contains(target.id)) << target.id;
}

// Every box of the picker, the shared locations' group among them, changes
// the selection as a click does when a screen reader toggles it.
TEST_F(ToggleActionTest, EveryBoxOfThePickerActsOnTheSelectionWhenToggled)
{
    ui::CleanTargetPicker& picker = openPicker();
    model().setIncludeSystemLocations(true);
    settle();
    std::vector<std::string> ids;
    for (const auto* targets : { &EngineCatalog::presentUserTargets(), &EngineCatalog::presentAdministratorTargets() }) {
        for (const EngineTarget& target : *targets)
            ids.push_back(target.id);
    }
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        ui::CheckRow* row = picker.row(id);
        ASSERT_NE(row, nullptr) << id;
        for (int turn = 0; turn < 2; ++turn) {
            const bool wasSelected = model().enabledTargetIDs().contains(id);
            ASSERT_EQ(row->isChecked(), wasSelected) << id;
            toggleByScreenReader(row->checkBox());
            settle();
            EXPECT_EQ(model().enabledTargetIDs().contains(id), !wasSelected) << id;
            EXPECT_EQ(row->isChecked(), !wasSelected) << id;
        }
    }

    // The group: mixed asks for every shared location, as a click does;
    // checked turns the group off.
    const auto& shared = EngineCatalog::presentAdministratorTargets();
    ui::CheckRow* group = picker.systemToggle();
    std::set<std::string> one = model().enabledTargetIDs();
    for (const EngineTarget& target : shared)
        one.erase(target.id);
    one.insert(shared.front().id);
    model().setEnabledTargetIDs(one);
    settle();
    ASSERT_EQ(group->checkState(), Qt::PartiallyChecked);
    toggleByScreenReader(group->checkBox());
    settle();
    EXPECT_TRUE(model().includeSystemLocations());
    for (const EngineTarget& target : shared)
        EXPECT_TRUE(model().enabledTargetIDs().contains(target.id)) << target.id;
    EXPECT_EQ(group->checkState(), Qt::Checked);
    toggleByScreenReader(group->checkBox());
    settle();
    EXPECT_FALSE(model().includeSystemLocations());
    EXPECT_EQ(group->checkState(), Qt::Unchecked);
    toggleByScreenReader(group->checkBox());
    settle();
    EXPECT_TRUE(model().includeSystemLocations());
}

TEST_F(ToggleActionTest, AnUntickedLeftoverIsNeitherCountedNorRemoved)
{
    ui::apps::UninstallView& removal = inspectAtlasOnScreen();
    ui::apps::LeftoverRow* preferences = removal.detailColumn()->leftovers()->row(atlasPreferences());
    ASSERT_NE(preferences, nullptr);
    ASSERT_TRUE(preferences->isTicked());
    const std::string titleBefore = removal.detailColumn()->actionBar()->titleText().toStdString();

    toggleByScreenReader(preferences->checkBox());
    settle();
    EXPECT_FALSE(preferences->isTicked());
    EXPECT_FALSE(model().selectedUninstallCandidateIDs().contains(preferences->candidate().id()));
    EXPECT_NE(removal.detailColumn()->actionBar()->titleText().toStdString(), titleBefore)
        << "the footer counts one fewer";

    const int statusCallsBefore = statusCalls();
    QTest::mouseClick(removal.detailColumn()->actionBar()->moveButton(), Qt::LeftButton);
    waitForRemovalEnd(statusCallsBefore);
    EXPECT_TRUE(wasTrashed("Atlas.app"));
    EXPECT_FALSE(wasTrashed("com.example.atlas.plist"));
    EXPECT_TRUE(fs::exists(atlasPreferences()));
}

TEST_F(ToggleActionTest, TheApplicationItselfStaysWhenItsToggleIsTurnedOff)
{
    ui::apps::UninstallView& removal = inspectAtlasOnScreen();
    QCheckBox* bundle = removal.detailColumn()->leftovers()->bundleToggle();
    ASSERT_TRUE(bundle->isChecked());

    toggleByScreenReader(bundle);
    settle();
    EXPECT_FALSE(bundle->isChecked());
    EXPECT_FALSE(model().includeApplicationBundle());

    const int statusCallsBefore = statusCalls();
    QTest::mouseClick(removal.detailColumn()->actionBar()->moveButton(), Qt::LeftButton);
    waitForRemovalEnd(statusCallsBefore);
    EXPECT_FALSE(wasTrashed("Atlas.app"));
    EXPECT_TRUE(fs::exists(atlasBundle()));
    EXPECT_TRUE(wasTrashed("com.example.atlas.plist"));
}

TEST_F(ToggleActionTest, EverySettingsToggleIsStoredWhenAScreenReaderTogglesIt)
{
    int toggles = 0;
    forEachSettingsTab([&](QWidget& settings, const QString& tab) {
        for (QCheckBox* box : settings.findChildren<QCheckBox*>()) {
            if (!box->isVisible() || !box->isEnabled())
                continue;
            ++toggles;
            const QHash<QString, QVariant> before = fixture.defaults->values();
            const bool wasTicked = box->isChecked();
            toggleByScreenReader(box);
            settle();
            EXPECT_NE(box->isChecked(), wasTicked) << tab.toStdString() << ": " << box->objectName().toStdString();
            EXPECT_NE(fixture.defaults->values(), before)
                << tab.toStdString() << ": " << box->objectName().toStdString() << " was not stored";
        }
    });
    EXPECT_GT(toggles, 0);
}

TEST_F(ToggleActionTest, CtrlBackspaceInTheFilterDeletesAWordAndRemovesNothing)
{
    ui::apps::UninstallView& removal = inspectAtlasOnScreen();
    ASSERT_TRUE(removal.detailColumn()->actionBar()->moveButton()->isEnabled());
    QLineEdit* filter = removal.appColumn()->filterField();
    activate(mainWindow());
    filter->setFocus(Qt::TabFocusReason);
    typeText(QStringLiteral("Atl"));
    const int statusCallsBefore = statusCalls();
    pressKey(Qt::Key_Backspace, Qt::ControlModifier);
    settle();
    EXPECT_EQ(filter->text().toStdString(), "") << "the word is deleted";
    EXPECT_FALSE(model().isRunning());
    EXPECT_EQ(statusCalls(), statusCallsBefore);
    EXPECT_TRUE(fs::exists(atlasBundle()));
    EXPECT_TRUE(trashedNames().empty());

    // Away from the field the shortcut still moves the application.
    removal.appColumn()->listView()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Backspace, Qt::ControlModifier);
    waitForRemovalEnd(statusCallsBefore);
    EXPECT_TRUE(wasTrashed("Atlas.app"));
}

} // namespace
} // namespace vexo::uitest
