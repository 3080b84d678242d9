#include "app/model/AuthorizationOutcome.h"
#include "app/platform/DesktopIdentity.h"
#include "app/platform/linux/InstalledProgram.h"
#include "app/platform/linux/PolkitIdentityConfirmer.h"
#include "core/engine/admin/PrivilegedRemoval.h"
#include "qtsupport/EventLoop.h"
#include "support/PrivilegedRemovalFixtures.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using Kind = AuthorizationOutcome::Kind;

// An installation in a temporary folder: the program's folder, its
// administrator helper where the program looks for it, polkit's file for the
// action and a stand-in for pkcheck that records its arguments.
class PolkitIdentityTest : public ::testing::Test {
protected:
    test::TempDir dir;
    QString programFolder = QString::fromStdString(dir.makeDir("prefix/bin").string());
    InstalledProgram program { programFolder, ::geteuid() };
    QString policy = QString::fromStdString(dir.writeFile("polkit/actions/app.policy", "<policyconfig/>").string());
    QString recorded = QString::fromStdString(dir.str() + "/arguments");

    // A stand-in for the helper: what counts is the mark it carries.
    void installHelper(const std::string& bytes = "\x7f" "ELF" + std::string(PrivilegedRemoval::helperMarkInFile))
    {
        fs::create_directories(fs::path(program.adminHelper()).parent_path());
        std::ofstream(program.adminHelper(), std::ios::binary | std::ios::trunc) << bytes;
        ::chmod(program.adminHelper().c_str(), 0755);
    }

    QString pkcheck(int exitCode, const std::string& errorOutput = {})
    {
        return QString::fromStdString(test::writeFakeTool(dir, "pkcheck",
            "printf '%s\\n' \"$@\" > '" + recorded.toStdString() + "'\nprintf '%s' '" + errorOutput + "' >&2\nexit "
                + std::to_string(exitCode)));
    }

    PolkitIdentityConfirmer confirmer(const QString& tool)
    {
        return PolkitIdentityConfirmer({ program, tool, QStringLiteral("test.action"), policy });
    }

    static IdentityReply evaluated(PolkitIdentityConfirmer& confirmer)
    {
        QFuture<IdentityReply> reply
            = confirmer.evaluate(QStringLiteral("Authorize cleanup"), QStringLiteral("Cancel"));
        EXPECT_TRUE(test::finishes(reply));
        return reply.result();
    }
};

TEST_F(PolkitIdentityTest, TheProgramIsInstalledWhileItsHelperIsOursAndOnlyItsOwnerCanChangeIt)
{
    // The helper's place follows from the program's own folder, without "..";
    // the build writes its helper beside the program.
    EXPECT_EQ(program.adminHelper(), dir.str() + "/prefix/libexec/vexo-cleaner/remove-system-items");
    EXPECT_EQ(program.builtHelper(), dir.str() + "/prefix/bin/remove-system-items");
    EXPECT_EQ(std::string(DesktopIdentity::adminScriptFromProgram), "../libexec/vexo-cleaner/remove-system-items");

    EXPECT_FALSE(program.isInstalled()) << "a build folder has no helper there";
    installHelper();
    EXPECT_TRUE(program.isInstalled());
    installHelper("#!/bin/sh\nexit 0\n");
    EXPECT_FALSE(program.isInstalled()) << "not our helper";
    installHelper();
    ::chmod(program.adminHelper().c_str(), 0777);
    EXPECT_FALSE(program.isInstalled()) << "anyone could change it";
}

TEST_F(PolkitIdentityTest, ConfirmationIsAvailableOnlyForAnInstalledProgramThatPolkitKnows)
{
    const QString tool = pkcheck(0);
    EXPECT_FALSE(confirmer(tool).checkPolicy().canEvaluate) << "not installed";
    installHelper();
    EXPECT_EQ(confirmer(tool).checkPolicy(), (IdentityCapability { true, BiometryKind::none }));

    QFile::remove(policy);
    EXPECT_FALSE(confirmer(tool).checkPolicy().canEvaluate) << "polkit does not have the action";
    dir.writeFile("polkit/actions/app.policy", "<policyconfig/>");
    EXPECT_FALSE(confirmer(programFolder + QStringLiteral("/no-pkcheck")).checkPolicy().canEvaluate);

    // Unavailable, it answers as a system without confirmation does, and runs nothing.
    auto unavailable = confirmer(programFolder + QStringLiteral("/no-pkcheck"));
    const IdentityReply reply = evaluated(unavailable);
    EXPECT_EQ(AuthorizationOutcome::fromReply(reply).kind, Kind::proceedWithNote);
    EXPECT_FALSE(QFile::exists(recorded));
}

TEST_F(PolkitIdentityTest, PkcheckIsAskedAboutThisProcessWithTheDialogAllowed)
{
    installHelper();
    auto asking = confirmer(pkcheck(0));
    EXPECT_TRUE(evaluated(asking).isSuccess);

    const std::optional<QString> subject = PolkitIdentityConfirmer::thisProcess();
    ASSERT_TRUE(subject);
    const QStringList parts = subject->split(QLatin1Char(','));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], QString::number(::getpid()));
    EXPECT_GT(parts[1].toULongLong(), 0u) << "the start time, so a reused process id is not the one confirmed";
    EXPECT_EQ(parts[2], QString::number(::getuid()));

    QFile file(recorded);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("--action-id"), QStringLiteral("test.action"), QStringLiteral("--process"),
            *subject, QStringLiteral("--allow-user-interaction") }));
}

TEST_F(PolkitIdentityTest, PkchecksAnswersBecomeTheGatesOutcomes)
{
    installHelper();
    const struct {
        int exitCode;
        std::string errorOutput;
        Kind outcome;
        QString logged;
    } cases[] = {
        { 0, "", Kind::authorized, {} },
        { 1, "Not authorized.\n", Kind::notAuthorized, QStringLiteral("Not authorized — nothing was changed.") },
        { 3, "Authentication request was dismissed.\n", Kind::cancelled,
            QStringLiteral("Cancelled — nothing was changed.") },
        // No authentication agent: no confirmation is possible now, as with
        // biometrics that are not available.
        { 2, "Authorization requires authentication but no agent is available.\n", Kind::proceedWithNote,
            AuthorizationOutcome::unusableConfirmationNote() },
        { 127, "Error checking for authorization test.action: polkitd is not running\n", Kind::failed,
            QStringLiteral("Touch ID could not complete: Error checking for authorization test.action: polkitd is not "
                           "running") },
        { 126, "", Kind::failed, QStringLiteral("Touch ID could not complete: pkcheck failed (exit 126).") },
    };
    for (const auto& c : cases) {
        auto asking = confirmer(pkcheck(c.exitCode, c.errorOutput));
        const AuthorizationOutcome outcome = AuthorizationOutcome::fromReply(evaluated(asking));
        EXPECT_EQ(outcome.kind, c.outcome) << c.exitCode;
        EXPECT_EQ(outcome.message().value_or(QString()), c.logged) << c.exitCode;
    }

    // A pkcheck that cannot be started fails with the reason, and never hangs.
    const fs::path broken = dir.writeFile("broken-pkcheck", "#!/nonexistent/interpreter\n");
    ::chmod(broken.c_str(), 0755);
    auto failing = confirmer(QString::fromStdString(broken.string()));
    const AuthorizationOutcome outcome = AuthorizationOutcome::fromReply(evaluated(failing));
    EXPECT_EQ(outcome.kind, Kind::failed);
    EXPECT_FALSE(outcome.payload.isEmpty());
}

} // namespace
} // namespace vexo
