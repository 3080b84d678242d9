#pragma once

#include "app/ui/kit/services/UiServices.h"

#include <QWidget>

namespace vexo::ui {

class AnimationTimeline;

// The indeterminate spinner of a running operation: twelve spokes whose
// brightness turns once a second. It redraws only while it is visible; with
// motion reduced it stands still.
class ActivitySpinner : public QWidget {
    Q_OBJECT

public:
    ActivitySpinner(const UiServices& services, int pixelSize, QWidget* parent = nullptr);

    bool isAnimating() const;

    // The large spinner a sheet or an empty page shows while it waits.
    static constexpr int largeSize = 44;

    QSize sizeHint() const override { return { pixelSize_, pixelSize_ }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UiServices services_;
    int pixelSize_;
    AnimationTimeline* timeline_;
};

} // namespace vexo::ui
