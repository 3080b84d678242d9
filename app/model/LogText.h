#pragma once

#include "app/model/LogLine.h"

#include <QString>

#include <deque>

namespace vexo {

// Every line as "[HH:mm:ss] text" (also for an empty text), joined by line
// feeds; no lines give an empty text. Any thread.
QString logTextOf(const std::deque<LogLine>& lines);

} // namespace vexo
