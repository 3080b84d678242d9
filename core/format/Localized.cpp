#include "core/format/Localized.h"

#include <memory>
#include <mutex>
#include <optional>

namespace vexo {
namespace {

std::mutex lookupMutex;
std::shared_ptr<const LocalizationLookup> currentLookup;

std::shared_ptr<const LocalizationLookup> lookup()
{
    std::lock_guard lock(lookupMutex);
    return currentLookup;
}

// "one" when the argument is the number 1, else "other": the English rule.
std::string_view pluralForm(std::string_view choice, const std::string& argument)
{
    const std::size_t bar = choice.find('|');
    if (bar == std::string_view::npos)
        return choice;
    return argument == "1" ? choice.substr(0, bar) : choice.substr(bar + 1);
}

} // namespace

void setLocalizationLookup(LocalizationLookup newLookup)
{
    auto shared = newLookup ? std::make_shared<const LocalizationLookup>(std::move(newLookup)) : nullptr;
    std::lock_guard lock(lookupMutex);
    currentLookup = std::move(shared);
}

void setLocalizationTable(LocalizationTable newTable)
{
    if (newTable.empty()) {
        setLocalizationLookup({});
        return;
    }
    setLocalizationLookup([table = std::move(newTable)](std::string_view key) {
        const auto found = table.find(std::string(key));
        return found != table.end() ? found->second : std::string(key);
    });
}

std::string localizedText(std::string_view key)
{
    if (const auto snapshot = lookup())
        return (*snapshot)(key);
    return std::string(key);
}

std::string substitutePlaceholders(std::string_view format, const std::vector<std::string>& arguments)
{
    std::string result;
    result.reserve(format.size());
    std::size_t next = 0;
    std::optional<std::size_t> lastFilled;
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
        if (specifier.starts_with("{")) {
            const std::size_t close = specifier.find('}');
            const std::optional<std::size_t> counted = isPositional ? std::optional(position - 1) : lastFilled;
            if (close != std::string_view::npos && counted && *counted < arguments.size()) {
                result += pluralForm(specifier.substr(1, close - 1), arguments[*counted]);
                i += specifierStart + close + 1;
            } else {
                result.push_back('%');
                ++i;
            }
            continue;
        }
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
        lastFilled = index;
        if (!isPositional)
            ++next;
        i += length;
    }
    return result;
}

} // namespace vexo
