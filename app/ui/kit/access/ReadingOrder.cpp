#include "app/ui/kit/access/ReadingOrder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QScrollArea>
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

// The widget's children in reading order: laid-out ones as their layout
// places them, then the others top to bottom, left to right.
QList<QWidget*> orderedChildren(const QWidget& widget)
{
    QList<QWidget*> ordered;
    if (const QLayout* layout = widget.layout())
        appendLaidOut(*layout, ordered);
    QList<QWidget*> others;
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && !ordered.contains(child))
            others.append(child);
    }
    std::stable_sort(others.begin(), others.end(), [](const QWidget* a, const QWidget* b) {
        const QRect first = a->geometry();
        const QRect second = b->geometry();
        return first.top() != second.top() ? first.top() < second.top() : first.left() < second.left();
    });
    return ordered + others;
}

// The stops below widget in reading order; `marked` joins them wherever it is,
// stop or not, so that the focus widget's place is known.
void collect(QWidget& widget, const QWidget* marked, QList<QWidget*>& stops)
{
    if (widget.isHidden() || !widget.isVisible())
        return;
    if (isTabStop(widget) || &widget == marked)
        stops.append(&widget);
    for (QWidget* child : orderedChildren(widget)) {
        if (child->parentWidget() == &widget)
            collect(*child, marked, stops);
    }
}

QList<QWidget*> collectInside(const QWidget& root, const QWidget* marked)
{
    QList<QWidget*> stops;
    for (QWidget* child : orderedChildren(root)) {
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
    const QObjectList children = root.children();
    for (QObject* object : children) {
        if (auto* child = qobject_cast<QWidget*>(object); child != nullptr && !child->isWindow())
            orderChildrenAsSeen(*child);
    }
}

} // namespace vexo::ui
