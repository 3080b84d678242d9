#include "app/ui/clean/CleanRowDelegate.h"

#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/clean/CleanSectionModel.h"
#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/text/TextFitting.h"
#include "app/ui/kit/widgets/RowPainting.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

constexpr int dotSize = 7;
constexpr int dotTop = 6;
constexpr int rowSpacing = 10;
constexpr int lineSpacing = 3;
constexpr int flexibleMinimum = 8;
constexpr int inlineSpacing = 8;
constexpr int noteSymbolSpacing = 8;
// Rows of a card are 10 apart; between two items a divider sits in the middle.
constexpr int noteGap = 10;
constexpr int itemGap = 10 + 1 + 10;
// As many lines as a note could need.
constexpr int unlimitedLines = 1000;
// The focus ring stands a little off the row's content, into the gaps.
constexpr int focusOutset = 3;
constexpr qreal focusRadius = 6;

const CleanSectionModel* sectionModel(const QModelIndex& index)
{
    return qobject_cast<const CleanSectionModel*>(index.model());
}

// The width rows are measured at: the view's width (unless a layout asks
// about another) inside the focus ring's room.
int rowWidth(const QStyleOptionViewItem& option)
{
    return std::max(rowContentRect(option.rect).width(), 1);
}

int noteSymbolSize()
{
    return symbolSize(TextStyle::caption);
}
int noteTextLeft()
{
    return noteSymbolSize() + noteSymbolSpacing;
}

int gapBelow(const CleanSectionModel& model, int row)
{
    // Room for the focus ring below the last row.
    if (model.isLastRow(row))
        return focusOutset + 1;
    return model.kind(row) == CleanSectionModel::RowKind::item ? itemGap : noteGap;
}

QString shownNote(const std::string& text)
{
    return translated(QString::fromStdString(text));
}

} // namespace

CleanRowDelegate::CleanRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , labelFont_(styleFont(TextStyle::callout))
    , captionFont_(styleFont(TextStyle::caption))
    , pathFont_(styleFont(TextStyle::caption2, QFont::Normal, FontDesign::monospaced))
    , labelLineHeight_(rowLineHeight(labelFont_))
    , captionLineHeight_(rowLineHeight(captionFont_))
    , pathLineHeight_(rowLineHeight(pathFont_))
{
}

CleanRowDelegate::ItemColumns CleanRowDelegate::itemColumns(int width, const QString& sizeText) const
{
    return columnsFor(width, sizeColumnWidth(sizeText, labelFont_));
}

CleanRowDelegate::ItemColumns CleanRowDelegate::columnsFor(int width, int sizeWidth)
{
    ItemColumns columns;
    columns.sizeWidth = sizeWidth;
    columns.sizeLeft = width - columns.sizeWidth;
    columns.textLeft = dotSize + rowSpacing;
    columns.textWidth = std::max(1, columns.sizeLeft - flexibleMinimum - columns.textLeft);
    return columns;
}

void CleanRowDelegate::forgetIfOtherSection(const CleanSectionModel& model) const
{
    if (measuredReport_ == model.report() && measuredSection_ == &model.section())
        return;
    measuredReport_ = model.report();
    measuredSection_ = &model.section();
    heights_.clear();
    noteWidths_.assign(measuredSection_->notes.size(), {});
    itemWidths_.assign(measuredSection_->items.size(), {});
}

const CleanRowDelegate::TextWidths& CleanRowDelegate::itemTextWidths(std::size_t position) const
{
    TextWidths& widths = itemWidths_[position];
    if (widths.size < 0) {
        const CleanItem& item = measuredSection_->items[position];
        widths.size = sizeColumnWidth(itemSizeText(item), labelFont_);
        widths.text = item.note ? QFontMetrics(captionFont_).horizontalAdvance(shownNote(*item.note)) : 0;
    }
    return widths;
}

