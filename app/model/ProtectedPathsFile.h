#pragma once

#include "core/engine/ProtectedPathList.h"

#include <QString>

#include <optional>

namespace vexo {

// The user's protected-paths file as the model reads it.
struct ProtectedPathsFile {
    // <home>/Library/Application Support/VexoCleaner/protected-paths.txt,
    // built from the home itself so it follows the home a test passes.
    static QString location(const QString& home);

    // The list in the file of this home, with the file as its fileURL. A
    // missing file is an empty list. The bytes are parsed as they stand, so a
    // file that is not valid UTF-8 still protects every line it holds.
    // Absent, with readError set, when the file exists but cannot be read:
    // the user's protections are unknown then, and nothing may act as if
    // there were none.
    std::optional<ProtectedPathList> list;
    // The file's location.
    QString file;
    // Why the file could not be read (the system's text); empty otherwise.
    QString readError;

    static ProtectedPathsFile load(const QString& home);

    // Why nothing may be removed while the file cannot be read.
    static QString runRefusal(const ProtectedPathsFile& file);
};

} // namespace vexo
