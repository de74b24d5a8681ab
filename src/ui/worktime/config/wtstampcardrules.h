#pragma once
// The stamp-card list without widgets: its commands, columns and filters,
// the SELECT with bound values, the texts of a card's cells, the order of
// two cards, what a typed cell text stores, the writes of a new, changed and
// cancelled card, and the command rules (a state record and pure Check
// functions).

#include "wtconfigshared.h"
#include "wtlistoptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <set>

namespace kl {

class TKLADConnection;
struct TStampcardRec;

// ---- commands (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeStampcardsPopupmenuCommand : int {
    pmcscNew, pmcscEdit, pmcscDelete, pmcscPrint, pmcscImportCSV, pmcscFilterStatusOpenPopupmenu,
    pmcscFilterStatusShowAll, pmcscFilterStatusActiveOnly, pmcscFilterStatusInactiveOnly
};
enum TqvWTTreeStampcardsFilterStatus : int { klfsscAll, klfsscActiveOnly, klfsscInactiveOnly };
// The columns in header order.
enum TqvWTTreeStampcardsColumn : int {
    klscCardId, klscCardnumber, klscCardname, klscComment, klscActive, klscDateCreated
};
inline constexpr int kWTStampcardColumnCount = 6;
enum TqvWTTreeStampcardsOptionExt : int { kloescNone };

inline const QString kWTStampcardDeleteCaption = QStringLiteral("Stempelkarte löschen");
inline const QString kWTStampcardNewName = QStringLiteral("Neu");
inline const QString kWTStampcardNumberMissing = QStringLiteral("Bitte geben Sie eine Kartennummer ein.");
inline const QString kWTStampcardNameMissing = QStringLiteral("Bitte geben Sie eine Bezeichnung ein.");

// ---- SQL

struct TWTStampcardListSQL {
    bool valid = false;   // false: a key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
// By the header's sort column: 1 "sc.Cardnumber", 2 "sc.stampcardname", 4
// "sc.active", 5 "sc.date_created", any other "sc.Cardnumber"; then " asc "
// or " desc ".
QString WTStampcardSortOrder(int sortcolumn, Qt::SortOrder order);
// The live cards without the placeholder row; the filter text searched in
// the name (case-blind, bound, "%" and "_" literal); the status filter; one
// card when a key is given (GUID-tested and bound).
TWTStampcardListSQL WTStampcardListSQL(const QString &filter, TqvWTTreeStampcardsFilterStatus status,
                                       const QString &key, int sortcolumn, Qt::SortOrder order);

// ---- texts and order

// The cell texts of a card in header order: the ID, number, name, comment
// (the node comment), "J"/"N", the creation day ("" when not set); an empty
// text shows as a single blank.
QStringList WTStampcardCells(const TStampcardRec &rec);
// The order of two cards for the header's sort column: ID by number, the
// texts case-blind by the locale, inactive before active, creation by time.
int WTStampcardCompare(const TStampcardRec &a, const TStampcardRec &b, int sortcolumn);
// "Wollen Sie die Stempelkarte\r\n\r\n"<number>"\r\n\r\nwirklich löschen?"
QString WTStampcardDeleteQuestion(const QString &cardnumber);
// The refusal of a number another live card has (ours).
QString WTStampcardNumberTakenText(const QString &cardnumber);
// Toolbar image of the status filter: 35 all, 110 active only, 124 inactive only.
int WTStampcardFilterImage(TqvWTTreeStampcardsFilterStatus status);

// ---- editing in place

// Whether a cell opens an editor: not read-only, the edit right, a card, and
// neither "ID" nor "Erstellt".
bool WTStampcardCellEditable(const TStampcardRec *rec, int column, bool readOnly, bool rightEdit);

enum class TWTStampcardEditAction {
    Unchanged,   // nothing to store
    Refused,     // an input message; the editor opens again, nothing is stored
    Write        // store the value
};
struct TWTStampcardEditStep {
    TWTStampcardEditAction action = TWTStampcardEditAction::Unchanged;
    QString message;
    QVariant value;   // the value stored: text or 1/0
};
// What a typed text stores (trailing line breaks and blanks cut first): a
// number or name blank after trimming is refused; number, name and comment
// the same as now store nothing; "Aktiv" stores 1 for "J" in any case, else
// 0, every time.
TWTStampcardEditStep WTStampcardEditText(const TStampcardRec &rec, int column, const QString &text);
// "update stampcards set <column> = ?,LastChange = :utcnow where
// stampcard_nr = ? "; empty for the columns that are not edited.
QString WTStampcardUpdateSQL(int column);
// The step's value in the record (the comment as its node comment).
void WTStampcardApplyStep(TStampcardRec &rec, int column, const TWTStampcardEditStep &step);
// Whether another live card (not `except_nr`) has exactly this number.
bool WTStampcardNumberTaken(const QString &cardnumber, const QString &except_nr, TKLADConnection *adc = nullptr);
// Runs the UPDATE of a Write step: nothing without the edit right (asked
// again now), for a key that is no GUID or another step; a database error is
// shown and gives false.
bool WTStampcardWriteStep(const QString &stampcard_nr, int column, const TWTStampcardEditStep &step,
                          TKLADConnection *adc = nullptr);

// ---- new and cancel

// The highest ID of the live cards plus 1, 1 when there is none.
int WTStampcardNextCardId(TKLADConnection *adc = nullptr);
// Inserts the card "Neu", active, with the next ID and no number: nothing
// without the create right or for a key that is no GUID; a database error is
// shown and gives false.
bool WTStampcardInsertNew(const QString &stampcard_nr, TKLADConnection *adc = nullptr);
// Cancels the card and clears its number at every user who carries it, in
// one transaction: nothing without the delete right, for a key that is no
// GUID or a card cancelled already; a database error is shown and gives false.
bool WTStampcardCancel(const QString &stampcard_nr, TKLADConnection *adc = nullptr);

// ---- command rules

struct TWTStampcardCommandState : TWTMasterCommandState {
    int count = 0;              // cards listed
    bool hasToolbar = false;    // the list shows a toolbar
};
bool WTStampcardCheckEnabled(const TWTStampcardCommandState &s, int command);
bool WTStampcardCheckVisible(const TWTStampcardCommandState &s, int command);
// The commands the toolbar offers (new and import with the create right,
// delete with the delete right, both only while editable; print).
std::set<int> WTStampcardAvailableCommands(const TWTStampcardCommandState &s);

} // namespace kl
