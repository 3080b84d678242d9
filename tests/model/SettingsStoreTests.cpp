/*
 * Checks a settings store that keeps values in memory and shares one JSON file with other
 * processes through a lock file. A value set in the store reaches the file with sync, merged with
 * what others wrote meanwhile, while addToInteger writes by itself. If the lock cannot be taken,
 * the changes stay in the store, unsaved describes the problem, and a later write carries them
 * along. A file that cannot be read is moved aside under another name before a new one is written.
 * The tests mostly write through one store and read through a second one on the same path, which
 * proves that the values reached the disk.
 */
#include "app/platform/linux/JsonSettingsFormat.h"
#include "app/platform/linux/SettingsUserDefaults.h"
#include "support/FileFixtures.h"
#include "support/LockHolder.h"
#include "support/Processes.h"
#include "support/TempDir.h"

#include "core/platform/FileLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vexo {
namespace {

// Neither folder is created here, so in a test that does not make them the first write has to.
// Tests that put something at this path beforehand create the folders themselves.
QString settingsFile(const test::TempDir& dir)
{
    return QString::fromStdString((dir.path() / "config" / "VexoCleaner" / "VexoCleaner.json").string());
}

TEST(SettingsStore, KeepsEveryValueTypeAcrossAFile)
{
    test::TempDir dir;
    const QString path = settingsFile(dir);
    {
        // Ends with the inner scope, so the values below can come only from the file.
        SettingsUserDefaults store(path);
        store.setValue(QStringLiteral("flag"), true);
        // A double cannot hold this number; passing through one would bring back 9007199254740992.
        store.setValue(QStringLiteral("count"), qint64 { 9'007'199'254'740'993 }); // above 2^53
        store.setValue(QStringLiteral("limit"), 30);
        store.setValue(QStringLiteral("text"), QStringLiteral("30"));
        // The second text is not ASCII and checks that the encoding survives the file.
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
    // The typed readers do not convert: 30 is no Boolean, true is not 1, 2.5 is not cut to 2, and
    // a single text is not a list of one. They give nothing instead, which lets the caller fall
    // back to its default.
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
    // Written by hand, so the store has to keep a setting it did not store itself when it adds
    // another.
    const auto managed = dir.writeFile("dotfiles/vexo.json", "{\n    \"historyLimit\": 25\n}\n");
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()).parent_path());
    // The target is relative to the folder of the link, config/VexoCleaner, so two steps up lead
    // to the temporary folder that holds dotfiles.
    std::filesystem::create_symlink("../../dotfiles/vexo.json", path.toStdString());
    {
        SettingsUserDefaults store(path);
        EXPECT_EQ(store.integerValue(QStringLiteral("historyLimit")), 25);
        store.setValue(QStringLiteral("verboseClean"), true);
        store.sync();
    }
    // Putting a new file in place of the link would keep the settings but leave the managed file
    // out of date.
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
        // A store with the default wait can give up on a lock held elsewhere. This one gets a wait
        // of its own, because three processes queue for the same lock again and again.
        SettingsUserDefaults store(path, test::contendedLockWait);
        for (int i = 0; i < perProcess; ++i) {
            // The process number in the key keeps the processes apart, so 3 times 15 makes 45
            // different keys. A key can be missing only if one process wrote over another's.
            store.setValue(QStringLiteral("key-%1-%2").arg(process).arg(i), i);
            // Saving after each value makes the processes take turns on the file many times
            // instead of once.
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
        // A starting total other than zero shows that the additions build on what is stored.
        store.setValue(QStringLiteral("totalFreedBytes"), 1000);
        store.sync();
    }
    constexpr int processCount = 3;
    constexpr int perProcess = 20;
    EXPECT_TRUE(test::runInProcesses(processCount, [&path](int) {
        // Opened before the others write, as a window opened earlier would be.
        SettingsUserDefaults store(path, test::contendedLockWait);
        // Each call adds to the total in the file at that moment. Reading the total here and
        // storing a sum would lose what the others added in between. No sync is needed, since the
        // addition is written at once.
        for (int i = 0; i < perProcess; ++i)
            store.addToInteger(QStringLiteral("totalFreedBytes"), 1);
        return true;
    }));
    // 1000 plus 3 times 20 is 1060; a smaller number means that additions were lost.
    EXPECT_EQ(
        SettingsUserDefaults(path).integerValue(QStringLiteral("totalFreedBytes")), 1000 + processCount * perProcess);
}

TEST(SettingsStore, AFolderWhereQtKeepsItsSettingsLockDoesNotStopTheProgram)
{
    // Qt's own settings lock would wait for ever on this folder; the store
    // does not use it, and the folder stays as it is.
    test::TempDir dir;
    const QString path = settingsFile(dir);
    const std::filesystem::path qtLock = path.toStdString() + ".lock";
    std::filesystem::create_directories(qtLock);
    // Run in a child process because the alarm signal ends the process it reaches. If the store
    // waited on the folder, only the child would die and the test would fail instead of hanging.
    EXPECT_TRUE(test::runInProcesses(1, [&path](int) {
        ::alarm(20);
        SettingsUserDefaults store(path);
        store.setValue(QStringLiteral("verboseClean"), true);
        store.sync();
        // The child reports success only if the value was written.
        return !store.unsaved();
    }));
    EXPECT_EQ(SettingsUserDefaults(path).boolValue(QStringLiteral("verboseClean")), true);
    EXPECT_TRUE(std::filesystem::is_directory(qtLock));
}

TEST(SettingsStore, ALockThatCannotBeTakenKeepsTheChangesAndSaysSo)
{
    test::TempDir dir;
    const QString path = settingsFile(dir);
    // Asked from the lock class, so the test blocks the very path the store uses.
    const std::string lock = FileLock::lockFileOf(path.toStdString());
    const struct {
        const char* what;
        // The folder is given a child so that it is not empty; removing it later takes remove_all.
        void (*make)(const std::string& lock);
        // The error number the store has to report. Opening a folder for writing gives EISDIR.
        // ELOOP for the link shows that it is not followed, so no file is created where it points.
        int error;
    } cases[] = {
        { "a folder", [](const std::string& lock) { std::filesystem::create_directories(lock + "/kept"); }, EISDIR },
        { "a link whose file is gone",
            [](const std::string& lock) { std::filesystem::create_symlink(lock + "-gone", lock); }, ELOOP },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        // Clears the settings file and the item in the lock's place left by the case before.
        std::filesystem::remove_all(std::filesystem::path(path.toStdString()).parent_path());
        {
            SettingsUserDefaults store(path);
            store.setValue(QStringLiteral("totalFreedBytes"), 1000);
            store.sync();
        }
        // The first store may have left a lock file here, and neither a folder nor a link can be
        // made over it.
        std::filesystem::remove(lock);
        one.make(lock);
        {
            SettingsUserDefaults store(path);
            store.setValue(QStringLiteral("historyLimit"), 30);
            store.sync();
            // The sum counts the stored 1000 and is returned even though it could not be written.
            EXPECT_EQ(store.addToInteger(QStringLiteral("totalFreedBytes"), 5), 1005);
            const auto unsaved = store.unsaved();
            // Asserted because the lines below read through it.
            ASSERT_TRUE(unsaved);
            EXPECT_EQ(unsaved->filePath, path);
            EXPECT_EQ(unsaved->lockFile.toStdString(), lock);
            EXPECT_EQ(unsaved->lockError, one.error);
            // Kept in the store, not written.
            EXPECT_EQ(store.integerValue(QStringLiteral("historyLimit")), 30);
            // Compared byte for byte: neither the 30 nor the 1005 may show up while the lock
            // cannot be taken.
            EXPECT_EQ(test::readText(path.toStdString()), "{\n    \"totalFreedBytes\": 1000\n}\n");

            // Mended while the program runs: the next write takes everything.
            std::filesystem::remove_all(lock);
            store.setValue(QStringLiteral("verboseClean"), true);
            // Three changes are waiting by now: the limit, the addition and this one. One
            // successful write has to take them all and clear the report.
            store.sync();
            EXPECT_FALSE(store.unsaved());
        }
        const SettingsUserDefaults reopened(path);
        EXPECT_EQ(reopened.integerValue(QStringLiteral("historyLimit")), 30);
        EXPECT_EQ(reopened.integerValue(QStringLiteral("totalFreedBytes")), 1005);
        EXPECT_EQ(reopened.boolValue(QStringLiteral("verboseClean")), true);
    }
}

TEST(SettingsStore, ALockAnotherProcessHoldsCostsAFrameAndNoAddition)
{
    test::TempDir dir;
    const QString path = settingsFile(dir);
    {
        SettingsUserDefaults store(path);
        store.setValue(QStringLiteral("totalFreedBytes"), 1000);
        store.sync();
    }
    // Opened before the lock is taken, so it has read the total of 1000.
    SettingsUserDefaults store(path);
    {
        // Holds the lock until the end of this block; the addition after the block can take it.
        const test::LockHolder holder(path.toStdString());
        ASSERT_TRUE(holder.isHolding());
        EXPECT_EQ(store.addToInteger(QStringLiteral("totalFreedBytes"), 5), 1005);
        ASSERT_TRUE(store.unsaved());
        // EWOULDBLOCK means that someone else holds the lock, as opposed to the errors for an item
        // that cannot serve as a lock.
        EXPECT_EQ(store.unsaved()->lockError, EWOULDBLOCK);
        // Meanwhile the holder writes a total of its own.
        std::ofstream(path.toStdString(), std::ios::trunc) << "{\"totalFreedBytes\": 2000}";
    }
    // The addition waiting in the store goes onto the total as it now stands.
    EXPECT_EQ(store.addToInteger(QStringLiteral("totalFreedBytes"), 1), 2006);
    EXPECT_FALSE(store.unsaved());
    // 2000 from the holder, 5 from the waiting addition and 1 from the last make 2006. Writing the
    // store's own sum of 1006 would have wiped out the holder's total.
    EXPECT_EQ(SettingsUserDefaults(path).integerValue(QStringLiteral("totalFreedBytes")), 2006);
}

TEST(SettingsStore, WritesOneSortedJsonObject)
{
    test::TempDir dir;
    const QString path = settingsFile(dir);
    SettingsUserDefaults store(path);
    // Set out of alphabetical order, so the order in the file has to come from the writer.
    store.setValue(QStringLiteral("historyLimit"), 50);
    store.setValue(QStringLiteral("enabledCleanupTargets"), QStringList { QStringLiteral("logs") });
    store.setValue(QStringLiteral("verboseClean"), false);
    store.sync();

    const std::string written = test::readText(path.toStdString());
    // Sorted keys, an indent of four spaces and a final line break make the file depend only on
    // the values, not on the order in which they were set.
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
    // The parser keeps the quoted number as text; refusing it as an integer is left to the typed
    // readers.
    EXPECT_EQ(parsed->value(QStringLiteral("historyLimit")), QVariant(QStringLiteral("30")));
    EXPECT_EQ(parsed->value(QStringLiteral("requireBiometrics")), QVariant(true));
    // A null drops the key altogether, so it looks the same as a setting that was never stored.
    EXPECT_FALSE(parsed->contains(QStringLiteral("gone")));
    // One number among the texts keeps this a general list, which is how a damaged list of names
    // can be told from a proper one.
    EXPECT_EQ(parsed->value(QStringLiteral("ids")).typeId(), QMetaType::QVariantList);

    // Valid JSON, but settings need an object at the top. The cut-off text after it is refused
    // whole, with no partial result.
    EXPECT_FALSE(JsonSettingsFormat::parse("[1, 2]"));
    EXPECT_FALSE(JsonSettingsFormat::parse("{\"unfinished\": "));
}

TEST(SettingsStore, AnUnreadableFileGivesNoValues)
{
    test::TempDir dir;
    dir.writeFile("broken.json", "{ not json");
    // Opening the store on a broken file must not fail; it merely has nothing to give.
    SettingsUserDefaults store(QString::fromStdString((dir.path() / "broken.json").string()));
    EXPECT_FALSE(store.value(QStringLiteral("historyLimit")).isValid());
}

// The names beside the settings file it was moved aside to.
std::vector<std::string> setAside(const QString& path)
{
    // Matches by prefix because the end of the name is chosen when the file is moved. The folder
    // has to exist, or the iterator throws. The order of the names is not defined, so callers
    // check that there is just one before using it.
    std::vector<std::string> names;
    const std::filesystem::path file = path.toStdString();
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(file.filename().string() + ".unreadable-"))
            names.push_back(entry.path().string());
    }
    return names;
}

