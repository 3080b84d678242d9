/*
 * Binds the cleanup settings to the model in both directions. The plain on/off settings are left
 * entirely to makeSettingToggle, while the history picker and the confirmation toggle need more
 * and are kept as members. The confirmation toggle depends on two things, the stored choice and
 * whether the machine can confirm at all, and showSecurity brings them together. It runs once at
 * construction and again when either one changes.
 */
#include "app/ui/settings/CleanupTab.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/HistoryLimitChoices.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/settings/SettingsControls.h"
#include "app/ui/settings/SettingsRules.h"
#include "app/ui/settings/SettingsSection.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vexo::ui::settings {
namespace {

constexpr int rowSpacing = 10;
// Stays after the picker even when the stretch that follows it shrinks to nothing.
constexpr int minimumGap = 8;

} // namespace

// The confirmation toggle and its explanation start with empty texts, which showSecurity fills in
// at the end. makeSettingToggle has already connected the toggle to requireBiometricsChanged while
// the members are initialised, and Qt calls slots in the order they were connected. The tab's own
// connection to that signal therefore runs second and has the last word on the check mark.
CleanupTab::CleanupTab(AppModel& model, QWidget* parent)
    : SettingsTabPage(parent)
    , model_(model)
    , confirmation_(makeSettingToggle(model, QString(), QStringLiteral("settings.requireBiometrics"),
          &AppModel::requireBiometrics, &AppModel::setRequireBiometrics, &AppModel::requireBiometricsChanged))
    , confirmationExplanation_(makeExplanation(QString()))
    , historyLimit_(new QComboBox)
{
    setObjectName(QStringLiteral("settings.cleanup"));

    SettingsSection* safety = addSection(QStringLiteral("Safety"));
    safety->contentLayout()->addWidget(confirmation_);
    safety->contentLayout()->addWidget(confirmationExplanation_);

    SettingsSection* system = addSection(QStringLiteral("System locations"));
    system->contentLayout()->addWidget(makeSettingToggle(model, translated("Also clean shared system locations"),
        QStringLiteral("settings.includeSystemLocations"), &AppModel::includeSystemLocations,
        &AppModel::setIncludeSystemLocations, &AppModel::includeSystemLocationsChanged));
    system->contentLayout()->addWidget(makeExplanation(translated(
        "Covers /Library/Caches, /Library/Logs, system crash reports, temporary folders, and shared Simulator caches "
        "in /Library/Developer/CoreSimulator/Caches. macOS asks for your password once to clean these locations. If "
        "you cancel, these locations are left alone.")));

    SettingsSection* output = addSection(QStringLiteral("Output"));
    output->contentLayout()->addWidget(makeSettingToggle(model, translated("Open the activity panel when a run starts"),
        QStringLiteral("settings.openConsoleOnRun"), &AppModel::openConsoleOnRun, &AppModel::setOpenConsoleOnRun,
        &AppModel::openConsoleOnRunChanged));
    output->contentLayout()->addWidget(makeSettingToggle(model, translated("Show every decision in the activity panel"),
        QStringLiteral("settings.verboseClean"), &AppModel::verboseClean, &AppModel::setVerboseClean,
        &AppModel::verboseCleanChanged));
    output->contentLayout()->addWidget(makeExplanation(translated(
        "Lists each file the cleaner looks at and why. Useful when a result looks wrong; noisier otherwise.")));

    SettingsSection* history = addSection(QStringLiteral("History"));
    namePicker(historyLimit_, QStringLiteral("settings.historyLimit"), translated("Entries to load"));
    // Items go in array order, because the handler below uses the picked index to look up
    // historyLimitChoices again. Sorting the picker or putting an extra item in front would store
    // the wrong limit.
    for (int choice : historyLimitChoices)
        historyLimit_->addItem(QString::number(choice), choice);
    historyLimit_->setFixedWidth(historyLimitPickerWidth);
    auto* row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    auto* limitLabel = new TextLabel(translated("Entries to load"), TextStyle::body, ThemeColor::primary);
    // A screen reader names the picker by its label.
    limitLabel->setBuddy(historyLimit_);
    row->addWidget(limitLabel);
    row->addWidget(historyLimit_);
    row->addSpacing(minimumGap);
    row->addStretch(1);
    history->contentLayout()->addLayout(row);
    // Stored only; the History screen reads it at its next load.
    connect(historyLimit_, &QComboBox::activated, this,
        [this](int index) { model_.setHistoryLimit(historyLimitChoices[static_cast<std::size_t>(index)]); });
    // No signal blocker is needed for this direction: activated fires only when the user picks an
    // entry, not when code changes the current one, so following the model does not write back to
    // it.
    connect(&model_, &AppModel::historyLimitChanged, historyLimit_,
        [this] { showHistoryLimit(*historyLimit_, model_.historyLimit()); });
    // The signal reports later changes only, so the first value is shown by hand.
    showHistoryLimit(*historyLimit_, model_.historyLimit());

    // Either signal can change what the toggle may show, so both lead to the same full redraw.
    connect(&model_, &AppModel::securityChanged, this, &CleanupTab::showSecurity);
    connect(&model_, &AppModel::requireBiometricsChanged, this, &CleanupTab::showSecurity);
    showSecurity();
}

// Reads everything afresh from the model and keeps no state between calls, so it may run at any
// time and in any order with the two signals.
void CleanupTab::showSecurity()
{
    const SecurityGate& gate = model_.security();
    const QString text = confirmationToggleText(gate.confirmationMethod());
    confirmation_->setText(text);
    // The toggle was named with an empty text when it was made, so the spoken name has to follow
    // the visible one here.
    setAccessibleNameIfChanged(confirmation_, text);
    confirmationExplanation_->setText(confirmationExplanation(gate.canUseBiometrics()));
    // Where no confirmation exists the switch could promise none: it shows off
    // and cannot be turned on. The stored choice stays for when one exists.
    const bool canConfirm = gate.canUseBiometrics();
    confirmation_->setEnabled(canConfirm);
    if (!canConfirm) {
        // Without the blocker, switching off would fire toggled and store false. With a stored
        // choice of true and no way to confirm, the toggle shows off while the model keeps true.
        const QSignalBlocker quiet(confirmation_);
        confirmation_->setChecked(false);
    } else if (confirmation_->isChecked() != model_.requireBiometrics()) {
        // Reached when confirmation becomes available again: the toggle was forced off, the model
        // still says true, and the check mark is restored. Blocked because the value comes from
        // the model and need not be written back.
        const QSignalBlocker quiet(confirmation_);
        confirmation_->setChecked(model_.requireBiometrics());
    }
}

} // namespace vexo::ui::settings
