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

QHBoxLayout* partLayout(QWidget* part)
{
    auto* layout = new QHBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

StatusBar::StatusBar(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , running_(new QWidget(this))
    , spinner_(new ActivitySpinner(services, symbolSize(TextStyle::subheadline), running_))
    , runningTitle_(new TextLabel({}, TextStyle::caption, ThemeColor::primary, running_))
    , idle_(new QWidget(this))
    , idleSymbol_(new SymbolView(QStringLiteral("circle"), symbolSize(TextStyle::caption), ThemeColor::secondary, idle_))
    , idleText_(new TextLabel({}, TextStyle::caption, ThemeColor::secondary, idle_))
{
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(barHeight);
    spinner_->setObjectName(QStringLiteral("statusBar.spinner"));
    runningTitle_->setObjectName(QStringLiteral("statusBar.runningTitle"));
    idleSymbol_->setObjectName(QStringLiteral("statusBar.idleSymbol"));
    idleText_->setObjectName(QStringLiteral("statusBar.idleText"));

    QPushButton* stop = makeButton(translated("Stop"), QStringLiteral("statusBar.stop"), running_);
    setControlSize(stop, ControlSize::small);
    connect(stop, &QPushButton::clicked, this, [this] { stopCurrentRun(model_); });
    QHBoxLayout* runningRow = partLayout(running_);
    runningRow->addWidget(spinner_);
    runningRow->addWidget(runningTitle_);
    runningRow->addStretch(1);
    runningRow->addSpacing(minimumSpacer);
    runningRow->addWidget(stop);

    QHBoxLayout* idleRow = partLayout(idle_);
    idleRow->addWidget(idleSymbol_);
    idleRow->addWidget(idleText_);
    idleRow->addStretch(1);
    idleRow->addSpacing(minimumSpacer);

    fullDiskAccess_ = makeButton(
        translated("Full Disk Access"), QStringLiteral("lock.shield"), QStringLiteral("statusBar.fullDiskAccess"), this);
    fullDiskAccess_->setToolTip(translated("More can be cleaned when this app has Full Disk Access"));
    connect(fullDiskAccess_, &QPushButton::clicked, this, [this] { showFullDiskAccessExplanation(model_, this); });

    consoleSwitch_ = makeButton(consoleSwitchTitle(model.isConsoleVisible()),
        QStringLiteral("rectangle.bottomthird.inset.filled"), QStringLiteral("statusBar.consoleSwitch"), this);
    connect(consoleSwitch_, &QPushButton::clicked, this,
        [this] { model_.setConsoleVisible(!model_.isConsoleVisible()); });
    for (QPushButton* button : { fullDiskAccess_, consoleSwitch_ }) {
        setControlSize(button, ControlSize::small);
        button->setFont(styleFont(TextStyle::caption));
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    layout->setSpacing(spacing);
    layout->addWidget(running_, 1);
    layout->addWidget(idle_, 1);
    layout->addWidget(fullDiskAccess_);
    layout->addWidget(consoleSwitch_);

    for (auto changed : { &AppModel::isRunningChanged, &AppModel::runningTitleChanged, &AppModel::lastRunChanged,
             &AppModel::lastScanChanged, &AppModel::isConsoleVisibleChanged, &AppModel::securityChanged })
        connect(&model, changed, this, &StatusBar::refresh);
    refresh();
}

bool StatusBar::isShowingRunningState() const { return !running_->isHidden(); }

QString StatusBar::idleText() const { return idleText_->text(); }

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), themeColor(ThemeColor::windowBackground, palette()));
    painter.fillRect(QRect(0, 0, width(), 1), themeColor(ThemeColor::separator, palette()));
}

void StatusBar::refresh()
{
    const bool isRunning = showsRunningState(model_.isRunning(), model_.runningTitle());
    running_->setVisible(isRunning);
    idle_->setVisible(!isRunning);
    if (isRunning) {
        runningTitle_->setText(translated(*model_.runningTitle()));
    } else {
        const std::optional<RunSummary>& last = latestFinished(model_.lastRun(), model_.lastScan());
        const IdleLook look = idleLook(last);
        idleSymbol_->setName(look.symbol);
        idleSymbol_->setColor(look.color);
        idleText_->setText(ui::idleText(last));
    }
    fullDiskAccess_->setVisible(!model_.hasFullDiskAccess());
    consoleSwitch_->setText(consoleSwitchTitle(model_.isConsoleVisible()));
    setAccessibleNameIfChanged(consoleSwitch_, consoleSwitch_->text());
}

} // namespace vexo::ui
