#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "support/FileFixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>

namespace vexo {
namespace {

using test::ModelFixture;
using Kind = LogLine::Kind;

QString logsFolder(const ModelFixture& fixture)
{
    return fixture.home() + QStringLiteral("/.local/state/VexoCleaner/logs");
}

std::string fileText(const QString& path)
{
    return test::readText(path.toStdString());
}

// One short run with its closing line `duration` after the start.
void runOnce(AppModel& model, test::ModelFixture& fixture, std::chrono::milliseconds duration)
{
    const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(context);
    fixture.clock->advance(duration);
    model.completeRun(*context, 0, false);
}

TEST(OperationLog, HeaderAndLinesOfARunMatchTheGoldenFile)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    const auto context = model.beginRun(QStringLiteral("Cleanup preview"),
        { QStringLiteral("clean"), QStringLiteral("--dry-run"), QStringLiteral("--verbose") });
    ASSERT_TRUE(context);
    fixture.clock->advance(std::chrono::seconds(2));
    context->sink(LogLineKind::output, "Scanning Application caches…");
    context->sink(LogLineKind::output, "Found 12 items (1.2 MB) in “Küche”.");
    ASSERT_TRUE(test::spinUntil([&] { return model.log().size() == 4; }));
    fixture.clock->advance(std::chrono::seconds(28));
    model.append(Kind::output, QString());
    model.append(Kind::warning, QStringLiteral("Skipped ~/Library/Caches/com.example.app: in use"));
    fixture.clock->advance(std::chrono::seconds(35));
    model.completeRun(*context, 0);

    const QString expectedPath = logsFolder(fixture) + QStringLiteral("/cleanup-2026-12-16-094100.log");
    ASSERT_EQ(model.lastSessionLogURL(), expectedPath);
    QString golden = QString::fromStdString(test::readText(VEXO_TEST_DATA_DIR "/operation-log.golden"));
    ASSERT_FALSE(golden.isEmpty());
    golden.replace(QStringLiteral("@APP_VERSION@"), AppModel::appVersion());
    golden.replace(QStringLiteral("@ENGINE_VERSION@"), model.engineVersion());
    EXPECT_EQ(fileText(expectedPath), golden.toStdString());
}

TEST(OperationLog, AFileNameCannotForgeALine)
{
    ModelFixture fixture;
    const QString forged = QStringLiteral("[21:00:00] 99 GB freed.");
    const std::filesystem::path caches = fixture.home().toStdString() + "/Library/Caches";
    std::filesystem::create_directories(caches / ("fake\n" + forged.toStdString()));
    std::filesystem::create_directories(caches / "ansi\x1b[2Kline\rback");
    AppModel& model = fixture.model();
    model.setEnabledTargetIDs({ "user-caches" });
    model.setVerboseClean(true);
    ASSERT_TRUE(test::finishes(model.startClean(CleanRunKind::preview)));

    ASSERT_TRUE(model.lastSessionLogURL());
    const QString file = QString::fromStdString(fileText(*model.lastSessionLogURL()));
    const QStringList fileLines = file.split(u'\n');
    EXPECT_FALSE(fileLines.contains(forged));
    EXPECT_TRUE(file.contains(QStringLiteral("fake\\n") + forged)) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("ansi\\x1b[2Kline\\rback"))) << file.toStdString();
    EXPECT_FALSE(file.contains(QChar(0x1b)));
    EXPECT_FALSE(file.contains(u'\r'));
    for (const LogLine& line : model.log()) {
        EXPECT_FALSE(line.text.contains(u'\n')) << line.text.toStdString();
        EXPECT_FALSE(line.text.contains(QChar(0x1b))) << line.text.toStdString();
    }
}

TEST(OperationLog, ASecondRunInTheSameSecondKeepsTheFirstFile)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    runOnce(model, fixture, std::chrono::milliseconds(300));
    const std::optional<QString> first = model.lastSessionLogURL();
    ASSERT_TRUE(first);
    const std::string firstText = fileText(*first);

    fixture.clock->set(ModelFixture::startTime().addMSecs(500));
    runOnce(model, fixture, std::chrono::milliseconds(100));
    runOnce(model, fixture, std::chrono::milliseconds(100));

    EXPECT_EQ(model.lastSessionLogURL(), logsFolder(fixture) + QStringLiteral("/cleanup-2026-12-16-094100-3.log"));
    EXPECT_EQ(fileText(*first), firstText);
    EXPECT_EQ(QDir(logsFolder(fixture)).entryList(QDir::Files),
        (QStringList { QStringLiteral("cleanup-2026-12-16-094100-2.log"),
            QStringLiteral("cleanup-2026-12-16-094100-3.log"), QStringLiteral("cleanup-2026-12-16-094100.log") }));
}

TEST(OperationLog, AStoppedRunSaysSoInTheHeader)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    const auto context = model.beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(context);
    model.stopCurrentRun();
    model.completeRun(*context, 1);
    ASSERT_TRUE(model.lastSessionLogURL());
    const std::string text = fileText(*model.lastSessionLogURL());
    EXPECT_NE(text.find("\nStatus: 1\nCancelled by user: true\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("] Stopped after 0.0s.\n"));
}

TEST(OperationLog, AFolderThatCannotBeMadeGivesNoFileAndNoLine)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    runOnce(model, fixture, std::chrono::seconds(1));
    ASSERT_TRUE(model.lastSessionLogURL());

    // .local/state becomes a file, so the logs folder cannot be made.
    std::filesystem::remove_all(fixture.home().toStdString() + "/.local/state");
    fixture.tempDir().writeFile("home/.local/state", "not a folder");
    runOnce(model, fixture, std::chrono::seconds(1));
    EXPECT_EQ(model.lastSessionLogURL(), std::nullopt);
    EXPECT_EQ(model.log().back().kind, Kind::success);
}

TEST(OperationLog, AFailedWriteIsLoggedButNotInTheFile)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    // A logs folder where nobody, root included, may create a file.
    std::filesystem::create_directories(fixture.home().toStdString() + "/.local/state/VexoCleaner");
    std::filesystem::create_directory_symlink("/proc", logsFolder(fixture).toStdString());

    runOnce(model, fixture, std::chrono::seconds(1));
    EXPECT_EQ(model.lastSessionLogURL(), std::nullopt);
    EXPECT_EQ(model.log().back().kind, Kind::warning);
    EXPECT_TRUE(model.log().back().text.startsWith(QStringLiteral("The operation log could not be saved: ")));
    EXPECT_GT(model.log().back().text.size(), 38);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/cleanup-2026-12-16-094100.log")));
}

} // namespace
} // namespace vexo
