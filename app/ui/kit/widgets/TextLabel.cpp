#include "app/ui/kit/widgets/TextLabel.h"

#include "app/ui/kit/text/ByteTexts.h"

#include <QEvent>
#include <QRegularExpression>

#include <algorithm>

namespace vexo::ui {

TextLabel::TextLabel(const QString& text, TextStyle style, ThemeColor color, QWidget* parent)
    : QLabel(parent)
    , text_(text)
    , color_(color)
{
    // The format before the text: a new format sets the text again, and a
    // screen reader is told of each.
    setTextFormat(Qt::PlainText);
    QLabel::setText(withUnitsKept(text));
    // Underscores, descenders and accents reach a pixel past the font's
    // ascent and descent at small sizes: keep that pixel inside the label.
    setContentsMargins(0, 1, 0, 1);
    setTextStyle(style);
    applyColor();
}

void TextLabel::setText(const QString& text)
{
    text_ = text;
    QLabel::setText(withUnitsKept(text));
}

void TextLabel::setTextStyle(TextStyle style) { setFont(styleFont(style)); }

void TextLabel::setTextStyle(TextStyle style, QFont::Weight weight, FontDesign design)
{
    setFont(styleFont(style, weight, design));
}

void TextLabel::setColor(ThemeColor color, qreal opacity)
{
    color_ = color;
    opacity_ = opacity;
    applyColor();
}

void TextLabel::setFadesWhenDisabled(bool fades)
{
    fadesWhenDisabled_ = fades;
    applyColor();
}

QColor TextLabel::resolvedColor() const { return withOpacity(textColor(color_, inheritedPalette(this)), opacity_); }

void TextLabel::setWrapsText(bool wraps)
{
    setWordWrap(wraps);
    updateGeometry();
}

QSize TextLabel::sizeHint() const
{
    if (!wordWrap())
        return QLabel::sizeHint();
    const QMargins margins = contentsMargins();
    int widest = 0;
    for (const QString& line : QLabel::text().split(QLatin1Char('\n')))
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    const int width = widest + margins.left() + margins.right() + 2 * margin() + 1;
    return { width, heightForWidth(width) };
}

QSize TextLabel::minimumSizeHint() const
{
    if (!wordWrap())
        return QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    int widestWord = 0;
    // A number and its unit are one word here: they never part.
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\n]+"));
    for (const QString& word : QLabel::text().split(spaces, Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, fontMetrics().horizontalAdvance(word));
    // A very long word (a path) may be cut rather than widen the window.
    constexpr int longestKeptWord = 200;
    widestWord = std::min(widestWord, longestKeptWord);
    const int width = std::min(sizeHint().width(), widestWord + margins.left() + margins.right() + 2 * margin() + 1);
    // The height at the preferred width: the layouts ask heightForWidth for
    // the real one, and a taller minimum would open gaps under short texts.
    return { width, sizeHint().height() };
}

void TextLabel::applyColor()
{
    if (isApplying_)
        return;
    const QColor color = resolvedColor();
    const QColor disabled = fadesWhenDisabled_ ? withOpacity(color, disabledOpacity) : color;
    if (palette().color(QPalette::Active, QPalette::WindowText) == color
        && palette().color(QPalette::Disabled, QPalette::WindowText) == disabled && palette().resolveMask() != 0)
        return;
    isApplying_ = true;
    setPalette(withTextColor(palette(), QPalette::WindowText, color, disabled));
    isApplying_ = false;
}

void TextLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColor();
}

bool TextLabel::event(QEvent* event)
{
    const bool result = QLabel::event(event);
    if (event->type() == QEvent::ParentChange)
        applyColor();
    return result;
}

} // namespace vexo::ui
