#pragma once

#include "app/ui/kit/widgets/Card.h"
#include "core/report/AnalyzeReport.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace vexo::ui {

class LargeFileRow;
class TextLabel;

// "Largest files": the report's large files whose name contains the filter
// text, each but the last followed by a divider, or a line saying that none
// were reported. The filter field is the card's accessory.
class LargeFilesCard final : public Card {
    Q_OBJECT

public:
    explicit LargeFilesCard(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const AnalyzeReport> report);
    // Clears the filter field (every scan and Back do).
    void clearFilter();
    QString filterText() const;

    QLineEdit* filterField() const { return filter_; }
    const std::vector<LargeFileRow*>& rows() const { return rows_; }
    // Shown while no file passes the filter.
    TextLabel* emptyText() const { return empty_; }

private:
    void showFiles();

    std::shared_ptr<const AnalyzeReport> report_;
    QLineEdit* filter_;
    QWidget* list_;
    TextLabel* empty_;
    std::vector<LargeFileRow*> rows_;
};

} // namespace vexo::ui
