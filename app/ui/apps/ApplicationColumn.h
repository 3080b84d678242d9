#pragma once

#include "app/ui/kit/access/AccessibleRows.h"
#include "app/ui/kit/services/UiServices.h"
#include "core/engine/apps/InstalledApp.h"

#include <QListView>
#include <QWidget>

#include <optional>
#include <vector>

class QLineEdit;
class QStackedWidget;

namespace vexo::ui {
class InlineMessage;
class TextLabel;
} // namespace vexo::ui

namespace vexo {
class AppIcons;
}

namespace vexo::ui::apps {

class InstalledAppListModel;

// The list of the application column. A click, or Return, Enter or Space on
// the current row, chooses that row's application; so does a screen reader's
// press on a row, which reads the whole row and hears the chosen one as
// selected.
class ApplicationListView final : public QListView, public AccessibleRowSource {
    Q_OBJECT

public:
    explicit ApplicationListView(QWidget* parent = nullptr);

    // The middle of a row, for clicking it.
    QPoint rowCenter(int row) const;

signals:
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The left column of the Applications screen: the filter field, the list (or
// the loading row, or the discovery's message) and the count footer. It
// keeps the filter text; everything else comes from the model through present().
class ApplicationColumn final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 230;
    static constexpr int idealWidth = 260;
    static constexpr int maximumWidth = 340;

    enum class Content { loading, message, list };

    ApplicationColumn(const UiServices& services, const AppIcons& icons, QWidget* parent = nullptr);

    // The model's state: every installed application in its order, whether a
    // discovery is going, its message and the chosen application.
    void present(const std::vector<InstalledApp>& installed, bool isLoading, const std::optional<QString>& error,
        const std::optional<InstalledApp>& chosen);

    QString query() const;
    Content content() const;
    // The applications as listed (filtered and ordered).
    const std::vector<InstalledApp>& listedApps() const;
    QString footerText() const;

    // Gives the list the focus with the keyboard's row on the application, or,
    // once it is listed no more (removed), on the row that took its place:
    // after Close or a removal a screen reader reads the row the person is on.
    void focusApplication(const InstalledApp& app);

    QLineEdit* filterField() const { return filter_; }
    ApplicationListView* listView() const { return list_; }
    InstalledAppListModel* listModel() const { return model_; }
    // The discovery's message while it is shown, else null.
    InlineMessage* message() const { return message_; }

    QSize sizeHint() const override;

signals:
    void applicationChosen(const vexo::InstalledApp& app);

private:
    void refilter();

    QLineEdit* filter_;
    QStackedWidget* stack_;
    QWidget* messagePage_;
    InlineMessage* message_ = nullptr;
    std::optional<QString> messageText_;
    ApplicationListView* list_;
    InstalledAppListModel* model_;
    TextLabel* footer_;
    std::vector<InstalledApp> installed_;
    // Where the chosen application was last listed.
    int chosenRow_ = -1;
};

} // namespace vexo::ui::apps
