#include "app/ui/kit/widgets/FullHeightListView.h"

#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/style/FocusRing.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QBoxLayout>
#include <QWidgetItem>
#include <QWheelEvent>

#include <algorithm>

namespace vexo::ui {
namespace {

// Heights asked for before the view has a width of its own. Until a layout or
// a resize gives it one, its width is Qt's placeholder (100 pixels for a
// child), at which wrapped rows would measure far taller than they will be.
constexpr int fallbackWidth = 600;

// A widget laid out `extra` wider on each side than the room its layout
// gives it (layouts take negative margins as "the default").
class WiderItem final : public QWidgetItem {
public:
    WiderItem(QWidget* widget, int extra)
        : QWidgetItem(widget)
        , extra_(extra)
    {
    }

    void setGeometry(const QRect& rect) override { QWidgetItem::setGeometry(rect.adjusted(-extra_, 0, extra_, 0)); }
    QRect geometry() const override { return QWidgetItem::geometry().adjusted(extra_, 0, -extra_, 0); }
    int heightForWidth(int width) const override { return QWidgetItem::heightForWidth(width + 2 * extra_); }
    QSize sizeHint() const override { return narrower(QWidgetItem::sizeHint()); }
    QSize minimumSize() const override { return narrower(QWidgetItem::minimumSize()); }

private:
    QSize narrower(QSize size) const
    {
        size.setWidth(std::max(0, size.width() - 2 * extra_));
        return size;
    }

    int extra_;
};

} // namespace

FullHeightListView::FullHeightListView(QWidget* parent)
    : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The card or page behind shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void FullHeightListView::addWithFocusRoom(QBoxLayout& column, FullHeightListView* list)
{
    column.addItem(new WiderItem(list, rowFocusRoom));
}

void FullHeightListView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    invalidateHeights();
    if (model == nullptr)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &FullHeightListView::invalidateHeights);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FullHeightListView::invalidateHeights);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FullHeightListView::invalidateHeights);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FullHeightListView::invalidateHeights);
    connect(model, &QAbstractItemModel::dataChanged, this, &FullHeightListView::invalidateHeights);
}

int FullHeightListView::contentHeight(int width) const
{
    if (const auto found = heights_.constFind(width); found != heights_.constEnd())
        return *found;
    int total = 0;
    if (QAbstractItemModel* model = this->model(); model != nullptr && itemDelegate() != nullptr) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect.setWidth(width);
        const int rows = model->rowCount(rootIndex());
        // Rows of one height are measured once, so a long list costs nothing more.
        if (uniformItemSizes() && rows > 0)
            total = rows * itemDelegate()->sizeHint(option, model->index(0, 0, rootIndex())).height();
        else {
            for (int row = 0; row < rows; ++row)
                total += itemDelegate()->sizeHint(option, model->index(row, 0, rootIndex())).height();
        }
    }
    heights_.insert(width, total);
    return total;
}

void FullHeightListView::invalidateHeights()
{
    heights_.clear();
    updateGeometry();
}

QSize FullHeightListView::sizeHint() const
{
    const int width = testAttribute(Qt::WA_Resized) && this->width() > 0 ? this->width() : fallbackWidth;
    return { width, contentHeight(width) };
}

QSize FullHeightListView::minimumSizeHint() const
{
    return { 0, 0 };
}

int FullHeightListView::heightForWidth(int width) const
{
    return contentHeight(width);
}

void FullHeightListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListView::initViewItemOption(option);
    // The width rows are measured at; painting sets each row's own rectangle.
    option->rect = QRect(0, 0, viewport()->width(), 0);
}

void FullHeightListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // Rows are as wide as the view, and their heights follow their width.
    if (event->size().width() != event->oldSize().width())
        doItemsLayout();
}

void FullHeightListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        invalidateHeights();
}

void FullHeightListView::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void FullHeightListView::keyPressEvent(QKeyEvent* event)
{
    if (handleRowKey(*this, *event))
        return;
    QListView::keyPressEvent(event);
}

void FullHeightListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // The list never scrolls itself; the page brings the row in sight.
    if (current.isValid())
        bringIntoView(*this);
}

} // namespace vexo::ui
