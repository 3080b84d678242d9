/*
 * Makes dark palettes for tests from five colours each, through one shared builder. The order
 * inside it matters, because later steps overwrite colours set by earlier ones.
 */
#include "ui/harness/DesktopPalettes.h"

#include "app/ui/kit/style/Contrast.h"

#include <QColor>

namespace vexo::uitest {
namespace {

QPalette desktopPalette(QRgb window, QRgb base, QRgb text, QRgb button, QRgb highlight)
{
    // This constructor derives the roles not set below, such as the bevel shades, from the button
    // and window colours.
    QPalette palette(QColor::fromRgb(button), QColor::fromRgb(window));
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Window, QColor::fromRgb(window));
        palette.setColor(group, QPalette::Base, QColor::fromRgb(base));
        palette.setColor(group, QPalette::Button, QColor::fromRgb(button));
        palette.setColor(group, QPalette::Highlight, QColor::fromRgb(highlight));
        for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            palette.setColor(group, role, QColor::fromRgb(text));
    }
    // The grey is about half opaque, so the placeholder colour depends on each palette's base.
    const QColor weak = ui::composited(QColor(0x55, 0x58, 0x5C, 0x80), QColor::fromRgb(base));
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::PlaceholderText, weak);
    // Has to follow the first loop, which gives the disabled group the full text colour.
    for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, QColor(0x50, 0x54, 0x58));
    return palette;
}

} // namespace

QPalette breezeDarkPalette() { return desktopPalette(0xFF2A2E32, 0xFF1B1E20, 0xFFFCFCFC, 0xFF31363B, 0xFF3DAEE9); }

QPalette gnomeDarkPalette() { return desktopPalette(0xFF242424, 0xFF1E1E1E, 0xFFFFFFFF, 0xFF303030, 0xFF3584E4); }

} // namespace vexo::uitest
