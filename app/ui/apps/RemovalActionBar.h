#pragma once

#include "app/ui/kit/services/UiServices.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class QPushButton;

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::apps {

class TintedButton;

// The bar under the chosen application: what is selected and its size, and
// "Move … to Trash", or, while any run is going, its progress and "Stop".
class RemovalActionBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal backgroundOpacity = 0.35;

    explicit RemovalActionBar(const UiServices& services, QWidget* parent = nullptr);

    // The chosen application's name, the selection summary (items and their
    // bytes) and the model's run.
    void present(const std::string& appName, std::int64_t items, std::int64_t bytes, bool isRunning,
        const std::optional<QString>& runningTitle);

    QString titleText() const;
    QString detailText() const;
    // The progress text while a run is going.
    QString runningText() const;
    bool showsProgress() const;
    TintedButton* moveButton() const { return move_; }
    QPushButton* stopButton() const { return stop_; }

signals:
    void moveClicked();
    void stopClicked();
    // A run that had the focus in the bar ended: it is the screen's to place.
    void focusReleased();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* title_;
    TextLabel* detail_;
    QWidget* progress_;
    TextLabel* running_;
    QPushButton* stop_;
    TintedButton* move_;
};

} // namespace vexo::ui::apps
