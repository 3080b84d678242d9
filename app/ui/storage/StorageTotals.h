#pragma once

#include "core/report/AnalyzeReport.h"

#include <QWidget>

namespace vexo::ui {

class MetricTile;

// The report's four tiles: "Total size", "Files", "Largest entry" and
// "Largest file", in the kit's tile grid (columns at least 200 wide).
class StorageTotals final : public QWidget {
    Q_OBJECT

public:
    explicit StorageTotals(QWidget* parent = nullptr);

    void setReport(const AnalyzeReport& report);

    MetricTile* totalSizeTile() const { return totalSize_; }
    MetricTile* filesTile() const { return files_; }
    MetricTile* largestEntryTile() const { return largestEntry_; }
    MetricTile* largestFileTile() const { return largestFile_; }

private:
    MetricTile* totalSize_;
    MetricTile* files_;
    MetricTile* largestEntry_;
    MetricTile* largestFile_;
};

} // namespace vexo::ui
