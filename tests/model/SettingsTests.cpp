/*
 * Checks which settings and cleanup targets the application model reads when it starts, how its
 * setters store and announce changes, and which selected targets would run. A test puts values
 * into the fixture's defaults before it first asks for the model, because the model reads them as
 * it is made; restarting the model over the same defaults shows what was really stored. Two tests
 * replace the defaults with a store on a real JSON file, to follow unreadable files and failed
 * saves through to the log. The selection tests rely on a second stored list, the known targets,
 * which tells a target that is new from one the user switched off.
 */
#include "qtsupport/ModelFixture.h"

#include "app/platform/linux/JsonSettingsFormat.h"
#include "app/platform/linux/SettingsUserDefaults.h"
#include "core/engine/catalog/EngineCatalog.h"
#include "core/platform/FileLock.h"
#include "support/FileFixtures.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vexo {
namespace {

using test::ModelFixture;

// A set of strings iterates in ascending order, so the list needs no sorting. The model stores its
// lists in this same form, which allows a direct comparison.
QStringList sortedList(const std::set<std::string>& ids)
{
    QStringList list;
    for (const std::string& id : ids)
        list.append(QString::fromStdString(id));
    return list;
}

// Covers user and system targets alike. Going through a set also removes any duplicates.
std::set<std::string> allCatalogIDs()
{
    std::set<std::string> ids;
    for (const EngineTarget& target : EngineCatalog::allTargets())
        ids.insert(target.id);
    return ids;
}

// Keeps the order it is given, because the selection tests check the order too.
std::vector<std::string> idsOf(const std::vector<EngineTarget>& targets)
{
    std::vector<std::string> ids;
    for (const EngineTarget& target : targets)
        ids.push_back(target.id);
    return ids;
}

TEST(ModelSettings, EmptyStoreGivesTheDefaultsAndGetsOnlyTheKnownList)
{
    ModelFixture fixture;
    const AppModel& model = fixture.model();

    EXPECT_FALSE(model.requireBiometrics());
    EXPECT_FALSE(model.openConsoleOnRun());
    EXPECT_FALSE(model.verboseClean());
    EXPECT_FALSE(model.includeSystemLocations());
    EXPECT_EQ(model.historyLimit(), 50);
    EXPECT_EQ(model.totalFreedBytes(), 0);
    EXPECT_EQ(model.enabledTargetIDs(), AppModel::defaultEnabledTargetIDs());

    const auto& stored = fixture.defaults->values();
    // Being the only key, it shows that starting up does not store the defaults read above as if
    // the user had chosen them.
    EXPECT_EQ(stored.keys(), QList<QString> { QStringLiteral("knownCleanupTargets") });
    const QStringList known = stored.value(QStringLiteral("knownCleanupTargets")).toStringList();
    EXPECT_EQ(known, sortedList(allCatalogIDs()));
    // The comparison above follows the catalog, so this fixed number is what notices a target
    // being added or removed. The test of unreadable files expects the same number.
    EXPECT_EQ(known.size(), 35);
    EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
    EXPECT_GE(fixture.defaults->syncCount(), 1);
}

TEST(ModelSettings, AnUnreadableSettingsFileIsKeptAsItWasAndNotWrittenOverAtStartUp)
{
    namespace fs = std::filesystem;
    const struct {
        const char* fault;
        // A std::string with an explicit length, since one of the texts contains NUL bytes: its 22
        // characters would end after 19 if it were read as a C string.
        std::string contents;
    } cases[] = {
        { "a trailing comma", R"({"historyLimit": 30, "totalFreedBytes": 123456, "verboseClean": true,})" },
        { "cut off", R"({"historyLimit": 30, "totalFreedBytes": 1234)" },
        { "NUL bytes", std::string("{\"historyLimit\": 30\0\0}", 22) },
        { "a list", R"([{"historyLimit": 30}])" },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.fault);
        ModelFixture fixture;
        const fs::path folder = fixture.tempDir().makeDir("config/VexoCleaner");
        const fs::path file = folder / "VexoCleaner.json";
        // The stream is a temporary and closes at the end of the statement, so the whole text is
        // on disk before the store opens it. Binary mode keeps the bytes as they are.
        std::ofstream(file, std::ios::binary) << one.contents;
        AppEnvironment environment = fixture.environment();
        // Has to be replaced before the model is made, because the model reads its settings while
        // it is constructed.
        environment.defaults = std::make_shared<SettingsUserDefaults>(QString::fromStdString(file.string()));
        AppModel model(std::move(environment));

        // The readable beginning of a broken file is not used: the 30 in it is ignored and the
        // default of 50 applies.
        EXPECT_EQ(model.historyLimit(), 50);
        EXPECT_EQ(model.totalFreedBytes(), 0);
        // Moved aside whole, and nothing new written in its place.
        const std::vector<std::string> names = test::folderNames(folder);
        // One name means that neither a new settings file nor a lock file was left by the start.
        // Asserted, since the name is used below.
        ASSERT_EQ(names.size(), 1U);
        EXPECT_TRUE(names[0].starts_with("VexoCleaner.json.unreadable-")) << names[0];
        const fs::path kept = folder / names[0];
        EXPECT_EQ(test::readText(kept), one.contents);
        // The warning has to name the full path of the moved file, or the user could not find the
        // old settings.
        const bool isLogged = std::any_of(model.log().begin(), model.log().end(), [&kept](const LogLine& line) {
            return line.kind == LogLine::Kind::warning && line.text.contains(QString::fromStdString(kept.string()));
        });
        EXPECT_TRUE(isLogged);

        // A change starts the new file, with the known targets.
        model.setVerboseClean(true);
        const auto written = JsonSettingsFormat::parse(QByteArray::fromStdString(test::readText(file)));
        ASSERT_TRUE(written);
        EXPECT_EQ(written->value(QStringLiteral("verboseClean")), QVariant(true));
        // The known targets are normally stored at the start. Here they had to wait for the first
        // change, so they arrive together with it.
        EXPECT_EQ(written->value(QStringLiteral("knownCleanupTargets")).toList().size(), 35);
        // Checked again after the write, which must not touch the file set aside.
        EXPECT_EQ(test::readText(kept), one.contents);
    }
}

