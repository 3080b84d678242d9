#pragma once

#include "app/model/AuthorizationOutcome.h"
#include "app/model/CleanRunKind.h"
#include "app/model/GuardCache.h"
#include "app/model/GuardResult.h"
#include "app/model/LogLine.h"
#include "app/model/PostedCalls.h"
#include "app/model/ProtectedPathsFile.h"
#include "app/model/RemovalClearance.h"
#include "app/model/RunContext.h"
#include "app/model/RunSummary.h"
#include "app/model/SecurityGate.h"
#include "app/model/UninstallSelectionSummary.h"
#include "app/model/XdgSetting.h"
#include "app/platform/AppEnvironment.h"
#include "core/engine/apps/EngineUninstaller.h"
#include "core/engine/apps/InstalledApp.h"
#include "core/engine/apps/LeftoverCandidate.h"
#include "core/engine/catalog/EngineTarget.h"
#include "core/engine/clean/EngineCleaner.h"
#include "core/engine/clean/EnginePlan.h"
#include "core/history/ActivityHistory.h"
#include "core/history/ActivityStore.h"
#include "core/report/AnalyzeReport.h"
#include "core/report/CleanReport.h"
#include "core/report/TargetOutcome.h"
#include "core/status/SystemStatus.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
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

struct CleanRunEnd;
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
// (the log), AppModelUninstall.cpp (applications and the removal choice),
// AppModelUninstallRun.cpp (the removal run), AppModelRemovalClearance.cpp
// (what a removal needs before it starts), AppModelAnalysis.cpp,
// AppModelHistory.cpp, AppModelClean.cpp (starting a clean, its confirmation
// and progress), AppModelCleanRun.cpp (a clean run and its worker),
// AppModelCleanFinish.cpp (the end of a clean run).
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
    Q_PROPERTY(std::optional<vexo::RunSummary> lastScan READ lastScan NOTIFY lastScanChanged)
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
    Q_PROPERTY(bool isLoadingStatus READ isLoadingStatus NOTIFY isLoadingStatusChanged)
    Q_PROPERTY(std::optional<QString> statusError READ statusError NOTIFY statusErrorChanged)
    Q_PROPERTY(std::vector<vexo::InstalledApp> installedApps READ installedApps NOTIFY installedAppsChanged)
    Q_PROPERTY(bool isLoadingApps READ isLoadingApps NOTIFY isLoadingAppsChanged)
    Q_PROPERTY(std::optional<QString> appsError READ appsError NOTIFY appsErrorChanged)
    Q_PROPERTY(std::optional<vexo::InstalledApp> uninstallApp READ uninstallApp NOTIFY uninstallAppChanged)
    Q_PROPERTY(std::vector<vexo::LeftoverCandidate> uninstallCandidates READ uninstallCandidates NOTIFY
            uninstallCandidatesChanged)
    Q_PROPERTY(std::set<std::string> selectedUninstallCandidateIDs READ selectedUninstallCandidateIDs WRITE
            setSelectedUninstallCandidateIDs NOTIFY selectedUninstallCandidateIDsChanged)
    Q_PROPERTY(bool includeApplicationBundle READ includeApplicationBundle WRITE setIncludeApplicationBundle NOTIFY
            includeApplicationBundleChanged)
    Q_PROPERTY(std::optional<vexo::EnginePlan> uninstallPreview READ uninstallPreview NOTIFY uninstallPreviewChanged)
    Q_PROPERTY(
        bool isLoadingUninstallCandidates READ isLoadingUninstallCandidates NOTIFY isLoadingUninstallCandidatesChanged)
    Q_PROPERTY(
        std::optional<vexo::EngineCleanReport> uninstallReport READ uninstallReport NOTIFY uninstallReportChanged)
    Q_PROPERTY(std::optional<QString> uninstallNotice READ uninstallNotice NOTIFY uninstallNoticeChanged)
    Q_PROPERTY(bool isUninstallAppRemoved READ isUninstallAppRemoved NOTIFY isUninstallAppRemovedChanged)
    Q_PROPERTY(QStringList removedAppNames READ removedAppNames NOTIFY removedAppNamesChanged)
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY isAnalyzingChanged)
    Q_PROPERTY(std::optional<QString> analyzePath READ analyzePath NOTIFY analyzePathChanged)
    Q_PROPERTY(std::optional<vexo::AnalyzeReport> analyzeReport READ analyzeReport NOTIFY analyzeReportChanged)
    Q_PROPERTY(std::optional<QString> analyzeError READ analyzeError NOTIFY analyzeErrorChanged)
    Q_PROPERTY(bool isLoadingHistory READ isLoadingHistory NOTIFY isLoadingHistoryChanged)
    Q_PROPERTY(std::optional<vexo::ActivityHistory> history READ history NOTIFY historyChanged)
    Q_PROPERTY(std::optional<QString> historyError READ historyError NOTIFY historyErrorChanged)

    // The clean flow.
    Q_PROPERTY(bool isConfirmingClean READ isConfirmingClean WRITE setConfirmingClean NOTIFY isConfirmingCleanChanged)
    Q_PROPERTY(std::optional<QString> cleanError READ cleanError NOTIFY cleanErrorChanged)
    Q_PROPERTY(std::optional<vexo::CleanReport> cleanReport READ cleanReport NOTIFY cleanReportChanged)
    Q_PROPERTY(bool lastCleanWasDryRun READ lastCleanWasDryRun NOTIFY lastCleanWasDryRunChanged)
    Q_PROPERTY(double cleanProgress READ cleanProgress NOTIFY cleanProgressChanged)
    Q_PROPERTY(std::optional<QString> cleanStageName READ cleanStageName NOTIFY cleanStageNameChanged)
    Q_PROPERTY(qint64 cleanRunningBytes READ cleanRunningBytes NOTIFY cleanRunningBytesChanged)
    Q_PROPERTY(std::optional<qint64> lastFoundBytes READ lastFoundBytes NOTIFY lastFoundBytesChanged)
    Q_PROPERTY(std::optional<qint64> lastFreedBytes READ lastFreedBytes NOTIFY lastFreedBytesChanged)
    Q_PROPERTY(std::optional<QString> spaceNotYetReturnedReason READ spaceNotYetReturnedReason NOTIFY
            spaceNotYetReturnedReasonChanged)

