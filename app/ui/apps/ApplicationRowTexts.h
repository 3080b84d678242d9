#pragma once

#include "core/engine/apps/LeftoverCandidate.h"

#include <QString>

// What a screen reader says for the Applications screen's rows.
namespace vexo::ui::apps {

class InstalledAppRow;

// An application row as it reads on screen: the name, the size, the version
// and every badge, those present, joined by ", ". Being the chosen one is the
// row's selected state, not words.
QString appRowText(const InstalledAppRow& row);

// What a leftover row says besides its path (its check box's name): the
// detail line, the size and, for one the cleaner leaves alone, why.
QString leftoverRowDescription(const LeftoverCandidate& candidate);

} // namespace vexo::ui::apps
