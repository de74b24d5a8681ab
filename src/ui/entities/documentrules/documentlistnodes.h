#pragma once
// The nodes of the document list without widgets: a row of the statement
// read into the document's record (names composed, local change time), the
// facts of linked files (reachable, folder, size, date) through a probe that
// gives up on a share once it timed out, the group and category a row falls
// into with their captions and colours, the one pass that turns rows sorted
// by the statement into group, category and document nodes by comparing each
// row with the previous one, the texts of the cells, counts and hints, the
// compare of the header sort, the group counts and the keys of the
// expansion state.

#include "documentlisttypes.h"
#include "treerecords_clients.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class TKLADQuery;

// A row as the nodes take it: the document's record and what its group needs.
struct TKLDocumentListRow {
    TDocumentRec rec;              // the document node's fields
    QString documentfoldercomment;
    QString lastname, firstname, user_title, nickname, persnr;
    QString keywords;
    int clientid = 0;
    int todonumber = 0;
    TKLNodeColor client_color = 0;
    TKLNodeColor project_color = 0;
    bool hasLinkColumns = false;   // the row comes from the link list (client, project, task)
};

// How names are composed: while user names are anonymised the check-out
// user and the creator group show the anonymous name.
struct TKLDocumentListNaming {
    bool anonymise = false;
    std::function<QString()> anonymousName;
    // The display name of a user key (the check-out user); empty: unknown.
    std::function<QString(const QString &user_nr)> userName;
};

// ---- linked files

struct TKLDocumentFileFacts {
    bool exists = false;
    bool isFolder = false;
    qint64 size = 0;
    TDateTime date = 0;
};

// The test of a linked path: whether it is a reachable directory, or no
// answer within the time (a share that does not answer).
using TKLDirectoryTest = std::function<std::optional<bool>(const QString &path, int timeoutMs)>;

// Reads the facts of linked files. A share (the server and share of a
// network path, else the first two folders of the path) that did not answer
// in time is not asked again: its files count as unreachable.
class TKLDocumentLinkProbe {
public:
    // Without a test the directory is asked in a process of its own with the time limit.
    explicit TKLDocumentLinkProbe(TKLDirectoryTest directoryTest = {}, int timeoutMs = 2000);
    TKLDocumentFileFacts facts(const QString &path);
    // The share part of a path as this probe names it.
    static QString shareOf(const QString &path);
    int timeouts() const { return m_timeouts; }

private:
    TKLDirectoryTest m_test;
    int m_timeoutMs;
    int m_timeouts = 0;
    QHash<QString, bool> m_deadShares;
};

// The file facts into the record: non-link types exist with the row's size
// and date; link types only with followLinks, through the probe.
void KLDocumentListApplyFileFacts(TDocumentRec &rec, bool followLinks, TKLDocumentLinkProbe *probe);

// Reads the rows of an open documents statement; columns looked up once.
class TKLDocumentListRowReader {
public:
    TKLDocumentListRowReader(TKLADQuery &query, const TKLDocumentListNaming &naming);
    ~TKLDocumentListRowReader();
    void read(TKLDocumentListRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    TKLDocumentListNaming m_naming;
    std::unique_ptr<Columns> m_columns;
};

// ---- grouping

// The group key of the row for the grouping (empty for klgbdNone).
QString KLDocumentListGroupKey(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy);
// The record of the group node the row opens.
TDocumentRec KLDocumentListGroupRec(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy,
                                    const TKLDocumentListNaming &naming);
// The record of the category node the row opens.
TDocumentRec KLDocumentListFolderRec(const TKLDocumentListRow &row);

// Where the one pass stands between rows. Nodes are named by handles: the
// pass gives new nodes nextHandle, nextHandle + 1, ...; a caller adding one
// document to a tree that holds nodes already enters its own (negative)
// handles for the current nodes. -1 is the root.
struct TKLDocumentGroupingContext {
    QString lastGroupKey;
    bool groupKnown = false;       // lastGroupKey holds a group seen
    QString lastFolder_nr;
    bool folderKnown = false;      // lastFolder_nr holds a category seen
    int groupNode = -1;
    int folderNode = -1;
    int nextHandle = 0;
};

// One node the pass creates: its handle, its parent's handle (-1: the root)
// and its record.
struct TKLDocumentListStep {
    int handle = -1;
    int parent = -1;
    TDocumentRec rec;
};

// Adds the steps of one row: a new group node when the group key changes, a
// new category node when the category changes (with category grouping),
// then the document below the last of them.
void KLDocumentListAddRow(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy, bool groupByFolder,
                          const TKLDocumentListNaming &naming, TKLDocumentGroupingContext &context,
                          std::vector<TKLDocumentListStep> &steps);

// Whether a document stays after the per-node file-date test (a file date
// outside a set bound drops it; none keeps it).
bool KLDocumentListKeepsFileDate(const TDocumentRec &rec, const TKLDocumentListFilter &filter);

// ---- texts

struct TKLDocumentListCellContext {
    int firstVisibleColumn = 0;
};
// The text of a header column (TKLDocumentListHeaderColumn); never empty
// for a document (" " for an empty cell).
QString KLDocumentListCellText(const TDocumentRec &rec, int column, const TKLDocumentListCellContext &context);
// The count after a group's or category's caption: "/ n".
QString KLDocumentListStaticText(const TDocumentRec &rec);
// The hint of a cell, cut to 1000 characters; lastEditor the name of the
// record's last editor (empty: unknown).
QString KLDocumentListHint(const TDocumentRec &rec, int column, const QString &lastEditor);
// The compare of the header sort by column (<0, 0, >0).
int KLDocumentListCompare(const TDocumentRec &a, const TDocumentRec &b, int column);

// ---- rows of several lines

// Whether a document's row shows its comment and title on several lines:
// the list's option and the comment column shown.
bool KLDocumentListMultiLine(const TqvKLTreeDocumentsOptionsExt &options, bool commentShown);
// The row's height: a document's row of several lines takes its wrapped
// comment's height + 5 (17 while that height is not above 12), raised to its
// wrapped title's + 5 when the title column shows; every other row (and
// every row while the list keeps one line) the list's row height.
int KLDocumentListRowHeight(const TDocumentRec &rec, bool multiLine, bool titleShown, int commentHeight,
                            int titleHeight, int listHeight);
// What the state column draws: the checked-out picture at the left of a
// filled cell, the checked-in picture centred, or nothing.
enum class TKLDocumentStateMark : quint8 { None, CheckedOut, CheckedIn };
TKLDocumentStateMark KLDocumentListStateMark(const TDocumentRec &rec);

// ---- header

struct TKLDocumentListColumnSpec {
    QString caption;
    int width = 0, minWidth = 0, maxWidth = -1;
    bool alignRight = false;
    bool allowFocus = false;
    bool shown = false;
};
// The fifteen columns as the header makes them (shown: allowed by the host).
std::vector<TKLDocumentListColumnSpec> KLDocumentListColumns(const TqvKLTreeDocumentsColumns &available);

// ---- expansion state and counts

// The key a node leaves in the saved state: its category, else its client,
// project or creator key, else its group key (empty: none).
QString KLDocumentListExpansionKey(const TDocumentRec &rec);
// Whether a node is expanded for the saved keys.
bool KLDocumentListExpandsFor(const TDocumentRec &rec, const QStringList &keys);

// The rows of an open statement from its current row to its end; progress
// after each row with the number read (false stops there).
std::vector<TKLDocumentListRow> KLReadDocumentListRows(TKLADQuery &query, const TKLDocumentListNaming &naming,
                                                       const std::function<bool(int rowsRead)> &progress = {});

} // namespace kl