public:
    using RunSummary = vexo::RunSummary;
    using RunContext = vexo::RunContext;

    // The log keeps the newest 4000 lines; the operation log file the newest 20000.
    static constexpr qsizetype logLimit = 4000;
    static constexpr qsizetype sessionLineLimit = 20000;

    // Moves the program's files from the folders earlier versions used (the
    // log says what moved), reads the settings, migrates the saved target
    // selection and rewrites the list of known targets. Every service of the
    // environment must be set.
    explicit AppModel(AppEnvironment environment, QObject* parent = nullptr);
    // Stops the current run and waits a bounded time for the pools' work.
    ~AppModel() override;

    // The environment.
    const QString& home() const { return environment_.home; }
    // The program's own folders: history and protected paths; operation logs.
    const QString& supportFolder() const { return environment_.supportFolder; }
    const QString& logsFolder() const { return environment_.logsFolder; }
    QThreadPool& userInitiatedPool() { return environment_.pools->userInitiated(); }
    QThreadPool& utilityPool() { return environment_.pools->utility(); }
    QDateTime now() const { return environment_.clock->now(); }
    // Reveals paths in the file manager (menus and screens).
    FileActionsService& fileActions() const { return *environment_.fileActions; }
    // The running copies of applications, which the removal sheet quits.
    RunningApplications& runningApplications() const { return *environment_.runningApplications; }
    // The pictures of installed applications, for the screens.
    const AppIcons& appIcons() const { return *environment_.appIcons; }
    // The update framework, for the update bridge.
    SoftwareUpdater& softwareUpdater() const { return *environment_.updater; }
    // The application's activation, for views that refresh when it comes to
    // the front; the settings store, for the views' own preferences.
    ActivationSource& activation() const { return *environment_.activation; }
    const UserDefaults& defaults() const { return *environment_.defaults; }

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
    std::deque<QString> sessionLines() const;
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
    // The last Storage scan that finished, titled "Storage scan". It is no
    // run: no history entry, no operation log; the status bar names it when
    // it is newer than lastRun.
    const std::optional<RunSummary>& lastScan() const { return lastScan_; }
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
    // refusal instead when the file exists but cannot be read. Prepared again
    // only when the file changed (GuardCache).
    GuardResult currentGuard() const;
    // The settings window's two edits: each rewrites the file from its
    // current content and says what happened in protectionNotice.
    void addProtectedPath(const QString& typed);
    void removeProtectedPath(const QString& path);
    // The entries as last read or written, in the file's order.
    const QStringList& protectedPaths() const { return protectedPaths_; }
    const std::optional<QString>& protectionNotice() const { return protectionNotice_; }

    // Status: refreshStatus (above, with start-up) samples the machine on the
    // utility pool. During a run it is skipped (a warning line unless quiet).
    // A quiet refresh shows no loading state and clears one that is showing;
    // isLoadingStatus stays until the newest refresh has answered, and an
    // answer older than the published snapshot is dropped.
    bool isLoadingStatus() const { return isLoadingStatus_; }
    // Only ever cleared.
    const std::optional<QString>& statusError() const { return statusError_; }

    // Applications and their removal. Every result that comes back from the
    // pools belongs to one request: a leftover search whose application is
    // no longer the chosen one (another was inspected, or the choice was
    // cleared) is dropped.
    // Lists the installed applications (on a pool thread with an 8 MB stack);
    // nothing while a discovery is going. Forgets the choice when the chosen
    // application is no longer listed.
    QFuture<void> loadInstalledApps();
    // Chooses the application at once (report, notice, candidates, ticks and
    // preview reset), logs the notice line, then finds its leftovers, ticks
    // the certain ones the guard allows and builds the preview. With an
    // unreadable protected-paths file the search refuses: the refusal becomes
    // uninstallNotice.
    QFuture<void> inspectForRemoval(const InstalledApp& app);
    // The dry-run plan of the current choice (absent without one). Waits for
    // a leftover search that is going: its end builds the preview.
    void refreshUninstallPreview();
    void toggleLeftover(const std::string& candidateID);
    // True ticks every candidate the guard allows, whatever its confidence;
    // false unticks all. Then refreshes the preview.
    void setAllLeftovers(bool selected);
    void clearUninstallSelection();
    // The preview's removable items and their bytes; (0, 0) without a preview.
    UninstallSelectionSummary uninstallSelectionSummary() const;
    // Asks what a removal of `app` needs before anything changes, for a
    // caller that must change something first (quit a running copy): no run
    // going, a readable protected-paths file and, when the user wants it,
    // their confirmation of "remove <name>". A refusal is logged as the
    // removal would log it and comes back as its text (the confirmation's
    // own note when that was refused). Otherwise the clearance holds a permit
    // with which the next performUninstall of that application goes ahead
    // without asking again. A permit serves once; a newer preparation or any
    // performUninstall voids it.
    QFuture<RemovalClearance> prepareRemoval(const InstalledApp& app);
    // Removes the preview's choice as a run, moving every item to the home
    // Trash. Asks authorizeDestructive("remove <name>") first, unless `permit`
    // is the standing permit of prepareRemoval for the chosen application (a
    // refusal ends it silently). The application, candidates, ticks and bundle flag are
    // taken when it is called, so what was confirmed is what goes. The report
    // and notice are published only while that application is still the
    // chosen one; the application leaves installedApps (and joins
    // removedAppNames) only when its bundle was moved. The future finishes
    // after the run has ended, its history entry is written and the quiet
    // status refresh has answered.
    QFuture<void> performUninstall(quint64 permit = 0);

    const std::vector<InstalledApp>& installedApps() const { return installedApps_; }
    bool isLoadingApps() const { return isLoadingApps_; }
    const std::optional<QString>& appsError() const { return appsError_; }
    const std::optional<InstalledApp>& uninstallApp() const { return uninstallApp_; }
    const std::vector<LeftoverCandidate>& uninstallCandidates() const { return uninstallCandidates_; }
    // The ticked candidates by id (path). The screens may set it, or
    // includeApplicationBundle, and then call refreshUninstallPreview().
    const std::set<std::string>& selectedUninstallCandidateIDs() const { return selectedUninstallCandidateIDs_; }
    void setSelectedUninstallCandidateIDs(std::set<std::string> ids);
    // Whether the removal takes the application itself. Never for a chosen
    // application the program will not remove (a system package, say): it
    // stays off, so the selection counts only what really goes.
    bool includeApplicationBundle() const { return includeApplicationBundle_; }
    void setIncludeApplicationBundle(bool include);
    // Whether the chosen application itself can be part of the removal.
    bool canIncludeApplicationBundle() const { return uninstallApp_ && !uninstallApp_->isSystemOwned; }
    const std::optional<EnginePlan>& uninstallPreview() const { return uninstallPreview_; }
    bool isLoadingUninstallCandidates() const { return isLoadingUninstallCandidates_; }
    // The last removal of the chosen application (uninstallApp).
    const std::optional<EngineCleanReport>& uninstallReport() const { return uninstallReport_; }
    const std::optional<QString>& uninstallNotice() const { return uninstallNotice_; }
    // The chosen application's bundle went to the Trash in its last removal:
    // nothing is ticked, and no preview or removal is made for it, until
    // another inspection or the choice is closed.
    bool isUninstallAppRemoved() const { return isUninstallAppRemoved_; }
    // Applications removed since start, newest first.
    const QStringList& removedAppNames() const { return removedAppNames_; }

    // The Storage analysis. analyze() measures the folder's direct children
    // on a pool; its report is published only when no later analyze() or
    // restoreAnalysis() came in between, and isAnalyzing stays true until
    // the newest analysis has ended. An empty path does nothing; an
    // unreadable protected-paths file refuses with its text in analyzeError.
    QFuture<void> analyze(const QString& path);
    // Shows an earlier report again; measures nothing.
    void restoreAnalysis(const QString& path, const AnalyzeReport& report);
    // Rises with every analyze() and restoreAnalysis(): the request the
    // shown report answers.
    quint64 analysisGeneration() const { return analysisGeneration_; }
    bool isAnalyzing() const { return isAnalyzing_; }
    const std::optional<QString>& analyzePath() const { return analyzePath_; }
    const std::optional<AnalyzeReport>& analyzeReport() const { return analyzeReport_; }
    const std::optional<QString>& analyzeError() const { return analyzeError_; }

    // The activity history, read on the utility pool with the limit taken
    // when the load starts. A load asked for while one is going starts a new
    // read; the older one's answer is dropped, and isLoadingHistory stays
    // true until the newest has ended.
    QFuture<void> loadHistory();
    bool isLoadingHistory() const { return isLoadingHistory_; }
    const std::optional<ActivityHistory>& history() const { return history_; }
    // Only ever cleared.
    const std::optional<QString>& historyError() const { return historyError_; }
    // The clean flow: a preview, a cleanup or emptying the Trash, one road for
    // all three. A returned future finishes when the run, if one started, has
    // ended (report, history and operation log written).
    // The Clean screen's "Clean now": raises the confirmation, or says that
    // nothing is selected (in cleanError, and as the returned refusal);
    // nothing while a run is going.
    std::optional<QString> requestClean();
    // The confirmation is shown while true; it sets this back to false when it closes.
    bool isConfirmingClean() const { return isConfirmingClean_; }
    void setConfirmingClean(bool confirming);
    // The confirmation's message for the current selection, built on every read.
    QString cleanConfirmationText() const;
    // Runs the kind over the selection (the Trash target alone for
    // emptyTrash). With nothing to run it only sets cleanError.
    QFuture<void> startClean(CleanRunKind kind);
    // Empties the Trash when no run is going and access is granted; otherwise
    // does nothing.
    QFuture<void> emptyTrash();
    // startClean's road for targets already decided: refuses without a
    // readable protected-paths list or while a run is going, asks for
    // confirmation (clean and Trash), runs the worker on the user-initiated
    // pool and finishes the run.
    QFuture<void> performClean(CleanRunKind kind, std::vector<EngineTarget> targets);
    // Moves the progress of the running clean: the fraction clamped to 0...1,
    // the stage when one is given, the bytes added to the running count.
    void updateCleanProgress(double fraction, const std::optional<QString>& stage, qint64 addingBytes);
    // Asks the snapshot probe on the utility pool.
    QFuture<bool> hasLocalSnapshots() const;

    const std::optional<QString>& cleanError() const { return cleanError_; }
    const std::optional<CleanReport>& cleanReport() const { return cleanReport_; }
    bool lastCleanWasDryRun() const { return lastCleanWasDryRun_; }
    double cleanProgress() const { return cleanProgress_; }
    const std::optional<QString>& cleanStageName() const { return cleanStageName_; }
    qint64 cleanRunningBytes() const { return cleanRunningBytes_; }
    std::optional<qint64> lastFoundBytes() const { return lastFoundBytes_; }
    std::optional<qint64> lastFreedBytes() const { return lastFreedBytes_; }
    const std::optional<QString>& spaceNotYetReturnedReason() const { return spaceNotYetReturnedReason_; }

