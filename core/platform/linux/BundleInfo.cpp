/*
 * Reads the string entries of a bundle's property list with libplist and bounds the work before
 * the parser sees the data. readBundleInfo checks the bundle folder and passes its Info.plist to
 * readPropertyListStrings, which loads a limited number of bytes and parses them. A binary list
 * must first pass isBinaryListWithinBounds, since the parser itself is what an oversized list
 * would exhaust. A list that fails any step gives no value, yet its bundle is still returned, with
 * no strings.
 */
#include "core/platform/BundleInfo.h"

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    // Closes the descriptor on every return below.
    const FileCloser closer { fd };
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0
        || static_cast<std::uint64_t>(info.st_size) > limit)
        return std::nullopt;

    // Read one byte past the limit so a file that grew since fstat is still
    // refused rather than silently cut.
    std::string data(limit + 1, '\0');
    std::size_t used = 0;
    // A read may deliver less than asked for, so the loop goes on until end of file or a full
    // buffer.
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

// libplist copies an object each time it is referenced and walks the nesting
// by recursion, so a small binary list that shares its containers can ask for
// billions of nodes, and a deep one can overflow the stack. The object graph
// is walked here first, without recursion, and lists larger or deeper than an
// information dictionary ever is are refused.
constexpr std::uint64_t maximumBinaryNodes = 100000;
constexpr std::uint64_t maximumBinaryDepth = 512;

std::optional<std::uint64_t> bigEndianAt(std::string_view data, std::uint64_t offset, unsigned size)
{
    // Comparing the size with what is left after the offset, instead of adding the two, cannot
    // wrap for a huge offset taken from the file.
    if (size == 0 || size > 8 || offset > data.size() || data.size() - offset < size)
        return std::nullopt;
    std::uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
    return value;
}

// Where an object's references start and how many it holds: the items of an
// array or set, the keys and values of a dictionary, none for a value.
struct References {
    std::uint64_t at = 0;
    std::uint64_t count = 0;
};

// Expects an offset below tableOffset, which the caller has checked, so the marker byte can be
// read directly. The high half of the marker is the type and the low half the count: 0xD3 is a
// dictionary of 3 pairs, hence 6 references. Other types give an empty result, which is a success;
// no value means a malformed object.
std::optional<References> referencesAt(
    std::string_view data, std::uint64_t offset, std::uint64_t tableOffset, unsigned referenceSize)
{
    const auto marker = static_cast<unsigned char>(data[offset]);
    const unsigned type = marker & 0xF0U;
    const bool isDictionary = type == 0xD0U;
    if (type != 0xA0U && type != 0xC0U && !isDictionary)
        return References {};
    std::uint64_t count = marker & 0x0FU;
    std::uint64_t at = offset + 1;
    // A low half of 15 means the count follows as an integer object of 1, 2, 4 or 8 bytes. For
    // 0xAF 0x11 0x01 0x00 the size is 1 << 1 = 2 bytes, the count 256, and the references start at
    // offset + 4.
    if (count == 0x0FU) {
        if (at >= tableOffset)
            return std::nullopt;
        const auto sizeMarker = static_cast<unsigned char>(data[at]);
        if ((sizeMarker & 0xF0U) != 0x10U || (sizeMarker & 0x0FU) > 3)
            return std::nullopt;
        const unsigned bytes = 1U << (sizeMarker & 0x0FU);
        const auto value = bigEndianAt(data, at + 1, bytes);
        if (!value)
            return std::nullopt;
        count = *value;
        at += 1 + bytes;
    }
    // Both tests must precede the arithmetic below: the first keeps tableOffset - at from
    // wrapping, the second keeps 2 * count from overflowing.
    if (at > tableOffset || count > tableOffset)
        return std::nullopt;
    const std::uint64_t references = isDictionary ? 2 * count : count;
    // Dividing the remaining room avoids a product that could overflow. The references have to end
    // before the offset table.
    if (references > (tableOffset - at) / referenceSize)
        return std::nullopt;
    return References { at, references };
}

