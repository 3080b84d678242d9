#include "app/platform/linux/gui/RunningInstance.h"

#include "core/platform/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

constexpr int connectWait = 2000; // ms; a busy first copy still answers within it
constexpr char raiseRequest[] = "raise\n";

// True for a folder itself (not a link to one) of this user's alone: owned
// by this user, and no one else may enter, read or write it.
bool isPrivateFolder(const QString& path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// A folder of this user's alone, made when missing; empty when the one there
// belongs to someone else or others may write in it.
QString privateFolder(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(path) ? path : QString();
}

// True when a copy listens on the socket; it is asked to raise its window.
bool askToRaise(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(connectWait))
        return false;
    // A copy listens: the connection itself is the request, the text says so.
    socket.write(raiseRequest);
    if (socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(connectWait);
    socket.disconnectFromServer();
    return true;
}

} // namespace

QString RunningInstance::socketPath(const QString& runtimeFolder, const QString& display)
{
    QString kept;
    for (const QChar c : display) {
        const bool isPlain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'.' || c == u'_' || c == u'-';
        kept += isPlain ? c : QChar(u'_');
    }
    if (kept.isEmpty())
        kept = QStringLiteral("none");
    return runtimeFolder + QStringLiteral("/vexo-cleaner-") + kept + QStringLiteral(".socket");
}

QString RunningInstance::runtimeFolder(const QString& given, const QString& temporaryFolder)
{
    // The base-directory rules: owned by the user, and only the user may
    // use it. Anything else is someone else's ground for the socket.
    if (given.startsWith(u'/') && isPrivateFolder(given))
        return given;
    return privateFolder(temporaryFolder + QStringLiteral("/vexo-cleaner-") + QString::number(::geteuid()));
}

QString RunningInstance::standardSocketPath()
{
    const QString runtime = runtimeFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
    if (runtime.isEmpty())
        return {};
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    return socketPath(runtime, display);
}

RunningInstance::RunningInstance(const QString& socketPath, QObject* parent)
    : QObject(parent)
{
    if (socketPath.isEmpty())
        return;
    // Without the lock two starts could both find no one and both listen. A
    // lock not had within the wait still lets the program start: two windows
    // are better than none, and every file they share has its own lock.
    const std::optional<FileLock> held = FileLock::of(QFile::encodeName(socketPath).toStdString(), lockWait);
    if (askToRaise(socketPath)) {
        isFirst_ = false;
        return;
    }
    // No one answers: what is there is left by a copy that ended.
    QLocalServer::removeServer(socketPath);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath)) {
        delete server_;
        server_ = nullptr;
        return;
    }
    if (const QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &RunningInstance::stopListening);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            emit raiseRequested();
        }
    });
}

RunningInstance::~RunningInstance()
{
    stopListening();
}

void RunningInstance::stopListening()
{
    if (server_ == nullptr)
        return;
    // The socket goes with the server, and its lock file with it, so a
    // temporary folder shared by many displays keeps nothing of a copy that
    // ended. Both go under the lock: a start waiting on it then finds no one
    // and claims the socket, and never has its new socket removed by this
    // one's close. A start that holds the lock past the wait keeps its file.
    std::optional<FileLock> held = FileLock::of(QFile::encodeName(server_->fullServerName()).toStdString(), lockWait);
    server_->close();
    delete server_;
    server_ = nullptr;
    if (held)
        held->removeLockFile();
}

} // namespace vexo
