#include "core/engine/apps/LinuxApplicationSources.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/HomeFolder.h"
#include "core/engine/guard/PathText.h"
#include "core/platform/PathLookup.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace vexo::EngineUninstaller::linuxapps {

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program named in a home entry: an absolute path as it stands, a bare
// name in the home's own program folders (the system's are not the home's).
std::optional<std::string> homeProgram(const std::string& program, const std::string& home)
{
    if (program.starts_with('/'))
        return program;
    if (program.find('/') != std::string::npos)
        return std::nullopt;
    for (const char* folder : { "/.local/bin/", "/bin/" }) {
        if (const std::string candidate = home + folder + program; isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

// A program named in a system entry, under the file-system root.
std::optional<std::string> systemProgram(const std::string& program, const std::string& fileSystemRoot)
{
    if (program.starts_with('/')) {
        const std::string path = EngineGuard::normalise(fileSystemRoot + program);
        return isExecutableFile(path) ? std::optional<std::string>(path) : std::nullopt;
    }
    if (program.find('/') != std::string::npos)
        return std::nullopt;
    for (const char* folder : { "/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin",
             "/usr/games", "/usr/local/games" }) {
        const std::string path = EngineGuard::normalise(fileSystemRoot + folder + "/" + program);
        if (isExecutableFile(path))
            return path;
    }
    return std::nullopt;
}

// The programs an entry names, Exec's first, then TryExec's.
std::vector<std::string> namedPrograms(const DesktopEntry& entry)
{
    std::vector<std::string> programs;
    if (const auto exec = entry.string("Exec")) {
        if (auto program = execProgram(*exec))
            programs.push_back(std::move(*program));
    }
    if (const auto tryExec = entry.string("TryExec"); tryExec && !tryExec->empty())
        programs.push_back(*tryExec);
    return programs;
}

bool overlaps(const std::string& a, const std::string& b)
{
    return pathtext::isSameOrInside(a, b) || pathtext::isSameOrInside(b, a);
}

// Gives an application what its desktop entry says of it. An entry that
// shadows another's lends no desktop file id: that id is the other's.
void describeFromEntry(
    InstalledApp& app, const DesktopEntry& entry, const std::optional<std::string>& id, const std::string& locale)
{
    app.name = entryName(entry, locale, app.name);
    if (auto version = entry.string("X-AppImage-Version"); version && !version->empty())
        app.version = std::move(version);
    if (auto icon = entry.string("Icon"); icon && !icon->empty())
        app.icon = std::move(icon);
    app.bundleID = id;
    settleIdentity(app);
}

bool isAnything(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

// Whether the system's packages or a Flatpak installation have an entry of
// this desktop file id, which a home entry of the same id overrides on the
// desktop: the home entry is then the user's launcher of that application.
bool isShadowedID(const std::string& id, const std::string& home, const std::string& fileSystemRoot)
{
    const std::string file = "/" + id + ".desktop";
    for (const char* folder : { "/usr/local/share/applications", "/usr/share/applications",
             "/var/lib/flatpak/exports/share/applications", "/var/lib/snapd/desktop/applications" }) {
        if (isAnything(EngineGuard::normalise(fileSystemRoot + folder + file)))
            return true;
    }
    if (isAnything(home + "/.local/share/flatpak/exports/share/applications" + file))
        return true;
    // A Flatpak's desktop file id is its application id.
    return isValidFlatpakID(id)
        && (isAnything(home + "/.local/share/flatpak/app/" + id)
            || isAnything(EngineGuard::normalise(fileSystemRoot + "/var/lib/flatpak/app/" + id)));
}

} // namespace

void addHomeEntries(std::vector<InstalledApp>& apps, const std::string& home, const std::string& fileSystemRoot,
    const std::string& locale, const UserFolders& userFolders, const CancellationTest& cancelled)
{
    const std::string folder = home + "/.local/share/applications";
    for (const std::string& fileName : visibleNames(folder)) {
        if (cancelled())
            break;
        if (!fileName.ends_with(".desktop"))
            continue;
        const auto entry = readDesktopEntry(folder + "/" + fileName);
        if (!entry || !isShownApplication(*entry))
            continue;
        const std::string id = desktopFileID(fileName);
        const bool isLauncher = isShadowedID(id, home, fileSystemRoot);
        // TryExec names a program that must be there for the entry to count.
        if (const auto tryExec = entry->string("TryExec"); tryExec && !tryExec->empty()) {
            // One outside the home is the system's, looked for under its root.
            const auto inHome = homeProgram(*tryExec, home);
            const bool isThere = (inHome && inHome->starts_with(home + "/") && isExecutableFile(*inHome))
                || systemProgram(*tryExec, fileSystemRoot).has_value();
            if (!isThere)
                continue;
        }
        // A folder, a document or a link to one is not a program.
        std::optional<std::string> program;
        for (const std::string& named : namedPrograms(*entry)) {
            if (const auto found = homeProgram(named, home))
                program = realPath(*found);
            if (program && !isExecutableFile(*program))
                program.reset();
            if (program)
                break;
        }
        if (!program)
            continue;
        const auto started = std::find_if(apps.begin(), apps.end(), [&program](const InstalledApp& app) {
            return app.kind == InstalledApp::Kind::appImage && realPath(app.url) == program;
        });
        if (started != apps.end()) {
            // The first entry that starts it names it.
            if (!started->bundleID)
                describeFromEntry(*started, *entry, isLauncher ? std::nullopt : std::optional(id), locale);
            continue;
        }
        // Programs of the system or of a Flatpak.
        if (!program->starts_with(home + "/") || program->starts_with(home + "/.local/share/flatpak/"))
            continue;

        const std::string name = entryName(*entry, locale, id);
        const bool isAppImage = pathtext::lowercased(*program).ends_with(".appimage");
        const auto location = isAppImage
            ? program
            : homeApplicationLocation(*program, home, { pathtext::lastComponent(*program), name, id }, userFolders);
        if (!location)
            continue;
        // An application already listed (another entry of the same program
        // folder, an AppImage) keeps its place; nothing is listed twice.
        const bool isTaken = std::any_of(apps.begin(), apps.end(),
            [&location](const InstalledApp& app) { return overlaps(realPath(app.url).value_or(app.url), *location); });
        if (isTaken)
            continue;

        InstalledApp app;
        app.kind = isAppImage ? InstalledApp::Kind::appImage : InstalledApp::Kind::homeInstall;
        app.url = *location;
        app.name = name;
        app.byteCount = fullSize(*location);
        if (isLauncher)
            app.launcherEntry = folder + "/" + fileName;
        describeFromEntry(app, *entry, isLauncher ? std::nullopt : std::optional(id), locale);
        apps.push_back(std::move(app));
    }
}

std::vector<InstalledApp> findSystemPackages(
    const std::string& fileSystemRoot, const std::string& locale, const CancellationTest& cancelled)
{
    std::vector<InstalledApp> apps;
    // The first file of a desktop file id counts, /usr/local before /usr.
    std::unordered_set<std::string> seen;
    for (const char* applications : { "/usr/local/share/applications", "/usr/share/applications" }) {
        const std::string folder = EngineGuard::normalise(fileSystemRoot + applications);
        for (const std::string& fileName : visibleNames(folder)) {
            if (cancelled())
                return apps;
            if (!fileName.ends_with(".desktop"))
                continue;
            const std::string path = folder + "/" + fileName;
            const auto entry = readDesktopEntry(path);
            const std::string id = desktopFileID(fileName);
            if (!entry || !seen.insert(id).second || !isShownApplication(*entry))
                continue;
            // TryExec names the program that must be there for the entry to count.
            if (const auto tryExec = entry->string("TryExec");
                tryExec && !tryExec->empty() && !systemProgram(*tryExec, fileSystemRoot))
                continue;
            InstalledApp app;
            app.kind = InstalledApp::Kind::systemPackage;
            app.isSystemOwned = true;
            app.url = path;
            app.name = entryName(*entry, locale, id);
            if (auto icon = entry->string("Icon"); icon && !icon->empty())
                app.icon = std::move(icon);
            app.bundleID = id;
            // The program's own file is what can be measured of a package here.
            const auto exec = entry->string("Exec");
            const auto program = exec ? execProgram(*exec) : std::nullopt;
            if (const auto found = program ? systemProgram(*program, fileSystemRoot) : std::nullopt)
                app.byteCount = fullSize(realPath(*found).value_or(*found));
            settleIdentity(app);
            apps.push_back(std::move(app));
        }
    }
    return apps;
}

} // namespace vexo::EngineUninstaller::linuxapps
