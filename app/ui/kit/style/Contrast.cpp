/*
 * Measures how well colours read on one another and shifts them until they do. A colour is
 * flattened onto its background, turned into luminance and compared as a ratio; withContrast()
 * then searches the line between two colours for a small shift that satisfies the worst of several
 * backgrounds.
 */
#include "app/ui/kit/style/Contrast.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace vexo::ui {
namespace {

double linearChannel(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double amount)
{
    const auto mix = [amount](float a, float b) { return static_cast<float>(a + (b - a) * amount); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
        mix(from.blueF(), to.blueF()), from.alphaF());
}

double worstContrast(const QColor& color, const QList<QColor>& backgrounds)
{
    // 21 is the highest ratio possible, so real backgrounds can only lower it. With an empty list
    // it stands, and a colour is returned unchanged for ratios up to 21.
    double worst = 21;
    for (const QColor& background : backgrounds)
        worst = std::min(worst, contrastRatio(color, background));
    return worst;
}

} // namespace

QColor composited(const QColor& top, const QColor& bottom)
{
    const double alpha = top.alphaF();
    const auto over = [alpha](double a, double b) { return static_cast<float>(a * alpha + b * (1 - alpha)); };
    return QColor::fromRgbF(over(top.redF(), bottom.redF()), over(top.greenF(), bottom.greenF()),
        over(top.blueF(), bottom.blueF()));
}

double relativeLuminance(const QColor& color)
{
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF())
        + 0.0722 * linearChannel(color.blueF());
}

double contrastRatio(const QColor& foreground, const QColor& background)
{
    const double front = relativeLuminance(composited(foreground, background));
    const double back = relativeLuminance(background);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
}

double textContrastFor(const QFont& font)
{
    // Sizes here are pixels; the thresholds are 14 pt and 18 pt at 96 dpi.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    // A bold 14 pt font comes to 14 * 96 / 72 = 18.67 pixels, just over the limit.
    const bool isLarge = pixels >= 24 || (font.weight() >= QFont::Bold && pixels >= 18.66);
    return isLarge ? secondaryTextContrast : essentialTextContrast;
}

QColor withContrast(const QColor& color, const QColor& towards, const QColor& firstBackground,
    const QColor& secondBackground, double ratio)
{
    return withContrast(color, towards, QList<QColor> { firstBackground, secondBackground }, ratio);
}

QColor withContrast(const QColor& color, const QColor& towards, const QList<QColor>& backgrounds, double ratio)
{
    if (worstContrast(color, backgrounds) >= ratio)
        return color;
    // The mix keeps the alpha of `color`, so a translucent colour may fall short even here.
    const QColor end = mixed(color, towards, 1);
    if (worstContrast(end, backgrounds) < ratio)
        return end;
    // The contrast grows steadily on the way to `towards`: halve the step
    // until the mix is within 1/256 of the least that reaches the ratio.
    double low = 0;
    // Throughout the search `high` is a mix that reaches the ratio and `low` one that does not, so
    // returning `high` errs on the readable side.
    double high = 1;
    for (int step = 0; step < 8; ++step) {
        const double middle = (low + high) / 2;
        if (worstContrast(mixed(color, towards, middle), backgrounds) >= ratio)
            high = middle;
        else
            low = middle;
    }
    return mixed(color, towards, high);
}

} // namespace vexo::ui
