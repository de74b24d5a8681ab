#include "numberseries.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "dbexec.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "textformat.h"

#include <optional>

namespace kl {

namespace {

// One number series: where its counter, settings and used numbers live. The
// names are fixed texts of this file, never input.
struct TSeries {
    const char16_t *counterColumn;   // column of the system row
    const char16_t *table;           // table of the numbered records
    const char16_t *keyColumn;       // their key
    const char16_t *numberColumn;    // their number
    bool invoices;                   // which settings hold prefix and digits

    QString prefix() const
    {
        const TSysConfiguration *sys = KLSysConfiguration();
        if (!sys)
            return QString();
        return invoices ? sys->invoice_prefix : sys->quote_prefix;
    }
    int digits() const
    {
        const TSysConfiguration *sys = KLSysConfiguration();
        if (!sys)
            return 0;
        return invoices ? sys->invoice_leading_zeros : sys->quote_leading_zeros;
    }
    QString counter() const { return QString::fromUtf16(counterColumn); }
    QString number(qint64 c) const { return KLFormatSeriesNumber(prefix(), c, digits()); }
};

const TSeries kInvoiceSeries{u"invoice_next_number", u"invoices", u"invoice_nr", u"invoicenumber", true};
const TSeries kQuoteSeries{u"quote_next_number", u"quotes", u"quote_nr", u"quotenumber", false};

// How many attempts a reservation makes when the server reports a lock or
// serialization conflict (Firebird's snapshot transactions report one to the
// second of two writers once the first has committed).
constexpr int kReserveAttempts = 50;

// A key the routines may put into a query: a key text that names a row.
bool isRowKey(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

QString systemRowCondition()
{
    return QStringLiteral(" where system_nr = :klsystem_nr");
}

// Reads the series' counter of the system row; NULL and no row give 0.
qint64 readCounter(const TSeries &s, TKLADConnection *adc, bool showError)
{
    const QString sql =
        QStringLiteral("select %1 from {id system}").arg(s.counter()) + systemRowCondition();
    return KLDBOpenSQLFieldValue(sql, QString(), TVariant::fromInt64(0), showError, adc).toInt64();
}

// Live records of the series with exactly this number; raises on errors.
int liveNumberCount(const TSeries &s, const QString &number, TKLADConnection *adc, bool showError)
{
    const QString sql = QStringLiteral("select count(*) from %1 where storniert is null and %2 = :p_number")
                            .arg(QString::fromUtf16(s.table), QString::fromUtf16(s.numberColumn));
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_number"), number}}, showError, adc);
    if (!q->Active() || q->Eof())
        return 0;
    return q->Fields(0).AsInteger();
}

// The first free counter at or after c, outside any lock.
qint64 firstFreeCounter(const TSeries &s, qint64 c, TKLADConnection *adc)
{
    for (;;) {
        bool used = false;
        try {
            used = liveNumberCount(s, s.number(c), adc, false) > 0;
        } catch (const std::exception &) {
            // As the counting routine of the database layer: a failing check
            // counts as not used.
            used = false;
        }
        if (!used)
            return c;
        ++c;
    }
}

struct TLockedStep {
    qint64 counter = 0;   // counter value of the first free number
    QString number;
};

// With the system row locked: the first free number at or after the stored
// counter; the counter is then set past it (reserve) or to it (settle). In a
// transaction of its own unless the connection is already in one, which it
// then joins (a failure spoils that one, see TKLTransaction). Empty after a
// database error, which is shown in the error box.
std::optional<TLockedStep> lockedSeriesStep(const TSeries &s, bool reserve, TKLADConnection *adc)
{
    TKLADConnection *conn = KLDBConnectionOrMain(adc);
    if (!conn)
        return std::nullopt;
    const QString column = s.counter();
    for (int attempt = 1;; ++attempt) {
        bool own = false;
        try {
            conn->Open();
            own = !conn->InTransaction();
            TKLTransaction txn(*conn);
            // The increment takes the row's write lock and is the first statement
            // of the transaction (SQLite then waits for a running writer instead
            // of failing). Our own write is visible whatever the isolation level,
            // so the stored value is read back from it.
            int rows = 0;
            KLDBExecSQLCore(QStringLiteral("update {id system} set %1 = coalesce(%1, 0) + 1").arg(column)
                                + systemRowCondition(),
                            rows, conn);
            if (rows == 0)
                throw Exception(QStringLiteral("Der Systemdatensatz der Datenbank fehlt; die Nummer kann nicht "
                                               "vergeben werden."));
            qint64 c = readCounter(s, conn, false) - 1;
            QString number = s.number(c);
            while (liveNumberCount(s, number, conn, false) > 0)
                number = s.number(++c);
            KLDBExecSQLCore(QStringLiteral("update {id system} set %1 = ?").arg(column) + systemRowCondition(), rows,
                            conn, {int(reserve ? c + 1 : c)});
            txn.commit();
            return TLockedStep{c, number};
        } catch (const std::exception &e) {
            if (own && attempt < kReserveAttempts && KLDBIsLockConflict(e))
                continue;
            KLDBShowDatabaseError(e);
            return std::nullopt;
        }
    }
}

QString getNextNumber(const TSeries &s, qint64 *counter, TKLADConnection *adc)
{
    const qint64 c = firstFreeCounter(s, readCounter(s, adc, true), adc);
    if (counter)
        *counter = c;
    return s.number(c);
}

bool writeCounter(const TSeries &s, int counter, TKLADConnection *adc)
{
    return KLDBExecSQLValues(QStringLiteral("update {id system} set %1 = ?").arg(s.counter()) + systemRowCondition(),
                             {counter}, true, nullptr, adc);
}

QString reserveNumber(const TSeries &s, int *counter, TKLADConnection *adc)
{
    const std::optional<TLockedStep> step = lockedSeriesStep(s, true, adc);
    if (!step)
        return QString();
    if (counter)
        *counter = int(step->counter);
    return step->number;
}

bool numberExists(const TSeries &s, const QString &number, const QString &excludeKey, TKLADConnection *adc)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return false;
    QString sql = QStringLiteral("select count(*) from %1 where storniert is null and %2 = :p_number")
                      .arg(QString::fromUtf16(s.table), QString::fromUtf16(s.numberColumn));
    TKLBoundValues values{{QStringLiteral("p_number"), trimmed}};
    if (isRowKey(excludeKey)) {
        sql += QStringLiteral(" and %1 <> :p_exclude").arg(QString::fromUtf16(s.keyColumn));
        values.append({QStringLiteral("p_exclude"), excludeKey});
    }
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, adc);
        return q->Active() && !q->Eof() && q->Fields(0).AsInteger() > 0;
    } catch (const std::exception &) {
        return false;
    }
}