TEST(SettingsStore, AFifoInTheFilesPlaceIsSetAsideNotWaitedOn)
{
    test::TempDir dir;
    const QString path = settingsFile(dir);
    // mkfifo does not create missing folders.
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()).parent_path());
    ASSERT_EQ(::mkfifo(path.toStdString().c_str(), 0600), 0);
    EXPECT_TRUE(test::runInProcesses(1, [&path](int) {
        ::alarm(20); // a blocking open would never return
        SettingsUserDefaults store(path);
        store.setValue(QStringLiteral("verboseClean"), true);
        store.sync();
        // The pipe was noticed on opening, and the new value was still saved to a regular file.
        return store.unreadableAtStart().has_value() && !store.unsaved();
    }));
    const std::vector<std::string> kept = setAside(path);
    ASSERT_EQ(kept.size(), 1U);
    // The item itself was renamed; copying its contents would have meant reading from the pipe.
    EXPECT_TRUE(std::filesystem::is_fifo(kept[0]));
    EXPECT_EQ(SettingsUserDefaults(path).boolValue(QStringLiteral("verboseClean")), true);
}

TEST(SettingsStore, AFileBrokenWhileTheProgramRunsIsKeptAndNotWrittenOver)
{
    // A hand edit cut short while the window is open: the next change must
    // not replace it with only that change, nor lose the other settings.
    test::TempDir dir;
    const QString path = settingsFile(dir);
    {
        SettingsUserDefaults store(path);
        store.setValue(QStringLiteral("historyLimit"), 30);
        store.setValue(QStringLiteral("totalFreedBytes"), 1000);
        store.sync();
    }
    // Opened while the file was still good, so it holds 30 and 1000 when the file breaks.
    SettingsUserDefaults store(path);
    std::ofstream(path.toStdString(), std::ios::trunc) << "{\"historyLimit\": 50,";
    store.sync(); // nothing changed: the broken file is not taken in
    EXPECT_EQ(store.integerValue(QStringLiteral("historyLimit")), 30);

    // The total in the file cannot be read any more, so the 5 goes onto the last one the store
    // knew.
    EXPECT_EQ(store.addToInteger(QStringLiteral("totalFreedBytes"), 5), 1005);
    store.setValue(QStringLiteral("verboseClean"), true);
    store.sync();
    EXPECT_FALSE(store.unsaved());
    const std::vector<std::string> kept = setAside(path);
    // Several writes follow the damage, yet only one file is set aside, since the first write
    // leaves a good one behind.
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(test::readText(kept[0]), "{\"historyLimit\": 50,");
    const SettingsUserDefaults reopened(path);
    // The 50 from the broken edit is not taken over; it survives only in the file set aside.
    EXPECT_EQ(reopened.integerValue(QStringLiteral("historyLimit")), 30);
    EXPECT_EQ(reopened.integerValue(QStringLiteral("totalFreedBytes")), 1005);
    EXPECT_EQ(reopened.boolValue(QStringLiteral("verboseClean")), true);
}

} // namespace
} // namespace vexo
