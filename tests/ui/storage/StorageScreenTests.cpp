#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include <QLineEdit>
#include <QTest>

#include "app/model/Texts.h"
#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/FullHeightListView.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/RunningCard.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/storage/AnalyzeEntriesCard.h"
#include "app/ui/storage/AnalyzeEntriesModel.h"
#include "app/ui/storage/AnalyzeView.h"
#include "app/ui/storage/LargeFilesCard.h"
#include "app/ui/storage/StorageControls.h"
#include "app/ui/storage/StorageTotals.h"
#include "qtsupport/EventLoop.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>

#include <sys/stat.h>

// The Storage screen over the real model and engine, on folders of the
// fixture's temporary home.
namespace vexo::uitest {
namespace {

using namespace ui;

class StorageScreenTest : public UiTest {
protected:
    RecordingEngineService& engine() { return *fixture.engine; }

    AnalyzeView& openScreen()
    {
        view = std::make_unique<AnalyzeView>(model(), services());
        view->resize(900, 760);
        view->show();
        // Shortcuts reach only the active window.
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        test::processPostedEvents();
        return *view;
    }

    // <home>/<relative>, with files of the given sizes below it.
    QString makeFolder(const std::string& relative)
    {
        return QString::fromStdString(fixture.tempDir().makeDir("home/" + relative).string());
    }
    void writeFile(const std::string& relative, std::size_t bytes)
    {
        fixture.tempDir().writeFile("home/" + relative, std::string(bytes, 'x'));
    }

    // A folder with two subfolders, a file and an empty folder.
    QString fillMeasured()
    {
        writeFile("Measured/Projects/one.bin", 60000);
        writeFile("Measured/Projects/two.bin", 30000);
        writeFile("Measured/Projects/src/three.txt", 9000);
        writeFile("Measured/Music/song.ogg", 20000);
        writeFile("Measured/notes.txt", 5000);
        makeFolder("Measured/Empty");
        return fixture.home() + QStringLiteral("/Measured");
    }

    // Types the path into the field and presses Return, then waits for the
    // analysis to end.
    void scanTyped(const QString& path)
    {
        QLineEdit* field = view->controls()->field();
        field->clear();
        QTest::keyClicks(field, path);
        QTest::keyClick(field, Qt::Key_Return);
        waitForAnalysis();
    }
    void waitForAnalysis()
    {
        ASSERT_TRUE(test::spinUntil([this] { return !model().isAnalyzing(); }, test::defaultWait, "the analysis"));
        test::processPostedEvents();
    }

    QStringList rowTitles() const
    {
        QStringList titles;
        const AnalyzeEntriesModel& rows = *view->entriesCard()->rowModel();
        for (int row = 0; row < rows.rowCount(); ++row)
            titles.push_back(rows.data(rows.index(row), Qt::DisplayRole).toString());
        return titles;
    }
    int rowOf(const QString& title) const { return static_cast<int>(rowTitles().indexOf(title)); }

