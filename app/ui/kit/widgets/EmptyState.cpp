/*
 * Builds a centred column of symbol, title, message and, if an action is given, a button.
 * Everything is put together in the constructor, where the texts are looked up; afterwards the
 * labels hold the shown strings, and the getters read them back from there.
 */
#include "app/ui/kit/widgets/EmptyState.h"

#include "app/model/Texts.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ProminentButton.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int spacing = 10;
constexpr int verticalPadding = 36;
constexpr int symbolPixels = 34;
constexpr int messageWidth = 420;
constexpr int buttonGap = 4;

} // namespace

EmptyState::EmptyState(const QString& title, const QString& message, const QString& systemImage,
    std::optional<Action> action, QWidget* parent)
    : QWidget(parent)
    , symbol_(new SymbolView(systemImage, symbolPixels, ThemeColor::tertiary, this))
    , title_(new TextLabel(translated(title), TextStyle::headline, ThemeColor::primary, this))
    , message_(new TextLabel(translated(message), TextStyle::callout, ThemeColor::secondary, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    title_->setAlignment(Qt::AlignHCenter);
    title_->setWrapsText(true);
    message_->setAlignment(Qt::AlignHCenter);
    message_->setWrapsText(true);
    // The message wraps at 420 pixels even in a wide window, while the title has no such limit.
    message_->setMaximumWidth(messageWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    layout->setSpacing(spacing);
    layout->addWidget(symbol_, 0, Qt::AlignHCenter);
    layout->addWidget(title_, 0, Qt::AlignHCenter);
    layout->addWidget(message_, 0, Qt::AlignHCenter);
    // Without an action no button is made and button_ stays null, so callers of actionButton()
    // must check it.
    if (action) {
        button_ = new ProminentButton(translated(action->title), this);
        button_->setObjectName(QStringLiteral("emptyState.actionButton"));
        // The lambda keeps its own copy of the function, since the action parameter is gone once
        // the constructor returns. An empty function makes the click do nothing.
        connect(button_, &QPushButton::clicked, this, [run = action->run] {
            if (run)
                run();
        });
        // This adds to the layout's spacing, so the button sits 10 + 4 = 14 pixels below the
        // message.
        layout->addSpacing(buttonGap);
        layout->addWidget(button_, 0, Qt::AlignHCenter);
    }
    setAccessibleName(title_->text());
}

QString EmptyState::shownTitle() const { return title_->text(); }

QString EmptyState::shownMessage() const { return message_->text(); }

} // namespace vexo::ui
