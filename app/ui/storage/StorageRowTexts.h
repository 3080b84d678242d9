#pragma once

#include "core/report/AnalyzeReport.h"

#include <QString>

// What a screen reader says for the Storage screen's rows: the whole row in
// the order it reads on screen, the symbol said in words.
namespace vexo::ui::storage {

// An entry: the title, "folder" or "file", the badges, "last used …", the
// size and the path line, those present, joined by ", ".
QString entryRowText(const AnalyzeEntry& entry);

// A large file: the title, the path and the size.
QString largeFileRowText(const AnalyzeFile& file);

} // namespace vexo::ui::storage
