#include "app/ui/kit/widgets/DetailRow.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/widgets/Baselines.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>

namespace vexo::ui {
namespace {

constexpr int spacing = 12;

} // namespace

DetailRow::DetailRow(const QString& label, const QString& value, bool monospaced, QWidget* parent)
    : QWidget(parent)
    , label_(new TextLabel(translated(label), TextStyle::callout, ThemeColor::secondary, this))
    , value_(new TextLabel(QString(), TextStyle::callout, ThemeColor::primary, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (monospaced)
        value_->setTextStyle(TextStyle::callout, QFont::Normal, FontDesign::monospaced);
    value_->setWrapsText(true);
    value_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(label_, 0, Qt::AlignTop);
    layout->addSpacerItem(new QSpacerItem(spacing, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(value_, 0, Qt::AlignTop);
    alignBaselines();
    setAccessibleName(label_->text());
    // The value's name before its text, which then tells a screen reader
    // nothing more.
    value_->setAccessibleName(translated(value));
    value_->setText(translated(value));
}

void DetailRow::setLabel(const QString& label)
{
    label_->setText(translated(label));
    setAccessibleNameIfChanged(this, label_->text());
}

void DetailRow::setValue(const QString& value)
{
    value_->setText(translated(value));
    setAccessibleNameIfChanged(value_, value_->text());
}

QString DetailRow::shownLabel() const { return label_->text(); }

QString DetailRow::shownValue() const { return value_->text(); }

// The two texts can differ in face (a monospaced value); both are top-aligned
// and the one with the smaller ascent moves down so their first baselines meet.
void DetailRow::alignBaselines() { alignFirstBaselines({ label_, value_ }); }

} // namespace vexo::ui
