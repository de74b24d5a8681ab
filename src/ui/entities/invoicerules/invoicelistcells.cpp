/*
 * Turns one TInvoiceRec and a column index into what the list shows: text, count suffix, font,
 * background, icon and hint, and compares two records for sorting. The cell functions branch on
 * Nodetype first, because group and footer records carry their sums in the same fields an invoice
 * uses for its own amounts. Paid, open, due and cancelled come from KLInvoiceRecState with the
 * context's today, so font, fill and icon agree for the same day. The context also names the first
 * visible column, which takes over labels, counts and node icons when the user moves or hides
 * columns. The functions change neither the record nor the context.
 */
#include "invoicelistcells.h"

#include "commercelistcells.h"
#include "currencies.h"
#include "invoicelistnodes.h"
#include "kl_listcollation.h"
#include "kl_sysutils.h"
#include "textformat.h"
#include "userfieldcaptions.h"

#include <cmath>

namespace kl {

namespace {

// Stands for a cell without a value. Test cell text with trimmed().isEmpty(), as KLInvoiceCellText
// does, and not with isEmpty() alone.
const QString &kBlank = KLListBlank();

// Colours in the stored blue-green-red order.
constexpr quint32 kTemplateGreen = 0x008000;
// Blue sits in the high byte, so 0x800000 is a dark blue; read as red-green-blue it would come out
// dark red.
constexpr quint32 kGroupNavy = 0x800000;
constexpr quint32 kCancelledGrey = 0x808080;

QString dateText(TDateTime value) { return KLListDateText(value); }

// The currency comes from the record, so rows of one list can show different currencies.
QString amount(const TInvoiceRec &r, TKLCurrency value) { return FormatCurrencyLCID(r.currency_lcid, 2, true, value.value); }

// Used for the payment columns, where zero means nothing to report. Total and VAT call amount()
// instead and do show a zero.
QString amountOrBlank(const TInvoiceRec &r, TKLCurrency value)
{
    return value.value == 0 ? kBlank : amount(r, value);
}

QString percentText(double value) { return KLListPercentText(value); }

TKLCurrency sum(TKLCurrency a, TKLCurrency b) { return KLListSum(a, b); }

// Takes n from 1 to 9 and pulls other values to the nearest end: 0 reads userdef1, 12 reads
// userdef9. The reference points into r, so it must not outlive the record.
const QString &userdefOf(const TInvoiceRec &r, int n)
{
    const QString *fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                               &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9};
    return *fields[std::clamp(n, 1, 9) - 1];
}

QString invoiceText(const TInvoiceRec &r, int column)
{
    using namespace invoicecol;
    // A template has no date, number, client or e-mail address to show. These columns stay blank
    // even if the record holds values.
    const bool t = r.istemplate;
    switch (column) {
    case Invoicedate: return t ? kBlank : dateText(r.invoicedate);
    case Invoicenumber: return t ? kBlank : r.invoicenumber;
    case Clientname: return t ? kBlank : r.clientname;
    case Invoicename: return r.invoicename;
    case PrintDate: return dateText(r.date_printed);
    case DueDate: return dateText(r.date_due);
    case DatePayed: return dateText(r.date_payed);
    case Discount: return percentText(r.discountpercentage);
    case Total: return amount(r, r.total);
    case VAT: return amount(r, r.vat);
    case TotalVAT: return amount(r, sum(r.total, r.vat));
    case PaymentPrepaid: return amountOrBlank(r, r.payment_prepaid);
    case PaymentReceived: return amountOrBlank(r, r.payment_received);
    case PaymentRemaining: return amountOrBlank(r, r.payment_remaining);
    case HasReminder: return dateText(r.date_reminder);
    case DateCreated: return dateText(r.date_created);
    case Invoicetype: return r.invoicetypename;
    // Plain printing is the ordinary case and stays blank, so that the differing output types
    // stand out.
    case Invoiceoutputtype: return r.invoiceoutputtype == kliotPrint ? kBlank : r.invoiceoutputtypename;
    case SkontoPercentage: return percentText(r.skontopercentage);
    case SkontoDays: return r.skontodays == 0 ? kBlank : QString::number(r.skontodays);
    case ContactEmail: return t ? kBlank : r.contactemail;
    // Shows the time as well, while the other date columns go through dateText.
    case DatevUpload: return r.date_datev_upload > 0 ? DateTimeToStr(r.date_datev_upload) : kBlank;
    case Comment: return r.comment.isEmpty() ? kBlank : r.comment;
    default:
        // Relies on the nine user columns having consecutive indexes: UserDefined1 gives field 1,
        // UserDefined1 + 8 gives field 9.
        if (column >= UserDefined1 && column <= UserDefined9) {
            const QString &value = userdefOf(r, column - UserDefined1 + 1);
            return value.isEmpty() ? kBlank : value;
        }
        return kBlank;
    }
}

// The sums of a group or the footer in the amount columns.
std::optional<QString> sumText(const TInvoiceRec &r, int column, bool footer)
{
    using namespace invoicecol;
    // Amounts of different currencies cannot be added up, so a mixed group shows a blank. That
    // blank is still a result: callers fall back to their label on nullopt, not on a blank.
    const auto shown = [&](TKLCurrency value, bool blankWhenZero) {
        if (!r.issamecurrency || (blankWhenZero && value.value == 0))
            return kBlank;
        return amount(r, value);
    };
    switch (column) {
    // A zero sum is blank in a group but printed in the footer.
    case Total: return shown(r.total, !footer);
    case VAT: return shown(r.vat, !footer);
    case TotalVAT: return shown(sum(r.total, r.vat), !footer);
    // Groups give nullopt for the three payment columns, which lets the caller put its group text
    // there if the column comes first.
    case PaymentPrepaid: return footer ? shown(r.payment_prepaid, true) : std::optional<QString>();
    case PaymentReceived: return footer ? shown(r.payment_received, true) : std::optional<QString>();
    case PaymentRemaining: return footer ? shown(r.payment_remaining, true) : std::optional<QString>();
    default: return std::nullopt;
    }
}

TKLTextLook colored(TKLTextLook look, quint32 color) { return KLListColored(look, color); }

int cut(double difference) { return int(std::trunc(difference)); }
int cutMoney(TKLCurrency a, TKLCurrency b) { return KLListCompareMoney(a, b); }

} // namespace

