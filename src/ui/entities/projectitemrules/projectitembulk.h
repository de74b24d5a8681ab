#pragma once
// Changes of several project items of the list at once, without a tree
// control: the selected items go to another project (with a new employee,
// when one is given), to another employee or into another item category, or
// they are merged into the first of them. Each change writes in one
// transaction; the user is asked before it opens and told after it ended.
// Both need "Projektleistung bearbeiten" when they run. An item of another
// employee is changed only with "Leistungen anderer Mitarbeiter ändern", an
// item of a booking archive never: the moves leave such items where they are
// and name them, the merge refuses. The database
// decides as well: a statement changes an item only while it is live and
// outside a booking archive (the merge: also not invoiced). The tree hands in
// the records of its selected item nodes in tree order and applies what the
// result says (the moved keys, and whether it reads the whole list again).

#include "kl_datetime.h"
#include "klincludes.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

// From this many selected items on, a move reads the whole list again
// instead of reading each moved item back on its own.
inline constexpr int KLProjectItemsMoveRereadAbove = 10;

// The information "Keine Mitarbeiterzuordnung" may be silenced under this key.
inline constexpr char16_t KLProjectItemsAssignmentInfoKey[] = u"{74246A28-7C7A-4A0E-AB7A-288E1B4D9F43}";
// The question of the merge may be silenced under this key.
inline constexpr char16_t KLProjectItemsMergeQuestionKey[] = u"{CA44B5C6-FB9B-43B7-8A46-F9C10CA01276}";

// Whether the user may change the item (a bulk change, a cell, marking it
// accounted): his own item (the item's employee is he), or another's with
// "Leistungen anderer Mitarbeiter ändern"; never an item of a booking archive.
bool KLProjectItemMayChange(const TProjectItemRec &rec, const QString &currentUser_nr, bool othersEdit);
// The item is invoiced: marked accounted or on an invoice.
bool KLProjectItemIsInvoiced(const TProjectItemRec &rec);
// The item bills the minutes of a date range.
bool KLProjectItemIsBillingPeriod(const TProjectItemRec &rec);

// ---- moves

enum class TKLProjectItemsMoveTarget : quint8 { Project, User, ItemCategory };

struct TKLProjectItemsMove {
    TKLProjectItemsMoveTarget target = TKLProjectItemsMoveTarget::Project;
    QString target_nr;   // the project, employee or category
    QString user_nr;     // a project move: the new employee (empty: each keeps his)
};

// The employee assignment a move of the item needs (only with the system
// setting UseProjectAssignments): a project move none in a single-user
// installation or for an item of the empty employee key, otherwise the target
// project with the item's employee as it was; an employee move none to the
// empty employee key, otherwise the item's project with the target employee.
// A category move never needs one.
struct TKLProjectItemsAssignmentTest {
    bool needed = false;
    QString project_nr;
    QString user_nr;
};
TKLProjectItemsAssignmentTest KLProjectItemsAssignmentTestOf(const TKLProjectItemsMove &move,
                                                              const TProjectItemRec &rec, bool useAssignments,
                                                              bool singleUser);

// One item's update statement of a move (the values bound in order, the item
// key last). It changes the item only while it is live and outside a booking
// archive; a category move only when the item is in another category.
struct TKLProjectItemsStatementText {
    QString sql;
    QVariantList values;
};
TKLProjectItemsStatementText KLProjectItemsMoveStatement(const TKLProjectItemsMove &move,
                                                         const QString &projectitem_nr);

// What a move did and what the list has to do.
struct TKLProjectItemsMoveResult {
    bool result = false;      // false: no target, or a project that takes no items
    QStringList moved;        // keys of the moved items, in tree order
    QStringList refused;      // names of the items the user may not change (other's, archived)
    QStringList unassigned;   // keys of the items whose employee is not assigned to the project
    bool fullReread = false;  // read the whole list again (more than ten selected)
    QString focused;          // the item to focus after reading the whole list
};

// The settings a move decides on, as they are now: the right "Leistungen
// anderer Mitarbeiter ändern", the signed-in user, UseProjectAssignments and
// the single-user installation.
struct TKLProjectItemsBulkEnv {
    bool othersEdit = false;
    QString currentUser_nr;
    bool useAssignments = false;
    bool singleUser = false;
};
TKLProjectItemsBulkEnv KLCurrentProjectItemsBulkEnv();

