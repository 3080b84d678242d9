#include "app/shell/SettingsWindow.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleWidgets.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace vexo {

SettingsWindow::SettingsWindow(AppModel& model, const ViewFactory& settings, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(translated("Settings"));
    // Read as the desktop's own settings windows are: a dialog with its title.
    ui::setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes the view's size and keeps it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(settings(model));

    // Every change is already saved, so closing loses nothing.
    QList<QKeySequence> closers = QKeySequence::keyBindings(QKeySequence::Close);
    closers.append(QKeySequence(Qt::Key_Escape));
    for (const QKeySequence& keys : std::as_const(closers)) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

} // namespace vexo
