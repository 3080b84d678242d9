#pragma once

#include "app/ui/kit/widgets/ComponentRules.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace vexo::ui {

class SymbolView;
class TextLabel;

// A coloured banner: the kind's symbol, the looked-up title, an optional
// looked-up message that wraps and is never cut, and an optional small button.
class InlineMessage : public QWidget {
    Q_OBJECT

public:
    using Kind = InlineMessageKind;

    struct Action {
        QString title;
        std::function<void()> run;
    };

    InlineMessage(Kind kind, const QString& title, std::optional<QString> message = std::nullopt,
        std::optional<Action> action = std::nullopt, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    QString shownTitle() const;
    std::optional<QString> shownMessage() const;
    QString shownSymbol() const;
    // Null without an action. Its object name is "inlineMessage.actionButton"
    // until the screen names it.
    QPushButton* actionButton() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    SymbolView* symbol_;
    TextLabel* title_;
    TextLabel* message_ = nullptr;
    QPushButton* button_ = nullptr;
};

} // namespace vexo::ui
