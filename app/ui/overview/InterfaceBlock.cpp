/*
 * Builds one interface's block from its content, once: the name, and under it a single line for
 * the address and the rates. A detail that is absent gets no label and its pointer stays null, so
 * callers must check it before use.
 */
#include "app/ui/overview/InterfaceBlock.h"

#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexo::ui::overview {
namespace {

constexpr int lineSpacing = 2;
constexpr int detailSpacing = 10;

} // namespace

InterfaceBlock::InterfaceBlock(const InterfaceBlockContent& content, QWidget* parent)
    : QWidget(parent)
    , name_(new TextLabel(content.name, TextStyle::callout, ThemeColor::primary, this))
{
    setObjectName(QStringLiteral("overview.interfaceBlock"));
    setAccessibleName(content.name);
    name_->setTextStyle(TextStyle::callout, QFont::Medium);
    name_->setObjectName(QStringLiteral("overview.interfaceBlock.name"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(lineSpacing);
    layout->addWidget(name_);
    // With neither detail the block ends at the name, and no empty second line adds its spacing to
    // the height. One detail is enough to build the line.
    if (!content.address && !content.rates)
        return;

    auto* details = new QHBoxLayout;
    details->setSpacing(detailSpacing);
    if (content.address) {
        address_ = new TextLabel(*content.address, TextStyle::caption, ThemeColor::secondary, this);
        address_->setObjectName(QStringLiteral("overview.interfaceBlock.address"));
        // The address can be selected with mouse or keyboard, so a user can copy it; the other
        // labels keep the default.
        address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        details->addWidget(address_, 0, Qt::AlignVCenter);
    }
    if (content.rates) {
        rates_ = new TextLabel(*content.rates, TextStyle::caption, ThemeColor::secondary, this);
        rates_->setObjectName(QStringLiteral("overview.interfaceBlock.rates"));
        details->addWidget(rates_, 0, Qt::AlignVCenter);
    }
    // The stretch takes the spare width, so the details stay together at the leading edge.
    details->addStretch(1);
    layout->addLayout(details);
}

} // namespace vexo::ui::overview
