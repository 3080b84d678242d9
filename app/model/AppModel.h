#pragma once

#include "app/model/GuardResult.h"
#include "app/model/LogLine.h"
#include "app/model/RunContext.h"
#include "app/model/RunSummary.h"
#include "app/model/SecurityGate.h"
#include "app/platform/AppEnvironment.h"
#include "core/engine/EngineTarget.h"
#include "core/status/SystemStatus.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QThreadPool;
class QTimer;

namespace vexo {

class LineInbox;
struct SinkLine;

// The one model behind every view. It lives on the GUI thread and is read and
// changed there only; work off the GUI thread runs on the environment's pools
// and comes back as queued calls. Every published member is a property whose
// change signal fires after the new value is in place. The log is published
// through incremental signals instead, so a view never reloads it whole.
//
// The members come in groups, each implemented in its own file:
// AppModel.cpp (construction, faces), AppModelSettings.cpp (settings and the
// target selection), AppModelStartup.cpp (bootstrap, capacities),
// AppModelAccess.cpp, AppModelSecurity.cpp (authorization), AppModelStatus.cpp, AppModelProtection.cpp,
// AppModelRuns.cpp (runs and the operation log file), AppModelLogging.cpp
// (the log).
class AppModel final : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString engineVersion READ engineVersion CONSTANT)
    Q_PROPERTY(std::optional<QString> accessNotice READ accessNotice NOTIFY accessNoticeChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY securityChanged)
    Q_PROPERTY(bool isConsoleVisible READ isConsoleVisible WRITE setConsoleVisible NOTIFY isConsoleVisibleChanged)
    Q_PROPERTY(std::optional<QString> lastSessionLogURL READ lastSessionLogURL NOTIFY lastSessionLogURLChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(std::optional<QString> runningTitle READ runningTitle NOTIFY runningTitleChanged)
    Q_PROPERTY(std::optional<QString> runningCommandLine READ runningCommandLine NOTIFY runningCommandLineChanged)
    Q_PROPERTY(std::optional<vexo::RunSummary> lastRun READ lastRun NOTIFY lastRunChanged)
    Q_PROPERTY(std::optional<vexo::SystemStatus> status READ status NOTIFY statusChanged)
    Q_PROPERTY(std::optional<qint64> freeSpaceBytes READ freeSpaceBytes NOTIFY freeSpaceBytesChanged)
    Q_PROPERTY(std::optional<qint64> capacityBytes READ capacityBytes NOTIFY capacityBytesChanged)
    Q_PROPERTY(bool requireBiometrics READ requireBiometrics WRITE setRequireBiometrics NOTIFY requireBiometricsChanged)
    Q_PROPERTY(bool openConsoleOnRun READ openConsoleOnRun WRITE setOpenConsoleOnRun NOTIFY openConsoleOnRunChanged)
    Q_PROPERTY(bool verboseClean READ verboseClean WRITE setVerboseClean NOTIFY verboseCleanChanged)
    Q_PROPERTY(bool includeSystemLocations READ includeSystemLocations WRITE setIncludeSystemLocations NOTIFY
            includeSystemLocationsChanged)
    Q_PROPERTY(std::set<std::string> enabledTargetIDs READ enabledTargetIDs WRITE setEnabledTargetIDs NOTIFY
            enabledTargetIDsChanged)
    Q_PROPERTY(bool isShowingDetails READ isShowingDetails WRITE setShowingDetails NOTIFY isShowingDetailsChanged)
    Q_PROPERTY(qint64 totalFreedBytes READ totalFreedBytes WRITE setTotalFreedBytes NOTIFY totalFreedBytesChanged)
    Q_PROPERTY(int historyLimit READ historyLimit WRITE setHistoryLimit NOTIFY historyLimitChanged)
    Q_PROPERTY(QStringList protectedPaths READ protectedPaths NOTIFY protectedPathsChanged)
    Q_PROPERTY(std::optional<QString> protectionNotice READ protectionNotice NOTIFY protectionNoticeChanged)

public:
    using RunSummary = vexo::RunSummary;
    using RunContext = vexo::RunContext;

    // The log keeps the newest 4000 lines; the operation log file the newest 20000.
    static constexpr qsizetype logLimit = 4000;
    static constexpr qsizetype sessionLineLimit = 20000;

    // Reads the settings, migrates the saved target selection and rewrites the
    // list of known targets. Every service of the environment must be set.
    explicit AppModel(AppEnvironment environment, QObject* parent = nullptr);
    // Stops the current run and waits a bounded time for the pools' work.
    ~AppModel() override;

    // The environment.
    const QString& home() const { return environment_.home; }
    QThreadPool& userInitiatedPool() { return environment_.pools->userInitiated(); }
    QThreadPool& utilityPool() { return environment_.pools->utility(); }
    QDateTime now() const { return environment_.clock->now(); }
    // Reveals paths in the file manager (menus and screens).
    FileActionsService& fileActions() const { return *environment_.fileActions; }
    // The update framework, for the update bridge.
    SoftwareUpdater& softwareUpdater() const { return *environment_.updater; }

    // Start-up: the protected paths, the capacities and access at once, a
    // listener for the application's activation (registered once however often
    // this runs), then a quiet status refresh, which the returned future waits for.
    QFuture<void> bootstrap();
    // Reads the home volume's capacities; a failed query changes nothing.
    void refreshCapacities();
    // Probes access again and keeps the access notice in step.
    void refreshAccess();
    void refreshProtectedPaths();
    QFuture<void> refreshStatus(bool quietly);

    // "0.1.0 (1)": the version shown for the program.
    static QString appVersion();
    const QString& engineVersion() const { return engineVersion_; }

    const std::optional<QString>& accessNotice() const { return accessNotice_; }

    // Full Disk Access and identity confirmation. Every change of the gate is
    // announced again as securityChanged.
    SecurityGate& security() const { return *security_; }
    bool hasFullDiskAccess() const;
    // The one door through which destructive flows ask for confirmation
    // ("cleanup", "remove <app>"). True means go ahead. With requireBiometrics
    // off the answer is true at once and nothing is logged; otherwise the
    // gate is asked and its message, if any, is logged as a notice.
    QFuture<bool> authorizeDestructive(const QString& operation);

    // The log, oldest line first. Changes arrive as logLinesDropped (from the
    // front), logLinesAppended (at the end) and logReset.
    const std::deque<LogLine>& log() const { return log_; }
    // The time-stamped non-empty lines since the current run began: the body
    // of its operation log file. Not published.
    const std::deque<QString>& sessionLines() const { return sessionLines_; }
    // Adds a line to the log (and, unless its text is empty, to sessionLines).
    // Lines a progress sink sent earlier are appended first, so a run's
    // output always precedes what its flow logs after it.
    void append(const LogLine& line);
    // The same for a line dated now.
    void append(LogLine::Kind kind, const QString& text);
    // Every line of the log as "[HH:mm:ss] text", joined by line feeds.
    QString logText() const;
    // The console's Clear: empties the log and sessionLines.
    void clearLog();

    bool isConsoleVisible() const { return isConsoleVisible_; }
    void setConsoleVisible(bool visible);
    // The window shows the detailed workspace instead of the home screen.
    bool isShowingDetails() const { return isShowingDetails_; }
    void setShowingDetails(bool showing);

    // Runs: a preview, a cleanup, emptying the Trash or an application
    // removal; one at a time. beginRun refuses (with a warning line) while one
    // is going; the flow hands the context back to completeRun when it ends.
    std::optional<RunContext> beginRun(const QString& title, const QStringList& arguments);
    // Without a cancellation value, the run counts as cancelled when its flag
    // is set. Publishes lastRun, logs the closing line, writes the operation
    // log file and re-reads the capacities.
    void completeRun(const RunContext& context, qint32 status, std::optional<bool> wasCancelled = std::nullopt);
    // What every Stop control does: logs the stopping warning, then sets the
    // current run's flag. Nothing while no run is going.
    void stopCurrentRun();
    bool isRunning() const { return isRunning_; }
    const std::optional<QString>& runningTitle() const { return runningTitle_; }
    const std::optional<QString>& runningCommandLine() const { return runningCommandLine_; }
    const std::optional<RunSummary>& lastRun() const { return lastRun_; }
    const std::optional<QString>& lastSessionLogURL() const { return lastSessionLogURL_; }
    // The running run's stop flag; null while no run is going.
    const std::shared_ptr<CancellationFlag>& currentFlag() const { return currentFlag_; }
    // A run's duration as its closing line shows it ("0.4s", "1m 5s", "1h 1m").
    static QString format(double duration);

    const std::optional<SystemStatus>& status() const { return status_; }
    std::optional<qint64> freeSpaceBytes() const { return freeSpaceBytes_; }
    std::optional<qint64> capacityBytes() const { return capacityBytes_; }
    // Derived; they change with status, isRunning and access.
    std::optional<qint64> trashBytes() const;
    bool canEmptyTrash() const;

    // Settings: each setter publishes the value, then stores it at once.
    bool requireBiometrics() const { return requireBiometrics_; }
    void setRequireBiometrics(bool value);
    bool openConsoleOnRun() const { return openConsoleOnRun_; }
    void setOpenConsoleOnRun(bool value);
    bool verboseClean() const { return verboseClean_; }
    void setVerboseClean(bool value);
    bool includeSystemLocations() const { return includeSystemLocations_; }
    void setIncludeSystemLocations(bool value);
    int historyLimit() const { return historyLimit_; }
    void setHistoryLimit(int value);
    qint64 totalFreedBytes() const { return totalFreedBytes_; }
    void setTotalFreedBytes(qint64 value);

    // The target selection; every change is stored as a sorted list.
    const std::set<std::string>& enabledTargetIDs() const { return enabledTargetIDs_; }
    void setEnabledTargetIDs(std::set<std::string> ids);
    void setTarget(const std::string& id, bool enabled);
    // A fresh selection: every safe-by-default target except the Trash.
    static const std::set<std::string>& defaultEnabledTargetIDs();
    // The enabled user targets in catalog order, then, only while
    // includeSystemLocations is on, the enabled administrator targets.
    std::vector<EngineTarget> selectedTargets() const;

    // Protected paths. Each member reads the protected-paths file anew, so an
    // edit made outside takes effect at the next call; refreshProtectedPaths()
    // (above, with start-up) publishes its entries, with a notice when the
    // file cannot be read.
    // The guard for a run or removal step, handed to its work by copy; a
    // refusal instead when the file exists but cannot be read.
    GuardResult currentGuard() const;
    // The settings window's two edits: each rewrites the file from its
    // current content and says what happened in protectionNotice.
    void addProtectedPath(const QString& typed);
    void removeProtectedPath(const QString& path);
    // The entries as last read or written, in the file's order.
    const QStringList& protectedPaths() const { return protectedPaths_; }
    const std::optional<QString>& protectionNotice() const { return protectionNotice_; }

signals:
    void accessNoticeChanged();
    void securityChanged();
    void isConsoleVisibleChanged();
    void lastSessionLogURLChanged();
    void isRunningChanged();
    void runningTitleChanged();
    void runningCommandLineChanged();
    void lastRunChanged();
    void statusChanged();
    void freeSpaceBytesChanged();
    void capacityBytesChanged();
    void requireBiometricsChanged();
    void openConsoleOnRunChanged();
    void verboseCleanChanged();
    void includeSystemLocationsChanged();
    void enabledTargetIDsChanged();
    void isShowingDetailsChanged();
    void totalFreedBytesChanged();
    void historyLimitChanged();
    void protectedPathsChanged();
    void protectionNoticeChanged();

    // The newest `count` lines of the log are new.
    void logLinesAppended(qsizetype count);
    // The oldest `count` lines left the log; sent before the lines that
    // pushed them out are appended.
    void logLinesDropped(qsizetype count);
    // The log was replaced as a whole.
    void logReset();

private:
    // Stores the value and announces it; false when nothing changed.
    template <typename T> bool publish(T& member, T value, void (AppModel::*changed)())
    {
        if (member == value)
            return false;
        member = std::move(value);
        emit(this->*changed)();
        return true;
    }

    void readSettings();
    void storeSetting(const QString& key, const QVariant& value);
    // Publishes a setting, then stores it under its key.
    template <typename T> void publishSetting(T& member, T value, void (AppModel::*changed)(), const QString& key);
    void storeEnabledTargets();
    void registerForActivation();

    void setAccessNotice(std::optional<QString> notice);
    void setStatus(std::optional<SystemStatus> status);

    void setRunning(bool running);
    void setRunningTitle(std::optional<QString> title);
    void setRunningCommandLine(std::optional<QString> commandLine);
    void setLastRun(std::optional<RunSummary> summary);
    void setLastSessionLogURL(std::optional<QString> url);
    void writeSessionLog(const RunSummary& summary);

    // Saves an edited list: publishes its entries, or sets the error as the
    // notice. True when saved.
    bool saveProtectedPaths(const ProtectedPathList& list);
    void setProtectionNotice(QString notice);

    ProgressSink makeProgressSink() const;
    // Takes sink lines for a short while, then lets the event loop breathe.
    void drainInbox();
    // Takes every waiting sink line at once.
    void flushInbox();
    void appendSinkLines(std::vector<SinkLine>& sent);
    // Appends lines that share one date, at most logLimit at a time.
    void appendBatch(const std::vector<LogLine>& lines);

    AppEnvironment environment_;
    std::shared_ptr<LineInbox> inbox_;
    QTimer* drainTimer_;
    QMetaObject::Connection activationConnection_;
    // A child of the model; lives as long as it.
    SecurityGate* security_;

    // Published state, in the model's order.
    QString engineVersion_;
    std::optional<QString> accessNotice_;
    std::deque<LogLine> log_;
    bool isConsoleVisible_ = false;
    std::optional<QString> lastSessionLogURL_;
    bool isRunning_ = false;
    std::optional<QString> runningTitle_;
    std::optional<QString> runningCommandLine_;
    std::optional<RunSummary> lastRun_;
    std::optional<SystemStatus> status_;
    std::optional<qint64> freeSpaceBytes_;
    std::optional<qint64> capacityBytes_;
    bool requireBiometrics_ = false;
    bool openConsoleOnRun_ = false;
    bool verboseClean_ = false;
    bool includeSystemLocations_ = false;
    std::set<std::string> enabledTargetIDs_;
    bool isShowingDetails_ = false;
    qint64 totalFreedBytes_ = 0;
    int historyLimit_ = 50;
    QStringList protectedPaths_;
    std::optional<QString> protectionNotice_;

    // Not published.
    std::shared_ptr<CancellationFlag> currentFlag_;
    std::deque<QString> sessionLines_;
};

} // namespace vexo