// ---- the header

QString KLInvoiceUserfieldCaption(const QStringList &captions, int n, bool *active)
{
    QString caption;
    bool visible = false;
    KLGetUserfieldCaptionEx(captions, n, caption, visible);
    // Callers that want just the caption may pass null for active.
    if (active)
        *active = visible;
    return caption;
}

QList<TKLInvoiceHeaderColumn> KLInvoiceHeaderColumns(const TqvKLTreeInvoicesColumns &available, bool pricesVisible,
                                                     const QStringList &userfieldCaptions)
{
    // A row may leave out maxWidth and then gets 10000; the creation date sets 120. The price flag
    // marks columns that disappear without the right to see prices.
    struct Def {
        TqvKLTreeInvoicesColumn member;
        const char16_t *caption;
        int width, minWidth;
        bool right, price;
        int maxWidth = 10000;
    };
    // The row order is the order of the returned list, with the user fields following. The
    // captions are UTF-16 literals and are converted when the columns are built.
    static const Def defs[] = {
        {klicInvoicedate, u"Rechnungsdat.", 140, 90, false, false},
        {klicInvoicenumber, u"Rech.Nr.", 100, 40, false, false},
        {klicClientname, u"Kunde", 150, 70, false, false},
        {klicInvoicename, u"Betreff", 150, 70, false, false},
        {klicPrintDate, u"Gedruckt am", 80, 80, false, false},
        {klicDueDate, u"Fällig am", 80, 80, false, false},
        {klicDatePayed, u"Bezahlt am", 80, 80, false, false},
        {klicDiscount, u"Rabatt", 60, 40, true, true},
        {klicTotal, u"Betrag (netto)", 100, 60, true, true},
        {klicVAT, u"Mwst.", 100, 60, true, true},
        {klicTotalVAT, u"Gesamt", 100, 60, true, true},
        {klicPaymentPrepaid, u"Vorauszahlung", 100, 60, true, true},
        {klicPaymentReceived, u"Betrag bezahlt", 100, 60, true, true},
        {klicPaymentRemaining, u"Restbetrag", 100, 60, true, true},
        {klicHasReminder, u"Zahlungserinnerung", 100, 20, false, false},
        {klicDateCreated, u"Erstellt", 80, 40, false, false, 120},
        {klicInvoicetype, u"Art", 100, 60, false, false},
        {klicInvoiceoutputtype, u"Ausgabe", 100, 60, false, false},
        {klicSkontoPercentage, u"Skonto%", 60, 40, true, false},
        {klicSkontoDays, u"Skonto(Tage)", 100, 40, true, false},
        {klicContactEmail, u"E-Mail", 100, 50, false, false},
        {klicDatevUpload, u"DATEV-Upload", 100, 50, false, false},
        {klicComment, u"Notiz", 150, 50, false, false},
    };
    QList<TKLInvoiceHeaderColumn> columns;
    // An unavailable column is appended with its last flag false, not skipped. The result thus has
    // 32 entries, 23 from the table and 9 user fields, whatever the rights are.
    for (const Def &d : defs)
        columns.append({d.member, QString::fromUtf16(d.caption), d.width, d.minWidth, d.maxWidth, d.right,
                        available.contains(d.member) && (!d.price || pricesVisible)});
    for (int n = 1; n <= 9; ++n) {
        bool active = false;
        const QString caption = KLInvoiceUserfieldCaption(userfieldCaptions, n, &active);
        const TqvKLTreeInvoicesColumn member = KLInvoiceUserdefColumn(n);
        columns.append({member, caption, 120, 50, 10000, false, available.contains(member) && active});
    }
    return columns;
}

