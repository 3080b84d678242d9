#include "ui/harness/ScreenReaderEvents.h"

#include "qtsupport/EventLoop.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <utility>
#include <vector>

namespace vexo::uitest {
namespace {

// Qt hands its events to an accessibility bridge only while a screen reader
// has turned accessibility on, which QAccessible::setActive() does not do
// (it only tells observers). The offscreen platform keeps Qt's base switch,
// exported by Qt GUI though its header is not installed: it is turned here
// as a desktop's bridge turns it.
void turnAccessibility(bool on)
{
    void* accessibility = dlsym(RTLD_DEFAULT, "_ZNK20QPlatformIntegration13accessibilityEv");
    void* setActive = dlsym(RTLD_DEFAULT, "_ZN22QPlatformAccessibility9setActiveEb");
    ASSERT_NE(accessibility, nullptr);
    ASSERT_NE(setActive, nullptr);
    void* (*platformAccessibility)(const void*) = nullptr;
    void (*setPlatformActive)(void*, bool) = nullptr;
    std::memcpy(&platformAccessibility, &accessibility, sizeof accessibility);
    std::memcpy(&setPlatformActive, &setActive, sizeof setActive);
    // The base implementation, which the offscreen platform keeps, is one
    // object for the whole program and does not read `this`.
    void* platform = platformAccessibility(nullptr);
    ASSERT_NE(platform, nullptr);
    setPlatformActive(platform, on);
    ASSERT_EQ(QAccessible::isActive(), on);
}

// The AT-SPI signals Qt's bridge sends for an event, by kind, as its
// notify() does: a change of the enabled state goes out as "enabled" and
// "sensitive", a focus as the old focus's "focused" off, the new one's on
// and "focus"; text changes only from an element with a text interface
// (Qt 6.4's labels have none); states other than checked, active, enabled
// and focused, and events such as a list's model reset, not at all.
QStringList signalKinds(QAccessibleEvent* event, QAccessibleInterface* element)
{
    switch (event->type()) {
    case QAccessible::NameChanged:
        return { QStringLiteral("name") };
    case QAccessible::DescriptionChanged:
        return { QStringLiteral("description") };
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
        return { QStringLiteral("showing") };
    case QAccessible::Focus:
        return { QStringLiteral("focus"), QStringLiteral("focus"), QStringLiteral("focus") };
    case QAccessible::ValueChanged:
        if (element->valueInterface() != nullptr)
            return { QStringLiteral("value") };
        if (element->role() == QAccessible::ComboBox)
            return { QStringLiteral("value"), QStringLiteral("value") };
        return {};
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
        return { QStringLiteral("children") };
    case QAccessible::ObjectReorder:
        return QStringList(element->childCount(), QStringLiteral("children"));
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated: {
        if (element->textInterface() == nullptr)
            return {};
        if (event->type() != QAccessible::TextUpdated)
            return { QStringLiteral("text") };
        // No "updated" on the bus: the old text goes, the new one comes.
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        QStringList kinds;
        if (!update->textRemoved().isEmpty())
            kinds.append(QStringLiteral("text"));
        if (!update->textInserted().isEmpty())
            kinds.append(QStringLiteral("text"));
        return kinds;
    }
    case QAccessible::TextCaretMoved:
        return element->textInterface() != nullptr ? QStringList { QStringLiteral("caret") } : QStringList {};
    case QAccessible::TextSelectionChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
        return { QStringLiteral("selection") };
    case QAccessible::StateChanged: {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (changed.checked)
            return { QStringLiteral("checked") };
        if (changed.active)
            return element->role() == QAccessible::Window
                ? QStringList { QStringLiteral("window"), QStringLiteral("window") }
                : QStringList {};
        if (changed.disabled)
            return { QStringLiteral("enabled"), QStringLiteral("sensitive") };
        if (changed.focused)
            return { QStringLiteral("focus") };
        return {};
    }
    default:
        return {};
    }
}

// The object's name, else its class under the nearest named ancestor.
QString senderOf(const QObject* object)
{
    if (object == nullptr)
        return QStringLiteral("?");
    if (!object->objectName().isEmpty())
        return object->objectName();
    const QString name = QString::fromUtf8(object->metaObject()->className());
    for (const QObject* above = object->parent(); above != nullptr; above = above->parent()) {
        if (!above->objectName().isEmpty())
            return above->objectName() + QLatin1Char('/') + name;
    }
    return name;
}

QString mostFirst(const QMap<QString, int>& counts, qsizetype limit)
{
    std::vector<std::pair<QString, int>> sorted(counts.keyValueBegin(), counts.keyValueEnd());
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const auto& left, const auto& right) { return left.second > right.second; });
    QStringList parts;
    for (const auto& [key, count] : sorted) {
        if (parts.size() == limit)
            break;
        parts.append(key + QLatin1Char(' ') + QString::number(count));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

struct ScreenReaderEventsHandler {
    static inline ScreenReaderEvents* current = nullptr;
    static inline QAccessible::UpdateHandler before = nullptr;

    static void handle(QAccessibleEvent* event)
    {
        if (current == nullptr)
            return;
        QAccessibleInterface* element = event->accessibleInterface();
        if (element == nullptr || !element->isValid())
            return;
        if (event->type() == QAccessible::Focus || event->type() == QAccessible::TextCaretMoved)
            current->moves_.push_back({ event->type(), event->object(), element->text(QAccessible::Name) });
        // The announcement itself: its element's name, showing and hiding.
        if (element->role() != QAccessible::Notification) {
            for (const QString& kind : signalKinds(event, element)) {
                ++current->eventCount_;
                ++current->byKind_[kind];
                ++current->bySender_[kind + QLatin1Char(' ') + senderOf(event->object())];
            }
        }
        if (event->type() == QAccessible::Focus) {
            current->focused_.append(element->text(QAccessible::Name));
            return;
        }
        if (event->type() == QAccessible::ObjectShow && element->role() == QAccessible::Notification) {
            QString text = element->text(QAccessible::Name);
            const QString description = element->text(QAccessible::Description);
            if (!description.isEmpty())
                text += QStringLiteral(" — ") + description;
            current->spoken_.append(text);
            current->eventsBeforeSpoken_.append(current->eventCount_);
        }
    }
};

ScreenReaderEvents::ScreenReaderEvents()
{
    EXPECT_EQ(ScreenReaderEventsHandler::current, nullptr) << "one at a time";
    ScreenReaderEventsHandler::current = this;
    wasActive_ = QAccessible::isActive();
    turnAccessibility(true);
    ScreenReaderEventsHandler::before = QAccessible::installUpdateHandler(&ScreenReaderEventsHandler::handle);
    // Turned on, Qt tells a reader where the focus is now; only what
    // happens from here on counts.
    test::processPostedEvents();
    clear();
}

ScreenReaderEvents::~ScreenReaderEvents()
{
    QAccessible::installUpdateHandler(ScreenReaderEventsHandler::before);
    turnAccessibility(wasActive_);
    ScreenReaderEventsHandler::current = nullptr;
}

QString ScreenReaderEvents::eventBreakdown(qsizetype senders) const
{
    return mostFirst(byKind_, byKind_.size()) + QStringLiteral("; most from: ") + mostFirst(bySender_, senders);
}

void ScreenReaderEvents::clear()
{
    spoken_.clear();
    focused_.clear();
    moves_.clear();
    eventsBeforeSpoken_.clear();
    eventCount_ = 0;
    byKind_.clear();
    bySender_.clear();
}

} // namespace vexo::uitest
