#include "ui/harness/Keyboard.h"
#include "ui/harness/UiTest.h"

#include "app/ui/kit/access/AccessibleRows.h"
#include "app/ui/kit/widgets/FullHeightListView.h"

#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

// A painted list of a few rows, each with a spoken text that says more than
// its display text, in a window of its own.
class AccessibleRowsTest : public UiTest {
protected:
    AccessibleRowsTest()
    {
        for (const char* name : { "alpha", "beta", "gamma" })
            model.appendRow(row(QString::fromLatin1(name)));
        list.setItemDelegate(new QStyledItemDelegate(&list));
        list.setModel(&model);
        list.setAccessibleName(QStringLiteral("Letters"));
        list.setRowActions([this](int row) {
            const QString name = model.item(row)->text();
            return std::vector<RowAction> {
                { QAccessibleActionInterface::pressAction(), QStringLiteral("Open"),
                    [this, name] { pressed << name; } },
                { QStringLiteral("copyName"), QStringLiteral("Copy name"), [this, name] { copied << name; } },
            };
        });
        list.resize(300, 200);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    static QStandardItem* row(const QString& name)
    {
        auto* item = new QStandardItem(name);
        item->setData(name + QStringLiteral(", a letter"), Qt::AccessibleTextRole);
        item->setData(QStringLiteral("of the Greek alphabet"), Qt::AccessibleDescriptionRole);
        return item;
    }

    QAccessibleInterface* rows() { return QAccessible::queryAccessibleInterface(&list); }

    QStandardItemModel model;
    FullHeightListView list;
    QStringList pressed;
    QStringList copied;
};

TEST_F(AccessibleRowsTest, TheListIsNamedAndEachRowReadsItsSpokenText)
{
    QAccessibleInterface* interface = rows();
    EXPECT_EQ(interface->role(), QAccessible::List);
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Letters"));
    ASSERT_EQ(interface->childCount(), 3);
    for (int index = 0; index < 3; ++index) {
        QAccessibleInterface* child = interface->child(index);
        EXPECT_EQ(child->role(), QAccessible::ListItem);
        EXPECT_EQ(child->text(QAccessible::Name), model.item(index)->text() + QStringLiteral(", a letter"));
        EXPECT_EQ(child->text(QAccessible::Description), QStringLiteral("of the Greek alphabet"));
        EXPECT_EQ(child->parent()->object(), &list);
        EXPECT_EQ(interface->indexOfChild(child), index);
        // The same element each time it is asked for.
        EXPECT_EQ(interface->child(index), child);
        const QRect place = child->rect();
        EXPECT_EQ(interface->childAt(place.center().x(), place.center().y()), child);
    }
}

TEST_F(AccessibleRowsTest, RowsFollowTheModelAsItChanges)
{
    QAccessibleInterface* beta = rows()->child(1);
    const QAccessible::Id betaID = QAccessible::uniqueId(beta);

    // A row added above moves beta down, still the same element.
    model.insertRow(0, row(QStringLiteral("omega")));
    EXPECT_EQ(rows()->child(2), beta);
    EXPECT_EQ(rows()->indexOfChild(beta), 2);
    EXPECT_EQ(rows()->child(0)->text(QAccessible::Name), QStringLiteral("omega, a letter"));

    // Gone with its row: the element a screen reader held turns invalid.
    model.removeRow(2);
    EXPECT_EQ(QAccessible::accessibleInterface(betaID), nullptr);
    EXPECT_EQ(rows()->childCount(), 3);
    EXPECT_EQ(rows()->child(2)->text(QAccessible::Name), QStringLiteral("gamma, a letter"));

    model.clear();
    EXPECT_EQ(rows()->childCount(), 0);
    EXPECT_EQ(rows()->child(0), nullptr);
}

TEST_F(AccessibleRowsTest, ChosenCheckedAndFocusedAreStates)
{
    model.item(1)->setData(true, chosenRowRole);
    model.item(2)->setCheckable(true);
    model.item(2)->setCheckState(Qt::Checked);
    list.setFocus(Qt::TabFocusReason);
    list.setCurrentIndex(model.index(2, 0));

    const QAccessible::State alpha = rows()->child(0)->state();
    const QAccessible::State beta = rows()->child(1)->state();
    const QAccessible::State gamma = rows()->child(2)->state();
    EXPECT_FALSE(alpha.selected);
    EXPECT_TRUE(beta.selectable && beta.selected);
    EXPECT_TRUE(gamma.checkable && gamma.checked);
    EXPECT_TRUE(gamma.focused);
    EXPECT_FALSE(alpha.focused);
    EXPECT_EQ(rows()->focusChild(), rows()->child(2));
}

TEST_F(AccessibleRowsTest, ActionsRunOnTheirRowAndReturnDoesThePressOne)
{
    QAccessibleActionInterface* actions = rows()->child(1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(),
        (QStringList { QAccessibleActionInterface::pressAction(), QStringLiteral("copyName") }));
    EXPECT_EQ(actions->localizedActionName(QStringLiteral("copyName")), QStringLiteral("Copy name"));
    actions->doAction(QStringLiteral("copyName"));
    actions->doAction(QStringLiteral("noSuchAction"));
    EXPECT_EQ(copied, QStringList { QStringLiteral("beta") });
    EXPECT_TRUE(pressed.isEmpty());

    activate(list);
    list.setFocus(Qt::TabFocusReason);
    list.setCurrentIndex(model.index(2, 0));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(pressed, QStringList { QStringLiteral("gamma") });
}

TEST_F(AccessibleRowsTest, ShiftF10OpensTheMenuOfTheKeyboardsRow)
{
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menus(&list, &QWidget::customContextMenuRequested);
    activate(list);
    list.setFocus(Qt::TabFocusReason);
    list.setCurrentIndex(model.index(1, 0));
    pressKey(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(list.indexAt(menus.front().front().toPoint()), model.index(1, 0));
}

} // namespace
} // namespace vexo::uitest
