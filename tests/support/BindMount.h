#pragma once

#include <filesystem>
#include <string>

namespace vexo::test {

// A bind mount of the folder `source` on the folder `target` for the length of
// one test, undone when the object goes away whatever the test did, so a
// failing test never leaves a mount behind. Declare it after the TempDir that
// holds both folders: it is then gone before that folder is cleaned up.
//
// Mounting needs root (CI runs as root); where the system refuses,
// isMounted() is false and refusal() says why, for the test's GTEST_SKIP.
class BindMount {
public:
    BindMount(const std::filesystem::path& source, const std::filesystem::path& target);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool isMounted() const { return isMounted_; }
    const std::string& refusal() const { return refusal_; }

private:
    std::filesystem::path target_;
    int mountRoot_ = -1; // the mount's root, to find it again if a test moved it
    bool isMounted_ = false;
    std::string refusal_;
};

} // namespace vexo::test
