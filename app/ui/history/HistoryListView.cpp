#include "app/ui/history/HistoryListView.h"

#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/services/PathActions.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace vexo::ui::history {

HistoryListView::HistoryListView(CopyActions copyActions, QWidget* parent)
    : QListView(parent)
    , copyActions_(std::move(copyActions))
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The card's background shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setRowActions([this](int row) {
        std::vector<RowAction> actions;
        for (const CopyAction& copy : copyActions_(row)) {
            const QString text = copy.text;
            actions.push_back({ copy.title, copy.title, [text] { copyPlainText(text); } });
        }
        return actions;
    });
}

void HistoryListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    if (model == nullptr)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::layoutChanged, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsInserted, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QWidget::updateGeometry);
}

int HistoryListView::contentHeight() const
{
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if (rows == 0)
        return 0;
    // Past the largest widget height the last rows are not reachable; the
    // history's limits keep a list far below it.
    const qint64 height = static_cast<qint64>(rows) * sizeHintForRow(0);
    return static_cast<int>(std::min<qint64>(height, QWIDGETSIZE_MAX));
}

QSize HistoryListView::sizeHint() const
{
    return { 0, contentHeight() };
}

QSize HistoryListView::minimumSizeHint() const
{
    return { 0, contentHeight() };
}

QMenu* HistoryListView::openContextMenu(int row, const QPoint& globalPosition)
{
    const std::vector<CopyAction> actions = copyActions_(row);
    if (actions.empty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("history.copyMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const CopyAction& action : actions) {
        const QString text = action.text;
        menu->addAction(action.title, menu, [text] { copyPlainText(text); });
    }
    menu->popup(globalPosition);
    return menu;
}

void HistoryListView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool fromMouse = event->reason() == QContextMenuEvent::Mouse;
    const QModelIndex index = fromMouse ? indexAt(event->pos()) : currentIndex();
    if (!index.isValid())
        return;
    const QPoint position = fromMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).center());
    openContextMenu(index.row(), position);
}

void HistoryListView::keyPressEvent(QKeyEvent* event)
{
    if (handleRowKey(*this, *event))
        return;
    QListView::keyPressEvent(event);
}

void HistoryListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // The list never scrolls itself; the page brings the row in sight.
    if (current.isValid())
        bringIntoView(*this);
}

} // namespace vexo::ui::history
