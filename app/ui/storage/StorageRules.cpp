#include "app/ui/storage/StorageRules.h"

#include "app/model/Texts.h"
#include "core/platform/FileActions.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace vexo::ui::storage {
namespace {

std::optional<QString> text(const std::optional<std::string>& value)
{
    return value ? std::optional<QString>(QString::fromStdString(*value)) : std::nullopt;
}

std::int64_t sizeOrZero(const std::optional<std::int64_t>& size) { return size.value_or(0); }

} // namespace

QString expandedFolder(const QString& path, const QString& home)
{
    return QString::fromStdString(FileActions::expandingTilde(path.toStdString(), home.toStdString()));
}

std::vector<QuickFolder> quickFolders(const QString& home)
{
    // The folders a Linux desktop keeps these in: installed programs under
    // /usr, programs' own data in the XDG data folder, caches in the XDG
    // cache folder (the same ones the cleanup targets read).
    return {
        { QStringLiteral("Home"), home },
        { QStringLiteral("Applications"), QStringLiteral("/usr") },
        { QStringLiteral("Library"), home + QStringLiteral("/.local/share") },
        { QStringLiteral("Downloads"), home + QStringLiteral("/Downloads") },
        { QStringLiteral("Caches"), home + QStringLiteral("/.cache") },
    };
}

QString currentFolder(const AnalyzeReport& report, const std::optional<QString>& analyzePath, const QString& field)
{
    if (report.path)
        return QString::fromStdString(*report.path);
    return analyzePath.value_or(field);
}

bool canScanFromToolbar(bool isAnalyzing, bool isRunning, const QString& path)
{
    return !isRunning && canScanFromControls(isAnalyzing, path);
}

bool canScanFromControls(bool isAnalyzing, const QString& path) { return !isAnalyzing && !path.isEmpty(); }

std::optional<ScanWarning> scanWarning(const AnalyzeReport& report)
{
    if (!report.scanStatus)
        return std::nullopt;
    switch (report.scanStatus->kind) {
    case AnalyzeScanState::Kind::complete:
        return std::nullopt;
    case AnalyzeScanState::Kind::partial:
        return ScanWarning { InlineMessageKind::warning, QStringLiteral("The scan is incomplete"),
            QStringLiteral("Some folders could not be read. Give the app Full Disk Access and scan again for a "
                           "complete picture.") };
    case AnalyzeScanState::Kind::unavailable:
        return ScanWarning { InlineMessageKind::error, QStringLiteral("The analyzer could not read this folder"),
            QStringLiteral("The path may not exist, or the app may not have permission to read it.") };
    case AnalyzeScanState::Kind::unknown:
        return ScanWarning { InlineMessageKind::info,
            translated("Scan state: %@", QString::fromStdString(report.scanStatus->unknownText)), std::nullopt };
    }
    return std::nullopt;
}

QString filesText(std::optional<std::int64_t> totalFiles)
{
    return totalFiles ? QString::number(*totalFiles) : QStringLiteral("—");
}

QString entriesCaption(const AnalyzeReport& report)
{
    const auto count = static_cast<long long>(report.entries ? report.entries->size() : 0);
    return translated("%lld top-level entries", count);
}

std::vector<std::size_t> entriesBySize(const std::vector<AnalyzeEntry>& entries)
{
    // Sorted as (size, index) pairs: the sizes side by side sort far faster
    // than entries reached through their indices.
    std::vector<std::pair<std::int64_t, std::size_t>> sized(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        sized[index] = { sizeOrZero(entries[index].size), index };
    std::stable_sort(
        sized.begin(), sized.end(), [](const auto& left, const auto& right) { return left.first > right.first; });
    std::vector<std::size_t> order(sized.size());
    for (std::size_t position = 0; position < sized.size(); ++position)
        order[position] = sized[position].second;
    return order;
}

double fractionScale(std::optional<std::int64_t> largestSize)
{
    const auto scale = static_cast<double>(largestSize.value_or(1));
    return scale < 2 ? 1 : scale;
}

double entryFraction(std::optional<std::int64_t> size, double scale)
{
    return static_cast<double>(sizeOrZero(size)) / scale;
}

std::optional<std::size_t> largestEntry(const AnalyzeReport& report)
{
    if (!report.entries || report.entries->empty())
        return std::nullopt;
    const auto& entries = *report.entries;
    std::size_t largest = 0;
    for (std::size_t index = 1; index < entries.size(); ++index) {
        if (sizeOrZero(entries[index].size) > sizeOrZero(entries[largest].size))
            largest = index;
    }
    return largest;
}

std::vector<std::size_t> filteredLargeFiles(const std::vector<AnalyzeFile>& files, const QString& search)
{
    std::vector<std::size_t> kept;
    // Case folding of the user's locale, as the search field's text is typed in it.
    const QString query = QLocale().toLower(search);
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (search.isEmpty() || QLocale().toLower(text(files[index].name).value_or(QString())).contains(query))
            kept.push_back(index);
    }
    return kept;
}

bool isFolder(const AnalyzeEntry& entry) { return entry.isDir.value_or(false); }

QString entryTitle(const AnalyzeEntry& entry)
{
    if (entry.name)
        return QString::fromStdString(*entry.name);
    if (entry.path)
        return QString::fromStdString(*entry.path);
    return translated("item");
}

bool hasPathLine(const AnalyzeEntry& entry) { return entry.path && (!entry.name || *entry.name != *entry.path); }

std::optional<QString> entryPathLine(const AnalyzeEntry& entry)
{
    if (!hasPathLine(entry))
        return std::nullopt;
    return QString::fromStdString(*entry.path);
}

std::optional<QString> lastUsedText(const AnalyzeEntry& entry)
{
    if (!entry.lastAccess)
        return std::nullopt;
    return translated("last used %@", QString::fromStdString(*entry.lastAccess));
}

std::vector<EntryBadge> entryBadges(const AnalyzeEntry& entry)
{
    std::vector<EntryBadge> badges;
    if (entry.insight.value_or(false))
        badges.push_back({ QStringLiteral("insight"), ThemeColor::accent });
    if (entry.cleanable.value_or(false))
        badges.push_back({ QStringLiteral("removable"), ThemeColor::green });
    return badges;
}

QString entryHelpText(const AnalyzeEntry& entry)
{
    return isFolder(entry) ? translated("Double-click to scan this folder") : QString();
}

QString largeFileTitle(const AnalyzeFile& file)
{
    return file.name ? QString::fromStdString(*file.name) : translated("file");
}

} // namespace vexo::ui::storage
