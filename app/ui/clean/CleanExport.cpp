#include "app/ui/clean/CleanExport.h"

#include "app/model/Texts.h"
#include "core/platform/AtomicWrite.h"

#include <QFile>

namespace vexo::ui {

FileDialogs::SaveRequest exportSaveRequest(ExportKind kind, const QString& directory)
{
    const bool isJson = kind == ExportKind::json;
    return {
        .title = translated("Save the cleanup report"),
        .suggestedName
        = isJson ? QStringLiteral("vexo-cleaner-report.json") : QStringLiteral("vexo-cleaner-report.csv"),
        .directory = directory,
        .nameFilters = { isJson ? translated("JSON (*.json)") : translated("Comma-separated values (*.csv)") },
    };
}

std::optional<std::string> exportBytes(const CleanReport& report, ExportKind kind, const std::string& appVersion,
    std::chrono::system_clock::time_point generatedAt)
{
    if (kind == ExportKind::csv)
        return report.csv();
    return report.json(appVersion, generatedAt);
}

std::optional<QString> writeExport(const std::optional<std::string>& bytes, const QString& path)
{
    if (!bytes)
        return translated("The report could not be encoded as JSON.");
    if (const auto error = writeFileAtomically(QFile::encodeName(path).toStdString(), *bytes))
        return QString::fromStdString(*error);
    return std::nullopt;
}

QString exportSuccessLine(const QString& path)
{
    return translated("Saved report to %@", path);
}

} // namespace vexo::ui
