/*
 * Shows that a run is in progress, with its title, a spinner and buttons to see details or stop.
 * The title flows from the model: its runningTitleChanged signal leads to updateTitle, which reads
 * the current title and ignores changes while the card is hidden. showEvent makes up for those, so
 * the title is current whenever the card appears. The buttons act on the model and change nothing
 * in the card themselves.
 */
#include "app/ui/kit/widgets/RunningCard.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/services/StopRun.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int spacing = 12;
constexpr int textSpacing = 2;
// The platform's spinning indicator at its regular size.
constexpr int spinnerSize = 20;

} // namespace

// Without a running title the text is "Cleaning"; either one is then translated.
QString runningCardTitle(const std::optional<QString>& runningTitle)
{
    return translated(runningTitle.value_or(QStringLiteral("Cleaning")));
}

// The model is held by reference and used by the button handlers, so it must outlive the card.
RunningCard::RunningCard(AppModel& model, const UiServices& services, QWidget* parent)
    : Card(QStringLiteral("Working"), QStringLiteral("hourglass"), parent)
    , model_(model)
    , spinner_(new ActivitySpinner(services, spinnerSize, this))
    , title_(new TextLabel(QString(), TextStyle::callout, ThemeColor::primary, this))
    , showDetails_(makeButton(translated("Show details"), QStringLiteral("runningCard.showDetails"), this))
    , stop_(makeButton(translated("Stop"), QStringLiteral("runningCard.stop"), this))
{
    setObjectName(QStringLiteral("runningCard"));
    title_->setObjectName(QStringLiteral("runningCard.title"));
    title_->setTextStyle(TextStyle::callout, QFont::Medium);
    auto* hint = new TextLabel(translated("Checking each location. Larger folders take a little longer."),
        TextStyle::caption, ThemeColor::secondary, this);
    hint->setWrapsText(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(textSpacing);
    texts->addWidget(title_);
    texts->addWidget(hint);

    for (QPushButton* button : { showDetails_, stop_ })
        setControlSize(button, ControlSize::small);
    // Only ever shows the console; a second click does not hide it again.
    connect(showDetails_, &QPushButton::clicked, this, [this] { model_.setConsoleVisible(true); });
    connect(stop_, &QPushButton::clicked, this, [this] { stopCurrentRun(model_); });

    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(showDetails_, 0, Qt::AlignVCenter);
    row->addWidget(stop_, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(row);

    connect(&model_, &AppModel::runningTitleChanged, this, &RunningCard::updateTitle);
    // Set directly, because updateTitle returns early for a card that is not yet visible, as is
    // the case during construction.
    title_->setText(runningCardTitle(model_.runningTitle()));
}

QString RunningCard::titleText() const
{
    return title_->text();
}

void RunningCard::showEvent(QShowEvent* event)
{
    Card::showEvent(event);
    // Qt already counts the card as visible when this event arrives, so updateTitle does not
    // return early here.
    updateTitle();
}

void RunningCard::updateTitle()
{
    // Skips work for a hidden card; this is sound only because showEvent calls here again.
    if (!isVisible())
        return;
    title_->setText(runningCardTitle(model_.runningTitle()));
}

} // namespace vexo::ui
