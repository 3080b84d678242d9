#pragma once

#include <QString>

#include <optional>

namespace vexo {

// Writes the text as UTF-8 to the path atomically: a temporary file in the
// same folder, flushed to disk, then renamed over the path, so a reader sees
// the old file or the whole new one and a failure leaves no partial file.
// Returns the system's description of a failure, nothing on success.
std::optional<QString> writeTextFileAtomically(const QString& path, const QString& text);

} // namespace vexo
