#pragma once

#include "app/ui/home/HomeRules.h"

#include <QWidget>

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

    // `amount` is the byte text for the amount pages, `percent` the
    // percentage for the working puppy.
    void setCentre(RingCentre centre, const QString& amount, const QString& percent);
    void setCentreWidth(int width);

    RingCentre centre() const { return centre_; }
    QString shownAmount() const;
    QString shownPercent() const;
    QWidget* currentPage() const;
    VexoDog* dog() const { return dog_; }
    VexoFace* face() const { return face_; }

private:
    QWidget* makeFacePage();
    QWidget* makeDogPage();
    QWidget* makeAmountPage();
    QWidget* makeSymbolPage(SymbolView*& symbol);
    void applySizes();
    void applyCentre(RingCentre centre, const QString& amount, const QString& percent);
    // The new centre comes in with a short fade.
    void fadeIn(QWidget* page);

    const AnimationClock& clock_;
    bool reducesMotion_;
    RingCentre centre_ = RingCentre::face;
    int centreWidth_ = 176;
    QStackedLayout* pages_;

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