// Refuses columns without a caption, such as a user field whose caption is empty, and indexes that
// match no column. Price columns need the right to see prices, as in the header.
bool KLInvoiceChooserOffers(int column, const QString &caption, bool pricesVisible)
{
    if (caption.trimmed().isEmpty())
        return false;
    TqvKLTreeInvoicesColumn member{};
    if (!KLInvoiceColumnOfIndex(column, member))
        return false;
    return pricesVisible || !KLInvoicePriceColumns().contains(member);
}

// ---- cells

QString KLInvoiceCellText(const TInvoiceRec &r, int column, const TKLInvoiceCellContext &c)
{
    const bool first = column == c.firstVisibleColumn;
    switch (r.Nodetype) {
    case ntivInvoice: {
        const QString text = invoiceText(r, column);
        // Keeps a template recognisable when the first visible column is one it leaves blank: with
        // the client name in front, the cell shows the invoice name instead.
        if (text.trimmed().isEmpty() && first && r.istemplate)
            return r.invoicename;
        return text;
    }
    case ntivFooter:
        // The sum goes before the label. If the total is the first visible column, the footer
        // shows the amount there and the word "Gesamt:" does not appear.
        if (const std::optional<QString> s = sumText(r, column, true))
            return *s;
        return first ? QStringLiteral("Gesamt:") : kBlank;
    case ntivTemplate:
        if (first)
            return r.istemplate ? QStringLiteral("Vorlagen") : QStringLiteral("Rechnungen");
        return column >= 1 && column <= 3 ? QString() : kBlank;
    default:
        // As in the footer, a sum wins over the group text when an amount column stands first.
        if (const std::optional<QString> s = sumText(r, column, false))
            return *s;
        if (first)
            return r.groupbytext;
        return column >= 1 && column <= 3 ? QString() : kBlank;
    }
}

QString KLInvoiceCellSuffix(const TInvoiceRec &r, int column, int childCount, const TKLInvoiceCellContext &c)
{
    if (column != c.firstVisibleColumn)
        return QString();
    // Other group kinds get no count. A client node with 12 children reads "/ 12" after its name.
    if (r.Nodetype == ntivClient || r.Nodetype == ntivMastergroup || r.Nodetype == ntivTemplate)
        return QStringLiteral("/ %1").arg(childCount);
    return QString();
}

