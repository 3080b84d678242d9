#pragma once

#include "app/ui/kit/services/FileDialogs.h"
#include "core/report/CleanReport.h"

#include <QString>

#include <chrono>
#include <optional>
#include <string>

namespace vexo::ui {

// The two files the report can be saved as.
enum class ExportKind { csv, json };

// The save panel's title, suggested file name and file type.
FileDialogs::SaveRequest exportSaveRequest(ExportKind kind, const QString& directory);

// What the file holds: the landed exporters' text; absent when the JSON
// encoding fails.
std::optional<std::string> exportBytes(const CleanReport& report, ExportKind kind, const std::string& appVersion,
    std::chrono::system_clock::time_point generatedAt);

// Writes the bytes atomically (a finished temporary file replaces the
// target), so a failure never leaves a partial file. Absent bytes write
// nothing. Returns the failure text, nothing on success.
std::optional<QString> writeExport(const std::optional<std::string>& bytes, const QString& path);

// The log line of a saved report.
QString exportSuccessLine(const QString& path);

} // namespace vexo::ui
