/*
 * Describes the machine: host name, kernel version, uptime, model and processor name. The answers
 * come from proc and sys files under the given root, and only the host name and kernel release
 * fall back to system calls. Those calls describe the running system, so they are made only when
 * the root is the default one. Each function stands alone and returns an absent value when it
 * finds nothing usable.
 */
#include "core/platform/StatusSamplers.h"
#include "core/platform/linux/StatusFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sys/utsname.h>
#include <unistd.h>

namespace vexo::EngineSystemStatus {

using statusfiles::forEachCpuinfoField;
using statusfiles::readFile;
using statusfiles::readLine;
using statusfiles::underRoot;

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter because tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Board makers leave these in the firmware tables when they fill nothing in.
bool isPlaceholder(std::string_view text)
{
    static constexpr std::array<std::string_view, 17> placeholders = {
        "To be filled by O.E.M.",
        "To Be Filled By O.E.M",
        "System Product Name",
        "System Name",
        "Default string",
        "Not Applicable",
        "Not Specified",
        "None",
        "O.E.M.",
        "OEM",
        "Type1ProductConfigId",
        "System Version",
        "Unknown",
        "N/A",
        "Invalid",
        "All Series",
        "Base Board Product Name",
    };
    // The whole text must match, so a real model name that merely contains "OEM" or "None" is
    // kept.
    return std::any_of(placeholders.begin(), placeholders.end(),
        [&](std::string_view placeholder) { return equalsIgnoringCase(text, placeholder); });
}

// Reads one firmware field by its file name, treating filler text the same as a missing file so
// that callers can try another field.
std::optional<std::string> firmwareText(const std::string& root, std::string_view file)
{
    auto text = readLine(underRoot(root, "/sys/class/dmi/id/") + std::string(file));
    if (!text || isPlaceholder(*text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<std::string> hostName(const std::string& root)
{
    if (auto name = readLine(underRoot(root, "/proc/sys/kernel/hostname"))) {
        return name;
    }
    // For another root the running machine's name would be a wrong answer, so none is given.
    if (root != defaultRoot) {
        return std::nullopt;
    }
    char buffer[256] = {};
    // One byte is held back so the zeroed buffer stays terminated even if a long name is cut
    // short.
    if (::gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') {
        return std::nullopt;
    }
    return std::string(buffer);
}

std::optional<std::string> kernelVersion(const std::string& root)
{
    auto release = readLine(underRoot(root, "/proc/sys/kernel/osrelease"));
    if (!release && root == defaultRoot) {
        struct utsname names = {};
        if (::uname(&names) == 0) {
            release = std::string(names.release);
        }
    }
    if (!release) {
        return std::nullopt;
    }
    // "6.1.0-18-amd64": keep the numbers, always writing the patch number.
    std::array<unsigned long, 3> numbers = {};
    // Reads up to three numbers joined by dots and stops at the first other character.
    // "6.1.0-18-amd64" gives "6.1.0", and "6.8-rc1" gives "6.8.0" because the unread patch number
    // is still 0.
    const char* cursor = release->data();
    const char* end = release->data() + release->size();
    std::size_t found = 0;
    while (found < numbers.size()) {
        const auto [next, error] = std::from_chars(cursor, end, numbers[found]);
        if (error != std::errc()) {
            break;
        }
        ++found;
        cursor = next;
        if (cursor == end || *cursor != '.') {
            break;
        }
        ++cursor;
    }
    // With fewer than two numbers this is no version of the expected form, so the release text is
    // returned unchanged.
    if (found < 2) {
        return release;
    }
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." + std::to_string(numbers[2]);
}

std::optional<double> uptimeSeconds(const std::string& root)
{
    const auto line = readLine(underRoot(root, "/proc/uptime"));
    if (!line) {
        return std::nullopt;
    }
    double seconds = 0;
    // Parsing stops at the blank before the file's second number, so only the first is taken.
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    const auto [next, error] = std::from_chars(line->data(), line->data() + line->size(), seconds);
    // Whole seconds of uptime are kept as an unsigned 64-bit count.
    if (error != std::errc() || !std::isfinite(seconds) || seconds < 0 || seconds >= 18446744073709551616.0) {
        return std::nullopt;
    }
    return seconds;
}

// The product name is preferred; the board name serves when the product field is missing or holds
// filler text.
std::optional<std::string> machineModel(const std::string& root)
{
    if (auto product = firmwareText(root, "product_name")) {
        return product;
    }
    return firmwareText(root, "board_name");
}

std::optional<std::string> chipName(const std::string& root)
{
    const auto cpuinfo = readFile(underRoot(root, "/proc/cpuinfo"));
    if (!cpuinfo) {
        return std::nullopt;
    }
    // x86 names the processor in "model name"; many ARM kernels only in "Hardware".
    std::optional<std::string> modelName;
    std::optional<std::string> hardware;
    forEachCpuinfoField(*cpuinfo, [&](std::string_view key, std::string_view value) {
        // Empty values are passed over so that a later processor block can still supply the name.
        if (value.empty()) {
            return;
        }
        if (key == "model name" && !modelName) {
            modelName = std::string(value);
        } else if (key == "Hardware" && !hardware) {
            hardware = std::string(value);
        }
    });
    // The model name wins wherever the two fields stand in the file, which is why both are
    // gathered before choosing.
    return modelName ? modelName : hardware;
}

} // namespace vexo::EngineSystemStatus
