#include "app/ui/storage/AnalyzeEntriesModel.h"

#include "app/ui/storage/StorageRowTexts.h"
#include "app/ui/storage/StorageRules.h"

#include <algorithm>

namespace vexo::ui {

AnalyzeEntriesModel::AnalyzeEntriesModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void AnalyzeEntriesModel::setReport(std::shared_ptr<const AnalyzeReport> report)
{
    beginResetModel();
    report_ = std::move(report);
    order_.clear();
    scale_ = 1;
    hasUniformRows_ = true;
    if (report_ && report_->entries) {
        const std::vector<AnalyzeEntry>& entries = *report_->entries;
        order_ = storage::entriesBySize(entries);
        if (!order_.empty())
            scale_ = storage::fractionScale(entries[order_.front()].size);
        hasUniformRows_ = std::all_of(entries.begin(), entries.end(), [&entries](const AnalyzeEntry& entry) {
            return storage::hasPathLine(entry) == storage::hasPathLine(entries.front());
        });
    }
    endResetModel();
}

const AnalyzeEntry& AnalyzeEntriesModel::entry(int row) const
{
    return report_->entries->at(order_.at(static_cast<std::size_t>(row)));
}

double AnalyzeEntriesModel::fraction(int row) const { return storage::entryFraction(entry(row).size, scale_); }

int AnalyzeEntriesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

QVariant AnalyzeEntriesModel::data(const QModelIndex& index, int role) const
{
    // The shown report can be replaced in place just before the model is
    // reset, so a row is checked against the entries it points into.
    if (!index.isValid() || index.row() >= rowCount()
        || order_[static_cast<std::size_t>(index.row())] >= report_->entries->size())
        return {};
    const AnalyzeEntry& shown = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return storage::entryTitle(shown);
    case Qt::AccessibleTextRole:
        return storage::entryRowText(shown);
    case Qt::ToolTipRole:
        return storage::entryHelpText(shown);
    case Qt::UserRole:
        return shown.path ? QVariant(QString::fromStdString(*shown.path)) : QVariant();
    default:
        return {};
    }
}

} // namespace vexo::ui
