#pragma once
// The types of the invoice list without widgets: the groupings, the state,
// date-field and template filters, the extra options, the 32 columns, the 75
// commands with their numbers, the rights the list asks for, and one record
// of every filter, grouping and header setting of a list (what its statement
// is built from). The statement, the nodes, the sums, the cells and the
// command rules all take these, so each is tested without a window.
//
// The node kinds (ntiv...), the template filter (klft...), the date filter
// (klfdDate...), the invoice and output types and the visibility modes are
// the suite's, in klincludes.h and dateranges.h.

#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- rights the invoice list asks for (keys of the rights catalogue)
namespace invoicetreerights {
inline constexpr char16_t Create[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}";        // "Rechnung anlegen"
inline constexpr char16_t Delete[] = u"{47E08F7B-3DEE-41B4-B275-705919828F34}";        // "Rechnung löschen"
inline constexpr char16_t Edit[] = u"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}";          // "Rechnung bearbeiten"
inline constexpr char16_t View[] = u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}";          // "Rechnungen anzeigen"
inline constexpr char16_t Print[] = u"{55E0DF89-BFBA-4A01-A50D-654E91D47892}";         // "Rechnung drucken"
inline constexpr char16_t Pdf[] = u"{1A4778B6-0AB9-41F1-83DD-98C4AA2658B1}";           // "Rechnungs-PDF öffnen"
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"; // "Preise sichtbar"
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";        // "Daten exportieren"
inline constexpr char16_t Templates[] = u"{606FFA9D-525A-4CDD-BC11-E5B954DD1629}";     // "Druckvorlagen ändern"
inline constexpr char16_t Project[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";       // "Projekt anzeigen"
inline constexpr char16_t Client[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";        // "Kunden anzeigen"
inline constexpr char16_t Reminder[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";      // "Erinnerung anlegen"
// Which invoices of other users the list shows (the base's visibility rights):
// all of the company, or those of the clients of the user's workgroups.
inline constexpr char16_t VisibleAll[] = u"{CA95AD25-8340-4889-A595-54D344A03CC3}";
inline constexpr char16_t VisibleWorkgroup[] = u"{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}";
} // namespace invoicetreerights

// ---- grouping and filters (the values are stored, so the order is fixed)

// User field n (1..9) is value n + 4.
enum TqvKLTreeInvoiceGroupBy : quint8 {
    klgbivNone, klgbivClient, klgbivMonthInvoice, klgbivMonthDue, klgbivMonthPaid, klgbivUserdef1,
    klgbivUserdef2, klgbivUserdef3, klgbivUserdef4, klgbivUserdef5, klgbivUserdef6, klgbivUserdef7,
    klgbivUserdef8, klgbivUserdef9
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoiceGroupBy, klgbivUserdef9)
// The grouping by user field n (1..9).
constexpr TqvKLTreeInvoiceGroupBy KLInvoiceGroupByUserdef(int n)
{
    return static_cast<TqvKLTreeInvoiceGroupBy>(int(klgbivUserdef1) + n - 1);
}
// The user field (1..9) of a grouping; 0 for the others.
constexpr int KLInvoiceGroupByUserfield(TqvKLTreeInvoiceGroupBy g)
{
    return g >= klgbivUserdef1 && g <= klgbivUserdef9 ? int(g) - int(klgbivUserdef1) + 1 : 0;
}

enum TqvKLTreeInvoiceFilterState : quint8 {
    klisAll, klisUnpayed, klisDue, klisPayed, klisUnprinted, klisPrinted, klisCanceled, klisInvoiceReminder,
    klisWithoutInvoiceReminder, klisUserdef
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoiceFilterState, klisUserdef)

// The date column the date filter applies to. Scoped: the task list names
// its own date columns klfdf... as well.
enum class TqvKLTreeInvoiceFilterDatefield : quint8 {
    klfdfCreated, klfdfInvoicedate, klfdfPrinted, klfdfDue, klfdfPayed
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoiceFilterDatefield, TqvKLTreeInvoiceFilterDatefield::klfdfPayed)

enum TqvKLTreeInvoicesOptionExt : quint8 {
    kloeivShowFilterStatus, kloeivShowEditTemplate, kloeivShowExport, kloeivShowDateFilterUserdefined,
    kloeivShowDateFilter
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoicesOptionExt, kloeivShowDateFilter)
using TqvKLTreeInvoicesOptionsExt = TEnumSet<TqvKLTreeInvoicesOptionExt>;

// ---- columns

// The members of the column set. The header creates them in another order
// (the e-mail, DATEV, note, prepayment, type and output columns before the
// user fields): KLInvoiceColumnIndex gives the header column of a member.
enum TqvKLTreeInvoicesColumn : quint8 {
    klicInvoicedate, klicInvoicenumber, klicClientname, klicInvoicename, klicPrintDate, klicDueDate,
    klicDatePayed, klicDiscount, klicTotal, klicVAT, klicTotalVAT, klicPaymentReceived, klicPaymentRemaining,
    klicHasReminder, klicDateCreated, klicSkontoPercentage, klicSkontoDays, klicUserDefined1, klicUserDefined2,
    klicUserDefined3, klicUserDefined4, klicUserDefined5, klicUserDefined6, klicUserDefined7, klicUserDefined8,
    klicUserDefined9, klicContactEmail, klicDatevUpload, klicComment, klicPaymentPrepaid, klicInvoicetype,
    klicInvoiceoutputtype
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoicesColumn, klicInvoiceoutputtype)
using TqvKLTreeInvoicesColumns = TEnumSet<TqvKLTreeInvoicesColumn>;
inline constexpr int KLInvoiceColumnCount = EnumCount<TqvKLTreeInvoicesColumn>;

// Header column indexes (creation order): sort order, cell texts and the
// list print use these.
namespace invoicecol {
inline constexpr int Invoicedate = 0, Invoicenumber = 1, Clientname = 2, Invoicename = 3, PrintDate = 4,
                     DueDate = 5, DatePayed = 6, Discount = 7, Total = 8, VAT = 9, TotalVAT = 10,
                     PaymentPrepaid = 11, PaymentReceived = 12, PaymentRemaining = 13, HasReminder = 14,
                     DateCreated = 15, Invoicetype = 16, Invoiceoutputtype = 17, SkontoPercentage = 18,
                     SkontoDays = 19, ContactEmail = 20, DatevUpload = 21, Comment = 22, UserDefined1 = 23,
                     UserDefined9 = 31;
} // namespace invoicecol

// The header column of a member and the member of a header column (-1 and
// false outside 0..31).
int KLInvoiceColumnIndex(TqvKLTreeInvoicesColumn column);
bool KLInvoiceColumnOfIndex(int index, TqvKLTreeInvoicesColumn &column);
// The column of user field n (1..9).
constexpr TqvKLTreeInvoicesColumn KLInvoiceUserdefColumn(int n)
{
    return static_cast<TqvKLTreeInvoicesColumn>(int(klicUserDefined1) + n - 1);
}
// All 32 columns (a new list's ColumnsAvailable).
TqvKLTreeInvoicesColumns KLInvoiceAllColumns();
// The seven amount columns a user without "Preise sichtbar" never sees.
TqvKLTreeInvoicesColumns KLInvoicePriceColumns();

// ---- commands

// The commands of the invoice list, numbered as their menu items and toolbar
// buttons carry them (the ordinal is the tag).
enum TqvKLTreeInvoicePopupmenuCommand : quint8 {
    pmciNew = 0, pmciEdit = 1, pmciDelete = 2, pmciPreview = 3, pmciMarkPayed = 4, pmciMarkNotPayed = 5,
    pmciSendInvoiceReminder = 6, pmciSendByEmail = 7, pmciSendToDATEV = 8, pmciXMLExport = 9,
    pmciPDFExport = 10, pmciZugferdExport = 11, pmciPrintInvoice = 12, pmciPrint = 13, pmciEditProject = 14,
    pmciEditClient = 15, pmciRefresh = 16, pmciExportToExcel = 17, pmciExportToXML = 18, pmciExportToCSV = 19,
    pmciExportOpenPopupmenu = 20, pmciEditTemplate = 21, pmciDuplicate = 22, pmciCancelInvoice = 23,
    pmciUncancelInvoice = 24, pmciCollapseAll = 25, pmciExpandAll = 26, pmciReminderAdd = 27,
    pmciChangeComment = 28, pmciGroupByPredecessorOn = 29, pmciGroupByPredecessorOff = 30,
    pmciGroupByTemplateOn = 31, pmciGroupByTemplateOff = 32, pmciGroupByOpenPopupmenu = 33,
    pmciGroupByNone = 34, pmciGroupByMonthInvoice = 35, pmciGroupByClient = 36, pmciGroupByMonthDue = 37,
    pmciGroupByMonthPaid = 38, pmciGroupByUserdef = 39, pmciFilterDateAll = 40, pmciFilterDateToday = 41,
    pmciFilterDateYesterday = 42, pmciFilterDateThisWeek = 43, pmciFilterDateLastWeek = 44,
    pmciFilterDateThisMonth = 45, pmciFilterDateLastMonth = 46, pmciFilterDateThisQuarter = 47,
    pmciFilterDateLastQuarter = 48, pmciFilterDateThisYear = 49, pmciFilterDateLastYear = 50,
    pmciFilterDateUserdefined = 51, pmciFilterDateOpenPopupmenu = 52, pmciNewOpenPopupmenu = 53,
    pmciNewFromDateRange = 54, pmciNewFromProjectItems = 55, pmciNewFromPredecessor = 56,
    pmciNewPartialInvoice = 57, pmciNewFromTemplate = 58, pmciNewTemplateFromInvoice = 59,
    pmciFilterTemplatesOpenPopupmenu = 60, pmciFilterByTemplateToggle = 61, pmciFilterTemplateAll = 62,
    pmciFilterTemplateNoTemplates = 63, pmciFilterTemplateOnlyTemplates = 64, pmciFilterStatusOpenPopupmenu = 65,
    pmciFilterStatusShowAll = 66, pmciFilterStatusUnpayed = 67, pmciFilterStatusDue = 68,
    pmciFilterStatusPayed = 69, pmciFilterStatusUnprinted = 70, pmciFilterStatusPrinted = 71,
    pmciFilterStatusCanceled = 72, pmciFilterStatusInvoicereminder = 73,
    pmciFilterStatusWithoutInvoicereminder = 74
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeInvoicePopupmenuCommand, pmciFilterStatusWithoutInvoicereminder)
using TqvKLTreeInvoicePopupmenuCommands = TEnumSet<TqvKLTreeInvoicePopupmenuCommand>;

// ---- one list's settings

// Everything that decides which invoices a list reads, how it groups and
// sorts them: the filter and master properties of the tree, its grouping,
// options and the header's sort column. The defaults are those of a new list.
struct TKLInvoicesFilter {
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterParentProject_Nr;
    QString FilterText;                   // invoice name or number; the value for klisUserdef
    QString FilterInvoicenumber;          // a part of the number, only while FilterText is empty
    TqvKLTreeInvoiceFilterState FilterInvoiceState = klisAll;
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;         // the range of the date filter
    TDateTime FilterDateTill = 0;
    TqvKLTreeInvoiceFilterDatefield FilterDatefield = TqvKLTreeInvoiceFilterDatefield::klfdfCreated;
    int FilterUserField = 0;              // 1..9 for klisUserdef
    TqvKLTreeFilterTemplate FilterTemplate = klftNoTemplates;
    TqvKLTreeInvoiceGroupBy GroupBy = klgbivNone;
    bool GroupByPredecessor = false;
    TqvKLTreeInvoicesOptionsExt OptionsExt{kloeivShowFilterStatus, kloeivShowDateFilter};
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    int SortColumn = invoicecol::Invoicedate; // header column; -1: none
    bool SortDescending = false;

    // Templates and invoices go into two sections exactly with klftAllEntries.
    bool GroupByTemplate() const { return FilterTemplate == klftAllEntries; }
    bool has(TqvKLTreeInvoicesOptionExt option) const { return OptionsExt.contains(option); }
    // FilterText, the state filter or the date filter is set.
    bool HasFilter() const;
};

// The caption of the grouping in effect: "Kunde", "Monat geschrieben",
// "Monat fällig", "Monat bezahlt" or the user field's caption (from the
// "userfields_invoices" lines), then ", Basisrechnung" and ", Vorlage" as
// they apply.
QString KLInvoiceGroupByText(const TKLInvoicesFilter &filter, const QStringList &userfieldCaptions);

// The grouping a group command sets (34..38; 39 with the field number in the
// data text); false for another command or a field number outside 1..9.
bool KLInvoiceGroupByOfCommand(TqvKLTreeInvoicePopupmenuCommand command, const QString &data,
                               TqvKLTreeInvoiceGroupBy &groupBy);
// The date filter of a date command (40..51); false for another command.
bool KLInvoiceFilterDateOfCommand(TqvKLTreeInvoicePopupmenuCommand command, TqvKLTreeFilterDate &filterDate);
// The state filter of a state command (66..74); false for another command.
bool KLInvoiceFilterStateOfCommand(TqvKLTreeInvoicePopupmenuCommand command, TqvKLTreeInvoiceFilterState &state);
// The template filter of a template command (61 from the current one, 62..64); false for another.
bool KLInvoiceFilterTemplateOfCommand(TqvKLTreeInvoicePopupmenuCommand command, TqvKLTreeFilterTemplate current,
                                      TqvKLTreeFilterTemplate &filterTemplate);

} // namespace kl
