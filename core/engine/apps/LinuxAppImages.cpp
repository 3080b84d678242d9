/*
 * Finds AppImage files in two folders of the home and under /opt, and turns each into an
 * application record. Nothing inside an image is opened for its name or version: both are cut out
 * of the file name, first the suffix, then a processor name, then the version. Records from the
 * home are marked as the user's own, those from /opt as shared and system-owned.
 */
#include "core/engine/apps/LinuxApplicationSources.h"
#include "core/engine/guard/EngineGuard.h"
#include "core/engine/guard/PathText.h"
#include "core/platform/PathLookup.h"

#include <array>

namespace vexo::EngineUninstaller::linuxapps {

namespace {

constexpr std::string_view appImageSuffix = ".appimage";

bool isAppImageName(const std::string& name)
{
    return !name.starts_with('.') && name.size() > appImageSuffix.size()
        && pathtext::lowercased(name).ends_with(appImageSuffix);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSeparator(char c)
{
    return c == '-' || c == '_' || c == '.' || c == ' ';
}

// The processor names release files carry at their end.
std::string withoutArchitecture(std::string stem)
{
    static constexpr std::array<std::string_view, 10> architectures
        = { "x86_64", "x86-64", "amd64", "x64", "aarch64", "arm64", "armhf", "armv7l", "i386", "i686" };
    const std::string lower = pathtext::lowercased(stem);
    for (const std::string_view architecture : architectures) {
        // The size test leaves at least one character before the separator, so "Foo-x86_64"
        // becomes "Foo" while a bare "x86_64" stays whole. At most one processor name is removed.
        if (lower.size() > architecture.size() + 1 && lower.ends_with(architecture)
            && isSeparator(lower[lower.size() - architecture.size() - 1])) {
            stem.resize(stem.size() - architecture.size() - 1);
            return stem;
        }
    }
    return stem;
}

std::vector<InstalledApp> appImagesIn(const std::string& folder, bool isShared, const CancellationTest& cancelled)
{
    std::vector<InstalledApp> apps;
    for (const std::string& fileName : visibleNames(folder)) {
        // A cancelled search returns the records gathered so far.
        if (cancelled())
            break;
        const std::string path = folder + "/" + fileName;
        // A link to an AppImage is the link's, not the application.
        if (!isAppImageName(fileName) || !isRealFile(path))
            continue;
        FileNameParts parts = appImageNameParts(fileName);
        InstalledApp app;
        app.kind = InstalledApp::Kind::appImage;
        app.url = path;
        app.name = std::move(parts.name);
        app.version = std::move(parts.version);
        app.byteCount = fullSize(path);
        app.isSharedInstall = isShared;
        // One installed for every user needs administrator rights to remove.
        app.isSystemOwned = isShared;
        // No identifier has been set at this point, so the normalised path becomes the record's
        // id.
        settleIdentity(app);
        apps.push_back(std::move(app));
    }
    return apps;
}

} // namespace

FileNameParts appImageNameParts(std::string_view fileName)
{
    std::string stem(fileName);
    if (pathtext::lowercased(stem).ends_with(appImageSuffix))
        stem.resize(stem.size() - appImageSuffix.size());
    // This has to come before the version search: in "Foo-x86_64" that search would otherwise stop
    // at the "_" and read "64" as the version.
    stem = withoutArchitecture(std::move(stem));
    // The version begins at the first separator followed by a digit (or by
    // "v" and a digit) after the name's first character.
    for (std::size_t i = 1; i + 1 < stem.size(); ++i) {
        // A dot does not start a version here, so "Foo.2-1.0" is Foo.2, version 1.0.
        if (stem[i] != '-' && stem[i] != '_' && stem[i] != ' ')
            continue;
        std::size_t start = i + 1;
        // "Foo-v2.1" gives 2.1 without the "v". A "v" that ends the name is not skipped, which
        // keeps the index inside the string.
        if ((stem[start] == 'v' || stem[start] == 'V') && start + 1 < stem.size())
            ++start;
        if (!isDigit(stem[start]))
            continue;
        return { stem.substr(0, i), stem.substr(start) };
    }
    // The stem is empty when the file name is nothing but the suffix; the whole file name then
    // serves as the name.
    return { stem.empty() ? std::string(fileName) : stem, std::nullopt };
}

std::vector<InstalledApp> findAppImages(
    const std::string& home, const std::string& fileSystemRoot, const CancellationTest& cancelled)
{
    std::vector<InstalledApp> apps;
    for (const char* folder : { "/Applications", "/.local/bin" }) {
        std::vector<InstalledApp> found = appImagesIn(home + folder, false, cancelled);
        std::move(found.begin(), found.end(), std::back_inserter(apps));
    }
    // /opt holds one folder per package; an AppImage sits in it or beside them.
    const std::string opt = EngineGuard::normalise(fileSystemRoot + "/opt");
    // /opt itself is searched first, then its direct subfolders in name order.
    std::vector<std::string> optFolders = { opt };
    for (const std::string& name : visibleNames(opt)) {
        if (isRealFolder(opt + "/" + name))
            optFolders.push_back(opt + "/" + name);
    }
    for (const std::string& folder : optFolders) {
        std::vector<InstalledApp> found = appImagesIn(folder, true, cancelled);
        std::move(found.begin(), found.end(), std::back_inserter(apps));
    }
    return apps;
}

} // namespace vexo::EngineUninstaller::linuxapps
