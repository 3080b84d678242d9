/*
 * Derives memory figures from /proc/meminfo. The file is parsed into a map from field name to
 * bytes, and both public functions look up their fields there, reading the file afresh on each
 * call. An unreadable file gives an empty map, which then shows up as a missing total and so as an
 * absent result.
 */
#include "core/platform/StatusSamplers.h"
#include "core/platform/linux/StatusFiles.h"

#include <algorithm>
#include <map>

namespace vexo::EngineSystemStatus {

using statusfiles::parseUnsigned;
using statusfiles::readFile;
using statusfiles::underRoot;

namespace {

// /proc/meminfo in bytes: "MemTotal:       16318420 kB".
std::map<std::string, std::uint64_t, std::less<>> readMeminfo(const std::string& root)
{
    // std::less<> allows lookups by string_view without building a string for each key.
    std::map<std::string, std::uint64_t, std::less<>> values;
    const auto contents = readFile(underRoot(root, "/proc/meminfo"));
    if (!contents) {
        return values;
    }
    std::string_view text = *contents;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        const std::string_view line = text.substr(0, lineEnd);
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string_view amount = format::trimmed(line.substr(colon + 1));
        std::uint64_t unit = 1;
        // Only amounts with the " kB" suffix are scaled; plain counts keep a unit of 1.
        if (amount.size() > 3 && amount.substr(amount.size() - 3) == " kB") {
            amount = amount.substr(0, amount.size() - 3);
            unit = 1024;
        }
        if (const auto value = parseUnsigned(amount)) {
            // The kernel's kB means 1024 bytes, so 16318420 kB becomes 16710062080. A field that
            // does not parse is left out, and of repeated names the first is kept.
            values.emplace(std::string(line.substr(0, colon)), *value * unit);
        }
    }
    return values;
}

} // namespace

// A total of zero is treated as missing, as memorySample does too.
std::optional<std::uint64_t> physicalMemoryBytes(const std::string& root)
{
    const auto values = readMeminfo(root);
    const auto total = values.find("MemTotal");
    if (total == values.end() || total->second == 0) {
        return std::nullopt;
    }
    return total->second;
}

std::optional<MemorySample> memorySample(const std::string& root)
{
    const auto values = readMeminfo(root);
    const auto value = [&](std::string_view key) -> std::optional<std::uint64_t> {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::uint64_t>(found->second);
    };
    const auto total = value("MemTotal");
    if (!total || *total == 0) {
        return std::nullopt;
    }
    // In use is what cannot be handed out without swapping; kernels before 3.14
    // lack MemAvailable, where free memory is the nearest figure.
    const auto available = value("MemAvailable") ? value("MemAvailable") : value("MemFree");
    if (!available) {
        return std::nullopt;
    }
    MemorySample sample;
    sample.physicalBytes = *total;
    // The min keeps the unsigned subtraction from wrapping if more is reported available than
    // exists. With 16 GiB in total and 10 GiB available, 6 GiB are in use and 10 GiB unused.
    sample.inUseBytes = *total - std::min(*available, *total);
    sample.unusedBytes = sample.physicalBytes - sample.inUseBytes;
    // A missing field counts as 0 here, unlike the total and available figures, without which
    // there is no sample.
    sample.inactiveFreeBytes = value("Inactive").value_or(0) + value("MemFree").value_or(0);
    const auto swapTotal = value("SwapTotal");
    const auto swapFree = value("SwapFree");
    // Both figures are needed to work out the used part; otherwise the swap fields keep their
    // initial values.
    if (swapTotal && swapFree) {
        sample.swapTotalBytes = *swapTotal;
        sample.swapUsedBytes = *swapTotal - std::min(*swapFree, *swapTotal);
    }
    // Linux has no discrete pressure level like the one the status shows.
    return sample;
}

} // namespace vexo::EngineSystemStatus
