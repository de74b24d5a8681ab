#pragma once
// The face of the quote list without a tree control: the 22 header columns,
// the text of every cell by node kind, the font of a cell, the tint of
// coloured client groups and the comment mark, the pictures, the node hint
// and the order of two rows by a column.

#include "quotelisttypes.h"

#include "kl_textlook.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

// ---- the header

struct TKLQuoteHeaderColumn {
    TqvKLTreeQuotesColumn member = klqcQuotedate;
    QString caption;
    int width = 0;
    int minWidth = 0;
    int maxWidth = 10000;
    bool rightAligned = false;
    bool visible = false;           // shown at first
};

// The 22 columns in creation order, each visible when its member is in the
// set, the four amount columns only with "Preise sichtbar", a user field
// only when shown (its caption from the "userfields_quotes" lines).
QList<TKLQuoteHeaderColumn> KLQuoteHeaderColumns(const TqvKLTreeQuotesColumns &available, bool pricesVisible,
                                                 const QStringList &userfieldCaptions);
// Whether the column chooser offers the header column: no amount column
// without "Preise sichtbar", no column without caption.
bool KLQuoteChooserOffers(int column, const QString &caption, bool pricesVisible);

// ---- cells

struct TKLQuoteCellContext {
    int firstVisibleColumn = 0;
};

// The text of a cell ("blank" cells hold a single space).
QString KLQuoteCellText(const TQuoteRec &rec, int column, const TKLQuoteCellContext &context);
// The grey text after the main text: "/ n" with the number of child nodes in
// the first column of client, month, state, user-field groups and template sections.
QString KLQuoteCellSuffix(const TQuoteRec &rec, int column, int childCount, const TKLQuoteCellContext &context);
// The font and colour of a cell.
TKLTextLook KLQuoteCellFont(const TQuoteRec &rec, int column, const TKLQuoteCellContext &context);

// A tint of the cell's background (colours as R, G, B).
struct TKLQuoteCellFill {
    int r = 0, g = 0, b = 0;
    int opacity = 255;
};
struct TKLQuoteCellPaint {
    std::optional<TKLQuoteCellFill> fill;
    bool commentMark = false;       // the corner mark in 221, 172, 172
};
TKLQuoteCellPaint KLQuoteCellPaint(const TQuoteRec &rec, int column, const TKLQuoteCellContext &context);

// The picture of a cell (index into the icon list), -1 for none; `projectIcons`
// tells that the index is one of the project tree's icons (client groups).
int KLQuoteCellImage(const TQuoteRec &rec, int column, const TKLQuoteCellContext &context,
                     bool *projectIcons = nullptr);
// The hint of a node: its comment, cut to 1000 characters.
QString KLQuoteNodeHint(const TQuoteRec &rec);
// The order of two nodes by a header column (negative: a first), differences
// cut toward zero; footer and template sections after everything else in
// either direction (`descending` as the view sorts).
int KLCompareQuoteRecs(const TQuoteRec &a, const TQuoteRec &b, int column, bool descending);

} // namespace kl
