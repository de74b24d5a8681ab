#pragma once
// Texts of the database tests as std::string, so that a failure message shows
// them as text.

#include <QString>

#include <string>

namespace kl::test {

inline std::string str(const QString &s)
{
    return s.toStdString();
}

} // namespace kl::test
