#pragma once

#include <QSize>
#include <QWidget>

class QTabWidget;

namespace vexo {
class AppModel;
}

namespace vexo::ui::settings {

class AboutTab;
class CleanupTab;
class ProtectionTab;

// The settings window's content: the tabs Cleanup, Protection and About at a
// fixed 580 × 480, opening on Cleanup. No control waits for a run to end.
class SettingsView final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsView(AppModel& model, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    CleanupTab* cleanupTab() const { return cleanup_; }
    ProtectionTab* protectionTab() const { return protection_; }
    AboutTab* aboutTab() const { return about_; }

    static constexpr QSize fixedSize { 580, 480 };

protected:
    // Tab and Shift-Tab move in reading order (ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;

private:
    QTabWidget* tabs_;
    CleanupTab* cleanup_;
    ProtectionTab* protection_;
    AboutTab* about_;
};

} // namespace vexo::ui::settings
