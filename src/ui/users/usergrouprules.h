#pragma once
// The rights-group list without widgets: its enumerations, the SELECTs with
// bound values, which rights the installed modules show, the right filter,
// cell texts and colours, the command rules (a state record and pure
// functions) and the services that write groups, members and group rights.
//
// Every service checks the right of its command when it runs, asks its
// questions before a transaction opens and writes a multi-statement change
// in one transaction.

#include "enumset.h"
#include "klincludes.h"
#include "kltreecommandfacts.h"
#include "kltreemenuitems.h"
#include "treerecords_projects.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kl {

class TKLADConnection;
class TSysConfiguration;

// ---- enumerations

enum TqvKLTreeUsergroupsOptionExt : quint8 { kloeugShowUsers, kloeugShowRights };
KL_DECLARE_ENUM_COUNT(TqvKLTreeUsergroupsOptionExt, kloeugShowRights)
using TqvKLTreeUsergroupsOptionsExt = TEnumSet<TqvKLTreeUsergroupsOptionExt>;

enum TqvKLTreeUsergroupsColumn : quint8 { klcugName, klugType, klcugDescription, klcugMobile, klcugWeb };
KL_DECLARE_ENUM_COUNT(TqvKLTreeUsergroupsColumn, klcugWeb)
using TqvKLTreeUsergroupsColumns = TEnumSet<TqvKLTreeUsergroupsColumn>;

enum TqvKLTreeUsergroupsGroupBy : quint8 { klgbugNone, klgbugUser, klgbugRightsgroup };

enum TqvKLTreeUsergroupsFilterState : quint8 {
    klfsugAll,
    klfsugAssignedRightsOnly,
    klfsugUnassignedRightsOnly,
    klfsugAndroidOnly,
    klfsugVisibilityRightsOnly,
    klfsugWebOnly,
    klfsugWorktimeOnly,
    klfsugProjecttimeOnly
};

// The command number is the tag of the tool button or menu item that runs it.
enum TqvKLTreeUsergroupsPopupmenuCommand : quint8 {
    pmcugNew,
    pmcugEdit,
    pmcugDelete,
    pmcugPrint,
    pmcugExpandAll,
    pmcugCollapseAll,
    pmcugReminderAdd,
    pmcugFilterOpenPopupmenu,
    pmcugFilterShowAll,
    pmcugFilterAssignedRightsOnly,
    pmcugFilterUnassignedRightsOnly,
    pmcugFilterAndroidOnly,
    pmcugFilterVisibilityRightsOnly,
    pmcugFilterWebOnly,
    pmcugFilterWorktimeOnly,
    pmcugFilterProjecttimeOnly,
    pmcugFilterCategoryOpenPopupmenu,
    pmcugFilterCategoryAll,
    pmcugFilterCategorySet,
    pmcugFilterUsergroupOpenPopupmenu,
    pmcugFilterUsergroupAll,
    pmcugFilterUsergroupSet,
    pmcugSelectAllRights,
    pmcugUnselectAllRights,
    pmcugAddRight,
    pmcugRemoveRight,
    pmcugAddUser,
    pmcugRemoveUser,
    pmcugDuplicate,
    pmcugSetDefault,
    pmcugChangeDescription,
    pmcugRecreateRights
};

// Column indexes of the header.
enum TUsergroupTreeColumnIndex : int {
    ugcolName, ugcolType, ugcolDescription, ugcolAndroid, ugcolWeb, ugcolWorktime
};

// The right category that is never listed.
inline constexpr int kUsergroupHiddenCategory = 2;
// The category of the anonymisation right ("Allgemein").
inline constexpr int kUsergroupAnonymizeCategory = 8;

// Node icons.
inline constexpr int kUsergroupIconDefault = 295;
inline constexpr int kUsergroupIconSystem = 296;
inline constexpr int kUsergroupIconGroup = 169;
inline constexpr int kUsergroupIconMember = 28;

// ---- what the installation offers

// The module switches that decide which rights the list shows.
struct TUsergroupModuleEnv {
    bool clients = true, todo = true, history = true, notes = true, dms = true, sync = true;
    bool projectItems = true, cti = true, invoice = true, reminders = true, pricetables = true;
    bool contingents = true, workareas = true;
    bool workgroupMode = true;          // workgroup mode set and the workgroup module on
    bool useProjectAssignments = false;
    bool worktime = true;
    bool projecttime = true;
};
// The switches of the installation's settings (all on without settings).
TUsergroupModuleEnv UsergroupModuleEnv(const TSysConfiguration *config);

