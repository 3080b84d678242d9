#include "app/ui/workspace/SidebarRowDelegate.h"

#include "app/ui/kit/FocusRing.h"
#include "app/ui/kit/RowPainting.h"
#include "app/ui/kit/SymbolView.h"
#include "app/ui/kit/Symbols.h"
#include "app/ui/kit/TextFitting.h"
#include "app/ui/kit/Theme.h"
#include "app/ui/workspace/Screen.h"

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
constexpr qreal cornerRadius = 8;
constexpr qreal selectedTintOpacity = 0.15;

Screen screenAt(const QModelIndex& index)
{
    return allScreens.at(static_cast<std::size_t>(std::clamp(index.row(), 0, static_cast<int>(allScreens.size()) - 1)));
}

} // namespace

SidebarRowDelegate::SidebarRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , titleFont_(styleFont(TextStyle::body))
    , selectedTitleFont_(styleFont(TextStyle::body, QFont::DemiBold))
    , summaryFont_(styleFont(TextStyle::caption))
    , symbolSide_(symbolSize(systemFont(symbolFontSize, QFont::Medium)))
{
}

int SidebarRowDelegate::textLeft() const
{
    return horizontalPadding + symbolFrameWidth + spacing;
}

QStringList SidebarRowDelegate::summaryLines(const QString& summary, int rowWidth) const
{
    const int width = std::max(1, rowWidth - textLeft() - horizontalPadding);
    return fitLines(summary, summaryFont_, width, summaryLineLimit).lines;
}

QSize SidebarRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = std::max(option.rect.width(), 1);
    const int lines = static_cast<int>(summaryLines(screenSummary(screenAt(index)), width).size());
    const int texts = rowLineHeight(selectedTitleFont_) + textSpacing + lines * rowLineHeight(summaryFont_);
    return { width, 2 * verticalPadding + std::max(texts, symbolSide_) + rowSpacing };
}

void SidebarRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Screen screen = screenAt(index);
    const QPalette& palette = option.palette;
    const bool isSelected = option.state.testFlag(QStyle::State_Selected);
    const QRectF row(option.rect.adjusted(0, 0, 0, -rowSpacing));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (isSelected)
        paintRoundedPanel(
            *painter, row, cornerRadius, withOpacity(themeColor(ThemeColor::accent, palette), selectedTintOpacity));

    const QRect content
        = row.toRect().adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const qreal symbolLeft = content.left() + (symbolFrameWidth - symbolSide_) / 2.0;
    paintSymbol(*painter, QRectF(symbolLeft, content.center().y() - symbolSide_ / 2.0 + 0.5, symbolSide_, symbolSide_),
        screenSymbol(screen), themeColor(isSelected ? ThemeColor::accent : ThemeColor::secondary, palette));

    const int left = option.rect.left() + textLeft();
    const int width = std::max(1, content.right() + 1 - left);
    const QStringList summary = summaryLines(screenSummary(screen), option.rect.width());
    const QFont& titleFont = isSelected ? selectedTitleFont_ : titleFont_;
    const int titleHeight = rowLineHeight(selectedTitleFont_);
    const int summaryHeight = rowLineHeight(summaryFont_);
    const int blockHeight = titleHeight + textSpacing + static_cast<int>(summary.size()) * summaryHeight;
    int y = content.top() + (content.height() - blockHeight) / 2;
    paintTextLine(*painter, QRect(left, y, width, titleHeight), screenTitle(screen), titleFont,
        themeColor(ThemeColor::primary, palette));
    y += titleHeight + textSpacing;
    for (const QString& line : summary) {
        paintTextLine(*painter, QRect(left, y, width, summaryHeight), line, summaryFont_,
            themeColor(ThemeColor::secondary, palette));
        y += summaryHeight;
    }
    if (showsRowFocus(option))
        paintFocusRing(*painter, row, cornerRadius, palette);
    painter->restore();
}

} // namespace vexo::ui
