#include "app/model/VersionTexts.h"

#include "app/model/BuildInfo.h"

namespace vexo {

VersionTexts versionTexts(const std::optional<QString>& shortVersion, const std::optional<QString>& buildNumber)
{
    const QString version = shortVersion.value_or(QStringLiteral("1.0"));
    VersionTexts texts;
    texts.appVersion = version + QStringLiteral(" (") + buildNumber.value_or(QStringLiteral("1")) + u')';
    texts.engineVersion = buildNumber ? version + QStringLiteral(" (") + *buildNumber + u')' : version;
    return texts;
}

const VersionTexts& builtVersionTexts()
{
    static const VersionTexts texts = [] {
        const auto given = [](const char* text) {
            const QString value = QString::fromUtf8(text);
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        };
        return versionTexts(given(BuildInfo::shortVersion), given(BuildInfo::buildNumber));
    }();
    return texts;
}

} // namespace vexo
