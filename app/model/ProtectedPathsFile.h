#pragma once

#include "core/engine/guard/ProtectedPathList.h"
#include "core/platform/FileLock.h"

#include <QString>

#include <functional>
#include <optional>

namespace vexo {

// The user's protected-paths file as the model reads it.
struct ProtectedPathsFile {
    // protected-paths.txt in the program's support folder
    // (AppModel::supportFolder).
    static QString location(const QString& supportFolder);

    // The file the list is read from: the support folder's, else, while only
    // the earlier folder (AppPaths::earlierSupportDirectory of `home`) holds
    // one, that one. A move that did not finish must not leave the user's
    // protections unread.
    static QString readLocation(const QString& supportFolder, const QString& home);

    // A link on the way to `file` whose target is gone (the file itself, or a
    // folder above it below `home`, or below "/" when the file lies outside
    // the home): the list behind it is on a drive that is not plugged in,
    // say, so it is there but unreadable, never missing. Empty when every
    // link on the way leads somewhere or nothing stands there.
    static std::optional<std::string> brokenLinkOnTheWay(const std::string& file, const QString& home);

    // The list in the file at readLocation(), its "~/" entries read
    // against `home`, with location() as its fileURL (saving writes the new
    // place, with every entry read). A missing file is an empty list; a file
    // behind a link that leads nowhere (brokenLinkOnTheWay) is not missing
    // but unreadable. The bytes are parsed as they stand, so a file that is
    // not valid UTF-8 still protects every line it holds.
    // Absent, with readError set, when the file exists but cannot be read:
    // the user's protections are unknown then, and nothing may act as if
    // there were none.
    std::optional<ProtectedPathList> list;
    // The file's location.
    QString file;
    // Why the file could not be read (the system's text, after the link's
    // target for a link); empty otherwise.
    QString readError;

    static ProtectedPathsFile load(const QString& supportFolder, const QString& home);

    // Reads the list, changes it and saves the change, all under the file's
    // lock (FileLock), which every window and process of the program takes
    // for the same file: an entry another one added meanwhile is never lost.
    // A lock not had within `wait` (held by another, or something other than
    // a file in its place) writes nothing and says why in saveError.
    static struct ProtectedPathsEdit edit(const QString& supportFolder, const QString& home,
        const std::function<ProtectedPathList(const ProtectedPathList&)>& change,
        std::chrono::milliseconds wait = FileLock::workerWait);

    // Why nothing may be removed while the file cannot be read.
    static QString runRefusal(const ProtectedPathsFile& file);
};

// What an edit of the list did (ProtectedPathsFile::edit).
struct ProtectedPathsEdit {
    // The file as read; its list is absent when it could not be read, and
    // then nothing was written.
    ProtectedPathsFile read;
    // The list as written, when it was.
    std::optional<ProtectedPathList> saved;
    // Why writing failed (the old file stays whole); empty otherwise.
    QString saveError;
};

} // namespace vexo
