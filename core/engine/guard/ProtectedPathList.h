#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexo {

// The user's paths that the cleaner must never remove, with the file they are
// kept in. A value: adding and removing return changed copies; only save()
// touches the disk.
struct ProtectedPathList {
    // Each entry in the guard's normalised form. Order as read from the file,
    // or ascending after an addition.
    std::vector<std::string> paths;
    // Where save() writes the list (a path); absent for a list never saved.
    std::optional<std::string> fileURL;

    // The three comment lines every saved file starts with (157 bytes).
    static const std::string& fileHeader();

    // The entries of a file's text: blank and "#" lines are ignored, a leading
    // "~" is expanded with home, every entry is normalised. Never fails.
    static std::vector<std::string> parse(const std::string& text, const std::string& home);

    // A copy with the typed path added (trimmed, "~" expanded, normalised) and
    // the whole list sorted; unchanged for "/" or a path already listed.
    ProtectedPathList adding(const std::string& path, const std::string& home) const;

    // A copy without every entry equal to the normalised path.
    ProtectedPathList removing(const std::string& path) const;

    // Writes the header and one entry per line, atomically, creating the
    // folder first. Returns an error text on failure (the old file stays
    // whole); does nothing without a fileURL.
    std::optional<std::string> save() const;

    // Whether a normalised path is listed or lies inside a listed folder,
    // ignoring letter case and across the /var, /tmp and /etc system links.
    bool contains(const std::string& path) const;

    bool operator==(const ProtectedPathList&) const = default;
};

} // namespace vexo
