#include "ui/harness/UiTest.h"

#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/workspace/ConsolePanel.h"
#include "app/ui/workspace/LogListView.h"
#include "qtsupport/EventLoop.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <unistd.h>

namespace vexo::uitest {
namespace {

using namespace ui;

class ConsolePanelTest : public UiTest {
protected:
    ConsolePanel& openPanel()
    {
        panel = std::make_unique<ConsolePanel>(model(), services());
        panel->resize(760, ConsolePanel::panelHeight);
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        settle();
        return *panel;
    }

    // Lets queued scrolls and layouts run.
    static void settle()
    {
        test::processPostedEvents();
        test::processPostedEvents();
    }

    template <typename T> T* child(const QString& name) const { return panel->findChild<T*>(name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(QString::fromLatin1(name)); }

    void appendLines(int count, const QString& prefix = QStringLiteral("Removed item"))
    {
        for (int i = 0; i < count; ++i)
            model().append(LogLine::Kind::output, prefix + u' ' + QString::number(i));
    }

    QString tempPath(const QString& name) const
    {
        return QString::fromStdString(fixture.tempDir().path().string()) + u'/' + name;
    }

    QScrollBar* scrollBar() const { return panel->output()->verticalScrollBar(); }

    std::unique_ptr<ConsolePanel> panel;
};

TEST_F(ConsolePanelTest, AnEmptyLogShowsTheEmptyTextAndDisablesClear)
{
    ConsolePanel& console = openPanel();
    auto* empty = child<TextLabel>(QStringLiteral("console.empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("Nothing yet. Run a scan or a cleanup and the log appears here."));
    EXPECT_FALSE(button("console.clear")->isEnabled());
    EXPECT_TRUE(console.followsOutput());
    EXPECT_TRUE(console.searchText().isEmpty());

    // A filter that hides every line shows an empty list, not the empty text.
    appendLines(3);
    QTest::keyClicks(child<QLineEdit>(QStringLiteral("console.filter")), QStringLiteral("nothing like this"));
    settle();
    EXPECT_EQ(console.visibleLineCount(), 0);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(console.output()->isVisible());
    EXPECT_TRUE(button("console.clear")->isEnabled());
}

TEST_F(ConsolePanelTest, TheFilterIgnoresCaseAndSearchesTheRawText)
{
    ConsolePanel& console = openPanel();
    model().append(LogLine::Kind::error, QStringLiteral("Could not remove: error 13"));
    model().append(LogLine::Kind::output, QStringLiteral("Removed error.log"));
    model().append(LogLine::Kind::output, QStringLiteral("All fine"));
    model().append(LogLine::Kind::output, QStringLiteral("Errors: none"));
    settle();
    EXPECT_EQ(console.visibleLineCount(), 4);

    auto* filter = child<QLineEdit>(QStringLiteral("console.filter"));
    EXPECT_EQ(filter->placeholderText(), QStringLiteral("Filter"));
    EXPECT_EQ(filter->width(), 150);
    QTest::keyClicks(filter, QStringLiteral("ERROR"));
    EXPECT_EQ(console.visibleLineCount(), 3);
    // The time is not searched.
    filter->setText(QStringLiteral("09:41"));
    EXPECT_EQ(console.visibleLineCount(), 0);
    // Lines that arrive while a filter is set are filtered too.
    filter->setText(QStringLiteral("fine"));
    model().append(LogLine::Kind::output, QStringLiteral("Still FINE"));
    EXPECT_EQ(console.visibleLineCount(), 2);
    filter->clear();
    EXPECT_EQ(console.visibleLineCount(), 5);
}

TEST_F(ConsolePanelTest, AFilteredListStaysInStepAsLinesComeAndGo)
{
    ConsolePanel& console = openPanel();
    auto* filter = child<QLineEdit>(QStringLiteral("console.filter"));
    const auto shownTexts = [&] {
        QStringList texts;
        const QAbstractItemModel& rows = *console.output()->model();
        for (int row = 0; row < rows.rowCount(); ++row)
            texts.append(rows.index(row, 0).data().toString());
        return texts;
    };
    // The log's lines that hold the filter, in log order.
    const auto expectedTexts = [&] {
        QStringList texts;
        for (const LogLine& line : model().log()) {
            if (line.text.contains(filter->text(), Qt::CaseInsensitive))
                texts.append(line.text);
        }
        return texts;
    };
    // At the cap, so every new line drops the oldest.
    for (int i = 0; i < AppModel::logLimit; ++i)
        model().append(LogLine::Kind::output,
            (i % 3 == 0 ? QStringLiteral("Kept ") : QStringLiteral("Other ")) + QString::number(i));
    // Each key narrows the last filter.
    QTest::keyClicks(filter, QStringLiteral("kept 39"));
    ASSERT_EQ(shownTexts().size(), 39);
    EXPECT_EQ(shownTexts(), expectedTexts());

    // The oldest shown line leaves with the line that pushes it out; a new
    // line that passes joins at the end, one that does not stays out.
    for (int i = 0; i < 40; ++i)
        model().append(LogLine::Kind::output, QStringLiteral("Other %1").arg(i));
    model().append(LogLine::Kind::output, QStringLiteral("kept 39 again"));
    EXPECT_EQ(shownTexts().front(), QStringLiteral("Kept 390"));
    EXPECT_EQ(shownTexts().back(), QStringLiteral("kept 39 again"));
    EXPECT_EQ(shownTexts(), expectedTexts());

    // Widening looks at every line again; clearing shows them all.
    QTest::keyClick(filter, Qt::Key_Backspace);
    EXPECT_EQ(shownTexts(), expectedTexts());
    EXPECT_GT(console.visibleLineCount(), 39);
    filter->clear();
    EXPECT_EQ(console.visibleLineCount(), AppModel::logLimit);
    EXPECT_EQ(shownTexts().back(), QStringLiteral("kept 39 again"));
}

TEST_F(ConsolePanelTest, CopyTakesEveryLineWithItsTimeWhateverTheFilter)
{
    openPanel();
    model().append(LogLine::Kind::notice, QStringLiteral("Cleanup"));
    fixture.clock->advance(std::chrono::seconds(5));
    model().append(LogLine::Kind::output, QStringLiteral("Removed a"));
    model().append(LogLine::Kind::output, QString());
    QTest::keyClicks(child<QLineEdit>(QStringLiteral("console.filter")), QStringLiteral("removed"));

    QApplication::clipboard()->clear();
    QTest::mouseClick(button("console.copy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("[09:41:00] Cleanup\n[09:41:05] Removed a\n[09:41:05] "));
    EXPECT_EQ(button("console.copy")->toolTip(), QStringLiteral("Copy the log"));
}

TEST_F(ConsolePanelTest, SaveWritesTheWholeLogToTheChosenFile)
{
    openPanel();
    model().append(LogLine::Kind::notice, QStringLiteral("Cleanup"));
    model().append(LogLine::Kind::output, QStringLiteral("Entfernt: Größe 12 KB — ok"));
    QTest::keyClicks(child<QLineEdit>(QStringLiteral("console.filter")), QStringLiteral("cleanup"));

    const QString path = tempPath(QStringLiteral("exported.txt"));
    fileDialogs->nextAnswer = path;
    QTest::mouseClick(button("console.save"), Qt::LeftButton);
    ASSERT_EQ(fileDialogs->saveRequests.size(), 1u);
    EXPECT_EQ(fileDialogs->saveRequests[0].title, QStringLiteral("Save the operation log"));
    EXPECT_EQ(fileDialogs->saveRequests[0].suggestedName, QStringLiteral("vexo-cleaner-log.txt"));
    ASSERT_TRUE(test::spinUntil([&] { return QFile::exists(path); }));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), model().logText().toUtf8());
    // Nothing else was left in the folder.
    EXPECT_EQ(QDir(tempPath({})).entryList(QDir::Files), QStringList { QStringLiteral("exported.txt") });
    const std::size_t lines = model().log().size();
    EXPECT_EQ(lines, 2u);
}

TEST_F(ConsolePanelTest, AFailedSaveLeavesNoFileAndLogsAWarning)
{
    openPanel();
    model().append(LogLine::Kind::output, QStringLiteral("Removed a"));
    // A folder that is a file: no user, root included, can write inside it.
    const QString notAFolder = tempPath(QStringLiteral("plain-file"));
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fileDialogs->nextAnswer = notAFolder + QStringLiteral("/vexo-cleaner-log.txt");
    QTest::mouseClick(button("console.save"), Qt::LeftButton);
    ASSERT_TRUE(test::spinUntil([&] { return model().log().size() == 2; }));
    EXPECT_EQ(model().log().back().kind, LogLine::Kind::warning);
    EXPECT_TRUE(model().log().back().text.startsWith(QStringLiteral("The log could not be saved: ")));
    EXPECT_GT(model().log().back().text.size(), QStringLiteral("The log could not be saved: ").size());
    EXPECT_FALSE(QFile::exists(*fileDialogs->nextAnswer));
}

TEST_F(ConsolePanelTest, ASaveIntoAFolderWithoutWritePermissionLeavesNoFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder";
    openPanel();
    model().append(LogLine::Kind::output, QStringLiteral("Removed a"));
    const QString folder = tempPath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    fileDialogs->nextAnswer = folder + QStringLiteral("/vexo-cleaner-log.txt");
    QTest::mouseClick(button("console.save"), Qt::LeftButton);
    ASSERT_TRUE(test::spinUntil([&] { return model().log().size() == 2; }));
    EXPECT_EQ(model().log().back().kind, LogLine::Kind::warning);
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ConsolePanelTest, ClearEmptiesTheLogAndTheOperationLogLines)
{
    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(run);
    openPanel();
    appendLines(5);
    EXPECT_FALSE(model().sessionLines().empty());
    EXPECT_EQ(button("console.clear")->toolTip(), QStringLiteral("Clear the log"));
    QTest::mouseClick(button("console.clear"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(model().log().empty());
    EXPECT_TRUE(model().sessionLines().empty());
    EXPECT_EQ(panel->visibleLineCount(), 0);
    EXPECT_TRUE(child<TextLabel>(QStringLiteral("console.empty"))->isVisible());
    EXPECT_FALSE(button("console.clear")->isEnabled());
    model().completeRun(*run, 0);
}

TEST_F(ConsolePanelTest, HideAndTheRunningTitle)
{
    model().setConsoleVisible(true);
    openPanel();
    auto* runningTitle = child<TextLabel>(QStringLiteral("console.runningTitle"));
    EXPECT_FALSE(runningTitle->isVisible());
    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    EXPECT_TRUE(runningTitle->isVisible());
    EXPECT_EQ(runningTitle->text(), QStringLiteral("Cleanup"));
    model().completeRun(*run, 0);
    EXPECT_FALSE(runningTitle->isVisible());

    QTest::mouseClick(button("console.hide"), Qt::LeftButton);
    EXPECT_FALSE(model().isConsoleVisible());
}

TEST_F(ConsolePanelTest, FollowingKeepsTheNewestLineInViewPastTheCap)
{
    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    appendLines(static_cast<int>(AppModel::logLimit));
    ASSERT_EQ(static_cast<qsizetype>(model().log().size()), AppModel::logLimit);
    openPanel();
    // Shown once at the end.
    ASSERT_GT(scrollBar()->maximum(), 0);
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());

    // At the cap every new line drops the oldest, so the count stays the
    // same; the console follows all the same.
    for (int round = 0; round < 3; ++round) {
        scrollBar()->setValue(scrollBar()->maximum() / 2);
        model().append(LogLine::Kind::output, QStringLiteral("Newest ") + QString::number(round));
        ASSERT_EQ(static_cast<qsizetype>(model().log().size()), AppModel::logLimit);
        settle();
        EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum()) << round;
        const QModelIndex last = panel->output()->model()->index(panel->visibleLineCount() - 1, 0);
        EXPECT_TRUE(panel->output()->viewport()->rect().intersects(panel->output()->visualRect(last)));
    }

    // Following off: new lines arrive without scrolling; switching it on
    // does not scroll by itself, the next line does.
    QPushButton* follow = button("console.follow");
    EXPECT_EQ(follow->toolTip(), QStringLiteral("Keep the newest line in view"));
    QTest::mouseClick(follow, Qt::LeftButton);
    EXPECT_FALSE(panel->followsOutput());
    scrollBar()->setValue(0);
    appendLines(10, QStringLiteral("Later"));
    settle();
    EXPECT_EQ(scrollBar()->value(), 0);
    QTest::mouseClick(follow, Qt::LeftButton);
    settle();
    EXPECT_EQ(scrollBar()->value(), 0);
    appendLines(1, QStringLiteral("Last"));
    settle();
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
    model().completeRun(*run, 0);
}

TEST_F(ConsolePanelTest, ABurstFromARunningWorkerEndsInView)
{
    const auto run = model().beginRun(QStringLiteral("Cleanup"), { QStringLiteral("clean") });
    ASSERT_TRUE(run);
    openPanel();
    for (int i = 0; i < 6000; ++i)
        run->sink(LogLineKind::output, "Removed ~/Library/Caches/item-" + std::to_string(i));
    ASSERT_TRUE(test::spinUntil([&] {
        return !model().log().empty() && model().log().back().text.endsWith(QStringLiteral("item-5999"));
    }));
    settle();
    EXPECT_EQ(panel->visibleLineCount(), AppModel::logLimit);
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
    model().completeRun(*run, 0);
}

} // namespace
} // namespace vexo::uitest
