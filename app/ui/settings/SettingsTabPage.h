#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace vexo::ui::settings {

class SettingsSection;

// The page of one settings tab: a vertical scroll view of sections, 20 points
// inside its edges and 18 apart, each as wide as the page.
class SettingsTabPage : public QScrollArea {
    Q_OBJECT

public:
    explicit SettingsTabPage(QWidget* parent = nullptr);

protected:
    // Adds a section below the others.
    SettingsSection* addSection(const QString& title);

private:
    QVBoxLayout* column_;
};

} // namespace vexo::ui::settings
