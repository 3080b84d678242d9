#include "app/shell/SettingsWindow.h"

#include "app/model/Texts.h"

#include <QVBoxLayout>

namespace vexo {

SettingsWindow::SettingsWindow(AppModel& model, const ViewFactory& settings, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(translated("Settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes the view's size and keeps it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(settings(model));
}

} // namespace vexo
