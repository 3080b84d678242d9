/*
 * Lays one section out as list rows: its notes first, then the items picked by index, or a single
 * empty-text row when there are neither. setSection stores the shared report, the section's
 * position and the indices, and the row methods work out each answer from these three. No note or
 * item is copied out of the report, so the pointers from note() and item() hold only while that
 * report lives.
 */
#include "app/ui/clean/CleanSectionModel.h"

#include "app/model/Texts.h"
#include "app/ui/clean/CleanRowTexts.h"

namespace vexo::ui {

CleanSectionModel::CleanSectionModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void CleanSectionModel::setSection(
    std::shared_ptr<const CleanReport> report, std::size_t section, std::vector<std::size_t> items)
{
    // The same rows again: the views keep their layout.
    if (report == report_ && section == section_ && items == items_)
        return;
    // The three fields change together inside the reset, so a view never pairs rows of the old
    // report with the new one.
    beginResetModel();
    report_ = std::move(report);
    section_ = section;
    items_ = std::move(items);
    endResetModel();
}

// Needs a report: note(), item() and rowCount() test for null first, while kind() leaves that to
// its caller.
const CleanSection& CleanSectionModel::section() const
{
    return report_->sections.at(section_);
}

CleanSectionModel::RowKind CleanSectionModel::kind(int row) const
{
    const auto notes = static_cast<int>(section().notes.size());
    if (row < notes)
        return RowKind::note;
    return items_.empty() ? RowKind::nothingToDo : RowKind::item;
}

const CleanNote* CleanSectionModel::note(int row) const
{
    if (report_ == nullptr || row < 0 || kind(row) != RowKind::note)
        return nullptr;
    return &section().notes[static_cast<std::size_t>(row)];
}

const CleanItem* CleanSectionModel::item(int row) const
{
    if (report_ == nullptr || row < 0 || row >= rowCount() || kind(row) != RowKind::item)
        return nullptr;
    // With 2 notes and items_ {0, 3}, row 3 gives position 1 and so the section's item 3.
    const auto position = static_cast<std::size_t>(row) - section().notes.size();
    return &section().items[items_[position]];
}

int CleanSectionModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || report_ == nullptr)
        return 0;
    const std::size_t notes = section().notes.size();
    const std::size_t rows = notes + items_.size();
    // With neither notes nor items the card says there is nothing to do.
    return static_cast<int>(rows == 0 ? 1 : rows);
}

QVariant CleanSectionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const bool isSpoken = role == Qt::AccessibleTextRole;
    if (const CleanNote* shown = note(index.row()))
        return isSpoken ? noteRowText(*shown) : translated(QString::fromStdString(shown->text));
    if (const CleanItem* shown = item(index.row()))
        return isSpoken ? itemRowText(*shown) : QString::fromStdString(shown->label);
    return translated("Nothing to do in this category.");
}

} // namespace vexo::ui
