/*
 * Lets the user choose which targets a clean covers, with a summary line that is always there and
 * a checklist that folds away. The model owns the selection: a click on a box writes to the model,
 * and updateSelection then sets the boxes and the summary from what the model holds. User targets
 * stand in groups by category, while administrator targets sit under one shared toggle and can be
 * ticked only while that toggle's setting is on. The constructor builds the checklist before the
 * first update, because the update methods use the rows and the toggle made there.
 */
#include "app/ui/clean/CleanTargetPicker.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/clean/CheckRow.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/motion/Unfolding.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/Divider.h"
#include "app/ui/kit/widgets/SymbolLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "core/engine/catalog/EngineCatalog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vexo::ui {
namespace {

constexpr int contentSpacing = 10;
constexpr int groupSpacing = 6;
constexpr int groupTopPadding = 4;
constexpr int administratorIndent = 20;

} // namespace

CleanTargetPicker::CleanTargetPicker(AppModel& model, QWidget* parent)
    : Card(QStringLiteral("What to clean"), QStringLiteral("checklist"), parent)
    , model_(model)
    , summary_(new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary, this))
    , choose_(makeButton(QString(), QStringLiteral("clean.chooseTargets"), this))
    , checklist_(nullptr)
{
    setObjectName(QStringLiteral("clean.targetPicker"));
    summary_->setObjectName(QStringLiteral("clean.pickerSummary"));
    summary_->setWrapsText(true);
    setControlSize(choose_, ControlSize::small);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(summary_, 1, Qt::AlignVCenter);
    top->addWidget(choose_, 0, Qt::AlignVCenter);

    // Must come before the Unfolding, which takes the finished checklist, and before the first
    // updates below, which need systemToggle_ and the rows.
    checklist_ = makeChecklist();
    unfolding_ = new Unfolding(checklist_);
    contentLayout()->setSpacing(contentSpacing);
    contentLayout()->addLayout(top);
    contentLayout()->addWidget(checklist_);

    connect(choose_, &QPushButton::clicked, this, [this] { setExpanded(!isExpanded_); });
    connect(&model_, &AppModel::enabledTargetIDsChanged, this, &CleanTargetPicker::updateSelection);
    connect(&model_, &AppModel::includeSystemLocationsChanged, this, &CleanTargetPicker::updateSystemLocations);
    connect(&model_, &AppModel::isRunningChanged, this, &CleanTargetPicker::updateRunning);

    // Disabled whole during every run: only the focus tells a screen reader
    // so, not every box, label and row of it, folded away or not.
    tellEnabledChangesOfFocusOnly(this);
    // These calls give the card its first state, since the model's signals tell only of later
    // changes; the picker may well be made while a run is going.
    setExpanded(false);
    updateSystemLocations();
    updateRunning();
}

