#pragma once
// Text helpers the terminal manager's and the service's tests share: UTF-8
// literals as QString, and texts spelled out for failure messages.

#include <QString>

#include <string>

namespace kl::test {

inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

inline std::string str(const QString &s)
{
    return s.toStdString();
}

} // namespace kl::test
