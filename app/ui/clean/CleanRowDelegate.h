#pragma once

#include "core/report/CleanReport.h"

#include <QHash>
#include <QStyledItemDelegate>

#include <memory>

namespace vexo::ui {

class CleanSectionModel;

// Paints the rows of a section card (CleanSectionModel): a note with its
// symbol; an item with its state dot, label, count, date, note, path and
// size, and a divider below all but the last; or the card's empty text. A
// row's height depends on its width only through wrapped notes, which are
// measured once per report and width.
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
    static ItemColumns itemColumns(int width, const QString& sizeText);

private:
    int itemHeight(const CleanSectionModel& model, int row, int width) const;
    int noteRowHeight(const CleanSectionModel& model, int row, int width) const;
    // Lines of a wrapped text, remembered per report and width.
    int wrappedLineCount(const std::string& text, const QFont& font, int width) const;
    void forgetIfOtherReport(const CleanSectionModel& model) const;

    void paintItem(
        QPainter& painter, const QStyleOptionViewItem& option, const CleanSectionModel& model, int row) const;
    void paintNote(
        QPainter& painter, const QStyleOptionViewItem& option, const CleanSectionModel& model, int row) const;

    // Held so that no other report can take its place at the same address
    // while its measurements are kept.
    mutable std::shared_ptr<const CleanReport> measuredReport_;
    mutable QHash<QPair<quintptr, int>, int> lineCounts_;
};

} // namespace vexo::ui
