#pragma once

#include "app/ui/home/HomeRules.h"

#include <QWidget>

class QAbstractButton;

namespace vexo::ui {

class AnimationClock;

// The buttons of the current phase, stacked under the texts: the main one
// on top, "Not now" 12 below it. The area is at least its given height and
// its buttons start at its top edge.
class HomeActions : public QWidget {
    Q_OBJECT

public:
    HomeActions(const AnimationClock& clock, bool reducesMotion, QWidget* parent = nullptr);

    // Rebuilds the buttons when the list changed; only updates their enabled
    // state otherwise.
    void setButtons(const QList<HomeButton>& buttons);
    void setAreaHeight(int height);

    // Gives the focus to the button Return presses, else the first usable
    // one. The buttons do it themselves when they replace focused ones.
    void focusMainButton();
    // The button Return presses; null when the phase has none.
    QAbstractButton* defaultButton() const;
    QAbstractButton* button(HomeAction action) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // "home.scanButton", "home.cleanNowButton", …
    static QString objectName(HomeAction action);

signals:
    void triggered(vexo::ui::HomeAction action);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    const AnimationClock& clock_;
    bool reducesMotion_;
    QList<HomeButton> buttons_;
    QList<QAbstractButton*> widgets_;
    int areaHeight_ = 96;
};

} // namespace vexo::ui