// Whether the right is listed under the module switches.
bool UsergroupIsRightAvailableForModules(const QString &rightNr, const TUsergroupModuleEnv &env);

// Whether a right node with this check state stays under the filter.
bool UsergroupRightPassesFilter(TqvKLTreeUsergroupsFilterState filter, const QString &rightNr, bool ticked,
                                bool locked, const TUsergroupModuleEnv &env);
// The caption of the filter (menu item and filter button).
QString UsergroupFilterCaption(TqvKLTreeUsergroupsFilterState filter);
// The command that sets the filter, and back (-1 for another command).
int UsergroupFilterCommand(TqvKLTreeUsergroupsFilterState filter);
int UsergroupFilterOfCommand(int command);

// An entry of a filter drop-down menu: a radio item of group 1 (the current
// filter is checked by the list when the menu opens).
TKLTreeMenuItem UsergroupMenuEntry(const QString &caption, int command, int image, const QString &data);
// The filter button's menu (without the title).
TKLTreeMenu UsergroupFilterMenu(const TUsergroupModuleEnv &env);
// The category button's menu (without the title): "Alle Anzeigen", a separator,
// then the categories 1 to 19 without 2, sorted by caption.
TKLTreeMenu UsergroupCategoryMenu();
// The category caption of the button: "< Alle >" for 0.
QString UsergroupCategoryCaption(int category);

// ---- SQL

