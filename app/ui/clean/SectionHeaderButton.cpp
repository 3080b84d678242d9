/*
 * Lays out a section's header as one button made of child widgets. The button stores no open or
 * closed state: a press only emits QAbstractButton's signals, and the look changes when
 * setExpanded is called. The texts are likewise held by the children, and the getters read them
 * back from there.
 */
#include "app/ui/clean/SectionHeaderButton.h"

#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace vexo::ui {
namespace {

constexpr int spacing = 8;

} // namespace

SectionHeaderButton::SectionHeaderButton(const QString& name, QWidget* parent)
    : QAbstractButton(parent)
    , chevron_(
          new SymbolView(QStringLiteral("chevron.down"), symbolSize(TextStyle::caption), ThemeColor::secondary, this))
    , name_(new TextLabel(name, TextStyle::headline, ThemeColor::primary, this))
    , count_(new CapsuleBadge(QString(), ThemeColor::secondary,
          CapsuleBadge::Style { .font = styleFont(TextStyle::caption),
              .horizontalPadding = 6,
              .verticalPadding = 1,
              .fillOpacity = 0.12 },
          this))
    , amount_(new TextLabel(QString(), TextStyle::caption, ThemeColor::secondary, this))
{
    // Open, as the chevron first shows, until the card says otherwise; before
    // the name, which may make the interface.
    setAccessibleExpanded(this, true);
    setAccessibleName(name);
    // The button is named by it; a screen reader would hear the name twice.
    leaveOutOfAccessibleTree(name_);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Takes the whole width it is offered, but only the height that sizeHint gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The count reads in the secondary colour, not in its capsule's tint.
    count_->setTint(ThemeColor::secondary);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    row->addWidget(name_, 0, Qt::AlignVCenter);
    row->addWidget(count_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(amount_, 0, Qt::AlignVCenter);
    amount_->hide();
}

// Changes the chevron and the accessible state together, so that what is seen and what a screen
// reader tells agree.
void SectionHeaderButton::setExpanded(bool expanded)
{
    chevron_->setName(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    setAccessibleExpanded(this, expanded);
}

void SectionHeaderButton::setCount(const QString& count)
{
    count_->setText(count);
}

QString SectionHeaderButton::countText() const
{
    return count_->text();
}

// A hidden label drops out of the row's layout, so an empty amount takes neither width nor
// spacing.
void SectionHeaderButton::setAmount(const QString& amount)
{
    amount_->setText(amount);
    amount_->setVisible(!amount.isEmpty());
}

QString SectionHeaderButton::amountText() const
{
    return amount_->text();
}

QString SectionHeaderButton::chevronSymbol() const
{
    return chevron_->name();
}

// With the fixed vertical policy this hint sets the header's height, which follows the children
// through the row's layout.
QSize SectionHeaderButton::sizeHint() const
{
    return layout()->sizeHint();
}

QSize SectionHeaderButton::minimumSizeHint() const
{
    return layout()->minimumSize();
}

// QAbstractButton leaves painting to its subclasses. The children paint themselves, so only the
// focus frame is drawn here, and nothing at all without the focus.
void SectionHeaderButton::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace vexo::ui
