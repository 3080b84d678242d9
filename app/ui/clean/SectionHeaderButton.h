#pragma once

#include <QAbstractButton>

namespace vexo::ui {

class CapsuleBadge;
class SymbolView;
class TextLabel;

// The header of a section card, a button over its whole row: the chevron
// (down while open), the section's name, the count capsule and, at the
// trailing edge, the section's planned amount. Pressing it opens or closes
// the card.
class SectionHeaderButton final : public QAbstractButton {
    Q_OBJECT

public:
    SectionHeaderButton(const QString& name, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    void setCount(const QString& count);
    QString countText() const;
    // An empty text hides the amount.
    void setAmount(const QString& amount);
    QString amountText() const;
    QString chevronSymbol() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolView* chevron_;
    TextLabel* name_;
    CapsuleBadge* count_;
    TextLabel* amount_;
};

} // namespace vexo::ui
