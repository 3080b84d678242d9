/*
 * Paints a rounded panel by hand and lays a symbol, two texts and a chevron over it as child
 * widgets, while the button base class handles clicks and keys. The constructor builds the
 * children once and ends in setLook, which also serves later changes. setLook stores the look
 * first, since applyColors and paintEvent both read the opacity from that stored copy.
 */
#include "app/ui/home/EntryRow.h"

#include "app/ui/home/HomeStyle.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int symbolPixels = 28;
constexpr int symbolFrameWidth = 32;
constexpr qreal cornerRadius = 20;

} // namespace

EntryRow::EntryRow(const EntryRowLook& look, QWidget* parent)
    : QAbstractButton(parent)
    , symbol_(new SymbolView(look.systemImage, symbolPixels, look.tint, this))
    , title_(new TextLabel(look.title, TextStyle::title3, ThemeColor::primary, this))
    , subtitle_(new TextLabel(look.subtitle, TextStyle::callout, ThemeColor::secondary, this))
    , chevron_(new SymbolView(QStringLiteral("chevron.right"), symbolSize(TextStyle::callout), ThemeColor::tertiary, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(minimumHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    title_->setTextStyle(TextStyle::title3, QFont::DemiBold, FontDesign::rounded);
    subtitle_->setWrapsText(true);
    symbol_->setFixedWidth(symbolFrameWidth);
    // Mouse events pass through the children to the row, so pressing a label or symbol still
    // presses the button.
    for (QWidget* child : std::initializer_list<QWidget*> { symbol_, title_, subtitle_, chevron_ })
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    // Needs all four children to exist; the accessible texts, enabled state and opacity-dependent
    // colours are set nowhere else.
    setLook(look);
}

void EntryRow::setLook(const EntryRowLook& look)
{
    look_ = look;
    title_->setText(look.title);
    subtitle_->setText(look.subtitle);
    symbol_->setName(look.systemImage);
    setAccessibleNameIfChanged(this, look.title);
    setAccessibleDescriptionIfChanged(this, look.subtitle);
    setEnabled(look.isEnabled);
    applyColors();
    // A new subtitle may wrap to another height, so the parent layout has to ask for the size
    // again.
    updateGeometry();
    update();
}

QString EntryRow::shownSubtitle() const { return subtitle_->text(); }

void EntryRow::applyColors()
{
    const qreal opacity = look_.opacity;
    symbol_->setColor(look_.tint, opacity);
    chevron_->setColor(ThemeColor::tertiary, opacity);
    // A dimmed row still says why ("The Trash is already empty."): its texts
    // step down one level instead of fading, so they stay legible.
    const bool isDimmed = opacity < 1;
    title_->setColor(isDimmed ? ThemeColor::secondary : ThemeColor::primary);
    subtitle_->setColor(isDimmed ? ThemeColor::tertiary : ThemeColor::secondary);
    // A dimmed text has already stepped down a level; the disabled fade on top would lower it
    // twice.
    title_->setFadesWhenDisabled(!isDimmed);
    subtitle_->setFadesWhenDisabled(!isDimmed);
}

void EntryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Covers the panel and focus ring only: the children paint themselves and get their dimming in
    // applyColors.
    painter.setOpacity(look_.opacity);
    QColor fill = materialFill(palette());
    if (isDown())
        fill = withOpacity(fill, 0.7);
    paintRoundedPanel(painter, QRectF(rect()), cornerRadius, fill, hairline(palette()));
    if (showsFocusRing(*this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(homeFocusRingColor(palette()), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 wide pen reaches 1 to either side of its path, so an inset of 1 keeps the ring
        // inside the widget, and the radius drops from 20 to 19 to follow the panel's corner.
        painter.drawPath(continuousRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius - 1));
    }
}

} // namespace vexo::ui
