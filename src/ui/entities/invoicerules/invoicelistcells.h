#pragma once
// The face of the invoice list without a tree control: the 32 header columns,
// the text of every cell by node kind, the font of a cell, the tints of paid,
// part-paid and due invoices and of coloured client groups, the pictures, the
// node hint and the order of two rows by a column. Paid and due follow the
// state of an invoice (the amount due as printed received; due today or
// earlier), as the list's filters do.

#include "invoicelisttypes.h"

#include "kl_textlook.h"
#include "treerecords_clients.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

// ---- the header

struct TKLInvoiceHeaderColumn {
    TqvKLTreeInvoicesColumn member = klicInvoicedate;
    QString caption;
    int width = 0;
    int minWidth = 0;
    int maxWidth = 10000;
    bool rightAligned = false;
    bool visible = false;           // shown at first
};

// The 32 columns in creation order, each visible when its member is in the
// set, the seven amount columns (the discount too) also only with "Preise
// sichtbar", a user field only when active (its caption from the
// "userfields_invoices" lines).
QList<TKLInvoiceHeaderColumn> KLInvoiceHeaderColumns(const TqvKLTreeInvoicesColumns &available, bool pricesVisible,
                                                     const QStringList &userfieldCaptions);
// The caption of user field n (1..9) and whether it is active.
QString KLInvoiceUserfieldCaption(const QStringList &captions, int n, bool *active = nullptr);
// Whether the column chooser offers the header column: no amount column
// without "Preise sichtbar", no column without caption.
bool KLInvoiceChooserOffers(int column, const QString &caption, bool pricesVisible);

// ---- cells

struct TKLInvoiceCellContext {
    QDate today;
    int firstVisibleColumn = 0;
    bool groupByPredecessor = false;
    bool groupByTemplate = false;
};

// The text of a cell ("Blank" cells hold a single space).
QString KLInvoiceCellText(const TInvoiceRec &rec, int column, const TKLInvoiceCellContext &context);
// The grey text after the main text: "/ n" with the number of child nodes in
// the first column of client, month, user-field groups and template sections.
QString KLInvoiceCellSuffix(const TInvoiceRec &rec, int column, int childCount, const TKLInvoiceCellContext &context);
// The font and colour of a cell.
TKLTextLook KLInvoiceCellFont(const TInvoiceRec &rec, int column, const TKLInvoiceCellContext &context);

// A tint of the cell's background (colours as R, G, B).
struct TKLInvoiceCellFill {
    int r = 0, g = 0, b = 0;
    int opacity = 255;
    bool narrowed = false;          // one pixel less on the left and right
};
struct TKLInvoiceCellPaint {
    std::optional<TKLInvoiceCellFill> fill;
    bool commentMark = false;       // the corner mark in 221, 172, 172
};
TKLInvoiceCellPaint KLInvoiceCellPaint(const TInvoiceRec &rec, int column, const TKLInvoiceCellContext &context);

// The picture of a cell (index into the icon list), -1 for none.
int KLInvoiceCellImage(const TInvoiceRec &rec, int column, const TKLInvoiceCellContext &context);
// The hint of a node: its comment, for a cancelled invoice followed by the
// cancellation date; cut to 1000 characters.
QString KLInvoiceNodeHint(const TInvoiceRec &rec);
// The order of two nodes by a header column (negative: a first), differences
// cut toward zero; footer and template sections after everything else in
// either direction (`descending` as the view sorts).
int KLCompareInvoiceRecs(const TInvoiceRec &a, const TInvoiceRec &b, int column, bool descending,
                         const TKLInvoiceCellContext &context);

} // namespace kl
