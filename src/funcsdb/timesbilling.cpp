#include "timesbilling.h"

#include "dbexec.h"
#include "kladquery.h"

namespace kl {

namespace {

QString column(const QString &alias, const char *name)
{
    return alias + u'.' + QLatin1String(name);
}

// Empty: null, the none key, the own item's key, or a link to an item that
// was cancelled. The test of the item is for a row that exists and is
// cancelled, never for one that is missing: an item another user is writing
// at this moment is missing to this statement's snapshot, and its entries
// must not look free.
QString emptyLink(const QString &alias, const char *name, const char *table, const QString &own)
{
    const QString c = column(alias, name);
    QString out = QStringLiteral("(%1 is null or %1 = :emptyguid").arg(c);
    if (!own.isEmpty())
        out += QStringLiteral(" or %1 = %2").arg(c, own);
    out += QStringLiteral(" or exists (select x.%1 from %2 x where x.%1 = %3 and x.storniert is not null)")
               .arg(QLatin1String(name), QLatin1String(table), c);
    return out + u')';
}

} // namespace

QString KLTimesUnlinkedCondition(const QString &alias, const TKLTimesOwnItem &own)
{
    return QStringLiteral("(%1 and %2)")
        .arg(emptyLink(alias, "invoiceitem_nr", "invoiceitems", own.invoiceItem),
             emptyLink(alias, "projectitem_nr", "projectitems", own.projectItem));
}

QString KLTimesOfInvoiceCondition(const QString &alias, const QString &invoicePlaceholder)
{
    return QStringLiteral("exists (select ii.invoiceitem_nr from invoiceitems ii where ii.invoice_nr = %1 "
                          "and ii.storniert is null and (ii.invoiceitem_nr = %2 or ii.projectitem_nr = %3))")
        .arg(invoicePlaceholder, column(alias, "invoiceitem_nr"), column(alias, "projectitem_nr"));
}

QString KLTimesTakenMessage()
{
    return QStringLiteral("Zeitstempel dieser Abrechnung wurden inzwischen anderweitig verbucht (von einem anderen "
                          "Benutzer oder in einem anderen Fenster).\r\n\r\nEs wurde nichts gespeichert. Bitte lesen "
                          "Sie die offenen Zeiten neu ein und verbuchen Sie sie erneut.");
}

int KLCountTimes(TKLADConnection *adc, const QString &where, const QVariantList &values)
{
    // the read binds by name: each "?" becomes a name of its own
    QString sql = QStringLiteral("select count(*) from times where ");
    TKLBoundValues named;
    for (const QChar c : where) {
        if (c == u'?' && named.size() < values.size()) {
            const QString name = QStringLiteral("tbcount%1").arg(named.size());
            sql += u':' + name;
            named.append({name, values[named.size()]});
        } else {
            sql += c;
        }
    }
    const auto q = KLDBOpenSQLParams(sql, named, false, adc);
    q->First();
    return q->Eof() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger();
}

ETimesTaken::ETimesTaken() : Exception(KLTimesTakenMessage()) {}

void KLTakeTimes(TKLADConnection *adc, const QString &sql, const QVariantList &values, int expected)
{
    int rows = 0;
    try {
        if (!KLDBExecSQLCore(sql, rows, adc, values))
            throw Exception(QStringLiteral("Keine Datenbankverbindung"));
    } catch (const std::exception &e) {
        if (KLDBIsLockConflict(e))
            throw ETimesTaken();
        throw;
    }
    if (rows != expected)
        throw ETimesTaken();
}

} // namespace kl
