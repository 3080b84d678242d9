/*
 * Turns a symbol's name into pixels. A lookup table holds a drawing function for each name;
 * symbolImage() runs it on a transparent image, paintSymbol() places that image on a painter, and
 * the icon engine uses both to serve QIcon. Drawing on a separate layer keeps the cut-outs of a
 * symbol from also cutting into the background it is painted on.
 */
#include "app/ui/kit/symbols/Symbols.h"

#include "app/ui/kit/symbols/SymbolCanvas.h"

#include <QApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <variant>

namespace vexo::ui {
namespace {

constexpr qreal gridSize = 24;

const SymbolTable& table()
{
    // Built at the first call and constant from then on, so references into it stay valid while
    // the program runs.
    static const SymbolTable drawings = [] {
        SymbolTable result;
        addBadgeSymbols(result);
        addArrowSymbols(result);
        addDocumentSymbols(result);
        addDeviceSymbols(result);
        addMiscSymbols(result);
        return result;
    }();
    return drawings;
}

void drawUnknown(SymbolCanvas& canvas) { canvas.stroke(shape::dashedCircle(QPointF(12, 12), 9, 12)); }

// Fades a colour the way disabled controls are drawn; a selected symbol (on
// the accent colour) is drawn in the palette's highlighted text colour.
QColor colorForMode(QColor color, QIcon::Mode mode)
{
    // A selected symbol ignores its own colour, even a fixed one. The Active group is named so
    // that the colour does not depend on the palette's current group.
    if (mode == QIcon::Selected)
        return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
    return mode == QIcon::Disabled ? withOpacity(color, 0.35) : color;
}

// Keeps the name and the colour as given, and draws afresh at each request instead of storing
// pixels. A colour role is therefore resolved late, while a fixed colour stays as it is.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString name, std::variant<ThemeColor, QColor> color)
        : name_(std::move(name))
        , color_(color)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        paintSymbol(*painter, rect, name_, colorForMode(resolvedColor(), mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const int side = std::min(size.width(), size.height());
        QPixmap result = QPixmap::fromImage(symbolImage(name_, side, colorForMode(resolvedColor(), mode), scale));
        return result;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Symbols are square, so a request for 32 × 20 is answered with 20 × 20.
        const int side = std::min(size.width(), size.height());
        return { side, side };
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_); }
    QString key() const override { return QStringLiteral("vexo.symbol"); }
    QString iconName() override { return name_; }

private:
    QColor resolvedColor() const
    {
        if (const auto* role = std::get_if<ThemeColor>(&color_))
            return themeColor(*role, QApplication::palette());
        return std::get<QColor>(color_);
    }

    QString name_;
    std::variant<ThemeColor, QColor> color_;
};

} // namespace

const QStringList& symbolNames()
{
    static const QStringList names = [] {
        QStringList result;
        // The map is ordered by key, which makes the list sorted.
        for (const auto& entry : table())
            result.push_back(entry.first);
        return result;
    }();
    return names;
}

bool isKnownSymbol(const QString& name) { return table().contains(name); }

QImage symbolImage(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio)
{
    // Rounded up to whole device pixels: 17 at a ratio of 1.25 is 21.25 and becomes 22. The
    // minimum of 1 keeps the image valid for a size of zero.
    const int side = std::max(1, static_cast<int>(std::ceil(pixelSize * devicePixelRatio)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / gridSize, side / gridSize);
        SymbolCanvas canvas(painter, color);
        const auto found = table().find(name);
        if (found != table().end())
            found->second(canvas);
        else
            drawUnknown(canvas);
    }
    // Set only after painting: a painter opened on an image with ratio 2 would scale by 2 on top
    // of the grid scaling and draw the symbol too large.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void paintSymbol(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color)
{
    const qreal side = std::min(rect.width(), rect.height());
    if (side <= 0)
        return;
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage image = symbolImage(name, static_cast<int>(std::ceil(side)), color, ratio);
    // Back from device to logical pixels. Because of the rounding up, the result can be slightly
    // larger than the rectangle: a side of 16.5 is drawn 17 wide, still centred.
    const QSizeF drawn = QSizeF(image.size()) / ratio;
    painter.drawImage(QRectF(rect.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), image);
}

// The QIcon takes ownership of the engine.
QIcon symbolIcon(const QString& name, ThemeColor color) { return QIcon(new SymbolIconEngine(name, color)); }

QIcon symbolIcon(const QString& name, const QColor& color) { return QIcon(new SymbolIconEngine(name, color)); }

} // namespace vexo::ui
