/*
 * Converts short texts for messages, logs and file names and picks currency icon indexes. The
 * conversions work on a copy and never touch the caller's string. Password masking runs one
 * private helper per key over the same copy, while the icon choice depends on a replaceable
 * language test held in a slot.
 */
#include "klfuncs_text.h"

#include "kl_formatsettings.h"
#include "kl_hook.h"
#include "kl_sysutils.h"

namespace kl {

KL_DEFINE_SLOT(KLGermanLanguageTestHook)

namespace {


bool isGermanLanguage()
{
    const std::function<bool()> test = KLGermanLanguageTestHook().get();
    // Calling an empty std::function throws, so the unset case is answered first, as German.
    return !test || test();
}

// Masks the value of every occurrence of `key` in `text`; `folded` is the
// per-character lower-case copy, so its positions are those of `text`.
void maskValues(QString &text, const QString &folded, QStringView key)
{
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        // This is a substring search, so a longer key such as "MyPassword" matches by its ending.
        const qsizetype at = folded.indexOf(key, from);
        if (at < 0)
            return;
        qsizetype p = at + key.size();
        // Moving past the key before any check guarantees progress when no "=" follows and the
        // loop continues.
        from = p;
        while (p < n && (text.at(p) == u' ' || text.at(p) == u'\t'))
            ++p;
        if (p >= n || text.at(p) != u'=')
            continue;
        ++p;
        // A quoted or braced value may hold ';': mask it up to its closing character.
        qsizetype scan = p;
        while (scan < n && text.at(scan) == u' ')
            ++scan;
        QChar closing;
        if (scan < n && text.at(scan) == u'{')
            closing = u'}';
        else if (scan < n && text.at(scan) == u'"')
            closing = u'"';
        qsizetype end = p;
        if (!closing.isNull()) {
            const qsizetype close = text.indexOf(closing, scan + 1);
            if (close >= 0)
                end = close + 1;
        }
        // Without a closing character the value ends at the first ";" or line break; with one,
        // trailing characters are masked too: "pwd={a;b}x;" becomes "pwd=******;".
        while (end < n && text.at(end) != u';' && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        // Overwriting one for one keeps the positions of the folded copy valid, also for the next
        // key's pass.
        for (qsizetype i = p; i < end; ++i)
            text[i] = u'*';
        from = end;
    }
}

} // namespace

int KLGetCurrencyImageIndex(bool secondList)
{
    // The currency symbol is read only when the language test says no.
    const bool euro = isGermanLanguage() || FormatSettings().CurrencyString == QStringLiteral("€");
    if (secondList)
        return euro ? 273 : 272;
    return euro ? 249 : 248;
}

std::function<bool()> KLSetGermanLanguageTest(std::function<bool()> test)
{
    return KLGermanLanguageTestHook().set(std::move(test));
}

int KLIfThenInt(bool condition, int whenTrue, int whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

QString KLLineBreakTagsToCRLF(const QString &text)
{
    QString result = text;
    // The inserted CR LF contains no "/", so later passes cannot alter it; "/n/r" therefore gives
    // two line breaks.
    result.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    result.replace(QStringLiteral("/n"), QStringLiteral("\r\n"));
    result.replace(QStringLiteral("/r"), QStringLiteral("\r\n"));
    return result;
}

QString KLHideConnectionPassword(const QString &text)
{
    // Fold per character: a whole-string lower-casing may change the length.
    QString folded = text;
    for (QChar &c : folded)
        c = c.toLower();
    QString result = text;
    maskValues(result, folded, u"password");
    // The folded copy still holds masked values, but "=" is checked in the masked text, so
    // "password=pwd=x" is not matched again inside its value.
    maskValues(result, folded, u"pwd");
    return result;
}

QString KLMakeValidFilename(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        switch (c.unicode()) {
        case u':': case u'\\': case u'/': case u'*': case u'?': case u'<': case u'>': case u'|':
            c = u' ';
            break;
        default:
            break;
        }
    }
    // Trimming comes last to drop blanks left by replaced characters at the ends: "?a:b" gives "a
    // b".
    return Trim(result);
}

QString KLInitialOf(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // An unpaired surrogate falls through and is returned as a single unit.
    if (text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return text.left(2);
    return text.left(1);
}

QString FormatSizeText(qint64 size)
{
    constexpr qint64 kilo = 1024;
    // Negative sizes end here; the later tests run from the largest unit down, so 1536 reaches the
    // last line as 1.5 KB.
    if (size < kilo)
        return QString::number(size) + QStringLiteral(" Byte");
    if (size >= kilo * kilo * kilo)
        return FormatFixed(double(size) / double(kilo * kilo * kilo), 1) + QStringLiteral(" GB");
    if (size >= kilo * kilo)
        return FormatFixed(double(size) / double(kilo * kilo), 1) + QStringLiteral(" MB");
    return FormatFixed(double(size) / double(kilo), 1) + QStringLiteral(" KB");
}

} // namespace kl
