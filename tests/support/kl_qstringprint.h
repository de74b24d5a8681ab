#pragma once
// Failure messages show texts as text: GoogleTest finds this printer for
// QString values (by argument-dependent lookup) in every file that includes it.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
