#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/clean/CheckRow.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "ui/harness/AccessibleTree.h"
#include "ui/harness/UiTest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace vexo::uitest {
namespace {

using ui::CleanTargetPicker;

class CleanPickerTest : public UiTest {
protected:
    CleanTargetPicker& picker()
    {
        if (!picker_) {
            picker_ = std::make_unique<CleanTargetPicker>(model());
            picker_->setFixedWidth(640);
            picker_->show();
        }
        return *picker_;
    }

    static std::size_t count(const std::set<std::string>& ids, const std::vector<EngineTarget>& targets)
    {
        return static_cast<std::size_t>(std::count_if(
            targets.begin(), targets.end(), [&ids](const EngineTarget& target) { return ids.contains(target.id); }));
    }

    QString summary(std::size_t selected, std::size_t total)
    {
        return QStringLiteral("%1 of %2 kinds of files selected").arg(selected).arg(total);
    }

    std::unique_ptr<CleanTargetPicker> picker_;
};

TEST_F(CleanPickerTest, TheSummaryCountsShownTargetsAndTheToggleAddsTheSharedOnes)
{
    const auto& users = EngineCatalog::presentUserTargets();
    const auto& administrators = EngineCatalog::presentAdministratorTargets();
    const std::set<std::string>& defaults = AppModel::defaultEnabledTargetIDs();
    const std::size_t users_on = count(defaults, users);
    const std::size_t administrators_on = count(defaults, administrators);
    ASSERT_GT(administrators_on, 0u);

    EXPECT_FALSE(picker().isExpanded());
    EXPECT_FALSE(picker().systemToggle()->isVisibleTo(&picker()));
    EXPECT_EQ(picker().summaryText(), summary(users_on, users.size()));
    EXPECT_EQ(picker().chooseButton()->text(), QStringLiteral("Choose…"));
    picker().chooseButton()->click();
    EXPECT_TRUE(picker().isExpanded());
    EXPECT_EQ(picker().chooseButton()->text(), QStringLiteral("Done"));

    // Off: the shared rows are greyed out but still show their selection.
    for (const EngineTarget& target : administrators) {
        ui::CheckRow* row = picker().row(target.id);
        ASSERT_NE(row, nullptr) << target.id;
        EXPECT_FALSE(row->isEnabled()) << target.id;
        EXPECT_EQ(row->isChecked(), defaults.contains(target.id)) << target.id;
    }

    picker().systemToggle()->checkBox()->click();
    EXPECT_TRUE(model().includeSystemLocations());
    EXPECT_EQ(picker().summaryText(), summary(users_on + administrators_on, users.size() + administrators.size()));
    for (const EngineTarget& target : administrators)
        EXPECT_TRUE(picker().row(target.id)->isEnabled()) << target.id;

    // A shared row now acts on the selection like any other.
    const std::string& shared = administrators.front().id;
    picker().row(shared)->checkBox()->click();
    EXPECT_EQ(model().enabledTargetIDs().contains(shared), !defaults.contains(shared));

    saveScreenshots(picker(), QStringLiteral("clean-picker"));
}

TEST_F(CleanPickerTest, SharedSystemFilesShowsWhetherAllSomeOrNoneOfItsLocationsAreTicked)
{
    const auto& shared = EngineCatalog::presentAdministratorTargets();
    ASSERT_GE(shared.size(), 2u);
    std::set<std::string> users;
    std::set<std::string> all;
    for (const EngineTarget& target : shared)
        all.insert(target.id);
    const auto with = [&users](std::set<std::string> ids) {
        ids.insert(users.begin(), users.end());
        return ids;
    };
    users = { "user-caches" };
    picker().setExpanded(true);
    ui::CheckRow* group = picker().systemToggle();
    const auto spokenMixed
        = [group] { return QAccessible::queryAccessibleInterface(group->checkBox())->state().checkStateMixed; };

    const struct {
        const char* title;
        bool isOn;
        std::set<std::string> ticked;
        Qt::CheckState shown;
    } cases[] = {
        { "off, whatever is ticked", false, all, Qt::Unchecked },
        { "on, every location ticked", true, all, Qt::Checked },
        { "on, one ticked", true, { shared.front().id }, Qt::PartiallyChecked },
        { "on, all but one ticked", true, { std::next(all.begin()), all.end() }, Qt::PartiallyChecked },
        { "on, none ticked", true, {}, Qt::Unchecked },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        model().setIncludeSystemLocations(c.isOn);
        model().setEnabledTargetIDs(with(c.ticked));
        EXPECT_EQ(group->checkState(), c.shown);
        EXPECT_EQ(spokenMixed(), c.shown == Qt::PartiallyChecked);
    }

    // A click on the mixed box ticks every shared location.
    model().setEnabledTargetIDs(with({ shared.front().id }));
    ASSERT_EQ(group->checkState(), Qt::PartiallyChecked);
    group->checkBox()->click();
    EXPECT_TRUE(model().includeSystemLocations());
    EXPECT_EQ(model().enabledTargetIDs(), with(all));
    EXPECT_EQ(group->checkState(), Qt::Checked);
    EXPECT_FALSE(spokenMixed());

    // Checked, a click turns the group off; the ticks stay for next time.
    group->checkBox()->click();
    EXPECT_FALSE(model().includeSystemLocations());
    EXPECT_EQ(model().enabledTargetIDs(), with(all));
    EXPECT_EQ(group->checkState(), Qt::Unchecked);

    // Off with some ticked, a click turns it on with those: mixed.
    model().setEnabledTargetIDs(with({ shared.front().id }));
    group->checkBox()->click();
    EXPECT_TRUE(model().includeSystemLocations());
    EXPECT_EQ(model().enabledTargetIDs(), with({ shared.front().id }));
    EXPECT_EQ(group->checkState(), Qt::PartiallyChecked);

    // On with none ticked, a click ticks them all rather than doing nothing.
    model().setEnabledTargetIDs(with({}));
    ASSERT_EQ(group->checkState(), Qt::Unchecked);
    group->checkBox()->click();
    EXPECT_EQ(model().enabledTargetIDs(), with(all));
    EXPECT_EQ(group->checkState(), Qt::Checked);
}

TEST_F(CleanPickerTest, TheTrashAddsItsNoteAndBothBadgesShow)
{
    picker().setExpanded(true);
    ui::CheckRow* trash = picker().row("trash");
    ASSERT_NE(trash, nullptr);
    EXPECT_FALSE(trash->isChecked());
    EXPECT_EQ(trash->badgeTexts(), QStringList { QStringLiteral("Permanent") });
    EXPECT_FALSE(picker().summaryText().contains(QStringLiteral("Trash")));

    // A press on the row's text toggles it, like a press on the box.
    QTest::mouseClick(trash, Qt::LeftButton, {}, QPoint(trash->width() - 4, trash->height() / 2));
    EXPECT_TRUE(model().enabledTargetIDs().contains("trash"));
    EXPECT_TRUE(trash->isChecked());
    EXPECT_TRUE(picker().summaryText().endsWith(QStringLiteral(" · includes emptying the Trash")));

    trash->checkBox()->click();
    EXPECT_FALSE(model().enabledTargetIDs().contains("trash"));
    EXPECT_FALSE(picker().summaryText().contains(QStringLiteral("Trash")));

    for (const EngineTarget& target : EngineCatalog::allTargets()) {
        if (!target.isSafeByDefault && EngineCatalog::hasLocationOnThisSystem(target)) {
            EXPECT_EQ(picker().row(target.id)->badgeTexts().value(0), QStringLiteral("Check first")) << target.id;
        }
    }
}

// A screen reader hears a row's detail with its box, when that box has the
// focus; the labels that show the texts are not read again as the panel's
// loose text, which came all at once when the focus entered it.
TEST_F(CleanPickerTest, EachBoxIsDescribedByItsDetailAndNoRowTextIsLoose)
{
    picker().setExpanded(true);
    std::vector<std::pair<ui::CheckRow*, QString>> rows { { picker().systemToggle(),
        translated("Caches, logs and temporary files used by every account on this Mac. Needs your Mac's login "
                   "password.") } };
    for (const auto* targets :
        { &EngineCatalog::presentUserTargets(), &EngineCatalog::presentAdministratorTargets() }) {
        for (const EngineTarget& target : *targets)
            rows.emplace_back(picker().row(target.id), translated(QString::fromStdString(target.detail)));
    }
    for (const auto& [row, detail] : rows) {
        ASSERT_NE(row, nullptr);
        ASSERT_FALSE(detail.isEmpty()) << row->title().toStdString();
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(row->checkBox());
        EXPECT_EQ(box->text(QAccessible::Name).toStdString(), row->title().toStdString());
        EXPECT_EQ(box->text(QAccessible::Description).toStdString(), detail.toStdString());
        for (const AccessibleNode& node : accessibleTree(*row)) {
            if (node.object == row || node.object == row->checkBox())
                continue;
            const QString said = QString(node.name).replace(QChar(0x00A0), QLatin1Char(' '));
            EXPECT_NE(said.toStdString(), row->title().toStdString()) << "read again by its label";
            EXPECT_NE(said.toStdString(), detail.toStdString()) << "read again by its label";
        }
    }
}

TEST_F(CleanPickerTest, RecommendedSelectionRestoresTheDefaultsAndLeavesTheToggle)
{
    model().setTarget("trash", true);
    model().setTarget("user-caches", false);
    model().setEnabledTargetIDs({ "trash", "npm-cache" });
    picker().setExpanded(true);
    ASSERT_TRUE(picker().row("npm-cache")->isChecked());

    picker().recommendedButton()->click();
    EXPECT_EQ(model().enabledTargetIDs(), AppModel::defaultEnabledTargetIDs());
    EXPECT_FALSE(model().includeSystemLocations());
    for (const EngineTarget& target : EngineCatalog::allTargets()) {
        if (!EngineCatalog::hasLocationOnThisSystem(target))
            continue;
        const bool expected = target.isSafeByDefault && target.id != "trash";
        EXPECT_EQ(picker().row(target.id)->isChecked(), expected) << target.id;
        EXPECT_EQ(picker().row(target.id)->isEnabled(), target.access == EngineTarget::Access::user) << target.id;
    }
}

TEST_F(CleanPickerTest, ModelChangesAreShownWithoutBeingWrittenBack)
{
    picker().setExpanded(true);
    QSignalSpy selections(&model(), &AppModel::enabledTargetIDsChanged);
    QSignalSpy settings(&model(), &AppModel::includeSystemLocationsChanged);
    model().setEnabledTargetIDs({ "trash" });
    model().setIncludeSystemLocations(true);
    EXPECT_EQ(selections.count(), 1);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_TRUE(picker().row("trash")->isChecked());
    EXPECT_FALSE(picker().row("user-caches")->isChecked());
    // On, but none of the shared locations is ticked: nothing of it runs.
    EXPECT_EQ(picker().systemToggle()->checkState(), Qt::Unchecked);
    EXPECT_TRUE(picker().row(EngineCatalog::presentAdministratorTargets().front().id)->isEnabled());
    EXPECT_EQ(picker().summaryText(),
        summary(1, EngineCatalog::presentUserTargets().size() + EngineCatalog::presentAdministratorTargets().size())
            + QStringLiteral(" · includes emptying the Trash"));
}

TEST_F(CleanPickerTest, TargetsWithNoPlaceOnThisSystemHaveNoRowAndNoCount)
{
    model().setEnabledTargetIDs({ "npm-cache", "xcode-derived-data", "safari-cache" });
    picker().setExpanded(true);
    for (const EngineTarget& target : EngineCatalog::allTargets())
        EXPECT_EQ(picker().row(target.id) != nullptr, EngineCatalog::hasLocationOnThisSystem(target)) << target.id;
    EXPECT_EQ(picker().row("xcode-derived-data"), nullptr);
    EXPECT_EQ(picker().summaryText(), summary(1, EngineCatalog::presentUserTargets().size()));
    EXPECT_LT(EngineCatalog::presentUserTargets().size(), EngineCatalog::userTargets().size());
}

TEST_F(CleanPickerTest, TheCardIsDisabledDuringARun)
{
    picker().setExpanded(true);
    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(run);
    EXPECT_FALSE(picker().isEnabled());
    EXPECT_FALSE(picker().chooseButton()->isEnabled());
    EXPECT_FALSE(picker().row("user-caches")->checkBox()->isEnabled());
    EXPECT_FALSE(picker().recommendedButton()->isEnabled());
    // An unfolded card stays unfolded, and a press changes nothing.
    EXPECT_TRUE(picker().isExpanded());
    QTest::mouseClick(picker().row("trash"), Qt::LeftButton);
    EXPECT_FALSE(model().enabledTargetIDs().contains("trash"));

    model().completeRun(*run, 0);
    EXPECT_TRUE(picker().isEnabled());
    EXPECT_TRUE(picker().row("user-caches")->checkBox()->isEnabled());
}

} // namespace
} // namespace vexo::uitest
