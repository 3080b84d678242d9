#include "app/ui/kit/services/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace vexo::ui {
namespace {

QFileDialog* openDialog(QWidget* parent, const QString& title, const QString& directory)
{
    auto* dialog = new QFileDialog(parent, title, directory.isEmpty() ? QDir::homePath() : directory);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

} // namespace

void SystemFileDialogs::chooseSaveLocation(QWidget* parent, const SaveRequest& request,
    std::function<void(const QString& path)> onChosen)
{
    QFileDialog* dialog = openDialog(parent, request.title, request.directory);
    dialog->setObjectName(QStringLiteral("fileDialogs.saveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    dialog->selectFile(request.suggestedName);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(onChosen));
    dialog->open();
}

void SystemFileDialogs::chooseFolder(QWidget* parent, const FolderRequest& request,
    std::function<void(const QString& path)> onChosen)
{
    QFileDialog* dialog = openDialog(parent, request.title, request.directory);
    dialog->setObjectName(QStringLiteral("fileDialogs.folderDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Read-only: the panel offers no "New Folder".
    dialog->setOption(QFileDialog::ReadOnly, !request.canCreateFolders);
    if (!request.acceptLabel.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(onChosen));
    dialog->open();
}

} // namespace vexo::ui
