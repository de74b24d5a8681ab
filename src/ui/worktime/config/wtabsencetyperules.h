#pragma once
// The absence-type list without widgets: the read query with its bound
// values, the category groups, the cell texts, which cell of which type may
// be edited in place and what a typed text stores, the colours in the stored
// layout (red in the lowest byte), the new type, the cancellation, the
// built-in types put back, and the command rules as pure functions over a
// state record.
//
// Every write re-checks the edit right (or the create right for a new type)
// right before its statement: a list opened by a user whose rights were
// withdrawn meanwhile changes nothing.

#include "wtconfigshared.h"

#include "wtconfigshared.h"

#include "treerecords_worktime.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <set>

namespace kl {

// ---- commands, columns, grouping

// The ordinal is the Tag of the toolbar button and of the menu items.
enum TqvWTTreeAbsencetypesPopupmenuCommand : int {
    pmcabtNew, pmcabtEdit, pmcabtDelete, pmcabtPrint, pmcabtRefresh, pmcabtExportToExcel, pmcabtExpandAll,
    pmcabtCollapseAll, pmcabtUpdateDatabase, pmcabtOptionsOpenPopupMenu, pmcabtGroupByOpenPopupmenu,
    pmcabtGroupByNone, pmcabtGroupByCategory
};

// The columns in the order they are created (index = column).
enum TqvWTTreeAbsencetypesColumn : int {
    wtabtcAbsencetypename, wtabtcSHortcut, wtabtcActive, wtabtcColor, wtabtcHalfday, wtabtcCategory, wtabtcComment
};
inline constexpr int kWTAbsencetypeColumnCount = 7;

enum TqvWTTreeAbsencetypesGroupBy : int { wtgbabtNone, wtgbabtCategory };

// ---- the query

struct TWTAbsencetypeListSQL {
    bool valid = false;   // false: a key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// "abt.category,abt.Absencetypename asc " while grouped, else the name alone,
// in the header's direction.
QString WTAbsencetypeSortOrder(TqvWTTreeAbsencetypesGroupBy groupby, Qt::SortOrder order);
// The live types without the no-type row; the name filter matches anywhere in
// the name, case-blind, its "%" and "_" literal (bound); one type when a key
// is given (GUID-tested and bound).
TWTAbsencetypeListSQL WTAbsencetypeListSQL(const QString &filter, const QString &key,
                                           TqvWTTreeAbsencetypesGroupBy groupby, Qt::SortOrder order);

// ---- rows, groups, texts

// A type the work-time rules find by category or fixed key: every type of
// category vacation, sick or special leave, and the holiday, time-compensation
// and short-time-work types in both forms. Name, active, half day and
// category stay as they are; the list never cancels it.
bool WTAbsencetypeIsProtected(const QString &absencetype_nr, int category);
bool WTAbsencetypeIsProtected(const TWTAbsencetypeRec &rec);

// The group of a category: its number as text, "< ohne Kategorie >" for none.
QString WTAbsencetypeGroupKey(int category);
// The caption of a category group: the category's caption, "< ohne Kategorie >" for none.
QString WTAbsencetypeGroupCaption(int category);
// The grey text beside a group's caption: "(n)", nothing without children.
QString WTAbsencetypeGroupSuffix(int children);

// A cell of a type: name, shortcut, "Ja"/"Nein", nothing for the colour,
// "Ja"/"Nein", the category's caption, the comment; an empty text is one blank.
QString WTAbsencetypeCellText(const TWTAbsencetypeRec &rec, int column);

// ---- in-place editing

struct TWTAbsencetypeEditEnv {
    bool readOnly = false;
    bool rightEdit = false;   // "{0A33479D-4A58-4CA5-9E08-47590FD616D7}"
};
// The environment of the signed-in user.
TWTAbsencetypeEditEnv WTAbsencetypeEditEnvOfSignedInUser(bool readOnly);

// Whether the cell opens an editor: not read-only, the edit right, a type
// (no group) and not the colour column (chosen in the colour dialog); a
// protected type keeps name, active, half day and category.
bool WTAbsencetypeCellEditable(const TWTAbsencetypeRec *rec, int column, const TWTAbsencetypeEditEnv &env);
// Whether the colour of the row may be chosen: not read-only, the edit right, a type.
bool WTAbsencetypeColorEditable(const TWTAbsencetypeRec *rec, const TWTAbsencetypeEditEnv &env);

// Trailing line breaks and blanks removed; leading blanks stay.
QString WTTrimTrailingLineBreaks(const QString &text);
// Yes when the text is "J" in any case.
bool WTAbsencetypeYesText(const QString &text);

enum class TWTAbsencetypeEditAction {
    Unchanged,   // nothing to store
    Refused,     // an input message; the editor opens again, nothing is stored
    Write        // store the value
};
struct TWTAbsencetypeEditStep {
    TWTAbsencetypeEditAction action = TWTAbsencetypeEditAction::Unchanged;
    QString message;   // "Bitte geben Sie eine Bezeichnung ein." / "Bitte geben Sie ein Kürzel ein."
    QVariant value;    // the value stored: text, 1/0 or the category number
};
// What the typed text of a cell stores: a name or shortcut blank after
// trimming is refused; a name, shortcut or comment the same as now stores
// nothing; active, half day and category store every time (a category text
// that is no caption stores 0).
TWTAbsencetypeEditStep WTAbsencetypeEditText(const TWTAbsencetypeRec &rec, int column, const QString &text);
// The UPDATE of the column: "update absencetypes set <column> = ?,LastChange =
// :utcnow where absencetype_nr = ? "; empty for the colour and unknown columns.
QString WTAbsencetypeUpdateSQL(int column);
// The step's value in the record (and the comment as its node comment).
void WTAbsencetypeApplyStep(TWTAbsencetypeRec &rec, int column, const TWTAbsencetypeEditStep &step);
// Runs the UPDATE of a Write step: nothing without the edit right (asked
// again now), for a key that is no GUID or another step; a database error is
// shown ("Datenbankfehler") and gives false.
bool WTAbsencetypeWriteStep(const QString &absencetype_nr, int column, const TWTAbsencetypeEditStep &step);

// ---- colours

// The colour of a stored value (red in the lowest byte, then green, then blue).
QColor WTAbsencetypeQColor(quint32 value);
// The stored value of a colour.
quint32 WTAbsencetypeColorValue(const QColor &color);
// Whether the colour cell shows a square: a colour above 0 (and within the
// 24 bits) of a type whose key is not the empty GUID.
bool WTAbsencetypeHasColorSquare(const TWTAbsencetypeRec &rec);
// Stores the colour: nothing without the edit right (asked again now) or for
// a key that is no GUID; a database error is shown and gives false.
bool WTAbsencetypeWriteColor(const QString &absencetype_nr, quint32 color);

// ---- new, cancel, built-in types

// A colour for a new type, from 100 up to but not including $FFFFFF.
quint32 WTAbsencetypeRandomColor();
// Inserts the new type "Neu", active, with the colour: nothing without the
// create right or for a key that is no GUID; a database error is shown.
bool WTAbsencetypeInsertNew(const QString &absencetype_nr, quint32 color);
// The cancellation of one type (bound, GUID-tested, the error shown).
bool WTAbsencetypeCancel(const QString &absencetype_nr);
// The question before a delete: one type named (at most 80 characters), else the number.
QString WTAbsencetypeDeleteQuestion(int count, const QString &name);
inline const QString kWTAbsencetypeDeleteCaption = QStringLiteral("Abwesenheitsart löschen");
// Inserts the built-in types the table lacks on the main connection and
// rereads the absence-type cache; the number of rows inserted.
int WTAbsencetypeUpdateDatabase();

// ---- command rules

struct TWTAbsencetypeCommandState : TWTMasterCommandState {
    bool admin = false;
    bool showGroupBy = false;        // the option that makes grouping available
    bool focusedProtected = false;   // that type is protected
    int nodeCount = 0;               // types listed
    bool hasNodes = false;           // any node, group or type
    bool rootsHaveChildren = false;
    bool someExpanded = false;
};
bool WTAbsencetypeCheckEnabled(const TWTAbsencetypeCommandState &s, int command);
bool WTAbsencetypeCheckVisible(const TWTAbsencetypeCommandState &s, int command);
// "Datenbank aktualisieren" shows in the popup menu: an administrator with the edit right.
bool WTAbsencetypeUpdateDatabaseOffered(const TWTAbsencetypeCommandState &s);
// The commands the toolbar configuration offers.
std::set<int> WTAbsencetypeAvailableCommands(const TWTAbsencetypeCommandState &s);

} // namespace kl
