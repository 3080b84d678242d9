#include "core/history/ActivityStore.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/format/DateText.h"
#include "core/format/Hashing.h"
#include "core/format/JsonText.h"
#include "core/platform/AtomicWrite.h"
#include "core/platform/FileLock.h"
#include "core/platform/ReadWholeFile.h"

namespace vexo::ActivityStore {

namespace {

using Clock = std::chrono::system_clock;
using Json = nlohmann::json;

// Stored dates are internet date-times in UTC with whole seconds; four-digit
// years only, so whatever is written reads back.
std::optional<std::string> formatDate(Clock::time_point time)
{
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const int year = static_cast<int>(std::chrono::year_month_day { days }.year());
    if (year < 0 || year > 9999) {
        return std::nullopt;
    }
    return format::isoDateText(time);
}

// On reading, any internet date-time will do: another version may have kept a
// fraction of a second, or an offset.
std::optional<Clock::time_point> parseDate(const std::string& text)
{
    return format::parseIsoDate(text);
}

std::optional<std::int64_t> asInteger(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // Integral values written as floating point still read as integers.
        const double number = value.get<double>();
        if (std::isfinite(number) && std::trunc(number) == number && number >= -9.2e18 && number <= 9.2e18) {
            return static_cast<std::int64_t>(number);
        }
    }
    return std::nullopt;
}

const Json* member(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> stringMember(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<Clock::time_point> dateMember(const Json& object, const char* key)
{
    const auto text = stringMember(object, key);
    return text ? parseDate(*text) : std::nullopt;
}

std::optional<std::int64_t> integerMember(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    return value == nullptr ? std::nullopt : asInteger(*value);
}

std::optional<bool> booleanMember(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<RemovedPath> decodePath(const Json& object)
{
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto idText = stringMember(object, "id");
    const auto id = idText ? Uuid::fromText(*idText) : std::nullopt;
    const auto timestamp = dateMember(object, "timestamp");
    const auto path = stringMember(object, "path");
    const auto byteCount = integerMember(object, "byteCount");
    const auto failed = booleanMember(object, "failed");
    if (!id || !timestamp || !path || !byteCount || !failed) {
        return std::nullopt;
    }
    return RemovedPath { *id, *timestamp, *path, *byteCount, *failed };
}

std::optional<Entry> decodeEntry(const Json& object)
{
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto title = stringMember(object, "title");
    const auto startedAt = dateMember(object, "startedAt");
    if (!title || !startedAt) {
        return std::nullopt;
    }
    Entry entry;
    const auto idText = stringMember(object, "id");
    const auto id = idText ? Uuid::fromText(*idText) : std::nullopt;
    entry.id = id ? *id : Uuid::random();
    entry.title = *title;
    if (const Json* arguments = member(object, "arguments"); arguments != nullptr && arguments->is_array()) {
        // A list with any non-text element is malformed as a whole.
        const bool allText
            = std::all_of(arguments->begin(), arguments->end(), [](const Json& value) { return value.is_string(); });
        if (allText) {
            for (const Json& value : *arguments) {
                entry.arguments.push_back(value.get<std::string>());
            }
        }
    }
    entry.startedAt = *startedAt;
    entry.endedAt = dateMember(object, "endedAt").value_or(*startedAt);
    entry.wasDryRun = booleanMember(object, "wasDryRun").value_or(false);
    entry.wasCancelled = booleanMember(object, "wasCancelled").value_or(false);
    entry.byteCount = integerMember(object, "byteCount").value_or(0);
    entry.itemCount = integerMember(object, "itemCount").value_or(0);
    entry.failures = integerMember(object, "failures").value_or(0);
    if (const Json* paths = member(object, "paths"); paths != nullptr && paths->is_array()) {
        for (const Json& value : *paths) {
            if (auto path = decodePath(value)) {
                entry.paths.push_back(std::move(*path));
            }
        }
    }
    entry.omittedPathCount = integerMember(object, "omittedPathCount").value_or(0);
    return entry;
}

std::optional<Json> encodeEntry(const Entry& entry)
{
    const auto startedAt = formatDate(entry.startedAt);
    const auto endedAt = formatDate(entry.endedAt);
    if (!startedAt || !endedAt) {
        return std::nullopt;
    }
    Json paths = Json::array();
    for (const RemovedPath& path : entry.paths) {
        const auto timestamp = formatDate(path.timestamp);
        if (!timestamp) {
            return std::nullopt;
        }
        paths.push_back(Json { { "byteCount", path.byteCount }, { "failed", path.failed }, { "id", path.id.text() },
            { "path", path.path }, { "timestamp", *timestamp } });
    }
    return Json { { "arguments", entry.arguments }, { "byteCount", entry.byteCount }, { "endedAt", *endedAt },
        { "failures", entry.failures }, { "id", entry.id.text() }, { "itemCount", entry.itemCount },
        { "omittedPathCount", entry.omittedPathCount }, { "paths", std::move(paths) }, { "startedAt", *startedAt },
        { "title", entry.title }, { "wasCancelled", entry.wasCancelled }, { "wasDryRun", entry.wasDryRun } };
}

// The stored form of a whole history; nothing when an element kept from the
// file cannot be written back (a key that is not UTF-8).
std::optional<std::string> documentText(const Json& document)
{
    // Keys come out sorted (the object type is an ordered map). Names that are
    // not valid UTF-8 are possible on Linux; their stray bytes are kept as
    // escapes that no valid name can have, and read back (JsonText.h).
    std::string text;
    try {
        text = format::jsonText(document, 2);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    // "/" appears only inside strings in JSON text, so escaping every one
    // gives the stored form, where slashes are written as "\/".
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '/') {
            escaped += '\\';
        }
        escaped += c;
    }
    escaped += '\n';
    return escaped;
}

std::optional<std::string> encode(const std::vector<Entry>& entries)
{
    Json document = Json::array();
    for (const Entry& entry : entries) {
        auto encoded = encodeEntry(entry);
        if (!encoded) {
            return std::nullopt;
        }
        document.push_back(std::move(*encoded));
    }
    return documentText(document);
}

// Renames without ever replacing an existing file. False with errno set.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without the flag: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        const int saved = errno;
        ::unlink(to.c_str());
        errno = saved;
        return false;
    }
    return true;
}

// Moves an undecodable file to "history-unreadable-<seconds>.json", adding
// "-1", "-2", ... when an earlier one already has that name.
bool moveAside(const std::string& folder, Clock::time_point now)
{
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    const std::string stem = folder + "/history-unreadable-" + std::to_string(seconds);
    const std::string source = fileLocation(folder);
    for (int attempt = 0; attempt < 10000; ++attempt) {
        std::string target = stem;
        if (attempt != 0)
            target.append("-").append(std::to_string(attempt));
        target.append(".json");
        if (renameNoReplace(source, target)) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

struct StoredDocument {
    Json elements = Json::array();
    // The file's bytes; empty when a new history starts.
    std::string text;
};

// The elements of the file as they are stored, with its bytes, or nothing
// when the file is still on disk and must not be replaced (it cannot be read,
// or it did not decode and could not be moved aside). An element this version
// cannot decode (written by another version, say) is kept as it is, so that
// rewriting the file never drops a record.
std::optional<StoredDocument> readDocument(const std::string& folder, Clock::time_point now)
{
    // Only a regular file, opened without blocking: a FIFO in its place would
    // hold every later append and the History page's load, with the lock
    // held, for ever. Anything else is refused like a file that cannot be read.
    FileRead read = readRegularFile(fileLocation(folder), std::numeric_limits<std::size_t>::max());
    if (read.isMissing()) {
        return StoredDocument {};
    }
    if (!read.bytes) {
        return std::nullopt;
    }
    Json document = format::parsedJson(*read.bytes);
    if (!document.is_array()) {
        if (!moveAside(folder, now)) {
            return std::nullopt;
        }
        return StoredDocument {};
    }
    return StoredDocument { std::move(document), std::move(*read.bytes) };
}

// The stored history: `kept` as they are, then `added`, in the stored form's
// layout (one element per indented block).
std::string spliced(const std::vector<std::string_view>& kept, const std::string& added)
{
    std::string text = "[\n";
    for (const std::string_view element : kept) {
        text.append("  ").append(element).append(",\n");
    }
    // The new element, written alone, is indented as the array's elements are;
    // a line break stands only between tokens in that form, never in a string.
    text.append("  ");
    for (std::size_t i = 0; i < added.size(); ++i) {
        text += added[i];
        if (added[i] == '\n' && i + 1 < added.size())
            text.append("  ");
    }
    text.append("]\n");
    return text;
}

std::vector<Entry> decodedEntries(const Json& document)
{
    std::vector<Entry> entries;
    entries.reserve(document.size());
    for (const Json& element : document) {
        if (auto entry = decodeEntry(element)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

} // namespace

std::string fileLocation(const std::string& folder)
{
    return folder + "/" + fileName;
}

std::mutex& lock()
{
    static std::mutex theLock;
    return theLock;
}

Entry trimmed(Entry entry)
{
    if (entry.paths.size() <= maximumPaths) {
        return entry;
    }
    std::vector<RemovedPath> kept;
    std::vector<RemovedPath> others;
    kept.reserve(maximumPaths);
    for (RemovedPath& path : entry.paths) {
        if (path.failed) {
            if (kept.size() < maximumPaths) {
                kept.push_back(std::move(path));
            }
        } else {
            others.push_back(std::move(path));
        }
    }
    std::stable_sort(others.begin(), others.end(),
        [](const RemovedPath& a, const RemovedPath& b) { return a.byteCount > b.byteCount; });
    for (RemovedPath& path : others) {
        if (kept.size() == maximumPaths) {
            break;
        }
        kept.push_back(std::move(path));
    }
    entry.omittedPathCount += static_cast<std::int64_t>(entry.paths.size() - kept.size());
    entry.paths = std::move(kept);
    return entry;
}

std::vector<Entry> unlockedLoad(const std::string& folder, Clock::time_point now)
{
    const auto document = readDocument(folder, now);
    return document ? decodedEntries(document->elements) : std::vector<Entry> {};
}

bool unlockedSave(const std::vector<Entry>& entries, const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return false;
    }
    const auto bytes = encode(entries);
    if (!bytes) {
        return false;
    }
    return !writeFileAtomically(fileLocation(folder), *bytes).has_value();
}

std::vector<Entry> load(const std::string& folder, Clock::time_point now)
{
    const std::lock_guard guard { lock() };
    // Another process may be rewriting the file or setting it aside; a
    // folder where no lock can be made is still read.
    const std::optional<FileLock> held = FileLock::of(fileLocation(folder));
    return unlockedLoad(folder, now);
}

bool append(const Entry& entry, const std::string& folder, Clock::time_point now, std::chrono::milliseconds wait)
{
    const std::lock_guard guard { lock() };
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Without the lock another process's entry could be lost: nothing is written.
    const std::optional<FileLock> held = FileLock::of(fileLocation(folder), wait);
    if (!held) {
        return false;
    }
    auto stored = readDocument(folder, now);
    if (!stored) {
        return false;
    }
    auto encoded = encodeEntry(trimmed(entry));
    if (!encoded) {
        return false;
    }
    // The stored elements stay exactly as they are, byte for byte, those this
    // version cannot read included; only the oldest beyond the limit go.
    if (auto kept = format::arrayElementTexts(stored->text); kept && kept->size() == stored->elements.size()) {
        const auto added = documentText(*encoded);
        if (!added) {
            return false;
        }
        if (kept->size() >= maximumEntries) {
            kept->erase(kept->begin(), kept->end() - static_cast<std::ptrdiff_t>(maximumEntries - 1));
        }
        return !writeFileAtomically(fileLocation(folder), spliced(*kept, *added)).has_value();
    }
    Json* document = &stored->elements;
    document->push_back(std::move(*encoded));
    if (document->size() > maximumEntries) {
        document->erase(document->begin(), document->end() - static_cast<std::ptrdiff_t>(maximumEntries));
    }
    auto bytes = documentText(*document);
    if (!bytes) {
        // What cannot be written back is set aside whole, as an undecodable
        // file is, and the new entry starts a new history.
        if (!moveAside(folder, now)) {
            return false;
        }
        bytes = documentText(Json::array({ document->back() }));
    }
    return bytes && !writeFileAtomically(fileLocation(folder), *bytes).has_value();
}

} // namespace vexo::ActivityStore

std::size_t std::hash<vexo::ActivityStore::RemovedPath>::operator()(
    const vexo::ActivityStore::RemovedPath& path) const noexcept
{
    return vexo::hashValues(path.id, path.timestamp, path.path, path.byteCount, path.failed);
}

std::size_t std::hash<vexo::ActivityStore::Entry>::operator()(const vexo::ActivityStore::Entry& entry) const noexcept
{
    return vexo::hashValues(entry.id, entry.title, entry.arguments, entry.startedAt, entry.endedAt, entry.wasDryRun,
        entry.wasCancelled, entry.byteCount, entry.itemCount, entry.failures, entry.paths, entry.omittedPathCount);
}