TKLTextLook KLInvoiceCellFont(const TInvoiceRec &r, int column, const TKLInvoiceCellContext &c)
{
    TKLTextLook look;
    switch (r.Nodetype) {
    case ntivInvoice: {
        // Template colouring comes before the cancelled check on purpose: a cancelled template
        // ends up grey and struck through, but keeps the bold type set here.
        if (r.istemplate)
        {
            look = colored(look, kTemplateGreen);
            look.bold = true;
        }
        if (column == invoicecol::Invoicename)
            look.bold = true;
        const TInvoiceState state = KLInvoiceRecState(r, c.today);
        // A payment date without full payment means part of the money is in; the bold type draws
        // the eye to what was received and what remains.
        const bool partPaid = r.date_payed > 0 && !state.paid;
        if (partPaid && (column == invoicecol::PaymentReceived || column == invoicecol::PaymentRemaining))
            look.bold = true;
        if (state.cancelled) {
            look.strikeOut = true;
            look = colored(look, kCancelledGrey);
        }
        return look;
    }
    case ntivFooter:
        look.bold = true;
        look.underline = column == invoicecol::TotalVAT;
        return look;
    case ntivPredecessorInvoice: look.bold = true; return look;
    default: look.bold = true; return colored(look, kGroupNavy);
    }
}

TKLInvoiceCellPaint KLInvoiceCellPaint(const TInvoiceRec &r, int column, const TKLInvoiceCellContext &c)
{
    TKLInvoiceCellPaint paint;
    if (r.Nodetype == ntivInvoice) {
        const TInvoiceState state = KLInvoiceRecState(r, c.today);
        // Applies to the whole row, with one fill for paid in full and another for a payment date
        // without full payment. A cancelled invoice gets neither.
        if (r.date_payed > 0 && !state.cancelled)
            paint.fill = state.paid ? TKLInvoiceCellFill{238, 255, 221, 255} : TKLInvoiceCellFill{255, 68, 68, 75};
        if (column == invoicecol::Invoicename && !r.comment.isEmpty())
            paint.commentMark = true;
        const QDate due = r.date_due > 0 ? r.date_due.toQDate() : QDate();
        // Runs after the row fill so that it can replace it: a printed, part-paid invoice that is
        // overdue keeps the part-paid fill in its row and shows the overdue one in this cell. An
        // invoice that was never printed gets no due mark.
        if (column == invoicecol::DueDate && state.open && r.date_printed > 0 && due.isValid()) {
            if (due == c.today)
                paint.fill = TKLInvoiceCellFill{247, 121, 36, 145, true};
            else if (due < c.today)
                paint.fill = TKLInvoiceCellFill{249, 157, 66, 145, true};
        }
        return paint;
    }
    const bool coloredGroup = r.Nodetype == ntivClient || r.Nodetype == ntivMastergroup;
    // Without a tint for the node's colour the default paint is returned.
    if (coloredGroup && column == c.firstVisibleColumn)
        if (const std::optional<TKLListTint> tint = KLListGroupTint(r.nodecolor))
            paint.fill = TKLInvoiceCellFill{tint->r, tint->g, tint->b, 145};
    return paint;
}

int KLInvoiceCellImage(const TInvoiceRec &r, int column, const TKLInvoiceCellContext &c)
{
    if (r.Nodetype == ntivInvoice) {
        const TInvoiceState state = KLInvoiceRecState(r, c.today);
        const QDate due = r.date_due > 0 ? r.date_due.toQDate() : QDate();
        // Due date and reminder are tested before the first visible column. If one of them stands
        // first, it shows its own icon and the node icon is not drawn.
        if (column == invoicecol::DueDate)
            return state.due ? 195 : -1;
        // Needs an existing reminder on an open invoice. A missing due date counts as reached
        // here, whereas the due-date fill requires a valid one.
        if (column == invoicecol::HasReminder)
            return state.open && (!due.isValid() || due <= c.today) && !r.invoicereminder_nr.isEmpty() ? 24 : -1;
        if (column == c.firstVisibleColumn)
            return state.cancelled ? 12 : r.nodeimageindex;
        return -1;
    }
    if (column != c.firstVisibleColumn)
        return -1;
    if (r.Nodetype == ntivClient)
        return r.nodeimageindex;
    // Client nodes pass their index on unchanged. For the remaining kinds 10 and below mean no
    // icon: 11 is drawn, 10 gives -1.
    return r.nodeimageindex > 10 ? r.nodeimageindex : -1;
}

