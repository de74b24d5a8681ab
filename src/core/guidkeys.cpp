#include "guidkeys.h"

#include "guidtext.h"
#include "klfuncs_log.h"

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

bool KLSameSetKey(const QString &a, const QString &b)
{
    // the none key has no letters: a set key the same as b leaves b set too
    return !isAbsentKey(a) && KLSameKey(a, b);
}

bool KLIsGuidKeyText(const QString &text)
{
    // IsValidGUID looks at the part before a ';' only; the length pins the whole text.
    return text.size() == 38 && IsValidGUID(text, false);
}

bool KLKeyUsable(const QString &key, QStringView context, TKLKeyUse use)
{
    if (use == TKLKeyUse::MustBeSet && isAbsentKey(key))
        return false;
    if (KLIsGuidKeyText(key))
        return true;
    WriteLog(context.toString() + QStringLiteral(": ungültiger Schlüssel \"") + key + u'"');
    return false;
}

bool KLBindKey(QVariantList &values, const QString &key, QStringView context, TKLKeyUse use)
{
    if (!KLKeyUsable(key, context, use))
        return false;
    values.append(QVariant(key));
    return true;
}

bool KLBindKey(QList<QPair<QString, QVariant>> &values, const QString &name, const QString &key,
               QStringView context, TKLKeyUse use)
{
    if (!KLKeyUsable(key, context, use))
        return false;
    values.append({name, QVariant(key)});
    return true;
}

QString KLGuidKeyUpper(const QString &key)
{
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        // a lower-case letter, or anything beyond ASCII: let Qt decide
        if ((u >= u'a' && u <= u'z') || u > 0x7f)
            return key.toUpper();
    }
    return key;
}

void KLToggleKeyInList(QString &list, const QString &key)
{
    if (key.isEmpty()) {
        list.clear();
        return;
    }
    if (!list.contains(key, Qt::CaseInsensitive)) {
        if (!list.isEmpty())
            list += u';';
        list += key;
        return;
    }
    list.remove(key, Qt::CaseInsensitive);
}

} // namespace kl
