#include "quotelistcells.h"

namespace kl {

QList<TKLQuoteHeaderColumn> KLQuoteHeaderColumns(const TqvKLTreeQuotesColumns &, bool, const QStringList &)
{
    return {};
}
bool KLQuoteChooserOffers(int, const QString &, bool) { return true; }
QString KLQuoteCellText(const TQuoteRec &, int, const TKLQuoteCellContext &) { return {}; }
QString KLQuoteCellSuffix(const TQuoteRec &, int, int, const TKLQuoteCellContext &) { return {}; }
TKLTextLook KLQuoteCellFont(const TQuoteRec &, int, const TKLQuoteCellContext &) { return {}; }
TKLQuoteCellPaint KLQuoteCellPaint(const TQuoteRec &, int, const TKLQuoteCellContext &) { return {}; }
int KLQuoteCellImage(const TQuoteRec &, int, const TKLQuoteCellContext &, bool *) { return -1; }
QString KLQuoteNodeHint(const TQuoteRec &) { return {}; }
int KLCompareQuoteRecs(const TQuoteRec &, const TQuoteRec &, int, bool) { return 0; }

} // namespace kl
