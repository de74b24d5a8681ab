#pragma once
// The printed notes list without widgets: the print table copied from the
// tree's note nodes (all of them, or the selected ones when two or more are
// selected; texts cut to their field widths; in creation order without
// grouping, by calendar day with the day grouping), the report options it starts from,
// its columns (the tree's visible columns in the tree's order), the group
// key and caption of each row for the tree's grouping and for the category.

#include "notelisttypes.h"

#include "reportoptions.h"
#include "treerecords_clients.h"

#include "kl_datetime.h"

#include <QList>
#include <QString>

#include <vector>

namespace kl {

// One row of the print table.
struct TKLNotePrintRow {
    QString note_nr, subject, text, categoryname, notecategory_nr;
    TKLNodeColor categorycolor = 0;
    QString creatorname, contactname, objectname;
    QString client_nr, parent_project_nr, project_nr, todo_nr, creator_nr;
    QString clientname, mainprojectname, projectname, todosubject;
    TKLNodeColor client_color = 0, project_color = 0, color = 0;
    TDateTime date_created = 0;
};

// A node of the tree as the print table reads it: its record, its parent's
// (null for a root node) and whether it is selected.
struct TKLNotePrintNode {
    const TNoteRec *rec = nullptr;
    const TNoteRec *parent = nullptr;
    bool selected = false;
};

// The field widths of the print table (characters).
int KLNotePrintFieldWidth(const QString &field);
// The print table: one row per note node (tree order); the creator from the
// parent when it carries one, else from the note (an empty root-level name
// becomes `filterUserName`). The export takes the texts whole.
std::vector<TKLNotePrintRow> KLNotesPrintRows(const std::vector<TKLNotePrintNode> &nodes, TqvKLTreeNotesGroupBy groupBy,
                                              const QString &filterUserName, bool cutToFieldWidths = true);

// The options the print starts from: title "Notizen", with header, the font
// size open to change, and the two parameters "Neue Seite pro Gruppe
// anfangen" (only while grouped) and "Kunden-/Projektfarben drucken".
TKLReportOptions KLNotesReportOptions(const QString &printTemplate, bool grouped);
inline constexpr char KLNotesReportName[] = "Notes";
// The two parameters as the options dialog left them.
bool KLNotesNewPagePerGroup(const TKLReportOptions &options);
bool KLNotesPrintColors(const TKLReportOptions &options);

// One column of the printed list.
struct TKLNotePrintColumn {
    int column = -1;          // the tree column
    QString caption;
    double widthCm = 3;
    QString name;             // data text name
    bool mainText = false;    // the subject: takes the free width
    bool categoryMark = false;
};
// The columns for the visible tree columns in the tree's order: the text
// column never, the category column only without category grouping.
QList<TKLNotePrintColumn> KLNotesPrintColumns(const QList<int> &visibleInOrder, bool groupByCategory);
// The text a row shows in the column.
QString KLNotesPrintCell(const TKLNotePrintRow &row, int column);

// What the group captions leave out: the report's client name and project text.
struct TKLNotePrintContext {
    QString clientName;
    QString projectText;
    bool anonymousUsers = false;
};
// The group a row belongs to under the grouping (rows of one group are
// adjacent) and its caption: the day by calendar day, the month by year and
// month.
QString KLNotesPrintGroupKey(const TKLNotePrintRow &row, TqvKLTreeNotesGroupBy groupBy);
QString KLNotesPrintGroupCaption(const TKLNotePrintRow &row, TqvKLTreeNotesGroupBy groupBy,
                                 const TKLNotePrintContext &context);
// The category caption of a row ("< ohne Kategorie >" for the none-category).
QString KLNotesPrintCategoryCaption(const TKLNotePrintRow &row);

} // namespace kl
