#include "core/format/Localized.h"

#include <memory>
#include <mutex>

namespace vexo {
namespace {

std::mutex tableMutex;
std::shared_ptr<const LocalizationTable> currentTable;

std::shared_ptr<const LocalizationTable> table()
{
    std::lock_guard lock(tableMutex);
    return currentTable;
}

} // namespace

void setLocalizationTable(LocalizationTable newTable)
{
    auto shared = std::make_shared<const LocalizationTable>(std::move(newTable));
    std::lock_guard lock(tableMutex);
    currentTable = std::move(shared);
}

std::string localizedText(std::string_view key)
{
    const auto snapshot = table();
    if (snapshot) {
        const auto found = snapshot->find(std::string(key));
        if (found != snapshot->end())
            return found->second;
    }
    return std::string(key);
}

std::string substitutePlaceholders(std::string_view format, const std::vector<std::string>& arguments)
{
    std::string result;
    result.reserve(format.size());
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            result.push_back(format[i++]);
            continue;
        }
        const std::string_view rest = format.substr(i);
        std::size_t length = 0;
        if (rest.starts_with("%%")) {
            result.push_back('%');
            i += 2;
            continue;
        }
        if (rest.starts_with("%@") || rest.starts_with("%d"))
            length = 2;
        else if (rest.starts_with("%lld"))
            length = 4;
        if (length == 0 || next >= arguments.size()) {
            const std::size_t copied = length == 0 ? 1 : length;
            result.append(rest.substr(0, copied));
            i += copied;
            continue;
        }
        result += arguments[next++];
        i += length;
    }
    return result;
}

} // namespace vexo
