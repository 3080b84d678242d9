#pragma once

#include <QString>

#include <string>
#include <sys/types.h>

namespace vexo {

// Whether this copy of the program is an installed one. The program looks
// for its administrator script where the installation puts it, relative to
// its own folder (bin/../libexec/vexo-cleaner/remove-system-items in the
// standard layout), so an installation under any prefix is found. The copy
// counts as installed while that file is, byte for byte, the script this
// program generates, and only root can change it or any folder above it. A
// copy run from its build folder has no such file; a file that differs, or
// that its user could change, is treated the same way and never run.
class InstalledProgram {
public:
    // `programFolder`: the folder of the running executable (absolute, links
    // resolved); `trustedOwner`: who besides root may own the installed
    // files, for tests.
    explicit InstalledProgram(const QString& programFolder, uid_t trustedOwner = 0);

    // This process: QCoreApplication::applicationDirPath(). GUI thread.
    static InstalledProgram current();

    // Where the installed administrator script is, when there is one.
    const std::string& adminScript() const { return adminScript_; }
    uid_t trustedOwner() const { return trustedOwner_; }

    // Reads the script at each call (a small file), so installing or removing
    // the package while the program runs counts at once.
    bool isInstalled() const;

private:
    std::string adminScript_;
    uid_t trustedOwner_;
};

} // namespace vexo
