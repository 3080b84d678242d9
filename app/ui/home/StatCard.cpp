#include "app/ui/home/StatCard.h"

#include "app/ui/home/HomeStyle.h"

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
{
}

void StatCard::setContent(const StatCardContent& content)
{
    if (content == content_)
        return;
    content_ = content;
    setTitle(content.title);
    setValue(content.value);
    setCaption(content.caption);
    setSystemImage(content.systemImage);
    setProgress(content.fraction);
    setTint(content.tint);
}

} // namespace vexo::ui
