#pragma once
// Section, key and value names of the INI files and of the registry hives
// compare without regard to case; both fold a name the same way.

#include <QString>

namespace kl {

inline QString fold(const QString &name) { return name.toCaseFolded(); }

} // namespace kl
