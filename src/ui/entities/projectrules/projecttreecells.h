#pragma once
// What each cell of the project list shows: the text of every column for
// project, client, group, user and footer rows, the grey text drawn after it,
// the quick-access column and the hint. They only read the node record and
// what the context says; the tree's hooks call them for every shown cell, so
// none of them touches the database.

#include "projectsrefresh.h"
#include "projecttreetypes.h"
#include "treerecords_projects.h"

#include <QString>

#include <functional>

namespace kl {

class THotkeyRegistry;

// The texts a row takes from the rows below it (the tree makes and keeps them).
using TKLProjectsChildText = TKLProjectsChildTexts::Kind;

// What the cells depend on besides the node.
struct TKLProjectsCellContext {
    int firstVisibleColumn = vtcProjectname;
    bool editing = false;                  // the cell is being edited in place
    QString runningProject_nr;             // the project of the user's running entry; empty: none
    QString currentUser_nr;
    bool seeTimesOfOtherUsers = false;     // user rows of others show their minutes
    bool workgroupModeActive = false;
    bool useHotkeys = false;               // user setting UseHotkeys
    int hotKeyModifier = 0;                // user setting HotKeyModifier
    TqvKLVisibilityMode visibilitymode = klvmAll;
    const THotkeyRegistry *hotkeys = nullptr; // none: the process's registry
    TqvKLTreeProjectsGroupBy groupBy = klgbprNone;
    TDateTime today = 0;
    // The texts of the rows below a row; unset: blank.
    std::function<QString(const TProjectRec &rec, TKLProjectsChildText which)> childText;
    // The communication data of a contact (the hint of the contact column); unset: none.
    std::function<QString(const QString &contact_nr)> contactInfo;
};

// A project, subproject or main project row.
bool KLProjectsIsProjectLevel(const TProjectRec &rec);
// A main project: a row that received subprojects or is its own parent.
bool KLProjectsIsMainProject(const TProjectRec &rec);
// The row's project is the one of the running entry.
bool KLProjectsIsRunningProject(const TProjectRec &rec, const TKLProjectsCellContext &context);
// The quick-access digit of the row (n - 1) is a registered hot key, on the
// main keys or on the numeric keypad.
bool KLProjectsQuickAccessRegistered(const TProjectRec &rec, const TKLProjectsCellContext &context);

// The text of a cell; a column that the row type leaves blank reads " ".
QString KLProjectsCellText(const TProjectRec &rec, int column, const TKLProjectsCellContext &context);
// The grey text after the cell text (the price source, "(Team)", the sum sign ...).
QString KLProjectsSecondaryText(const TProjectRec &rec, int column, const TKLProjectsCellContext &context);
// The sign that marks a summed value after it.
QString KLProjectsSumSign();
// The hint of a cell, at most 1000 characters.
QString KLProjectsHint(const TProjectRec &rec, int column, const TKLProjectsCellContext &context);

} // namespace kl
