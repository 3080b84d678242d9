/*
 * Lists the Flatpak applications of the home's installation and of the system's. findFlatpaks runs
 * flatpaksIn on each, which takes a folder for an application only when its name is a valid id,
 * its active deployment resolves inside it and that deployment's metadata names the same id. Name,
 * icon and version then come from the deployment's files, while location and size are those of the
 * whole application folder.
 */
#include "core/engine/apps/LeftoverRules.h"
#include "core/engine/apps/LinuxApplicationSources.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ReadWholeFile.h"

#include <array>

namespace vexo::EngineUninstaller::linuxapps {

namespace {

// AppStream files run to tens of kilobytes; a version is looked for in the
// first megabyte at most.
constexpr std::size_t largestMetainfo = 1024 * 1024;
// In bytes. A longer text is passed over, not cut short, and the search goes on.
constexpr std::size_t longestVersion = 64;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The deployment the installation runs: app/<id>/current/active, which must
// stay inside the application's own folder.
std::optional<std::string> activeDeployment(const std::string& appFolder)
{
    // Both paths are resolved before they are compared, since a link above the application folder
    // would otherwise make the prefixes differ.
    const auto folder = realPath(appFolder);
    const auto deployment = realPath(appFolder + "/current/active");
    // The added slash keeps a sibling out: app/org.a.Bar does not lie in app/org.a.B.
    if (!folder || !deployment || !deployment->starts_with(*folder + "/") || !isRealFolder(*deployment))
        return std::nullopt;
    return deployment;
}

// The [Application] group of the deployment's metadata names the id itself.
bool metadataNames(const std::string& deployment, const std::string& id)
{
    const auto text = readRegularFile(deployment + "/metadata", maximumDesktopEntryBytes).bytes;
    if (!text)
        return false;
    const auto group = parseKeyFileGroup(*text, "Application");
    // Without a name key the optional is empty and equals no id, so the folder is refused.
    return group && group->string("name") == id;
}

// The version of the newest release in the application's AppStream file:
// the first <release> element's version attribute, when it is plain text.
std::optional<std::string> appStreamVersion(const std::string& deployment, const std::string& id)
{
    // Tried in this order; a file that is absent or gives no plain version leaves the choice to
    // the next.
    const std::array<std::string, 3> files = {
        deployment + "/files/share/metainfo/" + id + ".metainfo.xml",
        deployment + "/files/share/metainfo/" + id + ".appdata.xml",
        deployment + "/files/share/appdata/" + id + ".appdata.xml",
    };
    for (const std::string& file : files) {
        const auto text = readRegularFile(file, largestMetainfo).bytes;
        if (!text)
            continue;
        // The character after the name matters: a bare "<release" would also match the enclosing
        // <releases> element.
        std::size_t release = text->find("<release ");
        if (release == std::string::npos)
            release = text->find("<release\n");
        if (release == std::string::npos)
            continue;
        const std::size_t tagEnd = text->find('>', release);
        const std::string tag
            = text->substr(release, tagEnd == std::string::npos ? std::string::npos : tagEnd - release);
        for (const char quote : { '"', '\'' }) {
            // The leading space keeps out attributes whose names merely end in "version". In
            // <release version="1.2"> the key is found at 8 and is 10 long, so the value starts at
            // 18, ends before the quote at 21 and reads 1.2.
            const std::string key = std::string(" version=") + quote;
            std::size_t start = tag.find(key);
            if (start == std::string::npos)
                start = tag.find(std::string("\nversion=") + quote);
            if (start == std::string::npos)
                continue;
            start += key.size();
            const std::size_t end = tag.find(quote, start);
            if (end == std::string::npos)
                continue;
            const std::string version = tag.substr(start, end - start);
            // Entities and markup are not decoded; a version never needs them.
            const bool isPlain = !version.empty() && version.size() <= longestVersion
                && version.find_first_of("&<>\n\t") == std::string::npos;
            if (isPlain)
                return version;
        }
    }
    return std::nullopt;
}

// The icon file the deployment exports for an icon name, largest first;
// absent when it exports none (the theme may still know the name).
std::optional<std::string> exportedIcon(const std::string& deployment, const std::string& iconName)
{
    // The name becomes part of a path below, so it is checked first.
    if (!isUsableLeftoverKey(iconName))
        return std::nullopt;
    const std::string icons = deployment + "/export/share/icons/hicolor/";
    if (const std::string scalable = icons + "scalable/apps/" + iconName + ".svg"; isRealFile(scalable))
        return scalable;
    for (const char* size : { "512x512", "256x256", "128x128", "64x64", "48x48", "32x32" }) {
        if (const std::string png = icons + size + "/apps/" + iconName + ".png"; isRealFile(png))
            return png;
    }
    return std::nullopt;
}

std::vector<InstalledApp> flatpaksIn(
    const std::string& installation, bool isSystem, const std::string& locale, const CancellationTest& cancelled)
{
    std::vector<InstalledApp> apps;
    const std::string appFolders = installation + "/app";
    for (const std::string& id : visibleNames(appFolders)) {
        // Cancelling keeps the applications found so far.
        if (cancelled())
            break;
        const std::string folder = appFolders + "/" + id;
        if (!isValidFlatpakID(id) || !isRealFolder(folder))
            continue;
        // A folder without an active deployment, or whose metadata names
        // another application, is not an installed application.
        const auto deployment = activeDeployment(folder);
        if (!deployment || !metadataNames(*deployment, id))
            continue;
        InstalledApp app;
        app.kind = InstalledApp::Kind::flatpak;
        app.url = folder;
        app.bundleID = id;
        app.isSharedInstall = isSystem;
        // The id stands in as the name when the deployment exports no readable desktop entry.
        app.name = id;
        if (const auto entry = readDesktopEntry(*deployment + "/export/share/applications/" + id + ".desktop")) {
            app.name = entryName(*entry, locale, id);
            if (const auto icon = entry->string("Icon"); icon && !icon->empty())
                app.icon = exportedIcon(*deployment, *icon).value_or(*icon);
        }
        app.version = appStreamVersion(*deployment, id);
        // Measured on the application folder, so other deployments kept beside the active one
        // count too.
        app.byteCount = fullSize(folder);
        settleIdentity(app);
        apps.push_back(std::move(app));
    }
    return apps;
}

} // namespace

// A weaker test than flatpaksIn makes: the id and the metadata are not looked at.
bool hasActiveDeployment(const std::string& appFolder)
{
    return activeDeployment(appFolder).has_value();
}

// Takes three or more elements parted by dots, with a hyphen only in the last: org.example.My-App
// passes, org.my-site.App and org.example do not. A slash is refused, so a valid id is a single
// path component.
bool isValidFlatpakID(std::string_view id)
{
    if (id.empty() || id.size() > 255)
        return false;
    std::size_t elements = 0;
    while (true) {
        const auto dot = id.find('.');
        const std::string_view element = id.substr(0, dot);
        const bool isLast = dot == std::string_view::npos;
        // An empty element means a leading, doubled or trailing dot; testing it first also makes
        // front() valid.
        if (element.empty() || isDigit(element.front()))
            return false;
        for (const char c : element) {
            const bool isAllowed = isLetter(c) || isDigit(c) || c == '_' || (c == '-' && isLast);
            if (!isAllowed)
                return false;
        }
        ++elements;
        if (isLast)
            break;
        id.remove_prefix(dot + 1);
    }
    return elements >= 3;
}

// The home's applications come first. An id installed in both places is listed twice, told apart
// by url and isSharedInstall.
std::vector<InstalledApp> findFlatpaks(const std::string& home, const std::string& fileSystemRoot,
    const std::string& locale, const CancellationTest& cancelled)
{
    std::vector<InstalledApp> apps = flatpaksIn(home + "/.local/share/flatpak", false, locale, cancelled);
    std::vector<InstalledApp> system
        = flatpaksIn(EngineGuard::normalise(fileSystemRoot + "/var/lib/flatpak"), true, locale, cancelled);
    std::move(system.begin(), system.end(), std::back_inserter(apps));
    return apps;
}

} // namespace vexo::EngineUninstaller::linuxapps
