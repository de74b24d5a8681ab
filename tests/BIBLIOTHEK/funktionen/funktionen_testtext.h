#pragma once
// Text helpers the function-library tests share: UTF-8 literals as QString,
// and texts and variants spelled out for failure messages.

#include "kl_variant.h"

#include <QString>

#include <string>

namespace kl::test {

inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

inline std::string show(const QString &s) { return s.toStdString(); }

// The kind code and the text of a variant, so that a kind mismatch shows.
inline std::string describe(const TVariant &v)
{
    return std::to_string(v.kindCode()) + ":" + v.toString().toStdString();
}

} // namespace kl::test
