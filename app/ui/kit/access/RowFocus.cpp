#include "app/ui/kit/access/RowFocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelectionModel>

namespace vexo::ui {

void focusRow(QAbstractItemView& view, int row)
{
    QAbstractItemModel* model = view.model();
    if (model == nullptr || row < 0 || row >= model->rowCount(view.rootIndex()))
        return;
    const QModelIndex index = model->index(row, 0, view.rootIndex());
    // Current first: a list that takes the focus without a current row
    // makes its first row current, which a reader would hear on the way.
    view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view.scrollTo(index);
    view.setFocus(Qt::OtherFocusReason);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(&view, QAccessible::Focus);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace vexo::ui
