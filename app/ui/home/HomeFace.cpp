/*
 * Assembles the home screen and keeps its parts in step with the phase and state it is given. The
 * hero, tiles and entry rows sit in a column layout, while the background, the Details button and
 * the burst are placed by hand over or under it. Setting a phase or a state leads to one present()
 * that works out the children's contents again from both, and presses travel back out as signals.
 * The height of the window picks the size metrics, and the hand-placed parts follow the ring
 * wherever the layout puts it.
 */
#include "app/ui/home/HomeFace.h"

#include "app/model/Texts.h"
#include "app/ui/home/CelebrationBurst.h"
#include "app/ui/home/EntryRow.h"
#include "app/ui/home/HomeActions.h"
#include "app/ui/home/HomeBackground.h"
#include "app/ui/home/HomeButtons.h"
#include "app/ui/home/HomeHero.h"
#include "app/ui/home/StatCard.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/access/ReturnKey.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/Buttons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

// Room for the dots of the burst: they fly out to 204 from the centre.
constexpr int burstSide = 440;
constexpr QPoint detailsInset { 14, 10 };

// The face's one toolbar button: title and icon on a small translucent capsule.
QPushButton* makeDetailsButton(QWidget* parent)
{
    const QString title = translated("Details");
    auto* button = new CapsuleButton(title,
        { styleFont(TextStyle::body, QFont::DemiBold), false, 12, 5, {}, {}, false, 0.96 }, parent);
    nameControl(button, QStringLiteral("home.detailsButton"), title);
    button->setIcon(symbolIcon(QStringLiteral("slider.horizontal.3")));
    const int side = symbolSize(button->font());
    button->setIconSize(QSize(side, side));
    button->setToolTip(translated("Reports, storage, apps and history"));
    return button;
}

} // namespace

