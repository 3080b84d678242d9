#include "BindMount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/mount.h>
#include <unistd.h>

namespace vexo::test {

BindMount::BindMount(const std::filesystem::path& source, const std::filesystem::path& target)
    : target_(target)
{
    if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0) {
        isMounted_ = true;
        mountRoot_ = ::open(target.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        return;
    }
    refusal_ = "mount(2) refused a bind mount here (" + std::string(std::strerror(errno)) + "); it needs root";
}

BindMount::~BindMount()
{
    if (!isMounted_)
        return;
    // Detached: a descriptor a failing test left open inside cannot keep it
    // mounted. A mount that a failing test moved away (into a Trash, say) is
    // found again through the descriptor of its root.
    bool isUnmounted = ::umount2(target_.c_str(), MNT_DETACH) == 0;
    if (!isUnmounted && mountRoot_ >= 0) {
        const std::string byDescriptor = "/proc/self/fd/" + std::to_string(mountRoot_);
        isUnmounted = ::umount2(byDescriptor.c_str(), MNT_DETACH) == 0;
    }
    if (!isUnmounted)
        std::cerr << "could not unmount " << target_ << ": " << std::strerror(errno) << '\n';
    if (mountRoot_ >= 0)
        ::close(mountRoot_);
}

} // namespace vexo::test
