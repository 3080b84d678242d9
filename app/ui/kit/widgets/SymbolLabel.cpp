/*
 * Sets a symbol view and a text label side by side and passes calls on to them, so the text and
 * the symbol name are kept in those children alone. The symbol size and the gap are derived from
 * the font once, in the constructor.
 */
#include "app/ui/kit/widgets/SymbolLabel.h"

#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>

namespace vexo::ui {

SymbolLabel::SymbolLabel(const QString& text, const QString& symbol, const QFont& font, ThemeColor color, QWidget* parent)
    : QWidget(parent)
    , symbol_(new SymbolView(symbol, symbolSize(font), color, this))
    , label_(new TextLabel(text, TextStyle::body, color, this))
{
    label_->setFont(font);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(symbolTextGap(font));
    layout->addWidget(symbol_, 0, Qt::AlignVCenter);
    layout->addWidget(label_, 1, Qt::AlignVCenter);
    // The name goes on the whole widget, so each later text change has to renew it here as well as
    // in the label.
    setAccessibleNameIfChanged(this, text);
}

void SymbolLabel::setText(const QString& text)
{
    label_->setText(text);
    setAccessibleNameIfChanged(this, text);
}

QString SymbolLabel::text() const { return label_->text(); }

void SymbolLabel::setSymbol(const QString& symbol) { symbol_->setName(symbol); }

QString SymbolLabel::symbol() const { return symbol_->name(); }

// This recolours both parts, so a separate symbol colour must be set again afterwards.
void SymbolLabel::setColor(ThemeColor color)
{
    symbol_->setColor(color);
    label_->setColor(color);
}

void SymbolLabel::setSymbolColor(ThemeColor color) { symbol_->setColor(color); }

} // namespace vexo::ui
