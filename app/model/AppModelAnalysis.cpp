#include "app/model/AppModel.h"

#include "app/model/Texts.h"
#include "core/engine/EngineAnalyzer.h"
#include "core/report/EngineBridge.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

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
            if (!isListableFolder(root))
                analysis.report.scanStatus = AnalyzeScanState::unavailable();
            return analysis;
        })
        .then(this, [this, generation, path](Analysis analysis) {
            if (!analysis.refusal.isEmpty()) {
                if (generation == analysisGeneration_)
                    publish(analyzeError_, std::optional<QString>(analysis.refusal), &AppModel::analyzeErrorChanged);
                if (generation == newestAnalysis_)
                    publish(isAnalyzing_, false, &AppModel::isAnalyzingChanged);
                return;
            }
            // A later analysis or a restored report has taken its place.
            if (generation == analysisGeneration_) {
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
