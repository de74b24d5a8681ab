#pragma once
// The one definition of an absent row key: the empty text or the none key.
// Called in painting and SQL-building loops, so both tests are allocation-free.
// Also the one key check in front of every statement that takes a key.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace kl {

// True when the key is neither empty nor exactly (case-sensitive) the none key.
bool IsGUIDSet(const QString &key) noexcept;
// True when the key is empty or exactly the none key; always !IsGUIDSet(key).
bool IsGUIDEmpty(const QString &key) noexcept;
// True when the whole text is one GUID key ("{" 8-4-4-4-12 hex digits "}",
// either case): the test every key passes before it reaches SQL.
bool KLIsGuidKeyText(const QString &text);

// True when both texts name the same key: GUID texts come back from the
// servers with their letters in either case. Lists look a key up among many
// that share their beginning, so the texts are compared from the end; only a
// pair that holds other than ASCII characters goes through the full case
// folding. The same answer as a case-insensitive QString compare.
inline bool KLSameKey(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return a.compare(b, Qt::CaseInsensitive) == 0;
    const char16_t *x = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *y = reinterpret_cast<const char16_t *>(b.constData());
    for (qsizetype i = n - 1; i >= 0; --i) {
        char16_t c = x[i];
        char16_t d = y[i];
        if (c == d)
            continue;
        if (c >= 128 || d >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (d >= u'A' && d <= u'Z')
            d = char16_t(d + 32);
        if (c != d)
            return false;
    }
    return true;
}
// The same for a key that must name a row: an absent key (empty or the none
// key) is the same as no other, itself included. "Is this row the signed-in
// user's" must not hold for two unset keys.
bool KLSameSetKey(const QString &a, const QString &b);

// The key in upper case, for maps and sets that take keys of any case. A key
// already in upper case (as the program writes them) comes back as it is,
// without a copy: lists look up many keys.
QString KLGuidKeyUpper(const QString &key);

// Which keys a statement takes.
enum class TKLKeyUse {
    NoneKeyToo,   // any GUID key text, the none key included
    MustBeSet,    // a set key only: the empty text and the none key name no row
};

// The key check in front of a statement: true when the key may be bound.
// A text that is no GUID key is refused with the log line
// `<context>: ungültiger Schlüssel "<key>"`, since it points at a caller
// passing something else; with MustBeSet an absent key (empty or the none
// key) is refused too, without a line.
bool KLKeyUsable(const QString &key, QStringView context, TKLKeyUse use = TKLKeyUse::NoneKeyToo);

// Check, then bind: KLKeyUsable, and the key appended to the values bound to
// the statement's "?" parameters in order. A refused key leaves the values as
// they were.
bool KLBindKey(QVariantList &values, const QString &key, QStringView context,
               TKLKeyUse use = TKLKeyUse::NoneKeyToo);
// The same for values bound by name to ":name" parameters.
bool KLBindKey(QList<QPair<QString, QVariant>> &values, const QString &name, const QString &key,
               QStringView context, TKLKeyUse use = TKLKeyUse::NoneKeyToo);

// A filter list of keys joined by ";" (the project-type filters of the
// lists): the key appended when the list does not hold it, every occurrence
// removed (whatever its case) when it does; an empty key clears the list.
void KLToggleKeyInList(QString &list, const QString &key);

} // namespace kl
