#include "app/shell/GtkAccessibilityBridge.h"
#include "support/TempDir.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vexo {
namespace {

class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name)
        , before_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(std::move(value));
    }
    ~ScopedVariable() { set(before_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

    const char* name_;
    std::optional<QByteArray> before_;
};

TEST(GtkAccessibilityBridge, IsTurnedOffForTheApplicationObjectAloneUnlessTheUserChose)
{
    {
        const ScopedVariable unset("NO_AT_BRIDGE", std::nullopt);
        GtkAccessibilityBridgeOff off;
        EXPECT_TRUE(off.isSetHere());
        EXPECT_EQ(qgetenv("NO_AT_BRIDGE"), QByteArrayLiteral("1"));
        off.restoreEnvironment();
        EXPECT_FALSE(qEnvironmentVariableIsSet("NO_AT_BRIDGE")) << "the programs it starts keep their own bridge";
    }
    for (const QByteArray& chosen : { QByteArrayLiteral("0"), QByteArrayLiteral("1"), QByteArray() }) {
        SCOPED_TRACE(chosen.toStdString());
        const ScopedVariable set("NO_AT_BRIDGE", chosen);
        GtkAccessibilityBridgeOff off;
        EXPECT_FALSE(off.isSetHere());
        EXPECT_EQ(qgetenv("NO_AT_BRIDGE"), chosen);
        off.restoreEnvironment();
        EXPECT_TRUE(qEnvironmentVariableIsSet("NO_AT_BRIDGE"));
        EXPECT_EQ(qgetenv("NO_AT_BRIDGE"), chosen);
    }
}

using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The first line the process prints; empty when none comes in time.
QByteArray firstLine(QProcess& process, std::chrono::seconds limit)
{
    const bool hasLine = waitFor(
        [&process] {
            process.waitForReadyRead(100);
            return process.canReadLine();
        },
        limit);
    return hasLine ? process.readLine().trimmed() : QByteArray();
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

// An element on the accessibility bus: the connection that serves it and
// its object path.
struct BusObject {
    QString service;
    QString path;
};

// A desktop of the test's own: an X server, a session bus and the
// accessibility bus with its registry, as a desktop with a screen reader
// running has them. Everything lives in a temporary folder and ends with
// the object.
class PrivateDesktop {
public:
    static std::optional<QString> missingTool()
    {
        for (const char* tool : { "Xvfb", "dbus-daemon" }) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QString::fromLatin1(tool);
        }
        if (!QFile::exists(launcherPath()))
            return launcherPath();
        return std::nullopt;
    }

    PrivateDesktop()
    {
        runtime_ = QString::fromStdString(folder_.makeDir("run").string());
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        display_.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24") });
        if (!display_.waitForStarted(10000))
            return;
        const QByteArray display = firstLine(display_, std::chrono::seconds(30));
        if (display.isEmpty())
            return;
        displayName_ = QStringLiteral(":") + QString::fromLatin1(display);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        environment.insert(QStringLiteral("DISPLAY"), displayName_);
        bus_.setProcessEnvironment(environment);
        bus_.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--address=unix:dir=") + runtime_ });
        if (!bus_.waitForStarted(10000))
            return;
        busAddress_ = QString::fromLatin1(firstLine(bus_, std::chrono::seconds(30)));
        if (busAddress_.isEmpty())
            return;
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);

        // Started here, not by the bus, so that it ends with the test.
        launcher_.setProcessEnvironment(environment);
        launcher_.start(launcherPath(), { QStringLiteral("--launch-immediately") });
        if (!launcher_.waitForStarted(10000))
            return;
        session_ = QDBusConnection::connectToBus(busAddress_, QStringLiteral("vexo-test-session"));
        if (!waitFor(
                [this] {
                    return session_.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
                },
                std::chrono::seconds(30)))
            return;
        // What a screen reader says when it starts: the toolkits' bridges go on.
        QDBusMessage enable = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        enable.setArguments({ QStringLiteral("org.a11y.Status"), QStringLiteral("ScreenReaderEnabled"),
            QVariant::fromValue(QDBusVariant(true)) });
        session_.call(enable);
        const QDBusMessage address = session_.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
            return;
        accessibility_ = QDBusConnection::connectToBus(
            address.arguments().constFirst().toString(), QStringLiteral("vexo-test-accessibility"));
        isReady_ = accessibility_.isConnected();
    }

    ~PrivateDesktop()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("vexo-test-accessibility"));
        QDBusConnection::disconnectFromBus(QStringLiteral("vexo-test-session"));
        stop(launcher_);
        stop(bus_);
        stop(display_);
    }

    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    bool isReady() const { return isReady_; }

    // What a program started on this desktop finds in its environment.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), displayName_);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        for (const char* name : { "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "QT_ACCESSIBILITY",
                 "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "GTK_MODULES" })
            environment.remove(QString::fromLatin1(name));
        return environment;
    }

    // The applications on the accessibility bus that the process serves.
    std::vector<BusObject> applicationsOf(qint64 processID) const
    {
        std::vector<BusObject> found;
        for (const BusObject& application :
            children({ QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root") })) {
            const QDBusReply<uint> owner
                = accessibility_.interface()->servicePid(application.service);
            if (owner.isValid() && owner.value() == processID)
                found.push_back(application);
        }
        return found;
    }

    std::vector<BusObject> children(const BusObject& parent) const
    {
        std::vector<BusObject> result;
        const QDBusMessage reply = accessibility_.call(QDBusMessage::createMethodCall(
            parent.service, parent.path, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren")));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return result;
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            result.push_back({ service, path.path() });
        }
        list.endArray();
        return result;
    }

    QString name(const BusObject& object) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(object.service, object.path,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get.setArguments({ QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name") });
        const QDBusMessage reply = accessibility_.call(get);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
    }

    // The names of the elements below `root`, as a screen reader walks them.
    QStringList names(const BusObject& root, int limit = 3000) const
    {
        QStringList names;
        std::vector<BusObject> queue { root };
        for (std::size_t next = 0; next < queue.size() && static_cast<int>(queue.size()) < limit; ++next) {
            for (const BusObject& child : children(queue[next])) {
                names.append(name(child));
                queue.push_back(child);
            }
        }
        return names;
    }

private:
    static QString launcherPath() { return QStringLiteral("/usr/libexec/at-spi-bus-launcher"); }

    test::TempDir folder_;
    QString runtime_;
    QProcess display_;
    QProcess bus_;
    QProcess launcher_;
    QString displayName_;
    QString busAddress_;
    QDBusConnection session_ { QString() };
    QDBusConnection accessibility_ { QString() };
    bool isReady_ = false;
};

// With GTK's platform theme (Debian's qt6-gtk-platformtheme), as a GNOME
// desktop often sets it, a screen reader still finds the window's controls
// on the accessibility bus.
TEST(GtkAccessibilityBridge, AScreenReaderFindsTheWindowUnderTheGtkTheme)
{
    if (const std::optional<QString> missing = PrivateDesktop::missingTool())
        GTEST_SKIP() << missing->toStdString() << " is not installed";
    const QString theme
        = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFile::exists(theme))
        GTEST_SKIP() << "the GTK platform theme (qt6-gtk-platformtheme) is not installed";

    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady());
    test::TempDir dir;
    QDir(QString::fromStdString(dir.str())).mkpath(QStringLiteral("home"));
    QProcessEnvironment environment = desktop.environment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(dir.str() + "/home"));
    for (const char* name : { "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VEXO_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // The home face's first button, read through the bus as Orca reads it;
    // up to 60 s for a slow machine to start the program.
    QStringList names;
    std::vector<BusObject> applications;
    const bool found = waitFor(
        [&] {
            names.clear();
            applications = desktop.applicationsOf(program.processId());
            for (const BusObject& application : applications)
                names += desktop.names(application);
            return names.contains(QStringLiteral("Scan"));
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(found) << "found: " << names.join(QStringLiteral(", ")).toStdString();
    // One application on the bus, the window's: GTK's bridge would add an
    // empty one ("vexo-cleaner", no children) that a screen reader may take
    // for the program.
    QStringList applicationNames;
    for (const BusObject& application : applications)
        applicationNames.append(desktop.name(application));
    EXPECT_EQ(applications.size(), 1u) << applicationNames.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    stop(program);
}

} // namespace
} // namespace vexo
