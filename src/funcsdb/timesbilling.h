#pragma once
// A time entry is billed once: by one invoice item (`times.invoiceitem_nr`)
// or by one project item (`times.projectitem_nr`), never by both. Every list
// that shows open times and every write that takes entries for an item test
// both links with the one condition below, and a write that takes entries
// checks inside its transaction that it took every entry it meant to: a
// second user who took some of them first has emptied neither link, so the
// statement finds fewer, and the write is rolled back instead of billing
// those hours twice.

#include "kl_exceptions.h"

#include <QString>
#include <QVariantList>

namespace kl {

class TKLADConnection;

// The item being edited again, whose own entries count as free as well: the
// placeholder its key is bound to ("?" or ":name"); empty: none.
struct TKLTimesOwnItem {
    QString invoiceItem;
    QString projectItem;
};

// The condition that an entry is on no invoice item and on no project item,
// for the entries of table alias `alias` ("t", or "times" in a statement on
// the table itself). A link counts as empty when it is null or the none key,
// or names an item that was cancelled; a write that takes entries sets the
// other link to null, which the condition proved empty, so an entry never
// names two items.
QString KLTimesUnlinkedCondition(const QString &alias, const TKLTimesOwnItem &own = {});

// The condition that an entry belongs to the invoice whose key is bound to
// `invoicePlaceholder`: it is on a live item of the invoice, or on a project
// item that a live item of the invoice bills.
QString KLTimesOfInvoiceCondition(const QString &alias, const QString &invoicePlaceholder);

// What the user is told when entries were taken by someone else meanwhile.
inline constexpr char16_t KLTimesTakenCaption[] = u"Zeitstempel bereits verbucht";
QString KLTimesTakenMessage();

// Raised inside a write's transaction when fewer entries were free than it
// was to take; the caller rolls back and tells the user (KLTimesTakenMessage).
class ETimesTaken : public Exception {
public:
    ETimesTaken();
};

// "select count(*) from times where <where>" with the "?" of `where` bound
// by `values` in order, on the connection (none: the main connection): the
// entries a link is to take, counted before its transaction opens. A
// database error raises.
int KLCountTimes(TKLADConnection *adc, const QString &where, const QVariantList &values);

// Runs `sql`, which links entries to an item and tests the links with
// KLTimesUnlinkedCondition, with the values bound in order on the connection
// (none: the main connection), inside the caller's transaction; the number of
// entries it changed must be `expected`. Raises ETimesTaken when it is not
// and when the server refused the statement for a concurrent change of the
// same entries; other database errors raise as the statement raised them.
void KLTakeTimes(TKLADConnection *adc, const QString &sql, const QVariantList &values, int expected);

} // namespace kl
