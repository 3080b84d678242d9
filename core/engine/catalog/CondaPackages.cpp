#include "core/engine/catalog/CondaPackages.h"

#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/format/JsonText.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"
#include "core/platform/TreeWalk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace vexo::EngineCatalog {
namespace {

// What is read, at most. A record lists every file of its package, a few
// megabytes for the largest packages; a big installation has a few hundred
// records in each of a few dozen environments.
constexpr std::size_t mostRecordBytes = 64 * 1024 * 1024;
constexpr std::int64_t mostBytesInAll = std::int64_t { 1 } << 30;
constexpr std::size_t mostEnvironments = 1000;
constexpr std::size_t mostRecordsPerEnvironment = 20000;
constexpr std::int64_t mostLinksRead = 500000;
constexpr std::size_t mostListBytes = 1024 * 1024;

constexpr int softLinkType = 2; // conda's LinkType.softlink

struct Environment {
    std::string name;
    std::string path;
};

bool holdsRecords(const std::string& folder)
{
    return isRealFolder(folder + "/conda-meta");
}

// The installation's environments (its base, then each in envs/) and those
// ~/.conda/environments.txt lists, each once; none when more than the limit.
std::optional<std::vector<Environment>> environmentsOf(const std::string& installation, const std::string& home)
{
    std::vector<Environment> found;
    std::vector<std::string> seen;
    const auto add = [&](std::string name, const std::string& path) {
        const std::string real = resolvedLocation(path);
        if (std::find(seen.begin(), seen.end(), real) != seen.end() || !holdsRecords(path))
            return;
        seen.push_back(real);
        found.push_back({ std::move(name), path });
    };
    add("base", installation);
    const FolderListing envs = listFolder(installation + "/envs", mostEnvironments + 1);
    for (const std::string& name : envs.names)
        add(name, installation + "/envs/" + name);

    const FileRead list = readRegularFile(home + "/.conda/environments.txt", mostListBytes);
    std::string_view rest = list.bytes ? std::string_view(*list.bytes) : std::string_view();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (!line.starts_with('/'))
            continue;
        const std::string path = EngineGuard::normalise(line);
        add(pathtext::lastComponent(path), path);
    }
    if (found.size() > mostEnvironments)
        return std::nullopt;
    return found;
}

// How one environment's records say its files were linked.
class RecordReader {
public:
    explicit RecordReader(std::string packages)
        : packages_(std::move(packages))
    {
    }

    enum class Verdict { linksInto, linksNotInto, unreadable };

    Verdict judge(const Environment& environment)
    {
        const std::string records = environment.path + "/conda-meta";
        const FolderListing listing = listFolder(records, mostRecordsPerEnvironment + 1);
        if (listing.error != 0 || listing.names.size() > mostRecordsPerEnvironment)
            return Verdict::unreadable;
        for (const std::string& name : listing.names) {
            if (!name.ends_with(".json") || !isRealFile(records + "/" + name))
                continue;
            const FileRead read = readRegularFile(records + "/" + name, mostRecordBytes);
            bytesRead_ += read.bytes ? static_cast<std::int64_t>(read.bytes->size()) : 0;
            if (!read.bytes || bytesRead_ > mostBytesInAll)
                return Verdict::unreadable;
            const nlohmann::json record = format::parsedJson(*read.bytes);
            if (!record.is_object())
                return Verdict::unreadable;
            const Verdict verdict = judgeRecord(record, environment.path);
            if (verdict != Verdict::linksNotInto)
                return verdict;
        }
        return Verdict::linksNotInto;
    }

private:
    Verdict judgeRecord(const nlohmann::json& record, const std::string& environment)
    {
        // The package linked as a whole by symbolic link, from its folder in
        // the cache ("link": {"source": "<pkgs>/<package>", "type": 2}).
        const auto link = record.find("link");
        if (link != record.end() && link->is_object()) {
            const auto type = link->find("type");
            if (type != link->end() && type->is_number_integer() && type->get<std::int64_t>() == softLinkType) {
                const auto source = link->find("source");
                if (source == link->end() || !source->is_string() || leadsIntoPackages(source->get<std::string>()))
                    return Verdict::linksInto;
            }
        }
        // Each file as it was linked. A package's own symbolic links are
        // recorded so too and lead within the environment: only where the
        // link really leads tells.
        const auto data = record.find("paths_data");
        if (data == record.end() || !data->is_object())
            return Verdict::linksNotInto;
        const auto paths = data->find("paths");
        if (paths == data->end() || !paths->is_array())
            return Verdict::linksNotInto;
        for (const nlohmann::json& entry : *paths) {
            if (!entry.is_object())
                continue;
            const auto pathType = entry.find("path_type");
            const auto path = entry.find("_path");
            if (pathType == entry.end() || *pathType != "softlink" || path == entry.end() || !path->is_string())
                continue;
            if (++linksRead_ > mostLinksRead)
                return Verdict::unreadable;
            if (linkLeadsIntoPackages(environment, path->get<std::string>()))
                return Verdict::linksInto;
        }
        return Verdict::linksNotInto;
    }

