#pragma once

#include <filesystem>
#include <string>

namespace vexo::test {

// A fresh folder under the system temporary folder, removed with everything in
// it when the object goes away. Tests build their fixture trees (fake homes,
// fake /proc and /sys) inside it and never touch the real home.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    // Creates the parent folders as needed; returns the full path.
    std::filesystem::path writeFile(const std::string& relative, const std::string& contents = {}) const;
    std::filesystem::path makeDir(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// True when the process can read anything regardless of permissions, so a
// test that needs a permission denial must skip itself.
bool runningAsRoot();

} // namespace vexo::test
