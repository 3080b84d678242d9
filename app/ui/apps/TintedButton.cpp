#include "app/ui/apps/TintedButton.h"

#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/Buttons.h"

#include <QEvent>

namespace vexo::ui::apps {

TintedButton::TintedButton(const QString& title, Look look, const QString& objectName, QWidget* parent)
    : QPushButton(parent)
    , look_(look)
{
    nameControl(this, objectName, title);
    setTitle(title);
    setFlat(look_ == Look::link);
    if (look_ == Look::link)
        setCursor(Qt::PointingHandCursor);
    applyTint();
}

TintedButton::TintedButton(
    const QString& title, const QString& symbol, Look look, const QString& objectName, QWidget* parent)
    : TintedButton(title, look, objectName, parent)
{
    setIcon(symbolIcon(symbol, tint()));
    const int side = symbolSize(font());
    setIconSize(QSize(side, side));
}

void TintedButton::setTitle(const QString& title)
{
    title_ = title;
    // setText() takes a mnemonic from the text and replaces the shortcut.
    const QKeySequence kept = shortcut();
    setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setShortcut(kept);
    setAccessibleName(title);
}

QSize TintedButton::sizeHint() const
{
    const QSize styled = QPushButton::sizeHint();
    if (look_ != Look::link)
        return styled;
    constexpr int padding = 4;
    return { fontMetrics().horizontalAdvance(title_) + 2 * padding, styled.height() };
}

QSize TintedButton::minimumSizeHint() const
{
    return look_ == Look::link ? sizeHint() : QPushButton::minimumSizeHint();
}

ThemeColor TintedButton::tint() const
{
    return look_ == Look::link ? ThemeColor::accent : ThemeColor::red;
}

QColor TintedButton::titleColor() const
{
    return palette().color(QPalette::Active, QPalette::ButtonText);
}

void TintedButton::applyTint()
{
    if (isApplying_)
        return;
    const QColor color = textColor(tint(), inheritedPalette(this));
    isApplying_ = true;
    setPalette(withTextColor(palette(), QPalette::ButtonText, color));
    isApplying_ = false;
}

void TintedButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTint();
}

bool TintedButton::event(QEvent* event)
{
    const bool result = QPushButton::event(event);
    if (event->type() == QEvent::ParentChange)
        applyTint();
    return result;
}

} // namespace vexo::ui::apps