TEST(ModelSettings, SettingsThatCouldNotBeSavedAreLoggedOnceAndSavedLater)
{
    namespace fs = std::filesystem;
    ModelFixture fixture;
    const fs::path folder = fixture.tempDir().makeDir("config/VexoCleaner");
    const fs::path file = folder / "VexoCleaner.json";
    const fs::path lock = FileLock::lockFileOf(file.string());
    // A folder where the lock file belongs keeps the store from taking its lock.
    fs::create_directories(lock);
    AppEnvironment environment = fixture.environment();
    environment.defaults = std::make_shared<SettingsUserDefaults>(QString::fromStdString(file.string()));
    AppModel model(std::move(environment));
    // Reads the log anew on each call and picks out the warnings, so other kinds of lines do not
    // disturb the comparison.
    const auto warnings = [&model] {
        QStringList texts;
        for (const LogLine& line : model.log()) {
            if (line.kind == LogLine::Kind::warning)
                texts.append(line.text);
        }
        return texts;
    };

    model.setVerboseClean(true);
    model.setHistoryLimit(30);
    // Two changes failed to save but one message is expected: the first failure is reported and
    // the next one of the same run stays quiet.
    const QStringList expected { QStringLiteral("The settings were not saved to ")
        + QString::fromStdString(file.string()) + QStringLiteral(": its lock ") + QString::fromStdString(lock.string())
        + QStringLiteral(" is a folder, a link or another item that is not a file; move it away and try again. They "
                         "stay as set in this window, and saving is tried again with the next change and when the "
                         "program quits.") };
    EXPECT_EQ(warnings(), expected);
    // Without the lock nothing is written, not even a new file.
    EXPECT_FALSE(fs::exists(file));
    // The change still applies in the running model.
    EXPECT_TRUE(model.verboseClean());

    // The folder is empty, so a plain remove is enough to free the lock's path.
    fs::remove(lock);
    model.setOpenConsoleOnRun(true);
    // The save that works adds no warning, and the old one is not repeated.
    EXPECT_EQ(warnings(), expected);
    const auto written = JsonSettingsFormat::parse(QByteArray::fromStdString(test::readText(file)));
    ASSERT_TRUE(written);
    // The two changes that failed earlier are written along with the third, although their setters
    // were not called again.
    EXPECT_EQ(written->value(QStringLiteral("verboseClean")), QVariant(true));
    EXPECT_EQ(written->value(QStringLiteral("historyLimit")), QVariant(qint64 { 30 }));
    EXPECT_EQ(written->value(QStringLiteral("openConsoleOnRun")), QVariant(true));

    // Broken again later: said again.
    fs::remove(lock);
    // A link that leads nowhere blocks the lock just as the folder did, and the message has the
    // same wording.
    fs::create_symlink(folder / "gone", lock);
    model.setVerboseClean(false);
    // The successful save in between ended the first run of failures, so the new one is reported
    // again.
    EXPECT_EQ(warnings(), expected + expected);
}

