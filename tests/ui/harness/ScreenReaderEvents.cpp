#include "ui/harness/ScreenReaderEvents.h"

#include "qtsupport/EventLoop.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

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

void ScreenReaderEvents::clear()
{
    spoken_.clear();
    focused_.clear();
    moves_.clear();
}

} // namespace vexo::uitest
