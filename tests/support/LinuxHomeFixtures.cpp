/*
 * Fills a folder with a made-up Linux home and keeps a ledger of it, so a test can check results
 * against what was planted. buildLinuxHome writes the files in a fixed order through two small
 * helpers: one records a disposable file with its expected target and measured size, the other a
 * file that has to stay. Links and the list of cleaned places follow once the files exist.
 * cacheBytes sums the recorded sizes, and contentsOutside takes a snapshot of a home without given
 * places, to be compared with a later one.
 */
#include "LinuxHomeFixtures.h"

#include "FileFixtures.h"
#include "ScannerFixtures.h"

#include <fstream>
#include <numeric>

namespace vexo::test {

namespace fs = std::filesystem;

std::int64_t LinuxHome::cacheBytes() const
{
    // The start value sets the type of the running sum: a plain 0 would make it an int and narrow
    // it at every step. With no caches recorded the result is 0.
    return std::accumulate(caches.begin(), caches.end(), std::int64_t { 0 },
        [](std::int64_t sum, const CacheFile& file) { return sum + file.bytes; });
}

// `home` should not have been built before: the links near the end cannot be created twice. File
// sizes come from one running sequence, so adding or moving a line changes the size of the files
// written after it, though the recorded sizes follow. The paths in the lists are relative to
// `home`, and a new disposable file needs both its cache line and, unless a listed place already
// covers it, an entry in cleanedLocations.
LinuxHome buildLinuxHome(const fs::path& home)
{
    LinuxHome made;
    made.home = home;
    // A seed that no file gets as such, since nextSize steps before it returns: 1000 * 7 % 19997 +
    // 500 gives 7500 for the first file, then 13006, then 11554. The results stay between 500 and
    // 20496, so no file is empty.
    std::size_t size = 1000;
    // Sizes vary from file to file, so a file counted twice or missed shows.
    const auto nextSize = [&size] { return size = size * 7 % 19997 + 500; };
    // Writes the file first and then records what allocatedBytes reports for it, not the size that
    // was asked for, since length and space on disk need not be equal. targetID is the target
    // expected to report the file.
    const auto cache = [&](const std::string& targetID, const std::string& relative) {
        const fs::path path = writeBytes(home / relative, nextSize());
        made.caches.push_back({ relative, allocatedBytes(path), targetID });
    };
    const auto keep = [&](const std::string& relative) {
        writeBytes(home / relative, nextSize());
        made.kept.push_back(relative);
    };

    // Folders under .cache are shared out among targets: pip, go-build and yarn have one of their
    // own, while thumbnails and fontconfig fall to user-caches. A file reported by two targets
    // would push the total above cacheBytes.
    cache("user-caches", ".cache/thumbnails/normal/0a1b2c.png");
    cache("user-caches", ".cache/thumbnails/large/3d4e5f.png");
    cache("user-caches", ".cache/fontconfig/c0ffee-le64.cache-8");
    // LocalHistory beside this caches folder is user data and is listed among the files kept in
    // caches further down, so the folder above them cannot be taken whole.
    cache("user-caches", ".cache/JetBrains/IdeaIC2024.1/caches/content.dat");
    cache("user-caches", ".cache/mesa_shader_cache/index");
    cache("pip-cache", ".cache/pip/http-v2/a/b/c/d/e/0123.body");
    cache("pip-cache", ".cache/pip/wheels/ab/cd/numpy-2.0-cp311-linux_x86_64.whl");
    cache("go-build-cache", ".cache/go-build/00/00ab-a");
    cache("go-build-cache", ".cache/go-build/README");
    cache("yarn-cache", ".cache/yarn/v6/npm-left-pad-1.3.0/node_modules/left-pad/index.js");
    cache("homebrew-cache", ".cache/Homebrew/downloads/abc--jq-1.7.bottle.tar.gz");
    cache("homebrew-cache", ".cache/Homebrew/api/formula.jws.json");
    cache("developer-tool-caches", ".cache/uv/wheels-v1/pypi/requests.whl");
    // A browser's files are split by where they lie: below .cache they belong to chromium-caches,
    // below .config to browser-engine-caches. Two profiles, Default and Profile 1, make sure the
    // profile name is not taken for fixed.
    cache("chromium-caches", ".cache/google-chrome/Default/Cache/Cache_Data/data_0");
    cache("chromium-caches", ".cache/google-chrome/Default/Code Cache/js/index");
    cache("chromium-caches", ".cache/google-chrome/Profile 1/Cache/Cache_Data/f_000001");
    cache("chromium-caches", ".cache/chromium/Default/Cache/Cache_Data/data_1");
    cache("firefox-cache", ".cache/mozilla/firefox/abcd1234.default-release/cache2/entries/0A1B2C");
    cache("firefox-cache", ".cache/mozilla/firefox/abcd1234.default-release/startupCache/scriptCache.bin");
    cache("browser-engine-caches", ".config/google-chrome/Default/GPUCache/data_0");
    cache("browser-engine-caches", ".config/google-chrome/GrShaderCache/data_1");
    // Its index: a Chromium cache's shape, which tells Chrome's folder as a
    // Chromium program's.
    cache("browser-engine-caches", ".config/google-chrome/GrShaderCache/index");
    // Reports in completed are expected in browser-engine-caches, while the pending folder beside
    // it is expected in diagnostic-reports, so one Crash Reports folder is shared by two targets.
    cache("browser-engine-caches", ".config/google-chrome/Crash Reports/completed/5f6e.dmp");
    cache("browser-engine-caches", ".config/chromium/Default/GPUCache/index");
    cache("desktop-app-web-caches", ".config/Code/Cache/Cache_Data/f_000002");
    cache("desktop-app-web-caches", ".config/Code/CachedData/1a2b3c/chrome.js.code");
    // This editor's logs go with its web caches, unlike the logs of the Electron apps below, which
    // belong to user-logs.
    cache("desktop-app-web-caches", ".config/Code/logs/20260101T100000/main.log");
    cache("desktop-app-web-caches", ".config/Code/GPUCache/data_2");
    cache("desktop-app-web-caches", ".config/Code/CachedExtensionVSIXs/ms-python.python-2026.1.0");
    cache("desktop-app-web-caches", ".config/Slack/Cache/Cache_Data/f_000003");
    // Just certain folders of this tree are caches: steamapps/common, userdata, the app manifest
    // and config.vdf are among the kept files. Its logs are expected in the same target as its
    // caches, not in user-logs.
    cache("game-media-caches", ".local/share/Steam/appcache/appinfo.vdf");
    cache("game-media-caches", ".local/share/Steam/appcache/httpcache/3c/3c4d");
    cache("game-media-caches", ".local/share/Steam/depotcache/228981_manifest.manifest");
    cache("game-media-caches", ".local/share/Steam/logs/content_log.txt");
    cache("game-media-caches", ".local/share/Steam/steamapps/shadercache/570/fozpipelinesv6/steamapprun.foz");
    cache("game-media-caches", ".minecraft/webcache2/Cache/Cache_Data/data_3");
    cache("game-media-caches", ".minecraft/logs/latest.log");
    cache("pnpm-store", ".local/share/pnpm/store/v3/files/00/abcdef-index.json");
    cache("npm-cache", ".npm/_cacache/content-v2/sha512/ab/cd/0123");
    // registry/cache and, further down, registry/index and git/db are disposable, while
    // .cargo/bin, config.toml and git/checkouts are kept, so .cargo itself is not listed as a
    // cleaned place.
    cache("cargo-cache", ".cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde-1.0.200.crate");
    // Older places and the X server's logs.
    cache("user-caches", ".thumbnails/normal/9f8e7d.png");
    cache("pnpm-store", ".pnpm-store/v3/files/00/fedcba-index.json");
    // These two are cleaned as single files, not as a folder: notes.txt in the same folder is
    // kept.
    cache("user-logs", ".local/share/xorg/Xorg.0.log");
    cache("user-logs", ".local/share/xorg/Xorg.0.log.old");
    // Folders that hold user data: what is beside it is still found.
    cache("user-caches", ".cache/pypoetry/cache/repositories/PyPI/_http/a/b/0a1b");
    // An automatic save in .cache/inkscape is kept, as is notes.txt.autosave under the text
    // editor's folder below, so a folder with saved work in it still gives up its other files.
    cache("user-caches", ".cache/inkscape/fontconfig/fonts.cache");
    cache("user-caches", ".cache/text-editor/spell/en.dic.cache");
    // Every channel of a browser, and VSCodium beside VS Code.
    cache("chromium-caches", ".cache/BraveSoftware/Brave-Browser-Beta/Default/Cache/Cache_Data/data_0");
    cache("chromium-caches", ".cache/BraveSoftware/Brave-Browser-Nightly/Default/Cache/Cache_Data/data_0");
    cache("chromium-caches", ".cache/google-chrome-beta/Default/Cache/Cache_Data/data_0");
    cache("chromium-caches", ".cache/microsoft-edge-dev/Default/Cache/Cache_Data/data_0");
    cache("chromium-caches", ".cache/vivaldi/Default/Cache/Cache_Data/data_0");
    cache("browser-engine-caches", ".config/BraveSoftware/Brave-Browser-Beta/Default/Code Cache/js/index");
    cache("browser-engine-caches", ".config/BraveSoftware/Brave-Browser-Nightly/Default/GPUCache/data_0");
    cache("browser-engine-caches", ".config/microsoft-edge-beta/ShaderCache/data_1");
    cache("desktop-app-web-caches", ".config/VSCodium/Cache/Cache_Data/f_000004");
    cache("desktop-app-web-caches", ".config/VSCodium/Code Cache/js/index");
    cache("desktop-app-web-caches", ".config/VSCodium/CachedData/9f8e7d/chrome.js.code");
    // Flatpak applications: their own cache folders, and a browser's and an
    // editor's caches in the shapes they have in a home.
    cache("app-container-caches", ".var/app/org.gnome.Builder/cache/gnome-builder/index/a.bin");
    // The cache folder of this app also holds llm/weights/model.safetensors and
    // tmp/builder-socket-dir/state, both kept, so it cannot be removed in one piece.
    cache("app-container-caches", ".var/app/org.gnome.Builder/cache/fontconfig/c0ffee-le64.cache-8");
    cache("app-container-caches", ".var/app/com.spotify.Client/.cache/spotify/Data/ab/abcd.file");
    // Inside an app's own folder a known browser or editor still goes to the target it has in a
    // plain home, and app-container-caches gets other programs' files. Reporting
    // .var/app/com.google.Chrome/cache as a container cache as well would count this file twice.
    cache("chromium-caches", ".var/app/com.google.Chrome/cache/google-chrome/Default/Cache/Cache_Data/data_0");
    cache("browser-engine-caches", ".var/app/com.google.Chrome/config/google-chrome/Default/GPUCache/data_0");
    cache("firefox-cache", ".var/app/org.mozilla.firefox/cache/mozilla/firefox/x1y2.default/cache2/entries/0A");
    cache("desktop-app-web-caches", ".var/app/com.vscodium.codium/config/VSCodium/Cache/Cache_Data/f_000005");
    // Snap applications: per revision and shared.
    cache("app-container-caches", "snap/spotify/84/.cache/spotify/Storage/ab/cdef.file");
    // One file lies under the revision 84 and one under common, so both have to be searched. The
    // link named current, made near the end, points at 84 and must not add a third.
    cache("app-container-caches", "snap/spotify/common/.cache/spotify/Browser/index");
    cache("firefox-cache", "snap/firefox/common/.cache/mozilla/firefox/z9.default/cache2/entries/1B");
    cache("desktop-app-web-caches", "snap/code/174/.config/Code/CachedData/5e6f/chrome.js.code");

    // Chromium's disk caches as Chromium lays them out: a simple cache (an
    // index, its index-dir and entries) or a block-file one (an index and
    // its data files).
    const auto simpleCache = [&](const std::string& targetID, const std::string& folder) {
        // index-dir is what tells this layout from the block-file one. Each of the three files is
        // a separate record with its own size.
        cache(targetID, folder + "/index");
        cache(targetID, folder + "/index-dir/the-real-index");
        cache(targetID, folder + "/0a1b2c3d4e5f_0");
    };
    const auto blockCache = [&](const std::string& targetID, const std::string& folder) {
        cache(targetID, folder + "/index");
        cache(targetID, folder + "/data_0");
        cache(targetID, folder + "/data_1");
    };
    // Electron apps and a Chromium browser nobody listed, found by their
    // layout: natively, in a Flatpak and in a Snap.
    for (const std::string app : { ".config/Element", ".config/teams-for-linux",
             ".var/app/org.signal.Signal/config/Signal", "snap/postman/210/.config/Postman" }) {
        // Each app gets 18 recorded files: two simple caches make 6, three block-file caches 9,
        // and one log and two crash dumps the rest. The four apps together add 72.
        simpleCache("desktop-app-web-caches", app + "/Cache/Cache_Data");
        simpleCache("desktop-app-web-caches", app + "/Code Cache/js");
        blockCache("desktop-app-web-caches", app + "/GPUCache");
        blockCache("desktop-app-web-caches", app + "/DawnCache");
        blockCache("desktop-app-web-caches", app + "/GrShaderCache");
        cache("user-logs", app + "/logs/main.log");
        // completed and pending are cleaned as two separate places, because settings.dat directly
        // in Crashpad is kept.
        cache("diagnostic-reports", app + "/Crashpad/completed/0a1b-2c3d.dmp");
        cache("diagnostic-reports", app + "/Crashpad/pending/4e5f-6a7b.dmp");
    }
    simpleCache("desktop-app-web-caches", ".config/thorium/Default/Code Cache/wasm");
    blockCache("desktop-app-web-caches", ".config/thorium/Default/GPUCache");
    blockCache("desktop-app-web-caches", ".config/thorium/GrShaderCache");
    cache("diagnostic-reports", ".config/thorium/Crash Reports/pending/8c9d.dmp");
    cache("diagnostic-reports", ".config/thorium/Crash Reports/submitted/0e1f.dmp");
    // Logs where Linux programs write them.
    cache("user-logs", ".local/state/nvim/lsp.log");
    // The old log ends in .log.old, not .log, and shada/main.shada under the same nvim folder is
    // kept, so the two logs are listed as single files.
    cache("user-logs", ".local/state/nvim/conform.log.old");
    cache("user-logs", ".config/Slack/logs/browser.log");
    // registry.bin beside this log is kept, so the file and not the daemon folder is the cleaned
    // place.
    cache("user-logs", ".gradle/daemon/8.5/daemon-4242.out.log");
    cache("user-logs", ".xsession-errors");
    cache("user-logs", ".xsession-errors.old");
    cache("user-logs", ".var/app/com.obsproject.Studio/config/obs-studio/logs/2026-01-02 10-00-00.txt");
    cache("user-logs", ".local/share/sddm/wayland-session.log");
    cache("user-logs", ".npm/_logs/2026-01-02T10_00_00_000Z-debug-0.log");
    // Crash dumps of browsers, Firefox and the Java machine.
    cache("diagnostic-reports", ".config/google-chrome/Crash Reports/pending/3a4b.dmp");
    cache("diagnostic-reports", ".mozilla/firefox/Crash Reports/pending/5c6d.dmp");
    cache("diagnostic-reports", ".mozilla/firefox/Crash Reports/submitted/bp-7e8f.txt");
    cache("diagnostic-reports", ".config/obs-studio/crashes/Crash 2026-01-02 10-00-00.txt");
    // A file directly in the home: the place to clean is the file itself, as its folder is the
    // home with everything in it.
    cache("diagnostic-reports", "hs_err_pid4242.log");
    cache("diagnostic-reports", "java_error_in_idea_777.log");
    // More caches: Telegram's (natively and in its Flatpak), Steam's web
    // view, NVIDIA's shaders, Cargo's index and clones, Gradle's
    // distributions, nvm's downloads, npx's packages.
    cache("game-media-caches", ".local/share/TelegramDesktop/tdata/user_data/cache/0/0A1B2C");
    // key_datas and D877F783D5D3EF8C/maps lie in the same tdata folder and are kept, so the
    // cleaned places are the cache and media_cache folders, not tdata.
    cache("game-media-caches", ".local/share/TelegramDesktop/tdata/user_data/media_cache/1/3D4E5F");
    cache("game-media-caches", ".local/share/TelegramDesktop/tdata/user_data#2/media_cache/2/6A7B8C");
    cache("game-media-caches", ".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache/0/9D");
    // htmlcache is not cleaned as a whole, since Default/Cookies inside it is kept; its Cache and
    // GPUCache folders are.
    cache("game-media-caches", ".local/share/Steam/config/htmlcache/Cache/Cache_Data/f_000001");
    cache("game-media-caches", ".local/share/Steam/config/htmlcache/GPUCache/data_0");
    cache("user-caches", ".nv/GLCache/3f2e1d/0c1b/a9b8c7.toc");
    cache("cargo-cache", ".cargo/registry/index/index.crates.io-6f17d22bba15001f/.cache/se/rd/serde");
    // The clone under git/db is disposable, while the checkout of the same serde-1a2b3c4d5e6f name
    // under git/checkouts is kept.
    cache("cargo-cache", ".cargo/git/db/serde-1a2b3c4d5e6f/HEAD");
    cache("gradle-cache", ".gradle/wrapper/dists/gradle-8.5-bin/5t6u7v/gradle-8.5-bin.zip");
    cache("developer-tool-caches", ".nvm/.cache/bin/node-v20.11.0-linux-x64/node-v20.11.0-linux-x64.tar.xz");
    cache("npm-cache", ".npm/_npx/1a2b3c4d5e6f7a8b/package.json");
    // Beside models in cache folders: what is not one is still a cache.
    cache("user-caches", ".cache/voice-app/http/0a1b");
    // A .bin file alone does not make a model: this one goes, while pytorch_model.bin beside a
    // config.json and a tokenizer.json, and ggml-base.en.bin in a models folder, are kept.
    cache("user-caches", ".cache/blob-app/blob.bin");
    // Slack's own web cache, in Chromium's shape, makes its folder a
    // Chromium program's, and so its logs its logs.
    blockCache("desktop-app-web-caches", ".config/Slack/GPUCache");

    // A designer's and video editor's: Electron apps' partitions (natively
    // and in a Snap), OBS's browser sources, editing and meeting programs'
    // logs and crash logs, Firefox's minidumps, CUDA's kernels and an old
    // fontconfig cache.
    for (const std::string app : { ".config/Ferdium", "snap/ferdium/42/.config/Ferdium" }) {
        // Written through keep in the middle of the caches, so made.kept already has entries when
        // the long list below is added. Each app also gets 15 disposable files: three simple
        // caches make 9 and two block-file ones 6.
        keep(app + "/Local State");
        simpleCache("desktop-app-web-caches", app + "/Cache/Cache_Data");
        simpleCache("desktop-app-web-caches", app + "/Partitions/service-1a2b/Cache/Cache_Data");
        simpleCache("desktop-app-web-caches", app + "/Partitions/service-1a2b/Code Cache/js");
        blockCache("desktop-app-web-caches", app + "/Partitions/service-1a2b/GPUCache");
        blockCache("desktop-app-web-caches", app + "/Partitions/service-1a2b/DawnWebGPUCache");
    }
    simpleCache("desktop-app-web-caches", ".config/teams-for-linux/Partitions/teams-4-linux/Cache/Cache_Data");
    // Cookies in this same folder and the scenes under obs-studio/basic are kept, so just the
    // Cache and GPUCache folders of obs-browser are places to clean.
    simpleCache("desktop-app-web-caches", ".config/obs-studio/plugin_config/obs-browser/Cache/Cache_Data");
    blockCache("desktop-app-web-caches", ".config/obs-studio/plugin_config/obs-browser/GPUCache");
    cache("user-logs", ".config/obs-studio/logs/2026-01-02 10-00-00.txt");
    cache("user-logs", ".config/obs-studio/profiler_data/2026-01-02 10-00-00.csv.gz");
    cache("user-logs", ".local/share/DaVinciResolve/logs/ResolveDebug.txt");
    cache("user-logs", ".zoom/logs/zoom_stdout_stderr.log");
    cache("user-logs", ".var/app/us.zoom.Zoom/.zoom/logs/zoomapp.log");
    // This log lies directly in .local/share, and the krita folder beside it holds kept brushes,
    // so the file itself is the cleaned place.
    cache("user-logs", ".local/share/krita.log");
    cache("user-logs", ".var/app/org.kde.krita/data/krita.log");
    cache("user-logs", ".local/share/DisplayCAL/logs/DisplayCAL.log");
    cache("diagnostic-reports", ".config/GIMP/2.10/CrashLog/gimp-crash-1767348000.txt");
    cache("diagnostic-reports", ".var/app/org.gimp.GIMP/config/GIMP/2.10/CrashLog/gimp-crash-1767348600.txt");
    // These lie inside a browser profile next to logins, cookies and history, which are kept;
    // minidumps is the one folder of that profile that goes.
    cache("diagnostic-reports", ".mozilla/firefox/abcd1234.default-release/minidumps/0a1b-2c3d.dmp");
    cache("diagnostic-reports", ".mozilla/firefox/abcd1234.default-release/minidumps/0a1b-2c3d.extra");
    cache("user-caches", ".nv/ComputeCache/9/a/f0e1d2c3");
    cache("user-caches", ".fontconfig/c0ffee-le64.cache-7");
    // A scientist's and system administrator's: conda's and mamba's
    // packages, minikube's downloads and logs, TeX Live's font caches,
    // Docker Desktop's, VirtualBox's and RStudio's logs, MATLAB's crash
    // dumps and Java log, Ansible's temporary files.
    cache("developer-tool-caches", "miniconda3/pkgs/numpy-1.26.4-py311h64a7726_0/info/index.json");
    // A package can be there twice, unpacked as a folder and packed as a .conda file, and both
    // count. The environment under envs and the base installation's bin and conda-meta are kept.
    cache("developer-tool-caches", "miniconda3/pkgs/numpy-1.26.4-py311h64a7726_0.conda");
    cache("developer-tool-caches", "micromamba/pkgs/xtensor-0.24.7-h00ab1b0_0.conda");
    cache("developer-tool-caches", ".conda/pkgs/urls.txt");
    cache("developer-tool-caches", ".minikube/cache/iso/amd64/minikube-v1.32.0-amd64.iso");
    cache("developer-tool-caches", ".minikube/cache/images/amd64/registry.k8s.io/pause_3.9");
    cache("user-logs", ".minikube/logs/lastStart.txt");
    // Two folders inside texmf-var are cleaned, not texmf-var itself; texmf-config beside it holds
    // settings and is kept.
    cache("developer-tool-caches", ".texlive2022/texmf-var/luatex-cache/generic/fonts/otl/lmroman10-regular.luc");
    cache("developer-tool-caches", ".texlive2022/texmf-var/fonts/pk/ljfour/public/cm/cmr10.600pk");
    cache("user-logs", ".docker/desktop/log/host/com.docker.backend.log");
    // Rotated logs end in a number, so a test for .log at the end would miss VBox.log.1. The .vdi
    // and .vbox files one level up are the machine and are kept.
    cache("user-logs", "VirtualBox VMs/Ubuntu 24.04/Logs/VBox.log");
    cache("user-logs", "VirtualBox VMs/Ubuntu 24.04/Logs/VBox.log.1");
    cache("user-logs", ".config/VirtualBox/VBoxSVC.log");
    cache("user-logs", ".config/VirtualBox/VBoxSVC.log.2");
    cache("user-logs", ".local/share/rstudio/log/rsession-me.log");
    cache("diagnostic-reports", "matlab_crash_dump.12345-1");
    cache("user-logs", "java.log.12345");
    cache("developer-tool-caches", ".ansible/tmp/ansible-local-4242abcd/tmp0a1b/setup.py");

    // These are the traps: user data whose path looks like a cache, lies beside one or shares a
    // name with one, next to everyday files. The commas matter, since two string literals without
    // one between them are joined into a single path; the Gallery/ and still.dpx pair uses just
    // that to wrap a long path.
    for (const char* relative : {
             // A Chromium profile's data is never a cache, whatever its
             // shape; nor is a cache's look-alike outside a Chromium
             // program's folder, or chat logs of a program that is not one.
             ".config/Element/Local State",
             ".config/Element/Preferences",
             ".config/Element/Local Storage/leveldb/000003.log",
             ".config/Element/IndexedDB/https_app.element.io_0.indexeddb.leveldb/000003.log",
             ".config/Element/Service Worker/Database/000003.log",
             ".config/Element/Service Worker/CacheStorage/0a1b/index",
             ".config/Element/Service Worker/CacheStorage/0a1b/index-dir/the-real-index",
             ".config/Element/Service Worker/ScriptCache/index",
             ".config/Element/Service Worker/ScriptCache/index-dir/the-real-index",
             ".config/Element/databases/Databases.db",
             ".config/Element/Session Storage/CURRENT",
             ".config/Element/Crashpad/settings.dat",
             ".config/teams-for-linux/Preferences",
             ".var/app/org.signal.Signal/config/Signal/Local State",
             ".var/app/org.signal.Signal/config/Signal/sql/db.sqlite",
             "snap/postman/210/.config/Postman/Preferences",
             ".config/thorium/Local State",
             ".config/thorium/Default/Preferences",
             ".config/thorium/Default/History",
             ".config/obsidian/Local State",
             ".config/obsidian/Cache/notes.md",
             ".config/Slack/Local State",
             ".config/not-chromium/GPUCache/index",
             ".config/not-chromium/GPUCache/data_0",
             ".config/hexchat/logs/Libera/#debian.log",
             ".local/state/nvim/shada/main.shada",
             ".local/state/wireplumber/restore-stream",
             ".gradle/daemon/8.5/registry.bin",
             ".gradle/gradle.properties",
             ".var/app/com.obsproject.Studio/config/obs-studio/basic/scenes/Untitled.json",
             ".mozilla/firefox/Crash Reports/InstallTime20260101",
             ".local/share/TelegramDesktop/tdata/key_datas",
             ".local/share/TelegramDesktop/tdata/D877F783D5D3EF8C/maps",
             ".cargo/config.toml",
             ".cargo/bin/cargo-watch",
             ".cargo/git/checkouts/serde-1a2b3c4d5e6f/abc1234/Cargo.toml",
             ".nvm/versions/node/v20.11.0/bin/node",
             ".m2/repository/org/slf4j/slf4j-api/2.0.9/slf4j-api-2.0.9.jar",
             "go/pkg/mod/golang.org/x/text@v0.14.0/go.mod",
             "Projects/app/build.log",
             "Documents/Letters/letter.odt",
             "Pictures/Holidays/beach.jpg",
             "Music/song.ogg",
             "Projects/app/src/main.go",
             "Projects/app/.git/HEAD",
             "Projects/web/node_modules/left-pad/index.js",
             ".bashrc",
             ".ssh/id_ed25519",
             ".ssh/known_hosts",
             ".gnupg/pubring.kbx",
             ".config/google-chrome/Local State",
             ".config/google-chrome/Default/Preferences",
             ".config/google-chrome/Default/History",
             ".config/google-chrome/Default/Cookies",
             ".config/google-chrome/Default/Login Data",
             ".config/google-chrome/Default/Bookmarks",
             ".config/google-chrome/Default/Extensions/aapocclcgogkmnckokdopfmhonfmgoek/0.10/manifest.json",
             ".config/chromium/Default/Preferences",
             ".mozilla/firefox/profiles.ini",
             ".mozilla/firefox/abcd1234.default-release/places.sqlite",
             ".mozilla/firefox/abcd1234.default-release/cookies.sqlite",
             ".mozilla/firefox/abcd1234.default-release/logins.json",
             ".mozilla/firefox/abcd1234.default-release/prefs.js",
             ".config/Code/User/settings.json",
             ".config/Code/User/globalStorage/state.vscdb",
             ".vscode/extensions/ms-python.python-2026.1.0/package.json",
             ".config/Slack/Local Storage/leveldb/000003.log",
             ".config/Slack/storage/root-state.json",
             ".local/share/Steam/steamapps/common/Game/game.bin",
             ".local/share/Steam/steamapps/appmanifest_228980.acf",
             ".local/share/Steam/userdata/1234/config/localconfig.vdf",
             ".local/share/Steam/config/config.vdf",
             ".local/share/Steam/config/htmlcache/Default/Cookies",
             ".minecraft/saves/World/level.dat",
             ".minecraft/options.txt",
             ".local/share/keyrings/login.keyring",
             ".local/share/applications/org.example.App.desktop",
             ".local/share/recently-used.xbel",
             ".local/share/Trash/files/old letter.txt",
             ".local/share/Trash/info/old letter.txt.trashinfo",
             ".config/VexoCleaner/VexoCleaner.json",
             ".config/BraveSoftware/Brave-Browser-Beta/Default/Bookmarks",
             ".config/VSCodium/User/settings.json",
             ".var/app/org.gnome.Builder/data/gnome-builder/projects.gvariant",
             ".var/app/org.gnome.Builder/config/glib-2.0/settings/keyfile",
             ".var/app/org.gnome.Builder/.local/state/history",
             ".var/app/com.google.Chrome/config/google-chrome/Default/Preferences",
             ".var/app/com.google.Chrome/config/google-chrome/Default/Login Data",
             ".var/app/org.mozilla.firefox/.mozilla/firefox/x1y2.default/places.sqlite",
             "snap/spotify/84/.config/spotify/prefs",
             "snap/spotify/common/.local/share/spotify/offline.bnk",
             "snap/firefox/common/.mozilla/firefox/z9.default/logins.json",
             "snap/code/174/.config/Code/User/settings.json",
             ".local/share/xorg/notes.txt",
             // The designer's: an Electron partition's own data, OBS's
             // browser cookies and scenes, the editing programs' projects,
             // databases, backups and autosaves, and projects named like
             // caches; desktop metadata and fonts.
             ".config/Ferdium/Partitions/service-1a2b/Local Storage/leveldb/000003.log",
             ".config/Ferdium/Partitions/service-1a2b/IndexedDB/https_web.whatsapp.com_0.indexeddb.leveldb/000003.log",
             ".config/Ferdium/Partitions/service-1a2b/Cookies",
             ".config/Ferdium/Partitions/service-1a2b/Service Worker/Database/000003.log",
             ".config/Ferdium/settings.json",
             ".config/obs-studio/plugin_config/obs-browser/Cookies",
             ".config/obs-studio/basic/scenes/Untitled.json",
             ".local/share/DaVinciResolve/Resolve Disk Database/Resolve Projects/Users/guest/Projects/Film/Project.db",
             ".local/share/DaVinciResolve/Resolve Disk Database/Resolve Projects/Users/guest/Projects/Film/Gallery/"
             "still.dpx",
             ".local/share/DaVinciResolve/Resolve Project Backups/Film/Film_2026-01-02.drp",
             ".local/share/DaVinciResolve/LUT/Film/look.cube",
             ".zoom/data/zoomus.enc.db",
             ".zoom/data/VirtualBkgnd_Custom/beach.png",
             ".local/share/krita/brushes/ink.gbr",
             "krita-4242-document_0-autosave.kra",
             "Pictures/Drawings/.portrait.kra-autosave.kra",
             "Pictures/Drawings/portrait.kra~",
             ".var/app/org.kde.krita/data/krita/paintoppresets/pencil.kpp",
             ".local/share/kdenlive/.backup/film-2026-01-02.kdenlive",
             "Videos/Film/Film.kdenlive.backup",
             "Videos/Film/Cache/proxy/clip-0001.mkv",
             "Videos/renders/tmp/frame-0001.png",
             "Projects/website/cache/page.html",
             "Projects/blender/cache_fluid_a1b2/data/fluid_data_0001.vdb",
             "Projects/blender/blendcache_scene/cloth_000001_00.bphys",
             ".config/GIMP/2.10/gimprc",
             ".local/share/DisplayCAL/storage/display.icc",
             ".local/share/gvfs-metadata/home",
             ".local/share/fonts/Inter-Regular.ttf",
             ".fonts/Brush-Script.otf",
             ".mozilla/firefox/abcd1234.default-release/sessionstore.jsonlz4",
             // The scientist's: environments, the base installation,
             // machines and their disks, settings and work.
             "miniconda3/envs/analysis/lib/python3.11/site-packages/numpy/__init__.py",
             "miniconda3/bin/python3.11",
             "miniconda3/conda-meta/history",
             ".conda/environments.txt",
             ".minikube/profiles/minikube/config.json",
             ".minikube/machines/minikube/config.json",
             "texmf/tex/latex/local/mystyle.sty",
             ".texlive2022/texmf-config/tex/generic/config/language.dat",
             ".docker/config.json",
             "VirtualBox VMs/Ubuntu 24.04/Ubuntu 24.04.vdi",
             "VirtualBox VMs/Ubuntu 24.04/Ubuntu 24.04.vbox",
             ".config/VirtualBox/VirtualBox.xml",
             ".config/rstudio/rstudio-prefs.json",
             "Documents/MATLAB/analysis.m",
             ".ansible/collections/ansible_collections/community/general/MANIFEST.json",
             ".terraform.d/plugin-cache/registry.terraform.io/hashicorp/null/3.2.2/linux_amd64/terraform-provider-null",
             ".julia/environments/v1.10/Project.toml",
             ".thunderbird/a1b2.default-release/Mail/Local Folders/Inbox",
         })
        keep(relative);
    // Where Terraform's plugin cache is: inside a cleaned place.
    std::ofstream(home / ".terraformrc") << "plugin_cache_dir = \"$HOME/.cache/terraform/plugins\"\n";
    made.kept.push_back(".terraformrc");
    // User data that programs keep in cache folders, and a running
    // Flatpak's /tmp.
    for (const char* relative : {
             ".cache/ibus/libpinyin/user_bigram.db",
             ".cache/sessions/xfce4-session-myhost:0",
             ".cache/keepassxc/keepassxc.ini",
             ".cache/JetBrains/IdeaIC2024.1/LocalHistory/changes.storageData",
             ".cache/pypoetry/virtualenvs/app-Xy12-py3.11/pyvenv.cfg",
             ".cache/huggingface/hub/models--bert-base/blobs/0a1b",
             ".cache/torch/hub/checkpoints/resnet50.pth",
             // Downloaded models: by the folder that holds them, and by
             // their kind wherever they are.
             ".cache/whisper/base.en.pt",
             ".cache/gpt4all/mistral-7b-instruct.Q4_0.gguf",
             ".cache/voice-app/models/encoder.onnx",
             ".cache/voice-app/models/vocab.txt",
             ".cache/diffusion-app/sd/v1-5-pruned.ckpt",
             ".cache/embed-app/minilm/pytorch_model.bin",
             ".cache/embed-app/minilm/config.json",
             ".cache/embed-app/minilm/tokenizer.json",
             ".var/app/org.gnome.Builder/cache/llm/weights/model.safetensors",
             ".cache/Buzz/models/ggml-base.en.bin",
             ".cache/mlc-llm/Llama-3-8B-q4f16_1-MLC/params_shard_0.bin",
             ".cache/mlc-llm/Llama-3-8B-q4f16_1-MLC/mlc-chat-config.json",
             // Automatic saves and recovery copies, by their names.
             ".cache/inkscape/automatic-save-drawing_2024-05-01.svg",
             ".cache/text-editor/backup/notes.txt.autosave",
             ".var/app/org.godotengine.Godot/cache/godot/project/crash-recovery.tscn",
             ".var/app/org.keepassxc.KeePassXC/cache/keepassxc/keepassxc.ini",
             ".var/app/org.gnome.Builder/cache/tmp/builder-socket-dir/state",
             // What projects link into: renv's package cache and the
             // Terraform plugin cache ~/.terraformrc names.
             ".cache/R/renv/cache/v5/R-4.3/x86_64-pc-linux-gnu/dplyr/1.1.4/0a1b2c3d/dplyr/DESCRIPTION",
             ".cache/terraform/plugins/registry.terraform.io/hashicorp/aws/5.31.0/linux_amd64/terraform-provider-aws",
         }) {
        // Writes like keep but into a list of its own. A file such as .cache/whisper/base.en.pt
        // lies below a cleaned location, so a snapshot from contentsOutside that leaves those
        // places out would not notice its loss; a test has to look for these paths themselves.
        writeBytes(home / relative, nextSize());
        made.keptInCaches.push_back(relative);
    }
    // Snap's link to the revision in use is not a second copy.
    fs::create_directory_symlink("84", home / "snap/spotify/current");
    // The target is relative, so current leads to snap/spotify/84, which the files above have
    // already created together with the folder this link needs. The link counts as kept: cleaning
    // must leave it.
    made.kept.push_back("snap/spotify/current");
    // Valve's package links these to the real folder.
    fs::create_directories(home / ".steam");
    // These targets are absolute, unlike the snap's, and .steam had to be created first because a
    // link does not create its parent. A scan that followed them would meet each cache file under
    // .local/share/Steam three times.
    fs::create_directory_symlink(home / ".local/share/Steam", home / ".steam/steam");
    fs::create_directory_symlink(home / ".local/share/Steam", home / ".steam/root");
    made.kept.push_back(".steam/steam");
    made.kept.push_back(".steam/root");

    // The assignment replaces the whole list, so it has to come before the loops that append to
    // it. Entries are files or folders relative to the home, without a slash at the end, the form
    // contentsOutside compares with. .cache stands for everything below it, whereas in .config the
    // places are listed folder by folder because settings and logins lie between them.
    made.cleanedLocations = { ".cache", ".config/google-chrome/Default/GPUCache", ".config/google-chrome/GrShaderCache",
        ".config/google-chrome/Crash Reports/completed", ".config/chromium/Default/GPUCache", ".config/Code/Cache",
        ".config/Code/CachedData", ".config/Code/logs", ".config/Code/GPUCache", ".config/Code/CachedExtensionVSIXs",
        ".config/Slack/Cache", ".local/share/Steam/appcache", ".local/share/Steam/depotcache",
        ".local/share/Steam/logs", ".local/share/Steam/steamapps/shadercache", ".minecraft/webcache2",
        ".minecraft/logs", ".local/share/pnpm/store", ".npm/_cacache", ".cargo/registry/cache", ".thumbnails",
        ".pnpm-store", ".local/share/xorg/Xorg.0.log", ".local/share/xorg/Xorg.0.log.old",
        ".config/BraveSoftware/Brave-Browser-Beta/Default/Code Cache",
        ".config/BraveSoftware/Brave-Browser-Nightly/Default/GPUCache", ".config/microsoft-edge-beta/ShaderCache",
        ".config/VSCodium/Cache", ".config/VSCodium/Code Cache", ".config/VSCodium/CachedData",
        ".var/app/org.gnome.Builder/cache", ".var/app/com.spotify.Client/.cache", ".var/app/com.google.Chrome/cache",
        ".var/app/com.google.Chrome/config/google-chrome/Default/GPUCache", ".var/app/org.mozilla.firefox/cache",
        ".var/app/com.vscodium.codium/config/VSCodium/Cache", ".var/app/org.keepassxc.KeePassXC/cache",
        "snap/spotify/84/.cache", "snap/spotify/common/.cache", "snap/firefox/common/.cache",
        "snap/code/174/.config/Code/CachedData" };
    for (const std::string app : { ".config/Element", ".config/teams-for-linux",
             ".var/app/org.signal.Signal/config/Signal", "snap/postman/210/.config/Postman" }) {
        // Four apps with eight folders each add 32 entries. The app folder itself is not one of
        // them, since kept data such as Preferences or Local State lies directly in it. "/Cache"
        // covers the deeper Cache_Data, and "/Code Cache" the js folder.
        for (const char* folder :
            { "/Cache", "/Code Cache", "/GPUCache", "/DawnCache", "/GrShaderCache", "/logs", "/Crashpad/completed",
                "/Crashpad/pending" })
            made.cleanedLocations.push_back(app + folder);
    }
    // Single files are named where a folder also holds something to keep, as with lsp.log under
    // nvim or VBoxSVC.log beside VirtualBox.xml. A place missing from this list would make its
    // clean-up look like damage when snapshots are compared; one too many would hide real damage.
    for (const char* location : { ".config/thorium/Default/Code Cache", ".config/thorium/Default/GPUCache",
             ".config/thorium/GrShaderCache", ".config/thorium/Crash Reports/pending",
             ".config/thorium/Crash Reports/submitted", ".local/state/nvim/lsp.log", ".local/state/nvim/conform.log.old",
             ".config/Slack/logs", ".gradle/daemon/8.5/daemon-4242.out.log", ".xsession-errors", ".xsession-errors.old",
             ".var/app/com.obsproject.Studio/config/obs-studio/logs", ".local/share/sddm/wayland-session.log",
             ".npm/_logs", ".config/google-chrome/Crash Reports/pending", ".mozilla/firefox/Crash Reports/pending",
             ".mozilla/firefox/Crash Reports/submitted", ".config/obs-studio/crashes", "hs_err_pid4242.log",
             "java_error_in_idea_777.log", ".local/share/TelegramDesktop/tdata/user_data/cache",
             ".local/share/TelegramDesktop/tdata/user_data/media_cache",
             ".local/share/TelegramDesktop/tdata/user_data#2/media_cache",
             ".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache",
             ".local/share/Steam/config/htmlcache/Cache", ".local/share/Steam/config/htmlcache/GPUCache",
             ".nv/GLCache", ".cargo/registry/index", ".cargo/git/db", ".gradle/wrapper/dists", ".nvm/.cache",
             ".npm/_npx", ".config/Slack/GPUCache",
             ".config/teams-for-linux/Partitions/teams-4-linux/Cache",
             ".config/obs-studio/plugin_config/obs-browser/Cache", ".config/obs-studio/plugin_config/obs-browser/GPUCache",
             ".config/obs-studio/logs", ".config/obs-studio/profiler_data", ".local/share/DaVinciResolve/logs",
             ".zoom/logs", ".var/app/us.zoom.Zoom/.zoom/logs", ".local/share/krita.log",
             ".var/app/org.kde.krita/data/krita.log", ".local/share/DisplayCAL/logs", ".config/GIMP/2.10/CrashLog",
             ".var/app/org.gimp.GIMP/config/GIMP/2.10/CrashLog", ".mozilla/firefox/abcd1234.default-release/minidumps",
             ".nv/ComputeCache", ".fontconfig/c0ffee-le64.cache-7", "miniconda3/pkgs", "micromamba/pkgs", ".conda/pkgs",
             ".minikube/cache", ".minikube/logs", ".texlive2022/texmf-var/luatex-cache",
             ".texlive2022/texmf-var/fonts/pk", ".docker/desktop/log", "VirtualBox VMs/Ubuntu 24.04/Logs/VBox.log",
             "VirtualBox VMs/Ubuntu 24.04/Logs/VBox.log.1", ".config/VirtualBox/VBoxSVC.log",
             ".config/VirtualBox/VBoxSVC.log.2", ".local/share/rstudio/log", "matlab_crash_dump.12345-1",
             "java.log.12345", ".ansible/tmp" })
        made.cleanedLocations.emplace_back(location);
    // The same two folders as in the loop that planted these apps; the two loops have to change
    // together.
    for (const std::string app : { ".config/Ferdium", "snap/ferdium/42/.config/Ferdium" }) {
        // Five places for each app, one for each cache planted there, so ten in all. Cookies,
        // Local Storage and IndexedDB in the same partition are kept, so the partition itself is
        // not a place.
        for (const char* folder : { "/Cache", "/Partitions/service-1a2b/Cache", "/Partitions/service-1a2b/Code Cache",
                 "/Partitions/service-1a2b/GPUCache", "/Partitions/service-1a2b/DawnWebGPUCache" })
            made.cleanedLocations.push_back(app + folder);
    }
    return made;
}

// A snapshot for comparing with another: the key is the path relative to `home`, the value the
// file's full contents or, for a link, where it points. Folders get no entry, so an empty folder
// that appears or vanishes goes unseen. With nothing in `excluded` the whole home is taken.
std::map<std::string, std::string> contentsOutside(const fs::path& home, const std::vector<std::string>& excluded)
{
    std::map<std::string, std::string> contents;
    const auto isExcluded = [&excluded](const std::string& relative) {
        for (const std::string& folder : excluded) {
            // The slash keeps a name that merely begins alike from matching:
            // .local/share/xorg/Xorg.0.log excludes itself but not Xorg.0.log.old, and
            // .config/Code/Cache leaves .config/Code/CachedData in, which is why such places are
            // listed one by one.
            if (relative == folder || relative.starts_with(folder + "/"))
                return true;
        }
        return false;
    };
    // The iterator is stepped by hand because disable_recursion_pending is called on it, which a
    // range-based loop would hide. By default it does not go into linked folders, so .steam/steam
    // gives one entry and not a second copy of the tree.
    for (auto entry = fs::recursive_directory_iterator(home); entry != fs::recursive_directory_iterator(); ++entry) {
        const std::string relative = entry->path().lexically_relative(home).string();
        if (isExcluded(relative)) {
            // The children of an excluded folder would be excluded too, one by one, so this just
            // spares the walk through them. It has to be set before the next ++entry, which is the
            // step that would go down.
            entry.disable_recursion_pending();
            continue;
        }
        // Links are tested first, as is_regular_file follows them: a link to a file would
        // otherwise be recorded as that file's contents. The snap link gives "-> 84". Sockets and
        // other special files match neither branch and are left out.
        if (entry->is_symlink())
            contents[relative] = "-> " + fs::read_symlink(entry->path()).string();
        else if (entry->is_regular_file())
            contents[relative] = readText(entry->path());
    }
    return contents;
}

} // namespace vexo::test
