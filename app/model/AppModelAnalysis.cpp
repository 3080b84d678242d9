#include "app/model/AppModel.h"

#include "app/model/Texts.h"
#include "core/engine/EngineAnalyzer.h"
#include "core/report/EngineBridge.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vexo {
namespace {

struct Analysis {
    AnalyzeReport report;
    bool hasUnreadableParts = false;
};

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
    const GuardResult guard = currentGuard();
    if (!guard.hasGuard()) {
        publish(analyzeError_, std::optional<QString>(guard.refusal), &AppModel::analyzeErrorChanged);
        publish(isAnalyzing_, false, &AppModel::isAnalyzingChanged);
        return QtFuture::makeReadyFuture();
    }
    return QtConcurrent::run(&userInitiatedPool(),
        [engine = environment_.engine, root = path.toStdString(), guard = *guard.guard, home = home().toStdString()] {
            const EngineAnalysisResult result
                = engine->analyzeFolder(root, guard, EngineAnalyzer::applicationMaximumNodes, home);
            return Analysis { EngineBridge::analysisReport(result), result.unreadableCount > 0 };
        })
        .then(this, [this, generation, path](Analysis analysis) {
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
