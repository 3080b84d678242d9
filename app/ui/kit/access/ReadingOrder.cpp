#include "app/ui/kit/access/ReadingOrder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace vexo::ui {
namespace {

void appendLaidOut(const QLayout& layout, QList<QWidget*>& widgets)
{
    QList<QLayoutItem*> items;
    for (int index = 0; index < layout.count(); ++index)
        items.append(layout.itemAt(index));
    // A box laid out backwards reads backwards too.
    if (const auto* box = qobject_cast<const QBoxLayout*>(&layout);
        box != nullptr && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
        std::reverse(items.begin(), items.end());
    for (QLayoutItem* item : items) {
        if (QWidget* widget = item->widget())
            widgets.append(widget);
        else if (const QLayout* inner = item->layout())
            appendLaidOut(*inner, widgets);
    }
}

} // namespace

QList<QWidget*> childrenInReadingOrder(const QWidget& widget)
{
    QList<QWidget*> laidOut;
    if (const QLayout* layout = widget.layout())
        appendLaidOut(*layout, laidOut);
    QList<QWidget*> others;
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && !laidOut.contains(child))
            others.append(child);
    }
    std::stable_sort(others.begin(), others.end(), [](const QWidget* a, const QWidget* b) {
        const QRect first = a->geometry();
        const QRect second = b->geometry();
        return first.top() != second.top() ? first.top() < second.top() : first.left() < second.left();
    });
    // One outside the layouts comes before the first laid-out one that starts
    // below its top edge: a button placed in a corner is read where it shows.
    QList<QWidget*> ordered;
    qsizetype next = 0;
    for (QWidget* child : std::as_const(laidOut)) {
        while (next < others.size() && others[next]->geometry().top() < child->geometry().top())
            ordered.append(others[next++]);
        ordered.append(child);
    }
    while (next < others.size())
        ordered.append(others[next++]);
    return ordered;
}

namespace {

// The stops below widget in reading order; `marked` joins them wherever it is,
// stop or not, so that the focus widget's place is known.
void collect(QWidget& widget, const QWidget* marked, QList<QWidget*>& stops)
{
    if (widget.isHidden() || !widget.isVisible()) {
        // The focus widget in a part just hidden keeps its place: the focus
        // moves on from there, not from the window's first control.
        if (marked != nullptr && (&widget == marked || widget.isAncestorOf(marked)))
            stops.append(const_cast<QWidget*>(marked));
        return;
    }
    if (isTabStop(widget) || &widget == marked)
        stops.append(&widget);
    for (QWidget* child : childrenInReadingOrder(widget)) {
        if (child->parentWidget() == &widget)
            collect(*child, marked, stops);
    }
}

QList<QWidget*> collectInside(const QWidget& root, const QWidget* marked)
{
    QList<QWidget*> stops;
    for (QWidget* child : childrenInReadingOrder(root)) {
        if (child->parentWidget() == &root)
            collect(*child, marked, stops);
    }
    return stops;
}

} // namespace

bool isTabStop(const QWidget& widget)
{
    return !widget.isWindow() && widget.isVisible() && widget.isEnabled()
        && (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.focusProxy() == nullptr;
}

QList<QWidget*> tabStops(const QWidget& root)
{
    return collectInside(root, nullptr);
}

bool moveFocusInReadingOrder(QWidget& root, bool forward)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !root.isAncestorOf(focus))
        focus = nullptr;
    const QList<QWidget*> stops = collectInside(root, focus);
    const auto count = static_cast<int>(stops.size());
    const int at = focus != nullptr ? static_cast<int>(stops.indexOf(focus)) : -1;
    for (int step = 1; step <= count; ++step) {
        int index = 0;
        if (at < 0)
            index = forward ? step - 1 : count - step;
        else
            index = ((forward ? at + step : at - step) % count + count) % count;
        QWidget* candidate = stops[index];
        if (candidate == focus || !isTabStop(*candidate))
            continue;
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        bringIntoView(*candidate);
        return true;
    }
    // The focus widget is the only stop: it keeps the focus.
    return focus != nullptr && isTabStop(*focus);
}

void bringIntoView(QWidget& widget)
{
    for (QWidget* ancestor = widget.parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor);
            area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(&widget))
            area->ensureWidgetVisible(&widget);
    }
}

void orderChildrenAsSeen(QWidget& root)
{
    if (const QLayout* layout = root.layout()) {
        QList<QWidget*> laidOut;
        appendLaidOut(*layout, laidOut);
        laidOut.removeIf([&root](const QWidget* widget) { return widget->parentWidget() != &root; });
        // Each goes just under the next: the laid-out ones end up together, in
        // order, where the last of them is.
        for (qsizetype index = laidOut.size() - 2; index >= 0; --index)
            laidOut[index]->stackUnder(laidOut[index + 1]);
    }
    // Qt makes a tab widget's pages before its tab bar; the bar is seen first
    // (above or beside them) and the two never overlap.
    if (auto* tabs = qobject_cast<QTabWidget*>(&root);
        tabs != nullptr && (tabs->tabPosition() == QTabWidget::North || tabs->tabPosition() == QTabWidget::West)) {
        if (auto* pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
            tabs->tabBar()->stackUnder(pages);
    }
    const QObjectList children = root.children();
    for (QObject* object : children) {
        if (auto* child = qobject_cast<QWidget*>(object); child != nullptr && !child->isWindow())
            orderChildrenAsSeen(*child);
    }
}

} // namespace vexo::ui
