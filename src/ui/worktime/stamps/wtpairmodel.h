#pragma once
// The rules of the stamp-pair list without any window: which group a pair
// belongs to, how the group and list sums are formed over the node tree, the
// cell and suffix texts, the hints, the tints and fonts of a cell as plain
// descriptors, the icons and the comparison that keeps the totals row last.
// The tree (wtpairlist*.cpp) only applies what these functions answer.

#include "wtpairrecords.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kl {

struct TVirtualNode;
class TWTWorktimestampPair;

// ---- grouping

// The grouping in force: by employee when the master list names two or more
// employees, else the stored one.
TqvWTTreeWorktimestampPairsGroupBy WTPairEffectiveGroupBy(TqvWTTreeWorktimestampPairsGroupBy stored,
                                                          const QString &masteruser_nr);
// The stored "GroupBy" value: values above the last grouping become the last
// (workplace); a text that is not a whole number, or a negative one, is none.
TqvWTTreeWorktimestampPairsGroupBy WTPairGroupByFromSetting(const QString &value);
// "Mitarbeiter", "Tag", "Woche", "Monat", "Jahr", "Arbeitsplatz"; empty for none.
// The keys of a ';'-separated list of master employees, trimmed, blanks left out.
QStringList WTMasterUserKeys(const QString &masteruser_nr);

QString WTPairGroupByText(TqvWTTreeWorktimestampPairsGroupBy groupby);

// The group a pair record belongs to under a grouping.
struct TWTPairGroup {
    bool none = true;   // no group: the pair is a root node
    QString key;
    QString caption;
    TWTWorktimestampPairNodeType kind = ntwtspMasterGroup;
    // Groups by employee and workplace are reused by key; the date groups
    // open a new node whenever the key changes.
    bool reuse = false;
};
inline const QString kWTPairNoUser = QStringLiteral("< ohne Mitarbeiter >");
inline const QString kWTPairNoWorkplace = QStringLiteral("< ohne Arbeitsplatz >");
TWTPairGroup WTPairGroupOf(TqvWTTreeWorktimestampPairsGroupBy groupby, const TWorktimestampPairRec &pair);
// The record of a new group node for a pair (kind, key, caption, the
// employee or workplace it stands for, the day, the icon).
TWorktimestampPairRec WTPairGroupRec(const TWTPairGroup &group, const TWorktimestampPairRec &pair);

// The record of a pair node: everything the pair carries, with the
// employee's display name and the workplace name given by the caller.
TWorktimestampPairRec WTPairRecOf(const TWTWorktimestampPair &pair, const QString &username,
                                  const QString &workplacename);

// The footer record ("Gesamt:").
TWorktimestampPairRec WTPairFooterRec();

// ---- sums

// The record held by a node of the list (nullptr for none).
TWorktimestampPairRec *WTPairRecOfNode(const TVirtualNode *node);

// Group, running and list sums over the nodes below root, in tree order:
// groups restart at zero, the running pair whose go is virtual gets its
// duration from its come to now (whole minutes); a pause adds nothing to any
// sum or count. The footer's duration (0 without a footer).
double WTRecalcGroupSum(TVirtualNode *root, TDateTime now);

// ---- display

// What the display functions need to know beyond the record.
struct TWTPairDisplayContext {
    TDateTime now;                 // the current time
    bool decimal = false;          // durations in decimal hours
    int firstvisiblecolumn = 0;    // groups and the footer show their caption there
};

// The duration as the list shows it: "8,00" or "8:00", blank for 0.
QString WTPairDurationText(double hours, bool decimal);
// The text of a cell (never empty: a blank at least).
QString WTPairCellText(const TWorktimestampPairRec &rec, int column, const TWTPairDisplayContext &ctx);
// All cell texts of a node.
QStringList WTPairCellTexts(const TWorktimestampPairRec &rec, const TWTPairDisplayContext &ctx);
// The running pair's go becomes the current time, cut to whole minutes.
void WTPairRefreshRunningGo(TWorktimestampPairRec &rec, TDateTime now);
// The grey text after the cell text ("/ 2", "h"); empty for none.
QString WTPairSuffixText(const TWorktimestampPairRec &rec, int column, int firstvisiblecolumn);

// The minimum break of the employee's break rule at the pair's day.
struct TWTPairBreakRule {
    int minimumbreakminutes = 0;
    bool minimumbreakshowhint = false;
};
// True for a pause shorter than the rule's minimum break.
bool WTPairPauseTooShort(const TWorktimestampPairRec &rec, const std::optional<TWTPairBreakRule> &rule);

// The hint of a cell: the base hint followed by the list's parts, each after
// an empty line, cut to 1000 characters.
QString WTPairHint(const TWorktimestampPairRec &rec, int column, const QString &basehint, TDateTime now,
                   const std::optional<TWTPairBreakRule> &rule);

// One colour blended over a cell.
struct TWTPairTint {
    QColor color;
    int alpha = 45;
    bool operator==(const TWTPairTint &) const = default;
};
std::vector<TWTPairTint> WTPairCellTints(const TWorktimestampPairRec &rec, TDateTime now);
// The comment column of a node with a comment carries the corner mark.
bool WTPairHasCornerMark(const TWorktimestampPairRec &rec, int column);
inline const QColor kWTPairCornerMarkColor{221, 172, 172};

// The font of a cell; an invalid colour keeps the tree's text colour.
struct TWTPairFont {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;
    bool operator==(const TWTPairFont &) const = default;
};
TWTPairFont WTPairCellFont(const TWorktimestampPairRec &rec, int column, bool selected, TDateTime now,
                           const std::optional<TWTPairBreakRule> &rule);

// The icon of a cell in the common icon list, -1 for none; the running pair
// blinks between 175 and 14 by the half-second of the tick count.
int WTPairIcon(const TWorktimestampPairRec &rec, int column, int firstvisiblecolumn, qint64 tickcount);

// Texts compared case-insensitively in the pinned German collation.
int WTCompareTextLocale(const QString &a, const QString &b);

// The comparison of two nodes by a column: below 0, 0 or above 0; the footer
// stays last in both directions.
int WTPairCompare(const TWorktimestampPairRec &a, const TWorktimestampPairRec &b, int column,
                  bool ascending);

} // namespace kl
