#pragma once

#include "core/report/CleanReport.h"

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace vexo::ui {

class CleanSectionModel;

// Paints the rows of a section card (CleanSectionModel): a note with its
// symbol; an item with its state dot, label, count, date, note, path and
// size, and a divider below all but the last; or the card's empty text.
// Heights depend on the width only through wrapped notes; each row's is
// measured once per report and width, so filtering measures nothing again.
class CleanRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CleanRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The horizontal places of an item row of the given width and size text.
    struct ItemColumns {
        int textLeft = 0;
        int textWidth = 0;
        int sizeLeft = 0;
        int sizeWidth = 0;
    };
    ItemColumns itemColumns(int width, const QString& sizeText) const;
    static ItemColumns columnsFor(int width, int sizeWidth);

private:
    // The row's own height, without the gap below it.
    int contentHeight(const CleanSectionModel& model, int row, int width) const;
    int measureItem(std::size_t position, int width) const;
    int measureNote(std::size_t position, int width) const;
    // Lines of the text at the width, given its width on one line.
    int wrappedLineCount(const QString& text, int naturalWidth, const QFont& font, int width) const;
    void forgetIfOtherSection(const CleanSectionModel& model) const;

    void paintItem(
        QPainter& painter, const QStyleOptionViewItem& option, const CleanSectionModel& model, int row) const;
    void paintNote(QPainter& painter, const QStyleOptionViewItem& option, const CleanNote& note) const;

    QFont labelFont_;
    QFont captionFont_;
    QFont pathFont_;
    int labelLineHeight_;
    int captionLineHeight_;
    int pathLineHeight_;

    // Held so that no other report can take its place at the same address
    // while its measurements are kept.
    mutable std::shared_ptr<const CleanReport> measuredReport_;
    mutable const CleanSection* measuredSection_ = nullptr;
    // Content heights of the section's notes and items by their position in
    // the section, per width; -1 until measured. A filter lists the same
    // items again, so a keystroke finds every height in an array.
    struct Heights {
        std::vector<int> notes;
        std::vector<int> items;
    };
    mutable QHash<int, Heights> heights_;
    // What does not depend on the width, by position in the section: the
    // width of an item's size column, and of an item's or a note's text on
    // one line; -1 until measured. A new width then shapes only the texts
    // that wrap.
    struct TextWidths {
        int size = -1;
        int text = -1;
    };
    mutable std::vector<TextWidths> noteWidths_;
    mutable std::vector<TextWidths> itemWidths_;
    const TextWidths& itemTextWidths(std::size_t position) const;
    const TextWidths& noteTextWidths(std::size_t position) const;
};

} // namespace vexo::ui
