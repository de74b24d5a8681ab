#pragma once
// The day and time factors of one price table without widgets: the rows read
// into node records with their overlap marks, the cell texts, which cell may
// be edited in place, what a typed text stores, the single-column writes that
// stamp `lastchange`, the new rule, the deletion and the rows of the printed
// list. Every write asks its right again right before the statement.

#include "pricetablelists.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace kl {

class TKLADConnection;

// The header's columns in their order.
enum TKLPricetableDayColumn : int {
    ptdcWeekdayStart, ptdcWeekdayEnd, ptdcFromTime, ptdcTillTime, ptdcFactor, ptdcActive, ptdcDateCreated
};
inline constexpr int kPricetableDayColumnCount = 7;

inline const QString kPricetableDayNoTime = QStringLiteral("\"%1\" ist keine gültige Uhrzeit.");
inline const QString kPricetableDayNoNumber = QStringLiteral("\"%1\" ist keine gültige Zahl.");
inline const QString kPricetableDayFromAfterTill = QStringLiteral("Die Anfangszeit muss vor der Endezeit liegen!");
inline const QString kPricetableDayNegativeFactor = QStringLiteral("Sie können hier keinen negativen Faktor eingeben.");

// "Mo." .. "So." for 1..7, "Feiertag" for anything else; the list of the
// weekday editor ("Mo.,...,So.,Feiertag").
QString KLPricetableWeekdayText(int weekday);
QStringList KLPricetableWeekdayList();
// The weekday of a typed text: its place 1..7 in the list; "Feiertag" and
// every other text 0.
int KLPricetableWeekdayFromText(const QString &text);
// A time of day as "hh:nn"; a till time of a whole day (1.0) as "24:00".
QString KLPricetableDayTimeText(TDateTime time);

// The rules of the table (live rows, by weekday and from time), the till
// time 00:00 held as 24:00, every row's overlap mark set; with the filter
// only the active or the inactive rules.
QList<TPricetableDayRec> KLReadPricetableDays(const QString &pricetable_nr, TKLADConnection *adc = nullptr,
                                              TKLPricetableFilterStatus filter = klfspgAll);
// Sets isoverlapping of every row (another row sharing a weekday and time).
void KLMarkOverlappingPricetableDays(QList<TPricetableDayRec> &rows);

// The text of a cell: weekdays, times, the factor with two decimals, "J"/"N",
// the short creation date (empty when 0).
QString KLPricetableDayCellText(const TPricetableDayRec &rec, int column);
// How a row is drawn: red when it overlaps, else grey for a holiday rule or
// an inactive one.
enum class TKLPricetableDayLook { Normal, Grey, Red };
TKLPricetableDayLook KLPricetableDayLookOf(const TPricetableDayRec &rec);

// A cell opens an in-place editor: not read-only, no holiday rule, not the
// creation date.
bool KLPricetableDayCellEditable(const TPricetableDayRec &rec, int column, bool readOnly);

enum class TKLPriceEditAction {
    Refused,   // an input message; the editor opens again, nothing is stored
    Write      // store the value
};
struct TKLPriceEditStep {
    TKLPriceEditAction action = TKLPriceEditAction::Refused;
    QString message;
    QVariant value;   // the stored value (int, double, TDateTime as double)
};
TKLPriceEditStep KLPriceEditRefused(const QString &message);
TKLPriceEditStep KLPriceEditWrite(const QVariant &value);

// What the typed text of a column stores (trailing line breaks and blanks
// cut first): weekdays by their place in the list; times must be times of day
// and the from time not after the till time ("24:00" stores 00:00); the
// factor a number (German notation) above 0, rounded to four decimals;
// "J" in any case is active.
TKLPriceEditStep KLPricetableDayEditText(const TPricetableDayRec &rec, int column, const QString &typed);
// The step's value in the record (a stored 00:00 till time held as 24:00).
void KLPricetableDayApplyStep(TPricetableDayRec &rec, int column, const TKLPriceEditStep &step);
// The UPDATE of a Write step with the change stamp; nothing without the edit
// right (asked now), for a key that is no GUID or another step. A database
// error is shown and gives false.
bool KLPricetableDayWriteStep(const QString &pricetableday_nr, int column, const TKLPriceEditStep &step,
                              TKLADConnection *adc = nullptr);

// A new rule of the table: Monday to Friday, 00:00 to 24:00, factor 1,
// active, the signed-in user as creator; nothing without the create right or
// for keys that are no GUIDs.
bool KLPricetableDayInsertNew(const QString &pricetableday_nr, const QString &pricetable_nr,
                              TKLADConnection *adc = nullptr);
// Deletes the rule (sets `storniert`) when not deleted yet; nothing without
// the delete right.
bool KLPricetableDayCancel(const QString &pricetableday_nr, TKLADConnection *adc = nullptr);
// The delete question with the rule's description, and its caption.
QString KLPricetableDayDeleteQuestion(const QString &description);
inline const QString kPricetableDayDeleteCaption = QStringLiteral("Tagesfaktor löschen");

// One row of the printed list, texts as in the cells ("J"/"N" for active).
struct TKLPricetableDayPrintRow {
    QString weekdayStart;
    QString weekdayEnd;
    QString fromTime;
    QString tillTime;
    QString active;
    QString factor;
};
QList<TKLPricetableDayPrintRow> KLPricetableDayPrintRows(const QList<TPricetableDayRec> &rows);
inline const QString kPricetableDayPrintTitle = QStringLiteral("Tagesfaktoren");
// The subtitle: the extended name of the table valid today, "[unbekannt]"
// when the price engine does not know it.
QString KLPricetableDayPrintSubtitle(const QString &pricetable_id_nr);

} // namespace kl
