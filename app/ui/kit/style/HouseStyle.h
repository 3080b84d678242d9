#pragma once

#include <QProxyStyle>

namespace vexo::ui {

// The program's one look for stock controls: capsule buttons and pop-up
// buttons, a segmented tab bar, slim scroll bars without arrows, rounded
// check boxes, radio buttons and text fields, and the accent focus ring, all
// drawn from the palette (ControlColors), light or dark. Set once for the
// whole application, so no screen styles its own controls; Fusion, beneath
// it, draws whatever it leaves alone (menus, tool tips, item views).
class HouseStyle final : public QProxyStyle {
    Q_OBJECT

public:
    HouseStyle();

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
    // The application's starting palette, the desktop's, made readable.
    void polish(QPalette& palette) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
        const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
};

// Makes the house style the application's style (once; later calls do
// nothing). The program calls it at start, the tests before any widget.
void useHouseStyle();

} // namespace vexo::ui