    // Double-clicks the row in the entries list, as a person does.
    void doubleClickRow(const QString& title)
    {
        FullHeightListView* list = view->entriesCard()->rowList();
        const QModelIndex index = view->entriesCard()->rowModel()->index(rowOf(title));
        ASSERT_TRUE(index.isValid()) << title.toStdString();
        // The list lays its rows out from a zero timer.
        QCoreApplication::processEvents();
        const QPoint centre = list->visualRect(index).center();
        // The first click of the two, then the second as the double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }

    std::optional<std::string> reportPath()
    {
        return model().analyzeReport() ? model().analyzeReport()->path : std::nullopt;
    }

    std::unique_ptr<AnalyzeView> view;
};

TEST_F(StorageScreenTest, FirstVisitShowsTheHomeFolderAndTheEmptyStateWithoutAnalysing)
{
    AnalyzeView& screen = openScreen();
    EXPECT_EQ(screen.path(), fixture.home());
    EXPECT_EQ(screen.controls()->field()->text(), fixture.home());
    EXPECT_TRUE(screen.emptyState()->isVisible());
    EXPECT_EQ(screen.emptyState()->shownTitle(), QStringLiteral("Scan a folder to see what fills your disk"));
    EXPECT_FALSE(screen.totals()->isVisible());
    EXPECT_FALSE(screen.runningCard()->isVisible());
    EXPECT_FALSE(screen.controls()->backButton()->isVisible());
    EXPECT_EQ(engine().started(EngineCall::analysis), 0);
    saveScreenshots(screen, QStringLiteral("storage-empty"));

    // An empty field disables both Scan buttons.
    view->controls()->field()->selectAll();
    QTest::keyClick(view->controls()->field(), Qt::Key_Delete);
    EXPECT_TRUE(screen.path().isEmpty());
    EXPECT_FALSE(screen.controls()->scanButton()->isEnabled());
    EXPECT_FALSE(screen.toolbarScanAction()->isEnabled());

    screen.emptyState()->actionButton()->click();
    waitForAnalysis();
    EXPECT_EQ(engine().started(EngineCall::analysis), 1);
    EXPECT_EQ(reportPath(), fixture.home().toStdString());
}

TEST_F(StorageScreenTest, AnAnalysisFillsTheTilesAndRowsLargestFirst)
{
    const QString measured = fillMeasured();
    AnalyzeView& screen = openScreen();
    scanTyped(QStringLiteral("~/Measured"));
    EXPECT_EQ(screen.path(), measured);
    ASSERT_TRUE(model().analyzeReport());
    const AnalyzeReport& report = *model().analyzeReport();

    EXPECT_FALSE(screen.emptyState()->isVisible());
    EXPECT_EQ(screen.scanWarningMessage(), nullptr);
    EXPECT_EQ(screen.totals()->totalSizeTile()->shownValue(), fileByteText(report.totalSize));
    EXPECT_EQ(screen.totals()->totalSizeTile()->shownCaption(), measured);
    EXPECT_EQ(screen.totals()->filesTile()->shownValue(), QStringLiteral("5"));
    EXPECT_EQ(screen.totals()->filesTile()->shownCaption(), QStringLiteral("4 top-level entries"));
    EXPECT_EQ(screen.totals()->largestEntryTile()->shownCaption(), QStringLiteral("Projects"));
    EXPECT_NE(screen.totals()->largestEntryTile()->shownValue(), QStringLiteral("—"));
    // The analysis lists no single files: no tile or card that could only say so.
    EXPECT_FALSE(screen.totals()->largestFileTile()->isVisible());
    EXPECT_FALSE(screen.largeFilesCard()->isVisible());

    // The empty folder takes no blocks and comes last.
    EXPECT_EQ(rowTitles(),
        (QStringList { QStringLiteral("Projects"), QStringLiteral("Music"), QStringLiteral("notes.txt"),
            QStringLiteral("Empty") }));
    const AnalyzeEntriesModel& rows = *screen.entriesCard()->rowModel();
    EXPECT_EQ(rows.fraction(0), 1);
    EXPECT_EQ(rows.fraction(3), 0);
    EXPECT_EQ(rows.data(rows.index(0), Qt::ToolTipRole).toString(), QStringLiteral("Double-click to scan this folder"));
    EXPECT_TRUE(rows.data(rows.index(2), Qt::ToolTipRole).toString().isEmpty());
    // The path is shown once: the field and the total's caption say it.
    EXPECT_EQ(screen.controls()->fieldText(), measured);
    EXPECT_FALSE(screen.controls()->analyzePathLabel()->isVisible());
    saveScreenshots(screen, QStringLiteral("storage-filled"));
    // Once the field holds another folder, the measured one is named below it.
    QTest::keyClicks(screen.controls()->findChild<QLineEdit*>(QStringLiteral("storage.field")), QStringLiteral("/x"));
    EXPECT_TRUE(screen.controls()->analyzePathLabel()->isVisible());
    EXPECT_EQ(screen.controls()->analyzePathLabel()->text(), measured);
}

TEST_F(StorageScreenTest, RowMenusOfferScanningOnlyForFoldersAndNothingWithoutAPath)
{
    fillMeasured();
    AnalyzeView& screen = openScreen();
    scanTyped(QStringLiteral("~/Measured"));
    AnalyzeEntriesCard& card = *screen.entriesCard();

    const std::unique_ptr<QMenu> folderMenu(card.makeRowMenu(rowOf(QStringLiteral("Music")), nullptr));
    ASSERT_NE(folderMenu, nullptr);
    QStringList texts;
    for (const QAction* action : folderMenu->actions())
        texts.push_back(action->text());
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("Scan this folder"), translated("Show in Finder"),
            QStringLiteral("Copy path") }));
    folderMenu->actions().at(1)->trigger();
    ASSERT_EQ(fixture.fileActions->revealed().size(), 1);
    EXPECT_EQ(fixture.fileActions->revealed().front(), fixture.home() + QStringLiteral("/Measured/Music"));

