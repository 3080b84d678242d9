#include "app/platform/linux/JsonSettingsFormat.h"
#include "app/platform/linux/SettingsUserDefaults.h"
#include "support/FileFixtures.h"
#include "support/Processes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vexo {
namespace {

QString settingsFile(const test::TempDir& dir)
{
    return QString::fromStdString((dir.path() / "config" / "VexoCleaner" / "VexoCleaner.json").string());
}

TEST(SettingsStore, KeepsEveryValueTypeAcrossAFile)
{
    test::TempDir dir;
    const QString path = settingsFile(dir);
    {
        SettingsUserDefaults store(path);
        store.setValue(QStringLiteral("flag"), true);
        store.setValue(QStringLiteral("count"), qint64 { 9'007'199'254'740'993 }); // above 2^53
        store.setValue(QStringLiteral("limit"), 30);
        store.setValue(QStringLiteral("text"), QStringLiteral("30"));
        store.setValue(QStringLiteral("ids"), QStringList { QStringLiteral("b"), QStringLiteral("ä") });
        store.setValue(QStringLiteral("fraction"), 2.5);
        store.sync();
    }
    SettingsUserDefaults reopened(path);
    EXPECT_EQ(reopened.boolValue(QStringLiteral("flag")), true);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("count")), 9'007'199'254'740'993);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("limit")), 30);
    EXPECT_EQ(
        reopened.stringListValue(QStringLiteral("ids")), (QStringList { QStringLiteral("b"), QStringLiteral("ä") }));
    EXPECT_EQ(reopened.value(QStringLiteral("fraction")).toDouble(), 2.5);
    // Text stays text, so it does not pass for a number or a Boolean.
    EXPECT_EQ(reopened.value(QStringLiteral("text")), QVariant(QStringLiteral("30")));
    EXPECT_EQ(reopened.integerValue(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(reopened.boolValue(QStringLiteral("limit")), std::nullopt);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("flag")), std::nullopt);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("fraction")), std::nullopt);
    EXPECT_EQ(reopened.stringListValue(QStringLiteral("text")), std::nullopt);
    EXPECT_FALSE(reopened.value(QStringLiteral("missing")).isValid());
}

TEST(SettingsStore, AFileKeptAsALinkIsWrittenWhereItLeads)
{
    // A dotfiles manager keeps the settings file as a link into its repository.
    test::TempDir dir;
    const QString path = settingsFile(dir);
    const auto managed = dir.writeFile("dotfiles/vexo.json", "{\n    \"historyLimit\": 25\n}\n");
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()).parent_path());
    std::filesystem::create_symlink("../../dotfiles/vexo.json", path.toStdString());
    {
        SettingsUserDefaults store(path);
        EXPECT_EQ(store.integerValue(QStringLiteral("historyLimit")), 25);
        store.setValue(QStringLiteral("verboseClean"), true);
        store.sync();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(path.toStdString()));
    EXPECT_NE(test::readText(managed).find("\"verboseClean\": true"), std::string::npos);
    SettingsUserDefaults reopened(path);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("historyLimit")), 25);
    EXPECT_EQ(reopened.boolValue(QStringLiteral("verboseClean")), true);
}

TEST(SettingsStore, SettingsWrittenBySeveralProcessesAreAllKept)
{
    // Copies of the program each storing its own settings at the same time.
    test::TempDir dir;
    const QString path = settingsFile(dir);
    constexpr int processCount = 3;
    constexpr int perProcess = 15;
    EXPECT_TRUE(test::runInProcesses(processCount, [&path](int process) {
        SettingsUserDefaults store(path);
        for (int i = 0; i < perProcess; ++i) {
            store.setValue(QStringLiteral("key-%1-%2").arg(process).arg(i), i);
            store.sync();
        }
        return true;
    }));
    SettingsUserDefaults reopened(path);
    for (int process = 0; process < processCount; ++process) {
        for (int i = 0; i < perProcess; ++i)
            EXPECT_EQ(reopened.integerValue(QStringLiteral("key-%1-%2").arg(process).arg(i)), i) << process << " " << i;
    }
}

TEST(SettingsStore, TotalsAddedBySeveralProcessesAreAllCounted)
{
    // Each copy of the program adds what its cleanups freed to the stored total.
    test::TempDir dir;
    const QString path = settingsFile(dir);
    {
        SettingsUserDefaults store(path);
        store.setValue(QStringLiteral("totalFreedBytes"), 1000);
        store.sync();
    }
    constexpr int processCount = 3;
    constexpr int perProcess = 20;
    EXPECT_TRUE(test::runInProcesses(processCount, [&path](int) {
        // Opened before the others write, as a window opened earlier would be.
        SettingsUserDefaults store(path);
        for (int i = 0; i < perProcess; ++i)
            store.addToInteger(QStringLiteral("totalFreedBytes"), 1);
        return true;
    }));
    EXPECT_EQ(
        SettingsUserDefaults(path).integerValue(QStringLiteral("totalFreedBytes")), 1000 + processCount * perProcess);
}

TEST(SettingsStore, WritesOneSortedJsonObject)
{
    test::TempDir dir;
    const QString path = settingsFile(dir);
    SettingsUserDefaults store(path);
    store.setValue(QStringLiteral("historyLimit"), 50);
    store.setValue(QStringLiteral("enabledCleanupTargets"), QStringList { QStringLiteral("logs") });
    store.setValue(QStringLiteral("verboseClean"), false);
    store.sync();

    const std::string written = test::readText(path.toStdString());
    EXPECT_EQ(written,
        "{\n"
        "    \"enabledCleanupTargets\": [\n"
        "        \"logs\"\n"
        "    ],\n"
        "    \"historyLimit\": 50,\n"
        "    \"verboseClean\": false\n"
        "}\n");
}

TEST(SettingsStore, ReadsAHandWrittenFileAndRejectsOtherDocuments)
{
    const auto parsed = JsonSettingsFormat::parse(
        R"({"historyLimit": "30", "requireBiometrics": true, "gone": null, "ids": ["a", 1]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->value(QStringLiteral("historyLimit")), QVariant(QStringLiteral("30")));
    EXPECT_EQ(parsed->value(QStringLiteral("requireBiometrics")), QVariant(true));
    EXPECT_FALSE(parsed->contains(QStringLiteral("gone")));
    EXPECT_EQ(parsed->value(QStringLiteral("ids")).typeId(), QMetaType::QVariantList);

    EXPECT_FALSE(JsonSettingsFormat::parse("[1, 2]"));
    EXPECT_FALSE(JsonSettingsFormat::parse("{\"unfinished\": "));
}

TEST(SettingsStore, AnUnreadableFileGivesNoValues)
{
    test::TempDir dir;
    dir.writeFile("broken.json", "{ not json");
    SettingsUserDefaults store(QString::fromStdString((dir.path() / "broken.json").string()));
    EXPECT_FALSE(store.value(QStringLiteral("historyLimit")).isValid());
}

} // namespace
} // namespace vexo
