#include "app/ui/kit/widgets/FullHeightListView.h"
#include "ui/harness/UiTest.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vexo::uitest {
namespace {

using ui::FullHeightListView;

// Rows as tall as the number they hold, plus one pixel for every 100 of width,
// so a height depends on the width as a wrapped text's does.
class NumberedRows final : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { option.rect.width(), index.data().toInt() + option.rect.width() / 100 };
    }
};

std::unique_ptr<QStandardItemModel> rows(const std::vector<int>& heights)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int height : heights) {
        auto* item = new QStandardItem;
        item->setData(height, Qt::DisplayRole);
        model->appendRow(item);
    }
    return model;
}

TEST(FullHeightListViewTest, TheListIsAsTallAsItsRowsAtItsWidth)
{
    NumberedRows delegate;
    auto model = rows({ 20, 30, 40 });
    FullHeightListView list;
    list.setItemDelegate(&delegate);
    list.setModel(model.get());
    EXPECT_EQ(list.heightForWidth(300), 20 + 30 + 40 + 3 * 3);
    EXPECT_EQ(list.heightForWidth(500), 20 + 30 + 40 + 3 * 5);

    // A model change is measured again.
    model->appendRow(new QStandardItem(QStringLiteral("10")));
    EXPECT_EQ(list.heightForWidth(300), 20 + 30 + 40 + 10 + 4 * 3);
    model->item(0)->setData(50, Qt::DisplayRole);
    EXPECT_EQ(list.heightForWidth(300), 50 + 30 + 40 + 10 + 4 * 3);
    model->removeRows(0, 4);
    EXPECT_EQ(list.heightForWidth(300), 0);
}

// Rows whose texts wrap: the narrower, the taller.
class WrappedRows final : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { option.rect.width(), index.data().toInt() * 1000 / std::max(1, option.rect.width()) };
    }
};

TEST(FullHeightListViewTest, AWindowSizedByItsHintIsAsTallAsTheRows)
{
    WrappedRows delegate;
    auto model = rows({ 20, 30 });
    QWidget window;
    window.setFixedWidth(400);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new FullHeightListView(&window);
    list->setItemDelegate(&delegate);
    list->setModel(model.get());
    column->addWidget(list);
    // Sized as a new window is, before any layout gave the list its width:
    // the hint must not be measured at the width Qt gives a widget meanwhile.
    window.resize(400, std::max(window.sizeHint().height(), window.heightForWidth(400)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(list->width(), 400);
    EXPECT_EQ(list->height(), list->contentHeight(400));
}

TEST(FullHeightListViewTest, ItSitsInAScrolledPageAndLeavesTheWheelToIt)
{
    NumberedRows delegate;
    std::vector<int> heights(400, 30);
    auto model = rows(heights);
    QScrollArea page;
    page.setWidgetResizable(true);
    page.resize(400, 300);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* list = new FullHeightListView;
    list->setItemDelegate(&delegate);
    list->setModel(model.get());
    column->addWidget(list);
    page.setWidget(content);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::processEvents();

    // Every row is laid out; the list itself never scrolls.
    EXPECT_EQ(list->height(), list->contentHeight(list->width()));
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->visualRect(model->index(399, 0)).bottom() + 1, list->height());

    QWheelEvent wheel(QPointF(50, 50), list->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Left unaccepted, a turn of the wheel goes on to the page around.
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace vexo::uitest
