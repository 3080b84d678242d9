#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QWidget>

class QPainter;

namespace vexo::ui {

// A short text on a capsule filled with its tint at low opacity, the text in
// the tint. The text is shown as given (no lookup).
class CapsuleBadge : public QWidget {
    Q_OBJECT

public:
    struct Style {
        QFont font;
        int horizontalPadding = 6;
        int verticalPadding = 1;
        qreal fillOpacity = 0.15;
    };

    CapsuleBadge(const QString& text, ThemeColor tint, const Style& style, QWidget* parent = nullptr);
    // Caption-2 size, medium weight, padding 6 × 1.
    CapsuleBadge(const QString& text, ThemeColor tint, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    ThemeColor tint() const { return tint_; }
    void setTint(ThemeColor tint);
    qreal fillOpacity() const { return style_.fillOpacity; }
    void setFillOpacity(qreal opacity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The colour the text of a badge in `tint` is drawn in: the tint as a
    // text (textColor), deepened (light) or brightened (dark) until it reads
    // at the essential contrast on the capsule's own fill, laid over the
    // window, a card or a chosen row of a list (the accent at 16 %).
    static QColor textColorFor(ThemeColor tint, qreal fillOpacity, const QPalette& palette);

    // The badge's size and drawing, for painted rows (list delegates) that
    // show one without a widget. The text is drawn in `textColor`, or in
    // `tint` when that is invalid.
    static QSize sizeFor(const QString& text, const Style& style);
    static void paint(QPainter& painter, const QRectF& rect, const QString& text, const QColor& tint,
        const Style& style, const QColor& textColor = QColor());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    ThemeColor tint_;
    Style style_;
};

} // namespace vexo::ui
