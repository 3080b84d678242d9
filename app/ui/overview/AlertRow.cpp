/*
 * Builds one alert line from its content, once: the name, whichever details are present, a
 * stretch, and the message. There are no setters, so changed content needs a new row.
 */
#include "app/ui/overview/AlertRow.h"

#include "app/ui/kit/widgets/Baselines.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>

namespace vexo::ui::overview {
namespace {

// The stretch between the texts and the notice adds no width of its own, so
// the smallest gap there is the spacing (more than the 8 asked for).
constexpr int spacing = 10;

} // namespace

AlertRow::AlertRow(const AlertRowContent& content, QWidget* parent)
    : QWidget(parent)
    , name_(new TextLabel(content.name, TextStyle::callout, ThemeColor::primary, this))
    , message_(new TextLabel(content.message, TextStyle::caption, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("overview.alertRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    name_->setTextStyle(TextStyle::callout, QFont::Medium);
    name_->setObjectName(QStringLiteral("overview.alertRow.name"));
    message_->setObjectName(QStringLiteral("overview.alertRow.message"));
    message_->setWrapsText(true);
    // Top alignment keeps the first line of a wrapped message level with the name; further lines
    // grow downwards.
    message_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    QList<QWidget*> texts { name_ };
    layout->addWidget(name_, 0, Qt::AlignTop);
    // A missing detail gets no label at all, so it leaves no blank or double gap in the row.
    for (const std::optional<QString>& detail : { content.cpu, content.duration }) {
        if (!detail)
            continue;
        auto* label = new TextLabel(*detail, TextStyle::caption, ThemeColor::secondary, this);
        layout->addWidget(label, 0, Qt::AlignTop);
        texts.append(label);
    }
    layout->addStretch(1);
    layout->addWidget(message_, 0, Qt::AlignTop);
    texts.append(message_);
    // The name and the captions differ in text style, so equal tops alone do not put their first
    // lines on one baseline. A label added to this row belongs in the list too.
    alignFirstBaselines(texts);
    setAccessibleName(content.name);
}

} // namespace vexo::ui::overview
