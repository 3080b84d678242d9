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
#include "app/ui/workspace/AdvancedView.h"
#include "qtsupport/EventLoop.h"

#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLineEdit>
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
};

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
