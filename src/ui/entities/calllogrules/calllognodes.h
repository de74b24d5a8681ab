#pragma once
// The nodes of the call log without widgets: a row of the statement read
// into the call's record (names composed, the duration computed from the
// times, the none and all-zero project keys emptied), the group a row falls
// into with its caption, image and colour, the group sums, the texts of the
// cells and of the group's counts, and the keys of the expansion state.

#include "calllogtypes.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

// A row as the nodes take it: the call's record and what its group needs.
struct TKLCallLogRow {
    TCTILogRec rec;
    QString userFullname;       // the employee's full name (the employee group)
    QString clientnameRaw;      // column clientname as read
    QString projectnameRaw;     // column projectname as read
    qint64 clientColor = 0;
    qint64 projectColor = 0;
    int clientid = 0;
};

// Reads the rows of an open call-log statement; columns looked up once.
class TKLCallLogRowReader {
public:
    explicit TKLCallLogRowReader(TKLADQuery &query);
    ~TKLCallLogRowReader();
    void read(TKLCallLogRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    std::unique_ptr<Columns> m_columns;
};

// The rows from the query's current one to its end; progress after each row
// with the number read (false stops there).
std::vector<TKLCallLogRow> KLReadCallLogRows(TKLADQuery &query,
                                             const std::function<bool(int rowsRead)> &progress = {});

// Whole minutes of a call: 0 while it runs (no till time), else the minutes
// between start and end cut to whole minutes (an end before the start lies
// on the next day).
int KLCallLogDuration(TDateTime fromtime, TDateTime tilltime);
// The project key as the record keeps it: the none and the all-zero key empty.
QString KLCallLogProjectKey(const QString &project_nr);

// The group key of the row for the grouping (empty for klgbctiNone).
QString KLCallLogGroupKey(const TKLCallLogRow &row, TqvKLTreeCTILogGroupBy groupBy);
// The record of the group node the row opens: key, caption, image, colour
// and the link the group carries.
TCTILogRec KLCallLogGroupRec(const TKLCallLogRow &row, TqvKLTreeCTILogGroupBy groupBy);

// What one read adds, in order: a new group node (when the group key
// changes between rows) and the call below the last group.
struct TKLCallLogStep {
    bool group = false;
    TCTILogRec rec;
};
std::vector<TKLCallLogStep> KLCallLogSteps(const std::vector<TKLCallLogRow> &rows, TqvKLTreeCTILogGroupBy groupBy);

// ---- group sums

// A group's counts set to 0.
void KLCallLogResetGroupSum(TCTILogRec &group);
// A call counted into its parent's and grandparent's records (either may be none).
void KLCallLogAddToGroupSum(const TCTILogRec &call, TCTILogRec *parent, TCTILogRec *grandparent);

// ---- texts

// The caption of the grouping ("Mitarbeiter", "Kunde", "Typ", "Projekt",
// "Kontakt"; empty for none).
QString KLCallLogGroupByText(TqvKLTreeCTILogGroupBy groupBy);
// The date-time as the cells show it: short date and long time, the time
// left out at midnight; empty for 0.
QString KLCallLogDateTimeText(TDateTime value);

struct TKLCallLogCellContext {
    TqvKLTreeCTILogGroupBy groupBy = klgbctiNone;
    bool clientColumnVisible = false;
    int firstVisibleColumn = 0;
};
QString KLCallLogCellText(const TCTILogRec &rec, int column, const TKLCallLogCellContext &context);
// The counts drawn after a group's caption: "/ n Anrufe / Dauer: d"; empty
// for calls and for groups of no call.
QString KLCallLogStaticText(const TCTILogRec &rec);
// The hint of a node: the comment cut to 1000 characters.
QString KLCallLogHint(const TCTILogRec &rec);

// ---- expansion state

// The key a node leaves in the saved state (empty: none).
QString KLCallLogExpansionKey(const TCTILogRec &rec);
// Whether a node is expanded for the saved keys.
bool KLCallLogExpandsFor(const TCTILogRec &rec, const QStringList &keys);

// ---- the delete question

// "Wollen Sie wirklich den Anruf von N um T löschen?" for one selected
// node, else "Wollen Sie die n Anrufe wirklich löschen?".
QString KLCallLogDeleteQuestion(const TCTILogRec &focused, int selectedCount);

} // namespace kl
