/*
 * Finds a text colour that survives being faded by the painter. One test, reads(), judges a
 * candidate on all the surfaces together; the function returns the wanted colour if it passes,
 * else looks for a sufficient alpha, and shifts the hue toward white or black when full alpha
 * fails.
 */
#include "app/ui/kit/style/DimmedText.h"

#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Contrast.h"

#include <QList>

namespace vexo::ui {

QColor textColorUnder(qreal opacity, ThemeColor color, const QPalette& palette)
{
    const QColor wanted = textColor(color, palette);
    // At full opacity nothing is faded, and at zero nothing shows, so no adjustment could help.
    if (opacity >= 1 || opacity <= 0)
        return wanted;
    const double least = color == ThemeColor::tertiary ? secondaryTextContrast : essentialTextContrast;
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // A dimmed row can also be the chosen one.
    const QList<QColor> surfaces { palette.color(QPalette::Active, QPalette::Window), base, chosenRowSurface(palette) };
    // Tests the colour as faded, but the result is returned without the fade, which the painter
    // adds when drawing.
    const auto reads = [&](const QColor& drawn) {
        for (const QColor& surface : surfaces) {
            if (contrastRatio(withOpacity(drawn, opacity), surface) < least)
                return false;
        }
        return true;
    };
    if (reads(wanted))
        return wanted;
    QColor opaque = wanted;
    opaque.setAlphaF(1);
    if (!reads(opaque)) {
        const QColor away = isDark(palette) ? QColor(Qt::white) : QColor(Qt::black);
        // Drawn at `opacity` even black or white shows as a mix with the
        // surface: step toward them until what shows reads.
        QColor moved = opaque;
        // Stops at pure black or white even if that fails: black at opacity 0.3 on white reaches
        // only about 2.1:1.
        for (int step = 1; step <= 16 && !reads(moved); ++step) {
            const double amount = step / 16.0;
            moved = QColor::fromRgbF(static_cast<float>(opaque.redF() + (away.redF() - opaque.redF()) * amount),
                static_cast<float>(opaque.greenF() + (away.greenF() - opaque.greenF()) * amount),
                static_cast<float>(opaque.blueF() + (away.blueF() - opaque.blueF()) * amount));
        }
        return moved;
    }
    // The least opacity that reads, to within 1/256.
    double low = wanted.alphaF();
    // Full alpha is known to read here and the original alpha is known not to, so `high` stays a
    // passing value.
    double high = 1;
    for (int step = 0; step < 8; ++step) {
        const double middle = (low + high) / 2;
        QColor candidate = wanted;
        candidate.setAlphaF(static_cast<float>(middle));
        if (reads(candidate))
            high = middle;
        else
            low = middle;
    }
    QColor result = wanted;
    result.setAlphaF(static_cast<float>(high));
    return result;
}

} // namespace vexo::ui