// The writing share of a move: one transaction over the items the user may
// change, each after its assignment test, without any message. An item the
// database keeps (cancelled or archived since it was read) counts as refused.
// A failing statement rolls everything back and raises.
TKLProjectItemsMoveResult KLProjectItemsMoveInDB(const std::vector<TProjectItemRec> &items,
                                                  const TKLProjectItemsMove &move, const TKLProjectItemsBulkEnv &env,
                                                  TKLADConnection *adc = nullptr);

// Moves the selected items (records of item nodes in tree order). Without a
// target, a target that is no key, without "Projektleistung bearbeiten" (its
// refusal) or with a project that takes no more items (its own message) the
// result is false; otherwise true, also when nothing
// could be moved. After the transaction: one information about missing
// assignments ("Keine Mitarbeiterzuordnung", silenced by its key) and one
// naming the items the user may not change. A failing statement is shown and
// moves nothing. No broadcast: the list reads the moved items itself.
TKLProjectItemsMoveResult KLProjectItemsMoveSelected(void *owner, const std::vector<TProjectItemRec> &items,
                                                      const QString &focused_nr, const TKLProjectItemsMove &move,
                                                      TKLADConnection *adc = nullptr);

// The refusal of a move or merge without "Projektleistung bearbeiten".
QString KLProjectItemsNoEditRightText();
// The texts of a move.
QString KLProjectItemsAssignmentMissingText();
// The information naming the items left where they are; empty for none.
QString KLProjectItemsNotMovedText(const QStringList &names);

// ---- merge

// The first reason the items cannot be merged, or an empty text: per item
// in tree order, the user's right and the item itself (archived, invoiced, a
// billing period), then its differences to the item before it (employee,
// project, unit, state, accountable, accounted, sales and purchase price).
struct TKLProjectItemsMergeRefusal {
    QString text;
    QString icon;    // "icoWarning", or "icoShield" for the right
    bool refused() const { return !text.isEmpty(); }
};
TKLProjectItemsMergeRefusal KLProjectItemsMergeRefusalOf(const std::vector<TProjectItemRec> &items,
                                                         const QString &currentUser_nr, bool othersEdit);

// What the merge writes: the first item survives with the sum of the
// quantities (single precision, as the list holds them), the earliest date and
// the comments (each non-empty one that differs from the text collected so far,
// joined by CR LF); the others are cancelled and their time entries go to it.
struct TKLProjectItemsMergePlan {
    QString survivor_nr;
    QString unitname;
    TDateTime itemdate;
    float quantity = 0;
    QString comment;
    QStringList cancelled;   // the other items, in tree order
};
TKLProjectItemsMergePlan KLProjectItemsMergePlanOf(const std::vector<TProjectItemRec> &items);

// "Wollen Sie wirklich die 3 gewählten Leistungen zu einer Leistung mit 4,00 Stunden zusammenfassen?"
QString KLProjectItemsMergeQuestion(int count, float quantity, const QString &unitname);
// Shown when the database keeps an item the list offered for the merge.
QString KLProjectItemsMergeChangedText();

// The writing share of the merge in one transaction: the other items
// cancelled, their live time entries linked to the survivor, the survivor's
// quantity, date and comment. False, with nothing written, when the database
// keeps one of the items (cancelled, archived or invoiced meanwhile); a
// failing statement rolls everything back and raises.
bool KLProjectItemsMergeInDB(const TKLProjectItemsMergePlan &plan, TKLADConnection *adc = nullptr);

// Merges the selected items (records of item nodes in tree order) after the
// question. False without items, without "Projektleistung bearbeiten", for a
// refusal (its warning), on No, or when
// the merge wrote nothing (its message). After the commit the lists are told:
// each cancelled item deleted, the survivor updated and selected.
bool KLProjectItemsMergeSelected(void *owner, const std::vector<TProjectItemRec> &items,
                                 const TKLItemChangedReceiver *sender = nullptr, TKLADConnection *adc = nullptr);

} // namespace kl