bool isTemplate(const TSeries &s, const QString &key, TKLADConnection *adc)
{
    if (!isRowKey(key))
        return false;
    const QString sql = QStringLiteral("select istemplate from %1 where %2 = :p_key and storniert is null")
                            .arg(QString::fromUtf16(s.table), QString::fromUtf16(s.keyColumn));
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}}, true, adc);
    if (!q->Active() || q->Eof() || q->Fields(0).IsNull())
        return false;
    return q->Fields(0).AsInteger() != 0;
}

// Count of a query with bound values; 0 without a row.
int countOf(const QString &sql, const TKLBoundValues &values, TKLADConnection *adc)
{
    auto q = KLDBOpenSQLParams(sql, values, true, adc);
    if (!q->Active() || q->Eof())
        return 0;
    return q->Fields(0).AsInteger();
}

// Count of a check that lets the caller go on when the database fails.
bool checkCountAboveZero(const QString &sql, const TKLBoundValues &values, TKLADConnection *adc)
{
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, adc);
        return q->Active() && !q->Eof() && q->Fields(0).AsInteger() > 0;
    } catch (const std::exception &) {
        return false;
    }
}

// ---- whole numbers of any length, as sign and digits

struct TWholeNumber {
    bool negative = false;
    QString digits;   // no leading zeros; "0" for zero (never negative)
};

std::optional<TWholeNumber> parseWholeNumber(const QString &text)
{
    qsizetype i = 0;
    TWholeNumber n;
    if (text.startsWith(u'-')) {
        n.negative = true;
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k) {
        const char16_t c = text.at(k).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    qsizetype first = i;
    while (first < text.size() - 1 && text.at(first) == u'0')
        ++first;
    n.digits = text.mid(first);
    if (n.digits == u"0")
        n.negative = false;
    return n;
}

// Compares the magnitudes of two digit texts without leading zeros.
int compareMagnitude(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

bool lessThan(const TWholeNumber &a, const TWholeNumber &b)
{
    if (a.negative != b.negative)
        return a.negative;
    const int m = compareMagnitude(a.digits, b.digits);
    return a.negative ? m > 0 : m < 0;
}

// Digit text + 1.
QString incrementDigits(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != u'9') {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// Digit text (not zero) - 1, without leading zeros.
QString decrementDigits(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != u'0') {
            digits[i] = QChar(digits.at(i).unicode() - 1);
            break;
        }
        digits[i] = u'9';
    }
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == u'0')
        ++first;
    return digits.mid(first);
}

