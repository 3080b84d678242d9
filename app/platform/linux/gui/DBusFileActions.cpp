#include "app/platform/linux/gui/DBusFileActions.h"

#include "core/platform/FileActions.h"

#include <QDBusConnection>
#include <QDir>
#include <QUrl>
#include <QtConcurrent>

namespace vexo {
namespace {

// A file manager that is started for the call may take a moment to answer.
constexpr int showItemsTimeoutMs = 5000;
constexpr int quitWaitMs = 1000;

bool showItems(const QString& absolutePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage reply = bus.call(DBusFileActions::showItemsCall(absolutePath), QDBus::Block, showItemsTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void revealNow(const QString& absolutePath)
{
    if (showItems(absolutePath))
        return;
    // The last of the platform's reveal commands opens the containing folder.
    const auto commands = FileActions::revealCommands(absolutePath.toStdString());
    FileActions::launch(commands.back());
}

} // namespace

DBusFileActions::DBusFileActions(QString home)
    : home_(std::move(home))
    , pool_(std::make_unique<QThreadPool>())
{
    pool_->setObjectName(QStringLiteral("file-actions"));
    pool_->setMaxThreadCount(1);
}

DBusFileActions::~DBusFileActions()
{
    pool_->clear();
    // A QThreadPool's destructor waits without a limit; a request stuck on the
    // desktop must not hold up quitting.
    if (!pool_->waitForDone(quitWaitMs))
        static_cast<void>(pool_.release());
}

void DBusFileActions::reveal(const QString& path)
{
    const QString expanded
        = QString::fromStdString(FileActions::expandingTilde(path.toStdString(), home_.toStdString()));
    const QString absolutePath = QDir(expanded).absolutePath();
    static_cast<void>(QtConcurrent::run(pool_.get(), [absolutePath] { revealNow(absolutePath); }));
}

QDBusMessage DBusFileActions::showItemsCall(const QString& absolutePath)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList { QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded) } << QString();
    return call;
}

} // namespace vexo
