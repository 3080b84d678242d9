#pragma once

#include "core/report/CleanReport.h"

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

#include <memory>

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

private:
    // The row's own height, without the gap below it.
    int contentHeight(const CleanSectionModel& model, int row, int width) const;
    int measureItem(const CleanItem& item, int width) const;
    int measureNote(const CleanNote& note, int width) const;
    int wrappedLineCount(const QString& text, const QFont& font, int width) const;
    void forgetIfOtherReport(const CleanSectionModel& model) const;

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
    // Content heights by the row's note or item and the width.
    mutable QHash<QPair<quintptr, int>, int> heights_;
};

} // namespace vexo::ui
