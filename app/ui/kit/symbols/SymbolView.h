#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QWidget>

namespace vexo::ui {

// One symbol drawn at a pixel size in a theme colour.
class SymbolView : public QWidget {
    Q_OBJECT

public:
    SymbolView(const QString& name, int pixelSize, ThemeColor color = ThemeColor::primary, QWidget* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    void setColor(ThemeColor color, qreal opacity = 1);
    ThemeColor color() const { return color_; }
    void setPixelSize(int pixelSize);
    // Drawn at this scale about its centre (a bounce), inside its own box.
    void setScale(qreal scale);
    qreal scale() const { return scale_; }

    QSize sizeHint() const override { return { pixelSize_, pixelSize_ }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    int pixelSize_;
    ThemeColor color_;
    qreal opacity_ = 1;
    qreal scale_ = 1;
};

// The pixel size of a symbol shown beside text of the given style.
int symbolSize(TextStyle style);
int symbolSize(const QFont& font);
// The space between such a symbol and the text after it.
int symbolTextGap(const QFont& font);

} // namespace vexo::ui
