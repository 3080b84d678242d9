#pragma once

#include "core/report/CleanReport.h"

#include <QAbstractListModel>

#include <cstddef>
#include <memory>
#include <vector>

namespace vexo::ui {

// The rows of one section card: every note of the section, then the items
// that pass the filters, or one "Nothing to do in this category." row when
// there is neither. The rows point into the report, which the model shares.
class CleanSectionModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum class RowKind { note, item, nothingToDo };

    explicit CleanSectionModel(QObject* parent = nullptr);

    // Replaces every row (one reset); the same rows again change nothing.
    void setSection(std::shared_ptr<const CleanReport> report, std::size_t section, std::vector<std::size_t> items);

    const std::shared_ptr<const CleanReport>& report() const { return report_; }
    const CleanSection& section() const;
    const std::vector<std::size_t>& itemIndices() const { return items_; }

    RowKind kind(int row) const;
    // Null unless the row is of that kind.
    const CleanNote* note(int row) const;
    const CleanItem* item(int row) const;
    // The last row draws no divider below it.
    bool isLastRow(int row) const { return row == rowCount() - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The row's text: the label, the note or the empty text as display; the
    // whole row (CleanRowTexts) as accessible text.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const CleanReport> report_;
    std::size_t section_ = 0;
    std::vector<std::size_t> items_;
};

} // namespace vexo::ui
