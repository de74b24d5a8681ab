/*
 * Turns stored RTF into plain text in one pass from left to right, without building a document
 * tree. A stack holds the settings of each open brace group, so what a control word changes ends
 * with its group. Characters of the text go through one lambda, which drops those in skipped
 * groups and the fallback characters after a Unicode escape. Text that does not start as RTF is
 * returned unchanged, so callers may pass either kind.
 */
#include "klrtftext.h"

#include <QList>
#include <QStringList>

namespace kl {

bool KLIsRtfText(const QString &text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the rest is Latin-1.
QChar windows1252(int byte)
{
    // Indexed by byte minus 0x80, so 0x80 gives 0x20AC; entries such as 0x0081 map a byte to
    // itself.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(high[byte - 0x80]);
    return QChar(byte);
}

// Groups whose text is no part of the document.
bool isDestination(const QString &word)
{
    static const QStringList words{
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("pict"),     QStringLiteral("object"),
        QStringLiteral("header"),    QStringLiteral("footer"),   QStringLiteral("headerl"),
        QStringLiteral("headerr"),   QStringLiteral("footerl"),  QStringLiteral("footerr"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"), QStringLiteral("xmlnstbl"), QStringLiteral("themedata"),
        QStringLiteral("datastore"), QStringLiteral("latentstyles"), QStringLiteral("filetbl"),
        QStringLiteral("revtbl")};
    return words.contains(word);
}

} // namespace

QString KLRtfToPlainText(const QString &rtf)
{
    if (!KLIsRtfText(rtf))
        return rtf;
    struct Group {
        bool skip = false;
        int unicodeSkip = 1;
    };
    // The bottom entry stands for the text outside all braces and is never removed, so
    // stack.last() stays valid even with surplus closing braces.
    QList<Group> stack{Group{}};
    QString out;
    int pendingSkip = 0;   // characters that stand in for the last "\u"
    auto put = [&](QChar c) {
        // Counted before the skip test, so fallback characters are used up in skipped groups too.
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!stack.last().skip)
            out += c;
    };
    const int n = int(rtf.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == u'{') {
            // The copy lets a nested group inherit skip and unicodeSkip; everything inside a
            // dropped destination is dropped as well.
            stack.append(stack.last());
            pendingSkip = 0;
        } else if (c == u'}') {
            if (stack.size() > 1)
                stack.removeLast();
            pendingSkip = 0;
        } else if (c == u'\r' || c == u'\n') {
            // Line breaks of the file are no text.
        } else if (c != u'\\') {
            put(c);
        } else if (i + 1 < n) {
            const QChar next = rtf[i + 1];
            if (next == u'\\' || next == u'{' || next == u'}') {
                put(next);
                ++i;
            } else if (next == u'\'') {
                bool ok = false;
                const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok)
                    put(windows1252(byte));
                // With the loop's own increment this passes all four characters of the escape,
                // even when the digits are not valid hex.
                i += 3;
            } else if (next == u'*') {
                stack.last().skip = true;
                ++i;
            } else if (next == u'~') {
                put(QChar(0x00A0));
                ++i;
            } else if (next == u'_') {
                put(u'-');
                ++i;
            } else if (next == u'\r' || next == u'\n') {
                put(u'\n');
                ++i;
            } else if (next.isLetter()) {
                int j = i + 1;
                while (j < n && rtf[j].isLetter())
                    ++j;
                const QString word = rtf.mid(i + 1, j - i - 1);
                int k = j;
                if (k < n && (rtf[k] == u'-' || rtf[k].isDigit()))
                    ++k;
                while (k < n && rtf[k].isDigit())
                    ++k;
                const bool hasParam = k > j;
                const int param = hasParam ? rtf.mid(j, k - j).toInt() : 0;
                if (k < n && rtf[k] == u' ')
                    ++k;   // the blank that ends a control word
                // The loop's increment then lands on the first character after the word: in "\par
                // Text" the blank is consumed and reading resumes at "T".
                i = k - 1;
                if (word == QLatin1String("par") || word == QLatin1String("line"))
                    put(u'\n');
                else if (word == QLatin1String("tab"))
                    put(u'\t');
                else if (word == QLatin1String("uc"))
                    stack.last().unicodeSkip = param;
                else if (word == QLatin1String("u") && hasParam) {
                    put(QChar(char16_t(param < 0 ? param + 65536 : param)));
                    pendingSkip = stack.last().unicodeSkip;
                } else if (isDestination(word))
                    stack.last().skip = true;
            } else {
                ++i;   // other control symbols ("\-", "\|", ...) have no text
            }
        }
    }
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

QString KLCommentPlainText(const QString &stored)
{
    return KLRtfToPlainText(stored).trimmed();
}

} // namespace kl
