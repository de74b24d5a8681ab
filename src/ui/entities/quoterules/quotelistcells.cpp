/*
 * Works out how one record of the quote list looks, column by column: text, suffix, font,
 * background, picture and sort order. The functions keep no state between calls; each takes the
 * record and decides mainly by its Nodetype, and the context only tells which column is the first
 * visible one. That column carries the labels, counts, tints and node pictures, so they follow
 * when columns are hidden or moved. Column numbers are the quotecol constants, while the header
 * works with the members of the column set.
 */
#include "quotelistcells.h"

#include "commercelistcells.h"
#include "currencies.h"
#include "enumcaptions.h"
#include "kl_listcollation.h"
#include "textformat.h"
#include "userfieldcaptions.h"

#include <algorithm>

namespace kl {

namespace {

const QString &kQuoteBlank = KLListBlank();

// Colours in the stored blue-green-red order.
constexpr quint32 kTemplateGreen = 0x008000;
// Blue sits in the high byte, so this is blue 128 with no red; read as red-green-blue it would be
// a dark red.
constexpr quint32 kGroupNavy = 0x800000;

QString amount(const TQuoteRec &r, TKLCurrency value) { return FormatCurrencyLCID(r.currency_lcid, 2, true, value.value); }

// n counts from 1 and is clamped: 0 gives userdef1 and 12 gives userdef10. The result refers into
// r and lives only as long as the record.
const QString &userdefOf(const TQuoteRec &r, int n)
{
    const QString *fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                               &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    return *fields[std::clamp(n, 1, 10) - 1];
}

QString quoteText(const TQuoteRec &r, int column)
{
    using namespace quotecol;
    // Templates show no date, number or client, even when the record holds such values.
    const bool t = r.istemplate;
    switch (column) {
    case Quotedate: return t ? kQuoteBlank : KLListDateText(r.quotedate);
    case Quotenumber: return t ? kQuoteBlank : r.quotenumber;
    case Clientname: return t ? kQuoteBlank : r.clientname;
    case Quotename: return r.quotename;
    case PrintDate: return KLListDateText(r.date_printed);
    case DateAccepted: return KLListDateText(r.date_accepted);
    case State: return KLGetQuoteStatetext(r.state);
    case Discount: return KLListPercentText(r.discountpercentage);
    case Total: return amount(r, r.total);
    case VAT: return amount(r, r.vat);
    case TotalVAT: return amount(r, KLListSum(r.total, r.vat));
    case DateCreated: return KLListDateText(r.date_created);
    default:
        if (column >= UserDefined1 && column <= UserDefined10) {
            // The column offset is shifted to the 1-based field number, so UserDefined1 asks for
            // field 1.
            const QString &value = userdefOf(r, column - UserDefined1 + 1);
            return value.isEmpty() ? kQuoteBlank : value;
        }
        return kQuoteBlank;
    }
}

// The sums of a group or the footer in the amount columns; a group shows a
// blank for 0, neither shows amounts of more than one currency.
std::optional<QString> sumText(const TQuoteRec &r, int column, bool footer)
{
    using namespace quotecol;
    const auto shown = [&](TKLCurrency value) {
        if (!r.issamecurrency || (!footer && value.value == 0))
            return kQuoteBlank;
        return amount(r, value);
    };
    switch (column) {
    case Total: return shown(r.total);
    case VAT: return shown(r.vat);
    case TotalVAT: return shown(KLListSum(r.total, r.vat));
    // No value means "not an amount column" and lets the caller choose its own text; a returned
    // blank is final and must be shown as it is.
    default: return std::nullopt;
    }
}

bool isGroup(const TQuoteRec &r)
{
    return r.Nodetype == ntqMastergroup || r.Nodetype == ntqClient || r.Nodetype == ntqProject
           || r.Nodetype == ntqTemplate;
}

} // namespace

// ---- the header

QList<TKLQuoteHeaderColumn> KLQuoteHeaderColumns(const TqvKLTreeQuotesColumns &available, bool pricesVisible,
                                                 const QStringList &userfieldCaptions)
{
    struct Def {
        TqvKLTreeQuotesColumn member;
        const char16_t *caption;
        int width, minWidth;
        bool right, price;
        int maxWidth = 10000;
    };
    // The order of the rows is the creation order of the columns. Only the last one sets its own
    // maximum width; the others take the default of 10000.
    static const Def defs[] = {
        {klqcQuotedate, u"Angebotsdat.", 140, 90, false, false},
        {klqcQuotenumber, u"Angeb.Nr.", 100, 40, false, false},
        {klqcClientname, u"Kunde", 150, 70, false, false},
        {klqcQuotename, u"Betreff", 150, 70, false, false},
        {klqcPrintDate, u"Gedruckt am", 80, 80, false, false},
        {klqcDateAccepted, u"Angenommen", 80, 80, false, false},
        {klqcState, u"Status", 100, 80, false, false},
        {klqcDiscount, u"Rabatt", 60, 40, true, true},
        {klqcTotal, u"Betrag (netto)", 100, 60, true, true},
        {klqcVAT, u"Mwst.", 100, 60, true, true},
        {klqcTotalVAT, u"Gesamt", 100, 60, true, true},
        {klqcDateCreated, u"Erstellt", 80, 40, false, false, 120},
    };
    QList<TKLQuoteHeaderColumn> columns;
    // A column that may not be shown is still appended, with visible false, so the list keeps its
    // length of 12 fixed and 10 user columns and the positions do not shift.
    for (const Def &d : defs)
        columns.append({d.member, QString::fromUtf16(d.caption), d.width, d.minWidth, d.maxWidth, d.right,
                        available.contains(d.member) && (!d.price || pricesVisible)});
    for (int n = 1; n <= 10; ++n) {
        QString caption;
        bool shown = false;
        KLGetUserfieldCaptionEx(userfieldCaptions, n, caption, shown);
        const TqvKLTreeQuotesColumn member = KLQuoteUserdefColumn(n);
        // A user field needs a caption as well as its shown flag; without one the header would be
        // an empty box.
        shown = shown && !caption.isEmpty();
        columns.append({member, caption, 120, 50, 10000, false, available.contains(member) && shown});
    }
    return columns;
}

bool KLQuoteChooserOffers(int column, const QString &caption, bool pricesVisible)
{
    // Tested on the trimmed text, so a caption of spaces is refused like an empty one.
    if (caption.trimmed().isEmpty())
        return false;
    TqvKLTreeQuotesColumn member{};
    // An index that belongs to no column of the set is not offered.
    if (!KLQuoteColumnOfIndex(column, member))
        return false;
    return pricesVisible || !KLQuotePriceColumns().contains(member);
}

// ---- cells

QString KLQuoteCellText(const TQuoteRec &r, int column, const TKLQuoteCellContext &c)
{
    // Labels go by this flag and not by a fixed column, so they stay visible when the leading
    // columns are hidden.
    const bool first = column == c.firstVisibleColumn;
    switch (r.Nodetype) {
    case ntqQuote: {
        const QString text = quoteText(r, column);
        // templates are listed by their name
        if (text.trimmed().isEmpty() && first && r.istemplate)
            return r.quotename;
        return text;
    }
    case ntqFooter:
        // The sum goes before the label: with the net total as first visible column the footer
        // shows the amount and no "Gesamt:". Groups below do it the other way round and show their
        // group text there.
        if (const std::optional<QString> s = sumText(r, column, true))
            return *s;
        return first ? QStringLiteral("Gesamt:") : kQuoteBlank;
    case ntqTemplate:
        if (first)
            return r.istemplate ? QStringLiteral("Vorlagen") : QStringLiteral("Angebote");
        // Columns 1 to 3 get a truly empty text and the others the single space; the two are
        // different values to whoever tests for an empty cell.
        return column >= 1 && column <= 3 ? QString() : kQuoteBlank;
    default:
        if (first)
            return r.groupbytext;
        if (const std::optional<QString> s = sumText(r, column, false))
            return *s;
        return column >= 1 && column <= 3 ? QString() : kQuoteBlank;
    }
}

QString KLQuoteCellSuffix(const TQuoteRec &r, int column, int childCount, const TKLQuoteCellContext &c)
{
    if (column != c.firstVisibleColumn)
        return QString();
    // Project groups and the footer get no count. A client with 7 child nodes reads "/ 7" after
    // its name.
    if (r.Nodetype == ntqClient || r.Nodetype == ntqMastergroup || r.Nodetype == ntqTemplate)
        return QStringLiteral("/ %1").arg(childCount);
    return QString();
}

TKLTextLook KLQuoteCellFont(const TQuoteRec &r, int column, const TKLQuoteCellContext &)
{
    TKLTextLook look;
    if (r.Nodetype == ntqQuote) {
        // A template is green and bold in every column, an ordinary quote bold only in its name.
        if (r.istemplate) {
            look = KLListColored(look, kTemplateGreen);
            look.bold = true;
        }
        if (column == quotecol::Quotename)
            look.bold = true;
        return look;
    }
    if (r.Nodetype == ntqFooter) {
        look.bold = true;
        look.underline = column == quotecol::TotalVAT;
        return look;
    }
    // Whatever is neither quote nor footer is bold; the colour is added only for the kinds isGroup
    // names.
    look.bold = true;
    return isGroup(r) ? KLListColored(look, kGroupNavy) : look;
}

TKLQuoteCellPaint KLQuoteCellPaint(const TQuoteRec &r, int column, const TKLQuoteCellContext &c)
{
    TKLQuoteCellPaint paint;
    if (r.Nodetype == ntqQuote) {
        paint.commentMark = column == quotecol::Quotename && !r.nodecomment.isEmpty();
        return paint;
    }
    // Template sections are left out, so they keep the plain background even though their font is
    // that of a group.
    const bool tinted = r.Nodetype == ntqClient || r.Nodetype == ntqMastergroup || r.Nodetype == ntqProject;
    // A node colour that yields no tint leaves fill unset, which means no background is painted,
    // not a black one.
    if (tinted && column == c.firstVisibleColumn)
        if (const std::optional<TKLListTint> tint = KLListGroupTint(r.nodecolor))
            paint.fill = TKLQuoteCellFill{tint->r, tint->g, tint->b, 145};
    return paint;
}

int KLQuoteCellImage(const TQuoteRec &r, int column, const TKLQuoteCellContext &c, bool *projectIcons)
{
    // Reset first, so a flag the caller reuses from cell to cell cannot keep the true of an
    // earlier client group.
    if (projectIcons)
        *projectIcons = false;
    // Comes before the first-column test: the state picture shows wherever the state column
    // stands, and replaces the node picture if that column is the first one.
    if (r.Nodetype == ntqQuote && column == quotecol::State)
        return KLGetQuoteStateImageIndex(r.state);
    if (column != c.firstVisibleColumn)
        return -1;
    // The index is handed back unfiltered here, -1 included, because it counts in the other icon
    // list.
    if (r.Nodetype == ntqClient) {
        if (projectIcons)
            *projectIcons = true;
        return r.nodeimageindex;
    }
    // Small indexes and -1 count as no picture. The 190 of a quote and the 298 of a template
    // section pass.
    return r.nodeimageindex > 10 ? r.nodeimageindex : -1;
}

QString KLQuoteNodeHint(const TQuoteRec &r) { return ShortenText(r.nodecomment, 1000); }

int KLCompareQuoteRecs(const TQuoteRec &a, const TQuoteRec &b, int column, bool descending)
{
    using namespace quotecol;
    // the footer last, template sections after their other siblings, in either direction
    const auto after = [descending](int r) { return descending ? -r : r; };
    // The view turns results round when descending, so the sign is turned beforehand: for a footer
    // as a, 1 becomes -1 here and 1 again in the view, which keeps it last.
    if (a.Nodetype == ntqFooter)
        return after(1);
    if (b.Nodetype == ntqFooter)
        return after(-1);
    if (a.Nodetype == ntqTemplate && b.Nodetype != ntqTemplate)
        return after(1);
    if (b.Nodetype == ntqTemplate && a.Nodetype != ntqTemplate)
        return after(-1);
    // From here on the result is the ascending order; two template sections also get here and are
    // compared like other rows.
    switch (column) {
    case Quotedate: return KLListCompareDays(a.quotedate, b.quotedate);
    case PrintDate: return KLListCompareDays(a.date_printed, b.date_printed);
    // The state column orders by the day of acceptance, the same as the acceptance column, and not
    // by the state's number or caption.
    case DateAccepted:
    case State: return KLListCompareDays(a.date_accepted, b.date_accepted);
    case DateCreated: return KLListCompareDays(a.date_created, b.date_created);
    case Total: return KLListCompareMoney(a.total, b.total);
    case VAT: return KLListCompareMoney(a.vat, b.vat);
    case TotalVAT: return KLListCompareMoney(KLListSum(a.total, a.vat), KLListSum(b.total, b.vat));
    case Quotenumber: return KLListCompare(a.quotenumber, b.quotenumber);
    case Clientname: return KLListCompare(a.clientname, b.clientname);
    case Quotename: return KLListCompare(a.quotename, b.quotename);
    default:
        if (column >= UserDefined1 && column <= UserDefined10)
            return KLListCompare(userdefOf(a, column - UserDefined1 + 1), userdefOf(b, column - UserDefined1 + 1));
        // An unknown column makes all rows equal, so it gives no order of its own.
        return 0;
    }
}

} // namespace kl