    const std::unique_ptr<QMenu> fileMenu(card.makeRowMenu(rowOf(QStringLiteral("notes.txt")), nullptr));
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(fileMenu->actions().size(), 2);

    // A double-click on a file does nothing.
    doubleClickRow(QStringLiteral("notes.txt"));
    test::processPostedEvents();
    EXPECT_EQ(engine().started(EngineCall::analysis), 1);

    // A report whose entry has no path: no menu, and its double-click scans
    // the folder field's path.
    AnalyzeReport bare;
    bare.path = "/somewhere";
    AnalyzeEntry nameless;
    nameless.name = "loose";
    nameless.isDir = true;
    nameless.size = 10;
    bare.entries = std::vector<AnalyzeEntry> { nameless };
    model().restoreAnalysis(QStringLiteral("/somewhere"), bare);
    test::processPostedEvents();
    EXPECT_EQ(card.makeRowMenu(0, nullptr), nullptr);
    screen.controls()->field()->clear();
    QTest::keyClicks(screen.controls()->field(), fixture.home());
    doubleClickRow(QStringLiteral("loose"));
    waitForAnalysis();
    EXPECT_EQ(engine().started(EngineCall::analysis), 2);
    EXPECT_EQ(reportPath(), fixture.home().toStdString());
    EXPECT_EQ(screen.historyDepth(), 1U);
}

