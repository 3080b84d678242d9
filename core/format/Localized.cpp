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
        if (rest.starts_with("%%")) {
            result.push_back('%');
            i += 2;
            continue;
        }
        // A translation may reorder the pieces with "%2$@"-style positions.
        std::size_t position = 0;
        std::size_t digitsEnd = 1;
        while (digitsEnd < rest.size() && digitsEnd < 4 && rest[digitsEnd] >= '0' && rest[digitsEnd] <= '9')
            position = position * 10 + static_cast<std::size_t>(rest[digitsEnd++] - '0');
        const bool isPositional = digitsEnd > 1 && position > 0 && digitsEnd < rest.size() && rest[digitsEnd] == '$';
        const std::size_t specifierStart = isPositional ? digitsEnd + 1 : 1;
        const std::string_view specifier = rest.substr(specifierStart);
        std::size_t length = 0;
        if (specifier.starts_with("@") || specifier.starts_with("d"))
            length = specifierStart + 1;
        else if (specifier.starts_with("lld"))
            length = specifierStart + 3;
        const std::size_t index = isPositional ? position - 1 : next;
        if (length == 0 || index >= arguments.size()) {
            const std::size_t copied = length == 0 ? 1 : length;
            result.append(rest.substr(0, copied));
            i += copied;
            continue;
        }
        result += arguments[index];
        if (!isPositional)
            ++next;
        i += length;
    }
    return result;
}

} // namespace vexo
