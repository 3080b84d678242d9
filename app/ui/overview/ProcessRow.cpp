/*
 * Builds one process line at construction: three labels filled from the content and laid side by
 * side, with the name taking whatever width the figures leave. The row keeps no copy of the
 * content, so changed figures need a new row or writes to its labels.
 */
#include "app/ui/overview/ProcessRow.h"

#include "app/ui/kit/widgets/Baselines.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>

namespace vexo::ui::overview {
namespace {

constexpr int spacing = 10;

} // namespace

// The desktop's sans faces draw digits of one width already, so the figures
// keep the caption face.
ProcessRow::ProcessRow(const ProcessRowContent& content, QWidget* parent)
    : QWidget(parent)
    , name_(new ElidingLabel(content.name, TextStyle::callout, ThemeColor::primary, this))
    , cpu_(new TextLabel(content.cpu, TextStyle::caption, ThemeColor::secondary, this))
    , memory_(new TextLabel(content.memory, TextStyle::caption, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("overview.processRow"));
    setAccessibleName(content.name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    name_->setObjectName(QStringLiteral("overview.processRow.name"));
    // Ignored drops the name's own width from the layout's sums, so a long name elides instead of
    // pushing the figures out.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cpu_->setObjectName(QStringLiteral("overview.processRow.cpu"));
    memory_->setObjectName(QStringLiteral("overview.processRow.memory"));
    // Fixed, so the CPU figure ends 80 + 10 = 90 pixels from the row's right edge, however long
    // the memory text is.
    memory_->setFixedWidth(memoryColumnWidth);
    memory_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(name_, 1, Qt::AlignTop);
    layout->addWidget(cpu_, 0, Qt::AlignTop);
    layout->addWidget(memory_, 0, Qt::AlignTop);
    // The callout name and the caption figures differ in size, so equal tops alone would leave
    // their text on different baselines.
    alignFirstBaselines({ name_, cpu_, memory_ });
}

} // namespace vexo::ui::overview