TEST_F(StorageScreenTest, BackRestoresTheEnteredFromReportsWithoutMeasuringAgain)
{
    writeFile("Top/Middle/Inner/Deepest/file.bin", 4000);
    writeFile("Top/Middle/Inner/side.bin", 3000);
    writeFile("Top/Middle/extra.bin", 2000);
    writeFile("Top/loose.bin", 1000);
    AnalyzeView& screen = openScreen();
    scanTyped(QStringLiteral("~/Top"));
    std::vector<AnalyzeReport> seen { *model().analyzeReport() };
    for (const QString& child : { QStringLiteral("Middle"), QStringLiteral("Inner"), QStringLiteral("Deepest") }) {
        doubleClickRow(child);
        waitForAnalysis();
        seen.push_back(*model().analyzeReport());
    }
    EXPECT_EQ(engine().started(EngineCall::analysis), 4);
    EXPECT_EQ(reportPath(), (fixture.home() + QStringLiteral("/Top/Middle/Inner/Deepest")).toStdString());
    EXPECT_EQ(screen.historyDepth(), 3U);
    EXPECT_TRUE(screen.controls()->backButton()->isVisible());

    for (int step = 2; step >= 0; --step) {
        if (step == 1)
            screen.controls()->backButton()->click();
        else
            // The keyboard's way back, which presses the button.
            QTest::keySequence(&screen, QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
        ASSERT_TRUE(test::spinUntil([&] { return screen.historyDepth() == static_cast<std::size_t>(step); }));
        test::processPostedEvents();
        ASSERT_TRUE(model().analyzeReport());
        EXPECT_EQ(*model().analyzeReport(), seen[static_cast<std::size_t>(step)]);
        EXPECT_EQ(screen.path(), QString::fromStdString(*seen[static_cast<std::size_t>(step)].path));
        EXPECT_EQ(model().analyzePath(), screen.path());
        EXPECT_EQ(rowTitles().size(), static_cast<qsizetype>(seen[static_cast<std::size_t>(step)].entries->size()));
    }
    EXPECT_EQ(engine().started(EngineCall::analysis), 4);
    EXPECT_EQ(screen.historyDepth(), 0U);
    EXPECT_FALSE(screen.controls()->backButton()->isVisible());

    // At the top Back does nothing.
    screen.goBack();
    EXPECT_EQ(*model().analyzeReport(), seen[0]);
}

TEST_F(StorageScreenTest, WhileAnAnalysisRunsTheScanControlsWaitAndTheReportStays)
{
    fillMeasured();
    AnalyzeView& screen = openScreen();
    scanTyped(QStringLiteral("~/Measured"));
    screen.enterFolder(fixture.home() + QStringLiteral("/Measured/Music"));
    waitForAnalysis();
    ASSERT_EQ(screen.historyDepth(), 1U);

    engine().hold(EngineCall::analysis);
    screen.controls()->quickButtons().at(0)->click();
    ASSERT_TRUE(model().isAnalyzing());
    test::processPostedEvents();
    EXPECT_TRUE(screen.runningCard()->isVisible());
    // No Stop: an analysis is no run, and the run's flag belongs to a cleanup.
    EXPECT_FALSE(screen.runningCard()->stopButton()->isVisible());
    EXPECT_TRUE(screen.totals()->isVisible());
    EXPECT_FALSE(screen.controls()->scanButton()->isEnabled());
    EXPECT_FALSE(screen.toolbarScanAction()->isEnabled());
    for (QPushButton* quick : screen.controls()->quickButtons())
        EXPECT_FALSE(quick->isEnabled());
    EXPECT_TRUE(screen.controls()->field()->isEnabled());
    EXPECT_TRUE(screen.controls()->chooseButton()->isEnabled());
    // A quick folder starts afresh.
    EXPECT_EQ(screen.historyDepth(), 0U);
    screen.enterFolder(fixture.home() + QStringLiteral("/Measured/Projects"));
    EXPECT_EQ(screen.historyDepth(), 0U);
    engine().releaseAll();
    waitForAnalysis();
    EXPECT_FALSE(screen.runningCard()->isVisible());
    EXPECT_EQ(reportPath(), fixture.home().toStdString());

    // A cleanup run holds only the toolbar's Scan back.
    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(run);
    EXPECT_FALSE(screen.toolbarScanAction()->isEnabled());
    EXPECT_TRUE(screen.controls()->scanButton()->isEnabled());
    EXPECT_TRUE(screen.controls()->quickButtons().at(0)->isEnabled());
    model().completeRun(*run, 0);
    EXPECT_TRUE(screen.toolbarScanAction()->isEnabled());
}

TEST_F(StorageScreenTest, AnEmptyFolderShowsADashForItsSizeAndZeroFiles)
{
    makeFolder("Hollow/Nothing");
    AnalyzeView& screen = openScreen();
    scanTyped(fixture.home() + QStringLiteral("/Hollow"));
    EXPECT_EQ(screen.totals()->totalSizeTile()->shownValue(), QStringLiteral("—"));
    EXPECT_EQ(screen.totals()->filesTile()->shownValue(), QStringLiteral("0"));
    EXPECT_EQ(screen.totals()->filesTile()->shownCaption(), QStringLiteral("1 top-level entry"));
    EXPECT_EQ(screen.totals()->largestEntryTile()->shownValue(), QStringLiteral("—"));
    // Against a scale of 1, the empty folder's bar is empty.
    EXPECT_EQ(screen.entriesCard()->rowModel()->fraction(0), 0);
}

TEST_F(StorageScreenTest, AQuickFolderThatDoesNotExistSaysTheAnalyzerCouldNotReadIt)
{
    AnalyzeView& screen = openScreen();
    QPushButton* downloads = screen.controls()->quickButtons().at(3);
    EXPECT_EQ(downloads->text(), QStringLiteral("Downloads"));
    downloads->click();
    waitForAnalysis();
    EXPECT_EQ(reportPath(), (fixture.home() + QStringLiteral("/Downloads")).toStdString());
    ASSERT_NE(screen.scanWarningMessage(), nullptr);
    EXPECT_EQ(screen.scanWarningMessage()->kind(), InlineMessage::Kind::error);
    EXPECT_EQ(screen.scanWarningMessage()->shownTitle(), QStringLiteral("The analyzer could not read this folder"));
    EXPECT_FALSE(screen.entriesCard()->isVisible());
    EXPECT_EQ(model().analyzeError(), std::nullopt);
}

TEST_F(StorageScreenTest, AFolderWithAnUnreadableChildSaysTheScanIsIncomplete)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "the superuser reads every folder";
    fillMeasured();
    writeFile("Measured/Locked/secret", 100);
    const std::string locked = (fixture.home() + QStringLiteral("/Measured/Locked")).toStdString();
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    AnalyzeView& screen = openScreen();
    scanTyped(QStringLiteral("~/Measured"));
    ::chmod(locked.c_str(), 0700);

    ASSERT_NE(screen.scanWarningMessage(), nullptr);
    EXPECT_EQ(screen.scanWarningMessage()->kind(), InlineMessage::Kind::warning);
    EXPECT_EQ(screen.scanWarningMessage()->shownTitle(), QStringLiteral("The scan is incomplete"));
    EXPECT_EQ(model().accessNotice(),
        QStringLiteral("Part of %1/Measured could not be read, so the totals are a lower bound.")
            .arg(fixture.home()));
    saveScreenshots(screen, QStringLiteral("storage-partial"));
}

