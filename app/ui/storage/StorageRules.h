#pragma once

#include "app/ui/kit/widgets/ComponentRules.h"
#include "core/report/AnalyzeReport.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The Storage screen's rules: what its tiles, messages and rows say, how its
// entries are ordered and scaled, and which folder an action goes to.
namespace vexo::ui::storage {

// A leading "~" (or "~name") becomes that home folder.
QString expandedFolder(const QString& path, const QString& home);

struct QuickFolder {
    // The English title; the button shows it looked up.
    QString title;
    QString path;
};
// "Home", "Applications", "Library", "Downloads", "Caches", in that order.
std::vector<QuickFolder> quickFolders(const QString& home);

// The folder an entered child is remembered under: the shown report's own
// folder, else the model's, else the field's. The report's comes first so that
// a path is never paired with another folder's report (after a refused
// analysis the model names the new folder while the old report stays).
QString currentFolder(const AnalyzeReport& report, const std::optional<QString>& analyzePath, const QString& field);

// The toolbar's Scan also waits for a run; the control block's only for an
// analysis. Neither scans an empty field.
bool canScanFromToolbar(bool isAnalyzing, bool isRunning, const QString& path);
bool canScanFromControls(bool isAnalyzing, const QString& path);

struct ScanWarning {
    InlineMessageKind kind;
    // English keys, or an already filled text; the banner looks them up.
    QString title;
    std::optional<QString> message;
};
// The banner above the totals for an incomplete or failed scan; none for a
// complete one or a report without a state.
std::optional<ScanWarning> scanWarning(const AnalyzeReport& report);

// The total files in plain digits, "—" when missing.
QString filesText(std::optional<std::int64_t> totalFiles);
// "%lld top-level entries", filled.
QString entriesCaption(const AnalyzeReport& report);

// The entries' indices largest first, a missing size counting 0; equal sizes
// keep the report's order.
std::vector<std::size_t> entriesBySize(const std::vector<AnalyzeEntry>& entries);
// What the bars are scaled to: the largest size, taken as 1 below 2.
double fractionScale(std::optional<std::int64_t> largestSize);
double entryFraction(std::optional<std::int64_t> size, double scale);
// The first entry of the greatest size; none without entries.
std::optional<std::size_t> largestEntry(const AnalyzeReport& report);

// The large files whose name contains the search, ignoring case; all of them
// for an empty search.
std::vector<std::size_t> filteredLargeFiles(const std::vector<AnalyzeFile>& files, const QString& search);

// An entry counts as a folder only when it says so.
bool isFolder(const AnalyzeEntry& entry);
// The row's title: the name, else the path, else "item".
QString entryTitle(const AnalyzeEntry& entry);
// The path under the title, when it says more than the name.
bool hasPathLine(const AnalyzeEntry& entry);
std::optional<QString> entryPathLine(const AnalyzeEntry& entry);
// "last used %@" when the entry has a date.
std::optional<QString> lastUsedText(const AnalyzeEntry& entry);
// The badges' English texts in order: "insight", then "removable".
struct EntryBadge {
    QString text;
    ThemeColor tint;
};
std::vector<EntryBadge> entryBadges(const AnalyzeEntry& entry);
// "Double-click to scan this folder" for a folder, else empty.
QString entryHelpText(const AnalyzeEntry& entry);

// A large file's title: its name, else "file".
QString largeFileTitle(const AnalyzeFile& file);

} // namespace vexo::ui::storage