QWidget* CleanTargetPicker::makeChecklist()
{
    auto* checklist = new QWidget(this);
    checklist->setObjectName(QStringLiteral("clean.checklist"));
    auto* column = new QVBoxLayout(checklist);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(contentSpacing);

    // Makes the row for one target, of either sort, and files it in rows_ by id. The layout it
    // goes into decides where it appears.
    const auto addTargetRow = [this](const EngineTarget& target, QVBoxLayout* into) {
        auto* row = new CheckRow(translated(QString::fromStdString(target.name)), styleFont(TextStyle::body),
            targetBadges(target), translated(QString::fromStdString(target.detail)), this);
        const QString id = QString::fromStdString(target.id);
        row->setObjectName(QStringLiteral("clean.target.") + id);
        row->checkBox()->setObjectName(QStringLiteral("clean.targetBox.") + id);
        // The id is copied into the handler as the model's std::string, hiding the QString of the
        // same name above; the target itself is only a reference and may be gone by the time of a
        // click.
        connect(row, &CheckRow::toggledByUser, this, [this, id = target.id](bool checked) {
            model_.setTarget(id, checked);
            // The box shows the model's answer, even when nothing changed.
            updateSelection();
        });
        // Holds user and administrator rows alike, so updateSelection and row() need no second
        // lookup. The shared toggle is no target and stays out of it.
        rows_.emplace(target.id, row);
        into->addWidget(row);
        return row;
    };

    for (const TargetGroup& group : targetGroups(EngineCatalog::presentUserTargets())) {
        auto* block = new QVBoxLayout;
        block->setContentsMargins(0, groupTopPadding, 0, 0);
        block->setSpacing(groupSpacing);
        auto* label = new SymbolLabel(translated(QString::fromStdString(std::string(vexo::title(group.category)))),
            categorySymbol(group.category), styleFont(TextStyle::subheadline, QFont::DemiBold), ThemeColor::primary,
            this);
        label->setObjectName(QStringLiteral("clean.group.") + QString::fromUtf8(rawValue(group.category)));
        block->addWidget(label, 0, Qt::AlignLeft);
        for (const EngineTarget& target : group.targets)
            addTargetRow(target, block);
        // Joining the column, which belongs to the checklist, also makes the block's label and
        // rows children of the checklist, so they fold with it.
        column->addLayout(block);
    }

    column->addWidget(new Divider(Qt::Horizontal, this));

    auto* shared = new QVBoxLayout;
    shared->setSpacing(groupSpacing);
    systemToggle_
        = new CheckRow(translated("Shared system files"), styleFont(TextStyle::subheadline, QFont::DemiBold), {},
            translated("Caches, logs and temporary files used by every account on this Mac. Needs your Mac's login "
                       "password."),
            this);
    systemToggle_->setObjectName(QStringLiteral("clean.systemLocations"));
    systemToggle_->checkBox()->setObjectName(QStringLiteral("clean.systemLocationsBox"));
    connect(systemToggle_, &CheckRow::toggledByUser, this, &CleanTargetPicker::chooseSystemLocations);
    shared->addWidget(systemToggle_);
    auto* administrator = new QVBoxLayout;
    administrator->setContentsMargins(administratorIndent, 0, 0, 0);
    administrator->setSpacing(groupSpacing);
    // These rows are kept in a second list as well, so that updateSystemLocations can enable and
    // disable them apart from the user targets.
    for (const EngineTarget& target : EngineCatalog::presentAdministratorTargets())
        administratorRows_.push_back(addTargetRow(target, administrator));
    shared->addLayout(administrator);
    column->addLayout(shared);

    recommended_ = makeButton(translated("Recommended selection"), QStringLiteral("clean.recommendedSelection"), this);
    setControlSize(recommended_, ControlSize::small);
    // Replaces the ticked ids but leaves the shared-locations setting as it is. The boxes follow
    // through enabledTargetIDsChanged.
    connect(recommended_, &QPushButton::clicked, this,
        [this] { model_.setEnabledTargetIDs(AppModel::defaultEnabledTargetIDs()); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(recommended_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return checklist;
}

void CleanTargetPicker::setExpanded(bool expanded)
{
    // The flag, the button's title and accessible name, and the fold change together; the button's
    // click handler flips the flag, so a change made past this method would leave the next click
    // going the wrong way.
    isExpanded_ = expanded;
    const QString title = expanded ? translated("Done") : translated("Choose…");
    choose_->setText(title);
    setAccessibleNameIfChanged(choose_, title);
    unfolding_->setUnfolded(expanded);
}

void CleanTargetPicker::setMotion(const AnimationClock& clock, bool reducesMotion)
{
    unfolding_->setMotion(clock, reducesMotion);
}

QString CleanTargetPicker::summaryText() const
{
    return summary_->text();
}

// Null for an id with no row, such as a target the catalog did not list as present when the
// checklist was built.
CheckRow* CleanTargetPicker::row(const std::string& targetID) const
{
    const auto found = rows_.find(targetID);
    return found == rows_.end() ? nullptr : found->second;
}

void CleanTargetPicker::chooseSystemLocations(bool on)
{
    // Turning off clears only the setting. The ticked ids are not touched here, so turning it on
    // again can find them.
    if (!on) {
        model_.setIncludeSystemLocations(false);
        return;
    }
    // Turned on, the shared locations keep the ones ticked before; with none
    // ticked, or when it was already on (mixed), every one is ticked.
    const bool wasOn = model_.includeSystemLocations();
    // A copy, because ids may be added to it below. Like wasOn, it is taken before the setting
    // changes: read afterwards, wasOn could no longer tell a mixed box from one that was off.
    std::set<std::string> enabled = model_.enabledTargetIDs();
    const auto& shared = EngineCatalog::presentAdministratorTargets();
    const bool noneTicked = std::none_of(
        shared.begin(), shared.end(), [&enabled](const EngineTarget& target) { return enabled.contains(target.id); });
    model_.setIncludeSystemLocations(true);
    // With 3 shared targets: off with 1 ticked keeps that 1; off with 0 ticked ends with 3;
    // already on with 1 ticked also ends with 3. Ids of user targets stay in the set, and
    // inserting an id already there changes nothing.
    if (wasOn || noneTicked) {
        for (const EngineTarget& target : shared)
            enabled.insert(target.id);
        model_.setEnabledTargetIDs(std::move(enabled));
    }
    // The box shows the model's answer, even when nothing changed.
    updateSelection();
}

// Safe to repeat, since it adds nothing up and reads the whole state from the model each time. The
// signal handlers and the click handlers both end here.
void CleanTargetPicker::updateSelection()
{
    const std::set<std::string>& enabled = model_.enabledTargetIDs();
    for (const auto& [id, row] : rows_)
        row->setChecked(enabled.contains(id));
    const auto& shared = EngineCatalog::presentAdministratorTargets();
    // Ticked shared targets are counted even while the setting is off; the setting goes to
    // groupCheckState beside the count. With 1 of 3 ticked it gets 1 and 3.
    const auto ticked = static_cast<std::size_t>(std::count_if(
        shared.begin(), shared.end(), [&enabled](const EngineTarget& target) { return enabled.contains(target.id); }));
    systemToggle_->setCheckState(groupCheckState(model_.includeSystemLocations(), ticked, shared.size()));
    summary_->setText(pickerSummary(model_.selectedTargets(), EngineCatalog::presentUserTargets().size(),
        EngineCatalog::presentAdministratorTargets().size(), model_.includeSystemLocations()));
}

void CleanTargetPicker::updateSystemLocations()
{
    const bool included = model_.includeSystemLocations();
    // Only the enabled state changes, so a row keeps showing its tick while it cannot be clicked.
    for (CheckRow* row : administratorRows_)
        row->setEnabled(included);
    // The toggle's state and the summary depend on this setting too, not only on the ticked ids.
    updateSelection();
}

void CleanTargetPicker::updateRunning()
{
    // Disabling the card disables everything in it. Qt remembers rows that were disabled on their
    // own, so after the run the administrator rows come back only if the shared locations are
    // included.
    setEnabled(!model_.isRunning());
}

} // namespace vexo::ui
