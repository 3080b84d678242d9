#pragma once

#include "app/ui/kit/widgets/Card.h"
#include "core/engine/apps/InstalledApp.h"

class QPushButton;

namespace vexo::ui {
class DetailRow;
class InlineMessage;
class TextLabel;
} // namespace vexo::ui

namespace vexo {
class AppIcons;
}

namespace vexo::ui::apps {

// The card that describes the chosen application: its icon, name and
// identifier with "Close", then its size, location, version and last use,
// and a note when it is part of the system.
class ApplicationHeaderCard final : public Card {
    Q_OBJECT

public:
    static constexpr int iconSize = 48;

    ApplicationHeaderCard(const InstalledApp& app, const AppIcons& icons, QWidget* parent = nullptr);

    const InstalledApp& app() const { return app_; }
    TextLabel* nameLabel() const { return name_; }
    // Null without a bundle identifier.
    TextLabel* identifierLabel() const { return identifier_; }
    QPushButton* closeButton() const { return close_; }
    // The detail row with this English label, or null when it is not shown.
    DetailRow* detailRow(const QString& label) const;
    // The note for an application that is part of the system, else null.
    InlineMessage* systemNote() const { return systemNote_; }

signals:
    void closeClicked();

private:
    InstalledApp app_;
    TextLabel* name_;
    TextLabel* identifier_ = nullptr;
    QPushButton* close_;
    InlineMessage* systemNote_ = nullptr;
};

} // namespace vexo::ui::apps
