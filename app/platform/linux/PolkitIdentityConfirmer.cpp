/*
 * Asks polkit, through a pkcheck child process, whether the user confirmed their identity.
 * evaluate first requires that checkPolicy passes and that thisProcess can name this process, then
 * starts pkcheck and returns a future without waiting for the answer. The process's signals later
 * settle that future through replyForExit, which turns exit code and error output into a reply.
 */
#include "app/platform/linux/PolkitIdentityConfirmer.h"

#include "app/platform/DesktopIdentity.h"
#include "app/platform/linux/ProcRunningApplications.h"
#include "core/platform/ReadWholeFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QPromise>

#include <unistd.h>

namespace vexo {

PolkitIdentityConfirmer::PolkitIdentityConfirmer(Setup setup)
    : setup_(std::move(setup))
    , processes_(std::make_unique<QObject>())
{
}

PolkitIdentityConfirmer::~PolkitIdentityConfirmer() = default;

PolkitIdentityConfirmer::Setup PolkitIdentityConfirmer::standard()
{
    return { InstalledProgram::current(), QStringLiteral("/usr/bin/pkcheck"),
        QString::fromUtf8(DesktopIdentity::confirmationActionId),
        QString::fromUtf8(DesktopIdentity::polkitPolicyFile) };
}

IdentityCapability PolkitIdentityConfirmer::checkPolicy()
{
    // Looked up anew at each call, so evaluate notices when the program or pkcheck has gone since
    // an earlier answer.
    const QFileInfo pkcheck(setup_.pkcheck);
    const bool canEvaluate = setup_.program.isInstalled() && QFileInfo(setup_.policyFile).isFile() && pkcheck.isFile()
        && pkcheck.isExecutable();
    return { canEvaluate, BiometryKind::none };
}

QFuture<IdentityReply> PolkitIdentityConfirmer::evaluate(const QString&, const QString&)
{
    const std::optional<QString> subject = thisProcess();
    if (!checkPolicy().canEvaluate || !subject)
        return QtFuture::makeReadyFuture(UnavailableIdentityConfirmer::reply());

    // Shared, because both signal handlers hold a copy of the answer function and a QPromise can
    // only be moved.
    auto promise = std::make_shared<QPromise<IdentityReply>>();
    promise->start();
    auto* process = new QProcess(processes_.get());
    process->setStandardInputFile(QProcess::nullDevice());
    const auto answer = [promise, process](const IdentityReply& reply) {
        promise->addResult(reply);
        promise->finish();
        // Deferred, since this runs inside a signal of the same process object.
        process->deleteLater();
    };
    // Both handlers are connected before start, which may itself report a failure to start. Just
    // one of them answers: finished does not follow FailedToStart, so the promise is not finished
    // twice.
    QObject::connect(
        process, &QProcess::finished, process, [process, answer](int exitCode, QProcess::ExitStatus status) {
            const QString errorOutput = QString::fromUtf8(process->readAllStandardError());
            // After a crash the exit code has no meaning, so it is passed on as absent.
            answer(replyForExit(status == QProcess::NormalExit ? std::optional(exitCode) : std::nullopt, errorOutput));
        });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError error) {
        // Every other error is followed by `finished`.
        if (error == QProcess::FailedToStart)
            answer(replyForExit(std::nullopt, process->errorString()));
    });
    process->start(setup_.pkcheck, arguments(setup_.actionId, *subject));
    return promise->future();
}

QStringList PolkitIdentityConfirmer::arguments(const QString& actionId, const QString& subject)
{
    return { QStringLiteral("--action-id"), actionId, QStringLiteral("--process"), subject,
        QStringLiteral("--allow-user-interaction") };
}

std::optional<QString> PolkitIdentityConfirmer::thisProcess()
{
    const FileRead stat = readWholeFile("/proc/self/stat");
    const auto state = stat.bytes ? ProcRunningApplications::parseStat(*stat.bytes) : std::nullopt;
    if (!state)
        return std::nullopt;
    // For pid 4321 with start time 98765 and user 1000 this gives "4321,98765,1000".
    return QStringLiteral("%1,%2,%3").arg(::getpid()).arg(state->startTime).arg(::getuid());
}

IdentityReply PolkitIdentityConfirmer::replyForExit(std::optional<int> exitCode, const QString& errorOutput)
{
    const QString described = errorOutput.trimmed();
    // A missing exit code becomes -1 and falls to the default, as does a code such as 127. Code 1
    // is a plain refusal without an error, so its output is dropped.
    switch (exitCode.value_or(-1)) {
    case 0:
        return { true, std::nullopt };
    case 1:
        return { false, std::nullopt };
    case 2:
        return { false, IdentityError { IdentityErrorCode::biometryNotAvailable, described } };
    case 3:
        return { false, IdentityError { IdentityErrorCode::userCancel, described } };
    default:
        break;
    }
    if (!described.isEmpty())
        return { false, IdentityError { std::nullopt, described } };
    return { false,
        IdentityError { std::nullopt,
            exitCode ? QStringLiteral("pkcheck failed (exit %1).").arg(*exitCode)
                     : QStringLiteral("pkcheck did not finish.") } };
}

} // namespace vexo
