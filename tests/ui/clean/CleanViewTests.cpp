/*
 * Drives the cleanup screen against a model and real files in the fixture's home folder, from the
 * first preview through removal to saving the report. Tests press buttons or trigger actions, wait
 * until the model stops running, and then compare the widgets with the model and the disk. Most
 * tests share one way of building the screen on demand; those about the confirmation and the
 * toolbar build the surrounding window instead, because these parts live outside the screen. Where
 * the middle of a run matters, the run is begun and completed by hand.
 */
#include "app/model/AppModel.h"
#include "app/model/TimePoints.h"
#include "app/ui/clean/CleanFilterBar.h"
#include "app/ui/clean/CleanHeaderCard.h"
#include "app/ui/clean/CleanReportPanel.h"
#include "app/ui/clean/CleanSectionCard.h"
#include "app/ui/clean/CleanSectionModel.h"
#include "app/ui/clean/CleanSectionsList.h"
#include "app/ui/clean/CleanSummaryCard.h"
#include "app/ui/clean/CleanTargetPicker.h"
#include "app/ui/clean/CleanView.h"
#include "app/ui/home/ContentView.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/EmptyState.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/RunningCard.h"
#include "app/ui/workspace/AdvancedView.h"
#include "app/ui/workspace/WorkspaceToolbar.h"
#include "qtsupport/EventLoop.h"
#include "support/FileFixtures.h"
#include "ui/harness/Alerts.h"
#include "ui/harness/UiTest.h"

#include <QAction>
#include <QApplication>
#include "app/ui/kit/widgets/Alert.h"
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

namespace vexo::uitest {
namespace {

namespace fs = std::filesystem;
using namespace ui;

class CleanViewTest : public UiTest {
protected:
    // The files and the selection must be in place before a test body starts. The model is also
    // bootstrapped to the end here, so tests need not wait for it.
    CleanViewTest()
    {
        // A Linux home's caches, as the screenshots show them: two
        // applications' and pip's; only those two kinds selected.
        write(".cache/thumbnails/large/3f2a9c.png", 5000);
        write(".cache/fontconfig/8d2c41-le64.cache-9", 12000);
        write(".cache/pip/http-v2/a/b/c4d5e6", 9000);
        model().setEnabledTargetIDs({ "user-caches", "pip-cache" });
        EXPECT_TRUE(test::finishes(model().bootstrap()));
    }

    // The path must be relative: joining an absolute one with / drops the left side, and write()
    // would then land outside the fixture's home. For example, ".cache/pip" gives the home folder
    // followed by /.cache/pip, while "/x" gives just /x.
    fs::path at(const std::string& relative) const { return fs::path(fixture.home().toStdString()) / relative; }

    void write(const std::string& relative, std::size_t size) const
    {
        fs::create_directories(at(relative).parent_path());
        std::ofstream(at(relative), std::ios::binary) << std::string(size, 'x');
    }

    CleanView& view()
    {
        // Built at the first call, so a test can change the model beforehand, and a test that uses
        // another window does not get a second screen over the same model.
        if (!view_) {
            view_ = std::make_unique<CleanView>(model(), services());
            view_->resize(900, 1100);
            view_->show();
        }
        return *view_;
    }

    // Presses a button and waits until the run it started has ended.
    void runFrom(QAbstractButton* button)
    {
        // The run has to start within click() itself, as the model is asked right after it. A
        // failed ASSERT leaves only this helper, not the test that called it.
        button->click();
        ASSERT_TRUE(model().isRunning());
        ASSERT_TRUE(test::spinUntil([this] { return !model().isRunning(); }));
        test::processPostedEvents();
    }

    // The item rows' labels of every listed card.
    QStringList itemLabels()
    {
        QStringList labels;
        for (const CleanSectionCard* card : view().reportPanel()->sectionsList()->cards()) {
            const CleanSectionModel& rows = *card->rowModel();
            for (int row = 0; row < rows.rowCount(); ++row) {
                // item() gives null for rows that are not items, such as notes, and these are left
                // out.
                if (const CleanItem* item = rows.item(row))
                    labels.push_back(QString::fromStdString(item->label));
            }
        }
        // Sorting makes the result independent of the order of cards and rows, so tests compare
        // against an alphabetical list.
        labels.sort();
        return labels;
    }

    QStringList detailLabels()
    {
        QStringList labels;
        for (const auto& [label, value] : view().reportPanel()->summaryCard()->detailRows())
            labels.push_back(label);
        return labels;
    }

