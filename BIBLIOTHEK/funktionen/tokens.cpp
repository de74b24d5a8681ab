// Tokens, CSV fields, search and replace, wildcard matching.

#include "tokens.h"

#include "kl_sysutils.h"

#include <vector>

namespace kl {

namespace {

// The characters that end a token: the separator (by its low 8 bits), NUL,
// LF and CR. Characters above 255 never end a token.
struct TokenSeparators {
    char16_t sep;
    explicit TokenSeparators(QChar separator) : sep(char16_t(separator.unicode() & 0xFF)) {}
    bool ends(QChar c) const
    {
        const char16_t u = c.unicode();
        return u == sep || u == 0 || u == 10 || u == 13;
    }
};

// End (0-based index of the separator, or the text length) of the token that
// begins at `start`; a token starting with the quote keeps separators up to
// the closing quote.
qsizetype tokenEnd(const QString &text, qsizetype start, const TokenSeparators &seps, QChar quote)
{
    const qsizetype len = text.size();
    qsizetype i = start;
    if (i < len && text.at(i) == quote) {
        ++i;
        while (i < len && text.at(i) != quote)
            ++i;
        if (i < len)
            ++i; // past the closing quote
    }
    while (i < len && !seps.ends(text.at(i)))
        ++i;
    return i;
}

// End of the field beginning at `start`; quotes do not group.
qsizetype fieldEnd(const QString &text, qsizetype start, const TokenSeparators &seps)
{
    const qsizetype len = text.size();
    qsizetype i = start;
    while (i < len && !seps.ends(text.at(i)))
        ++i;
    return i;
}

// Removes one enclosing pair when the text begins and ends with `q`; a lone
// quote character becomes empty.
bool stripEnclosing(QString &s, QChar q)
{
    if (!s.isEmpty() && s.front() == q && s.back() == q) {
        s = s.size() <= 2 ? QString() : s.mid(1, s.size() - 2);
        return true;
    }
    return false;
}

QChar firstCharOr0(const QString &s)
{
    return s.isEmpty() ? QChar(u'\0') : s.front();
}

// Case folding one code point at a time keeps the length of the text, so
// positions found in the folded copy are valid in the unfolded text. (Whole-text
// conversion may change the length, e.g. 'ß' -> "SS".)
QString foldCase(const QString &s, bool upper)
{
    QString out(s.size(), Qt::Uninitialized);
    QChar *o = out.data();
    const qsizetype len = s.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < len && s.at(i + 1).isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(c, s.at(i + 1));
            const char32_t f = upper ? QChar::toUpper(cp) : QChar::toLower(cp);
            if (QChar::requiresSurrogates(f)) {
                o[i] = QChar(QChar::highSurrogate(f));
                o[i + 1] = QChar(QChar::lowSurrogate(f));
            } else {
                o[i] = c;
                o[i + 1] = s.at(i + 1);
            }
            ++i;
        } else {
            o[i] = upper ? c.toUpper() : c.toLower();
        }
    }
    return out;
}

constexpr qsizetype kWildcardWorkLength = 255;

bool isStarRest(const char16_t *p, qsizetype rest, bool starDotStar)
{
    if (rest == 1)
        return p[0] == u'*';
    if (starDotStar && rest == 3)
        return p[0] == u'*' && p[1] == u'.' && p[2] == u'*';
    return false;
}

// Iterative matcher on prepared (upper-cased, cut) copies. It gives the same
// result as the recursive definition: a remaining "*" (or "*.*") succeeds at
// once; used-up text succeeds only with a used-up pattern; '*' first tries the
// rest of the pattern, then takes one more character. Only the last '*' needs
// to be remembered: what a '*' can reach from a text position it can also
// reach from every earlier one, so earlier stars never have to be retried.
bool matchPrepared(const QString &text, const QString &pattern, bool starDotStar)
{
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *p = reinterpret_cast<const char16_t *>(pattern.constData());
    const qsizetype n = text.size();
    const qsizetype m = pattern.size();
    qsizetype i = 0, j = 0;
    qsizetype star = -1, starI = 0;
    for (;;) {
        bool failed = false;
        if (j < m && p[j] == u'*') {
            if (isStarRest(p + j, m - j, starDotStar))
                return true;
            if (i == n) {
                failed = true;
            } else {
                star = j;
                starI = i;
                ++j;
                continue;
            }
        } else if (i == n) {
            if (j == m)
                return true;
            failed = true;
        } else if (j < m && (p[j] == u'?' || p[j] == t[i])) {
            ++i;
            ++j;
            continue;
        } else {
            failed = true;
        }
        if (failed) {
            if (star < 0)
                return false;
            ++starI; // the '*' takes one more character
            if (starI >= n)
                return false;
            i = starI;
            j = star + 1;
        }
    }
}

