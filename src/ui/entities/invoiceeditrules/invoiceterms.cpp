/*
 * Reads discount, periods and due date out of free text with regular expressions and a small word
 * splitter. KLApplyPaymentTerms is the entry that combines them: the percentage decides whether
 * the "<n> Tage" periods or the first numeric word sets the due date. Nothing is stored between
 * calls apart from the compiled expressions.
 */
#include "invoiceterms.h"

#include "kl_sysutils.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// Digits as whole days, at most KLTermsMaxDays (longer digit runs too).
int cappedDays(const QString &digits)
{
    bool ok = false;
    const qlonglong days = digits.toLongLong(&ok);
    // The conversion fails on an empty text and on a run too long for 64 bits; the first means no
    // days, the second the longest period. A readable 400 is cut to 365 below.
    if (!ok)
        return digits.isEmpty() ? 0 : KLTermsMaxDays;
    return int(std::clamp<qlonglong>(days, 0, KLTermsMaxDays));
}

// The numbers of the "<n> Tag(e)(n)" periods in the order they stand.
QList<int> periods(const QString &terms)
{
    static const QRegularExpression re(QStringLiteral("\\b\\s?(\\d+)(\\s\\bTage?n?\\b)(\\s?)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QList<int> found;
    // Two periods are enough, as the callers use only the first (discount) and the second (net).
    for (auto it = re.globalMatch(terms); it.hasNext() && found.size() < 2;)
        found.append(cappedDays(it.next().captured(1)));
    return found;
}

// The words of the text: blank separated, text in double quotes one word.
QStringList words(const QString &text)
{
    QStringList result;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"') {
            // A quote only switches the mode and is not kept in the word. An unclosed quote makes
            // the rest of the text one word, blanks included.
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isSpace()) {
            if (!current.isEmpty())
                result.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    if (!current.isEmpty())
        result.append(current);
    return result;
}

} // namespace

double SkontoPercentFromTerms(const QString &terms)
{
    static const QRegularExpression withComma(QStringLiteral("\\b\\s?(\\d*\\,?\\d+)(%)(\\s?)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression digitsOnly(QStringLiteral("\\b\\s?(\\d*\\d+)(%)(\\s?)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = withComma.match(terms);
    if (!m.hasMatch())
        m = digitsOnly.match(terms);
    if (!m.hasMatch())
        return 0.0;
    const double value = StrToFloatDef(m.captured(1), 0.0);
    // An infinite or NaN value would otherwise reach the comparison with 0 and the invoice record.
    return std::isfinite(value) ? value : 0.0;
}

int SkontoDaysFromTerms(const QString &terms)
{
    const QList<int> found = periods(terms);
    return found.isEmpty() ? 0 : found.first();
}

int NetDueDateFromTerms(const QString &terms)
{
    const QList<int> found = periods(terms);
    return found.size() < 2 ? 0 : found.at(1);
}

TDateTime DueDateFromTerms(TDateTime invoicedate, const QString &terms)
{
    for (const QString &word : words(terms)) {
        double number = 0.0;
        // Words that are no number are passed over; the first that is one ends the search, even
        // when it yields 0 days. In "Zahlbar in 30 Tagen" the third word gives 30.
        if (!TryStrToFloat(word, number) || !std::isfinite(number))
            continue;
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        int days = 0;
        qint64 whole = 0;
        if (TryStrToInt64(word.trimmed(), whole))
            days = int(std::clamp<qint64>(whole, 0, KLTermsMaxDays));
        else if (digits.match(word).hasMatch())
            days = KLTermsMaxDays; // too long for a whole number: the longest period
        return TDateTime(double(DayNumberOf(invoicedate) + days));
    }
    return TDateTime(double(DayNumberOf(invoicedate)));
}

TKLTermsApplied KLApplyPaymentTerms(TDateTime invoicedate, const QString &terms)
{
    TKLTermsApplied applied;
    const double percent = SkontoPercentFromTerms(terms);
    if (percent <= 0.0) {
        applied.date_due = DueDateFromTerms(invoicedate, terms);
        return applied;
    }
    applied.skontopercentage = percent;
    applied.skontodays = SkontoDaysFromTerms(terms);
    // The net period is used here and not DueDateFromTerms, which would stop at the first numeric
    // word. "2% Skonto bei Zahlung innerhalb 10 Tagen, 30 Tage netto" gives 2 percent, 10 discount
    // days and a due date 30 days after the invoice date, where the word search would have found
    // 10.
    applied.date_due = TDateTime(double(DayNumberOf(invoicedate) + NetDueDateFromTerms(terms)));
    return applied;
}

} // namespace kl
