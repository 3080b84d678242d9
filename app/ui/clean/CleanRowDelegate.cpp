#include "app/ui/clean/CleanRowDelegate.h"

#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/clean/CleanSectionModel.h"
#include "app/ui/kit/RowPainting.h"
#include "app/ui/kit/SymbolView.h"
#include "app/ui/kit/Symbols.h"
#include "app/ui/kit/TextFitting.h"
#include "app/ui/kit/Theme.h"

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

QFont labelFont()
{
    return styleFont(TextStyle::callout);
}
QFont captionFont()
{
    return styleFont(TextStyle::caption);
}
QFont pathFont()
{
    return styleFont(TextStyle::caption2, QFont::Normal, FontDesign::monospaced);
}

const CleanSectionModel* sectionModel(const QModelIndex& index)
{
    return qobject_cast<const CleanSectionModel*>(index.model());
}

// The width rows are measured at: the view's width unless a layout asks
// about another.
int rowWidth(const QStyleOptionViewItem& option)
{
    return std::max(option.rect.width(), 1);
}

int noteTextLeft()
{
    return symbolSize(TextStyle::caption) + noteSymbolSpacing;
}

} // namespace

CleanRowDelegate::CleanRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

CleanRowDelegate::ItemColumns CleanRowDelegate::itemColumns(int width, const QString& sizeText)
{
    ItemColumns columns;
    columns.sizeWidth = sizeColumnWidth(sizeText, labelFont());
    columns.sizeLeft = width - columns.sizeWidth;
    columns.textLeft = dotSize + rowSpacing;
    columns.textWidth = std::max(1, columns.sizeLeft - flexibleMinimum - columns.textLeft);
    return columns;
}

void CleanRowDelegate::forgetIfOtherReport(const CleanSectionModel& model) const
{
    if (measuredReport_ == model.report())
        return;
    measuredReport_ = model.report();
    lineCounts_.clear();
}

int CleanRowDelegate::wrappedLineCount(const std::string& text, const QFont& font, int width) const
{
    const QPair<quintptr, int> key { reinterpret_cast<quintptr>(&text), width };
    if (const auto found = lineCounts_.constFind(key); found != lineCounts_.constEnd())
        return *found;
    const QString shown = translated(QString::fromStdString(text));
    const int lines = QFontMetrics(font).horizontalAdvance(shown) <= width
        ? 1
        : static_cast<int>(fitLines(shown, font, width, unlimitedLines).lines.size());
    lineCounts_.insert(key, lines);
    return lines;
}

int CleanRowDelegate::itemHeight(const CleanSectionModel& model, int row, int width) const
{
    const CleanItem& item = *model.item(row);
    int height = rowLineHeight(labelFont());
    if (item.note) {
        const ItemColumns columns = itemColumns(width, itemSizeText(item));
        height += lineSpacing
            + wrappedLineCount(*item.note, captionFont(), columns.textWidth) * rowLineHeight(captionFont());
    }
    if (item.path)
        height += lineSpacing + rowLineHeight(pathFont());
    return height + (model.isLastRow(row) ? 0 : itemGap);
}

int CleanRowDelegate::noteRowHeight(const CleanSectionModel& model, int row, int width) const
{
    const CleanNote& note = *model.note(row);
    const int lines = wrappedLineCount(note.text, labelFont(), std::max(1, width - noteTextLeft()));
    const int height = std::max(symbolSize(TextStyle::caption), lines * rowLineHeight(labelFont()));
    return height + (model.isLastRow(row) ? 0 : noteGap);
}

QSize CleanRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CleanSectionModel* model = sectionModel(index);
    const int width = rowWidth(option);
    if (model == nullptr)
        return { width, 0 };
    forgetIfOtherReport(*model);
    switch (model->kind(index.row())) {
    case CleanSectionModel::RowKind::note:
        return { width, noteRowHeight(*model, index.row(), width) };
    case CleanSectionModel::RowKind::item:
        return { width, itemHeight(*model, index.row(), width) };
    case CleanSectionModel::RowKind::nothingToDo:
        break;
    }
    return { width, rowLineHeight(captionFont()) };
}

void CleanRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CleanSectionModel* model = sectionModel(index);
    if (model == nullptr)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (model->kind(index.row())) {
    case CleanSectionModel::RowKind::note:
        paintNote(*painter, option, *model, index.row());
        break;
    case CleanSectionModel::RowKind::item:
        paintItem(*painter, option, *model, index.row());
        break;
    case CleanSectionModel::RowKind::nothingToDo:
        paintTextLine(*painter, option.rect, translated("Nothing to do in this category."), captionFont(),
            themeColor(ThemeColor::secondary, option.palette), Qt::ElideRight, Qt::AlignLeft | Qt::AlignTop);
        break;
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
    const int labelHeight = rowLineHeight(labelFont());
    int x = rect.left() + columns.textLeft;
    const int right = x + columns.textWidth;
    const std::optional<std::string> count = item.countDescription();
    const QString countText = count ? QString::fromStdString(*count) : QString();
    const QString dateText = item.date ? QString::fromStdString(*item.date) : QString();
    const QFontMetrics captionMetrics(captionFont());
    int trailing = 0;
    for (const QString& text : { countText, dateText }) {
        if (!text.isEmpty())
            trailing += inlineSpacing + captionMetrics.horizontalAdvance(text);
    }
    // The label keeps at least half the column; the others are cut first.
    const int labelRoom = std::max(columns.textWidth / 2, columns.textWidth - trailing);
    x += paintTextLine(painter, QRect(x, rect.top(), labelRoom, labelHeight), QString::fromStdString(item.label),
        labelFont(), themeColor(ThemeColor::primary, palette));
    const std::pair<QString, ThemeColor> captions[]
        = { { countText, ThemeColor::secondary }, { dateText, ThemeColor::tertiary } };
    for (const auto& [text, color] : captions) {
        if (text.isEmpty() || x + inlineSpacing >= right)
            continue;
        x += inlineSpacing;
        x += paintTextLine(
            painter, QRect(x, rect.top(), right - x, labelHeight), text, captionFont(), themeColor(color, palette));
    }

    int y = rect.top() + labelHeight;
    if (item.note) {
        y += lineSpacing;
        const QStringList lines
            = fitLines(translated(QString::fromStdString(*item.note)), captionFont(), columns.textWidth, unlimitedLines)
                  .lines;
        const int lineHeight = rowLineHeight(captionFont());
        for (const QString& line : lines) {
            paintTextLine(painter, QRect(rect.left() + columns.textLeft, y, columns.textWidth, lineHeight), line,
                captionFont(), themeColor(ThemeColor::secondary, palette));
            y += lineHeight;
        }
    }
    if (item.path) {
        y += lineSpacing;
        paintTextLine(painter, QRect(rect.left() + columns.textLeft, y, columns.textWidth, rowLineHeight(pathFont())),
            QString::fromStdString(*item.path), pathFont(), themeColor(ThemeColor::tertiary, palette), Qt::ElideMiddle);
        y += rowLineHeight(pathFont());
    }

    paintTextLine(painter, QRect(rect.left() + columns.sizeLeft, rect.top(), columns.sizeWidth, labelHeight), sizeText,
        labelFont(), themeColor(itemSizeColor(item), palette), Qt::ElideLeft, Qt::AlignRight | Qt::AlignVCenter);

    if (!model.isLastRow(row))
        paintRowDivider(painter, rect.left(), rect.right() + 1, y + itemGap / 2, palette);
}

void CleanRowDelegate::paintNote(
    QPainter& painter, const QStyleOptionViewItem& option, const CleanSectionModel& model, int row) const
{
    const CleanNote& note = *model.note(row);
    const QPalette& palette = option.palette;
    const QRect& rect = option.rect;
    const NoteLook look = noteLook(note.kind);
    const int side = symbolSize(TextStyle::caption);
    const int lineHeight = rowLineHeight(labelFont());
    // The symbol sits on the first line of the text.
    paintSymbol(painter, QRectF(rect.left(), rect.top() + (lineHeight - side) / 2.0, side, side), look.symbol,
        themeColor(look.color, palette));
    const int left = rect.left() + noteTextLeft();
    const int width = std::max(1, rect.width() - noteTextLeft());
    int y = rect.top();
    for (const QString& line :
        fitLines(translated(QString::fromStdString(note.text)), labelFont(), width, unlimitedLines).lines) {
        paintTextLine(
            painter, QRect(left, y, width, lineHeight), line, labelFont(), themeColor(ThemeColor::secondary, palette));
        y += lineHeight;
    }
}

} // namespace vexo::ui
