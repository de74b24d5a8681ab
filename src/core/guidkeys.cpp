#include "guidkeys.h"

#include "guidtext.h"

#include <cstring>

namespace kl {

namespace {

// A whole-text, case-sensitive compare with the constant none key: no
// trimming, no format check, and nothing is allocated. Keys of another
// length are decided by the length alone.
inline bool isAbsentKey(const QString &key) noexcept
{
    const qsizetype n = key.size();
    if (n == 0)
        return true;
    if (n != kNoneGuid.size())
        return false;
    return std::memcmp(key.constData(), kNoneGuid.data(), size_t(n) * sizeof(QChar)) == 0;
}

} // namespace

bool IsGUIDSet(const QString &key) noexcept { return !isAbsentKey(key); }

bool IsGUIDEmpty(const QString &key) noexcept { return isAbsentKey(key); }

bool KLIsGuidKeyText(const QString &text)
{
    // IsValidGUID looks at the part before a ';' only; the length pins the whole text.
    return text.size() == 38 && IsValidGUID(text, false);
}

} // namespace kl
