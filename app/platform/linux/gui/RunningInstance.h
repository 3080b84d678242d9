#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace vexo {

// One copy of the program per user and display. The first start listens on a
// local socket in $XDG_RUNTIME_DIR; a later one finds it there, asks that copy
// to raise its window and exits, so two windows never write the same history
// and settings. A socket left by a copy that ended without closing it is
// taken over. Claiming runs under a lock file beside the socket (FileLock),
// so two copies started at once cannot both become the first.
class RunningInstance final : public QObject {
    Q_OBJECT

public:
    // "<runtimeFolder>/vexo-cleaner-<display>.socket", the display's name
    // kept to letters, digits, ".", "_" and "-".
    static QString socketPath(const QString& runtimeFolder, const QString& display);

    // The socket of this user and display: $XDG_RUNTIME_DIR (else a private
    // folder of this user in the temporary folder), $WAYLAND_DISPLAY or
    // $DISPLAY. Empty when no private folder can be had: then every start
    // is a first one.
    static QString standardSocketPath();

    // Claims `socketPath`, or asks the copy holding it to raise its window.
    explicit RunningInstance(const QString& socketPath, QObject* parent = nullptr);
    ~RunningInstance() override;

    // True for the copy that holds the socket (or has none to hold).
    bool isFirst() const { return isFirst_; }

signals:
    // A later start asked this copy to show its window.
    void raiseRequested();

private:
    QLocalServer* server_ = nullptr;
    bool isFirst_ = true;
};

} // namespace vexo
