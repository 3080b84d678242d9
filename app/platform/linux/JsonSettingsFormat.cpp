/*
 * Converts settings between JSON text and a QVariantMap. parse and serialize handle the top-level
 * object and pass its members to variantFromJson or jsonFromVariant, which call themselves for the
 * contents of arrays and nested objects. No state is kept between calls. The two directions are
 * not exact mirrors: a double with a whole value, such as 2.0, comes back as the integer 2.
 */
#include "app/platform/linux/JsonSettingsFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <limits>

namespace vexo::JsonSettingsFormat {
namespace {

QVariant variantFromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        // JSON has one number type; a whole number that fits 64 bits is an integer.
        const qint64 whole = value.toInteger(std::numeric_limits<qint64>::min());
        // The smallest qint64 also serves as the mark for "not an integer", so that result needs a
        // second look. 2.5 yields the mark but differs from it as a double, and stays 2.5; a
        // stored -9223372036854775808 equals it and is returned as an integer.
        const double number = value.toDouble();
        if (whole != std::numeric_limits<qint64>::min() || number == static_cast<double>(whole))
            return whole;
        return number;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& element : value.toArray())
            list.append(variantFromJson(element));
        return list;
    }
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), variantFromJson(it.value()));
        return map;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // A null becomes an invalid variant. parse drops it at the top level, but inside an array it
    // keeps its place, so later elements do not shift.
    return {};
}

QJsonValue jsonFromVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& element : value.toList())
            array.append(jsonFromVariant(element));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), jsonFromVariant(it.value()));
        return object;
    }
    // An invalid variant ends up here and becomes a JSON null.
    default:
        return QJsonValue::fromVariant(value);
    }
}

} // namespace

// Absent and empty differ: {} gives an empty map, while empty bytes, broken JSON or a top-level
// array give no map at all.
std::optional<QVariantMap> parse(const QByteArray& json)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QVariantMap map;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QVariant value = variantFromJson(it.value());
        if (value.isValid())
            map.insert(it.key(), std::move(value));
    }
    return map;
}

QByteArray serialize(const QVariantMap& values)
{
    QJsonObject object;
    for (auto it = values.begin(); it != values.end(); ++it)
        object.insert(it.key(), jsonFromVariant(it.value()));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace vexo::JsonSettingsFormat
