#include "app/ui/storage/AnalyzeEntriesCard.h"

#include "app/model/Texts.h"
#include "app/ui/kit/services/PathActions.h"
#include "app/ui/kit/widgets/FullHeightListView.h"
#include "app/ui/kit/widgets/RowMenu.h"
#include "app/ui/storage/AnalyzeEntriesModel.h"
#include "app/ui/storage/AnalyzeEntryDelegate.h"
#include "app/ui/storage/StorageRules.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QVBoxLayout>

#include <utility>

namespace vexo::ui {

AnalyzeEntriesCard::AnalyzeEntriesCard(FileActionsService& fileActions, QWidget* parent)
    : Card(QStringLiteral("Largest folders and files"), QStringLiteral("list.bullet.indent"), parent)
    , fileActions_(fileActions)
    , model_(new AnalyzeEntriesModel(this))
    , delegate_(new AnalyzeEntryDelegate(this))
    , rows_(new FullHeightListView(this))
{
    setObjectName(QStringLiteral("storage.entriesCard"));
    rows_->setObjectName(QStringLiteral("storage.entryRows"));
    rows_->setItemDelegate(delegate_);
    rows_->setModel(model_);
    rows_->setMouseTracking(true);
    rows_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rows_, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { activateRow(index.row()); });
    connect(rows_, &QWidget::customContextMenuRequested, this, &AnalyzeEntriesCard::showRowMenu);
    // "Scan this folder" is what Return (and a screen reader's press) does.
    rows_->setRowActions(menuRowActions(
        [this](int row) { return makeRowMenu(row, nullptr); }, QStringLiteral("storage.scanThisFolder")));
    letContentCarryTitle(rows_);
    FullHeightListView::addWithFocusRoom(*contentLayout(), rows_);
}

void AnalyzeEntriesCard::setReport(std::shared_ptr<const AnalyzeReport> report)
{
    model_->setReport(std::move(report));
    rows_->setUniformItemSizes(model_->hasUniformRows());
    // A folder entered from the list (Return) leaves the focus on it: the
    // keyboard's row starts on the first entry, where the ring shows; back
    // from a folder, on that folder.
    const int returned = rowOf(std::exchange(returningTo_, QString()));
    if (returned >= 0)
        rows_->selectionModel()->setCurrentIndex(model_->index(returned, 0), QItemSelectionModel::NoUpdate);
    else if (rows_->hasFocus() && model_->rowCount() > 0)
        rows_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void AnalyzeEntriesCard::returnTo(const QString& path) { returningTo_ = path; }

void AnalyzeEntriesCard::focusList() { rows_->setFocus(Qt::OtherFocusReason); }

int AnalyzeEntriesCard::rowOf(const QString& path) const
{
    if (path.isEmpty())
        return -1;
    const std::string wanted = path.toStdString();
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->entry(row).path == wanted)
            return row;
    }
    return -1;
}

void AnalyzeEntriesCard::activateRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const AnalyzeEntry& entry = model_->entry(row);
    if (!storage::isFolder(entry))
        return;
    emit enterRequested(entry.path ? std::optional<QString>(QString::fromStdString(*entry.path)) : std::nullopt);
}

QMenu* AnalyzeEntriesCard::makeRowMenu(int row, QWidget* parent)
{
    if (row < 0 || row >= model_->rowCount())
        return nullptr;
    const AnalyzeEntry& entry = model_->entry(row);
    if (!entry.path)
        return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("storage.rowMenu"));
    const QString path = QString::fromStdString(*entry.path);
    if (storage::isFolder(entry)) {
        QAction* scan = menu->addAction(translated("Scan this folder"));
        scan->setObjectName(QStringLiteral("storage.scanThisFolder"));
        connect(scan, &QAction::triggered, this, [this, path] { emit enterRequested(path); });
    }
    addPathActions(*menu, path, fileActions_);
    return menu;
}

void AnalyzeEntriesCard::showRowMenu(const QPoint& position)
{
    popUpRowMenu(*rows_, position, [this](int row) { return makeRowMenu(row, this); });
}

} // namespace vexo::ui
