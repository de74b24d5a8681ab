#pragma once
// The nodes of the activity history list without widgets: a row of the
// statement, the captions of its user and project, the entry's text (the RTF
// of a stored text shown as plain text, with time, user and place as the
// settings say), and the one pass that turns rows sorted by date-time into
// day, project and entry nodes by comparing each row with the previous one.
// The compare of the header sort and the texts of hints and the grouping.

#include "historylisttypes.h"
#include "treerecords_projects.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

// A row as the nodes take it.
struct TKLHistoryListRow {
    QString history_nr;
    QString project_nr;
    QString user_nr;
    QString client_nr;
    QString text;                  // as stored: RTF or plain text
    TDateTime itemdate = 0;
    QString location;
    QString projectname;
    QString mainprojectname;
    QString projectnumber;
    QString mainprojectnumber;
    QString clientname;
    QString username;
    int clientid = 0;
    int icon = -1;                 // the project type's image
};

// How the texts are composed.
struct TKLHistoryListNaming {
    bool singleUser = false;
    TqvKLTreeHistoryFilterState filterState = klfshOwn;
    bool userFilterSet = false;    // FilterUser_Nr is not empty
    bool omitClient = false;       // the list has a master client
    bool showTime = false;         // HistoryShowTime
    bool showLocation = false;     // HistoryShowLocation
    bool anonymise = false;
    std::function<QString()> anonymousName;
    QString timeFormat = QStringLiteral("hh:mm");  // the program's short time format
};

// The naming of the signed-in user's settings for the list's filter.
TKLHistoryListNaming KLHistoryListNamingFor(const TKLHistoryListFilter &filter);

// Reads the rows of an open history statement; columns looked up once.
class TKLHistoryListRowReader {
public:
    explicit TKLHistoryListRowReader(TKLADQuery &query);
    ~TKLHistoryListRowReader();
    void read(TKLHistoryListRow &row) const;

private:
    struct Columns;
    std::unique_ptr<Columns> m_columns;
};

// The rows of an open statement from its current row to its end; progress
// after each row with the number read (false stops there).
std::vector<TKLHistoryListRow> KLReadHistoryListRows(TKLADQuery &query,
                                                     const std::function<bool(int rowsRead)> &progress = {});

// ---- texts

// The user's caption: the row's user name (or the anonymous name) when the
// list has no user filter or shows all users, else empty.
QString KLHistoryUserCaption(const TKLHistoryListRow &row, const TKLHistoryListNaming &naming);
// The project's caption (client only without master client).
QString KLHistoryProjectCaption(const TKLHistoryListRow &row, const TKLHistoryListNaming &naming);
// The stored text as shown: plain text of RTF, trailing line breaks and
// blanks removed, trimmed.
QString KLHistoryPlainText(const QString &stored);
// The entry's text: time part, text, user part and place part; empty when
// the text is empty.
QString KLHistoryEntryText(const TKLHistoryListRow &row, const QString &userCaption,
                           const TKLHistoryListNaming &naming);
// The day node's text: short date, a blank and the weekday.
QString KLHistoryDayText(TDateTime itemdate);
// The hint: the text cut to 1000 characters ending in "...".
QString KLHistoryHint(const QString &text);

// ---- the one pass

// Where the pass stands between rows. Nodes are named by handles: the pass
// gives new nodes nextHandle, nextHandle + 1, ...; -1 is the root (and no
// node yet); a caller adding one row to a tree may enter other negative
// handles for the day and project nodes it holds.
struct TKLHistoryGroupingContext {
    TDateTime lastDate = 0;        // a whole day, 0: none yet
    QString lastProject_Nr;
    int dayNode = -1;
    int projectNode = -1;
    int nextHandle = 0;
};

// One node the pass creates: its handle, its parent's handle (-1: the root)
// and its record.
struct TKLHistoryListStep {
    int handle = -1;
    int parent = -1;
    THistoryRec rec;
};

// Adds the steps of one row: a new day node when the day changes, a new
// project node when day or project change, then the entry. An entry without
// text adds nothing (no empty day or project is left in the list).
void KLHistoryListAddRow(const TKLHistoryListRow &row, const TKLHistoryListNaming &naming,
                         TKLHistoryGroupingContext &context, std::vector<TKLHistoryListStep> &steps);
// The steps of all rows, in one pass.
std::vector<TKLHistoryListStep> KLHistoryListSteps(const std::vector<TKLHistoryListRow> &rows,
                                                   const TKLHistoryListNaming &naming);

// The compare of the header sort: the whole days between the two date-times
// (nodes less than a day apart compare equal).
int KLHistoryListCompare(const THistoryRec &a, const THistoryRec &b);

} // namespace kl
