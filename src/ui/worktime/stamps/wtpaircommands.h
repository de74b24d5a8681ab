#pragma once
// The commands of the stamp-pair list without widgets: which commands the list
// offers, when each is visible and enabled (pure functions of one state
// record: rights, options, read-only, the focused row, the date filter and the
// settings), and the workflows behind the commands that write: deleting
// pairs, closing an open pair, retro come and go stamps and adding a break.
// The tree fills the state from itself and asks here; questions and inputs go
// through the stamp views' port (WTStampsUi).

#include "wtlistoptions.h"
#include "wtpairrecords.h"

#include "klitemchanged.h"

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class QWidget;

namespace kl {

// What the command rules look at.
// (the tree options and state in the base)
struct TWTPairCommandState : TWTListActionOptions {
    // rights of the signed-in user
    bool rightCreate = false;
    bool rightEdit = false;
    bool rightView = false;
    bool rightDelete = false;
    bool rightEnterOthers = false;
    bool rightChangeOthers = false;
    bool rightDeleteOthers = false;
    bool rightExport = false;
    bool rightOpenUser = false;
    bool rightEditDayTotals = false;
    // tree options and state
    TqvWTTreeWorktimestampPairsOptionsExt optionsExt;
    // settings and installation
    bool useExcel = false;
    bool singleUser = false;
    bool userHasFixedBreaks = false;   // the signed-in user's week model today
    // who and when
    QString currentUser_nr;
    QString masterUser_nr;   // ';'-separated
    TDateTime filterDateFrom;
    TDateTime filterDateTill;
    TDateTime today;
    // the focused node (none: hasFocus false)
    bool hasFocus = false;
    TWTWorktimestampPairNodeType focusedKind = ntwtspWorktimestamp;
    QString focusedPair_nr;   // empty on group and footer nodes
    QString focusedUser_nr;
    TDateTime focusedDay;
    TDateTime focusedTill;
    // the nodes
    int selectedPairs = 0;
    int pairNodes = 0;
    int totalNodes = 0;
    bool nodesExpanded = false;           // some node with children is expanded
    bool rootNodesHaveChildren = false;   // some top-level node has children
    // commands the user's toolbar configuration hides
    std::set<int> hiddenButtons;
};

// The commands the list offers in its toolbar configuration.
TqvWTTreeWorktimestampPairsPopupmenuCommands WTPairCommandSet(const TWTPairCommandState &s);
// Enabled state of a command; an empty key stands for the focused pair.
bool WTPairCheckEnabled(const TWTPairCommandState &s, int command, const QString &pair_nr = QString());
// Visibility of a command (including the user's toolbar configuration).
bool WTPairCheckVisible(const TWTPairCommandState &s, int command);
// Whether the dispatcher may run the command now: its enabled state and the
// rights and read-only rules of the entries that offer it (a command reached
// by key or by a host runs only where a button or menu entry would).
bool WTPairMayExecute(const TWTPairCommandState &s, int command);
// The first item of a ';'-separated key list.
QString WTFirstMasterUser(const QString &masterUser_nr);

// ---- workflows

// One pair as the commands act on it.
struct TWTPairRef {
    QString pair_nr;
    QString from_nr;   // come stamp (empty: none)
    QString till_nr;   // go stamp (empty: open pair)
    QString user_nr;
    QString username;
    TDateTime itemdate;
    TDateTime fromtime;
    TDateTime tilltime;   // 0: open
    TWTStampMode stampmode = wtsmWorktime;
};

// The question before deleting: one pair by date, times and employee, several by number.
QString WTDeletePairsQuestion(const std::vector<TWTPairRef> &pairs);

// Puts the question (caption "Arbeitszeitstempel löschen"); true for yes.
bool WTAskDeletePairs(QWidget *owner, const std::vector<TWTPairRef> &pairs);

struct TWTDeleteResult {
    bool asked = false;
    bool confirmed = false;
    bool lastok = false;                 // the success of the last cancel
    QStringList deletedpairs;            // pairs whose two stamps were cancelled
    QStringList stampkeys;               // stamp keys of the pairs acted on
    QStringList totalkeys;               // day totals of those pairs, sorted, no duplicates
};

// Cancels the pairs (after the question when `ask`). A pair of another
// employee needs the right to delete others' stamps, else it is skipped. A
// closed day is refused before anything is written; each pair's two stamps
// are cancelled in one transaction, so a pair is cancelled whole or not at
// all. Nothing is broadcast here; the caller announces the returned keys.
TWTDeleteResult WTDeletePairs(QWidget *owner, const std::vector<TWTPairRef> &pairs, bool ask,
                              const QString &currentUser_nr, bool rightDeleteOthers);
// Announces the cancelled stamps and the recalculated day totals.
void WTBroadcastDeleted(const TWTDeleteResult &result, const TKLItemChangedReceiver *sender);

// Closes an open pair: asks for the go time until it is valid or cancelled;
// a time before the come is refused, the stamp validator runs before the
// write. The new go stamp's key, empty when cancelled.
QString WTClosePair(QWidget *owner, const TWTPairRef &pair);

// The day of a retro stamp: the filter's first day; a focused node's day when
// that is not today, else now; with neither (filter "all") today.
TDateTime WTRetroStampDay(TDateTime filterDateFrom, bool hasFocus, TDateTime focusedDay, TDateTime now);
// A retro come (`come`) or go stamp of the signed-in user; the day total key
// recalculated, empty when nothing was written.
QString WTRetroStamp(QWidget *owner, bool come, TDateTime dayandpreset);
// The same for the employee.
QString WTRetroStamp(QWidget *owner, const QString &user_nr, bool come, TDateTime dayandpreset);

// The caption of the break input for the day.
QString WTBreakCaption(TDateTime day);
// Asks for a break of the employee on the day and enters it; true when written.
// The input is captioned `caption`, by default WTBreakCaption of the day.
bool WTAddBreak(QWidget *owner, const QString &user_nr, TDateTime day, const QString &caption = QString());

} // namespace kl