    // Null until view() is first called. As a member of the derived class it is destroyed before
    // the members of UiTest, so the screen goes before anything kept there that it refers to.
    std::unique_ptr<CleanView> view_;
};

TEST_F(CleanViewTest, WithoutAReportAPreviewIsOfferedAndItFillsTheReport)
{
    EXPECT_TRUE(view().emptyState()->isVisible());
    EXPECT_EQ(view().emptyState()->shownTitle(), QStringLiteral("Nothing has been scanned yet"));
    EXPECT_FALSE(view().reportPanel()->isVisible());
    EXPECT_FALSE(view().runningCard()->isVisible());
    EXPECT_EQ(view().header()->modeBadge()->text(), QStringLiteral("No results yet"));
    EXPECT_TRUE(view().header()->purposeText().startsWith(QStringLiteral("A preview shows exactly")));
    EXPECT_EQ(view().header()->lastRunStatusText(), QString());
    saveScreenshots(view(), QStringLiteral("clean-empty"));

    runFrom(view().emptyState()->actionButton());
    ASSERT_TRUE(model().cleanReport());
    EXPECT_FALSE(view().emptyState()->isVisible());
    EXPECT_TRUE(view().reportPanel()->isVisible());
    EXPECT_EQ(view().header()->modeBadge()->text(), QStringLiteral("Preview"));
    EXPECT_EQ(view().header()->modeBadge()->tint(), ThemeColor::accent);
    EXPECT_EQ(view().header()->lastRunStatusText(), QStringLiteral("Finished"));
    EXPECT_TRUE(view().header()->purposeText().startsWith(QStringLiteral("This is a preview")));
    // The three files written by the fixture come back under the names of folders above them:
    // c4d5e6 is listed as http-v2, and pip itself is no item.
    EXPECT_EQ(itemLabels(),
        (QStringList { QStringLiteral("fontconfig"), QStringLiteral("http-v2"), QStringLiteral("thumbnails") }));
    EXPECT_EQ(view().reportPanel()->filterBar()->countText(), QStringLiteral("3 of 3 items"));
    // A preview's report has "Items cleaned" set, but it is not shown.
    ASSERT_TRUE(model().cleanReport()->summary.itemsCleaned.has_value());
    EXPECT_FALSE(detailLabels().contains(QStringLiteral("Items cleaned")));
    EXPECT_EQ(view().reportPanel()->summaryCard()->captionText(), QStringLiteral("can be removed"));
    EXPECT_TRUE(fs::exists(at(".cache/thumbnails/large/3f2a9c.png")));
    saveScreenshots(view(), QStringLiteral("clean-report"));
}

TEST_F(CleanViewTest, DuringARunTheRunningCardShowsAboveTheReportAndNoRunButtonWorks)
{
    // Without a report: only the running card.
    auto run = model().beginRun(QStringLiteral("Preview cleanup"), { QStringLiteral("clean --preview") });
    // The run is held open by hand: the model counts as running until completeRun() is given the
    // value held in run, so the state in between can be checked without racing a real scan.
    ASSERT_TRUE(run);
    EXPECT_TRUE(view().runningCard()->isVisible());
    EXPECT_FALSE(view().emptyState()->isVisible());
    EXPECT_FALSE(view().reportPanel()->isVisible());
    // This run produced no report, so ending it brings back the empty state and not the report
    // panel.
    model().completeRun(*run, 0);
    EXPECT_TRUE(view().emptyState()->isVisible());

    // A real preview fills the report, so that the next run starts with the panel already there.
    runFrom(view().header()->previewButton());
    run = model().beginRun(QStringLiteral("Clean up"), { QStringLiteral("clean --remove") });
    ASSERT_TRUE(run);
    EXPECT_TRUE(view().runningCard()->isVisible());
    EXPECT_EQ(view().runningCard()->titleText(), QStringLiteral("Clean up"));
    EXPECT_TRUE(view().reportPanel()->isVisible());
    EXPECT_LT(view().runningCard()->y(), view().reportPanel()->y());
    EXPECT_TRUE(view().header()->purposeText().startsWith(QStringLiteral("Working…")));
    EXPECT_FALSE(view().header()->previewButton()->isEnabled());
    EXPECT_FALSE(view().header()->cleanButton()->isEnabled());
    // The toolbar's actions and the header's buttons are separate ways to start a run, so each of
    // them has to be off.
    EXPECT_FALSE(view().previewAction()->isEnabled());
    EXPECT_FALSE(view().cleanAction()->isEnabled());
    EXPECT_FALSE(view().picker()->isEnabled());
    saveScreenshots(view(), QStringLiteral("clean-running"));

    model().completeRun(*run, 0);
    EXPECT_FALSE(view().runningCard()->isVisible());
    EXPECT_TRUE(view().header()->cleanButton()->isEnabled());
    EXPECT_TRUE(view().cleanAction()->isEnabled());
}

TEST_F(CleanViewTest, CleanNowWithNothingSelectedShowsTheModelsAnswer)
{
    model().setEnabledTargetIDs({});
    view().header()->cleanButton()->click();
    ASSERT_NE(view().cleanErrorMessage(), nullptr);
    // Nothing started, so nothing "did not finish".
    EXPECT_EQ(view().cleanErrorMessage()->shownTitle(), QStringLiteral("Nothing was cleaned"));
    EXPECT_EQ(view().cleanErrorMessage()->shownMessage(),
        QStringLiteral("Nothing is selected. Choose at least one kind of file under “What to clean”."));
    EXPECT_FALSE(model().isConfirmingClean());
    EXPECT_FALSE(model().isRunning());
    view().cleanErrorMessage()->actionButton()->click();
    EXPECT_TRUE(model().isConsoleVisible());
    saveScreenshots(view(), QStringLiteral("clean-nothing-selected"));

    // The model clears its error when the next run begins.
    model().setEnabledTargetIDs({ "user-caches" });
    // runFrom() expects a run to start, so a kind is selected again first. Once the run has begun,
    // the message is gone and its accessor gives null.
    runFrom(view().header()->previewButton());
    EXPECT_EQ(view().cleanErrorMessage(), nullptr);
}

TEST_F(CleanViewTest, CleanNowRaisesTheRootViewsConfirmationWhichRemovesTheCaches)
{
    // The confirmation belongs to the root view, so the whole window is built here and view() is
    // not called.
    ContentView root(model(), services());
    root.resize(1000, 760);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    // The workspace is asked for only after details are switched on and posted events have run;
    // select() then makes the clean screen the current one.
    model().setShowingDetails(true);
    test::processPostedEvents();
    ASSERT_NE(root.workspace(), nullptr);
    root.workspace()->select(Screen::clean);
    auto* clean = qobject_cast<CleanView*>(root.workspace()->currentScreen());
    ASSERT_NE(clean, nullptr);

    // Asking starts nothing; the root view's alert does, once confirmed.
    clean->header()->cleanButton()->click();
    ui::Alert* alert = activeAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert, root.cleanConfirmation());
    EXPECT_EQ(alert->title(), QStringLiteral("Clean up now?"));
    EXPECT_FALSE(model().isRunning());
    press(alert, ".cancelButton");
    // The closed alert goes once the event loop is back, as before any further press.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(root.cleanConfirmation(), nullptr);
    EXPECT_FALSE(model().isConfirmingClean());
    EXPECT_FALSE(model().isRunning());
    EXPECT_TRUE(fs::exists(at(".cache/thumbnails/large/3f2a9c.png")));

