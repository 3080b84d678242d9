#include "app/platform/linux/gui/RunningInstance.h"
#include "core/platform/FileLock.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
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

// The copy that quits stops listening when the application is about to
// quit, before its own objects go (the model waits on its pools, up to
// seconds): a start made meanwhile becomes the first copy rather than being
// told a window was raised that never comes, and keeps its socket when the
// quitting copy is finally gone.
TEST(RunningInstance, AQuittingCopyStopsListeningBeforeItsTeardown)
{
    test::TempDir runtime;
    const QString socket = RunningInstance::socketPath(QString::fromStdString(runtime.str()), QStringLiteral(":0"));
    std::optional<RunningInstance> quitting(std::in_place, socket);
    ASSERT_TRUE(quitting->isFirst());
    QSignalSpy raised(&*quitting, &RunningInstance::raiseRequested);

    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    stuck.start(5000);
    ASSERT_EQ(QCoreApplication::exec(), 0);

    // Still there, as main()'s objects are while they are torn down.
    std::optional<RunningInstance> next(std::in_place, socket);
    EXPECT_TRUE(next->isFirst());
    QCoreApplication::processEvents();
    EXPECT_EQ(raised.count(), 0);
    quitting.reset();
    EXPECT_TRUE(QFile::exists(socket));
    const RunningInstance later(socket);
    EXPECT_FALSE(later.isFirst());
}

TEST(RunningInstance, TheProgramStartedTwiceRunsOnce)
{
    // Two starts on one display over a fixture home: the second ends at once
    // and the first goes on.
    test::TempDir dir;
    QDir(QString::fromStdString(dir.str())).mkpath(QStringLiteral("home"));
    QDir(QString::fromStdString(dir.str())).mkpath(QStringLiteral("run"));
    // Private, as a runtime folder must be to be used.
    QFile::setPermissions(
        QString::fromStdString(dir.str() + "/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

TEST(RunningInstance, ARuntimeFolderThatIsNotThisUsersAloneIsPassedOver)
{
    // Another local user's folder, or one anyone may write in, would let
    // that user listen in the program's place and take its raise requests.
    namespace fs = std::filesystem;
    test::TempDir dir;
    const QString temporary = QString::fromStdString(dir.makeDir("tmp").string());
    const QString fallback = temporary + QStringLiteral("/vexo-cleaner-") + QString::number(::geteuid());
    const auto folder = [&dir](const char* name, fs::perms mode) {
        const fs::path made = dir.makeDir(name);
        fs::permissions(made, mode);
        return QString::fromStdString(made.string());
    };
    const QString own = folder("own", fs::perms::owner_all);
    EXPECT_EQ(RunningInstance::runtimeFolder(own, temporary), own);
    EXPECT_FALSE(fs::exists(fallback.toStdString()));

    fs::create_symlink(own.toStdString(), dir.path() / "link");
    struct Case {
        const char* what;
        QString given;
    };
    std::vector<Case> cases {
        { "writable by everyone", folder("open", fs::perms::all) },
        { "readable by the group",
            folder("group", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec) },
        { "a link to a private folder", QString::fromStdString((dir.path() / "link").string()) },
        { "missing", QString::fromStdString((dir.path() / "missing").string()) },
        { "not absolute", QStringLiteral("own") },
        { "not set", QString() },
    };
    if (::geteuid() == 0) {
        const QString others = folder("others", fs::perms::owner_all);
        EXPECT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
        cases.push_back({ "another user's", others });
    }
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        EXPECT_EQ(RunningInstance::runtimeFolder(one.given, temporary), fallback);
        struct stat info { };
        ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700U);
        EXPECT_EQ(info.st_uid, ::geteuid());
    }

    // A fallback someone else made, or left open, is not taken either.
    fs::permissions(fallback.toStdString(), fs::perms::all);
    EXPECT_EQ(RunningInstance::runtimeFolder(QString(), temporary), QString());
}

TEST(RunningInstance, ALockHeldElsewhereDelaysTheStartOnlyBriefly)
{
    test::TempDir runtime;
    const QString socket = RunningInstance::socketPath(QString::fromStdString(runtime.str()), QStringLiteral(":0"));
    test::LockHolder holder(QFile::encodeName(socket).toStdString(), 30);
    ASSERT_TRUE(holder.isHolding());
    {
        const RunningInstance started(socket);
        // Started as the first copy, long before the holder would have let go.
        EXPECT_TRUE(holder.isStillHolding());
        EXPECT_TRUE(started.isFirst());
        EXPECT_TRUE(QFile::exists(socket));
    }
    // Ended while the lock is still held: the socket goes, the lock file is
    // the holder's.
    EXPECT_TRUE(holder.isStillHolding());
    EXPECT_FALSE(QFile::exists(socket));
    EXPECT_TRUE(std::filesystem::is_regular_file(FileLock::lockFileOf(QFile::encodeName(socket).toStdString())));
}

TEST(RunningInstance, TheCopyThatEndsLeavesNothingInTheFolder)
{
    // The fallback folder in /tmp is shared by every display of the user: a
    // socket or lock file left per display would pile up there.
    test::TempDir runtime;
    const QString socket = RunningInstance::socketPath(QString::fromStdString(runtime.str()), QStringLiteral(":99"));
    ASSERT_TRUE(socket.endsWith(QStringLiteral("/vexo-cleaner-_99.socket")));
    const std::string lockFile = FileLock::lockFileOf(QFile::encodeName(socket).toStdString());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        {
            const RunningInstance first(socket);
            ASSERT_TRUE(first.isFirst());
            {
                const RunningInstance later(socket);
                EXPECT_FALSE(later.isFirst());
            }
            // A later start that raised the first one takes nothing away.
            EXPECT_TRUE(QFile::exists(socket));
            EXPECT_TRUE(std::filesystem::is_regular_file(lockFile));
        }
        EXPECT_FALSE(QFile::exists(socket));
        EXPECT_FALSE(std::filesystem::exists(lockFile));
        EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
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