struct TUsergroupSQL {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

struct TUsergroupFilter {
    QString usergroupNr;       // FilterUsergroup_Nr (used only when a GUID)
    QString groupname;         // FilterGroupname
    QString rightname;         // FilterRightname
    int rightCategory = 0;     // FilterRightCategoryId
    bool withDescription = true;
};
// The live groups, ordered by name.
TUsergroupSQL UsergroupGroupSQL(const TUsergroupFilter &filter);
// The live rights of the catalogue without category 2, ordered by category and name.
TUsergroupSQL UsergroupRightsSQL(const TUsergroupFilter &filter);
// The live right rows of one group (key, right, category), same restriction and order.
TUsergroupSQL UsergroupAssignedRightsSQL(const QString &usergroupNr, const TUsergroupFilter &filter);
// The live right rows of all groups at once (usergroup_nr added), for a read of many groups.
TUsergroupSQL UsergroupAllAssignedRightsSQL(const TUsergroupFilter &filter);
// The active memberships of active employees of a group, by first and last name.
TUsergroupSQL UsergroupMembersSQL(const QString &usergroupNr);
// The group keys the employee is an active member of.
TUsergroupSQL UsergroupMembershipsOfUserSQL(const QString &userNr);
// HasFilter: both the group-name and the right-name filter set.
bool UsergroupHasFilter(const TUsergroupFilter &filter);

// ---- texts and display

// "Standard " for the default group, then "SYSTEM" for the fixed group.
QString UsergroupTypeText(const QString &usergroupNr, bool isDefault);
// The text of a right's row in a column: its name, its description, a blank
// in the module columns (their marks are images), nothing else.
QString UsergroupRightCellText(const TUsergroupRec &right, int column);
bool UsergroupIsFixed(const QString &usergroupNr);
// The node icon of a group.
int UsergroupImageIndex(const QString &usergroupNr, bool isDefault);
// The count text behind the caption (empty for none).
QString UsergroupCountText(TKLUsergroupNodeType nodetype, bool membersMode, bool rightsMode,
                           TqvKLTreeUsergroupsFilterState filter, int total, int checked);

struct TUsergroupTextStyle {
    QColor color;       // invalid: the tree's colour
    bool bold = false;
};
// The colour and weight of a node's text. anonymizeTicked: the group's
// anonymisation right is ticked (for a right node: this right is it and ticked).
TUsergroupTextStyle UsergroupTextStyle(TKLUsergroupNodeType nodetype, bool isDefault, bool membersMode,
                                       bool rightsMode, int category, bool anonymizeTicked);

// ---- command rules

// focusedKind: TKLUsergroupNodeType; key: the command's key (default: the
// focused group's).
struct TUsergroupCommandState : TKLTreeCommandFacts {
    bool membersMode = false, rightsMode = false;
    QString focusedGroupNr;      // the focused node's group
    bool isDefaultGroup = false; // the focused group is the default group
};
bool UsergroupCheckEnabled(const TUsergroupCommandState &s, int command);

// The shown items of the popup menu in order, separators tidied (none
// leading, trailing or doubled).
TKLTreeMenu UsergroupPopupMenu(const TUsergroupCommandState &s);
// Whether the tool button of the tag is shown (before the allowed-tags set).
bool UsergroupToolbuttonVisible(const TUsergroupCommandState &s, int tag);
// The tags the tree adds to the allowed toolbar tags by default.
QList<int> UsergroupDefaultToolbarTags(const TUsergroupCommandState &s);

// ---- services (main connection; rights checked when called)

// A new group named `name` (trimmed; blank: nothing) with the current user as
// first member. "Rechtegruppe anlegen".
bool UsergroupCreate(const QString &name, QString &newKey);
// Sets the name (not of the fixed group). "Rechtegruppe bearbeiten".
bool UsergroupRename(const QString &usergroupNr, const QString &name);
// Sets the description (blank: nothing). "Rechtegruppe bearbeiten".
bool UsergroupChangeDescription(const QString &usergroupNr, const QString &description);
// "Kopie von <name>" with the same live rights; no members, no description,
// not default. One transaction. "Rechtegruppe anlegen".
bool UsergroupDuplicate(const QString &usergroupNr, QString &newKey);
// Toggles the default flag: the default group loses it without a question,
// another group asks and becomes the only default (one transaction).
// "Rechtegruppe bearbeiten".
bool UsergroupSetDefault(void *owner, const QString &usergroupNr);
// The numbered list of the group's live members ("1. Anna Adler\r\n...").
QString UsergroupMemberListText(const QString &usergroupNr);
// Deletes the group after its questions (the member list asked also without
// `ask`): its memberships and the group cancelled in one transaction.
// "Rechtegruppe löschen"; never the fixed group.
bool UsergroupDelete(void *owner, const QString &usergroupNr, bool ask);
// The write of the delete without questions: memberships and group cancelled
// in one transaction. "Rechtegruppe löschen"; never the fixed group.
bool UsergroupDeleteInDB(const QString &usergroupNr);
// Makes the employee a member unless he is one already (no second row).
// "Rechtegruppe bearbeiten"; "Alle Rechte" only by an administrator.
bool UsergroupAddMember(const QString &usergroupNr, const QString &userNr);
// The employee picker, then UsergroupAddMember.
bool UsergroupAddMemberByPicker(void *owner, const QString &usergroupNr);
// Asks, then cancels the membership row. "Rechtegruppe bearbeiten".
bool UsergroupRemoveMember(void *owner, const QString &userusergroupNr, const QString &displayName);
// The employee dialog's tick: member → revives a cancelled row or inserts
// one; not member → cancels the active rows. "Rechtegruppe bearbeiten"; "Alle
// Rechte" only by an administrator. False when nothing was written.
bool UsergroupSetMembership(const QString &userNr, const QString &usergroupNr, bool member);

enum class TUsergroupRightTick { Written, FixedGroup, Refused, Failed };
// A right's box of a group: ticked revives or inserts the group's row (its key
// into usergrouprightNr), unticked cancels it. The fixed group shows its
// message and writes nothing. "Rechtegruppe bearbeiten".
TUsergroupRightTick UsergroupSetRight(const QString &usergroupNr, const QString &rightNr, bool ticked,
                                      QString &usergrouprightNr);
// Adds the rights of the ";" list (items may be quoted, non-GUID items skipped)
// that the group lacks. Nothing for the fixed group.
bool UsergroupAddRights(const QString &usergroupNr, const QString &rightList);
// Cancels one group right row (not of the fixed group).
bool UsergroupRemoveRight(const QString &usergroupNr, const QString &usergrouprightNr);
// Asks, then writes the rights catalogue. "Rechtegruppe bearbeiten".
bool UsergroupRecreateRights(void *owner);

// Message texts.
inline const QString kUsergroupFixedRightsMessage =
    QStringLiteral("Sie können die Rechte der Gruppe \"Alle Rechte\" nicht verändern.");

} // namespace kl