// Upper case of the text (locale-aware, may change the length); lone
// surrogates are kept as they are, so they still match themselves.
QString upperKeepingLoneSurrogates(QStringView s)
{
    QString out;
    qsizetype runStart = 0;
    const qsizetype len = s.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < len && s.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            out += AnsiUpperCase(s.mid(runStart, i - runStart).toString());
            out += c;
            runStart = i + 1;
        }
    }
    out += AnsiUpperCase(s.mid(runStart).toString());
    return out;
}

// The working copy of the matcher: upper case, at most 255 characters. Only
// the head is converted (one more unit so a pair at the cut stays whole);
// upper-casing never shortens a text, so the result is the same.
QString wildcardCopy(const QString &s)
{
    return upperKeepingLoneSurrogates(QStringView(s).left(kWildcardWorkLength + 1))
        .left(kWildcardWorkLength);
}

} // namespace

// --- tokens and fields

QString GetTokenEx(int n, const QString &text, QChar separator, QChar quote)
{
    if (text.isEmpty())
        return QString();
    const TokenSeparators seps(separator);
    if (n < 1)
        n = 1;
    qsizetype start = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype end = tokenEnd(text, start, seps, quote);
        if (end >= text.size())
            return QString();
        start = end + 1;
    }
    const qsizetype end = tokenEnd(text, start, seps, quote);
    QString token = text.mid(start, end - start);
    stripEnclosing(token, quote);
    return token;
}

QString GetToken(const QString &text, int n, const QString &separator)
{
    return GetTokenEx(n, text, firstCharOr0(separator), QChar(u'"'));
}

int GetTokenInt(const QString &text, int n, const QString &separator)
{
    return StrToIntDef(GetToken(text, n, separator), 0);
}

int CountTokens(const QString &text, QChar separator)
{
    if (text.isEmpty())
        return 0;
    const TokenSeparators seps(separator);
    int count = 1;
    for (QChar c : text)
        if (seps.ends(c))
            ++count;
    return count;
}

QString ExtractCsvField(int n, const QString &text, QChar separator)
{
    if (text.isEmpty())
        return QString();
    const TokenSeparators seps(separator);
    if (n < 1)
        n = 1;
    qsizetype start = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype end = fieldEnd(text, start, seps);
        if (end >= text.size())
            return QString();
        start = end + 1;
    }
    const qsizetype end = fieldEnd(text, start, seps);
    qsizetype b = start, e = end;
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    QString field = text.mid(b, e - b);
    if (!stripEnclosing(field, QChar(u'\'')))
        stripEnclosing(field, QChar(u'"'));
    return field;
}

QString GetCsvField(const QString &text, int n, QChar separator)
{
    return ExtractCsvField(n, text, separator);
}

void SplitNameValue(const QString &line, QString &name, QString &value)
{
    const auto cleaned = [](QStringView part) {
        while (!part.isEmpty() && part.front() == u' ')
            part = part.mid(1);
        while (!part.isEmpty() && part.back() == u' ')
            part.chop(1);
        QString field = part.toString();
        if (!stripEnclosing(field, QChar(u'\'')))
            stripEnclosing(field, QChar(u'"'));
        return field;
    };
    const qsizetype eq = line.indexOf(u'=');
    name = cleaned(eq < 0 ? QStringView(line) : QStringView(line).left(eq));
    value = eq < 0 ? QString() : cleaned(QStringView(line).mid(eq + 1));
}

int CountCsvFields(const QString &text, QChar separator)
{
    return CountTokens(text, separator);
}

void CutFirstField(QString &text, const QString &separator, QString &head)
{
    // An empty separator is never found: the whole text is the head.
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (p < 0) {
        head = text;
        text.clear();
    } else {
        head = text.left(p);
        text = text.mid(p + 1);
    }
    if (!stripEnclosing(head, QChar(u'"')))
        stripEnclosing(head, QChar(u'\''));
}

void CutBefore(QString &text, const QString &separator, QString &head)
{
    const int p = PosFrom(separator, text, 1);
    if (p == 0) {
        head = text;
        text.clear();
    } else {
        head = text.left(p - 1);
        text = text.mid(p - 1 + separator.size());
    }
}

// --- search and replace

