// The long pattern lists of the catalog: one written out, two generated.
#include "core/engine/catalog/EngineCatalog.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vexo::EngineCatalog {

const std::vector<std::string>& developerCachePaths()
{
    static const std::vector<std::string> paths {
        ".cache/uv",
        ".cache/puppeteer",
        ".cache/electron",
        ".cache/node-gyp",
        ".cache/prisma",
        ".cache/typescript",
        ".cache/ruff",
        ".cache/mypy",
        ".cache/pre-commit",
        ".cache/webpack",
        ".cache/vite",
        ".cache/eslint",
        ".cache/prettier",
        ".cache/terraform",
        ".cache/zig",
        ".cache/bazel",
        ".cache/curl",
        ".cache/wget",
        ".cache/gitlab-runner",
        ".bun/install/cache",
        ".yarn/cache",
        ".node-gyp",
        ".tnpm/_cacache",
        ".turbo/cache",
        ".parcel-cache",
        ".vite/cache",
        ".android/cache",
        ".android/build-cache",
        ".expo/android-apk-cache",
        ".expo/expo-go",
        ".expo/ios-simulator-app-cache",
        ".expo/native-modules-cache",
        ".expo/schema-cache",
        ".expo/template-cache",
        ".expo/versions-cache",
        ".docker/buildx/cache",
        ".cpan/build",
        ".rbenv/cache",
        ".pyenv/cache",
        ".opam/download-cache",
        ".hex/cache",
        ".composer/cache",
        ".bundle/cache",
        ".gem/specs",
        ".kube/cache",
        ".oh-my-zsh/cache",
        ".azure/logs",
        ".config/gcloud/logs",
        ".circleci/cache",
        ".vagrant.d/tmp",
    };
    return paths;
}

const std::vector<std::string>& chromiumCachePaths()
{
    static const std::vector<std::string> paths = [] {
        constexpr std::array<std::string_view, 13> browserRoots { "Google/Chrome", "Google/Chrome Beta",
            "Google/Chrome Canary", "Chromium", "Microsoft Edge", "BraveSoftware/Brave-Browser", "Arc/User Data",
            "Vivaldi", "Yandex/YandexBrowser", "QQBrowser3", "Dia/User Data", "net.imput.helium",
            "com.operasoftware.Opera" };
        // Kept per profile: the "*" matches every profile folder of the browser.
        constexpr std::array<std::string_view, 7> profileCaches { "Code Cache", "GPUCache", "DawnCache",
            "DawnGraphiteCache", "DawnWebGPUCache", "GraphiteDawnCache", "GrShaderCache" };
        constexpr std::array<std::string_view, 7> browserCaches { "GrShaderCache", "ShaderCache", "GraphiteDawnCache",
            "GPUPersistentCache", "component_crx_cache", "extensions_crx_cache", "Crashpad/completed" };

        std::vector<std::string> generated;
        for (std::string_view root : browserRoots) {
            const std::string base = "Library/Application Support/" + std::string(root);
            for (std::string_view name : profileCaches)
                generated.push_back(base + "/*/" + std::string(name));
            for (std::string_view name : browserCaches)
                generated.push_back(base + "/" + std::string(name));
        }
        generated.emplace_back("Library/Application Support/Google/GoogleUpdater/crx_cache");
        return generated;
    }();
    return paths;
}

const std::vector<std::string>& desktopAppCachePaths()
{
    static const std::vector<std::string> paths = [] {
        constexpr std::array<std::string_view, 10> apps { "Slack", "discord", "legcord", "Microsoft/Teams", "Claude",
            "Antigravity", "Qoder", "CodeBuddy CN", "Filo/production", "mihomo-party" };
        constexpr std::array<std::string_view, 5> appCaches { "Cache", "Code Cache", "GPUCache", "DawnGraphiteCache",
            "DawnWebGPUCache" };
        constexpr std::array<std::string_view, 5> editors { "Code", "Cursor", "Windsurf", "Qoder", "CodeBuddy CN" };
        constexpr std::array<std::string_view, 6> editorCaches { "Cache", "Code Cache", "GPUCache", "CachedData",
            "CachedExtensionVSIXs", "logs" };

        std::vector<std::string> generated;
        auto appendOnce = [&generated](std::string path) {
            // Some folders are both an app and an editor: the first place wins.
            if (std::find(generated.begin(), generated.end(), path) == generated.end())
                generated.push_back(std::move(path));
        };
        for (std::string_view app : apps) {
            for (std::string_view name : appCaches)
                appendOnce("Library/Application Support/" + std::string(app) + "/" + std::string(name));
        }
        for (std::string_view editor : editors) {
            for (std::string_view name : editorCaches)
                appendOnce("Library/Application Support/" + std::string(editor) + "/" + std::string(name));
        }
        appendOnce("Library/Application Support/Zed/node/cache");
        return generated;
    }();
    return paths;
}

} // namespace vexo::EngineCatalog
