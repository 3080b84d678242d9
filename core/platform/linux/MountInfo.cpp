#include "core/platform/linux/MountInfo.h"

#include <optional>

namespace vexo::mountinfo {

namespace {

// mountinfo writes space, tab, newline and backslash as octal escapes.
std::string unescapeMountPath(std::string_view text)
{
    std::string path;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\\' && index + 3 < text.size() && text[index + 1] >= '0' && text[index + 1] <= '3'
            && text[index + 2] >= '0' && text[index + 2] <= '7' && text[index + 3] >= '0' && text[index + 3] <= '7') {
            path.push_back(static_cast<char>(
                (text[index + 1] - '0') * 64 + (text[index + 2] - '0') * 8 + (text[index + 3] - '0')));
            index += 3;
        } else {
            path.push_back(text[index]);
        }
    }
    return path;
}

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        line = line.substr(start);
        const auto end = line.find(' ');
        fields.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end);
    }
    return fields;
}

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the
// optional fields end at the lone "-".
std::optional<MountLine> parseMountLine(std::string_view line)
{
    const auto fields = splitFields(line);
    if (fields.size() < 7) {
        return std::nullopt;
    }
    std::size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-") {
        ++separator;
    }
    if (separator + 1 >= fields.size()) {
        return std::nullopt;
    }
    MountLine mount;
    mount.device = std::string(fields[2]);
    mount.mountPath = unescapeMountPath(fields[4]);
    mount.fileSystem = std::string(fields[separator + 1]);
    mount.source = separator + 2 < fields.size() ? unescapeMountPath(fields[separator + 2]) : std::string();
    return mount;
}

} // namespace

std::vector<MountLine> parseMountInfo(std::string_view text)
{
    std::vector<MountLine> mounts;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        if (auto mount = parseMountLine(text.substr(0, lineEnd))) {
            mounts.push_back(std::move(*mount));
        }
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
    }
    return mounts;
}

} // namespace vexo::mountinfo
