#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vexo::ui {

class ProminentButton;
class SymbolView;
class TextLabel;

// The centred placeholder of a screen with nothing to list: a large faint
// symbol, the looked-up title and message, and an optional prominent button.
class EmptyState : public QWidget {
    Q_OBJECT

public:
    struct Action {
        QString title;
        std::function<void()> run;
    };

    EmptyState(const QString& title, const QString& message, const QString& systemImage,
        std::optional<Action> action = std::nullopt, QWidget* parent = nullptr);

    QString shownTitle() const;
    QString shownMessage() const;
    // Null without an action. Its object name is "emptyState.actionButton"
    // until the screen names it.
    ProminentButton* actionButton() const { return button_; }

private:
    SymbolView* symbol_;
    TextLabel* title_;
    TextLabel* message_;
    ProminentButton* button_ = nullptr;
};

} // namespace vexo::ui
