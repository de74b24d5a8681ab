#pragma once
// Texts of the funcsdb tests: as std::string, so that a failure message shows
// them as text, and UTF-8 literals (umlauts) as QString.

#include <QString>

#include <string>

namespace kl::test {

inline std::string str(const QString &s)
{
    return s.toStdString();
}

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace kl::test