    // The toolbar's "Clean now" takes the same road.
    clean->cleanAction()->trigger();
    // The alert is looked up again because the pointer from the first round refers to a deleted
    // one.
    press(activeAlert(), ".confirmButton");
    // Waiting for an idle model alone could end before the run has started. No preview ran in this
    // test, so a report can come only from the cleanup itself.
    ASSERT_TRUE(test::spinUntil([this] { return !model().isRunning() && model().cleanReport().has_value(); }));
    test::processPostedEvents();
    EXPECT_FALSE(fs::exists(at(".cache/thumbnails")));
    EXPECT_FALSE(fs::exists(at(".cache/fontconfig")));
    EXPECT_FALSE(fs::exists(at(".cache/pip/http-v2")));
    EXPECT_EQ(clean->header()->modeBadge()->text(), QStringLiteral("Live results"));
    EXPECT_EQ(clean->header()->modeBadge()->tint(), ThemeColor::green);
    EXPECT_TRUE(clean->header()->purposeText().startsWith(QStringLiteral("These are the results of a real cleanup")));
    // detailLabels() would read from view() and so build a second screen; the labels are gathered
    // from this one instead.
    QStringList labels;
    for (const auto& [label, value] : clean->reportPanel()->summaryCard()->detailRows())
        labels.push_back(label);
    EXPECT_TRUE(labels.contains(QStringLiteral("Items cleaned")));
    EXPECT_EQ(clean->reportPanel()->summaryCard()->captionText(), QStringLiteral("reclaimed in this run"));
    saveScreenshots(*clean, QStringLiteral("clean-live-results"));
}

TEST_F(CleanViewTest, BothExportsWriteTheExportersBytesAndSayWhereTheyWent)
{
    runFrom(view().header()->previewButton());
    const CleanReport report = *model().cleanReport();
    test::TempDir folder;
    for (const ExportKind kind : { ExportKind::csv, ExportKind::json }) {
        const bool isJson = kind == ExportKind::json;
        const fs::path target = folder.path() / (isJson ? "saved.json" : "saved.csv");
        // The fake dialog answers with this path, so it must be set before the click.
        fileDialogs->nextAnswer = QString::fromStdString(target.string());
        view().reportPanel()->summaryCard()->saveButton(kind)->click();
        test::processPostedEvents();

        ASSERT_FALSE(fileDialogs->saveRequests.empty());
        EXPECT_EQ(fileDialogs->saveRequests.back().title, QStringLiteral("Save the cleanup report"));
        EXPECT_EQ(fileDialogs->saveRequests.back().suggestedName,
            isJson ? QStringLiteral("vexo-cleaner-report.json") : QStringLiteral("vexo-cleaner-report.csv"));
        // The JSON also takes the version and a time, so equal bytes need model().now() to give
        // the same time here as during the save.
        const std::string expected = isJson
            ? *report.json(AppModel::appVersion().toStdString(), toTimePoint(model().now()))
            : report.csv();
        EXPECT_EQ(test::readText(target), expected);
        ASSERT_FALSE(model().log().empty());
        EXPECT_EQ(model().log().back().kind, LogLine::Kind::success);
        EXPECT_EQ(model().log().back().text, QStringLiteral("Saved report to ") + QString::fromStdString(target.string()));
        EXPECT_EQ(view().exportFailureMessage(), nullptr);
    }
    // Only the two files: the writes left nothing beside them.
    EXPECT_EQ(test::folderNames(folder.path()), (std::vector<std::string> { "saved.csv", "saved.json" }));
}

TEST_F(CleanViewTest, AFailedExportShowsTheErrorWritesNothingAndTheNextSaveClearsIt)
{
    runFrom(view().header()->previewButton());
    // Taken before the attempt, because a failed export must leave the log as long as it was.
    const std::size_t lines = model().log().size();
    test::TempDir folder;
    // The folder "gone" is never created, which makes the write fail; the export must not create
    // it either.
    const fs::path missing = folder.path() / "gone" / "report.json";
    fileDialogs->nextAnswer = QString::fromStdString(missing.string());
    view().reportPanel()->summaryCard()->saveButton(ExportKind::json)->click();
    test::processPostedEvents();

    ASSERT_NE(view().exportFailureMessage(), nullptr);
    EXPECT_EQ(view().exportFailureMessage()->shownTitle(), QStringLiteral("Export failed"));
    EXPECT_TRUE(view().exportFailureMessage()->shownMessage()->contains(QStringLiteral("report.json")));
    EXPECT_EQ(view().exportFailureMessage()->actionButton(), nullptr);
    EXPECT_TRUE(test::folderNames(folder.path()).empty());
    EXPECT_EQ(model().log().size(), lines);
    saveScreenshots(view(), QStringLiteral("clean-export-failed"));

    // A dismissed panel changes nothing.
    fileDialogs->nextAnswer.reset();
    // An answer without a value stands for a dialog closed without a choice. The message still
    // standing afterwards is the one from the earlier attempt.
    view().reportPanel()->summaryCard()->saveButton(ExportKind::csv)->click();
    test::processPostedEvents();
    EXPECT_NE(view().exportFailureMessage(), nullptr);

    fileDialogs->nextAnswer = QString::fromStdString((folder.path() / "report.csv").string());
    view().reportPanel()->summaryCard()->saveButton(ExportKind::csv)->click();
    test::processPostedEvents();
    // A CSV save clears the failure of a JSON save, as both formats share one; the message and the
    // stored failure must go together.
    EXPECT_EQ(view().exportFailureMessage(), nullptr);
    EXPECT_EQ(view().exportFailure(), std::nullopt);
}

TEST_F(CleanViewTest, TheWorkspaceShowsTheScreenWithItsToolbarButtons)
{
    AdvancedView workspace(model(), services());
    workspace.resize(1000, 760);
    workspace.show();
    workspace.select(Screen::clean);
    ASSERT_NE(qobject_cast<CleanView*>(workspace.currentScreen()), nullptr);
    const QList<QToolButton*> buttons = workspace.toolbar()->screenButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Preview"));
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("List what would be removed, without removing anything"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Clean now"));
    EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("Remove the caches, logs and leftovers that were found"));

    // The toolbar's Preview runs one like the header's.
    buttons[0]->click();
    // The model has to be running as soon as click() returns, and the button follows it in both
    // directions: off during the run, on again once it ends.
    EXPECT_TRUE(model().isRunning());
    EXPECT_FALSE(buttons[0]->isEnabled());
    ASSERT_TRUE(test::spinUntil([this] { return !model().isRunning(); }));
    EXPECT_TRUE(model().cleanReport());
    EXPECT_TRUE(buttons[0]->isEnabled());
    saveScreenshots(workspace, QStringLiteral("clean-in-workspace"));
}

} // namespace
} // namespace vexo::uitest
