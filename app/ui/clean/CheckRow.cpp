#include "app/ui/clean/CheckRow.h"

#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int badgeSpacing = 6;
constexpr int lineSpacing = 2;
constexpr int boxSpacing = 6;

} // namespace

CheckRow::CheckRow(const QString& title, const QFont& titleFont, const std::vector<TintedText>& badges,
    const QString& detail, QWidget* parent)
    : QWidget(parent)
    , box_(new QCheckBox(QString(), this))
    , title_(new TextLabel(title, TextStyle::body, ThemeColor::primary, this))
{
    title_->setFont(titleFont);
    box_->setAccessibleName(title);
    // Heard with the box when it has the focus, one row at a time.
    box_->setAccessibleDescription(detail);

    auto* firstLine = new QHBoxLayout;
    firstLine->setSpacing(badgeSpacing);
    firstLine->addWidget(title_, 0, Qt::AlignVCenter);
    for (const TintedText& badge : badges) {
        badges_.push_back(badge.text);
        const CapsuleBadge::Style style { .font = styleFont(TextStyle::caption2, QFont::DemiBold),
            .horizontalPadding = 6,
            .verticalPadding = 1,
            .fillOpacity = badge.fillOpacity };
        firstLine->addWidget(new CapsuleBadge(badge.text, badge.tint, style, this), 0, Qt::AlignVCenter);
    }
    firstLine->addStretch(1);

    auto* detailLabel = new TextLabel(detail, TextStyle::caption, ThemeColor::secondary, this);
    detailLabel->setWrapsText(true);

    auto* label = new QVBoxLayout;
    label->setSpacing(lineSpacing);
    label->addLayout(firstLine);
    label->addWidget(detailLabel);

    // The box says both texts: their labels left in, a screen reader would
    // read every row's as the panel's loose text when the focus enters it.
    leaveOutOfAccessibleTree(title_);
    leaveOutOfAccessibleTree(detailLabel);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(boxSpacing);
    row->addWidget(box_, 0, Qt::AlignTop);
    row->addLayout(label, 1);

    // A click (the mouse, Space) is reported by `clicked`: a mixed box
    // clicked to checked stays "checked" to Qt and emits no toggle. A screen
    // reader's Toggle emits no click, only `toggled`, which a click emits too
    // (between its press and release): that one is the click's. Leaving the
    // mixed state asks for checked either way, as a click does; Toggle would
    // untick it. The row's own updates are signal-blocked.
    connect(box_, &QCheckBox::pressed, this, [this] { isClicking_ = true; });
    connect(box_, &QCheckBox::released, this, [this] { isClicking_ = false; });
    connect(box_, &QCheckBox::clicked, this, &CheckRow::toggledByUser);
    connect(box_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!isClicking_)
            emit toggledByUser(checked || shownState_ == Qt::PartiallyChecked);
    });
}

void CheckRow::setChecked(bool checked)
{
    setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckRow::setCheckState(Qt::CheckState state)
{
    const QSignalBlocker blocker(box_);
    box_->setCheckState(state);
    box_->setTristate(state == Qt::PartiallyChecked);
    shownState_ = state;
}

Qt::CheckState CheckRow::checkState() const
{
    return box_->checkState();
}

bool CheckRow::isChecked() const
{
    return box_->isChecked();
}

QString CheckRow::title() const
{
    return title_->text();
}

// Taken, so that the release comes back to the row.
void CheckRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void CheckRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
        box_->click();
    QWidget::mouseReleaseEvent(event);
}

} // namespace vexo::ui
