#pragma once
// The nodes of the notes list without widgets: a row of the statement read
// into the note's record (names composed, creator names trimmed), the group
// and category a row falls into with their captions and colours, the one
// pass that turns rows sorted by the statement into group, category and note
// nodes by comparing each row with the previous one, the texts of the cells,
// counts and hints, the compare of the header sort and the keys of the
// expansion state.

#include "notelisttypes.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

// A row as the nodes take it: the note's record and what its group needs.
struct TKLNoteListRow {
    TNoteRec rec;                  // the note node's fields
    QString creatornameRaw;        // column creatorname as read
    QString clientnameRaw;
    QString mainprojectnameRaw;
    QString projectnameRaw;
    QString mainprojectnumber;
    QString projectnumber;
    QString todotextRaw;
    int clientid = 0;
    int icon = -1;                 // the project type's image
};

// How names are composed: the parts a master makes needless are left out;
// while user names are anonymised the creator and contact groups show the
// anonymous name.
struct TKLNoteListNaming {
    bool omitClient = false;       // the list has a master client
    bool omitMainProject = false;  // the list has a master project
    bool anonymise = false;
    std::function<QString()> anonymousName;
};

// Reads the rows of an open notes statement; columns looked up once.
class TKLNoteListRowReader {
public:
    TKLNoteListRowReader(TKLADQuery &query, const TKLNoteListNaming &naming);
    ~TKLNoteListRowReader();
    void read(TKLNoteListRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    TKLNoteListNaming m_naming;
    std::unique_ptr<Columns> m_columns;
};

// ---- grouping

// The group key of the row for the grouping (empty for klgbnNone).
QString KLNoteListGroupKey(const TKLNoteListRow &row, TqvKLTreeNotesGroupBy groupBy);
// The record of the group node the row opens.
TNoteRec KLNoteListGroupRec(const TKLNoteListRow &row, TqvKLTreeNotesGroupBy groupBy,
                            const TKLNoteListNaming &naming);
// The record of the category node the row opens.
TNoteRec KLNoteListCategoryRec(const TKLNoteListRow &row);

// Where the one pass stands between rows. Nodes are named by handles: the
// pass gives new nodes nextHandle, nextHandle + 1, ...; a caller adding one
// note to a tree that holds nodes already may enter its own handles for the
// current nodes. -1 is the root.
struct TKLNoteGroupingContext {
    QString lastGroupKey;
    QString lastCategory;
    QString lastProject_nr;
    QString lastMainProject_nr;
    bool categoryKnown = false;    // lastCategory holds a category seen
    int groupNode = -1;
    int categoryNode = -1;
    int mainProjectNode = -1;
    int nextHandle = 0;
};

// One node the pass creates: its handle, its parent's handle (-1: the root)
// and its record.
struct TKLNoteListStep {
    int handle = -1;
    int parent = -1;
    TNoteRec rec;
};

// Adds the steps of one row: a new group node when the group key changes,
// a new category node when the category changes (none for the none-category
// and without category grouping), then the note below the last of them.
void KLNoteListAddRow(const TKLNoteListRow &row, TqvKLTreeNotesGroupBy groupBy, bool groupByCategory,
                      const TKLNoteListNaming &naming, TKLNoteGroupingContext &context,
                      std::vector<TKLNoteListStep> &steps);
// The steps of all rows, in one pass.
std::vector<TKLNoteListStep> KLNoteListSteps(const std::vector<TKLNoteListRow> &rows, TqvKLTreeNotesGroupBy groupBy,
                                             bool groupByCategory, const TKLNoteListNaming &naming);

// ---- texts

// "Mitarbeiter", "Gesprächspartner", "Datum", "Kunde", "Projekt",
// "Aufgabe", "Monat" or empty; with category grouping "Kategorie" in front
// (joined by "/" when there is a group).
QString KLNoteListGroupByText(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory);

struct TKLNoteListCellContext {
    int firstVisibleColumn = 0;
};
QString KLNoteListCellText(const TNoteRec &rec, int column, const TKLNoteListCellContext &context);
// The count drawn after a group's caption in the first visible column:
// "(n)" with its number of direct children; empty without children and for
// nodes without a group key.
QString KLNoteListStaticText(const TNoteRec &rec, int childCount);
// The hint of a cell: the cell text for the contact, subject and link
// columns, the note text after a line break, cut to 1000 characters.
QString KLNoteListHint(const TNoteRec &rec, int column, const QString &cellText);
// The compare of the header sort by column (<0, 0, >0).
int KLNoteListCompare(const TNoteRec &a, const TNoteRec &b, int column);
// Whether a note's subject cell shows the corner mark of a hidden text.
bool KLNoteListShowsCornerMark(const TNoteRec &rec, bool textColumnVisible);
// The width of the date column: 160 while any grouping is on, else 100.
int KLNoteListDateColumnWidth(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory);

// ---- header

struct TKLNoteListColumnSpec {
    QString caption;
    int width = 0, minWidth = 0, maxWidth = -1;
    bool allowFocus = false;
    bool shown = false;
};
// The seven columns as the header makes them.
std::vector<TKLNoteListColumnSpec> KLNoteListColumns(const TqvKLTreeNotesColumns &available, bool singleUser,
                                                     TqvKLTreeNotesObject addForObject);
// Whether the column chooser offers the column (the contact's not in a list
// of a project or task).
bool KLNoteListColumnOffered(int column, TqvKLTreeNotesObject addForObject);

// ---- expansion state

// The key a node leaves in the saved state: a note its key, a group its
// group key, a category node its category below its group's key (parent
// none at the root) - so that a group or category is named alike before and
// after a read, and no other node shares its name.
QString KLNoteListExpansionKey(const TNoteRec &rec, const TNoteRec *parent);
// Whether a node is expanded for the saved keys.
bool KLNoteListExpandsFor(const TNoteRec &rec, const TNoteRec *parent, const QStringList &keys);

// The rows of an open statement from its current row to its end; progress
// after each row with the number read (false stops there).
std::vector<TKLNoteListRow> KLReadNoteListRows(TKLADQuery &query, const TKLNoteListNaming &naming,
                                               const std::function<bool(int rowsRead)> &progress = {});

} // namespace kl
