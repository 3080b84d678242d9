#pragma once

#include <QPointer>
#include <QWidget>

class QParallelAnimationGroup;

namespace vexo::ui {

// Holds the window's one face and swaps it for another: the new face moves in
// from one edge while the old one moves out at the other, both fading, over
// 0.25 s with an ease-in-out curve; at once with reduced motion. The old face
// is hidden afterwards, or deleted when it was handed over for deletion.
class FaceSwitcher : public QWidget {
    Q_OBJECT

public:
    enum class Edge { leading, trailing };

    explicit FaceSwitcher(bool reducesMotion, QWidget* parent = nullptr);

    // Takes ownership of `face`; `from` is the edge it comes in from. The old
    // face leaves at the opposite edge and is deleted when `deleteOld` is true.
    void present(QWidget* face, Edge from, bool deleteOld);
    QWidget* current() const { return current_; }
    bool isSwitching() const;

    static constexpr int durationMilliseconds = 250;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void finish();

    bool reducesMotion_;
    QPointer<QWidget> current_;
    QPointer<QWidget> leaving_;
    bool deletesLeaving_ = false;
    QParallelAnimationGroup* animation_;
};

} // namespace vexo::ui