const CleanRowDelegate::TextWidths& CleanRowDelegate::noteTextWidths(std::size_t position) const
{
    TextWidths& widths = noteWidths_[position];
    if (widths.text < 0) {
        widths.size = 0;
        widths.text = QFontMetrics(labelFont_).horizontalAdvance(shownNote(measuredSection_->notes[position].text));
    }
    return widths;
}

int CleanRowDelegate::wrappedLineCount(const QString& text, int naturalWidth, const QFont& font, int width) const
{
    if (naturalWidth <= width)
        return 1;
    return static_cast<int>(fitLines(text, font, width, unlimitedLines).lines.size());
}

int CleanRowDelegate::measureItem(std::size_t position, int width) const
{
    const CleanItem& item = measuredSection_->items[position];
    int height = labelLineHeight_;
    if (item.note) {
        const TextWidths& widths = itemTextWidths(position);
        const int textWidth = columnsFor(width, widths.size).textWidth;
        height += lineSpacing
            + wrappedLineCount(shownNote(*item.note), widths.text, captionFont_, textWidth) * captionLineHeight_;
    }
    if (item.path)
        height += lineSpacing + pathLineHeight_;
    return height;
}

int CleanRowDelegate::measureNote(std::size_t position, int width) const
{
    const CleanNote& note = measuredSection_->notes[position];
    const int lines = wrappedLineCount(
        shownNote(note.text), noteTextWidths(position).text, labelFont_, std::max(1, width - noteTextLeft()));
    return std::max(noteSymbolSize(), lines * labelLineHeight_);
}

int CleanRowDelegate::contentHeight(const CleanSectionModel& model, int row, int width) const
{
    const CleanSectionModel::RowKind kind = model.kind(row);
    if (kind == CleanSectionModel::RowKind::nothingToDo)
        return captionLineHeight_;
    forgetIfOtherSection(model);
    const CleanSection& section = model.section();
    Heights& heights = heights_[width];
    if (heights.notes.size() != section.notes.size() || heights.items.size() != section.items.size()) {
        heights.notes.assign(section.notes.size(), -1);
        heights.items.assign(section.items.size(), -1);
    }
    if (kind == CleanSectionModel::RowKind::note) {
        int& height = heights.notes[static_cast<std::size_t>(row)];
        if (height < 0)
            height = measureNote(static_cast<std::size_t>(row), width);
        return height;
    }
    const std::size_t item = model.itemIndices()[static_cast<std::size_t>(row) - section.notes.size()];
    int& height = heights.items[item];
    if (height < 0)
        height = measureItem(item, width);
    return height;
}

QSize CleanRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CleanSectionModel* model = sectionModel(index);
    const int width = rowWidth(option);
    if (model == nullptr)
        return { width, 0 };
    return { width, contentHeight(*model, index.row(), width) + gapBelow(*model, index.row()) };
}

void CleanRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CleanSectionModel* model = sectionModel(index);
    if (model == nullptr)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QStyleOptionViewItem content(option);
    content.rect = rowContentRect(option.rect);
    if (const CleanNote* note = model->note(index.row()))
        paintNote(*painter, content, *note);
    else if (model->item(index.row()) != nullptr)
        paintItem(*painter, content, *model, index.row());
    else
        paintTextLine(*painter, content.rect, translated("Nothing to do in this category."), captionFont_,
            themeColor(ThemeColor::secondary, option.palette), Qt::ElideRight, Qt::AlignLeft | Qt::AlignTop);
    if (showsRowFocus(option)) {
        // Around the content, into the gaps above and below (the first row's
        // top is the list's).
        const int top = std::max(option.rect.top() - focusOutset, 0);
        const int bottom = option.rect.top() + contentHeight(*model, index.row(), content.rect.width()) + focusOutset;
        paintFocusRing(*painter, QRectF(option.rect.left(), top, option.rect.width(), bottom - top), focusRadius,
            option.palette);
    }
    painter->restore();
}

