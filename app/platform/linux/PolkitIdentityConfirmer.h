#pragma once

#include "app/platform/IdentityConfirmer.h"
#include "app/platform/linux/InstalledProgram.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vexo {

// Confirms the user's identity through polkit: the program's own action
// (DesktopIdentity::confirmationActionId, whose default asks for the user's
// own password) is checked for this process with `pkcheck
// --allow-user-interaction`, and the desktop's authentication agent shows its
// dialog. Available only while the program is installed (InstalledProgram),
// polkit has the action's file and pkcheck is there; otherwise it answers as
// UnavailableIdentityConfirmer does. The dialog's text is the action's own, so
// the reason and the cancel title passed in are not shown. GUI thread only;
// pkcheck runs as a child process, and the reply arrives when it ends.
class PolkitIdentityConfirmer final : public IdentityConfirmer {
public:
    struct Setup {
        InstalledProgram program;
        QString pkcheck;
        QString actionId;
        // The action's file in polkit's actions folder.
        QString policyFile;
    };

    explicit PolkitIdentityConfirmer(Setup setup);
    ~PolkitIdentityConfirmer() override;

    // This program, /usr/bin/pkcheck, the program's action and its file in
    // /usr/share/polkit-1/actions.
    static Setup standard();

    IdentityCapability checkPolicy() override;
    QFuture<IdentityReply> evaluate(const QString& reason, const QString& cancelTitle) override;

    // pkcheck's arguments for `subject` ("<pid>,<start time>,<uid>").
    static QStringList arguments(const QString& actionId, const QString& subject);
    // This process as polkit names it, with its start time so a process that
    // later takes over the id is never the one confirmed; absent when
    // /proc/self/stat cannot be read.
    static std::optional<QString> thisProcess();
    // pkcheck's answer (`exitCode` when it ended normally, absent when it
    // could not start or crashed) in the confirmation service's terms:
    // 0 confirmed; 1 not authorized; 2 no authentication agent, so no
    // confirmation is possible now; 3 the dialog was dismissed; anything else
    // an error described by its error output.
    static IdentityReply replyForExit(std::optional<int> exitCode, const QString& errorOutput);

private:
    Setup setup_;
    // Parent of the running pkcheck processes: they end with the confirmer.
    std::unique_ptr<QObject> processes_;
};

} // namespace vexo
