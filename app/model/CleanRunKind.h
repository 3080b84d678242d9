#pragma once

#include <QString>
#include <QStringList>

namespace vexo {

// The three runs of the clean flow. Everything else about a run follows from
// its kind.
enum class CleanRunKind { preview = 0, clean = 1, emptyTrash = 2 };

// The run's title in the log and while it runs: "Preview cleanup", "Clean up",
// "Empty Trash". Fixed texts, used as they are.
QString runTitle(CleanRunKind kind);
// The run's command line: one text holding spaces ("clean --preview"), which
// is also what the history entry records.
QStringList runArguments(CleanRunKind kind);
// The title of the run's history entry: "Cleanup preview", "Cleanup", "Empty Trash".
QString historyTitle(CleanRunKind kind);
// A preview removes nothing and asks for no confirmation.
bool isDryRun(CleanRunKind kind);
// The clean and Trash runs ask the security gate first (operation "cleanup").
bool needsAuthorization(CleanRunKind kind);

} // namespace vexo
