#include "app/ui/clean/CleanHeaderCard.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/FocusReturn.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int rowSpacing = 16;
constexpr int columnSpacing = 6;
constexpr int badgeRowSpacing = 8;
constexpr int buttonSpacing = 8;
constexpr int buttonColumnWidth = 190;

std::optional<CleanRunMode> reportMode(const AppModel& model)
{
    if (const auto& report = model.cleanReport())
        return report->mode;
    return std::nullopt;
}

} // namespace

CleanHeaderCard::CleanHeaderCard(AppModel& model, std::function<void(bool dryRun)> run, QWidget* parent)
    : Card(std::nullopt, std::nullopt, parent)
    , model_(model)
    , badge_(new CapsuleBadge(QString(), ThemeColor::secondary,
          CapsuleBadge::Style {
              .font = styleFont(TextStyle::caption, QFont::DemiBold), .horizontalPadding = 8, .verticalPadding = 3 },
          this))
    , lastRunStatus_(new TextLabel(QString(), TextStyle::caption, ThemeColor::secondary, this))
    , lastRunDuration_(new TextLabel(QString(), TextStyle::caption, ThemeColor::secondary, this))
    , purpose_(new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary, this))
    , preview_(makeButton(translated("Preview cleanup"), QStringLiteral("eye"), QStringLiteral("clean.preview"), this))
    , clean_(new ProminentButton(translated("Clean now"), this))
{
    setObjectName(QStringLiteral("clean.header"));
    badge_->setObjectName(QStringLiteral("clean.modeBadge"));
    lastRunStatus_->setObjectName(QStringLiteral("clean.lastRunStatus"));
    lastRunDuration_->setObjectName(QStringLiteral("clean.lastRunDuration"));
    purpose_->setObjectName(QStringLiteral("clean.purpose"));
    purpose_->setWrapsText(true);
    clean_->setObjectName(QStringLiteral("clean.cleanNow"));
    clean_->setIcon(symbolIcon(QStringLiteral("sparkles")));

    auto* badgeRow = new QHBoxLayout;
    badgeRow->setSpacing(badgeRowSpacing);
    badgeRow->addWidget(badge_, 0, Qt::AlignVCenter);
    badgeRow->addWidget(lastRunStatus_, 0, Qt::AlignVCenter);
    badgeRow->addWidget(lastRunDuration_, 0, Qt::AlignVCenter);
    badgeRow->addStretch(1);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(columnSpacing);
    texts->addLayout(badgeRow);
    texts->addWidget(purpose_);
    texts->addStretch(1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(buttonSpacing);
    for (QPushButton* button : { preview_, static_cast<QPushButton*>(clean_) }) {
        button->setFixedWidth(buttonColumnWidth);
        buttons->addWidget(button, 0, Qt::AlignHCenter);
    }
    buttons->addStretch(1);

    // The row's spacing is the flexible gap's minimum (12) and more.
    auto* row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    row->addLayout(texts, 1);
    row->addLayout(buttons);
    contentLayout()->addLayout(row);

    // Disabled while their run goes; the focus comes back to them after it.
    // A reader hears of the switch only from the one it is on.
    tellEnabledChangesOfFocusOnly(this);
    returnFocusWhenUsable(preview_);
    returnFocusWhenUsable(clean_);
    connect(preview_, &QPushButton::clicked, this, [run] { run(true); });
    connect(clean_, &QPushButton::clicked, this, [run] { run(false); });
    for (auto signal : { &AppModel::cleanReportChanged, &AppModel::lastCleanWasDryRunChanged,
             &AppModel::isRunningChanged, &AppModel::lastRunChanged })
        connect(&model_, signal, this, &CleanHeaderCard::refresh);
    refresh();
}

QString CleanHeaderCard::purposeText() const
{
    return purpose_->text();
}

QString CleanHeaderCard::lastRunStatusText() const
{
    return lastRunStatus_->isHidden() ? QString() : lastRunStatus_->text();
}

QString CleanHeaderCard::lastRunDurationText() const
{
    return lastRunDuration_->isHidden() ? QString() : lastRunDuration_->text();
}

void CleanHeaderCard::refresh()
{
    const std::optional<CleanRunMode> mode = reportMode(model_);
    const bool dryRun = model_.lastCleanWasDryRun();
    const bool isRunning = model_.isRunning();
    const TintedText badge = headerBadge(isRunning, mode, dryRun);
    badge_->setText(badge.text);
    badge_->setTint(badge.tint);
    badge_->setFillOpacity(badge.fillOpacity);

    const std::optional<LastRunTexts> lastRun = headerLastRun(model_.lastRun(), isRunning);
    lastRunStatus_->setVisible(lastRun.has_value());
    lastRunDuration_->setVisible(lastRun.has_value());
    if (lastRun) {
        lastRunStatus_->setText(lastRun->status);
        lastRunStatus_->setColor(lastRun->statusColor);
        lastRunDuration_->setText(lastRun->duration);
    }

    purpose_->setText(ui::purposeText(isRunning, mode, dryRun));
    preview_->setEnabled(!isRunning);
    clean_->setEnabled(!isRunning);
}

} // namespace vexo::ui
