#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

namespace vexo::ui {

// The tinted backdrop of the home screen: a diagonal gradient with two large
// blurred circles, cyan upper left and purple lower right, in a light and a
// dark variant. Painted once per size and appearance.
class HomeBackground : public QWidget {
    Q_OBJECT

public:
    explicit HomeBackground(QWidget* parent = nullptr);

    static QImage render(QSize size, bool isDark, qreal devicePixelRatio = 1);
    // The colours it reaches at most: the gradient's ends, bare and under
    // each circle and both at their fullest. What is drawn on it (a focus
    // ring) is checked against these.
    static QList<QColor> extremeColors(bool isDark);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage cache_;
    bool cacheIsDark_ = false;
};

} // namespace vexo::ui
