#include "app/model/Texts.h"
#include "app/ui/clean/CleanFilterBar.h"
#include "app/ui/clean/CleanProtectionCard.h"
#include "app/ui/clean/CleanReportPanel.h"
#include "app/ui/clean/CleanSectionCard.h"
#include "app/ui/clean/CleanSectionsList.h"
#include "app/ui/clean/CleanSummaryCard.h"
#include "app/ui/clean/SectionHeaderButton.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "ui/clean/ReportFixtures.h"
#include "ui/harness/UiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

class CleanReportPanelTest : public UiTest {
protected:
    CleanReportPanel& panel()
    {
        if (!panel_) {
            panel_ = std::make_unique<CleanReportPanel>(model().fileActions());
            panel_->setFixedWidth(760);
        }
        return *panel_;
    }

    void show(CleanReport report, bool lastCleanWasDryRun = true)
    {
        panel().setReport(std::make_shared<const CleanReport>(std::move(report)), lastCleanWasDryRun, 0);
    }

    // Each listed card as "name count".
    QStringList cards()
    {
        QStringList shown;
        for (const CleanSectionCard* card : panel().sectionsList()->cards()) {
            const auto& section = *std::find_if(panel().report()->sections.begin(), panel().report()->sections.end(),
                [card](const CleanSection& candidate) { return candidate.id == card->sectionID(); });
            shown.push_back(QString::fromStdString(section.name) + QLatin1Char(' ')
                + card->headerButton()->countText());
        }
        return shown;
    }

    QString emptyText()
    {
        const TextLabel* empty = panel().sectionsList()->emptyText();
        return empty != nullptr ? empty->text() : QString();
    }

    std::unique_ptr<CleanReportPanel> panel_;
};

TEST_F(CleanReportPanelTest, TypingStateAndSizeNarrowTheCardsAndTheCount)
{
    show(sampleReport());
    CleanFilterBar& bar = *panel().filterBar();
    EXPECT_EQ(bar.countText(), QStringLiteral("4 of 4 items"));
    EXPECT_EQ(cards(), (QStringList { QStringLiteral("Application caches 4"), QStringLiteral("Logs 0") }));

    // Each keystroke filters: the section with only a note goes as soon as a filter is active.
    QTest::keyClicks(bar.searchField(), QStringLiteral("CHR"));
    EXPECT_EQ(bar.countText(), QStringLiteral("1 of 4 items"));
    EXPECT_EQ(cards(), QStringList { QStringLiteral("Application caches 1") });
    QTest::keyClicks(bar.searchField(), QStringLiteral("x"));
    EXPECT_EQ(bar.countText(), QStringLiteral("0 of 4 items"));
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(emptyText(), QStringLiteral("No items match the current filter."));

    bar.searchField()->clear();
    bar.stateMenu()->setCurrentIndex(3);
    EXPECT_EQ(bar.stateMenu()->currentText(), QStringLiteral("Needs review"));
    EXPECT_EQ(cards(), QStringList { QStringLiteral("Application caches 1") });
    bar.sizedOnlyBox()->click();
    // The review item's size is 0.
    EXPECT_TRUE(cards().isEmpty());
    bar.stateMenu()->setCurrentIndex(0);
    EXPECT_EQ(cards(), QStringList { QStringLiteral("Application caches 2") });
    EXPECT_EQ(bar.countText(), QStringLiteral("2 of 4 items"));
    bar.sizedOnlyBox()->click();
    EXPECT_EQ(cards(), (QStringList { QStringLiteral("Application caches 4"), QStringLiteral("Logs 0") }));
}

TEST_F(CleanReportPanelTest, TheFiltersOutliveTheReportAndANewReportOpensEveryCard)
{
    show(sampleReport());
    panel().sectionsList()->cards().front()->setExpanded(false);
    QTest::keyClicks(panel().filterBar()->searchField(), QStringLiteral("pip"));

    show(sampleReport());
    EXPECT_EQ(panel().filterBar()->searchField()->text(), QStringLiteral("pip"));
    EXPECT_EQ(cards(), QStringList { QStringLiteral("Application caches 1") });
    EXPECT_TRUE(panel().sectionsList()->cards().front()->isExpanded());
}

TEST_F(CleanReportPanelTest, AnEmptyReportSaysTheComputerIsTidyEvenWhileFiltering)
{
    CleanReport empty;
    empty.mode = CleanRunMode::dryRun;
    show(empty);
    EXPECT_EQ(emptyText(), translated("Nothing to clean. Your Mac is already tidy."));
    EXPECT_EQ(panel().filterBar()->countText(), QStringLiteral("0 of 0 items"));
    QTest::keyClicks(panel().filterBar()->searchField(), QStringLiteral("a"));
    EXPECT_EQ(emptyText(), translated("Nothing to clean. Your Mac is already tidy."));
    EXPECT_EQ(panel().protectionCard(), nullptr);
}

TEST_F(CleanReportPanelTest, TheSummaryFollowsTheRunKindAndTheButtonsAskForAnExport)
{
    CleanReport live = sampleReport();
    live.mode = CleanRunMode::live;
    live.summary.itemsCleaned = 2;
    live.whitelistPatterns = { "~/Library/Caches/com.keep.me" };
    show(live, true);
    const auto labels = [this] {
        QStringList shown;
        for (const auto& [label, value] : panel().summaryCard()->detailRows())
            shown.push_back(label);
        return shown;
    };
    EXPECT_FALSE(labels().contains(QStringLiteral("Items cleaned")));
    EXPECT_EQ(panel().summaryCard()->captionText(), QStringLiteral("can be removed"));
    panel().setLastCleanWasDryRun(false);
    EXPECT_TRUE(labels().contains(QStringLiteral("Items cleaned")));
    EXPECT_EQ(panel().summaryCard()->captionText(), QStringLiteral("reclaimed in this run"));
    ASSERT_NE(panel().protectionCard(), nullptr);

    QSignalSpy exports(&panel(), &CleanReportPanel::exportRequested);
    panel().summaryCard()->saveButton(ExportKind::json)->click();
    panel().summaryCard()->saveButton(ExportKind::csv)->click();
    ASSERT_EQ(exports.count(), 2);
    EXPECT_EQ(exports[0][0].value<ExportKind>(), ExportKind::json);
    EXPECT_EQ(exports[1][0].value<ExportKind>(), ExportKind::csv);

    // A report without protected paths loses the card.
    show(sampleReport());
    EXPECT_EQ(panel().protectionCard(), nullptr);
}

} // namespace
} // namespace vexo::uitest
