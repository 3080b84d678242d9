#pragma once

#include "app/ui/clean/CleanExport.h"
#include "app/ui/clean/CleanFilter.h"
#include "app/ui/clean/CleanProtectionCard.h"
#include "core/report/CleanReport.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vexo {
class FileActionsService;
}

namespace vexo::ui {

class CleanFilterBar;
class CleanSectionsList;
class CleanSummaryCard;

// What the Clean screen shows of a report: the summary card, the protection
// card when the report carries protected paths, the filter bar and the
// listed sections. The filters are the panel's own and outlive a report; each
// edit runs the filter over the whole report once and updates the count and
// the section cards.
class CleanReportPanel final : public QWidget {
    Q_OBJECT

public:
    explicit CleanReportPanel(FileActionsService& fileActions, QWidget* parent = nullptr);

    // A new report (every card starts open), with what its summary depends
    // on besides: shown once, whatever changed.
    void setReport(std::shared_ptr<const CleanReport> report, bool lastCleanWasDryRun, std::int64_t totalFreedBytes);
    // Only the summary depends on these.
    void setLastCleanWasDryRun(bool lastCleanWasDryRun);
    void setTotalFreedBytes(std::int64_t totalFreedBytes);
    const std::shared_ptr<const CleanReport>& report() const { return report_; }

    CleanSummaryCard* summaryCard() const { return summary_; }
    // Null unless the report carries protected paths.
    CleanProtectionCard* protectionCard() const { return protection_; }
    CleanFilterBar* filterBar() const { return filterBar_; }
    CleanSectionsList* sectionsList() const { return sections_; }
    // The listed sections for the filters now.
    const std::vector<ListedSection>& listed() const { return listed_; }

signals:
    void exportRequested(ExportKind kind);
    void itemListRequested(const QString& path);

private:
    void applyFilter();

    std::shared_ptr<const CleanReport> report_;
    bool lastCleanWasDryRun_ = true;
    std::int64_t totalFreedBytes_ = 0;
    // Of report_.
    std::unique_ptr<const CleanSearchIndex> searchIndex_;
    // What listed_ was listed for.
    CleanFilter listedFilter_;
    std::vector<ListedSection> listed_;
    QVBoxLayout* column_;
    CleanSummaryCard* summary_;
    QPointer<CleanProtectionCard> protection_;
    CleanFilterBar* filterBar_;
    CleanSectionsList* sections_;
};

} // namespace vexo::ui
