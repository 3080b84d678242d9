/*
 * Turns a phase and a state into the ring, the headline, the line under it and the buttons, and
 * animates the way from one to the next. present() sets the contents and aims two tweens, one for
 * the running amount and one for the buttons' opacity, then keeps a ticker going until the later
 * one ends. On each tick applyMotion() reads both tweens and updates the headline and the fade.
 * The headline is built from a copy of the state that carries the counted amount, while the line
 * under it uses the state as given.
 */
#include "app/ui/home/HomeHero.h"

#include "app/ui/home/HomeActions.h"
#include "app/ui/home/ProgressRing.h"
#include "app/ui/home/RingCentre.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/Announcer.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/motion/AnimationClock.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"
#include "app/ui/kit/text/TextFitting.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int headlineMaximumWidth = 640;
constexpr int headlineMinimumHeight = 36;
constexpr int sublineMaximumWidth = 560;
constexpr int sublineHeight = 52;
constexpr qreal sublineMinimumScale = 0.8;

} // namespace

// The clock is kept by reference and has to outlive the hero. The ring and its centre are children
// of the ring stack, which is therefore declared and made before them.
HomeHero::HomeHero(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , ringStack_(new QWidget(this))
    , ring_(new ProgressRing(clock, reducesMotion, ringStack_))
    , centre_(new RingCentreView(clock, reducesMotion, ringStack_))
    , headline_(new ShrinkingLabel(QString(), systemFont(28, QFont::Bold, FontDesign::rounded), this))
    , announcer_(new Announcer(this))
    , subline_(new ElidingLabel(QString(), TextStyle::title3, ThemeColor::secondary, this))
    , actions_(new HomeActions(clock, reducesMotion, this))
    , clock_(clock)
    , reducesMotion_(reducesMotion)
    , ticker_(new MotionTicker(this, clock, reducesMotion))
{
    ring_->setObjectName(QStringLiteral("home.ring"));
    headline_->setObjectName(QStringLiteral("home.headline"));
    subline_->setObjectName(QStringLiteral("home.subline"));
    headline_->setMinimumScale(0.6);
    headline_->setAlignment(Qt::AlignCenter);
    headline_->setMaximumWidth(headlineMaximumWidth);
    headline_->setMinimumHeight(headlineMinimumHeight);
    subline_->setMaximumLines(2);
    subline_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    subline_->setMaximumWidth(sublineMaximumWidth);
    // A fixed height keeps the buttons from shifting when the line changes between one and two
    // rows or its font shrinks.
    subline_->setFixedHeight(sublineHeight);
    subline_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ringStack_, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(headline_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(subline_, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(actions_);

    ringStack_->installEventFilter(this);
    connect(actions_, &HomeActions::triggered, this, &HomeHero::triggered);
    connect(ticker_, &MotionTicker::ticked, this, &HomeHero::applyMotion);
    setMetrics(metrics_);
}

void HomeHero::setMetrics(const HomeLayoutMetrics& metrics)
{
    metrics_ = metrics;
    ringStack_->setFixedSize(metrics.ringSize, metrics.ringSize);
    centre_->setCentreWidth(metrics.centreWidth);
    actions_->setAreaHeight(metrics.buttonsAreaHeight);
    // Called directly because the centre's width can change while the stack keeps its size, and
    // then no resize event comes to place the content.
    placeRingContent();
}

void HomeHero::present(const HomePhase& phase, const HomeFaceState& state, const MotionCurve& phaseCurve)
{
    // The first call counts as a new phase even when it equals the default one, otherwise the
    // texts and buttons would never get their first entrance.
    const bool isNewPhase = !hasPresented_ || phase != phase_;
    const bool isFirst = !hasPresented_;
    // Has to be worked out before the old phase and state are overwritten below; it tells whether
    // the stage line really changed.
    const QString previousSubline = subline(phase_, state_);
    hasPresented_ = true;
    phase_ = phase;
    state_ = state;
    const double now = clock_.now();
    // Nothing moves on a face nobody sees yet.
    const bool reduces = reducesMotion_ || isFirst || !isVisible();

    ring_->setColors(ringColors(phase));
    ring_->setProgress(ringProgress(phase, state));
    ring_->setActive(phase.isBusy());
    if (const std::optional<QString> name = ringAccessibleName(phase))
        setAccessibleNameIfChanged(ring_, *name);
    const RingCentre centre = ringCentre(phase);
    centre_->setCentre(centre, standardByteText(phase.bytes), state.cleanProgress, isNewPhase ? &phaseCurve : nullptr);

    // A run's amount counts up from where it stands; a new phase starts from
    // the model's figure.
    const double bytes = static_cast<double>(state.cleanRunningBytes);
    // With 100 shown and 250 reported, the count moves on toward 250. If other values change while
    // 250 stays, the target is equal and the tween is left alone. Outside a run the figure is
    // taken over at once.
    if (isNewPhase || !phase.isBusy())
        runningBytes_.jumpTo(bytes);
    else if (bytes != runningBytes_.target())
        runningBytes_.moveTo(bytes, now, countingSpring, reduces);
    // Only the headline sees this copy. state_ keeps the model's figure, so the next tick counts
    // from true values.
    HomeFaceState counted = state;
    counted.cleanRunningBytes = countedRunningBytes();

    const QString newSubline = subline(phase, state);
    if (isNewPhase) {
        const EaseInOut textFade { 0.25 };
        headline_->fadeToText(headline(phase, counted), clock_, reduces, textFade);
        subline_->fadeToText(newSubline, clock_, reduces, textFade);
        // Back to 0 first, so the new phase's buttons fade in from nothing even if the previous
        // fade was still under way.
        buttonsIn_.jumpTo(0);
        buttonsIn_.moveTo(1, now, phaseCurve, reduces);
    } else {
        headline_->setText(headline(phase, counted));
        // A new stage of the run cross-fades in.
        if (newSubline != previousSubline)
            subline_->fadeToText(newSubline, clock_, reduces, defaultEase);
    }
    // Needs the label's new text, so it comes after the text has been set.
    fitSubline();
    actions_->setButtons(homeButtons(phase, state.isRunning));
    // The two motions can end at different times, and the later end decides how long ticks are
    // needed. applyMotion() is run at once as well, so new buttons aren't drawn at full strength
    // before the first tick.
    ticker_->runUntil(std::max(runningBytes_.endTime(), buttonsIn_.endTime()));
    applyMotion();

    // How the run ended is spoken with the line under it once the focus has
    // moved to the phase's button: a screen reader speaks what comes last.
    if (isNewPhase && headlineIsOutcome(phase))
        announcer_->announce(headline_->text(), newSubline);
}

qint64 HomeHero::countedRunningBytes() const { return qRound64(runningBytes_.value(clock_.now())); }

// A phase curve that overshoots could carry the value past 1; the clamp keeps the opacity in the
// range the effect takes.
double HomeHero::buttonsOpacity() const { return std::clamp(buttonsIn_.value(clock_.now()), 0.0, 1.0); }

// Brings the headline and the buttons' fade to the clock's current time. The headline is rewritten
// only during a busy phase, as in the others the amount has jumped to its figure and doesn't
// count.
void HomeHero::applyMotion()
{
    if (phase_.isBusy()) {
        HomeFaceState counted = state_;
        counted.cleanRunningBytes = countedRunningBytes();
        headline_->setText(headline(phase_, counted));
    }
    const double opacity = buttonsOpacity();
    if (opacity >= 1) {
        // Drawn directly again once in: the effect costs an offscreen pass.
        if (buttonsFade_ != nullptr) {
            // Removing the effect from the widget also deletes it, so the pointer is cleared to
            // let the next fade make a new one.
            actions_->setGraphicsEffect(nullptr);
            buttonsFade_ = nullptr;
        }
        return;
    }
    if (buttonsFade_ == nullptr) {
        buttonsFade_ = new QGraphicsOpacityEffect(actions_);
        // The widget takes ownership of the effect, and later ticks of the same fade only change
        // its opacity.
        actions_->setGraphicsEffect(buttonsFade_);
    }
    buttonsFade_->setOpacity(opacity);
}

QString HomeHero::shownHeadline() const { return headline_->text(); }

QString HomeHero::shownSubline() const { return subline_->text(); }

void HomeHero::fitSubline()
{
    // Two lines at most: a longer text first shrinks to 0.8 of the size, and
    // only then is cut.
    const QFont full = styleFont(TextStyle::title3);
    // At most 560 and at least 1, so that a hero without a width yet still gives the fitting a
    // usable number.
    const int width = std::min(sublineMaximumWidth, std::max(1, this->width()));
    QFont font = full;
    // From a full size of 20 the loop tries 20, 19, 18, 17 and 16 and stops at the first that fits
    // two lines. If none does, the font is left at 16 and the label cuts the text. The font must
    // be sized in pixels, as pixelSize() gives -1 for one sized in points.
    const int smallest = qRound(full.pixelSize() * sublineMinimumScale);
    for (int size = full.pixelSize(); size >= smallest; --size) {
        font.setPixelSize(size);
        if (!fitLines(subline_->text(), font, width, 2).isElided)
            break;
    }
    // Setting a font makes the label lay itself out again, so an unchanged one is not set.
    if (font != subline_->font())
        subline_->setFont(font);
}

void HomeHero::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // As wide as they may be whatever the text, so the text fading out keeps
    // its place while a shorter one fades in.
    headline_->setFixedWidth(std::min(headlineMaximumWidth, width()));
    // The width comes before the fitting below, since a narrower line may need a smaller font and
    // a wider one may return to full size.
    subline_->setFixedWidth(std::min(sublineMaximumWidth, width()));
    fitSubline();
}

// Keeps the ring and its centre fitted whenever the stack changes size. The event isn't consumed.
bool HomeHero::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ringStack_ && event->type() == QEvent::Resize)
        placeRingContent();
    return QWidget::eventFilter(watched, event);
}

// The ring fills the stack and the centre takes a column in its middle at full height: in a stack
// 300 wide, a centre of 200 starts at x = 50.
void HomeHero::placeRingContent()
{
    ring_->setGeometry(ringStack_->rect());
    const int width = metrics_.centreWidth;
    centre_->setGeometry((ringStack_->width() - width) / 2, 0, width, ringStack_->height());
}

} // namespace vexo::ui