// The phase, state and metrics are declared before the child widgets, so they are already built
// when the entry rows are made from them. The tiles start from an empty state, and present() at
// the end fills the children once all of them exist.
HomeFace::HomeFace(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , metrics_(homeLayoutMetrics(760))
    , background_(new HomeBackground(this))
    , hero_(new HomeHero(clock, reducesMotion, this))
    , freeSpace_(new StatCard(freeSpaceCard({}), clock, reducesMotion, this))
    , memory_(new StatCard(memoryCard({}), clock, reducesMotion, this))
    , freed_(new StatCard(freedCard({}), clock, reducesMotion, this))
    , uninstall_(new EntryRow(uninstallEntry(phase_, state_), this))
    , trash_(new EntryRow(trashEntry(phase_, state_), this))
    , details_(makeDetailsButton(this))
    , burst_(new CelebrationBurst(clock, reducesMotion, this))
{
    setObjectName(QStringLiteral("home"));
    freeSpace_->setObjectName(QStringLiteral("home.freeSpaceCard"));
    memory_->setObjectName(QStringLiteral("home.memoryCard"));
    freed_->setObjectName(QStringLiteral("home.freedCard"));
    uninstall_->setObjectName(QStringLiteral("home.uninstallEntry"));
    trash_->setObjectName(QStringLiteral("home.trashEntry"));
    burst_->setObjectName(QStringLiteral("home.burst"));

    auto* stats = new QHBoxLayout;
    stats->setSpacing(16);
    for (StatCard* card : { freeSpace_, memory_, freed_ })
        stats->addWidget(card, 1);
    auto* entries = new QHBoxLayout;
    entries->setSpacing(16);
    entries->addWidget(uninstall_, 1);
    entries->addWidget(trash_, 1);

    auto* column = new QVBoxLayout(this);
    // The face picks its sizes from the height it is given, so the layout
    // must not hold the window to the minimum of the sizes it had before.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    // The two expanding spacers take the spare height above and below the hero. None follows the
    // entry rows, so these stay at the bottom padding.
    column->addSpacerItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(hero_);
    column->addSpacerItem(new QSpacerItem(0, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addLayout(stats);
    column->addSpacing(14);
    column->addLayout(entries);

    // Details shows above the ring, in the top corner: read first, though
    // it stays on top of the rest.
    readChildrenInReadingOrder(this);
    // From back to front: background, column, burst, Details. Details is raised last so that the
    // burst's large square can't lie over it and take its clicks.
    background_->lower();
    // Without an explicit hide a child is shown along with its parent, and the burst would appear
    // when the face first opens.
    burst_->hide();
    burst_->raise();
    details_->raise();

    connect(hero_, &HomeHero::triggered, this, &HomeFace::actionTriggered);
    connect(uninstall_, &QAbstractButton::clicked, this, &HomeFace::uninstallRequested);
    connect(trash_, &QAbstractButton::clicked, this, &HomeFace::trashRequested);
    connect(details_, &QAbstractButton::clicked, this, &HomeFace::detailsRequested);
    // Return presses the button with the focus; with none, the main one.
    pressFocusedButtonsWithReturn();
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The shortcut acts only while the focus is on the face or inside it, so Return elsewhere
        // in the window is left alone. Return and the keypad's Enter are separate keys, hence two
        // shortcuts.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &HomeFace::pressDefaultButton);
    }
    // The burst is centred on the ring, and the layout can move the hero in the face, or the ring
    // in the hero, without resizing the face. Both are watched for that reason.
    hero_->installEventFilter(this);
    hero_->ringStack()->installEventFilter(this);
    present();
}

// An equal phase is dropped together with its curve, so repeating a phase doesn't replay its
// entrance.
void HomeFace::setPhase(const HomePhase& phase, const MotionCurve& curve)
{
    if (phase == phase_)
        return;
    phase_ = phase;
    phaseCurve_ = curve;
    present();
}

// Presents with the curve of the last phase change, but the hero uses a curve only when the phase
// is new, so a change of state alone doesn't replay the entrance.
void HomeFace::setState(const HomeFaceState& state)
{
    if (state == state_)
        return;
    state_ = state;
    present();
}

void HomeFace::present()
{
    hero_->present(phase_, state_, phaseCurve_);
    freeSpace_->setContent(freeSpaceCard(state_));
    memory_->setContent(memoryCard(state_));
    freed_->setContent(freedCard(state_));
    uninstall_->setLook(uninstallEntry(phase_, state_));
    trash_->setLook(trashEntry(phase_, state_));
    // Shown anew on each entry into done, so the burst starts again.
    const bool celebrates = phase_.kind == HomePhase::Kind::done;
    // isVisibleTo leaves out whether the face itself is on screen. isVisible would read false on a
    // hidden face even after the burst had been turned on.
    if (celebrates != burst_->isVisibleTo(this))
        burst_->setVisible(celebrates);
}

void HomeFace::focusMainButton()
{
    hero_->actions()->focusMainButton();
}

// click() also works on a button that is hidden, so visibility is checked first. A phase may have
// no default button, and then the key does nothing.
void HomeFace::pressDefaultButton()
{
    QAbstractButton* button = hero_->actions()->defaultButton();
    if (button != nullptr && button->isVisible() && button->isEnabled())
        button->click();
}

// Only a show made by the program sets the focus; one from the window system, such as restoring a
// minimised window, is spontaneous and leaves it. A focus already set in the window is kept too.
void HomeFace::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window starts with the focus on the main button, not on whichever
    // control was made first.
    if (!event->spontaneous() && window()->focusWidget() == nullptr)
        focusMainButton();
}

// Only looks on: the event is passed to the base class, so the hero and the ring still get their
// moves and resizes.
bool HomeFace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placeOverlays();
    return QWidget::eventFilter(watched, event);
}

void HomeFace::resizeEvent(QResizeEvent* event)
{
    // The hero is told only when the height leads to other metrics. New metrics may make the
    // layout move the ring after this handler has returned; the event filter then places the
    // overlays again.
    const HomeLayoutMetrics metrics = homeLayoutMetrics(height());
    if (metrics != metrics_) {
        metrics_ = metrics;
        hero_->setMetrics(metrics);
    }
    QWidget::resizeEvent(event);
    placeOverlays();
}

void HomeFace::placeOverlays()
{
    background_->setGeometry(rect());
    details_->resize(details_->sizeHint());
    // In a face 1000 wide, a button 90 wide goes to x = 1000 - 90 - 14 = 896, y = 10.
    details_->move(width() - details_->width() - detailsInset.x(), detailsInset.y());
    const QWidget* ring = hero_->ringStack();
    // The ring sits inside the hero, so its centre has to be mapped into the face's coordinates. A
    // centre at (500, 240) puts the burst's corner at (280, 20).
    const QPoint centre = ring->mapTo(this, ring->rect().center());
    burst_->setGeometry(centre.x() - burstSide / 2, centre.y() - burstSide / 2, burstSide, burstSide);
}

} // namespace vexo::ui