QString plusOne(const TWholeNumber &n)
{
    if (!n.negative)
        return incrementDigits(n.digits);
    const QString magnitude = decrementDigits(n.digits);
    return magnitude == u"0" ? magnitude : u'-' + magnitude;
}

void showInputError(bool showMessage, const QString &text)
{
    if (showMessage)
        ShowErrorBox(text, QStringLiteral("Eingabeprüfung"));
}

} // namespace

QString KLFormatSeriesNumber(const QString &prefix, qint64 counter, int digits)
{
    return prefix + ZeroPadNumber(counter, digits);
}

// ---- invoices

QString KLGetNextInvoicenumber(TKLADConnection *adc)
{
    return getNextNumber(kInvoiceSeries, nullptr, adc);
}

int KLGetNextInvoiceCounter(TKLADConnection *adc)
{
    qint64 c = 0;
    getNextNumber(kInvoiceSeries, &c, adc);
    return int(c);
}

int KLReadInvoiceNextNumber(TKLADConnection *adc)
{
    return int(readCounter(kInvoiceSeries, adc, true));
}

bool KLWriteInvoiceNextNumber(int counter, TKLADConnection *adc)
{
    return writeCounter(kInvoiceSeries, counter, adc);
}

bool KLUpdateInvoiceNextNumber(TKLADConnection *adc)
{
    return lockedSeriesStep(kInvoiceSeries, false, adc).has_value();
}

QString KLReserveNextInvoicenumber(int *counter, TKLADConnection *adc)
{
    return reserveNumber(kInvoiceSeries, counter, adc);
}

bool KLInvoicenumberExists(const QString &number, const QString &excludeInvoiceNr, TKLADConnection *adc)
{
    return numberExists(kInvoiceSeries, number, excludeInvoiceNr, adc);
}

bool KLIsInvoiceTemplate(const QString &invoiceNr, TKLADConnection *adc)
{
    return isTemplate(kInvoiceSeries, invoiceNr, adc);
}

int KLCountInvoiceChain(const QString &invoiceNr, TKLADConnection *adc)
{
    if (!isRowKey(invoiceNr))
        return 0;
    return countOf(QStringLiteral("select count(*) from invoices where storniert is null "
                                  "and (invoice_nr = :p_self or predecessor_invoice_nr = :p_pred)"),
                   {{QStringLiteral("p_self"), invoiceNr}, {QStringLiteral("p_pred"), invoiceNr}}, adc);
}

int KLCountInvoiceChainUpTo(const QString &invoiceNr, TDateTime date, TKLADConnection *adc)
{
    if (!isRowKey(invoiceNr) || date.days() == 0.0)
        return 0;
    // "On or before the day": before the start of the next day, whatever the
    // time part of the stored dates.
    const QString dayAfter = KLDBDateTimeToSQL(DateOf(date) + 1.0);
    return countOf(QStringLiteral("select count(*) from invoices where storniert is null "
                                  "and (invoice_nr = :p_self or predecessor_invoice_nr = :p_pred) "
                                  "and invoicedate < ")
                       + dayAfter,
                   {{QStringLiteral("p_self"), invoiceNr}, {QStringLiteral("p_pred"), invoiceNr}}, adc);
}

bool KLSetInvoiceDatevUploadDate(const QString &invoiceNr, TDateTime value, TKLADConnection *adc)
{
    if (!isRowKey(invoiceNr))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update invoices set date_datev_upload = ") + KLDBDateTimeToSQL(value)
                                 + QStringLiteral(" where invoice_nr = ?"),
                             {invoiceNr}, true, nullptr, adc);
}

bool KLInvoiceSetPrinted(const QString &invoiceNr, TDateTime value, TKLADConnection *adc)
{
    if (!isRowKey(invoiceNr))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update invoices set date_printed = ?, lastchange = ? where invoice_nr = ?"),
                             {QVariant(value.toQDateTime()), KLDBUtcNowValue(), invoiceNr}, true, nullptr, adc);
}

// ---- quotes

QString KLGetNextQuotenumber(TKLADConnection *adc)
{
    return getNextNumber(kQuoteSeries, nullptr, adc);
}

int KLGetNextQuoteCounter(TKLADConnection *adc)
{
    qint64 c = 0;
    getNextNumber(kQuoteSeries, &c, adc);
    return int(c);
}

int KLReadQuoteNextNumber(TKLADConnection *adc)
{
    return int(readCounter(kQuoteSeries, adc, true));
}

