#pragma once

#include "app/ui/kit/widgets/Card.h"
#include "core/report/AnalyzeReport.h"

#include <memory>
#include <optional>

class QMenu;

namespace vexo {
class FileActionsService;
}

namespace vexo::ui {

class AnalyzeEntriesModel;
class AnalyzeEntryDelegate;
class FullHeightListView;

// "Largest folders and files": the report's entries as one delegate-painted
// list, largest first. A double-click on a folder, or "Scan this folder" in
// its menu, asks to enter it (with its path, or none when it has none); the
// menu offers "Show in Finder" and "Copy path" for an entry with a path.
class AnalyzeEntriesCard final : public Card {
    Q_OBJECT

public:
    explicit AnalyzeEntriesCard(FileActionsService& fileActions, QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const AnalyzeReport> report);
    // The next report's keyboard row is the entry at `path` (the folder just
    // left with Back) rather than the first, when it has one.
    void returnTo(const QString& path);
    // Gives the list the focus.
    void focusList();

    FullHeightListView* rowList() const { return rows_; }
    AnalyzeEntriesModel* rowModel() const { return model_; }
    AnalyzeEntryDelegate* rowDelegate() const { return delegate_; }

    // What a double-click on the row does.
    void activateRow(int row);
    // The row's context menu; null for an entry without a path.
    QMenu* makeRowMenu(int row, QWidget* parent);

signals:
    void enterRequested(const std::optional<QString>& path);

private:
    void showRowMenu(const QPoint& position);
    // The row of the entry at `path`; -1 when none has it.
    int rowOf(const QString& path) const;

    FileActionsService& fileActions_;
    AnalyzeEntriesModel* model_;
    AnalyzeEntryDelegate* delegate_;
    FullHeightListView* rows_;
    QString returningTo_;
};

} // namespace vexo::ui
