#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "core/engine/apps/InstalledApp.h"
#include "core/engine/clean/EngineCleaner.h"

#include <QWidget>

#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace vexo {
class AppModel;
}

namespace vexo::ui {
class Announcer;
class EmptyState;
class InlineMessage;
} // namespace vexo::ui

namespace vexo::ui::apps {

class ApplicationHeaderCard;
class LeftoversCard;
class RemovalActionBar;
class UninstallReportView;

// The right column of the Applications screen: "Choose an application"
// until one is chosen, then its header, the model's notice, the report of
// its removal, the data it left behind and the action bar. Everything shown
// is the model's; every control calls one of its operations.
class RemovalDetailColumn final : public QWidget {
    Q_OBJECT

public:
    RemovalDetailColumn(AppModel& model, const UiServices& services, QWidget* parent = nullptr);

    bool showsChoice() const;
    EmptyState* emptyState() const { return emptyState_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // Null while no application is chosen.
    ApplicationHeaderCard* header() const { return header_; }
    // Null while not shown.
    InlineMessage* notice() const { return notice_; }
    UninstallReportView* report() const { return report_; }
    LeftoversCard* leftovers() const { return leftovers_; }
    RemovalActionBar* actionBar() const { return actionBar_; }

signals:
    // Close on the header: the application's details are about to go.
    void closed(const vexo::InstalledApp& app);

private:
    void showApplication();
    void showNotice();
    void showReport();
    void showLeftovers();
    void showActionBar();
    // Says how the removal ended, once its run has.
    void announceRemovalEnd();

    AppModel& model_;
    QStackedLayout* pages_;
    EmptyState* emptyState_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    std::optional<InstalledApp> shownApp_;
    ApplicationHeaderCard* header_ = nullptr;
    std::optional<QString> shownNotice_;
    InlineMessage* notice_ = nullptr;
    std::optional<EngineCleanReport> shownReport_;
    UninstallReportView* report_ = nullptr;
    LeftoversCard* leftovers_;
    RemovalActionBar* actionBar_;
    Announcer* announcer_;
    // A report came out of the run going.
    bool hasNewReport_ = false;
};

} // namespace vexo::ui::apps
