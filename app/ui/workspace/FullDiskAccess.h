#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vexo {
class AppModel;
}

namespace vexo::ui {

// What the workspace needs of the security gate: whether the program may
// read protected locations, word of a change, and the Full Disk Access
// action.
bool hasFullDiskAccess(const AppModel& model);
QMetaObject::Connection onFullDiskAccessChanged(AppModel& model, QObject* context, std::function<void()> changed);
void showFullDiskAccessSettings(AppModel& model, QWidget* parent);

} // namespace vexo::ui