// Puts the cancellation date below the node's comment, parted by a blank line, or shows it alone
// if there is no comment. The text is limited to 1000 characters.
QString KLInvoiceNodeHint(const TInvoiceRec &r)
{
    QString hint = r.nodecomment;
    if (r.Nodetype == ntivInvoice && r.date_canceled > 0) {
        if (!hint.isEmpty())
            hint += QStringLiteral("\r\n\r\n");
        hint += QStringLiteral("Storniert am %1.").arg(DateToStr(r.date_canceled));
    }
    return ShortenText(hint, 1000);
}

// Returns a negative, zero or positive number in ascending terms. The column comparisons ignore
// descending, so the caller has to reverse the result for a descending sort.
int KLCompareInvoiceRecs(const TInvoiceRec &a, const TInvoiceRec &b, int column, bool descending,
                         const TKLInvoiceCellContext &c)
{
    using namespace invoicecol;
    const auto last = [](const TInvoiceRec &r) { return r.Nodetype == ntivFooter || r.Nodetype == ntivTemplate; };
    // footer and template sections after all others in either direction; a
    // template section before the footer
    if (last(a) || last(b)) {
        if (last(a) && last(b)) {
            if (a.Nodetype == b.Nodetype)
                return 0;
            const int r = a.Nodetype == ntivTemplate ? -1 : 1;
            return descending ? -r : r;
        }
        // The sign is turned beforehand to cancel the caller's reversal: a footer against an
        // invoice gives 1 ascending and -1 descending, which reversed is 1 again, so the footer
        // stays last.
        const int r = last(a) ? 1 : -1;
        return descending ? -r : r;
    }
    switch (column) {
    case Invoicedate:
        // While grouping is on, the date column stands in for the group order: position in the
        // predecessor chain, or invoices (0) before templates (1). The predecessor grouping wins
        // if both are set.
        if (c.groupByPredecessor)
            return a.predecessor_orderpos - b.predecessor_orderpos;
        if (c.groupByTemplate)
            return int(a.istemplate) - int(b.istemplate);
        return cut(double(a.invoicedate) - double(b.invoicedate));
    case Invoicenumber: return KLListCompare(a.invoicenumber, b.invoicenumber);
    case Clientname: return KLListCompare(a.clientname, b.clientname);
    case Invoicename: return KLListCompare(a.invoicename, b.invoicename);
    case Comment: return KLListCompare(a.comment, b.comment);
    case PrintDate: return cut(double(a.date_printed) - double(b.date_printed));
    case DueDate: return cut(double(a.date_due) - double(b.date_due));
    case DatePayed: return cut(double(a.date_payed) - double(b.date_payed));
    case DateCreated: return cut(double(a.date_created) - double(b.date_created));
    case DatevUpload: return cut(double(a.date_datev_upload) - double(b.date_datev_upload));
    case Discount: return cut(a.discountpercentage - b.discountpercentage);
    case SkontoPercentage: return cut(a.skontopercentage - b.skontopercentage);
    case Total: return cutMoney(a.total, b.total);
    case VAT: return cutMoney(a.vat, b.vat);
    // Compares the same sum that the cell displays, since the record has no field used for it.
    case TotalVAT: return cutMoney(sum(a.total, a.vat), sum(b.total, b.vat));
    case PaymentPrepaid: return cutMoney(a.payment_prepaid, b.payment_prepaid);
    case PaymentReceived: return cutMoney(a.payment_received, b.payment_received);
    case PaymentRemaining: return cutMoney(a.payment_remaining, b.payment_remaining);
    case Invoicetype:
        // Within one type the position in the predecessor chain decides, which keeps partial
        // invoices in sequence.
        if (a.invoicetype != b.invoicetype)
            return int(a.invoicetype) - int(b.invoicetype);
        return a.predecessor_orderpos - b.predecessor_orderpos;
    case Invoiceoutputtype: return int(a.invoiceoutputtype) - int(b.invoiceoutputtype);
    case SkontoDays: return a.skontodays - b.skontodays;
    // These columns have no order of their own; two records count as equal.
    case HasReminder:
    case ContactEmail: return 0;
    default:
        if (column >= UserDefined1 && column <= UserDefined9)
            return KLListCompare(userdefOf(a, column - UserDefined1 + 1), userdefOf(b, column - UserDefined1 + 1));
        return 0;
    }
}

} // namespace kl
