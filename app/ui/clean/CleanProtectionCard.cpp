#include "app/ui/clean/CleanProtectionCard.h"

#include "app/model/Texts.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int spacing = 6;

} // namespace

CleanProtectionCard::CleanProtectionCard(const CleanReport& report, QWidget* parent)
    : Card(QStringLiteral("Protected from cleaning"), QStringLiteral("lock.shield"), parent)
{
    setObjectName(QStringLiteral("clean.protectionCard"));
    contentLayout()->setSpacing(spacing);
    if (report.whitelistSummary) {
        auto* summary = new TextLabel(translated(QString::fromStdString(*report.whitelistSummary)), TextStyle::callout,
            ThemeColor::secondary, this);
        summary->setWrapsText(true);
        contentLayout()->addWidget(summary);
    }
    for (const std::string& pattern : report.whitelistPatterns) {
        auto* line = new TextLabel(QString::fromStdString(pattern), TextStyle::caption, ThemeColor::primary, this);
        line->setTextStyle(TextStyle::caption, QFont::Normal, FontDesign::monospaced);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        contentLayout()->addWidget(line);
    }
    contentLayout()->addWidget(new TextLabel(translated("You can change this list in Settings → Protection."),
        TextStyle::caption, ThemeColor::tertiary, this));
}

bool CleanProtectionCard::isShown(const CleanReport& report)
{
    return report.whitelistSummary.has_value() || !report.whitelistPatterns.empty();
}

} // namespace vexo::ui
