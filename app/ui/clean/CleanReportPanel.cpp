#include "app/ui/clean/CleanReportPanel.h"

#include "app/ui/clean/CleanFilterBar.h"
#include "app/ui/clean/CleanSectionsList.h"
#include "app/ui/clean/CleanSummaryCard.h"

#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int spacing = 16;

} // namespace

CleanReportPanel::CleanReportPanel(FileActionsService& fileActions, QWidget* parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this))
    , summary_(new CleanSummaryCard(this))
    , filterBar_(new CleanFilterBar(this))
    , sections_(new CleanSectionsList(fileActions, this))
{
    setObjectName(QStringLiteral("clean.report"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(spacing);
    column_->addWidget(summary_);
    column_->addWidget(filterBar_);
    column_->addWidget(sections_);

    connect(summary_, &CleanSummaryCard::exportRequested, this, &CleanReportPanel::exportRequested);
    connect(summary_, &CleanSummaryCard::itemListRequested, this, &CleanReportPanel::itemListRequested);
    connect(filterBar_, &CleanFilterBar::filterChanged, this, &CleanReportPanel::applyFilter);
}

void CleanReportPanel::setReport(
    std::shared_ptr<const CleanReport> report, bool lastCleanWasDryRun, std::int64_t totalFreedBytes)
{
    report_ = std::move(report);
    searchIndex_ = std::make_unique<const CleanSearchIndex>(*report_);
    listed_.clear();
    listedFilter_ = {};
    lastCleanWasDryRun_ = lastCleanWasDryRun;
    totalFreedBytes_ = totalFreedBytes;
    summary_->setReport(*report_, lastCleanWasDryRun_, totalFreedBytes_);

    delete protection_;
    if (CleanProtectionCard::isShown(*report_)) {
        protection_ = new CleanProtectionCard(*report_, this);
        column_->insertWidget(column_->indexOf(summary_) + 1, protection_);
    }
    applyFilter();
}

void CleanReportPanel::setLastCleanWasDryRun(bool lastCleanWasDryRun)
{
    if (lastCleanWasDryRun == lastCleanWasDryRun_)
        return;
    lastCleanWasDryRun_ = lastCleanWasDryRun;
    if (report_)
        summary_->setReport(*report_, lastCleanWasDryRun_, totalFreedBytes_);
}

void CleanReportPanel::setTotalFreedBytes(std::int64_t totalFreedBytes)
{
    if (totalFreedBytes == totalFreedBytes_)
        return;
    totalFreedBytes_ = totalFreedBytes;
    if (report_)
        summary_->setReport(*report_, lastCleanWasDryRun_, totalFreedBytes_);
}

void CleanReportPanel::applyFilter()
{
    if (!report_)
        return;
    const CleanFilter filter = filterBar_->filter();
    // A filter that narrows the last one looks only at what that one listed.
    const bool isNarrowing = narrows(listedFilter_, filter);
    listed_ = listedSections(*searchIndex_, filter, isNarrowing ? &listed_ : nullptr);
    listedFilter_ = filter;
    filterBar_->setCounts(visibleItemCount(listed_), itemRowCount(*report_));
    sections_->showSections(report_, listed_);
}

} // namespace vexo::ui
