#pragma once
// The columns of the contact list and what its rows show in them: the 26
// header columns with captions, widths and first visibility, what the column
// chooser offers, the cell texts, how two rows compare in the view, and the
// per-user view settings the list keeps besides the base's. All of it on
// plain values, so the display is tested without a window.

#include "contactlisttypes.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

struct TKLContactListHeaderColumnDef {
    QString caption;
    int width = 0;
    int minWidth = 0;
    int maxWidth = -1;   // -1: none
    bool visible = false;
};

// The member of ColumnsAvailable that shows header column `column`.
TqvKLTreeContactListColumn KLContactListColumnMember(int column);
// The 26 columns in header order, each visible when ColumnsAvailable holds
// its member (a user-field column also needs a shown field; its caption is
// the field's).
QList<TKLContactListHeaderColumnDef> KLContactListHeaderColumns(const TqvKLTreeContactListColumns &available,
                                                               const QStringList &userfieldCaptions);
// The caption of user field n and whether it is shown.
QString KLContactListUserfieldCaption(const QStringList &captions, int n, bool *shown = nullptr);

// What the column chooser does with a column: the name column cannot be
// hidden, a column without caption is not offered.
enum TKLContactListChooserItem : quint8 { klctciNormal, klctciDisabled, klctciHidden };
TKLContactListChooserItem KLContactListChooserItem(int column, const QString &caption);

// The text of a cell: a group row its caption in the first visible column;
// a contact row by column. `shortDate` unset: the pinned German short date.
QString KLContactListCellText(const TContactListRec &rec, int column, int firstVisibleColumn,
                              const std::function<QString(TDateTime)> &shortDate = {});
// The small grey text after a group's caption: "/ %d" with its contacts.
QString KLContactListGroupCountText(int children);
// The view's order of two rows by the sort column (negative: a first).
int KLCompareContactListRecs(const TContactListRec &a, const TContactListRec &b, int column);

// ---- view settings

// The keys a list stores in its section besides the base's.
struct TKLContactListViewSettings {
    TqvKLTreeClientsFilterProjectAssignments FilterProjectAssignments = klfsasAll;
    QString FilterText;
    TqvKLTreeContactListFilterStatus FilterStatus = klfsctlAll;
    TqvKLTreeContactListGroupBy GroupBy = klgbctNone;
    TqvKLTreeContactListDuplicates DuplicatesCriterias;
};
// Reads "FilterProjectAssignments", "FilterText", "FilterStatus", "GroupBy"
// (above 14: 14) and, only while grouping by duplicates, "DuplicatesCriterias"
// (no bit: client and name).
TKLContactListViewSettings KLReadContactListViewSettings(const QString &section);
void KLWriteContactListViewSettings(const QString &section, const TKLContactListViewSettings &settings);
TKLContactListViewSettings KLContactListViewSettingsOf(const TKLContactListFilter &filter);
void KLApplyContactListViewSettings(const TKLContactListViewSettings &settings, TKLContactListFilter &filter);

} // namespace kl
