#include "app/ui/kit/widgets/Alert.h"

#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int padding = 20;
constexpr int symbolSide = 40;
constexpr int columnSpacing = 16;
constexpr int titleSpacing = 6;
constexpr int buttonsSpacing = 8;
constexpr int buttonsTopSpacing = 20;
constexpr int buttonMinimumWidth = 84;

} // namespace

Alert::Alert(const Content& content, QWidget* parent)
    : QDialog(parent)
    , symbol_(new SymbolView(content.isDestructive ? QStringLiteral("exclamationmark.triangle.fill")
                                                   : QStringLiteral("info.circle.fill"),
          symbolSide, content.isDestructive ? ThemeColor::orange : ThemeColor::accent, this))
    , title_(new TextLabel(content.title, TextStyle::title3, ThemeColor::primary, this))
    , message_(new TextLabel(content.message, TextStyle::body, ThemeColor::secondary, this))
    , confirm_(new ProminentButton(content.confirmTitle, this))
    , isDestructive_(content.isDestructive)
{
    setObjectName(content.objectName);
    setWindowTitle(content.title);
    setWindowModality(Qt::WindowModal);
    setAccessibleName(content.title);
    // No description: a screen reader reads a dialog's loose labels when it
    // shows, so the message is heard from its label, where a person walking
    // the alert also finds it; a description would have it read twice.
    title_->setTextStyle(TextStyle::title3, QFont::Bold);
    title_->setWrapsText(true);
    title_->setMaximumWidth(messageWidth);
    message_->setWrapsText(true);
    message_->setMaximumWidth(messageWidth);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setVisible(!content.message.isEmpty());

    confirm_->setObjectName(content.objectName + QStringLiteral(".confirmButton"));
    confirm_->setDestructive(content.isDestructive);
    confirm_->setMinimumWidth(buttonMinimumWidth);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, buttonsTopSpacing, 0, 0);
    buttons->setSpacing(buttonsSpacing);
    buttons->addStretch(1);
    if (!content.cancelTitle.isEmpty()) {
        cancel_ = new QPushButton(content.cancelTitle, this);
        cancel_->setObjectName(content.objectName + QStringLiteral(".cancelButton"));
        cancel_->setAccessibleName(content.cancelTitle);
        cancel_->setMinimumWidth(buttonMinimumWidth);
        connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel_);
    }
    buttons->addWidget(confirm_);
    // Return presses the focused button (keyPressEvent), which starts as the
    // default one; no button is the dialog's default, which the style would
    // fill with the accent colour next to the filled confirming one.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    defaultButton()->setFocus();

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(titleSpacing);
    texts->addWidget(title_);
    texts->addWidget(message_);
    texts->addLayout(buttons);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(columnSpacing);
    row->addWidget(symbol_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->setSizeConstraint(QLayout::SetFixedSize);
    // Cancel is made after the confirming button but stands before it.
    orderChildrenAsSeen(*this);
}

void Alert::showEvent(QShowEvent* event)
{
    // The ring shows on the button Return presses from the start, not only
    // once Tab was pressed in the alert.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

QString Alert::title() const { return title_->text(); }

QString Alert::message() const { return message_->text(); }

QPushButton* Alert::confirmButton() const { return confirm_; }

QPushButton* Alert::defaultButton() const
{
    return isDestructive_ && cancel_ != nullptr ? cancel_ : confirm_;
}

QString Alert::symbolName() const { return symbol_->name(); }

void Alert::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // The button the focus ring is on, as on any desktop: the
            // default one until the person moves the ring.
            auto* focusedButton = qobject_cast<QPushButton*>(focusWidget());
            (focusedButton != nullptr && focusedButton->isEnabled() ? focusedButton : defaultButton())->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace vexo::ui