TEST_F(StorageScreenTest, OfTwoAnalysesStartedBackToBackOnlyTheSecondIsShown)
{
    fillMeasured();
    writeFile("Other/only.bin", 7000);
    AnalyzeView& screen = openScreen();
    engine().hold(EngineCall::analysis);
    screen.scan(QStringLiteral("~/Measured"), false);
    screen.scan(QStringLiteral("~/Other"), false);
    ASSERT_TRUE(test::spinUntil([this] { return engine().held(EngineCall::analysis).size() == 2; }));
    // The second ends first, then the first.
    engine().release(EngineCall::analysis, (fixture.home() + QStringLiteral("/Other")).toStdString());
    ASSERT_TRUE(test::spinUntil([this] { return model().analyzeReport().has_value(); }));
    engine().releaseAll();
    waitForAnalysis();
    ASSERT_TRUE(test::spinUntil([this] { return engine().finished(EngineCall::analysis) == 2; }));
    test::processPostedEvents();

    EXPECT_EQ(reportPath(), (fixture.home() + QStringLiteral("/Other")).toStdString());
    EXPECT_EQ(rowTitles(), QStringList { QStringLiteral("only.bin") });
    EXPECT_EQ(screen.totals()->totalSizeTile()->shownCaption(), fixture.home() + QStringLiteral("/Other"));
    EXPECT_EQ(screen.path(), fixture.home() + QStringLiteral("/Other"));
}

TEST_F(StorageScreenTest, ChooseAsksForAFolderToScanAndScansTheChoice)
{
    fillMeasured();
    AnalyzeView& screen = openScreen();
    fileDialogs->nextAnswer = fixture.home() + QStringLiteral("/Measured");
    screen.controls()->chooseButton()->click();
    ASSERT_EQ(fileDialogs->folderRequests.size(), 1U);
    EXPECT_EQ(fileDialogs->folderRequests[0].directory, fixture.home());
    EXPECT_EQ(fileDialogs->folderRequests[0].acceptLabel, QStringLiteral("Scan"));
    EXPECT_FALSE(fileDialogs->folderRequests[0].canCreateFolders);
    ASSERT_TRUE(test::spinUntil([this] { return engine().started(EngineCall::analysis) == 1; }));
    waitForAnalysis();
    EXPECT_EQ(reportPath(), (fixture.home() + QStringLiteral("/Measured")).toStdString());
}

