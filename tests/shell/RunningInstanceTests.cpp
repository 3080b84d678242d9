#include "app/platform/linux/gui/RunningInstance.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vexo {
namespace {

TEST(RunningInstance, ASecondStartRaisesTheFirstAndEnds)
{
    test::TempDir runtime;
    const QString socket = RunningInstance::socketPath(QString::fromStdString(runtime.str()), QStringLiteral(":0"));
    RunningInstance first(socket);
    ASSERT_TRUE(first.isFirst());
    QSignalSpy raised(&first, &RunningInstance::raiseRequested);

    for (int start = 1; start <= 2; ++start) {
        const RunningInstance later(socket);
        EXPECT_FALSE(later.isFirst());
        ASSERT_TRUE(raised.count() >= start || raised.wait(5000));
        EXPECT_EQ(raised.count(), start);
    }

    // Another display has a program of its own.
    const RunningInstance otherDisplay(
        RunningInstance::socketPath(QString::fromStdString(runtime.str()), QStringLiteral(":1")));
    EXPECT_TRUE(otherDisplay.isFirst());
}

TEST(RunningInstance, ASocketLeftByACopyThatEndedIsTakenOver)
{
    test::TempDir runtime;
    const QString socket = RunningInstance::socketPath(QString::fromStdString(runtime.str()), QStringLiteral(":0"));
    // A socket file nobody listens on, as a copy that crashed leaves it.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socket);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor);
    ASSERT_TRUE(QFile::exists(socket));

    RunningInstance first(socket);
    EXPECT_TRUE(first.isFirst());
    QSignalSpy raised(&first, &RunningInstance::raiseRequested);
    const RunningInstance later(socket);
    EXPECT_FALSE(later.isFirst());
    EXPECT_TRUE(raised.count() == 1 || raised.wait(5000));
}

TEST(RunningInstance, TheProgramStartedTwiceRunsOnce)
{
    // Two starts on one display over a fixture home: the second ends at once
    // and the first goes on.
    test::TempDir dir;
    QDir(QString::fromStdString(dir.str())).mkpath(QStringLiteral("home"));
    QDir(QString::fromStdString(dir.str())).mkpath(QStringLiteral("run"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(dir.str() + "/home"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(dir.str() + "/run"));
    for (const char* name : { "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    const QString socket
        = RunningInstance::socketPath(QString::fromStdString(dir.str() + "/run"), QStringLiteral(":97"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(VEXO_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Waits (up to 30 s) for the first copy to listen, however slow the machine.
    for (int look = 0; look < 300 && !QFile::exists(socket); ++look)
        QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(socket));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VEXO_PROGRAM), {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(10000);
    }
}

TEST(RunningInstance, TheSocketIsNamedAfterTheDisplay)
{
    EXPECT_EQ(RunningInstance::socketPath(QStringLiteral("/run/user/1000"), QStringLiteral(":0")),
        QStringLiteral("/run/user/1000/vexo-cleaner-_0.socket"));
    EXPECT_EQ(RunningInstance::socketPath(QStringLiteral("/run/user/1000"), QStringLiteral("wayland-0")),
        QStringLiteral("/run/user/1000/vexo-cleaner-wayland-0.socket"));
    EXPECT_EQ(RunningInstance::socketPath(QStringLiteral("/r"), QStringLiteral("../x/y")),
        QStringLiteral("/r/vexo-cleaner-.._x_y.socket"));
    EXPECT_EQ(
        RunningInstance::socketPath(QStringLiteral("/r"), QString()), QStringLiteral("/r/vexo-cleaner-none.socket"));
}

} // namespace
} // namespace vexo
