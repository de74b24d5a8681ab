#pragma once
// The one definition of an absent row key: the empty text or the none key.
// Called in painting and SQL-building loops, so both tests are allocation-free.

#include <QString>

namespace kl {

// True when the key is neither empty nor exactly (case-sensitive) the none key.
bool IsGUIDSet(const QString &key) noexcept;
// True when the key is empty or exactly the none key; always !IsGUIDSet(key).
bool IsGUIDEmpty(const QString &key) noexcept;
// True when the whole text is one GUID key ("{" 8-4-4-4-12 hex digits "}",
// either case): the test every key passes before it reaches SQL.
bool KLIsGuidKeyText(const QString &text);

} // namespace kl