signals:
    void accessNoticeChanged();
    void securityChanged();
    void isConsoleVisibleChanged();
    void lastSessionLogURLChanged();
    void isRunningChanged();
    void runningTitleChanged();
    void runningCommandLineChanged();
    void lastRunChanged();
    void lastScanChanged();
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
    void isLoadingStatusChanged();
    void statusErrorChanged();
    void installedAppsChanged();
    void isLoadingAppsChanged();
    void appsErrorChanged();
    void uninstallAppChanged();
    void uninstallCandidatesChanged();
    void selectedUninstallCandidateIDsChanged();
    void includeApplicationBundleChanged();
    void uninstallPreviewChanged();
    void isLoadingUninstallCandidatesChanged();
    void uninstallReportChanged();
    void uninstallNoticeChanged();
    void isUninstallAppRemovedChanged();
    void removedAppNamesChanged();
    void isAnalyzingChanged();
    void analyzePathChanged();
    void analyzeReportChanged();
    void analyzeErrorChanged();
    void isLoadingHistoryChanged();
    void historyChanged();
    void historyErrorChanged();

    void isConfirmingCleanChanged();
    void cleanErrorChanged();
    void cleanReportChanged();
    void lastCleanWasDryRunChanged();
    void cleanProgressChanged();
    void cleanStageNameChanged();
    void cleanRunningBytesChanged();
    void lastFoundBytesChanged();
    void lastFreedBytesChanged();
    void spaceNotYetReturnedReasonChanged();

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

    // currentGuard(), with a guard that must be prepared anew built on a pool.
    QFuture<GuardResult> guardOffThread();
    // Builds the guard on a pool ahead of the next run that needs it.
    void prepareGuard();
    void readSettings();
    void moveEarlierFiles();
    // The folders every guard protects: the program's own, where they are.
    std::vector<std::string> ownFolders() const;
    // The data and cache folders as given, for a run to check (runFolders).
    XdgSetting xdgSetting() const;
    void storeSetting(const QString& key, const QVariant& value);
    // Adds a cleanup's freed bytes to the stored total and publishes it.
    void addFreedBytes(qint64 freed);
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

    // Shows what an edit of the list did: publishes the entries saved, or sets
    // why nothing was saved as the notice. True when saved.
    bool publishProtectedEdit(const ProtectedPathsEdit& edit);
    void setProtectionNotice(QString notice);

    // What a removal takes when it is asked for.
    struct RemovalRequest;
    void startRemoval(const RemovalRequest& request, const std::shared_ptr<QPromise<void>>& promise);
    void finishRemoval(const RemovalRequest& request, const RunContext& context, const EngineCleanReport& report,
        const std::shared_ptr<QPromise<void>>& promise);
    void setUninstallNotice(std::optional<QString> notice);
    void setUninstallAppRemoved(bool removed);
    // Drops what the chosen application's last removal took from its
    // candidates and ticks, and previews what is left.
    void forgetRemovedLeftovers(const EngineCleanReport& report);
    // authorizeDestructive's answer with the outcome itself (authorized at
    // once while requireBiometrics is off).
    QFuture<AuthorizationOutcome> confirmDestructive(const QString& operation);
    // True when `permit` is the standing permit for the chosen application;
    // voids the standing permit either way.
    bool takeRemovalPermit(quint64 permit);
    void setLoadingUninstallCandidates(bool loading);
    // Adds one entry to the history file on the utility pool; true when
    // written, else the log says the run is not in the history.
    QFuture<bool> appendToHistory(ActivityStore::Entry entry);
    // performClean once confirmed and the guard is read: runs the worker on
    // the user-initiated pool and finishes the run (a refusal ends it).
    QFuture<void> startCleanWorker(
        CleanRunKind kind, std::vector<EngineTarget> targets, const RunContext& run, GuardResult guard);
    // The end of a clean run: notices, report, freed bytes, closing lines,
    // history, error text, completeRun and the quiet status refresh.
    QFuture<void> finishClean(std::vector<TargetOutcome> outcomes, const QString& historyTitle,
        const QStringList& arguments, const RunContext& run, bool dryRun, std::optional<qint64> freeSpaceBefore,
        bool wasCancelled);
    // finishClean's steps once the report is published (and, after a live
    // run, the snapshot answer is in).
    QFuture<void> finishCleanRecord(std::shared_ptr<const CleanRunEnd> end);
    void setCleanError(std::optional<QString> error);
    void setCleanReport(std::optional<CleanReport> report);
    void setLastCleanWasDryRun(bool dryRun);
    void setCleanProgress(double progress);
    void setCleanStageName(std::optional<QString> stage);
    void setCleanRunningBytes(qint64 bytes);
    void setLastFoundBytes(std::optional<qint64> bytes);
    void setLastFreedBytes(std::optional<qint64> bytes);
    void setSpaceNotYetReturnedReason(std::optional<QString> reason);

    ProgressSink makeProgressSink() const;
    // Takes sink lines for a short while, then lets the event loop breathe.
    void drainInbox();
    // Takes every waiting sink line at once.
    void flushInbox();
    // These add to the log and the session lines without announcing it, and
    // return how many lines they added; finishAdding announces the sum.
    qsizetype takeWaitingLines();
    qsizetype addSinkLines(std::vector<SinkLine>& sent);
    qsizetype addLine(LogLine line);
    void trimLog();
    void finishAdding(qsizetype sizeBefore, qsizetype added);
    // Frees the texts that left the log, on a pool thread when there are many.
    void releaseTexts();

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
    std::optional<RunSummary> lastScan_;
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
    // The store's file was unreadable at start-up: nothing is written until a setting changes.
    bool isHoldingSettings_ = false;
    std::shared_ptr<GuardCache> guards_;
    QStringList protectedPaths_;
    std::optional<QString> protectionNotice_;
    bool isLoadingStatus_ = false;
    std::optional<QString> statusError_;
    std::vector<InstalledApp> installedApps_;
    bool isLoadingApps_ = false;
    std::optional<QString> appsError_;
    std::optional<InstalledApp> uninstallApp_;
    std::vector<LeftoverCandidate> uninstallCandidates_;
    std::set<std::string> selectedUninstallCandidateIDs_;
    bool includeApplicationBundle_ = true;
    std::optional<EnginePlan> uninstallPreview_;
    bool isLoadingUninstallCandidates_ = false;
    std::optional<EngineCleanReport> uninstallReport_;
    std::optional<QString> uninstallNotice_;
    bool isUninstallAppRemoved_ = false;
    QStringList removedAppNames_;
    bool isAnalyzing_ = false;
    std::optional<QString> analyzePath_;
    std::optional<AnalyzeReport> analyzeReport_;
    std::optional<QString> analyzeError_;
    bool isLoadingHistory_ = false;
    std::optional<ActivityHistory> history_;
    std::optional<QString> historyError_;
    bool isConfirmingClean_ = false;
    std::optional<QString> cleanError_;
    std::optional<CleanReport> cleanReport_;
    bool lastCleanWasDryRun_ = true;
    double cleanProgress_ = 0;
    std::optional<QString> cleanStageName_;
    qint64 cleanRunningBytes_ = 0;
    std::optional<qint64> lastFoundBytes_;
    std::optional<qint64> lastFreedBytes_;
    std::optional<QString> spaceNotYetReturnedReason_;

    // Not published.
    std::shared_ptr<CancellationFlag> currentFlag_;
    std::deque<SessionLine> sessionLines_;
    std::vector<QString> released_;
    // Request numbers: a result is published only while its number is still
    // the current one.
    quint64 statusGeneration_ = 0; // the newest refresh
    quint64 publishedStatusGeneration_ = 0; // the refresh whose snapshot is shown
    quint64 inspectionGeneration_ = 0; // the chosen application's inspection
    quint64 analysisGeneration_ = 0; // the newest analyze() or restoreAnalysis()
    quint64 newestAnalysis_ = 0; // the newest analyze(); its end clears isAnalyzing
    quint64 historyGeneration_ = 0; // the newest loadHistory()
    quint64 permitCounter_ = 0; // the last permit prepareRemoval gave
    quint64 removalPermit_ = 0; // the permit that still serves; 0 for none
    std::optional<InstalledApp> permittedApp_; // the application it serves
    // The chosen bundle's size, measured with its leftovers off the GUI thread
    // so the preview never walks the bundle.
    std::optional<EngineUninstaller::BundleUsage> bundleUsage_;
    // The clean worker's progress updates; later ones are dropped once the model goes.
    PostedCalls cleanProgressCalls_ { this };
};

} // namespace vexo
