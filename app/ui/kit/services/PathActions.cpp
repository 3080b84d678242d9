#include "app/ui/kit/services/PathActions.h"

#include "app/model/Texts.h"
#include "app/platform/FileActionsService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace vexo::ui {

void addPathActions(QMenu& menu, const QString& path, FileActionsService& fileActions)
{
    QAction* reveal = menu.addAction(translated("Show in Finder"));
    reveal->setObjectName(QStringLiteral("pathActions.reveal"));
    QObject::connect(reveal, &QAction::triggered, &menu, [&fileActions, path] { fileActions.reveal(path); });
    QAction* copy = menu.addAction(translated("Copy path"));
    copy->setObjectName(QStringLiteral("pathActions.copyPath"));
    QObject::connect(copy, &QAction::triggered, &menu, [path] { copyPlainText(path); });
}

void copyPlainText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace vexo::ui
