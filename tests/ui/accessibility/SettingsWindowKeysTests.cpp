#include "ui/accessibility/ProgramFixture.h"
#include "ui/harness/AccessibleTree.h"
#include "ui/harness/Keyboard.h"

#include "app/model/AppModel.h"
#include "app/shell/SettingsWindow.h"
#include "qtsupport/EventLoop.h"

#include <QAccessible>
#include <QWidget>

namespace vexo::uitest {
namespace {

using SettingsWindowKeysTest = ProgramTest;

TEST_F(SettingsWindowKeysTest, TheWindowIsADialogNamedSettings)
{
    startProgram();
    shell().showSettings();
    settle();
    QWidget* settings = shell().settingsWindow();
    ASSERT_NE(settings, nullptr);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(settings);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(roleName(window->role()).toStdString(), roleName(QAccessible::Dialog).toStdString());
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Settings");
}

TEST_F(SettingsWindowKeysTest, EscapeAndCtrlWCloseIt)
{
    startProgram();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } closers[] = { { Qt::Key_Escape, Qt::NoModifier, "Escape" }, { Qt::Key_W, Qt::ControlModifier, "Ctrl+W" } };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.name);
        shell().showSettings();
        settle();
        QWidget* settings = shell().settingsWindow();
        ASSERT_NE(settings, nullptr);
        activate(*settings);
        // From a control inside, as a keyboard user is.
        pressKey(Qt::Key_Tab);
        pressKey(closer.key, closer.modifiers);
        settle();
        EXPECT_FALSE(settings->isVisible());
        EXPECT_TRUE(mainWindow().isVisible());
    }
}

} // namespace
} // namespace vexo::uitest
