#include "app/ui/home/StatCard.h"

#include "app/ui/home/HomeStyle.h"
#include "app/ui/kit/motion/AnimationClock.h"

namespace vexo::ui {

MetricTile::Style StatCard::homeStyle()
{
    Style style;
    style.padding = 18;
    style.spacing = 8;
    style.cornerRadius = 20;
    style.titleStyle = TextStyle::callout;
    style.titleWeight = QFont::DemiBold;
    style.isTitleTinted = true;
    style.valueSize = 30;
    style.valueWeight = QFont::Bold;
    style.captionLines = 1;
    style.isCaptionAtBottom = true;
    style.fixedHeight = fixedHeight;
    style.fill = materialColor;
    style.fillOpacity = materialOpacity;
    style.border = ThemeColor::primary;
    style.borderOpacity = 0.06;
    return style;
}

StatCard::StatCard(const StatCardContent& content, QWidget* parent)
    : MetricTile(content.title, content.value, content.caption, content.systemImage, content.fraction, content.tint,
          homeStyle(), parent)
    , content_(content)
    , counted_(content.amount.value)
{
    setProgressDescription(content.barDescription);
}

StatCard::StatCard(const StatCardContent& content, const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : StatCard(content, parent)
{
    ticker_ = new MotionTicker(this, clock, reducesMotion);
    connect(ticker_, &MotionTicker::ticked, this, &StatCard::showCountedValue);
}

void StatCard::setContent(const StatCardContent& content)
{
    if (content == content_)
        return;
    const StatAmount before = content_.amount;
    content_ = content;
    setTitle(content.title);
    setCaption(content.caption);
    setSystemImage(content.systemImage);
    setProgress(content.fraction);
    setProgressDescription(content.barDescription);
    setTint(content.tint);
    // A figure of the same kind counts from the one shown to the new one.
    const bool counts = ticker_ != nullptr && isVisible() && before.kind == content.amount.kind
        && content.amount.kind != StatAmount::Kind::none && before.value != content.amount.value;
    if (counts) {
        counted_.moveTo(content.amount.value, ticker_->clock().now(), countingSpring, ticker_->reducesMotion());
        ticker_->runUntil(counted_.endTime());
    } else {
        counted_.jumpTo(content.amount.value);
    }
    showCountedValue();
}

QString StatCard::shownValueNow() const
{
    if (ticker_ == nullptr || !counted_.isMoving(ticker_->clock().now()))
        return content_.value;
    return statAmountText({ content_.amount.kind, counted_.value(ticker_->clock().now()) });
}

void StatCard::showCountedValue() { setValue(shownValueNow()); }

} // namespace vexo::ui
