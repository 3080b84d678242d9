#include "app/platform/DesktopIdentity.h"
#include "app/platform/linux/InstalledProgram.h"
#include "app/platform/linux/PkexecPrivilegedRunners.h"
#include "core/engine/admin/PrivilegedRemoval.h"
#include "core/engine/admin/PrivilegedRemovalRunner.h"
#include "core/engine/apps/DesktopEntry.h"
#include "core/platform/ProcessLauncher.h"
#include "core/platform/ReadWholeFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;

const std::string appId = DesktopIdentity::applicationId;
const std::vector<int> iconSizes = { 16, 22, 24, 32, 48, 64, 96, 128, 256, 512 };

struct Finished {
    int status = -1;
    std::string output; // standard output, then standard error
};

Finished run(const std::string& executable, const std::vector<std::string>& arguments)
{
    LaunchResult launched = launchProcess(executable, arguments);
    if (!launched.process)
        return { -1, executable + ": " + launched.error };
    if (!launched.process->waitForExit(std::chrono::minutes(2)))
        return { -1, executable + " did not finish" };
    ProcessOutput output = launched.process->collectOutput(std::chrono::seconds(10));
    return { launched.process->exitStatus(), output.standardOutput + output.standardError };
}

std::string contents(const fs::path& path)
{
    return readWholeFile(path.string()).bytes.value_or("<unreadable>");
}

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& path)
{
    const std::string bytes = contents(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return { 0, 0 };
    const auto number = [&bytes](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return { number(16), number(20) };
}

// Each action of a polkit policy with its annotations and its default for
// the active session.
struct PolkitAction {
    std::map<std::string, std::string> annotations;
    std::string allowActive;
    std::string message;
};

std::map<std::string, PolkitAction> polkitActions(const fs::path& path)
{
    std::map<std::string, PolkitAction> actions;
    QXmlStreamReader xml(QByteArray::fromStdString(contents(path)));
    std::string current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("action")) {
            current = xml.attributes().value(QStringLiteral("id")).toString().toStdString();
            actions[current];
        } else if (xml.name() == QStringLiteral("annotate")) {
            const std::string key = xml.attributes().value(QStringLiteral("key")).toString().toStdString();
            actions[current].annotations[key] = xml.readElementText().toStdString();
        } else if (xml.name() == QStringLiteral("allow_active")) {
            actions[current].allowActive = xml.readElementText().toStdString();
        } else if (xml.name() == QStringLiteral("message")) {
            actions[current].message = xml.readElementText().toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return actions;
}

// "/" and the path below `root`, appended: a literal put before a temporary
// string makes GCC 12's optimiser warn about a copy that cannot happen.
std::string below(const fs::path& root, const fs::path& path)
{
    std::string name = "/";
    name += fs::relative(path, root).string();
    return name;
}

std::set<std::string> filesUnder(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory())
            files.insert(below(root, entry.path()));
    }
    return files;
}

// Every entry under `root`: folders end in "/", links say where they lead.
std::set<std::string> treeUnder(const fs::path& root)
{
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = below(root, entry.path());
        if (entry.is_symlink())
            entries.insert(name + " -> " + fs::read_symlink(entry.path()).string());
        else
            entries.insert(entry.is_directory() ? name + "/" : name);
    }
    return entries;
}

