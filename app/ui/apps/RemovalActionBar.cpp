/*
 * Draws the bar that sums up the selection and starts or stops its removal. present() takes the
 * complete state and fills the texts through the shared rules, then shows either the move button
 * or the progress row with Stop. Clicks go out as signals, and the bar decides nothing about the
 * run. It compares the old and new running state to keep the keyboard focus in a sensible place.
 */
#include "app/ui/apps/RemovalActionBar.h"

#include "app/model/Texts.h"
#include "app/ui/apps/RemovalChoiceRules.h"
#include "app/ui/apps/TintedButton.h"
#include "app/ui/kit/access/TextFieldKeys.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui::apps {
namespace {

constexpr int inset = 12;
constexpr int spacing = 12;
constexpr int lineSpacing = 2;
constexpr int progressSpacing = 8;
constexpr int minimumGap = 8;
constexpr qreal cornerRadius = 10;

} // namespace

RemovalActionBar::RemovalActionBar(const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , title_(new TextLabel(QString(), TextStyle::headline, ThemeColor::primary, this))
    , detail_(new TextLabel(QString(), TextStyle::caption, ThemeColor::secondary, this))
    , progress_(new QWidget(this))
    , running_(new TextLabel(QString(), TextStyle::body, ThemeColor::secondary, progress_))
    , stop_(makeButton(translated("Stop"), QStringLiteral("applications.stopButton"), progress_))
    , move_(new TintedButton(QString(), QStringLiteral("trash"), TintedButton::Look::destructive,
          QStringLiteral("applications.moveButton"), this))
{
    setObjectName(QStringLiteral("applications.actionBar"));
    title_->setObjectName(QStringLiteral("applications.selectionTitle"));
    detail_->setObjectName(QStringLiteral("applications.selectionDetail"));
    detail_->setWrapsText(true);
    running_->setObjectName(QStringLiteral("applications.runningText"));

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(lineSpacing);
    texts->addWidget(title_);
    texts->addWidget(detail_);

    auto* progressRow = new QHBoxLayout(progress_);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->setSpacing(progressSpacing);
    progressRow->addWidget(new ActivitySpinner(services, symbolSize(TextStyle::body), progress_));
    progressRow->addWidget(running_);
    progressRow->addWidget(stop_);
    connect(stop_, &QPushButton::clicked, this, &RemovalActionBar::stopClicked);

    // Command-Delete on the reference platform. In a text field the same keys
    // delete a word, so the field keeps them.
    keepEditingKeysInTextFields();
    // The shortcut belongs to the button, so it works while the button is shown and enabled: not
    // during a run, and not with nothing selected.
    move_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    connect(move_, &QPushButton::clicked, this, &RemovalActionBar::moveClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(spacing);
    layout->addLayout(texts, 1);
    layout->addSpacing(minimumGap);
    layout->addWidget(progress_, 0, Qt::AlignVCenter);
    layout->addWidget(move_, 0, Qt::AlignVCenter);
    // An explicit hide keeps the row hidden when the bar is first shown, and makes showsProgress()
    // false before the first present().
    progress_->hide();
}

void RemovalActionBar::present(const std::string& appName, std::int64_t items, std::int64_t bytes, bool isRunning,
    const std::optional<QString>& runningTitle)
{
    title_->setText(selectionTitleText(items));
    detail_->setText(selectionDetailText(bytes));
    // The prefix is needed because the member runningText(), which takes no argument, hides the
    // free function.
    running_->setText(apps::runningText(runningTitle));
    move_->setTitle(moveButtonTitle(appName));
    move_->setEnabled(canMove(items));
    // The focus stays in the bar while it runs (on Stop) and is handed on
    // when it ends, rather than falling to whatever Qt finds next.
    QWidget* focus = window()->focusWidget();
    // Both values are read before the visibility changes below, because Qt moves the focus away
    // from a widget that gets hidden, and showsProgress() would already give the new state.
    const bool hadFocus = focus != nullptr && isAncestorOf(focus);
    const bool wasRunning = showsProgress();
    progress_->setVisible(isRunning);
    move_->setVisible(!isRunning);
    // Acts on a change of state alone. present() also runs for a new total or title, and during a
    // run that must not pull the focus back to Stop. Stop is made visible first, so it can take
    // the focus at once.
    if (hadFocus && isRunning && !wasRunning)
        stop_->setFocus(Qt::OtherFocusReason);
    else if (hadFocus && !isRunning && wasRunning)
        emit focusReleased();
}

QString RemovalActionBar::titleText() const
{
    return title_->text();
}

QString RemovalActionBar::detailText() const
{
    return detail_->text();
}

QString RemovalActionBar::runningText() const
{
    return running_->text();
}

bool RemovalActionBar::showsProgress() const
{
    // Asks whether the row itself was hidden, not whether it is on screen: isVisible() would also
    // be false while a parent is hidden, and present() would then misjudge whether a run was
    // going.
    return !progress_->isHidden();
}

void RemovalActionBar::paintEvent(QPaintEvent*)
{
    // The fourth-level foreground at 35 %: a faint fill of the text colour.
    QPainter painter(this);
    // The colour is taken from the palette at every paint, not stored, so a repaint follows a
    // changed palette.
    const QColor quaternary = withOpacity(themeColor(ThemeColor::primary, palette()), 0.1);
    paintRoundedPanel(painter, QRectF(rect()), cornerRadius, withOpacity(quaternary, backgroundOpacity));
}

} // namespace vexo::ui::apps
