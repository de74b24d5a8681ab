/*
 * Translates between the invoice list's enums and the numbers and texts that stand for them:
 * column members to header columns and back, menu commands to a grouping or a date, state or
 * template filter, and the grouping in effect to its caption. The functions keep no state and work
 * from their arguments and constant tables. The command translators write through a reference and
 * return true, or return false and leave the target untouched. The date and state translators
 * calculate with command ordinals, so the commands, the date table and the state enum have to keep
 * the same order.
 */
#include "invoicelisttypes.h"

#include "userfieldcaptions.h"

#include <array>

namespace kl {

namespace {

// Header column of each member, in member order.
constexpr std::array<int, KLInvoiceColumnCount> kColumnIndex = {
    invoicecol::Invoicedate, invoicecol::Invoicenumber, invoicecol::Clientname, invoicecol::Invoicename,
    invoicecol::PrintDate, invoicecol::DueDate, invoicecol::DatePayed, invoicecol::Discount, invoicecol::Total,
    invoicecol::VAT, invoicecol::TotalVAT, invoicecol::PaymentReceived, invoicecol::PaymentRemaining,
    invoicecol::HasReminder, invoicecol::DateCreated, invoicecol::SkontoPercentage, invoicecol::SkontoDays,
    23, 24, 25, 26, 27, 28, 29, 30, 31,
    invoicecol::ContactEmail, invoicecol::DatevUpload, invoicecol::Comment, invoicecol::PaymentPrepaid,
    invoicecol::Invoicetype, invoicecol::Invoiceoutputtype};

} // namespace

int KLInvoiceColumnIndex(TqvKLTreeInvoicesColumn column)
{
    // The range check turns a value cast from a stray number into -1 instead of a read past the
    // table. Member and header column differ from the twelfth member on: klicPaymentPrepaid is
    // member 29 but header column 11.
    const int m = int(column);
    return m >= 0 && m < KLInvoiceColumnCount ? kColumnIndex[size_t(m)] : -1;
}

bool KLInvoiceColumnOfIndex(int index, TqvKLTreeInvoicesColumn &column)
{
    // Searches the same table backwards, so both directions agree without a second table; header
    // column 11 leads back to member 29. On a miss column keeps its old value.
    for (int m = 0; m < KLInvoiceColumnCount; ++m)
        if (kColumnIndex[size_t(m)] == index) {
            column = static_cast<TqvKLTreeInvoicesColumn>(m);
            return true;
        }
    return false;
}

TqvKLTreeInvoicesColumns KLInvoiceAllColumns()
{
    return TqvKLTreeInvoicesColumns::all();
}

TqvKLTreeInvoicesColumns KLInvoicePriceColumns()
{
    return {klicPaymentReceived, klicTotal, klicDiscount, klicVAT, klicTotalVAT, klicPaymentRemaining,
            klicPaymentPrepaid};
}

bool TKLInvoicesFilter::HasFilter() const
{
    // The masters, FilterInvoicenumber and FilterTemplate do not count, so a list narrowed by
    // these alone reports no filter.
    return !FilterText.isEmpty() || FilterInvoiceState != klisAll || FilterDate != klfdDateAll;
}

QString KLInvoiceGroupByText(const TKLInvoicesFilter &filter, const QStringList &userfieldCaptions)
{
    QString text;
    switch (filter.GroupBy) {
    case klgbivNone: break;
    case klgbivClient: text = QStringLiteral("Kunde"); break;
    case klgbivMonthInvoice: text = QStringLiteral("Monat geschrieben"); break;
    case klgbivMonthDue: text = QStringLiteral("Monat fällig"); break;
    case klgbivMonthPaid: text = QStringLiteral("Monat bezahlt"); break;
    // The user-field groupings land here; klgbivUserdef3, for example, asks for the caption of
    // field 3.
    default: text = KLGetUserfieldCaption(userfieldCaptions, KLInvoiceGroupByUserfield(filter.GroupBy)); break;
    }
    // The separator is added once text holds something, so "Kunde" with both extra groupings gives
    // "Kunde, Basisrechnung, Vorlage", while the predecessor grouping alone gives "Basisrechnung".
    const auto append = [&text](const QString &part) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += part;
    };
    if (filter.GroupByPredecessor)
        append(QStringLiteral("Basisrechnung"));
    if (filter.GroupByTemplate())
        append(QStringLiteral("Vorlage"));
    return text;
}

