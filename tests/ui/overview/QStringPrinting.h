#pragma once

#include <QString>

#include <ostream>

// GoogleTest prints a failing QString as its text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
