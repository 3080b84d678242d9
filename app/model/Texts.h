#pragma once

#include <QString>

#include <concepts>
#include <string>
#include <vector>

namespace vexo {

// Texts the program shows, looked up in the installed Qt translations with the
// English text as key (the key itself when there is none). A text built from
// pieces is one key with placeholders filled in order: "%@" takes a text,
// "%lld" and "%d" a number, "%2$@" the argument at that position, so a
// translation may reorder them:
//   translated("Finished with %lld problem(s) in %@.", status, duration)
// Any thread may call these.
QString translated(const char* englishKey);
// For texts that arrive as data (target names, refusal reasons, titles): the
// text is its own key.
QString translated(const QString& englishKey);

namespace detail {

std::string textArgument(const QString& text);
inline std::string textArgument(const char* text)
{
    return text;
}
inline std::string textArgument(const std::string& text)
{
    return text;
}
template <std::integral Number>
requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) std::string textArgument(Number number)
{
    return std::to_string(number);
}

QString filled(const QString& format, const std::vector<std::string>& arguments);

} // namespace detail

template <typename... Args>
requires(sizeof...(Args) > 0) QString translated(const char* englishKey, const Args&... args)
{
    return detail::filled(translated(englishKey), { detail::textArgument(args)... });
}

} // namespace vexo
