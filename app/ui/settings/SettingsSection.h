#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::settings {

// A titled box of the settings window: the looked-up title in the headline
// font over the content, 14 points inside a rounded panel in the control
// background colour, as wide as the page.
class SettingsSection final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsSection(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return content_; }
    QString shownTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* title_;
    QVBoxLayout* content_;
};

} // namespace vexo::ui::settings
