#include "app/ui/storage/AnalyzeEntryDelegate.h"

#include "app/model/Texts.h"
#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/ProportionBar.h"
#include "app/ui/kit/widgets/RowPainting.h"
#include "app/ui/storage/AnalyzeEntriesModel.h"
#include "app/ui/storage/StorageRules.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

constexpr int verticalPadding = 4;
constexpr int columnSpacing = 5;
constexpr int inlineSpacing = 8;
constexpr int flexibleMinimum = 8;
constexpr qreal barOpacity = 0.7;
constexpr qreal focusRadius = 6;
// Rows are 2 apart with a divider between them.
constexpr int rowGap = 2 + 1 + 2;

const AnalyzeEntriesModel* entriesModel(const QModelIndex& index)
{
    return qobject_cast<const AnalyzeEntriesModel*>(index.model());
}

} // namespace

AnalyzeEntryDelegate::AnalyzeEntryDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , titleFont_(styleFont(TextStyle::callout))
    , captionFont_(styleFont(TextStyle::caption2))
    , pathFont_(styleFont(TextStyle::caption2, QFont::Normal, FontDesign::monospaced))
    , badgeStyle_ { .font = styleFont(TextStyle::caption2, QFont::Medium) }
    , titleLineHeight_(rowLineHeight(titleFont_))
    , pathLineHeight_(rowLineHeight(pathFont_))
{
}

int AnalyzeEntryDelegate::rowHeight(bool hasPathLine) const
{
    int height = verticalPadding + titleLineHeight_ + columnSpacing + ProportionBar::barHeight + verticalPadding;
    if (hasPathLine)
        height += columnSpacing + pathLineHeight_;
    return height;
}

QSize AnalyzeEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AnalyzeEntriesModel* model = entriesModel(index);
    const int width = std::max(option.rect.width(), 1);
    if (model == nullptr)
        return { width, 0 };
    // The last row keeps the gap too, so that rows with the same lines are all
    // of one height and the list can lay out 100,000 of them at once.
    return { width, rowHeight(storage::hasPathLine(model->entry(index.row()))) + rowGap };
}

void AnalyzeEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AnalyzeEntriesModel* model = entriesModel(index);
    if (model == nullptr)
        return;
    const int row = index.row();
    const AnalyzeEntry& entry = model->entry(row);
    const QPalette& palette = option.palette;
    // The content keeps room at its sides for the focus ring.
    QStyleOptionViewItem content(option);
    content.rect = rowContentRect(option.rect);
    const QRect& rect = content.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    paintFirstLine(*painter, content, *model, row);

    int y = rect.top() + verticalPadding + titleLineHeight_ + columnSpacing;
    paintProportionBar(*painter, QRectF(rect.left(), y, rect.width(), ProportionBar::barHeight), model->fraction(row),
        withOpacity(themeColor(ThemeColor::accent, palette), barOpacity), palette);
    y += ProportionBar::barHeight;

    if (const std::optional<QString> path = storage::entryPathLine(entry)) {
        y += columnSpacing;
        paintTextLine(*painter, QRect(rect.left(), y, rect.width(), pathLineHeight_), *path, pathFont_,
            textColor(ThemeColor::secondary, palette), Qt::ElideMiddle);
        y += pathLineHeight_;
    }

    if (!model->isLastRow(row))
        paintRowDivider(*painter, rect.left(), rect.right() + 1, y + verticalPadding + rowGap / 2, palette);
    if (showsRowFocus(option))
        paintFocusRing(*painter,
            QRectF(option.rect.left(), rect.top(), option.rect.width(), y + verticalPadding - rect.top()), focusRadius,
            palette);
    painter->restore();
}

void AnalyzeEntryDelegate::paintFirstLine(
    QPainter& painter, const QStyleOptionViewItem& option, const AnalyzeEntriesModel& model, int row) const
{
    const AnalyzeEntry& entry = model.entry(row);
    const QPalette& palette = option.palette;
    const QRect& rect = option.rect;
    const int top = rect.top() + verticalPadding;

    const QString sizeText = fileByteText(entry.size);
    const int sizeWidth = sizeColumnWidth(sizeText, titleFont_);
    const int sizeLeft = rect.right() + 1 - sizeWidth;
    paintTextLine(painter, QRect(sizeLeft, top, sizeWidth, titleLineHeight_), sizeText, titleFont_,
        themeColor(ThemeColor::primary, palette), Qt::ElideLeft, Qt::AlignRight | Qt::AlignVCenter);

    const int side = symbolSize(TextStyle::caption);
    paintSymbol(painter, QRectF(rect.left(), top + (titleLineHeight_ - side) / 2.0, side, side),
        storage::isFolder(entry) ? QStringLiteral("folder") : QStringLiteral("doc"),
        themeColor(ThemeColor::secondary, palette));

    const int left = rect.left() + side + inlineSpacing;
    const int right = sizeLeft - flexibleMinimum;
    // The title keeps at least half the room; badges and the date are cut first.
    const std::vector<storage::EntryBadge> badges = storage::entryBadges(entry);
    std::vector<QString> badgeTexts;
    int trailing = 0;
    for (const storage::EntryBadge& badge : badges) {
        badgeTexts.push_back(translated(badge.text));
        trailing += inlineSpacing + CapsuleBadge::sizeFor(badgeTexts.back(), badgeStyle_).width();
    }
    const std::optional<QString> lastUsed = storage::lastUsedText(entry);
    if (lastUsed)
        trailing += inlineSpacing + QFontMetrics(captionFont_).horizontalAdvance(*lastUsed);
    const int room = std::max(0, right - left);
    const int titleRoom = std::max(room / 2, room - trailing);
    int x = left
        + paintTextLine(painter, QRect(left, top, titleRoom, titleLineHeight_), storage::entryTitle(entry),
            titleFont_, themeColor(ThemeColor::primary, palette));

    for (std::size_t index = 0; index < badges.size(); ++index) {
        const QSize size = CapsuleBadge::sizeFor(badgeTexts[index], badgeStyle_);
        if (x + inlineSpacing + size.width() > right)
            return;
        x += inlineSpacing;
        CapsuleBadge::paint(painter, QRectF(x, top + (titleLineHeight_ - size.height()) / 2.0, size.width(), size.height()),
            badgeTexts[index], themeColor(badges[index].tint, palette), badgeStyle_,
            CapsuleBadge::textColorFor(badges[index].tint, badgeStyle_.fillOpacity, palette));
        x += size.width();
    }
    if (lastUsed && x + inlineSpacing < right) {
        x += inlineSpacing;
        paintTextLine(painter, QRect(x, top, right - x, titleLineHeight_), *lastUsed, captionFont_,
            themeColor(lastUsedTextColor, palette));
    }
}

} // namespace vexo::ui
