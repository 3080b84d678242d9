#include "app/ui/kit/ControlOutline.h"

#include "app/ui/kit/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace vexo::ui {
namespace {

// How strongly the outline shows the text colour over the field's base.
constexpr qreal outlineStrength = 0.3;
// Fusion darkens the window colour by this factor for its outlines.
constexpr int fusionOutlineFactor = 140;

class OutlineStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (!isDark(option->palette)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (element == PE_FrameLineEdit) {
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                QStyleOptionFrame adjusted(*frame);
                adjusted.palette = outlinedPalette(frame->palette);
                QProxyStyle::drawPrimitive(element, &adjusted, painter, widget);
                return;
            }
        }
        if (element == PE_IndicatorCheckBox) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton adjusted(*button);
                adjusted.palette = outlinedPalette(button->palette);
                QProxyStyle::drawPrimitive(element, &adjusted, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // A window colour whose darker form, which Fusion outlines with, is the
    // text blended over the base.
    static QPalette outlinedPalette(QPalette palette)
    {
        const QColor base = palette.color(QPalette::Base);
        const QColor text = palette.color(QPalette::Text);
        const QColor outline
            = QColor::fromRgbF(static_cast<float>(base.redF() + (text.redF() - base.redF()) * outlineStrength),
                static_cast<float>(base.greenF() + (text.greenF() - base.greenF()) * outlineStrength),
                static_cast<float>(base.blueF() + (text.blueF() - base.blueF()) * outlineStrength));
        for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            palette.setColor(group, QPalette::Window, outline.lighter(fusionOutlineFactor));
        return palette;
    }
};

QStyle* outlineStyle()
{
    // One for the program, over the style the application uses; it goes with
    // the application.
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new OutlineStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void keepOutlineVisible(QWidget* control)
{
    control->setStyle(outlineStyle());
}

} // namespace vexo::ui
