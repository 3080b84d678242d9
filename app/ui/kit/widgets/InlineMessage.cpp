/*
 * Builds a banner once from its constructor arguments and afterwards only paints it and answers
 * questions about it. The kind picks the symbol and the colour through inlineMessageLook, and
 * painting asks the same function again with the stored kind, so the icon and the panel behind it
 * agree. The message label and the button are made only when given; otherwise their pointers stay
 * null. The shown… methods read the child widgets, so the texts they return are the translated
 * ones.
 */
#include "app/ui/kit/widgets/InlineMessage.h"

#include "app/ui/kit/widgets/Buttons.h"
#include "app/model/Texts.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int padding = 12;
constexpr int spacing = 10;
constexpr int textSpacing = 2;
constexpr int minimumGap = 8;
constexpr qreal cornerRadius = 10;
constexpr qreal fillOpacity = 0.1;

} // namespace

InlineMessage::InlineMessage(Kind kind, const QString& title, std::optional<QString> message,
    std::optional<Action> action, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
    , symbol_(new SymbolView(inlineMessageLook(kind).symbol, symbolSize(TextStyle::callout), inlineMessageLook(kind).color, this))
    , title_(new TextLabel(translated(title), TextStyle::callout, ThemeColor::primary, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    title_->setTextStyle(TextStyle::callout, QFont::Medium);
    title_->setWrapsText(true);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(textSpacing);
    texts->addWidget(title_);
    if (message) {
        message_ = new TextLabel(translated(*message), TextStyle::callout, ThemeColor::secondary, this);
        message_->setWrapsText(true);
        message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(message_);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(symbol_, 0, Qt::AlignTop);
    // Stretch 1 gives the texts all the spare width, which keeps the button at the trailing edge.
    layout->addLayout(texts, 1);
    layout->addSpacerItem(new QSpacerItem(minimumGap, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    if (action) {
        button_ = makeButton(translated(action->title), QStringLiteral("inlineMessage.actionButton"), this);
        setControlSize(button_, ControlSize::small);
        // Copies the function into the connection, because the action parameter is gone by the
        // time of a click. An empty function makes the click do nothing.
        connect(button_, &QPushButton::clicked, this, [run = action->run] {
            if (run)
                run();
        });
        layout->addWidget(button_, 0, Qt::AlignTop);
    }
    setAccessibleName(title_->text());
}

QString InlineMessage::shownTitle() const { return title_->text(); }

// No value means the banner was built without a message, which differs from a message whose text
// is empty.
std::optional<QString> InlineMessage::shownMessage() const
{
    return message_ != nullptr ? std::optional(message_->text()) : std::nullopt;
}

QString InlineMessage::shownSymbol() const { return symbol_->name(); }

void InlineMessage::paintEvent(QPaintEvent*)
{
    // The colour is looked up in the current palette at each paint, so no colour has to be stored
    // or refreshed.
    QPainter painter(this);
    paintRoundedPanel(painter, QRectF(rect()), cornerRadius,
        withOpacity(themeColor(inlineMessageLook(kind_).color, palette()), fillOpacity));
}

} // namespace vexo::ui
