#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace vexo {

// The information dictionary of an application bundle: the bundle's
// identifier and the top-level values that are texts. Other value types
// (numbers, dates, arrays, dictionaries) are left out, so a key whose value is
// not a text reads as absent.
struct BundleInfo {
    std::map<std::string, std::string> strings;

    // The value of `key` when it is a text.
    std::optional<std::string> string(const std::string& key) const;
    // "CFBundleIdentifier" when it is a text.
    std::optional<std::string> identifier() const { return string("CFBundleIdentifier"); }
};

// Property lists larger than this are not read: an information dictionary is
// a few kilobytes, and the parser should never be handed an arbitrary file.
inline constexpr std::size_t maximumPropertyListBytes = 1024 * 1024;

// Opens the bundle at `bundlePath`: absent when it is not a folder (a link to
// one is followed). A bundle whose property list is missing, too large or
// unreadable still opens, with an empty dictionary.
std::optional<BundleInfo> readBundleInfo(const std::string& bundlePath);

// The top-level text values of the property list file at `path` (XML or
// binary). Absent when the file cannot be read, is larger than
// maximumPropertyListBytes, is not a dictionary, or is a binary list nested
// or sharing its objects far beyond any information dictionary.
std::optional<std::map<std::string, std::string>> readPropertyListStrings(const std::string& path);

} // namespace vexo
