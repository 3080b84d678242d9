#pragma once

#include "app/ui/home/HomeRules.h"
#include "app/ui/kit/motion/Motion.h"

#include <QImage>
#include <QWidget>

class QPixmap;
class QStackedLayout;

namespace vexo::ui {

class AnimationClock;
class PercentBadge;
class ShrinkingLabel;
class SymbolView;
class TextLabel;
class VexoDog;
class VexoFace;

// What the ring holds in its centre: the resting puppy, the working puppy
// with the percentage, the amount found or freed, or a symbol. It lays its
// content out in the centre width it is given.
class RingCentreView : public QWidget {
    Q_OBJECT

public:
    RingCentreView(const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    // `amount` is the byte text for the amount pages, `progress` the run's
    // progress (0 to 1) the working puppy's percentage counts to. A new
    // centre comes in along `curve` (the phase change's): the puppy's face
    // grows in from 0.6 and out to 1.3, the working puppy grows from 0.35 on
    // its bottom edge, the amounts scale in and out, each with a fade; the
    // seal and the check mark bounce. Without a curve it changes at once.
    void setCentre(RingCentre centre, const QString& amount, double progress, const MotionCurve* curve = nullptr);
    void setCentreWidth(int width);

    RingCentre centre() const { return centre_; }
    QString shownAmount() const;
    QString shownPercent() const;
    // While the centre changes: the picture the incoming page is drawn from,
    // and the page as it would look drawn now.
    QImage incomingPicture() const;
    QImage currentPagePicture() const;
    // The same for the page that leaves (null when it is the incoming page
    // in another state, which leaves as a still picture).
    QImage outgoingPicture() const;
    QImage outgoingPagePicture() const;
    QWidget* currentPage() const;
    VexoDog* dog() const { return dog_; }
    VexoFace* face() const { return face_; }

    // How far the change of centre has come (1 when none runs), and the
    // scale the incoming and outgoing pages are drawn at now.
    double transitionProgress() const;
    bool isTransitioning() const;
    qreal incomingScale() const;
    qreal outgoingScale() const;
    // The seal's or the check mark's scale in its bounce (1 at rest).
    qreal bounceScale() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // How a page comes in and goes out.
    struct PageMotion {
        qreal inScale = 1;
        qreal outScale = 1;
        bool isAnchoredAtBottom = false;
    };
    class TransitionLayer;

    QWidget* makeFacePage();
    QWidget* makeDogPage();
    QWidget* makeAmountPage();
    QWidget* makeSymbolPage(SymbolView*& symbol);
    void applySizes();
    void applyCentre(RingCentre centre, const QString& amount);
    static PageMotion pageMotion(RingCentre centre);
    void startTransition(RingCentre from, const QPixmap& outgoing, qreal outgoingBottom, const MotionCurve& curve);
    void applyMotion();

    const AnimationClock& clock_;
    bool reducesMotion_;
    RingCentre centre_ = RingCentre::face;
    int centreWidth_ = 176;
    QWidget* pagesHost_;
    QStackedLayout* pages_;
    TransitionLayer* layer_;
    MotionTicker* ticker_;
    Tween transition_ { 1 };
    Tween percentTween_;
    double bounceStart_ = -1;
    PageMotion incomingMotion_;
    PageMotion outgoingMotion_;
    bool hasShownCentre_ = false;

    // The page leaving in the change under way, drawn live while it shrinks.
    QWidget* outgoingPage_ = nullptr;
    QWidget* facePage_ = nullptr;
    VexoFace* face_ = nullptr;
    QWidget* dogPage_ = nullptr;
    VexoDog* dog_ = nullptr;
    PercentBadge* percent_ = nullptr;
    QWidget* amountPage_ = nullptr;
    SymbolView* amountSymbol_ = nullptr;
    ShrinkingLabel* amount_ = nullptr;
    TextLabel* amountCaption_ = nullptr;
    QWidget* symbolPage_ = nullptr;
    SymbolView* symbol_ = nullptr;
};

} // namespace vexo::ui
