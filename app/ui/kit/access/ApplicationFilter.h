#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace vexo::ui {

// Installs one Filter (a QObject whose eventFilter does the work) on the
// whole application, so it sees every event before its widget does. Once:
// calling it again, or before the application exists, does nothing.
template <typename Filter>
void installApplicationFilterOnce()
{
    static QPointer<Filter> installed;
    auto* application = QCoreApplication::instance();
    if (installed != nullptr || application == nullptr)
        return;
    installed = new Filter(application);
    application->installEventFilter(installed);
}

} // namespace vexo::ui
