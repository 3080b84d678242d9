#pragma once

#include "app/ui/kit/widgets/Card.h"
#include "core/history/ActivityHistory.h"

#include <vector>

class QLineEdit;

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::history {

class HistoryDeletionsModel;
class HistoryListView;
class HistorySessionsModel;

// "Cleanup sessions": every listed run, newest first, or the empty text.
class HistorySessionsCard final : public Card {
    Q_OBJECT

public:
    explicit HistorySessionsCard(QWidget* parent = nullptr);

    void setSessions(const std::vector<ActivityHistory::Session>& sessions);

    HistorySessionsModel* model() const { return model_; }
    HistoryListView* list() const { return list_; }
    TextLabel* emptyLabel() const { return empty_; }

private:
    HistorySessionsModel* model_;
    HistoryListView* list_;
    TextLabel* empty_;
};

// "Deleted items": every removed path through the "Filter paths" field, or
// the empty text that says why nothing is listed.
class HistoryDeletionsCard final : public Card {
    Q_OBJECT

public:
    explicit HistoryDeletionsCard(QWidget* parent = nullptr);

    void setDeletions(const std::vector<ActivityHistory::Deletion>& deletions);

    HistoryDeletionsModel* model() const { return model_; }
    HistoryListView* list() const { return list_; }
    TextLabel* emptyLabel() const { return empty_; }
    QLineEdit* filterField() const { return filter_; }

    static constexpr int filterFieldWidth = 170;

private:
    void showRows();

    HistoryDeletionsModel* model_;
    HistoryListView* list_;
    TextLabel* empty_;
    QLineEdit* filter_;
};

} // namespace vexo::ui::history
