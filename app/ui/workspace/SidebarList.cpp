#include "app/ui/workspace/SidebarList.h"

#include "app/model/Texts.h"
#include "app/ui/workspace/SidebarRowDelegate.h"

#include <QAbstractListModel>
#include <QAccessibleActionInterface>
#include <QResizeEvent>

namespace vexo::ui {
namespace {

// The five screens in their order, with their titles and summaries.
class ScreenListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(allScreens.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Screen screen = allScreens.at(static_cast<std::size_t>(index.row()));
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return screenTitle(screen);
        case Qt::AccessibleDescriptionRole:
            return screenSummary(screen);
        default:
            return {};
        }
    }
};

constexpr int horizontalInset = 10;
constexpr int verticalInset = 8;

} // namespace

SidebarList::SidebarList(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("workspace.sidebar.list"));
    setAccessibleName(translated("Screens"));
    setModel(new ScreenListModel(this));
    setItemDelegate(new SidebarRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setViewportMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
    // Tab reaches it; a click chooses a screen without taking the focus from it.
    setFocusPolicy(Qt::TabFocus);
    // The workspace paints the sidebar's tint behind it.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setRowActions([this](int row) {
        const Screen screen = allScreens.at(static_cast<std::size_t>(row));
        return std::vector<RowAction> { { QAccessibleActionInterface::pressAction(), translated("Show"),
            [this, screen] { setCurrentIndex(model()->index(static_cast<int>(screen), 0)); } } };
    });
    setSelection(Screen::dashboard);
}

void SidebarList::setSelection(Screen screen)
{
    const QModelIndex index = model()->index(static_cast<int>(screen), 0);
    if (currentIndex() == index && selectionModel()->isSelected(index))
        return;
    isSettingSelection_ = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    isSettingSelection_ = false;
}

Screen SidebarList::selection() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? Screen::dashboard : allScreens.at(static_cast<std::size_t>(selected.front().row()));
}

bool SidebarList::isSelected(Screen screen) const
{
    return selectionModel()->isSelected(model()->index(static_cast<int>(screen), 0));
}

QRect SidebarList::rowRect(Screen screen) const
{
    return visualRect(model()->index(static_cast<int>(screen), 0));
}

void SidebarList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (isSettingSelection_)
        return;
    const QModelIndexList now = selectionModel()->selectedIndexes();
    // One screen always shows, so one row stays selected (a Control-click
    // would otherwise unselect it).
    if (now.isEmpty() && !deselected.isEmpty()) {
        const QModelIndex kept = deselected.indexes().front();
        isSettingSelection_ = true;
        selectionModel()->setCurrentIndex(kept, QItemSelectionModel::ClearAndSelect);
        isSettingSelection_ = false;
        return;
    }
    if (now.size() != 1)
        return;
    if (currentIndex() != now.front())
        selectionModel()->setCurrentIndex(now.front(), QItemSelectionModel::NoUpdate);
    emit chosen(allScreens.at(static_cast<std::size_t>(now.front().row())));
}

void SidebarList::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // A row's height follows its width (the summary wraps).
    if (event->size().width() != event->oldSize().width())
        doItemsLayout();
}

void SidebarList::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListView::initViewItemOption(option);
    // Rows are measured at the list's width; painting sets each row's own.
    option->rect = QRect(0, 0, viewport()->width(), 0);
}

} // namespace vexo::ui