    // Whether the symbolic link at `relative` in the environment leads into
    // the cache.
    bool linkLeadsIntoPackages(const std::string& environment, const std::string& relative) const
    {
        if (relative.empty() || relative.starts_with('/') || relative.find("..") != std::string::npos)
            return false;
        const std::string link = environment + "/" + relative;
        std::array<char, 4096> text {};
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= text.size())
            return false;
        const std::string target(text.data(), static_cast<std::size_t>(length));
        if (target.starts_with('/'))
            return leadsIntoPackages(target);
        // Within the environment unless it climbs out of it.
        return target.find("..") != std::string::npos && leadsIntoPackages(pathtext::parentFolder(link) + "/" + target);
    }

    bool leadsIntoPackages(const std::string& path) const
    {
        return pathtext::isSameOrInside(EngineGuard::normalise(path), packages_)
            || pathtext::isSameOrInside(EngineGuard::normalise(resolvedLocation(path)), packages_);
    }

    const std::string packages_; // the cache's real path
    std::int64_t bytesRead_ = 0;
    std::int64_t linksRead_ = 0;
};

std::string namesText(const std::vector<std::string>& names)
{
    constexpr std::size_t shown = 3;
    std::string text;
    for (std::size_t k = 0; k < std::min(shown, names.size()); ++k)
        text += (k == 0 ? "" : ", ") + names[k];
    if (names.size() > shown)
        text += " and " + std::to_string(names.size() - shown) + " more";
    return text;
}

} // namespace

std::optional<std::string> linkedCondaPackagesReason(const std::string& folder, const std::string& home)
{
    const std::string packages = EngineGuard::normalise(folder);
    if (pathtext::lastComponent(packages) != "pkgs" || !isFolderFollowingLinks(packages))
        return std::nullopt;
    const auto environments = environmentsOf(pathtext::parentFolder(packages), home);
    const std::string unreadable
        = "Whether conda environments link to these packages could not be read, so they were left alone.";
    if (!environments)
        return unreadable;
    RecordReader reader(EngineGuard::normalise(resolvedLocation(packages)));
    std::vector<std::string> linking;
    for (const Environment& environment : *environments) {
        switch (reader.judge(environment)) {
        case RecordReader::Verdict::unreadable:
            return unreadable;
        case RecordReader::Verdict::linksInto:
            linking.push_back(environment.name);
            break;
        case RecordReader::Verdict::linksNotInto:
            break;
        }
    }
    if (linking.empty())
        return std::nullopt;
    return "Conda environments use these packages through symbolic links (" + namesText(linking)
        + "): removing them breaks those environments.";
}

} // namespace vexo::EngineCatalog