TEST(ModelSettings, StoredValuesAreRead)
{
    ModelFixture fixture;
    fixture.defaults->setValue(QStringLiteral("requireBiometrics"), true);
    fixture.defaults->setValue(QStringLiteral("openConsoleOnRun"), true);
    fixture.defaults->setValue(QStringLiteral("verboseClean"), true);
    fixture.defaults->setValue(QStringLiteral("includeSystemLocations"), true);
    fixture.defaults->setValue(QStringLiteral("historyLimit"), qint64 { 30 });
    // Too large for 32 bits, so a narrower type anywhere on the way would show.
    fixture.defaults->setValue(QStringLiteral("totalFreedBytes"), qint64 { 123'456'789'012 });
    fixture.defaults->setValue(QStringLiteral("enabledCleanupTargets"), QStringList { QStringLiteral("trash") });
    // Without this list the start would treat the store as one from an older version and switch
    // newer targets on, and the selection below would hold more than the trash.
    fixture.defaults->setValue(QStringLiteral("knownCleanupTargets"), sortedList(allCatalogIDs()));

    const AppModel& model = fixture.model();
    EXPECT_TRUE(model.requireBiometrics());
    EXPECT_TRUE(model.openConsoleOnRun());
    EXPECT_TRUE(model.verboseClean());
    EXPECT_TRUE(model.includeSystemLocations());
    EXPECT_EQ(model.historyLimit(), 30);
    EXPECT_EQ(model.totalFreedBytes(), 123'456'789'012);
    EXPECT_EQ(model.enabledTargetIDs(), std::set<std::string> { "trash" });
}

TEST(ModelSettings, ValuesOfAnotherTypeReadAsTheDefaults)
{
    ModelFixture fixture;
    // Each value could be converted with some goodwill, but none is: a text is no number, 1 is no
    // Boolean, and 12.5 does not become 12.
    fixture.defaults->setValue(QStringLiteral("historyLimit"), QStringLiteral("30"));
    fixture.defaults->setValue(QStringLiteral("requireBiometrics"), QStringLiteral("true"));
    fixture.defaults->setValue(QStringLiteral("openConsoleOnRun"), 1);
    fixture.defaults->setValue(QStringLiteral("verboseClean"), QStringList { QStringLiteral("true") });
    fixture.defaults->setValue(QStringLiteral("totalFreedBytes"), 12.5);
    // A list with a number in it is not a list of texts: no saved selection.
    fixture.defaults->setValue(QStringLiteral("enabledCleanupTargets"), QVariantList { QStringLiteral("trash"), 7 });

    const AppModel& model = fixture.model();
    EXPECT_EQ(model.historyLimit(), 50);
    EXPECT_FALSE(model.requireBiometrics());
    EXPECT_FALSE(model.openConsoleOnRun());
    EXPECT_FALSE(model.verboseClean());
    EXPECT_EQ(model.totalFreedBytes(), 0);
    // The list is refused as a whole. Keeping its one valid entry would give a selection of just
    // the trash, which the defaults leave out.
    EXPECT_EQ(model.enabledTargetIDs(), AppModel::defaultEnabledTargetIDs());
}

TEST(ModelSettings, SettersPublishStoreAndSurviveARestart)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    QSignalSpy biometrics(&model, &AppModel::requireBiometricsChanged);
    QSignalSpy limit(&model, &AppModel::historyLimitChanged);
    // Starting the model already saves, so the test counts from here.
    const int syncsBefore = fixture.defaults->syncCount();

    model.setRequireBiometrics(true);
    model.setOpenConsoleOnRun(true);
    model.setVerboseClean(true);
    model.setIncludeSystemLocations(true);
    model.setHistoryLimit(7);
    // Above the range of 32 bits, both in the setter and after the restart.
    model.setTotalFreedBytes(5'000'000'000);

    EXPECT_EQ(biometrics.count(), 1);
    EXPECT_EQ(limit.count(), 1);
    // Six setters and six saves: each change is written at once and does not wait for the program
    // to quit.
    EXPECT_EQ(fixture.defaults->syncCount(), syncsBefore + 6);
    EXPECT_EQ(fixture.defaults->value(QStringLiteral("requireBiometrics")), QVariant(true));
    EXPECT_EQ(fixture.defaults->value(QStringLiteral("historyLimit")).toInt(), 7);

    const AppModel& restarted = fixture.restartModel();
    EXPECT_TRUE(restarted.requireBiometrics());
    EXPECT_TRUE(restarted.openConsoleOnRun());
    EXPECT_TRUE(restarted.verboseClean());
    EXPECT_TRUE(restarted.includeSystemLocations());
    EXPECT_EQ(restarted.historyLimit(), 7);
    EXPECT_EQ(restarted.totalFreedBytes(), 5'000'000'000);
}

TEST(ModelSelection, MigrationSwitchesNewTargetsOnOnceAndSavesTheSelection)
{
    // A selection saved by a version that knew only the first 26 targets, with
    // everything but application caches switched off.
    const std::string kept = EngineCatalog::userTargets().front().id;
    // The default targets that the older list lacks. These are what a start on old settings has to
    // switch on.
    std::set<std::string> added;
    for (const std::string& id : AppModel::defaultEnabledTargetIDs()) {
        if (!EngineCatalog::targetIDsBefore105().contains(id))
            added.insert(id);
    }
    // With nothing to add, the rest of the test would pass without showing anything.
    ASSERT_FALSE(added.empty());

    ModelFixture fixture;
    // No list of known targets is stored with it, and that absence is what makes the model compare
    // with the older list.
    fixture.defaults->setValue(QStringLiteral("enabledCleanupTargets"), QStringList { QString::fromStdString(kept) });

    // Older targets that are missing from the saved selection stay off; only the new ones join the
    // one that was kept.
    std::set<std::string> expected = added;
    expected.insert(kept);
    EXPECT_EQ(fixture.model().enabledTargetIDs(), expected);
    // The widened selection is saved during the start, without waiting for a change by the user.
    EXPECT_EQ(fixture.defaults->value(QStringLiteral("enabledCleanupTargets")).toStringList(), sortedList(expected));

    // The second start knows the new targets; they stay on.
    EXPECT_EQ(fixture.restartModel().enabledTargetIDs(), expected);

    // One the user then switches off stays off.
    const std::string switchedOff = *added.begin();
    fixture.model().setTarget(switchedOff, false);
    expected.erase(switchedOff);
    // By now the stored list of known targets contains this one, so its absence from the selection
    // counts as the user's choice and it is not added again.
    EXPECT_EQ(fixture.restartModel().enabledTargetIDs(), expected);
}

TEST(ModelSelection, SetTargetStoresTheWholeSelectionSorted)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    QSignalSpy changed(&model, &AppModel::enabledTargetIDsChanged);
    // Reads the defaults afresh on each call, so it shows what is stored and not what the model
    // holds.
    const auto storedSelection
        = [&fixture] { return fixture.defaults->value(QStringLiteral("enabledCleanupTargets")).toStringList(); };

    // The trash is not among the defaults, so this is a real change and adds one entry.
    model.setTarget("trash", true);
    std::set<std::string> expected = AppModel::defaultEnabledTargetIDs();
    expected.insert("trash");
    // The stored list holds every enabled target, not only the one just switched.
    EXPECT_EQ(storedSelection(), sortedList(expected));
    EXPECT_TRUE(storedSelection().contains(QStringLiteral("trash")));

    model.setTarget("trash", false);
    EXPECT_EQ(storedSelection(), sortedList(AppModel::defaultEnabledTargetIDs()));
    // One signal for switching on and one for switching off.
    EXPECT_EQ(changed.count(), 2);
}

TEST(ModelSelection, SelectedTargetsListUserTargetsThenSystemOnesOnlyWhenIncluded)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    // Given out of catalog order on purpose.
    model.setEnabledTargetIDs({ "temporary-files", "npm-cache", "trash" });

    // A set would put npm-cache before trash, so this order can come only from the catalog. The
    // system target is left out while the setting is off.
    EXPECT_EQ(idsOf(model.selectedTargets()), (std::vector<std::string> { "trash", "npm-cache" }));
    model.setIncludeSystemLocations(true);
    EXPECT_EQ(
        idsOf(model.selectedTargets()), (std::vector<std::string> { "trash", "npm-cache", "temporary-files" }));
    // Switching the setting off keeps the id in the selection.
    model.setIncludeSystemLocations(false);
    // The setting filters what would run and does not change the selection, so turning it on again
    // brings the target back.
    EXPECT_TRUE(model.enabledTargetIDs().contains("temporary-files"));
}

TEST(ModelSelection, TargetsWithNoPlaceOnThisSystemAreKeptButNeverRunOrCounted)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    // Switched on so that a system target can be missing below only because it has no place here.
    model.setIncludeSystemLocations(true);
    const std::set<std::string> saved { "xcode-derived-data", "safari-cache", "user-caches", "mail-downloads",
        "system-logs", "system-diagnostic-reports", "device-update-files" };
    model.setEnabledTargetIDs(saved);

    // Two of the seven are left, the user target before the system one, although the set sorts
    // them the other way round.
    EXPECT_EQ(idsOf(model.selectedTargets()), (std::vector<std::string> { "user-caches", "system-diagnostic-reports" }));
    const QString confirmation = model.cleanConfirmationText();
    // The number has to match the targets that would run, and the text must not promise to clean
    // the ones that are passed over.
    EXPECT_TRUE(confirmation.contains(QStringLiteral("from 2 location")) && !confirmation.contains(QStringLiteral("Xcode"))
        && !confirmation.contains(QStringLiteral("Safari")))
        << confirmation.toStdString();

    // The settings file keeps the whole selection, so it means the same on a
    // system where those targets have a place.
    EXPECT_EQ(fixture.defaults->value(QStringLiteral("enabledCleanupTargets")).toStringList(), sortedList(saved));
    // The restart does not drop the targets without a place either, so all seven come back.
    EXPECT_EQ(fixture.restartModel().enabledTargetIDs(), saved);
}

TEST(ModelSelection, TheDefaultSelectionLeavesTheTrashOut)
{
    // Emptying the trash takes an explicit choice, since what it holds may still be wanted.
    EXPECT_FALSE(AppModel::defaultEnabledTargetIDs().contains("trash"));
    // Of the 35 targets in the catalog, 32 are on by default. Like the other fixed number, it has
    // to be changed by hand when a target is added.
    EXPECT_EQ(AppModel::defaultEnabledTargetIDs().size(), 32U);
}

} // namespace
} // namespace vexo
