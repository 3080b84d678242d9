#include "app/shell/ShellRules.h"

#include "app/model/Texts.h"

namespace vexo::ShellRules {

QString detailsToggleTitle(bool isShowingDetails)
{
    return isShowingDetails ? translated("Back to Home") : translated("Show Details…");
}

QString consoleToggleTitle(bool isConsoleVisible)
{
    return isConsoleVisible ? translated("Hide operation log") : translated("Show operation log");
}

bool isCheckForUpdatesEnabled(bool isRunning, bool canCheckForUpdates)
{
    return !isRunning && canCheckForUpdates;
}

QString aboutVersionText(const QString& appVersion)
{
    return translated("Version %@", appVersion);
}

QString aboutCreditsHtml(const QUrl& website, const QColor& secondary)
{
    const QString address = website.toString(QUrl::FullyEncoded).toHtmlEscaped();
    const QString host = website.host().toHtmlEscaped();
    // white-space:pre keeps the two spaces between the words and the link.
    return QStringLiteral("<p align=\"center\" style=\"white-space:pre\"><span style=\"color:%1\">%2  </span>"
                          "<a href=\"%3\">%4</a></p>")
        .arg(secondary.name(), translated("Official website").toHtmlEscaped(), address, host);
}

QColor laidOver(const QColor& colour, const QColor& background)
{
    const float alpha = colour.alphaF();
    const auto mix = [alpha](float over, float under) { return over * alpha + under * (1.0F - alpha); };
    return QColor::fromRgbF(mix(colour.redF(), background.redF()), mix(colour.greenF(), background.greenF()),
        mix(colour.blueF(), background.blueF()));
}

} // namespace vexo::ShellRules
