/*
 * Holds the column mapping, the column sets and the German captions of the quote list. One table,
 * indexed by member ordinal, serves both directions of the mapping, so member and header order
 * cannot drift apart between the two functions.
 */
#include "quotelisttypes.h"

#include "userfieldcaptions.h"

#include <array>

namespace kl {

namespace {

// Header column of each member, in member order.
constexpr std::array<int, KLQuoteColumnCount> kColumnIndex = {
    quotecol::Quotedate, quotecol::Quotenumber, quotecol::Quotename, quotecol::Total, quotecol::Discount,
    quotecol::VAT, quotecol::TotalVAT, quotecol::PrintDate, quotecol::DateAccepted, quotecol::State,
    quotecol::Clientname, quotecol::DateCreated, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

} // namespace

// For example klqcTotal has ordinal 3 and yields header column 8. The range check matters because
// a quint8 enum can hold values past the table's end.
int KLQuoteColumnIndex(TqvKLTreeQuotesColumn column)
{
    const int m = int(column);
    return m >= 0 && m < KLQuoteColumnCount ? kColumnIndex[size_t(m)] : -1;
}

bool KLQuoteColumnOfIndex(int index, TqvKLTreeQuotesColumn &column)
{
    // Searches the table backwards, so header column 8 gives ordinal 3, klqcTotal. When nothing
    // matches, column keeps the caller's value.
    for (int m = 0; m < KLQuoteColumnCount; ++m)
        if (kColumnIndex[size_t(m)] == index) {
            column = static_cast<TqvKLTreeQuotesColumn>(m);
            return true;
        }
    return false;
}

TqvKLTreeQuotesColumns KLQuoteDefaultColumns()
{
    TqvKLTreeQuotesColumns set;
    // Runs over ordinals 0 to 10, so it depends on the enum order: a member inserted before
    // klqcClientname would join the defaults.
    for (int m = klqcQuotedate; m <= klqcClientname; ++m)
        set.include(static_cast<TqvKLTreeQuotesColumn>(m));
    return set;
}

TqvKLTreeQuotesColumns KLQuotePriceColumns()
{
    return {klqcTotal, klqcDiscount, klqcVAT, klqcTotalVAT};
}

bool TKLQuotesFilter::HasFilter() const
{
    // The quote number, template, master and visibility settings do not count here, although they
    // narrow the statement too.
    return !FilterText.isEmpty() || FilterQuoteState != klqfsAll || FilterDate != klfdDateAll;
}

QString KLQuoteGroupByText(const TKLQuotesFilter &filter, const QStringList &userfieldCaptions)
{
    QString text;
    switch (filter.GroupBy) {
    case klgbqNone: break;
    case klgbqClient: text = QStringLiteral("Kunde"); break;
    case klgbqMonthQuote: text = QStringLiteral("Monat geschrieben"); break;
    case klgbqState: text = QStringLiteral("Status"); break;
    default: text = KLGetUserfieldCaption(userfieldCaptions, KLQuoteGroupByUserfield(filter.GroupBy)); break;
    }
    // Client grouping with sections reads "Kunde, Vorlage", sections alone "Vorlage", and neither
    // gives an empty text.
    if (filter.GroupByTemplate()) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += QStringLiteral("Vorlage");
    }
    return text;
}

QString KLQuoteListObjectname(TqvKLTreeFilterTemplate filterTemplate)
{
    return filterTemplate == klftOnlytemplates ? QStringLiteral("Angebotsvorlagen") : QStringLiteral("Angebote");
}

} // namespace kl
