#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace vexo::ui {

class ProminentButton;
class SymbolView;
class TextLabel;

// The program's own alert: our symbol, a bold title, the message wrapped at
// a readable width, and its buttons at the bottom right, the confirming one
// filled (red when it removes or changes something for good). Window-modal
// over its parent's window; Escape is the cancel button; the focus starts on
// the default one and Return presses the button the focus is on. The texts are shown as given (look them up first).
class Alert : public QDialog {
    Q_OBJECT

public:
    struct Content {
        QString title;
        QString message;
        // The button that answers yes (or, without a cancel title, the only
        // button of a note).
        QString confirmTitle;
        // Empty for a note with one button.
        QString cancelTitle;
        bool isDestructive = false;
        // Names the alert and its buttons for tests: "<name>",
        // "<name>.confirmButton", "<name>.cancelButton".
        QString objectName;
    };

    Alert(const Content& content, QWidget* parent);

    QString title() const;
    QString message() const;
    QPushButton* confirmButton() const;
    // Null for a note.
    QPushButton* cancelButton() const { return cancel_; }
    // Where the focus starts, so what Return presses until the focus moves:
    // cancel for a destructive question, so it takes a deliberate choice; the
    // confirming button otherwise.
    QPushButton* defaultButton() const;
    bool isDestructive() const { return isDestructive_; }
    // The symbol beside the title: a warning for a destructive question,
    // information otherwise.
    QString symbolName() const;

    // The message wraps at this width.
    static constexpr int messageWidth = 340;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SymbolView* symbol_;
    TextLabel* title_;
    TextLabel* message_;
    ProminentButton* confirm_;
    QPushButton* cancel_ = nullptr;
    bool isDestructive_;
};

} // namespace vexo::ui
