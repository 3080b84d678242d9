/*
 * Sets up the scrolling list and copies its selection as text. Layout asks the delegate for row
 * sizes, and the delegate asks back for the viewport's width, so rows wrap to the space inside the
 * margins. Copied text comes from the delegate's shownText and so matches what the rows display.
 */
#include "app/ui/workspace/LogListView.h"

#include "app/ui/workspace/LogLineDelegate.h"
#include "app/ui/workspace/LogListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <algorithm>

namespace vexo::ui {

LogListView::LogListView(LogListModel& lines, QWidget* parent)
    : QListView(parent)
    , lines_(lines)
{
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are laid out again at a new width, since lines wrap.
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The panel paints the text background behind the list.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setModel(&lines);
    // The width is read at each call instead of being stored, so a resized list is measured at its
    // current width.
    setItemDelegate(new LogLineDelegate(
        lines, [this] { return viewport()->width(); }, this));
}

QString LogListView::selectedText() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // The selection model promises no row order, and rows may have been picked from the bottom up.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList texts;
    for (const QModelIndex& row : rows)
        texts.append(LogLineDelegate::shownText(lines_.line(row.row())));
    return texts.join(u'\n');
}

void LogListView::keyPressEvent(QKeyEvent* event)
{
    // With nothing selected the key goes on to the base class, and the clipboard keeps its
    // content.
    if (event->matches(QKeySequence::Copy) && selectionModel()->hasSelection()) {
        QApplication::clipboard()->setText(selectedText());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace vexo::ui
