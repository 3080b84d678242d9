#include "app/ui/workspace/SidebarRow.h"

#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/text/TextFitting.h"
#include "app/ui/kit/widgets/RowPainting.h"

#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 7;
constexpr int symbolFrameWidth = 22;
constexpr qreal symbolFontSize = 15;
constexpr int spacing = 10;
constexpr int textSpacing = 1;
constexpr int summaryLineLimit = 2;
constexpr int textLeft = horizontalPadding + symbolFrameWidth + spacing;

QFont titleFont(bool isSelected)
{
    return styleFont(TextStyle::body, isSelected ? QFont::DemiBold : QFont::Normal);
}

QFont summaryFont()
{
    return styleFont(TextStyle::caption);
}

int symbolSide()
{
    return symbolSize(systemFont(symbolFontSize, QFont::Medium));
}

} // namespace

SidebarRow::SidebarRow(Screen screen, bool isSelected)
    : screen_(screen)
    , isSelected_(isSelected)
{
}

QStringList SidebarRow::summaryLines(int width) const
{
    const int room = std::max(1, width - textLeft - horizontalPadding);
    return fitLines(screenSummary(screen_), summaryFont(), room, summaryLineLimit).lines;
}

int SidebarRow::height(int width) const
{
    // Measured with the semibold title, so selecting a row moves nothing.
    const auto lines = static_cast<int>(summaryLines(width).size());
    const int texts = rowLineHeight(titleFont(true)) + textSpacing + lines * rowLineHeight(summaryFont());
    return 2 * verticalPadding + std::max(texts, symbolSide());
}

void SidebarRow::paint(QPainter& painter, const QRect& rect, const QPalette& palette) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (isSelected_)
        paintSelectionPanel(painter, QRectF(rect), palette);

    const QRect content = rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const int side = symbolSide();
    const qreal symbolLeft = content.left() + (symbolFrameWidth - side) / 2.0;
    paintSymbol(painter, QRectF(symbolLeft, content.center().y() - side / 2.0 + 0.5, side, side), screenSymbol(screen_),
        themeColor(isSelected_ ? ThemeColor::accent : ThemeColor::secondary, palette));

    const int left = rect.left() + textLeft;
    const int width = std::max(1, content.right() + 1 - left);
    const QStringList summary = summaryLines(rect.width());
    const int titleHeight = rowLineHeight(titleFont(true));
    const int summaryHeight = rowLineHeight(summaryFont());
    const int blockHeight = titleHeight + textSpacing + static_cast<int>(summary.size()) * summaryHeight;
    int y = content.top() + (content.height() - blockHeight) / 2;
    paintTextLine(painter, QRect(left, y, width, titleHeight), screenTitle(screen_), titleFont(isSelected_),
        themeColor(ThemeColor::primary, palette));
    y += titleHeight + textSpacing;
    for (const QString& line : summary) {
        paintTextLine(painter, QRect(left, y, width, summaryHeight), line, summaryFont(),
            themeColor(ThemeColor::secondary, palette));
        y += summaryHeight;
    }
    painter.restore();
}

} // namespace vexo::ui