bool KLInvoiceGroupByOfCommand(TqvKLTreeInvoicePopupmenuCommand command, const QString &data,
                               TqvKLTreeInvoiceGroupBy &groupBy)
{
    switch (command) {
    case pmciGroupByNone: groupBy = klgbivNone; return true;
    case pmciGroupByMonthInvoice: groupBy = klgbivMonthInvoice; return true;
    case pmciGroupByClient: groupBy = klgbivClient; return true;
    case pmciGroupByMonthDue: groupBy = klgbivMonthDue; return true;
    case pmciGroupByMonthPaid: groupBy = klgbivMonthPaid; return true;
    case pmciGroupByUserdef: {
        bool ok = false;
        // Blanks around the number are accepted, empty or other text is not. The range test has to
        // precede the cast, since 10 would give a value past klgbivUserdef9.
        const int n = data.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 9)
            return false;
        groupBy = KLInvoiceGroupByUserdef(n);
        return true;
    }
    default: return false;
    }
}

bool KLInvoiceFilterDateOfCommand(TqvKLTreeInvoicePopupmenuCommand command, TqvKLTreeFilterDate &filterDate)
{
    static constexpr std::array<TqvKLTreeFilterDate, 12> kDates = {
        klfdDateAll,      klfdDateToday,       klfdDateYesterday,   klfdDateThisWeek,
        klfdDateLastWeek, klfdDateThisMonth,   klfdDateLastMonth,   klfdDateThisQuarter,
        klfdDateLastQuarter, klfdDateThisYear, klfdDateLastYear,    klfdDateUserdefined};
    // Must come before the subtraction that forms the table index: pmciFilterDateLastWeek (44)
    // less pmciFilterDateAll (40) is 4, the place of klfdDateLastWeek.
    if (command < pmciFilterDateAll || command > pmciFilterDateUserdefined)
        return false;
    filterDate = kDates[size_t(command - pmciFilterDateAll)];
    return true;
}

bool KLInvoiceFilterStateOfCommand(TqvKLTreeInvoicePopupmenuCommand command, TqvKLTreeInvoiceFilterState &state)
{
    // pmciFilterStatusDue (68) less 66 is 2, klisDue. klisUserdef lies beyond the last command, so
    // no command sets it here.
    if (command < pmciFilterStatusShowAll || command > pmciFilterStatusWithoutInvoicereminder)
        return false;
    // the commands follow the states from klisAll to klisWithoutInvoiceReminder
    state = static_cast<TqvKLTreeInvoiceFilterState>(int(command) - int(pmciFilterStatusShowAll));
    return true;
}

bool KLInvoiceFilterTemplateOfCommand(TqvKLTreeInvoicePopupmenuCommand command, TqvKLTreeFilterTemplate current,
                                      TqvKLTreeFilterTemplate &filterTemplate)
{
    switch (command) {
    case pmciFilterByTemplateToggle:
        // From klftAllEntries the toggle goes to templates only, as it does from klftNoTemplates.
        filterTemplate = current == klftOnlytemplates ? klftNoTemplates : klftOnlytemplates;
        return true;
    case pmciFilterTemplateAll: filterTemplate = klftAllEntries; return true;
    case pmciFilterTemplateNoTemplates: filterTemplate = klftNoTemplates; return true;
    case pmciFilterTemplateOnlyTemplates: filterTemplate = klftOnlytemplates; return true;
    default: return false;
    }
}

} // namespace kl