void CleanRowDelegate::paintItem(
    QPainter& painter, const QStyleOptionViewItem& option, const CleanSectionModel& model, int row) const
{
    const CleanItem& item = *model.item(row);
    const QPalette& palette = option.palette;
    const QRect& rect = option.rect;
    const QString sizeText = itemSizeText(item);
    const ItemColumns columns = itemColumns(rect.width(), sizeText);

    const DotColor dot = stateDotColor(item.state);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(themeColor(dot.color, palette), dot.opacity));
    painter.drawEllipse(QRectF(rect.left(), rect.top() + dotTop, dotSize, dotSize));

    // The first line: the label, then the count and the date when there is room.
    const int textLeft = rect.left() + columns.textLeft;
    const int right = textLeft + columns.textWidth;
    const std::optional<std::string> count = item.countDescription();
    const QString countText = count ? QString::fromStdString(*count) : QString();
    const QString dateText = item.date ? QString::fromStdString(*item.date) : QString();
    const QFontMetrics captionMetrics(captionFont_);
    int trailing = 0;
    for (const QString& text : { countText, dateText }) {
        if (!text.isEmpty())
            trailing += inlineSpacing + captionMetrics.horizontalAdvance(text);
    }
    // The label keeps at least half the column; the others are cut first.
    const int labelRoom = std::max(columns.textWidth / 2, columns.textWidth - trailing);
    int x = textLeft
        + paintTextLine(painter, QRect(textLeft, rect.top(), labelRoom, labelLineHeight_),
            QString::fromStdString(item.label), labelFont_, themeColor(ThemeColor::primary, palette));
    const std::pair<QString, ThemeColor> captions[]
        = { { countText, ThemeColor::secondary }, { dateText, ThemeColor::tertiary } };
    for (const auto& [text, color] : captions) {
        if (text.isEmpty() || x + inlineSpacing >= right)
            continue;
        x += inlineSpacing;
        x += paintTextLine(
            painter, QRect(x, rect.top(), right - x, labelLineHeight_), text, captionFont_, textColor(color, palette));
    }

    int y = rect.top() + labelLineHeight_;
    if (item.note) {
        y += lineSpacing;
        for (const QString& line :
            fitLines(shownNote(*item.note), captionFont_, columns.textWidth, unlimitedLines).lines) {
            paintTextLine(painter, QRect(textLeft, y, columns.textWidth, captionLineHeight_), line, captionFont_,
                themeColor(ThemeColor::secondary, palette));
            y += captionLineHeight_;
        }
    }
    if (item.path) {
        y += lineSpacing;
        paintTextLine(painter, QRect(textLeft, y, columns.textWidth, pathLineHeight_),
            QString::fromStdString(*item.path), pathFont_, textColor(ThemeColor::secondary, palette), Qt::ElideMiddle);
        y += pathLineHeight_;
    }

    paintTextLine(painter, QRect(rect.left() + columns.sizeLeft, rect.top(), columns.sizeWidth, labelLineHeight_),
        sizeText, labelFont_, textColor(itemSizeColor(item), palette), Qt::ElideLeft,
        Qt::AlignRight | Qt::AlignVCenter);

    if (!model.isLastRow(row))
        paintRowDivider(painter, rect.left(), rect.right() + 1, y + itemGap / 2, palette);
}

void CleanRowDelegate::paintNote(QPainter& painter, const QStyleOptionViewItem& option, const CleanNote& note) const
{
    const QPalette& palette = option.palette;
    const QRect& rect = option.rect;
    const NoteLook look = noteLook(note.kind);
    const int side = noteSymbolSize();
    // The symbol sits on the first line of the text.
    paintSymbol(painter, QRectF(rect.left(), rect.top() + (labelLineHeight_ - side) / 2.0, side, side), look.symbol,
        textColor(look.color, palette));
    const int left = rect.left() + noteTextLeft();
    const int width = std::max(1, rect.width() - noteTextLeft());
    int y = rect.top();
    for (const QString& line : fitLines(shownNote(note.text), labelFont_, width, unlimitedLines).lines) {
        paintTextLine(painter, QRect(left, y, width, labelLineHeight_), line, labelFont_,
            themeColor(ThemeColor::secondary, palette));
        y += labelLineHeight_;
    }
}

} // namespace vexo::ui
