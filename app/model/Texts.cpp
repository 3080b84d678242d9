#include "app/model/Texts.h"

#include "core/format/Localized.h"

#include <QCoreApplication>

namespace vexo {
namespace {

// One context for every text of the program, so a translation file is a flat
// table of English keys.
constexpr const char* textContext = "VexoCleaner";

} // namespace

QString translated(const char* englishKey)
{
    return QCoreApplication::translate(textContext, englishKey);
}

QString translated(const QString& englishKey)
{
    return QCoreApplication::translate(textContext, englishKey.toUtf8().constData());
}

namespace detail {

std::string textArgument(const QString& text)
{
    return text.toStdString();
}

QString filled(const QString& format, const std::vector<std::string>& arguments)
{
    return QString::fromStdString(substitutePlaceholders(format.toStdString(), arguments));
}

} // namespace detail

} // namespace vexo
