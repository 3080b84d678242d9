#include "app/platform/UserDefaults.h"

#include <limits>

namespace vexo {

qint64 UserDefaults::addToInteger(const QString& key, qint64 amount)
{
    const qint64 current = integerValue(key).value_or(0);
    // A total past the largest number stays there rather than turning negative.
    const qint64 sum = amount > 0 && current > std::numeric_limits<qint64>::max() - amount
        ? std::numeric_limits<qint64>::max()
        : current + amount;
    setValue(key, sum);
    sync();
    return sum;
}

std::optional<bool> UserDefaults::boolValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::Bool)
        return std::nullopt;
    return stored.toBool();
}

std::optional<qint64> UserDefaults::integerValue(const QString& key) const
{
    return integerOf(value(key));
}

std::optional<qint64> UserDefaults::integerOf(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return stored.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong number = stored.toULongLong();
        if (number > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    default:
        return std::nullopt;
    }
}

std::optional<QStringList> UserDefaults::stringListValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList();
    if (stored.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant& element : stored.toList()) {
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

} // namespace vexo
