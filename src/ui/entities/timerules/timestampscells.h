#pragma once
// What each cell of the time-entry list shows: the text and the gray static
// text of a time-entry row, of a group node and of the footer row, the date
// column, the durations in the list's form, and the hint of a row as far as
// it follows from the row itself. The tree's hooks only call these.

#include "conversions.h"
#include "timestampsfilter.h"
#include "treerecords_projects.h"

#include <QString>

namespace kl {

// The column indexes of the list (positions may differ after the user moved them).
enum TKLTimestampsColumnIndex : int {
    kltciDate = 0, kltciMinutesPause, kltciMinutes, kltciPriceIntern, kltciPriceExtern, kltciTimestampState,
    kltciUsername, kltciProjectname, kltciTodoSubject, kltciPricePerUnitExtern, kltciBillingUnit, kltciComment,
    kltciLocation, kltciActivity, kltciPricetablename, kltciPricegroupname, kltciProjectnumber, kltciLastChange,
    kltciTicketnumber, kltciWorkarea, kltciWorkprocess, kltciActions, kltciCount
};

// What the texts depend on besides the node.
struct TKLTimestampCellContext {
    TqvKLTreeTimestampsOptionsExt options;
    TKLRoundTimestampMode roundMode = rtsmNone;
    TqvKLTreeTimestampsGroupBy groupBy = klgbtsNone;   // the grouping in force
    bool pricesVisible = false;        // the right "Preise sichtbar"
    int firstVisibleColumn = kltciDate;
    bool pauseColumnVisible = true;
    bool internColumnVisible = true;
    bool externColumnVisible = true;
    bool commentColumnVisible = true;
    int lastChangeColumnWidth = 120;   // pixels
    int systemCurrencyLcid = 0;        // the currency of the internal prices
    TDateTime now = 0;                 // a running row's minutes count to it
};

// The five values an archived row shows from its booking archive.
Currency KLTimestampShownPriceIntern(const TTimestampRec &row);
Currency KLTimestampShownPriceExtern(const TTimestampRec &row, TKLRoundTimestampMode roundMode);
Currency KLTimestampShownPricePerUnit(const TTimestampRec &row);
int KLTimestampShownBillingUnit(const TTimestampRec &row);
int KLTimestampShownCurrency(const TTimestampRec &row);

// A duration in the list's form; a single blank for 0.
QString KLTimestampMinutesText(int minutes, const TqvKLTreeTimestampsOptionsExt &options);

// The text of the date column of a row ("<start> - <end>", "< Offen >", "24:00" ...).
QString KLTimestampDateText(const TTimestampRec &row, const TKLTimestampCellContext &context);

// The text of a cell of a row, a group node or the footer.
QString KLTimestampCellText(const TTimestampRec &node, int column, const TKLTimestampCellContext &context);
// The gray text after the cell text.
QString KLTimestampStaticText(const TTimestampRec &node, int column, const TKLTimestampCellContext &context);

// "Hinweis: Der Zeitstempel lief über 00:00 Uhr ...": more than ten hours
// across midnight; empty otherwise.
QString KLTimestampMidnightHint(const TTimestampRec &row);
// The pieces of a row's hint that come from the database or the running
// entry (empty: left out); KLTimestampHintLookupsOf in timestampshints.h
// finds them.
struct TKLTimestampHintLookups {
    QString startStop;     // start/stop column
    QString invoice;       // "Auf Rechnung: [...] vom ..."
    QString projectitem;   // "In Projektleistung: ... | vom ..."
    QString lastChange;    // "Letzte Änderung am ... von ..."
};
// The hint of a row's cell: from what the row holds (the midnight note, the
// project, the comment, the time zone, the rounding, the rate source and the
// price table) with the looked-up pieces in their places. Cut to 1000
// characters.
QString KLTimestampHint(const TTimestampRec &row, int column, const TKLTimestampCellContext &context,
                        bool mayViewPricetables, const TKLTimestampHintLookups &lookups = {});

} // namespace kl
