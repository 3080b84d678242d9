#pragma once

#include <QCheckBox>

namespace vexo::ui {

// A checkbox whose box stays visible in the dark appearance. The Fusion style
// outlines the box in a darker shade of the window colour and fills it with
// the base colour, which is also the cards' fill, so on a dark card an
// unchecked box would vanish; this one outlines it in a lighter grey there.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(const QString& text = {}, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyOutline();

    bool isApplying_ = false;
};

} // namespace vexo::ui
