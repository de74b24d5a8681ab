#pragma once
// The printed document list without widgets: the report options it starts
// from, its columns (the tree's visible columns in the tree's order; the
// column of the grouping's own field, the state, size, category and comment
// columns are not printed), the text of each cell, the group key and caption
// of each row for the tree's grouping and for the category, and the header's
// texts.

#include "documentlistnodes.h"
#include "documentlisttypes.h"

#include "reportoptions.h"

#include <QList>
#include <QString>

namespace kl {

inline constexpr char KLDocumentsReportName[] = "Documents";

// Title "Dokumentenliste", the print template, with header, landscape, the
// font size open to change, no optional parameters.
TKLReportOptions KLDocumentsReportOptions(const QString &printTemplate);

// One column of the printed list.
struct TKLDocumentListPrintColumn {
    int column = -1;          // the tree's header column
    QString caption;
    double widthCm = 3;
    bool alignRight = false;
    bool mainText = false;    // the title: takes the free width
};
// The printed columns for the visible tree columns in the tree's order.
// Without client, project and task (the object-link list) their columns are
// not printed.
QList<TKLDocumentListPrintColumn> KLDocumentsPrintColumns(const QList<int> &visibleInOrder,
                                                      TqvKLTreeDocumentsGroupBy groupBy, bool hasLinkColumns = true);
// The text a row shows in the column.
QString KLDocumentsPrintCell(const TKLDocumentListRow &row, int column);

// What the group captions leave out: the report's client name and project text.
struct TKLDocumentListPrintContext {
    QString clientName;
    QString projectText;
    bool anonymousUsers = false;
};
// The group a row belongs to (rows of one group are adjacent) and its caption.
QString KLDocumentsPrintGroupKey(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy);
QString KLDocumentsPrintGroupCaption(const TKLDocumentListRow &row, TqvKLTreeDocumentsGroupBy groupBy,
                                     const TKLDocumentListPrintContext &context);
// The header's project text: dropped when the header is off and the list is
// grouped by project.
QString KLDocumentsHeaderProjectText(const QString &projectText, bool showHeader, TqvKLTreeDocumentsGroupBy groupBy);

// The header's texts of a list's masters: a master project with its client
// (client_nr the project's), else a master client; the creator of the
// creator filter. A text stays empty where its master is not set.
struct TKLDocumentsPrintHeader {
    QString client_nr, clientText, clientName, projectText, creatorText;
};
TKLDocumentsPrintHeader KLDocumentsPrintHeaderTexts(const TKLDocumentListFilter &filter);

} // namespace kl
