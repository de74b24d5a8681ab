/*
 * Gathers the parts of a time entry's hint that the row itself does not hold, and joins them with
 * the cell's own hint text. KLTimestampFullHint first has KLTimestampHintLookupsOf fill the pieces
 * and then passes them to KLTimestampHint. The invoice and project item come from the database
 * through hintField, the start/stop text from the state of the running entry, and the last change
 * from the row plus a user name lookup. Nothing is kept between calls.
 */
#include "timestampshints.h"

#include "businessterms.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "runningentry.h"
#include "usernames.h"

namespace kl {

namespace {

// The first column of the first row of the statement with the key bound, as
// text or as a date; empty without a row.
QString hintField(const QString &sql, const QString &key, bool asDate)
{
    // The key is bound as a parameter and not pasted into the statement. A query that did not
    // open, has no row or holds null gives an empty text, so callers need no error handling.
    const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("key"), key}}, false);
    if (!q || !q->Active())
        return QString();
    q->First();
    if (q->Eof() || q->Fields(0).IsNull())
        return QString();
    return asDate ? DateToStr(q->Fields(0).AsDateTime()) : q->Fields(0).AsString();
}

// An entry counts as running itself when it has no end time (0) and is the active timestamp. The
// text stays empty when the row's project runs through another entry and the row names no task
// other than the active one.
QString startStopPiece(const TTimestampRec &row)
{
    const bool ownRunning = row.TillTime.days() == 0.0 && IsActiveTimestamp(row.times_nr);
    const bool runningProject = IsActiveProject(row.project_nr);
    const bool otherTask = IsGUIDSet(row.todo_nr) && !IsActiveTask(row.todo_nr);
    if (!ownRunning && runningProject && !otherTask)
        return QString();
    return KLTranslateBusinessTerms(runningProject ? QStringLiteral("Zeitstempel stoppen")
                                                   : QStringLiteral("Projekt starten"));
}

} // namespace

TKLTimestampHintLookups KLTimestampHintLookupsOf(const TTimestampRec &row, int column)
{
    TKLTimestampHintLookups l;
    // Group nodes get no lookups, so hovering them costs no query.
    if (row.nodetype != nttsTimestamp)
        return l;
    if (column == kltciActions)
        l.startStop = startStopPiece(row);
    // The key must be set and also read as a key before a query is sent.
    if (IsGUIDSet(row.invoiceitem_nr) && !row.invoice_nr.isEmpty() && KLIsGuidKeyText(row.invoiceitem_nr)) {
        const QString of = QStringLiteral(
            " from invoices i where exists (select invoice_nr from invoiceitems where invoice_nr = i.invoice_nr "
            "and invoiceitem_nr = :key) ");
        const QString number = hintField(QStringLiteral("select invoicenumber") + of, row.invoiceitem_nr, false);
        const QString date = hintField(QStringLiteral("select invoicedate") + of, row.invoiceitem_nr, true);
        l.invoice = QStringLiteral("Auf Rechnung: [") + number + QStringLiteral("] vom ") + date + QStringLiteral("  ");
    }
    if (IsGUIDSet(row.projectitem_nr) && KLIsGuidKeyText(row.projectitem_nr)) {
        const QString name =
            hintField(QStringLiteral("select projectitemname from projectitems where projectitem_nr = :key "),
                      row.projectitem_nr, false);
        const QString date = hintField(
            QStringLiteral("select itemdate from projectitems where projectitem_nr = :key "), row.projectitem_nr, true);
        l.projectitem =
            QStringLiteral("In Projektleistung: ") + name + QStringLiteral(" | vom ") + date + QStringLiteral("  ");
    }
    // Shown only when both the user key and a change date are present; if the name lookup gives
    // nothing, the "von" part is dropped.
    if (!row.LastChangeBy_Nr.isEmpty() && row.LastChange.days() > 0) {
        const QString when = DateTimeToStr(row.LastChange);
        const QString who = KLGetUsername(row.LastChangeBy_Nr);
        l.lastChange = who.isEmpty() ? QStringLiteral("Letzte Änderung am %1").arg(when)
                                     : QStringLiteral("Letzte Änderung am %1 von %2").arg(when, who);
    }
    return l;
}

QString KLTimestampFullHint(const TTimestampRec &row, int column, const TKLTimestampCellContext &context,
                            bool mayViewPricetables)
{
    // Runs the lookups anew on each call, up to four queries for an entry that is on both an
    // invoice and a project item.
    return KLTimestampHint(row, column, context, mayViewPricetables, KLTimestampHintLookupsOf(row, column));
}

} // namespace kl
