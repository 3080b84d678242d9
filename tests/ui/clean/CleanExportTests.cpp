/*
 * Checks the export of a cleanup report, from the save panel's request through the encoded bytes
 * to the file on disk. writeExport() returns no value on success and a message for the user on
 * failure, so the tests compare its result as well as what is left in a temporary folder.
 */
#include "app/ui/clean/CleanExport.h"
#include "support/TempDir.h"
#include "ui/clean/ReportFixtures.h"

#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vexo::uitest {
namespace {

using namespace ui;

// Opened in binary mode so that the bytes are compared without any newline conversion.
std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fixed time, passed to both sides of the JSON comparison, so that the two texts can be equal.
const auto exportTime = std::chrono::system_clock::time_point(std::chrono::seconds(1'797'500'000));

TEST(CleanExportTest, EachKindHasItsPanelAndItsExporter)
{
    const FileDialogs::SaveRequest csv = exportSaveRequest(ExportKind::csv, QStringLiteral("/home/ann"));
    EXPECT_EQ(csv.title, QStringLiteral("Save the cleanup report"));
    EXPECT_EQ(csv.suggestedName, QStringLiteral("vexo-cleaner-report.csv"));
    EXPECT_EQ(csv.directory, QStringLiteral("/home/ann"));
    EXPECT_EQ(csv.nameFilters, QStringList { QStringLiteral("Comma-separated values (*.csv)") });
    const FileDialogs::SaveRequest json = exportSaveRequest(ExportKind::json, QString());
    EXPECT_EQ(json.suggestedName, QStringLiteral("vexo-cleaner-report.json"));
    EXPECT_EQ(json.nameFilters, QStringList { QStringLiteral("JSON (*.json)") });

    const CleanReport report = sampleReport();
    EXPECT_EQ(exportBytes(report, ExportKind::csv, "1.0 (1)", exportTime), report.csv());
    EXPECT_EQ(exportBytes(report, ExportKind::json, "1.0 (1)", exportTime), report.json("1.0 (1)", exportTime));
}

TEST(CleanExportTest, AWriteReplacesTheFileWhole)
{
    test::TempDir dir;
    // The old text is longer than the new one, so a write that did not cut the file would leave a
    // tail behind.
    const auto target = dir.writeFile("report.csv", "an older report that is longer than the new one");
    EXPECT_EQ(writeExport(std::string("section,label\n"), QString::fromStdString(target.string())), std::nullopt);
    EXPECT_EQ(contents(target), "section,label\n");
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(exportSuccessLine(QStringLiteral("/tmp/r.csv")), QStringLiteral("Saved report to /tmp/r.csv"));
}

TEST(CleanExportTest, AFailureWritesNothing)
{
    test::TempDir dir;
    // An ordinary file takes the place of the parent folder, so the path below it cannot be
    // created.
    dir.writeFile("not-a-folder", "x");
    const QString inFile = QString::fromStdString((dir.path() / "not-a-folder" / "report.csv").string());
    const std::optional<QString> error = writeExport(std::string("data"), inFile);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("report.csv"))) << error->toStdString();

    // A report the encoder could not turn into JSON leaves no file either.
    const QString target = QString::fromStdString((dir.path() / "report.json").string());
    // A missing value in place of the bytes stands for a failed encoding. It gives its own message
    // and must not create the target.
    EXPECT_EQ(writeExport(std::nullopt, target), QStringLiteral("The report could not be encoded as JSON."));
    EXPECT_FALSE(QFile::exists(target));
    // The one entry is the file made at the start of the test.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

} // namespace
} // namespace vexo::uitest
