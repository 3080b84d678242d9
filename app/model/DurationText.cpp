#include "app/model/DurationText.h"

#include "app/model/Texts.h"

#include <QStringList>

#include <cmath>

namespace vexo {

QString durationText(double seconds)
{
    if (seconds < 1) {
        // The one-decimal form is looked up as a whole; the number is put in
        // here rather than handing a translated text to a printf.
        QString text = translated("%.1fs");
        return text.replace(QStringLiteral("%.1f"), QString::number(seconds, 'f', 1));
    }
    const long long rounded = std::llround(seconds);
    long long larger = 0;
    long long smaller = 0;
    const char* largerUnit = nullptr;
    const char* smallerUnit = nullptr;
    if (seconds < 3600) {
        larger = rounded / 60;
        smaller = rounded % 60;
        largerUnit = "%lldm";
        smallerUnit = "%llds";
    } else {
        larger = rounded / 3600;
        smaller = rounded % 3600 / 60;
        largerUnit = "%lldh";
        smallerUnit = "%lldm";
    }
    QStringList parts;
    if (larger != 0)
        parts.append(translated(largerUnit, larger));
    if (smaller != 0)
        parts.append(translated(smallerUnit, smaller));
    if (parts.isEmpty())
        return QString::number(rounded) + u's';
    return parts.join(u' ');
}

} // namespace vexo
