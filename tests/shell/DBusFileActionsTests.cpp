#include "app/platform/linux/gui/DBusFileActions.h"

#include "qtsupport/EventLoop.h"
#include "support/TempDir.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace vexo {
namespace {

// Stands in for the desktop's file manager on a private session bus.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;
    QStringList startupIds;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        shown.append(uris);
        startupIds.append(startupId);
    }
};

TEST(DBusFileActions, TheCallCarriesOneEscapedFileURI)
{
    const QDBusMessage call = DBusFileActions::showItemsCall(QStringLiteral("/home/me/a b,c/\u00e9t\u00e9"));
    EXPECT_EQ(call.service(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(call.path(), QStringLiteral("/org/freedesktop/FileManager1"));
    EXPECT_EQ(call.interface(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(call.member(), QStringLiteral("ShowItems"));
    ASSERT_EQ(call.arguments().size(), 2);
    EXPECT_EQ(
        call.arguments()[0].toStringList(), QStringList { QStringLiteral("file:///home/me/a%20b,c/%C3%A9t%C3%A9") });
    EXPECT_EQ(call.arguments()[1].toString(), QString());
}

TEST(DBusFileActions, RevealAsksTheFileManagerOnTheSessionBus)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    // A private session bus, so the test never reaches the desktop's own;
    // its socket in a temporary folder of the test's, not left in /tmp.
    test::TempDir busFolder;
    QProcess bus;
    bus.start(daemon,
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
            QStringLiteral("--address=unix:dir=") + QString::fromStdString(busFolder.str()) });
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(test::spinUntil([&bus] { return bus.canReadLine(); }));
    const QByteArray address = bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    FakeFileManager fileManager;
    {
        QDBusConnection connection
            = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("fake-file-manager"));
        ASSERT_TRUE(connection.isConnected());
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        ASSERT_TRUE(connection.registerObject(
            QStringLiteral("/org/freedesktop/FileManager1"), &fileManager, QDBusConnection::ExportAllSlots));

        test::TempDir dir;
        const std::string home = dir.makeDir("home").string();
        dir.makeDir("home/Library/Logs/VexoCleaner");
        {
            DBusFileActions actions { QString::fromStdString(home) };
            actions.reveal(QStringLiteral("~/Library/Logs/VexoCleaner"));
            EXPECT_TRUE(test::spinUntil([&fileManager] { return !fileManager.shown.isEmpty(); }));
        }
        EXPECT_EQ(fileManager.shown,
            QStringList { QStringLiteral("file://") + QString::fromStdString(home)
                + QStringLiteral("/Library/Logs/VexoCleaner") });
        EXPECT_EQ(fileManager.startupIds, QStringList { QString() });
        connection.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
    bus.kill();
    bus.waitForFinished();
}

} // namespace
} // namespace vexo

#include "DBusFileActionsTests.moc"