bool KLWriteQuoteNextNumber(int counter, TKLADConnection *adc)
{
    return writeCounter(kQuoteSeries, counter, adc);
}

bool KLUpdateQuoteNextNumber(TKLADConnection *adc)
{
    return lockedSeriesStep(kQuoteSeries, false, adc).has_value();
}

QString KLReserveNextQuotenumber(int *counter, TKLADConnection *adc)
{
    return reserveNumber(kQuoteSeries, counter, adc);
}

bool KLQuotenumberExists(const QString &number, const QString &excludeQuoteNr, TKLADConnection *adc)
{
    return numberExists(kQuoteSeries, number, excludeQuoteNr, adc);
}

bool KLIsQuoteTemplate(const QString &quoteNr, TKLADConnection *adc)
{
    return isTemplate(kQuoteSeries, quoteNr, adc);
}

// ---- projects and documents

QString KLNextWholeNumberText(const QStringList &values)
{
    std::optional<TWholeNumber> best;
    for (const QString &v : values) {
        const std::optional<TWholeNumber> n = parseWholeNumber(v);
        if (n && (!best || lessThan(*best, *n)))
            best = n;
    }
    return best ? plusOne(*best) : QStringLiteral("1");
}

QString KLGetNextProjectnumber(TKLADConnection *adc)
{
    // The servers disagree on patterns and on the range of their integer
    // casts, so the candidates are read and the whole numbers picked here:
    // the same answer on every server and for numbers of any length.
    auto q = KLDBOpenSQL(QStringLiteral("select distinct projectnumber from projects where storniert is null "
                                        "and projectnumber is not null and projectnumber <> ''"),
                         true, adc);
    QStringList values;
    if (q->Active()) {
        for (q->First(); !q->Eof(); q->Next())
            values << q->Fields(0).AsString();
    }
    return KLNextWholeNumberText(values);
}

int KLGetNextDocumentnumber(TKLADConnection *adc)
{
    const qint64 highest = KLDBOpenSQLFieldValue(QStringLiteral("select max(documentnumber) from documents"),
                                                 QString(), TVariant::fromInt64(0), true, adc)
                               .toInt64();
    return highest >= 1 ? int(highest + 1) : 1;
}

bool KLCheckProjectnameUnique(void * /*owner*/, const QString &projectName, const QString &clientNr,
                              const QString &parentProjectNr, const QString &projectNr, bool showMessage,
                              TKLADConnection *adc)
{
    const QString client = clientNr.isEmpty() ? kNoneGuid.toString() : clientNr;
    if (!KLIsGuidKeyText(client))
        return false;
    QString sql = QStringLiteral("select count(*) from projects where storniert is null and archived is null "
                                 "and projectname = :p_name and client_nr = :p_client");
    TKLBoundValues values{{QStringLiteral("p_name"), projectName}, {QStringLiteral("p_client"), client}};
    const bool projectGiven = isRowKey(projectNr);
    if (isRowKey(parentProjectNr)
        && !(projectGiven && parentProjectNr.compare(projectNr, Qt::CaseInsensitive) == 0)) {
        sql += QStringLiteral(" and parent_project_nr = :p_parent");
        values.append({QStringLiteral("p_parent"), parentProjectNr});
    } else {
        sql += QStringLiteral(" and parent_project_nr = project_nr");
    }
    if (projectGiven) {
        sql += QStringLiteral(" and project_nr <> :p_project");
        values.append({QStringLiteral("p_project"), projectNr});
    }
    const bool used = checkCountAboveZero(sql, values, adc);
    if (used)
        showInputError(showMessage,
                       QStringLiteral("Ein Projekt mit dem Namen \"%1\" ist bereits vorhanden.").arg(projectName));
    return used;
}

bool KLCheckProjectnumberUnique(void * /*owner*/, const QString &projectNumber, const QString &projectNr,
                                bool showMessage, TKLADConnection *adc)
{
    if (projectNumber.trimmed().isEmpty())
        return false;
    QString sql = QStringLiteral("select count(*) from projects where storniert is null and archived is null "
                                 "and projectnumber = :p_number");
    TKLBoundValues values{{QStringLiteral("p_number"), projectNumber}};
    if (isRowKey(projectNr)) {
        sql += QStringLiteral(" and project_nr <> :p_project");
        values.append({QStringLiteral("p_project"), projectNr});
    }
    const bool used = checkCountAboveZero(sql, values, adc);
    if (used)
        showInputError(showMessage,
                       QStringLiteral("Ein Projekt mit der Projektnummer \"%1\" ist bereits vorhanden.")
                           .arg(projectNumber));
    return used;
}

} // namespace kl
