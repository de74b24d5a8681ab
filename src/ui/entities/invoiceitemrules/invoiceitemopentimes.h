#pragma once
// The open times of an invoice: a preview block at the top of the item list
// ("Noch nicht abgerechnete Zeiten" with one line per sum of open time
// entries) and taking it over into item lines, as one whole sum or as the
// single sums.
//
// The sums come from an open-times source (the reporting engine). The
// program installs the source it has in KLInvoiceOpenTimesSourceHook; with
// none installed the list shows no preview.

#include "invoiceitemlist.h"
#include "kl_hook.h"
#include "projectitemopentimes.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {

class TKLADConnection;

THookSlot<TKLOpenTimesSourceFactory> &KLInvoiceOpenTimesSourceHook();

// Texts of the block and of its take-over.
inline constexpr char16_t KLInvoiceOpenTimesTitle[] = u"Noch nicht abgerechnete Zeiten";
inline constexpr char16_t KLInvoiceOpenTimesTakeOverCaption[] = u"Offene Zeiten übernehmen";
inline constexpr char16_t KLInvoiceOpenTimesWholeSum[] = u"Gesamtsumme in Rechnung übernehmen";
inline constexpr char16_t KLInvoiceOpenTimesSingleSums[] = u"Einzelsummen in Rechnung übernehmen";
QString KLInvoiceOpenTimesComment();
// The question posting asks while a preview block is left.
QString KLInvoiceOpenTimesPostingMessage();

// What the source is asked for: the list's masters, the open-time period
// and sum-up settings.
TKLOpenTimesQuery KLInvoiceOpenTimesQuery(const TKLInvoiceItemListModel &model);

// Removes the preview block (recalculated with renumbering when there was one).
bool KLInvoiceItemsRemoveOpenTimes(TKLInvoiceItemListModel &model);

// Rebuilds the preview block from the source: the old block goes; with
// kloeiiShowOpenTimestamps the source is read and, when its rows hold
// minutes, the block becomes the first root line with one child per row.
// True when a block is shown.
bool KLInvoiceItemsReadOpenTimes(TKLInvoiceItemListModel &model, TKLOpenTimesSource &source,
                                 const TKLOpenTimesEnv &env);
// The same with the installed source, the colour of the category "Zeiten"
// from the database and the installation's single-user mode.
bool readOpenTimes(TKLInvoiceItemListModel &model, TKLADConnection *adc = nullptr);

// Takes the preview block over into item lines after asking how (message,
// when given, goes before the question). False without a block or when
// cancelled; then nothing changes.
bool NewFromOpenTimestamps(TKLInvoiceItemListModel &model, const QString &message = QString());

} // namespace kl