// Everything an installation under `prefix` puts in `root`, where the
// desktop, polkit and the program itself look for it.
void expectInstalledTree(const fs::path& root, const std::string& prefix)
{
    SCOPED_TRACE("installed into " + root.string() + " with prefix " + prefix);
    const std::string program = prefix + "/bin/vexo-cleaner";
    const std::string script = prefix + "/libexec/vexo-cleaner/remove-system-items";
    const std::string entry = prefix + "/share/applications/" + appId + ".desktop";
    const std::string metainfo = prefix + "/share/metainfo/" + appId + ".metainfo.xml";
    const std::string policy = prefix + "/share/polkit-1/actions/" + appId + ".policy";
    const std::string svg = prefix + "/share/icons/hicolor/scalable/apps/" + appId + ".svg";
    const std::string manualPage = prefix + "/share/man/man1/vexo-cleaner.1.gz";
    const std::string copyright = prefix + "/share/doc/vexo-cleaner/copyright";
    const std::string changelog = prefix + "/share/doc/vexo-cleaner/changelog.gz";
    std::set<std::string> expected = { program, script, entry, metainfo, policy, svg, manualPage, copyright, changelog };
    for (int size : iconSizes) {
        const std::string side = std::to_string(size);
        expected.insert(prefix + "/share/icons/hicolor/" + side + "x" + side + "/apps/" + appId + ".png");
    }
    // The reference pages, each compressed, beside the copyright.
    std::vector<std::string> pages; // file names in doc/
    for (const auto& entry : fs::directory_iterator(VEXO_SOURCE_DIR "/doc")) {
        if (entry.path().extension() == ".md")
            pages.push_back(entry.path().filename().string());
    }
    ASSERT_FALSE(pages.empty());
    for (const std::string& page : pages)
        expected.insert(prefix + "/share/doc/vexo-cleaner/" + page + ".gz");
    ASSERT_EQ(filesUnder(root), expected);

    struct stat status { };
    ASSERT_EQ(::stat((root.string() + program).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);

    // The icon: every size at its size, and the SVG it was drawn from.
    for (int size : iconSizes) {
        const std::string side = std::to_string(size);
        EXPECT_EQ(
            pngSize(root.string() + prefix + "/share/icons/hicolor/" + side + "x" + side + "/apps/" + appId + ".png"),
            std::make_pair(size, size));
    }
    EXPECT_EQ(contents(root.string() + svg), contents(VEXO_SOURCE_DIR "/desktop/vexo-cleaner.svg"));

    // The desktop entry starts the installed program, shows the icon and
    // matches the program's windows; the validator accepts it.
    const std::optional<DesktopEntry> desktopEntry = readDesktopEntry(root.string() + entry);
    ASSERT_TRUE(desktopEntry) << "the desktop entry does not read as one";
    const auto& keys = desktopEntry->values;
    EXPECT_EQ(keys.at("Exec"), program);
    EXPECT_EQ(keys.at("Icon"), appId);
    EXPECT_EQ(keys.at("Name"), DesktopIdentity::applicationName);
    EXPECT_EQ(keys.at("StartupWMClass"), DesktopIdentity::applicationName);
    // One main category, so menus list it once.
    EXPECT_EQ(keys.at("Categories"), "System;FileTools;");
    const Finished entryCheck = run("/usr/bin/desktop-file-validate", { root.string() + entry });
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.output;
    EXPECT_EQ(entryCheck.output.find("error:"), std::string::npos) << entryCheck.output;

    const Finished metainfoCheck = run("/usr/bin/appstreamcli", { "validate", "--no-net", root.string() + metainfo });
    EXPECT_EQ(metainfoCheck.status, 0) << metainfoCheck.output;
    const std::string component = contents(root.string() + metainfo);
    EXPECT_NE(component.find("<id>" + appId + "</id>"), std::string::npos);
    EXPECT_NE(component.find("<launchable type=\"desktop-id\">" + appId + ".desktop</launchable>"), std::string::npos);
    EXPECT_NE(component.find("<release version=\"" VEXO_VERSION "\""), std::string::npos);
    EXPECT_NE(component.find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);

    // The manual page and the package's documentation, compressed where
    // Debian keeps them compressed.
    const Finished page = run("/usr/bin/gzip", { "-dc", root.string() + manualPage });
    EXPECT_EQ(page.status, 0) << page.output;
    EXPECT_TRUE(page.output.starts_with(".TH VEXO-CLEANER 1 ")) << page.output.substr(0, 80);
    EXPECT_NE(page.output.find("\"Vexo Cleaner " VEXO_VERSION "\""), std::string::npos);
    EXPECT_TRUE(contents(root.string() + copyright)
                    .starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    EXPECT_NE(contents(root.string() + copyright).find("License: GPL-3+\n"), std::string::npos);
    const Finished changes = run("/usr/bin/gzip", { "-dc", root.string() + changelog });
    EXPECT_EQ(changes.status, 0) << changes.output;
    EXPECT_TRUE(changes.output.starts_with("vexo-cleaner (" VEXO_VERSION ") ")) << changes.output.substr(0, 80);
    for (const std::string& name : pages) {
        const Finished text
            = run("/usr/bin/gzip", { "-dc", root.string() + prefix + "/share/doc/vexo-cleaner/" + name + ".gz" });
        EXPECT_EQ(text.status, 0) << text.output;
        EXPECT_EQ(text.output, contents(VEXO_SOURCE_DIR "/doc/" + name)) << name;
    }
    // The manual page sends its reader to the installed pages, not to the sources.
    EXPECT_NE(page.output.find("/usr/share/doc/vexo-cleaner/"), std::string::npos);
    EXPECT_EQ(page.output.find("README"), std::string::npos);

    // The administrator helper: the program's (it carries the mark the
    // program looks for), executable, where the installed program looks, and
    // named by the polkit action pkexec finds.
    EXPECT_NE(contents(root.string() + script).find(PrivilegedRemoval::helperMarkInFile), std::string::npos);
    ASSERT_EQ(::stat((root.string() + script).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    const std::string lookedFor = QDir::cleanPath(
        QString::fromStdString(prefix + "/bin/") + QString::fromUtf8(DesktopIdentity::adminScriptFromProgram))
                                      .toStdString();
    EXPECT_EQ(lookedFor, script);

    const auto actions = polkitActions(root.string() + policy);
    ASSERT_EQ(actions.size(), 2u);
    const PolkitAction& removal = actions.at(appId + ".remove-system-items");
    EXPECT_EQ(removal.annotations.at("org.freedesktop.policykit.exec.path"), script);
    EXPECT_EQ(removal.allowActive, "auth_admin");
    // An administrator's password, which for most users is not their own.
    EXPECT_EQ(removal.message,
        "Vexo Cleaner needs an administrator's password to remove the system crash reports, old temporary files "
        "and downloaded packages listed for this cleanup.");
    const PolkitAction& confirmation = actions.at(DesktopIdentity::confirmationActionId);
    EXPECT_EQ(confirmation.allowActive, "auth_self");
    EXPECT_EQ(confirmation.message,
        "Vexo Cleaner asks for your own password to confirm it is you before this cleanup or application removal.");
    EXPECT_TRUE(confirmation.annotations.empty());
    if (prefix == "/usr") {
        EXPECT_EQ(policy, DesktopIdentity::polkitPolicyFile) << "polkit reads its actions from there only";
    }

    // Started from there, the program counts as installed and has pkexec run
    // the installed helper (here its copy in `root`, owned by this user).
    const InstalledProgram installed(QString::fromStdString(root.string() + prefix + "/bin"), ::geteuid());
    EXPECT_TRUE(installed.isInstalled());
    EXPECT_EQ(PrivilegedRemovalRunner::toolCommand("/tmp/VexoCleanerAdmin-1/paths.txt", "d1g3st", true,
                  PkexecPrivilegedRunners(installed).toolOptions()),
        (ToolCommand { "/usr/bin/pkexec", { root.string() + script, "/tmp/VexoCleanerAdmin-1/paths.txt", "d1g3st" } }));
}

TEST(Install, CmakeInstallPutsEveryFileWhereTheDesktopLooks)
{
    for (const std::string prefix : { "/usr", "/opt/vexo-cleaner" }) {
        test::TempDir staging;
        const Finished install = run("/usr/bin/env",
            { "DESTDIR=" + staging.str(), VEXO_CMAKE, "--install", VEXO_BUILD_DIR, "--prefix", prefix, "--strip" });
        ASSERT_EQ(install.status, 0) << install.output;
        expectInstalledTree(staging.path(), prefix);
        // Stripped: no symbol table left.
        const Finished sections = run("/usr/bin/readelf", { "-S", "-W", staging.str() + prefix + "/bin/vexo-cleaner" });
        ASSERT_EQ(sections.status, 0) << sections.output;
        EXPECT_EQ(sections.output.find(".symtab"), std::string::npos);
    }
}

TEST(Install, TheDebianPackageHoldsTheSameFilesUnderUsr)
{
    test::TempDir folder;
    const Finished pack
        = run(VEXO_CPACK, { "-G", "DEB", "--config", VEXO_BUILD_DIR "/CPackConfig.cmake", "-B", folder.str() });
    ASSERT_EQ(pack.status, 0) << pack.output;
    fs::path package;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".deb")
            package = entry.path();
    }
    ASSERT_FALSE(package.empty()) << pack.output;
    EXPECT_TRUE(package.filename().string().starts_with("vexo-cleaner_" VEXO_VERSION "_")) << package;

    // Libraries from dpkg-shlibdeps, and the tools the program starts.
    const Finished depends = run("/usr/bin/dpkg-deb", { "--field", package.string(), "Depends" });
    ASSERT_EQ(depends.status, 0) << depends.output;
    for (const char* needed :
        { "libqt6core6", "libqt6widgets6", "libplist3", "libssl3", "pkexec", "polkitd", "qt6-qpa-plugins" })
        EXPECT_NE(depends.output.find(needed), std::string::npos) << needed << " in " << depends.output;
    // The administrator helper checks its list itself: no interpreter for a digest tool.
    EXPECT_EQ(depends.output.find("perl"), std::string::npos) << depends.output;

    const fs::path root = folder.path() / "root";
    const Finished unpack = run("/usr/bin/dpkg", { "-x", package.string(), root.string() });
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    expectInstalledTree(root, "/usr");

    // Debian's own checks, the pedantic ones too: no error and no warning.
    const Finished lint = run("/usr/bin/lintian", { "--pedantic", "--tag-display-limit", "0", package.string() });
    EXPECT_EQ(lint.status, 0) << lint.output;
    for (const char* severity : { "\nE: ", "\nW: " })
        EXPECT_EQ(("\n" + lint.output).find(severity), std::string::npos) << lint.output;
}

// The skeleton Debian's base-files makes under /usr/local, /usr/local/man a
// link to share/man.
void makeDebianUsrLocal(const fs::path& root)
{
    for (const char* folder : { "/usr/local/bin", "/usr/local/etc", "/usr/local/games", "/usr/local/include",
             "/usr/local/lib", "/usr/local/sbin", "/usr/local/share/man", "/usr/local/share/fonts", "/usr/local/src" })
        fs::create_directories(root.string() + folder);
    fs::create_directory_symlink("share/man", root.string() + "/usr/local/man");
}

Finished installInto(const fs::path& destdir, const std::string& prefix)
{
    return run(
        "/usr/bin/env", { "DESTDIR=" + destdir.string(), VEXO_CMAKE, "--install", VEXO_BUILD_DIR, "--prefix", prefix });
}

Finished uninstallFrom(const fs::path& destdir)
{
    return run("/usr/bin/env", { "DESTDIR=" + destdir.string(), VEXO_SOURCE_DIR "/scripts/uninstall", VEXO_BUILD_DIR });
}

// scripts/uninstall takes away the installed files and the folders the
// installation made, and leaves every folder that was there before, empty or
// not: /usr/local's skeleton from Debian's base-files (with /usr/local/man a
// link to share/man), the folders other packages own under /usr, and a
// folder the installation made that something else has written into since.
TEST(Install, UninstallLeavesTheFoldersThatWereThereBefore)
{
    struct Case {
        std::string prefix;
        std::vector<std::string> folders; // there before installing
        std::vector<std::string> writtenLater; // by others, into folders the installation made
    };
    const std::vector<Case> cases = {
        { "/usr/local", {}, { "/usr/local/share/applications/mimeinfo.cache" } },
        { "/usr",
            { "/usr/bin", "/usr/libexec", "/usr/share/applications", "/usr/share/doc",
                "/usr/share/icons/hicolor/48x48/apps", "/usr/share/man/man1", "/usr/share/metainfo",
                "/usr/share/polkit-1/actions" },
            {} },
        { "/opt/vexo-cleaner", { "/opt" }, {} },
    };
    for (const Case& install : cases) {
        SCOPED_TRACE("installed with prefix " + install.prefix);
        test::TempDir staging;
        for (const std::string& folder : install.folders)
            fs::create_directories(staging.str() + folder);
        if (install.prefix == "/usr/local")
            makeDebianUsrLocal(staging.path());
        std::set<std::string> expected = treeUnder(staging.path());

        // Twice: installing again keeps what the first installation made.
        for (int round = 0; round < 2; ++round) {
            const Finished installed = installInto(staging.path(), install.prefix);
            ASSERT_EQ(installed.status, 0) << installed.output;
        }
        ASSERT_TRUE(fs::exists(staging.str() + install.prefix + "/bin/vexo-cleaner"));
        for (const std::string& file : install.writtenLater) {
            staging.writeFile(file.substr(1), "other");
            for (fs::path folder = file; folder.has_relative_path(); folder = folder.parent_path())
                expected.insert(folder.string() == file ? file : folder.string() + "/");
        }

        const Finished uninstalled = uninstallFrom(staging.path());
        EXPECT_EQ(uninstalled.status, 0) << uninstalled.output;
        EXPECT_EQ(treeUnder(staging.path()), expected) << uninstalled.output;
        EXPECT_FALSE(fs::exists(VEXO_BUILD_DIR "/install_folders.txt")) << "the record goes with the installation";
    }
}

// The record of the folders an installation made holds for the tree it was
// made in only: a staging folder's record is not carried over to the system,
// and the script refuses to apply a record to another tree (sudo drops
// DESTDIR; cpack stages the package under a DESTDIR of its own).
TEST(Install, TheFolderRecordHoldsOnlyForTheTreeItWasMadeIn)
{
    test::TempDir stage;
    test::TempDir system;
    makeDebianUsrLocal(system.path());
    const std::set<std::string> before = treeUnder(system.path());

    // Staged first, then installed from the same build: what the stage
    // lacked, the system had.
    Finished installed = installInto(stage.path(), "/usr/local");
    ASSERT_EQ(installed.status, 0) << installed.output;
    const std::set<std::string> staged = treeUnder(stage.path());
    installed = installInto(system.path(), "/usr/local");
    ASSERT_EQ(installed.status, 0) << installed.output;
    const std::set<std::string> inSystem = treeUnder(system.path());

    const Finished elsewhere = uninstallFrom(stage.path());
    EXPECT_NE(elsewhere.status, 0);
    EXPECT_NE(elsewhere.output.find("nothing is removed"), std::string::npos) << elsewhere.output;
    EXPECT_NE(elsewhere.output.find("with DESTDIR=" + system.str() + ","), std::string::npos) << elsewhere.output;
    EXPECT_NE(elsewhere.output.find("run: sudo DESTDIR="), std::string::npos) << elsewhere.output;
    EXPECT_EQ(treeUnder(stage.path()), staged);
    EXPECT_EQ(treeUnder(system.path()), inSystem);

    const Finished uninstalled = uninstallFrom(system.path());
    EXPECT_EQ(uninstalled.status, 0) << uninstalled.output;
    EXPECT_EQ(treeUnder(system.path()), before) << uninstalled.output;

    // Packaging after installing: the record is cpack's staging tree's now,
    // and the installation is left as it is.
    installed = installInto(system.path(), "/usr/local");
    ASSERT_EQ(installed.status, 0) << installed.output;
    test::TempDir packages;
    const Finished pack
        = run(VEXO_CPACK, { "-G", "DEB", "--config", VEXO_BUILD_DIR "/CPackConfig.cmake", "-B", packages.str() });
    ASSERT_EQ(pack.status, 0) << pack.output;
    const Finished afterPacking = uninstallFrom(system.path());
    EXPECT_NE(afterPacking.status, 0);
    EXPECT_NE(afterPacking.output.find("cpack"), std::string::npos) << afterPacking.output;
    EXPECT_EQ(treeUnder(system.path()), inSystem);
}

// Gives `root` and everything under it to `user`.
void giveTo(const fs::path& root, uid_t user)
{
    ASSERT_EQ(::lchown(root.c_str(), user, user), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0) << entry.path();
}

// Run by a user who may not remove what was installed (without sudo, say),
// the script stops and keeps the record, so that a later run that may
// remove them still knows which folders the installation made. A folder is
// said to have something else in it only when it has.
TEST(Install, UninstallWithoutTheRightsKeepsTheRecordForARunWithThem)
{
    if (!test::runningAsRoot())
        GTEST_SKIP() << "installs as root and uninstalls as another user";
    const uid_t nobody = 65534;
    // The build folder's lists and the script, where that user reaches them
    // and may delete the record (the build folder is the user's own).
    test::TempDir build;
    giveTo(build.path(), nobody);
    fs::copy_file(VEXO_SOURCE_DIR "/scripts/uninstall", build.path() / "uninstall");
    const auto takeLists = [&build] {
        for (const char* list : { "install_manifest.txt", "install_folders.txt" })
            fs::copy_file(fs::path(VEXO_BUILD_DIR) / list, build.path() / list, fs::copy_options::overwrite_existing);
    };
    const auto uninstallAs = [&build](const fs::path& destdir, std::optional<uid_t> user) {
        std::vector<std::string> command
            = { "DESTDIR=" + destdir.string(), "/bin/bash", (build.path() / "uninstall").string(), build.str() };
        if (!user)
            return run("/usr/bin/env", command);
        const std::string id = std::to_string(*user);
        command.insert(command.begin(), { "--reuid=" + id, "--regid=" + id, "--clear-groups", "/usr/bin/env" });
        return run("/usr/bin/setpriv", command);
    };
    const fs::path record = build.path() / "install_folders.txt";

    {
        SCOPED_TRACE("installed by root, removed by another user, then by root");
        test::TempDir system;
        fs::permissions(system.path(), fs::perms::owner_all | fs::perms::others_exec);
        makeDebianUsrLocal(system.path());
        const std::set<std::string> before = treeUnder(system.path());
        const Finished installed = installInto(system.path(), "/usr/local");
        ASSERT_EQ(installed.status, 0) << installed.output;
        takeLists();
        const std::set<std::string> inSystem = treeUnder(system.path());

        const Finished denied = uninstallAs(system.path(), nobody);
        EXPECT_NE(denied.status, 0);
        EXPECT_NE(denied.output.find(system.str() + "/usr/local/bin/vexo-cleaner"), std::string::npos) << denied.output;
        EXPECT_EQ(denied.output.find("something else is in it"), std::string::npos) << denied.output;
        EXPECT_EQ(treeUnder(system.path()), inSystem);
        EXPECT_TRUE(fs::exists(record));

        const Finished uninstalled = uninstallAs(system.path(), std::nullopt);
        EXPECT_EQ(uninstalled.status, 0) << uninstalled.output;
        EXPECT_EQ(treeUnder(system.path()), before) << uninstalled.output;
        EXPECT_FALSE(fs::exists(record));
    }
    {
        SCOPED_TRACE("a folder the installation made that its user may not remove");
        test::TempDir system;
        fs::create_directory(system.path() / "opt");
        const std::set<std::string> before = treeUnder(system.path());
        const Finished installed = installInto(system.path(), "/opt/vexo-cleaner");
        ASSERT_EQ(installed.status, 0) << installed.output;
        takeLists();
        giveTo(system.path(), nobody);
        fs::permissions(system.path() / "opt", fs::perms::owner_read | fs::perms::owner_exec);

        const Finished denied = uninstallAs(system.path(), nobody);
        EXPECT_NE(denied.status, 0);
        EXPECT_NE(denied.output.find(system.str() + "/opt/vexo-cleaner"), std::string::npos) << denied.output;
        EXPECT_EQ(denied.output.find("something else is in it"), std::string::npos) << denied.output;
        std::set<std::string> left = before;
        left.insert("/opt/vexo-cleaner/");
        EXPECT_EQ(treeUnder(system.path()), left);
        EXPECT_TRUE(fs::exists(record));

        fs::permissions(system.path() / "opt", fs::perms::owner_write, fs::perm_options::add);
        const Finished uninstalled = uninstallAs(system.path(), nobody);
        EXPECT_EQ(uninstalled.status, 0) << uninstalled.output;
        EXPECT_EQ(treeUnder(system.path()), before) << uninstalled.output;
        EXPECT_FALSE(fs::exists(record));
    }
}

TEST(Install, TheMetainfoScreenshotsAreThePicturesKeptBesideIt)
{
    const fs::path folder = VEXO_SOURCE_DIR "/desktop/screenshots";
    QXmlStreamReader xml(QByteArray::fromStdString(contents(VEXO_SOURCE_DIR "/desktop/vexo-cleaner.metainfo.xml.in")));
    std::set<std::string> named;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QStringLiteral("image"))
            continue;
        const int width = xml.attributes().value(QStringLiteral("width")).toInt();
        const int height = xml.attributes().value(QStringLiteral("height")).toInt();
        const std::string url = xml.readElementText().toStdString();
        const std::string name = url.substr(url.rfind('/') + 1);
        EXPECT_EQ(url, "@VEXO_WEBSITE_URL@/screenshots/" + name);
        EXPECT_EQ(pngSize(folder / name), std::make_pair(width, height)) << name;
        named.insert("/" + name);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(named.size(), 4u);
    EXPECT_EQ(filesUnder(folder), named) << "every picture in the folder is shown, and only those";
}

} // namespace
} // namespace vexo
