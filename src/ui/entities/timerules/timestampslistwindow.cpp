/*
 * Works out the opening period, the client and the header sentence for a list of time entries
 * reached from an invoice, task, project or client. Both public functions pass their keys through
 * the same check, so a malformed key counts as a missing one and the next candidate applies. Only
 * the period function reads the database.
 */
#include "timestampslistwindow.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "lookups.h"

namespace kl {

namespace {

bool keySet(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

// The day of the first column of the first row, 0 without a row or NULL.
TDateTime invoiceItemsDay(const QString &sql, const QString &invoice_nr)
{
    const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("invoice"), invoice_nr}}, true);
    if (!q || !q->Active())
        return 0;
    q->First();
    // An aggregate without matching items still returns one row, holding NULL, so the Eof test
    // alone would not catch an invoice without live items.
    if (q->Eof() || q->Fields(0).IsNull())
        return 0;
    return TDateTime(double(DayNumberOf(q->Fields(0).AsDateTime())));
}

} // namespace

TKLTimestampsListPeriod KLTimestampsListPeriod(const QString &invoice_nr, const QString &client_nr,
                                               const QString &project_nr, TDateTime date_from, TDateTime date_till)
{
    TKLTimestampsListPeriod p;
    p.client_nr = client_nr;
    if (keySet(invoice_nr)) {
        p.from = invoiceItemsDay(QStringLiteral("select min(daterange_from) as mindate from invoiceitems "
                                                "where invoice_nr = :invoice and storniert is null "),
                                 invoice_nr);
        p.till = invoiceItemsDay(QStringLiteral("select max(daterange_till) as maxdate from invoiceitems "
                                                "where invoice_nr = :invoice and storniert is null "),
                                 invoice_nr);
        // A client passed in wins; the invoice is asked only when that key is missing. project_nr
        // plays no part in this branch.
        if (!keySet(client_nr))
            p.client_nr = KLInvoiceGetClient_Nr(invoice_nr);
    } else {
        p.from = p.till = Today();
        if (!keySet(client_nr) && keySet(project_nr))
            p.client_nr = KLGetClientNrFromProject(project_nr);
    }
    // Runs last so that it overrides either branch. date_till is taken over unchecked: a 0 there
    // leaves the end open, even if an end day was found above.
    if (date_from.days() > 0) {
        p.from = date_from;
        p.till = date_till;
    }
    return p;
}

QString KLTimestampsListHeaderText(const QString &invoice_nr, const QString &client_nr, const QString &project_nr,
                                   const QString &todo_nr)
{
    QString in;
    // The order is the precedence: with both a task and its project given, the text names the
    // task.
    if (keySet(invoice_nr))
        in = QStringLiteral("der Rechnung");
    else if (keySet(todo_nr))
        in = QStringLiteral("der Aufgabe");
    else if (keySet(project_nr))
        in = QStringLiteral("dem Projekt");
    else if (keySet(client_nr))
        in = QStringLiteral("dem Kunden");
    else
        in = QStringLiteral("dem Rechnungsposten");
    return QStringLiteral("Hier sehen Sie alle in %1 enthaltenen Zeitstempel.").arg(in);
}

} // namespace kl
