/*
 * Shows text cut to the width at hand while keeping the full string for copying and the tooltip.
 * Drawing, the elided test and the height all run the same fitLines call on the font, line limit
 * and elide mode, so they agree at a given width. Setters that alter the fit end in textChanged(),
 * which refreshes layout, tooltip and picture; colour and alignment only repaint. A cross-fade
 * keeps the old text beside the new one until it ends.
 */
#include "app/ui/kit/widgets/ElidingLabel.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/text/TextFitting.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace vexo::ui {
namespace {

// Underscores, descenders and accents reach a pixel past the font's ascent
// and descent at small sizes: the label keeps that pixel above and below.
constexpr int inkMargin = 1;

} // namespace

ElidingLabel::ElidingLabel(const QString& text, TextStyle style, ThemeColor color, QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , color_(color)
{
    setAccessibleRole(this, QAccessible::StaticText);
    setFont(styleFont(style));
    // A click gives the label focus, which it needs for the copy shortcut to reach keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleNameIfChanged(this, text_);
}

void ElidingLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text_);
    textChanged();
}

void ElidingLabel::setTextStyle(TextStyle style, QFont::Weight weight, FontDesign design)
{
    setFont(styleFont(style, weight, design));
    textChanged();
}

void ElidingLabel::setColor(ThemeColor color, qreal opacity)
{
    color_ = color;
    opacity_ = opacity;
    update();
}

void ElidingLabel::setElideMode(Qt::TextElideMode mode)
{
    elideMode_ = mode;
    textChanged();
}

void ElidingLabel::setMaximumLines(int lines)
{
    // Zero or a negative count becomes one line. A single line has a fixed height; with more, the
    // height may follow the width, as hasHeightForWidth() then reports.
    maximumLines_ = std::max(1, lines);
    setSizePolicy(QSizePolicy::Preferred, maximumLines_ > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    textChanged();
}

void ElidingLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QStringList ElidingLabel::displayedLines() const
{
    return fitLines(text_, font(), contentsRect().width(), maximumLines_, elideMode_).lines;
}

bool ElidingLabel::isElided() const
{
    return fitLines(text_, font(), contentsRect().width(), maximumLines_, elideMode_).isElided;
}

void ElidingLabel::copyText() const { QApplication::clipboard()->setText(text_); }

int ElidingLabel::lineHeight() const { return fontMetrics().height(); }

QSize ElidingLabel::sizeHint() const
{
    // Measures the whole text as if on one line, with line breaks counted as spaces. The
    // replacement works on a copy, so text_ keeps its breaks.
    const int width = fontMetrics().horizontalAdvance(QString(text_).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // The height is asked for at the same widened width, so both halves of the hint describe one
    // layout.
    return { width + 1, heightForWidth(width + 1) };
}

QSize ElidingLabel::minimumSizeHint() const
{
    return { fontMetrics().horizontalAdvance(QStringLiteral("…")) * 2, lineHeight() + 2 * inkMargin };
}

bool ElidingLabel::hasHeightForWidth() const { return maximumLines_ > 1; }

int ElidingLabel::heightForWidth(int width) const
{
    const auto lines = fitLines(text_, font(), width, maximumLines_, elideMode_).lines.size();
    // Empty text still takes one line's height, so the label doesn't collapse. Three lines of 16
    // pixels give 3 * 16 + 2 = 50.
    return static_cast<int>(std::max<qsizetype>(lines, 1)) * lineHeight() + 2 * inkMargin;
}

void ElidingLabel::textChanged()
{
    updateGeometry();
    setToolTip(isElided() ? text_ : QString());
    update();
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Whether the text is elided depends on the width, so the tooltip is worked out again after
    // each resize.
    setToolTip(isElided() ? text_ : QString());
}

void ElidingLabel::fadeToText(
    const QString& text, const AnimationClock& clock, bool reducesMotion, const MotionCurve& curve)
{
    if (text == text_)
        return;
    // The fade must receive the old text before setText() overwrites it; in the other order the
    // new text would fade from itself.
    fade_.start(this, text_, clock, reducesMotion, curve);
    setText(text);
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(foregroundTextColor(*this, color_, opacity_));
    painter.setFont(font());
    if (fade_.isFading()) {
        const double progress = fade_.progress();
        // Old and new text are drawn over each other with opposite opacities: at progress 0.25 the
        // old one has 0.75 and the new one 0.25. Without a fade the painter stays fully opaque.
        painter.setOpacity(1 - progress);
        paintLines(painter, fitLines(fade_.previous(), font(), contentsRect().width(), maximumLines_, elideMode_).lines);
        painter.setOpacity(progress);
    }
    paintLines(painter, displayedLines());
}

void ElidingLabel::paintLines(QPainter& painter, const QStringList& lines) const
{
    const int height = static_cast<int>(lines.size()) * lineHeight();
    const QRect area = contentsRect().adjusted(0, inkMargin, 0, -inkMargin);
    int top = area.top();
    // In a contents height of 40 the area is 38 high; two lines of 16 take 32, so centring moves
    // them down by 3. Top alignment matches neither branch and starts at the area's top.
    if (alignment_ & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (alignment_ & Qt::AlignBottom)
        top += area.height() - height;
    for (const QString& line : lines) {
        // Each line was already fitted to the width, so it is drawn in its own row without
        // clipping, which lets ink reach past the row's edges.
        painter.drawText(QRect(area.left(), top, area.width(), lineHeight()),
            static_cast<int>((alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip), line);
        top += lineHeight();
    }
}

void ElidingLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns while the menu is still showing, so the menu lives on the heap and deletes
    // itself on closing.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(translated("Copy"));
    copy->setObjectName(QStringLiteral("elidingLabel.copyAction"));
    connect(copy, &QAction::triggered, this, &ElidingLabel::copyText);
    menu->popup(event->globalPos());
}

void ElidingLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyText();
        return;
    }
    // Other keys go to the base class, which ignores them so that a parent can handle them.
    QWidget::keyPressEvent(event);
}

} // namespace vexo::ui
