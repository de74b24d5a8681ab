#pragma once
// Texts of the desktop's database windows put into a failure message.

#include <QString>

#include <string>

namespace kl::test {

inline std::string uidbText(const QString &s) { return s.toStdString(); }

} // namespace kl::test
