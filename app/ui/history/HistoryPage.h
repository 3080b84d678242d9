#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "core/history/ActivityHistory.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vexo::ui {
class Card;
}

namespace vexo::ui::history {

class HistoryDeletionsCard;
class HistoryHeader;
class HistorySessionsCard;

// The History screen's content in a vertical scroll view: the header, the
// history error, the "Reading history" card while a load runs, and the two
// lists. It shows what it is given and asks for work through signals, so it
// knows nothing of the model.
class HistoryPage final : public QWidget {
    Q_OBJECT

public:
    explicit HistoryPage(const UiServices& services, QWidget* parent = nullptr);

    // Replaces both lists and the counts; the filter text stays.
    void setHistory(const std::optional<ActivityHistory>& history);
    void setHistoryError(const std::optional<QString>& error);
    void setLoading(bool isLoading);
    // Any run of the program; Refresh waits for its end too.
    void setRunning(bool isRunning);
    void setHistoryLimit(int limit);

    HistoryHeader* header() const { return header_; }
    HistorySessionsCard* sessionsCard() const { return sessions_; }
    HistoryDeletionsCard* deletionsCard() const { return deletions_; }
    Card* loadingCard() const { return loading_; }
    // Null while there is no error.
    InlineMessage* errorMessage() const { return error_; }
    QScrollArea* scrollArea() const { return scrollArea_; }

    static constexpr int maximumContentWidth = 1000;

signals:
    void refreshRequested();
    void openLogFolderRequested();
    void limitChosen(int limit);
    // The error's "Show output".
    void showOutputRequested();

private:
    void updateRefresh();

    QScrollArea* scrollArea_;
    QVBoxLayout* column_;
    HistoryHeader* header_;
    QPointer<InlineMessage> error_;
    Card* loading_;
    HistorySessionsCard* sessions_;
    HistoryDeletionsCard* deletions_;
    bool isLoading_ = false;
    bool isRunning_ = false;
};

} // namespace vexo::ui::history
