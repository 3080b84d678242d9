#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QWidget>

namespace vexo::ui {

class SymbolView;
class TextLabel;

// A text with its symbol before it, both in one style and colour. The text
// is shown as given (no lookup).
class SymbolLabel : public QWidget {
    Q_OBJECT

public:
    SymbolLabel(const QString& text, const QString& symbol, const QFont& font, ThemeColor color = ThemeColor::primary,
        QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setSymbol(const QString& symbol);
    QString symbol() const;
    void setColor(ThemeColor color);
    // The symbol alone can take another colour (a tinted icon before plain text).
    void setSymbolColor(ThemeColor color);

    TextLabel* label() const { return label_; }
    SymbolView* symbolView() const { return symbol_; }

private:
    SymbolView* symbol_;
    TextLabel* label_;
};

} // namespace vexo::ui
