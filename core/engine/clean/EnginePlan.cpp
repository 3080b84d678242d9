#include "core/engine/clean/EnginePlan.h"

namespace vexo {

std::vector<EnginePlanItem> EnginePlan::removable() const
{
    std::vector<EnginePlanItem> result;
    for (const EnginePlanItem& item : items) {
        if (item.decision.isRemove())
            result.push_back(item);
    }
    return result;
}

std::int64_t EnginePlan::estimatedBytes() const
{
    std::int64_t total = 0;
    for (const EnginePlanItem& item : items) {
        if (item.decision.isRemove())
            total += item.byteCount;
    }
    return total;
}

} // namespace vexo
