#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;

namespace vexo {

// One copy of the program per user and display. The first start listens on a
// local socket in this user's private runtime folder (runtimeFolder); a later
// one finds it there, asks that copy to raise its window and exits, so two
// windows never write the same history and settings. A socket left by a copy
// that ended without closing it is taken over. Claiming runs under a lock
// file beside the socket (FileLock), so two copies started at once cannot
// both become the first. The first copy stops listening as soon as the
// application is about to quit, before its slow teardown (the model waits on
// its pools), so a start made meanwhile becomes the first rather than ask a
// window that will not come.
class RunningInstance final : public QObject {
    Q_OBJECT

public:
    // "<runtimeFolder>/vexo-cleaner-<display>.socket", the display's name
    // kept to letters, digits, ".", "_" and "-".
    static QString socketPath(const QString& runtimeFolder, const QString& display);

    // The folder for the socket: `given` ($XDG_RUNTIME_DIR) when it is a
    // folder itself, not a link, owned by this user and closed to everyone
    // else (mode 0700); else "vexo-cleaner-<uid>" in `temporaryFolder`, made
    // when missing and taken only when it is just as private. Empty when
    // neither is.
    static QString runtimeFolder(const QString& given, const QString& temporaryFolder);

    // The socket of this user and display: in runtimeFolder() of
    // $XDG_RUNTIME_DIR and the temporary folder, named after $WAYLAND_DISPLAY
    // or $DISPLAY. Empty when no private folder can be had: then every start
    // is a first one.
    static QString standardSocketPath();

    // How long a start waits for another start's lock on the socket.
    static constexpr std::chrono::milliseconds lockWait { 2000 };

    // Claims `socketPath`, or asks the copy holding it to raise its window.
    // The lock is waited on for lockWait at most; past it the start goes on
    // as though it held it.
    explicit RunningInstance(const QString& socketPath, QObject* parent = nullptr);
    // Stops listening (stopListening), if it has not yet.
    ~RunningInstance() override;

    // True for the copy that holds the socket (or has none to hold).
    bool isFirst() const { return isFirst_; }

    // The copy holding the socket removes it, and its lock file unless
    // another start holds the lock past lockWait; later starts then find no
    // one. Called when the application is about to quit.
    void stopListening();

signals:
    // A later start asked this copy to show its window.
    void raiseRequested();

private:
    QLocalServer* server_ = nullptr;
    bool isFirst_ = true;
};

} // namespace vexo
