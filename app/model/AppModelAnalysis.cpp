#include "app/model/AppModel.h"

#include "app/model/Texts.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "core/engine/clean/EngineAnalyzer.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/UserRemovable.h"
#include "core/report/EngineBridge.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace vexo {
namespace {

struct Analysis {
    AnalyzeReport report;
    bool hasUnreadableParts = false;
    // Set when the protected paths could not be read after all: no report.
    QString refusal;
};

// The engine analyses a folder it cannot list as an empty one; the report
// says instead that it could not be read (missing, not a folder, no access).
bool isListableFolder(const std::string& path)
{
    const QFileInfo folder(QString::fromStdString(path));
    return folder.isDir() && folder.isReadable();
}

// The "removable" mark goes only on what is the user's to remove, inside the
// home or what a user target covers; the guard alone allows system folders
// its table does not name.
void markOnlyTheUsersOwn(AnalyzeReport& report, const std::string& home)
{
    if (!report.entries)
        return;
    std::vector<std::string> roots;
    for (const EngineTarget& target : EngineCatalog::presentUserTargets()) {
        // A folder of which only some files are the target's (the home
        // itself, for a session's log) does not make the rest of it the user's.
        const auto fileRoots = target.fileItemRoots(home);
        for (std::string& root : target.roots(home)) {
            if (std::none_of(fileRoots.begin(), fileRoots.end(),
                    [&root](const auto& files) { return files.first == root; }))
                roots.push_back(std::move(root));
        }
    }
    const std::string realHome = resolvedHome(home);
    for (AnalyzeEntry& entry : *report.entries) {
        if (!entry.cleanable.value_or(false))
            continue;
        entry.cleanable = entry.path
            && (isUsersToRemove(*entry.path, home, roots) || isUsersToRemove(*entry.path, realHome, roots));
    }
}

} // namespace

QFuture<void> AppModel::analyze(const QString& path)
{
    if (path.isEmpty())
        return QtFuture::makeReadyFuture();
    const quint64 generation = ++analysisGeneration_;
    newestAnalysis_ = generation;
    publish(isAnalyzing_, true, &AppModel::isAnalyzingChanged);
    publish(analyzeError_, std::optional<QString>(), &AppModel::analyzeErrorChanged);
    publish(analyzePath_, std::optional<QString>(path), &AppModel::analyzePathChanged);

    // Without the user's protected paths the analysis cannot say what the
    // cleaner would refuse, so it does not start.
    // Only looked at here: the list itself is read on the pool.
    if (const QString problem = GuardCache::readProblem(supportFolder(), home()); !problem.isEmpty()) {
        publish(analyzeError_, std::optional<QString>(problem), &AppModel::analyzeErrorChanged);
        publish(isAnalyzing_, false, &AppModel::isAnalyzingChanged);
        return QtFuture::makeReadyFuture();
    }
    return QtConcurrent::run(&userInitiatedPool(),
        [engine = environment_.engine, root = path.toStdString(), guards = guards_, folder = supportFolder(),
            home = home()] {
            const GuardResult guard = guards->guard(folder, home);
            if (!guard.hasGuard())
                return Analysis { {}, false, guard.refusal };
            const EngineAnalysisResult result = engine->analyzeFolder(
                root, *guard.guard, EngineAnalyzer::applicationMaximumNodes, home.toStdString());
            Analysis analysis { EngineBridge::analysisReport(result), result.unreadableCount > 0, {} };
            markOnlyTheUsersOwn(analysis.report, home.toStdString());
            if (!isListableFolder(root))
                analysis.report.scanStatus = AnalyzeScanState::unavailable();
            return analysis;
        })
        .then(this, [this, generation, path, startedAt = now()](Analysis analysis) {
            if (!analysis.refusal.isEmpty()) {
                if (generation == analysisGeneration_)
                    publish(analyzeError_, std::optional<QString>(analysis.refusal), &AppModel::analyzeErrorChanged);
                if (generation == newestAnalysis_)
                    publish(isAnalyzing_, false, &AppModel::isAnalyzingChanged);
                return;
            }
            // A later analysis or a restored report has taken its place.
            if (generation == analysisGeneration_) {
                RunSummary scan { QUuid::createUuid(), QStringLiteral("Storage scan"), { path }, 0, startedAt, now(),
                    false };
                publish(lastScan_, std::optional<RunSummary>(std::move(scan)), &AppModel::lastScanChanged);
                publish(analyzeReport_, std::optional<AnalyzeReport>(std::move(analysis.report)),
                    &AppModel::analyzeReportChanged);
                // Not withdrawn by a later analysis without unreadable parts.
                if (analysis.hasUnreadableParts)
                    setAccessNotice(translated("Part of %@ could not be read, so the totals are a lower bound.", path));
            }
            if (generation == newestAnalysis_)
                publish(isAnalyzing_, false, &AppModel::isAnalyzingChanged);
        });
}

void AppModel::restoreAnalysis(const QString& path, const AnalyzeReport& report)
{
    // An analysis still going must not replace the report put back here.
    ++analysisGeneration_;
    publish(analyzeReport_, std::optional<AnalyzeReport>(report), &AppModel::analyzeReportChanged);
    publish(analyzePath_, std::optional<QString>(path), &AppModel::analyzePathChanged);
    publish(analyzeError_, std::optional<QString>(), &AppModel::analyzeErrorChanged);
}

} // namespace vexo
