#pragma once

#include "app/model/GuardResult.h"

#include <QString>

#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vexo {

// The guard over the user's protected-paths file, read, parsed and prepared
// again only when the file changed (its identity, size or times): a long list
// costs its preparation once, not at every run. A file changed within the
// last second is read afresh every time, since a change in the same tick of
// the file system's clock would leave its times as they were. Any thread may
// ask; a build never holds the others up, so the GUI thread is never kept
// waiting for one running on a pool.
class GuardCache {
public:
    // What every guard built protects besides its own table and the list.
    struct Folders {
        // The home's user folders as the desktop names them.
        std::vector<std::string> userFolders;
        // $XDG_CACHE_HOME or empty: the moved cache folder itself stays.
        std::string cacheHome;
        // The program's own folders (absolute paths).
        std::vector<std::string> ownFolders;
    };
    explicit GuardCache(Folders folders = {});

    // The guard for `home` with the file in `supportFolder` as it now stands
    // (ProtectedPathsFile); builds it when the file changed since the last
    // build. A refusal is never kept: a file that could not be read is tried
    // again next time.
    GuardResult guard(const QString& supportFolder, const QString& home);

    // Only what is already built for the file as it stands; nothing when it
    // would have to be built. Cheap: one look at the file.
    std::optional<GuardResult> ready(const QString& supportFolder, const QString& home);

    // Why the file (ProtectedPathsFile::readLocation) cannot be read, without reading it;
    // empty when it can be (or there is none). Cheap: the file is only opened.
    static QString readProblem(const QString& supportFolder, const QString& home);

    // What tells a file apart from its earlier self.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modified = 0; // nanoseconds
        long long changed = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Key {
        QString supportFolder;
        QString home;
        QString file; // the file read, which a move may change
        std::string realHome;
        Stamp stamp;
        bool operator==(const Key&) const = default;
    };
    static std::optional<Key> keyOf(const QString& supportFolder, const QString& home);
    // What is built for `key`, when it is the key it was built for.
    std::optional<GuardResult> builtFor(const std::optional<Key>& key);

    const Folders folders_;
    std::mutex lock_;
    std::optional<Key> key_; // guarded by lock_, as is guard_
    std::optional<EngineGuard> guard_;
};

} // namespace vexo
