/*
 * Stands in for the file panels: each call is recorded first, then answered through one shared
 * helper.
 */
#include "ui/harness/FakeFileDialogs.h"

#include <QTimer>
#include <QWidget>

namespace vexo::uitest {

void FakeFileDialogs::chooseSaveLocation(QWidget* parent, const SaveRequest& request,
    std::function<void(const QString& path)> onChosen)
{
    saveRequests.push_back(request);
    answer(parent, std::move(onChosen));
}

void FakeFileDialogs::chooseFolder(QWidget* parent, const FolderRequest& request,
    std::function<void(const QString& path)> onChosen)
{
    folderRequests.push_back(request);
    answer(parent, std::move(onChosen));
}

void FakeFileDialogs::answer(QWidget* parent, std::function<void(const QString& path)> onChosen)
{
    // A dismissed panel never calls back.
    if (!nextAnswer)
        return;
    // The path is copied now, so changing nextAnswer later does not alter a pending answer.
    // Destroying the parent first cancels it.
    QTimer::singleShot(0, parent, [path = *nextAnswer, onChosen = std::move(onChosen)] { onChosen(path); });
}

} // namespace vexo::uitest
