#include "app/ui/kit/motion/MotionPreference.h"

#include "app/platform/UserDefaults.h"

#include <QString>
#include <QtGlobal>

namespace vexo::ui {

bool reducesMotion(const QByteArray& environmentValue, std::optional<bool> storedSetting)
{
    const QByteArray value = environmentValue.trimmed().toLower();
    if (value == "1" || value == "true" || value == "yes" || value == "on")
        return true;
    if (value == "0" || value == "false" || value == "no" || value == "off")
        return false;
    return storedSetting.value_or(false);
}

bool reducesMotion(const UserDefaults& defaults)
{
    return reducesMotion(qgetenv(reduceMotionEnvironmentVariable),
        defaults.boolValue(QString::fromLatin1(reduceMotionSettingKey)));
}

} // namespace vexo::ui
