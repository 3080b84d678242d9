#pragma once

#include "core/history/ActivityHistory.h"

#include <QString>

#include <cstdint>
#include <string>

namespace vexo::uitest {

// The support folder of a home, where history.json lives.
std::string historyFolder(const QString& home);

// Writes four runs into the home's history.json through the store, in this
// order: "Cleanup" (three paths under /home/a/.cache, one failed: 16 KB),
// "Empty Trash" (two paths in the Trash: 3.3 MB), "Cleanup preview" (no
// paths, 18.7 MB found) and "Removed Example" (the application: 52 MB). Each
// starts an hour after the one before.
void writeHistoryFixture(const QString& home);

// Adds `count` earlier "Cleanup preview" runs without paths, a minute apart.
void appendPreviewRuns(const QString& home, int count);

// The history the screen is given: the stored runs read back and prepared
// for display, as the model does it.
ActivityHistory fixtureHistory(const QString& home, std::int64_t limit = 50);

} // namespace vexo::uitest
