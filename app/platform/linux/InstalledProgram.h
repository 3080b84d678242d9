#pragma once

#include <QString>

#include <string>
#include <sys/types.h>

namespace vexo {

// Whether this copy of the program is an installed one. The program looks
// for its administrator helper where the installation puts it, relative to
// its own folder (bin/../libexec/vexo-cleaner/remove-system-items in the
// standard layout), so an installation under any prefix is found. The copy
// counts as installed while that file is this program's helper (it holds the
// helper's mark) and only root can change it or any folder above it, by mode
// or by access control list. A copy run from its build folder has no such
// file; a file that is not ours, or that a user could change, is treated the
// same way and never run.
class InstalledProgram {
public:
    // `programFolder`: the folder of the running executable (absolute, links
    // resolved); `trustedOwner`: who besides root may own the installed
    // files, for tests.
    explicit InstalledProgram(const QString& programFolder, uid_t trustedOwner = 0);

    // This process: QCoreApplication::applicationDirPath(). GUI thread.
    static InstalledProgram current();

    // Where the installed administrator helper is, when there is one.
    const std::string& adminHelper() const { return adminHelper_; }
    // Where the build writes the helper: beside the program, so only a
    // program run from its build folder finds one there.
    const std::string& builtHelper() const { return builtHelper_; }
    uid_t trustedOwner() const { return trustedOwner_; }

    // Reads the helper at each call, so installing or removing the package
    // while the program runs counts at once.
    bool isInstalled() const;

private:
    std::string adminHelper_;
    std::string builtHelper_;
    uid_t trustedOwner_;
};

} // namespace vexo