int PosFrom(const QString &search, const QString &text, int start)
{
    if (search.isEmpty())
        return 0;
    if (start < 1)
        start = 1;
    if (start > text.size())
        return 0;
    const qsizetype p = text.indexOf(search, start - 1, Qt::CaseSensitive);
    return p < 0 ? 0 : int(p + 1);
}

int PosFromStr(const QString &search, const QString &text, int start)
{
    return PosFrom(search, text, start);
}

QString ReplaceTextNoCase(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    const QString s = foldCase(search, false);
    const QString r = foldCase(replacement, false);
    QString result = text;
    QString folded = foldCase(text, false);
    qsizetype p = folded.indexOf(s, 0, Qt::CaseSensitive);
    while (p >= 0) {
        result.replace(p, search.size(), replacement);
        folded.replace(p, search.size(), r);
        // Continue at the last inserted character; a match right there ends
        // the replacing.
        const qsizetype cont = p + replacement.size() - 1;
        p = folded.indexOf(s, cont < 0 ? 0 : cont, Qt::CaseSensitive);
        if (p == cont)
            break;
    }
    return result;
}

namespace {
// Replaces, left to right and without overlap, every place where `needle`
// stands in `haystack` (a copy of `text` of the same length, possibly
// case-folded) by the replacement; inserted text is never searched again.
QString replaceAllAt(const QString &text, const QString &haystack, const QString &needle,
                     const QString &replacement)
{
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = haystack.indexOf(needle, from, Qt::CaseSensitive);
        if (p < 0)
            break;
        result += QStringView(text).mid(from, p - from);
        result += replacement;
        from = p + needle.size();
    }
    result += QStringView(text).mid(from);
    return result;
}
} // namespace

QString ReplaceAllNoCase(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    return replaceAllAt(text, foldCase(text, true), foldCase(search, true), replacement);
}

QString ReplaceAllText(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    return replaceAllAt(text, text, search, replacement);
}

int FirstDifferencePos(const QString &a, const QString &b)
{
    const qsizetype len = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < len; ++i)
        if (a.at(i) != b.at(i))
            return int(i + 1);
    return -1;
}

QString RemoveChars(const QString &chars, const QString &text)
{
    std::vector<bool> drop(0x10000, false);
    for (QChar c : chars)
        drop[c.unicode()] = true;
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!drop[c.unicode()])
            result += c;
    return result;
}

QString RemoveBlanks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (c != u' ')
            result += c;
    return result;
}

QString StripTags(const QString &text)
{
    // A '>' before the first '<' is ordinary text, and a '<' without a '>'
    // after it is kept with everything that follows.
    QString result;
    result.reserve(text.size());
    const qsizetype len = text.size();
    qsizetype i = 0;
    while (i < len) {
        if (text.at(i) == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close < 0) {
                result += QStringView(text).mid(i);
                break;
            }
            i = close + 1;
        } else {
            result += text.at(i++);
        }
    }
    return result;
}

QString FirstLineOf(const QString &text)
{
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i)
        if (text.at(i) == u'\r' || text.at(i) == u'\n')
            return text.left(i);
    return text;
}

// --- wildcards

bool MatchWildcard(const QString &text, const QString &pattern)
{
    return matchPrepared(wildcardCopy(text), wildcardCopy(pattern), true);
}

bool MatchWildcardStr(const QString &text, const QString &pattern)
{
    return matchPrepared(wildcardCopy(text), wildcardCopy(pattern), false);
}

bool MatchesAnyWildcard(const QString &text, const QString &patterns)
{
    const QString t = wildcardCopy(Trim(text));
    const QString list = upperKeepingLoneSurrogates(patterns);
    const int count = CountTokens(list, QChar(u';'));
    // Walk the tokens once instead of asking GetTokenEx for each number; the
    // tokens beyond the quote-aware end are empty, as GetTokenEx gives them.
    const TokenSeparators seps{QChar(u';')};
    const QChar quote(u'"');
    qsizetype start = 0;
    bool exhausted = false;
    for (int i = 1; i <= count; ++i) {
        QString token;
        if (!exhausted) {
            const qsizetype end = tokenEnd(list, start, seps, quote);
            token = list.mid(start, end - start);
            stripEnclosing(token, quote);
            if (end >= list.size())
                exhausted = true;
            else
                start = end + 1;
        } else {
            // Every further token is empty: one check decides all of them.
            return matchPrepared(t, QString(), true);
        }
        if (matchPrepared(t, wildcardCopy(Trim(token)), true))
            return true;
    }
    return false;
}

} // namespace kl
