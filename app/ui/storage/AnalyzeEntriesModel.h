#pragma once

#include "core/report/AnalyzeReport.h"

#include <QAbstractListModel>

#include <cstddef>
#include <memory>
#include <vector>

namespace vexo::ui {

// The rows of the "Largest folders and files" card: the report's entries
// largest first (equal sizes in the report's order), each with its bar's
// fraction of the largest. The rows point into the report, which the model
// shares.
class AnalyzeEntriesModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit AnalyzeEntriesModel(QObject* parent = nullptr);

    // Replaces every row (one reset); null lists nothing.
    void setReport(std::shared_ptr<const AnalyzeReport> report);
    const std::shared_ptr<const AnalyzeReport>& report() const { return report_; }

    const AnalyzeEntry& entry(int row) const;
    double fraction(int row) const;
    // Every row has a path line, or none has: the rows are of one height.
    bool hasUniformRows() const { return hasUniformRows_; }
    bool isLastRow(int row) const { return row == rowCount() - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The title (display), the whole row (accessible text), the help text
    // (tooltip) and the path (user role).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const AnalyzeReport> report_;
    std::vector<std::size_t> order_;
    double scale_ = 1;
    bool hasUniformRows_ = true;
};

} // namespace vexo::ui