TEST_F(StorageScreenTest, TheLargeFilesFilterKeepsMatchingNamesAndEveryScanClearsIt)
{
    AnalyzeView& screen = openScreen();
    AnalyzeReport withFiles;
    withFiles.path = "/media";
    withFiles.entries = std::vector<AnalyzeEntry> {};
    withFiles.largeFiles
        = std::vector<AnalyzeFile> { { "Holiday.mkv", "/media/Holiday.mkv", 4'000'000'000 }, { "disk.iso", std::nullopt, 700'000'000 } };
    model().restoreAnalysis(QStringLiteral("/media"), withFiles);
    test::processPostedEvents();
    LargeFilesCard& card = *screen.largeFilesCard();
    ASSERT_EQ(card.rows().size(), 2U);
    EXPECT_EQ(screen.totals()->largestFileTile()->shownValue(), fileByteText(4'000'000'000));
    EXPECT_EQ(screen.totals()->largestFileTile()->shownCaption(), QStringLiteral("Holiday.mkv"));
    EXPECT_FALSE(screen.entriesCard()->isVisible());

    QTest::keyClicks(card.filterField(), QStringLiteral("MKV"));
    EXPECT_EQ(screen.fileSearch(), QStringLiteral("MKV"));
    ASSERT_EQ(card.rows().size(), 1U);
    QTest::keyClicks(card.filterField(), QStringLiteral("x"));
    EXPECT_TRUE(card.rows().empty());
    EXPECT_TRUE(card.emptyText()->isVisible());

    screen.scan(fixture.home(), false);
    EXPECT_TRUE(screen.fileSearch().isEmpty());
    waitForAnalysis();
}


TEST_F(StorageScreenTest, AReportWithLargeItemsShowsTheirBadgesAndTheLargeFiles)
{
    AnalyzeView& screen = openScreen();
    AnalyzeReport report;
    report.path = "/home/ada/Media";
    report.scanStatus = AnalyzeScanState::unknown("throttled");
    const auto entry = [](std::string name, std::int64_t size, bool isDir, bool insight, bool cleanable,
                           std::optional<std::string> date) {
        AnalyzeEntry made;
        made.path = "/home/ada/Media/" + name;
        made.name = std::move(name);
        made.size = size;
        made.isDir = isDir;
        made.insight = insight;
        made.cleanable = cleanable;
        made.lastAccess = std::move(date);
        return made;
    };
    report.entries = std::vector<AnalyzeEntry> { entry("Films", 48'300'000'000, true, true, true, "Dec 2, 2026 at 8:15 PM"),
        entry("Photos", 12'900'000'000, true, true, false, "Dec 15, 2026 at 9:02 AM"),
        entry("Podcasts", 2'400'000'000, true, true, true, std::nullopt),
        entry("Übersicht.pdf", 3'200'000, false, false, true, "Nov 30, 2026 at 4:44 PM"),
        entry("empty", 0, true, false, true, std::nullopt) };
    report.totalSize = 63'603'200'000;
    report.totalFiles = 18342;
    report.largeFiles = std::vector<AnalyzeFile> { { "Holiday 2026.mkv", "/home/ada/Media/Films/Holiday 2026.mkv", 9'700'000'000 },
        { "Concert.mov", "/home/ada/Media/Films/Concert.mov", 4'100'000'000 } };
    // As after typing the folder and scanning it.
    screen.controls()->field()->setText(QStringLiteral("/home/ada/Media"));
    model().restoreAnalysis(QStringLiteral("/home/ada/Media"), report);
    test::processPostedEvents();

    ASSERT_NE(screen.scanWarningMessage(), nullptr);
    EXPECT_EQ(screen.scanWarningMessage()->kind(), InlineMessage::Kind::info);
    EXPECT_EQ(screen.scanWarningMessage()->shownTitle(), QStringLiteral("Scan state: throttled"));
    EXPECT_EQ(screen.totals()->filesTile()->shownValue(), QStringLiteral("18342"));
    EXPECT_EQ(screen.totals()->largestFileTile()->shownCaption(), QStringLiteral("Holiday 2026.mkv"));
    EXPECT_EQ(screen.entriesCard()->rowModel()->fraction(1), 12'900'000'000.0 / 48'300'000'000.0);
    EXPECT_EQ(screen.largeFilesCard()->rows().size(), 2U);
    saveScreenshots(screen, QStringLiteral("storage-report"));

    // The insight badge is painted in the accent on the first row, its text
    // deepened to read on its capsule.
    const QImage image = saveScreenshot(*screen.entriesCard()->rowList(), QStringLiteral("storage-report-rows"));
    bool hasAccent = false;
    const QColor accent
        = CapsuleBadge::textColorFor(ThemeColor::accent, CapsuleBadge::Style {}.fillOpacity, screen.palette());
    for (int x = 0; x < image.width() / 2 && !hasAccent; ++x) {
        for (int y = 0; y < 20 && !hasAccent; ++y)
            hasAccent = isNear(image.pixelColor(x, y), accent, 40);
    }
    EXPECT_TRUE(hasAccent);
}

// The four tiles fill even rows wherever the window is between its minimum
// and a wide 1400: the Storage column is the window less the sidebar (230 and
// its divider) and 20 on each side, at most 1000.
TEST_F(StorageScreenTest, TheTotalsFillEvenRowsAtEveryWindowWidth)
{
    StorageTotals totals;
    for (int window = 920; window <= 1400; window += 20) {
        const int width = std::min(1000, window - 231 - 40);
        SCOPED_TRACE(window);
        totals.resize(width, totals.heightForWidth(width));
        totals.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        std::map<int, int> tilesPerRow;
        for (MetricTile* tile :
            { totals.totalSizeTile(), totals.filesTile(), totals.largestEntryTile(), totals.largestFileTile() })
            ++tilesPerRow[tile->y()];
        EXPECT_TRUE(tilesPerRow.size() == 1 || (tilesPerRow.size() == 2 && tilesPerRow.begin()->second == 2))
            << tilesPerRow.size() << " rows, " << tilesPerRow.begin()->second << " in the first";
    }
}

// Without the "Largest file" tile the other three close up and share the
// width, at a width where four would fit in one row and at one where three do.
TEST_F(StorageScreenTest, AHiddenTileLeavesNoEmptyCell)
{
    for (const int width : { 880, 660 }) {
        SCOPED_TRACE(width);
        StorageTotals totals;
        totals.largestFileTile()->hide();
        totals.resize(width, totals.heightForWidth(width));
        totals.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const std::initializer_list<MetricTile*> shown { totals.totalSizeTile(), totals.filesTile(),
            totals.largestEntryTile() };
        std::map<int, int> rightmost;
        for (MetricTile* tile : shown)
            rightmost[tile->y()] = std::max(rightmost[tile->y()], tile->geometry().right());
        // Every row ends at the right edge: no cell is kept for the hidden tile.
        for (const auto& [y, right] : rightmost)
            EXPECT_GE(right, width - 2) << "the row at " << y << " ends at " << right;
        EXPECT_EQ(totals.height(), totals.heightForWidth(width));
    }
}

// "last used …" as painted: its pixels (what changes when the date is
// there) reach 4.5:1 on the row, light and dark.
TEST_F(StorageScreenTest, LastUsedIsPaintedAtTheContrastOfATextPeopleActOn)
{
    AnalyzeView& screen = openScreen();
    const auto reportWith = [](std::optional<std::string> date) {
        AnalyzeReport report;
        report.path = "/home/ada/Media";
        AnalyzeEntry entry;
        entry.path = "/home/ada/Media/Films";
        entry.name = "Films";
        entry.size = 48'300'000'000;
        entry.isDir = true;
        entry.lastAccess = std::move(date);
        report.entries = { entry };
        report.totalSize = entry.size;
        report.totalFiles = 1;
        return report;
    };
    for (Appearance appearance :
        { Appearance::light, Appearance::dark, Appearance::breezeDark, Appearance::gnomeDark }) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        model().restoreAnalysis(QStringLiteral("/home/ada/Media"), reportWith("Dec 2, 2026 at 8:15 PM"));
        test::processPostedEvents();
        const QImage dated = screen.entriesCard()->rowList()->grab().toImage();
        model().restoreAnalysis(QStringLiteral("/home/ada/Media"), reportWith(std::nullopt));
        test::processPostedEvents();
        const QImage undated = screen.entriesCard()->rowList()->grab().toImage();
        ASSERT_EQ(dated.size(), undated.size());
        double strongest = 1;
        int changed = 0;
        for (int y = 0; y < dated.height(); ++y) {
            for (int x = 0; x < dated.width(); ++x) {
                if (dated.pixel(x, y) == undated.pixel(x, y))
                    continue;
                ++changed;
                strongest = std::max(strongest, contrastRatio(dated.pixelColor(x, y), undated.pixelColor(x, y)));
            }
        }
        EXPECT_GT(changed, 30);
        EXPECT_GE(strongest, essentialTextContrast);
    }
}

} // namespace
} // namespace vexo::uitest
