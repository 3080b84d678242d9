#include "app/ui/workspace/StatusBar.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/services/StopRun.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/FullDiskAccessExplanation.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/workspace/StatusBarRules.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace vexo::ui {
namespace {

constexpr int spacing = 10;
constexpr int horizontalPadding = 12;
constexpr int minimumSpacer = 8;

} // namespace

StatusBar::StatusBar(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , spinner_(new ActivitySpinner(services, symbolSize(TextStyle::subheadline), this))
    , idleSymbol_(new SymbolView(QStringLiteral("circle"), symbolSize(TextStyle::caption), ThemeColor::secondary, this))
    , text_(new TextLabel({}, TextStyle::caption, ThemeColor::secondary, this))
    , stop_(makeButton(translated("Stop"), QStringLiteral("statusBar.stop"), this))
{
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(barHeight);
    spinner_->setObjectName(QStringLiteral("statusBar.spinner"));
    idleSymbol_->setObjectName(QStringLiteral("statusBar.idleSymbol"));
    text_->setObjectName(QStringLiteral("statusBar.text"));
    setControlSize(stop_, ControlSize::small);
    connect(stop_, &QPushButton::clicked, this, [this] { stopCurrentRun(model_); });

    fullDiskAccess_ = makeButton(translated("Full Disk Access"), QStringLiteral("lock.shield"),
        QStringLiteral("statusBar.fullDiskAccess"), this);
    fullDiskAccess_->setToolTip(translated("More can be cleaned when this app has Full Disk Access"));
    connect(fullDiskAccess_, &QPushButton::clicked, this, [this] { showFullDiskAccessExplanation(model_, this); });

    consoleSwitch_ = makeButton(consoleSwitchTitle(model.isConsoleVisible()),
        QStringLiteral("rectangle.bottomthird.inset.filled"), QStringLiteral("statusBar.consoleSwitch"), this);
    connect(
        consoleSwitch_, &QPushButton::clicked, this, [this] { model_.setConsoleVisible(!model_.isConsoleVisible()); });
    for (QPushButton* button : { fullDiskAccess_, consoleSwitch_ }) {
        setControlSize(button, ControlSize::small);
        button->setFont(styleFont(TextStyle::caption));
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    layout->setSpacing(spacing);
    layout->addWidget(spinner_);
    layout->addWidget(idleSymbol_);
    layout->addWidget(text_);
    layout->addStretch(1);
    layout->addSpacing(minimumSpacer);
    layout->addWidget(stop_);
    layout->addWidget(fullDiskAccess_);
    layout->addWidget(consoleSwitch_);

    for (auto changed : { &AppModel::isRunningChanged, &AppModel::runningTitleChanged, &AppModel::lastRunChanged,
             &AppModel::lastScanChanged, &AppModel::isConsoleVisibleChanged, &AppModel::securityChanged })
        connect(&model, changed, this, &StatusBar::refresh);
    refresh();
}

bool StatusBar::isShowingRunningState() const
{
    return !spinner_->isHidden();
}

QString StatusBar::text() const
{
    return text_->text();
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), themeColor(ThemeColor::windowBackground, palette()));
    painter.fillRect(QRect(0, 0, width(), 1), themeColor(ThemeColor::separator, palette()));
}

void StatusBar::refresh()
{
    const bool isRunning = showsRunningState(model_.isRunning(), model_.runningTitle());
    spinner_->setVisible(isRunning);
    stop_->setVisible(isRunning);
    idleSymbol_->setVisible(!isRunning);
    if (isRunning) {
        text_->setColor(ThemeColor::primary);
        text_->setText(translated(*model_.runningTitle()));
    } else {
        const std::optional<RunSummary>& last = latestFinished(model_.lastRun(), model_.lastScan());
        const IdleLook look = idleLook(last);
        idleSymbol_->setName(look.symbol);
        idleSymbol_->setColor(look.color);
        text_->setColor(ThemeColor::secondary);
        text_->setText(ui::idleText(last));
    }
    fullDiskAccess_->setVisible(!model_.hasFullDiskAccess());
    consoleSwitch_->setText(consoleSwitchTitle(model_.isConsoleVisible()));
    setAccessibleNameIfChanged(consoleSwitch_, consoleSwitch_->text());
}

} // namespace vexo::ui
