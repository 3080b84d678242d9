#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace vexo::test {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "vexo-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    // Resolve links (a temporary folder reached through one) so tests compare real paths.
    path_ = fs::canonical(pattern);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Fixtures may hold read-only folders; open them up so the cleanup can finish.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path TempDir::writeFile(const std::string& relative, const std::string& contents) const
{
    fs::path full = path_ / relative;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out)
        throw std::runtime_error("cannot write " + full.string());
    return full;
}

fs::path TempDir::makeDir(const std::string& relative) const
{
    fs::path full = path_ / relative;
    fs::create_directories(full);
    return full;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace vexo::test
