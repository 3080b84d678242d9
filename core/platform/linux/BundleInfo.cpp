#include "core/platform/BundleInfo.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {

namespace {

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

// Reads the whole file when it is a regular file of at most `limit` bytes.
std::optional<std::string> readBounded(const std::string& path, std::size_t limit)
{
    // O_NONBLOCK: a pipe left where the property list should be must not hang
    // the discovery.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    const FileCloser closer { fd };
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0
        || static_cast<std::uint64_t>(info.st_size) > limit)
        return std::nullopt;

    // Read one byte past the limit so a file that grew since fstat is still
    // refused rather than silently cut.
    std::string data(limit + 1, '\0');
    std::size_t used = 0;
    while (used < data.size()) {
        const ssize_t count = ::read(fd, data.data() + used, data.size() - used);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (count == 0)
            break;
        used += static_cast<std::size_t>(count);
    }
    if (used > limit)
        return std::nullopt;
    data.resize(used);
    return data;
}

} // namespace

std::optional<std::string> BundleInfo::string(const std::string& key) const
{
    const auto found = strings.find(key);
    if (found == strings.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::map<std::string, std::string>> readPropertyListStrings(const std::string& path)
{
    const auto data = readBounded(path, maximumPropertyListBytes);
    if (!data || data->empty())
        return std::nullopt;

    plist_t parsed = nullptr;
    plist_from_memory(data->data(), static_cast<std::uint32_t>(data->size()), &parsed);
    const std::unique_ptr<void, PlistDeleter> root(parsed);
    if (parsed == nullptr || plist_get_node_type(parsed) != PLIST_DICT)
        return std::nullopt;

    std::map<std::string, std::string> strings;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(parsed, &iterator);
    if (iterator == nullptr)
        return strings;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(parsed, iterator, &key, &value);
        if (value == nullptr) {
            std::free(key);
            break;
        }
        if (key != nullptr && plist_get_node_type(value) == PLIST_STRING) {
            std::uint64_t length = 0;
            const char* text = plist_get_string_ptr(value, &length);
            if (text != nullptr)
                strings.insert_or_assign(key, std::string(text, static_cast<std::size_t>(length)));
        }
        std::free(key);
    }
    std::free(iterator);
    return strings;
}

std::optional<BundleInfo> readBundleInfo(const std::string& bundlePath)
{
    struct stat info { };
    if (::stat(bundlePath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    BundleInfo bundle;
    if (auto strings = readPropertyListStrings(bundlePath + "/Contents/Info.plist"))
        bundle.strings = std::move(*strings);
    return bundle;
}

} // namespace vexo
