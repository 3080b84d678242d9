/*
 * Builds one volume's block from its content, once: a line with name and usage, the bar, and below
 * it a line of facts if there are some. The optional parts are created only when the content has
 * them, so the badge pointer and the list of fact labels also record what is shown.
 */
#include "app/ui/overview/DiskBlock.h"

#include "app/model/Texts.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"
#include "app/ui/kit/widgets/ProportionBar.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexo::ui::overview {
namespace {

constexpr int lineSpacing = 6;
constexpr int nameSpacing = 8;
constexpr int factSpacing = 12;

} // namespace

DiskBlock::DiskBlock(const DiskBlockContent& content, QWidget* parent)
    : QWidget(parent)
    , name_(new TextLabel(content.name, TextStyle::callout, ThemeColor::primary, this))
    , usage_(new TextLabel(content.usage, TextStyle::caption, ThemeColor::secondary, this))
    , bar_(new ProportionBar(content.fraction, content.tint, this))
{
    setObjectName(QStringLiteral("overview.diskBlock"));
    setAccessibleName(content.name);
    name_->setTextStyle(TextStyle::callout, QFont::Medium);
    name_->setObjectName(QStringLiteral("overview.diskBlock.name"));
    usage_->setObjectName(QStringLiteral("overview.diskBlock.usage"));

    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(nameSpacing);
    nameLine->addWidget(name_, 0, Qt::AlignVCenter);
    if (content.isExternal) {
        badge_ = new CapsuleBadge(translated("external"), ThemeColor::secondary,
            CapsuleBadge::Style {
                .font = styleFont(TextStyle::caption2), .horizontalPadding = 6, .verticalPadding = 2 },
            this);
        badge_->setObjectName(QStringLiteral("overview.diskBlock.external"));
        nameLine->addWidget(badge_, 0, Qt::AlignVCenter);
    }
    // The stretch takes the spare width, which holds the badge next to the name and pushes the
    // usage to the trailing edge.
    nameLine->addStretch(1);
    nameLine->addWidget(usage_, 0, Qt::AlignVCenter);

    // This line has no owner until a layout adopts it, so the constructor must either add it or
    // delete it at the end.
    auto* factLine = new QHBoxLayout;
    factLine->setSpacing(factSpacing);
    // The order here is the order shown, and the one facts() returns. The table points into
    // content instead of copying it, which holds because it is used only inside the constructor.
    const std::pair<const std::optional<QString>*, ThemeColor> facts[] = {
        { &content.fileSystem, ThemeColor::secondary },
        { &content.smartWarning, ThemeColor::orange },
        { &content.purgeable, ThemeColor::secondary },
    };
    for (const auto& [fact, color] : facts) {
        // One star reaches the optional, two reach its text. An absent fact is skipped, so the
        // others close up.
        if (!*fact)
            continue;
        auto* label = new TextLabel(**fact, TextStyle::caption2, color, this);
        factLine->addWidget(label, 0, Qt::AlignVCenter);
        facts_.append(label);
    }
    factLine->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(lineSpacing);
    layout->addLayout(nameLine);
    layout->addWidget(bar_);
    // An empty facts line takes no room.
    if (!facts_.isEmpty())
        layout->addLayout(factLine);
    else
        delete factLine;
}

QStringList DiskBlock::facts() const
{
    QStringList texts;
    // TextLabel::text() gives each fact as it was set, without the no-break spaces the label
    // displays.
    for (const TextLabel* label : facts_)
        texts.append(label->text());
    return texts;
}

} // namespace vexo::ui::overview