bool isBinaryListWithinBounds(std::string_view data)
{
    constexpr std::uint64_t headerSize = 8;
    constexpr std::uint64_t trailerSize = 32;
    if (data.size() < headerSize + trailerSize)
        return false;
    const std::uint64_t trailer = data.size() - trailerSize;
    const unsigned offsetSize = static_cast<unsigned char>(data[trailer + 6]);
    const unsigned referenceSize = static_cast<unsigned char>(data[trailer + 7]);
    const auto objectCount = bigEndianAt(data, trailer + 8, 8);
    const auto top = bigEndianAt(data, trailer + 16, 8);
    const auto tableOffset = bigEndianAt(data, trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || referenceSize == 0 || referenceSize > 8 || !objectCount || !top
        || !tableOffset)
        return false;
    // The order matters: tableOffset is known not to exceed trailer before the subtraction. Ten
    // objects with 2-byte offsets need at least 20 bytes between the table and the trailer. The
    // object count is capped here too, which bounds the vectors allocated next.
    if (*objectCount == 0 || *objectCount > maximumBinaryNodes || *top >= *objectCount || *tableOffset < headerSize
        || *tableOffset > trailer || (trailer - *tableOffset) / offsetSize < *objectCount)
        return false;

    // An open object is one on the stack, so it is an ancestor of the object being read; a done
    // one has its final node count and height.
    enum class State : unsigned char { unseen, open, done };
    std::vector<State> state(*objectCount, State::unseen);
    // Per object: nodes once every reference is expanded, and the longest
    // chain of nesting from it.
    std::vector<std::uint64_t> nodes(*objectCount, 0);
    std::vector<std::uint64_t> height(*objectCount, 0);
    struct Frame {
        std::uint64_t index;
        References references;
        std::uint64_t next;
    };
    std::vector<Frame> stack;

    // Starts an object: finds its offset in the table, requires it to lie between header and
    // table, and pushes a frame. The stack size test limits the nesting while descending.
    const auto open = [&](std::uint64_t index) {
        const auto offset = bigEndianAt(data, *tableOffset + index * offsetSize, offsetSize);
        if (!offset || *offset < headerSize || *offset >= *tableOffset || stack.size() >= maximumBinaryDepth)
            return false;
        const auto references = referencesAt(data, *offset, *tableOffset, referenceSize);
        if (!references)
            return false;
        state[index] = State::open;
        nodes[index] = 1;
        height[index] = 1;
        stack.push_back({ index, *references, 0 });
        return true;
    };
    // Charges a finished child to its parent once per reference, shared or not. An array of ten
    // references to one string has 11 nodes and height 2; an array of ten references to that array
    // has 1 + 10 * 11 = 111 nodes and height 3. The height also catches long chains through
    // objects finished earlier, which the stack size does not show.
    const auto addChild = [&](std::uint64_t parent, std::uint64_t child) {
        nodes[parent] = std::min(maximumBinaryNodes + 1, nodes[parent] + nodes[child]);
        height[parent] = std::max(height[parent], height[child] + 1);
        return nodes[parent] <= maximumBinaryNodes && height[parent] <= maximumBinaryDepth;
    };

    if (!open(*top))
        return false;
    while (!stack.empty()) {
        // Copied by value, because open() below may grow the vector and move its frames.
        const std::uint64_t index = stack.back().index;
        const References references = stack.back().references;
        const std::uint64_t next = stack.back().next;
        // All references are handled, so the totals are final and can go to the parent. An object
        // without references gets here at once, with one node.
        if (next == references.count) {
            state[index] = State::done;
            stack.pop_back();
            if (!stack.empty() && !addChild(stack.back().index, index))
                return false;
            continue;
        }
        // Advanced before descending, so the frame resumes at its next reference when it is on top
        // again.
        ++stack.back().next;
        const auto child = bigEndianAt(data, references.at + next * referenceSize, referenceSize);
        if (!child || *child >= *objectCount || state[*child] == State::open)
            return false; // out of range, or a cycle
        // A shared object is not walked again; its stored totals are added, which keeps the walk
        // short however often it is referenced.
        if (state[*child] == State::done) {
            if (!addChild(index, *child))
                return false;
        } else if (!open(*child)) {
            return false;
        }
    }
    return true;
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
    // Only the binary format is checked here; data without this prefix goes straight to the
    // parser.
    if (data->starts_with("bplist00") && !isBinaryListWithinBounds(*data))
        return std::nullopt;

    plist_t parsed = nullptr;
    plist_from_memory(data->data(), static_cast<std::uint32_t>(data->size()), &parsed);
    // Owns the parsed tree until return. The strings are copied out of it, so the map outlives it.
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
        // A null value marks the end of the dictionary. The key is allocated for the caller on
        // each step, hence the free on both paths.
        if (value == nullptr) {
            std::free(key);
            break;
        }
        // Numbers, arrays, nested dictionaries and other types are left out.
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
    // A missing or unreadable list leaves the strings empty; only a path that is no folder gives
    // no bundle.
    if (auto strings = readPropertyListStrings(bundlePath + "/Contents/Info.plist"))
        bundle.strings = std::move(*strings);
    return bundle;
}

} // namespace vexo
