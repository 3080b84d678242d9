#pragma once

#include "app/platform/FileActionsService.h"

#include <QDBusMessage>
#include <QThreadPool>

#include <memory>

namespace vexo {

// Reveals through the freedesktop file-manager interface on the session bus
// (org.freedesktop.FileManager1.ShowItems); when no file manager answers, the
// containing folder is opened with xdg-open instead. Both run on a thread of
// its own, one request at a time, so the GUI thread never waits for the
// desktop.
class DBusFileActions final : public FileActionsService {
public:
    // "~" at the start of a path stands for `home`.
    explicit DBusFileActions(QString home);
    // Waits a moment for a request still running, then leaves it to the process.
    ~DBusFileActions() override;
    DBusFileActions(const DBusFileActions&) = delete;
    DBusFileActions& operator=(const DBusFileActions&) = delete;

    void reveal(const QString& path) override;

    // The ShowItems call for one absolute path.
    static QDBusMessage showItemsCall(const QString& absolutePath);

private:
    QString home_;
    std::unique_ptr<QThreadPool> pool_;
};

} // namespace vexo
