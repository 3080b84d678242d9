#include "UninstallerFixtures.h"

#include <plist/plist.h>

#include <cstdint>
#include <stdexcept>

namespace vexo::test {

std::string propertyListOf(const std::map<std::string, std::string>& strings, PlistFormat format)
{
    plist_t dict = plist_new_dict();
    for (const auto& [key, value] : strings)
        plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
    char* data = nullptr;
    std::uint32_t length = 0;
    if (format == PlistFormat::binary)
        plist_to_bin(dict, &data, &length);
    else
        plist_to_xml(dict, &data, &length);
    plist_free(dict);
    if (data == nullptr)
        throw std::runtime_error("libplist wrote nothing");
    std::string text(data, length);
    if (format == PlistFormat::binary)
        plist_to_bin_free(data);
    else
        plist_to_xml_free(data);
    return text;
}

std::filesystem::path makeBundle(const TempDir& dir, const std::string& relative,
    const std::map<std::string, std::string>& strings, PlistFormat format)
{
    dir.writeFile(relative + "/Contents/Info.plist", propertyListOf(strings, format));
    dir.writeFile(relative + "/Contents/MacOS/tool", std::string(5000, 'x'));
    return dir.path() / relative;
}

} // namespace vexo::test
