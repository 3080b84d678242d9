#pragma once

#include "app/ui/home/HomeRules.h"

#include <QAbstractButton>

namespace vexo::ui {

class SymbolView;
class TextLabel;

// One of the home face's two entry rows: a tinted symbol, a title with a
// wrapping subtitle and a chevron on a rounded translucent panel. The whole
// panel is the click area.
class EntryRow : public QAbstractButton {
    Q_OBJECT

public:
    explicit EntryRow(const EntryRowLook& look, QWidget* parent = nullptr);

    void setLook(const EntryRowLook& look);
    const EntryRowLook& look() const { return look_; }
    QString shownSubtitle() const;

    static constexpr int minimumHeight = 60;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();

    EntryRowLook look_;
    SymbolView* symbol_;
    TextLabel* title_;
    TextLabel* subtitle_;
    SymbolView* chevron_;
};

} // namespace vexo::ui
