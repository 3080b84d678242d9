#include "ui/harness/ScreenReaderEvents.h"
#include "ui/harness/UiTest.h"

#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace vexo::uitest {
namespace {

using namespace ui;

using AccessibleChangesTest = UiTest;

// A text set again as it was tells a screen reader nothing; a new one tells it once.
TEST_F(AccessibleChangesTest, ANameOrDescriptionIsToldOnlyWhenItChanges)
{
    QPushButton button(QStringLiteral("Empty Trash"));
    button.setAccessibleName(QStringLiteral("Empty Trash"));
    button.setAccessibleDescription(QStringLiteral("12 MB"));
    struct Case {
        const char* what;
        std::function<void()> set;
        int events;
    };
    const std::vector<Case> cases {
        { "the same name", [&] { setAccessibleNameIfChanged(&button, QStringLiteral("Empty Trash")); }, 0 },
        { "the same description", [&] { setAccessibleDescriptionIfChanged(&button, QStringLiteral("12 MB")); }, 0 },
        { "a new name", [&] { setAccessibleNameIfChanged(&button, QStringLiteral("Trash is empty")); }, 1 },
        { "a new description", [&] { setAccessibleDescriptionIfChanged(&button, QStringLiteral("0 KB")); }, 1 },
    };
    for (const Case& change : cases) {
        ScreenReaderEvents heard;
        change.set();
        EXPECT_EQ(heard.eventCount(), change.events) << change.what << ": " << heard.eventBreakdown().toStdString();
    }
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Trash is empty"));
    EXPECT_EQ(button.accessibleDescription(), QStringLiteral("0 KB"));
}

// A card disabled whole tells a reader nothing of its labels, rows and
// controls, shown or folded away; they still look and read disabled.
TEST_F(AccessibleChangesTest, APartSwitchedWholeTellsAReaderNothingButItsFocus)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* elsewhere = new QPushButton(QStringLiteral("Preview cleanup"));
    auto* card = new QWidget;
    column->addWidget(elsewhere);
    column->addWidget(card);
    auto* cardColumn = new QVBoxLayout(card);
    auto* label = new TextLabel(QStringLiteral("What to clean"), TextStyle::body, ThemeColor::primary);
    auto* shown = new QPushButton(QStringLiteral("Choose…"));
    auto* folded = new QWidget;
    auto* foldedBox = new QCheckBox(QStringLiteral("Application caches"), folded);
    cardColumn->addWidget(label);
    cardColumn->addWidget(shown);
    cardColumn->addWidget(folded);
    folded->hide();
    tellEnabledChangesOfFocusOnly(card);
    // One made afterwards is followed too.
    auto* later = new QPushButton(QStringLiteral("Recommended selection"));
    cardColumn->addWidget(later);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    elsewhere->setFocus();

    for (const bool enabled : { false, true }) {
        ScreenReaderEvents heard;
        card->setEnabled(enabled);
        EXPECT_EQ(heard.eventCount(), 0) << heard.eventBreakdown().toStdString();
        for (QWidget* widget : { static_cast<QWidget*>(label), static_cast<QWidget*>(shown),
                 static_cast<QWidget*>(foldedBox), static_cast<QWidget*>(later) }) {
            EXPECT_EQ(widget->isEnabled(), enabled);
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->state().disabled, !enabled) << widget->metaObject()->className();
        }
    }
}

} // namespace
} // namespace vexo::uitest
