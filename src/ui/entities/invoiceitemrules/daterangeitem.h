#pragma once
// The invoice item that bills the time entries of a period ("Abrechnungs-
// zeitraum"), without widgets: the filters the embedded time-entry list reads
// with, the periods of the menu, the proposed item text, the state of the
// controls, the item's values copied into the caller's record, and the link
// of the matching time entries to the item.
//
// The link is not written by the dialog: it goes back to the caller with the
// record (its condition with bound values and the answer to the marking
// question), and the caller runs it in the transaction that stores the item,
// so an item that is never stored leaves no entry pointing at it. Entries on
// another live invoice item or on a live project item stay with that item,
// and the link must find every entry it counted still free.

#include "conversions.h"
#include "kl_datetime.h"
#include "timestampsfilter.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include <vector>

namespace kl {

class TKLADConnection;

// The key of the embedded list, the key under which the user may silence the
// marking question, the help topic, the right "Aufgaben ansehen".
inline constexpr char16_t KLDateRangeTimesTreeKey[] = u"{B3CEB8FE-54DF-40A3-8739-0B6328481EFC}";
inline constexpr char16_t KLDateRangeMarkQuestionKey[] = u"{A1212DD6-E4B5-4C4E-A6EC-392EE596624F}";
inline constexpr char KLDateRangeHelpTopic[] = "invoiceitems_daterange.htm";
inline constexpr char16_t KLDateRangeTasksViewRight[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";

// What the dialog filters by.
struct TKLDateRangeFilter {
    QString client_nr;            // the record's client
    QString project_nr;
    QString parent_project_nr;    // the project's main project (itself for a main project)
    QString todo_nr;
    QString user_nr;
    bool userShown = true;        // the employee row shows (not in a single-user installation)
    TDateTime from = 0;           // 0: open
    TDateTime till = 0;
    bool onlyOpen = true;         // "Nur \"noch zu verrechnende\" Zeitstempel summieren / anzeigen"
    QString invoiceitem_nr;       // the item edited: its own entries count as free
    // The projects the entries may belong to, read beforehand
    // (KLDateRangeResolveProjects); unset: the condition selects them itself.
    std::optional<QStringList> projectKeys;
};

// Reads the projects whose entries the filter covers (the project and its
// sub-projects, without project the client's projects, none cancelled) into
// projectKeys, so the condition names them as bound keys and every server
// reaches the entries through the index on project and start. Left unset
// for more projects than one list of bound keys holds, for a filter without
// project and client, and after a database error (which it throws).
void KLDateRangeResolveProjects(TKLDateRangeFilter &filter, TKLADConnection *adc = nullptr);

// The embedded list's settings as it is made (the footer, the user-defined
// date filter, grouped by project); its stored view settings, read when it
// is first shown, come on top.
void KLDateRangeInitTimesFilter(TKLTimestampsFilter &filter);

// The list's filters before a read: a sub-project as master project, a main
// project as master main project (its sub-projects count), the client, the
// task, the employee (when shown), the period as a user-defined date filter
// (none: every date), the billing state of the check box, and only entries
// on no invoice item (but the item's own) and on no project item: what the
// list sums is what the link takes.
void KLDateRangeSetTimesFilter(TKLTimestampsFilter &filter, const TKLDateRangeFilter &range);

// The periods of the menu "Datumsbereich auswählen".
enum TKLDateRangePeriod : int {
    kldrpAll, kldrpToday, kldrpThisWeek, kldrpThisMonth, kldrpYesterday, kldrpLastWeek, kldrpLastMonth,
    kldrpCount
};
// "Alles", "Heute", "Aktuelle Woche", "Aktueller Monat", "Gestern", "Letzte Woche", "Letzter Monat".
QString KLDateRangePeriodCaption(TKLDateRangePeriod period);
// The days of the period counted from today ("Alles": both 0).
void KLDateRangePeriodDays(TKLDateRangePeriod period, TDateTime today, TDateTime &from, TDateTime &till);

// The text proposed after a read: with a project or a date the period and
// " | " with the project name; else the first and last entry's day or
// "Abrechnungszeitraum"; then the task behind and the employee in front.
struct TKLDateRangeTextInput {
    TDateTime from = 0;
    TDateTime till = 0;
    QString projectname;
    TDateTime firstEntry = 0;
    TDateTime lastEntry = 0;
    QString tasktext;
    QString employeetext;
};
QString KLDateRangeProposeText(const TKLDateRangeTextInput &in);
// The name of the project (empty for a key that is no GUID or names no project).
QString KLDateRangeProjectName(const QString &project_nr, TKLADConnection *adc = nullptr);

// The state of the controls.
struct TKLDateRangeStatus {
    bool textMandatory = false;   // the item text is empty
    bool sumMandatory = false;    // the net sum is 0 or less
    bool saveEnabled = false;     // unless the net sum and the minutes are both 0 or less
    QString rateText;             // "(" hours " Std. * " rate ")"
};
TKLDateRangeStatus KLDateRangeStatusOf(const QString &itemtext, Currency netsum, int minutes, Currency pricePerHour,
                                       int currency_lcid);

// ---- the link of the time entries

struct TKLDateRangeTimesLink {
    QString invoiceitem_nr;
    QString condition;            // over table times; empty: no link (a key failed its test)
    QVariantList values;          // bound in order
    int count = 0;                // the entries counted when the dialog saved
    bool markBilled = false;      // the answer to "Zeitstempel markieren"
    bool isSet() const { return !condition.isEmpty(); }
};

// The entries of the filter: live, of the employee, in the period, of the
// task, of the project and its sub-projects (without project: of the
// client's projects), state 0 with onlyOpen (else any state but 1), on no
// other live invoice item and on no live project item. Empty condition when
// a key fails its test.
TKLDateRangeTimesLink KLDateRangeTimesCondition(const QString &invoiceitem_nr, const TKLDateRangeFilter &filter);
// "select count(*) from times where <condition>"; -1 after a database error
// (shown) and for a link without condition.
int KLCountDateRangeTimes(const TKLDateRangeTimesLink &link, TKLADConnection *adc = nullptr);
// "Sollen die %d im Rechnungsposten enthaltenen Zeitstempel als ... markiert werden?"
QString KLDateRangeMarkQuestion(int count);
// Writes the item's key (and with markBilled the state "abgerechnet") into
// the entries of the condition, stamping the change; on success the record's
// daterange_saved is set. The caller runs it inside the transaction that
// stores the item. It must take exactly the `count` entries counted: fewer
// (someone else took some meanwhile) or more raise ETimesTaken, a database
// error raises as the statement raised it; the caller rolls back. False,
// with nothing written, without condition.
bool KLRunDateRangeTimesLink(const TKLDateRangeTimesLink &link, TInvoiceItemRec &rec, TKLADConnection *adc = nullptr);
// The same update without the check: the number of entries it linked (0
// without condition); for a caller that checks several links together. A
// database error raises.
int KLLinkDateRangeTimes(const TKLDateRangeTimesLink &link, TKLADConnection *adc = nullptr);
// The broadcast of the stored item (klitInvoiceItem, klicsNew).
void KLAnnounceDateRangeItem(const QString &invoiceitem_nr);

// ---- saving

struct TKLDateRangeSaveInput {
    QString project_nr;
    QString todo_nr;
    QString itemtext;
    TDateTime itemdate = 0;
    TDateTime from = 0;
    TDateTime till = 0;
    int minutes = 0;              // of the listed entries
    Currency netsum = 0;          // "&Summe (Netto)"
    Currency pricePerHour = 0;    // the list's external price per hour
    bool timesDecimal = false;    // the user setting `TimesDecimal`
    int timesDecimalDigits = 2;   // `TimesDecimalDigits`
    double defaultVat = 0;        // the system's default VAT rate
};
// The user's and the system's settings in the input.
void KLDateRangeTakeSettings(TKLDateRangeSaveInput &in);

// The item's values into the record: project, task, catalog item (the none
// key with decimal times, else "Abrechnungszeitraum"), unit hours, category
// "Zeiten", date, text, hours as quantity, single price, sum, total, VAT and
// rate, the period, minutes and price per hour; the names of category, unit
// and catalog item with the category's colour and the catalog number looked
// up; the comment "Abrechnungszeitraum: <period>" (empty without a period).
void KLDateRangeApplyToRecord(TInvoiceItemRec &rec, const TKLDateRangeSaveInput &in, TKLADConnection *adc = nullptr);

// One item the dialog saved, with the link its caller runs.
struct TKLDateRangeSavedItem {
    TInvoiceItemRec rec;
    TKLDateRangeTimesLink link;
};

// The save: the values into the record, the entries counted, the marking
// question asked when there are any (before anything is written); the link
// comes back. False when a key fails its test or the count fails.
bool KLSaveDateRange(void *owner, TInvoiceItemRec &rec, const TKLDateRangeSaveInput &in,
                     const TKLDateRangeFilter &filter, TKLDateRangeTimesLink &link, TKLADConnection *adc = nullptr);

} // namespace kl
