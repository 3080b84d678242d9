#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace vexo::ui {

// The symbols the screens name ("checkmark.circle.fill", "externaldrive",
// ...), all drawn by this program. An unknown name draws a dashed circle.

// Every name with a drawing of its own, sorted.
const QStringList& symbolNames();
bool isKnownSymbol(const QString& name);

// Draws the symbol centred in rect, as large as fits, in one colour.
void paintSymbol(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color);
QImage symbolImage(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio = 1);

// An icon for buttons and menus that draws at any size. The colour role is
// read from the application palette each time it is drawn, so it follows a
// switch between light and dark; disabled icons are faded.
QIcon symbolIcon(const QString& name, ThemeColor color = ThemeColor::primary);
// The same in a fixed colour (white on a filled button).
QIcon symbolIcon(const QString& name, const QColor& color);

} // namespace vexo::ui
