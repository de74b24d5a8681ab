#pragma once
// The types of the quote list without widgets: the groupings, the state,
// date-field and template filters, the extra options, the 22 columns, the 66
// commands with their numbers, the rights the list asks for, and one record
// of every filter, grouping and header setting of a list (what its statement
// is built from). The statement, the nodes, the sums, the cells and the
// command rules all take these, so each is tested without a window.
//
// The node kinds (ntq...), the template filter (klft...), the date filter
// (klfdDate...) and the visibility modes are the suite's, in klincludes.h
// and dateranges.h.

#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- rights the quote list asks for (keys of the rights catalogue)
namespace quotetreerights {
inline constexpr char16_t Create[] = u"{CF121FAF-C11B-4710-B637-782F01FB433E}";        // "Angebot anlegen"
inline constexpr char16_t Edit[] = u"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}";          // "Angebot bearbeiten"
inline constexpr char16_t Delete[] = u"{F6519E03-C75B-4E33-AE3D-D45B27A67528}";        // "Angebot löschen"
inline constexpr char16_t View[] = u"{551398E9-F16B-4A9F-931B-F55CC4970941}";          // "Angebote anzeigen"
inline constexpr char16_t Print[] = u"{6AABB204-9710-4C50-89F9-F62D27CC7948}";         // "Angebote drucken"
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"; // "Preise sichtbar"
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";        // "Daten exportieren"
inline constexpr char16_t Templates[] = u"{606FFA9D-525A-4CDD-BC11-E5B954DD1629}";     // "Druckvorlagen ändern"
inline constexpr char16_t CreateInvoice[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}"; // "Rechnung anlegen"
inline constexpr char16_t Project[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";       // "Projekt anzeigen"
inline constexpr char16_t Client[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";        // "Kunden anzeigen"
inline constexpr char16_t CreateProject[] = u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"; // "Projekt anlegen (Allgemein)"
inline constexpr char16_t Reminder[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";      // "Erinnerung anlegen"
// Which quotes of other users the list shows (the base's visibility rights):
// all projects of the company, or those of the user's workgroups.
inline constexpr char16_t VisibleAll[] = u"{A7668ECE-1613-4022-9A9C-0018AC108697}";
inline constexpr char16_t VisibleWorkgroup[] = u"{725BEECE-DEFB-46E0-B765-1A60898389C9}";
} // namespace quotetreerights

// ---- grouping and filters (the values are stored, so the order is fixed)

// User field n (1..10) is value 3 + n.
enum TqvKLTreeQuoteGroupBy : quint8 {
    klgbqNone, klgbqClient, klgbqMonthQuote, klgbqState, klgbqUserdef1, klgbqUserdef2, klgbqUserdef3,
    klgbqUserdef4, klgbqUserdef5, klgbqUserdef6, klgbqUserdef7, klgbqUserdef8, klgbqUserdef9, klgbqUserdef10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeQuoteGroupBy, klgbqUserdef10)
// The grouping by user field n (1..10).
constexpr TqvKLTreeQuoteGroupBy KLQuoteGroupByUserdef(int n)
{
    return static_cast<TqvKLTreeQuoteGroupBy>(int(klgbqUserdef1) + n - 1);
}
// The user field (1..10) of a grouping; 0 for the others.
constexpr int KLQuoteGroupByUserfield(TqvKLTreeQuoteGroupBy g)
{
    return g >= klgbqUserdef1 && g <= klgbqUserdef10 ? int(g) - int(klgbqUserdef1) + 1 : 0;
}
// A stored grouping: values above the last read as the last (user field 10).
constexpr TqvKLTreeQuoteGroupBy KLQuoteGroupByOfStored(int value)
{
    return value < 0 ? klgbqNone : value > int(klgbqUserdef10) ? klgbqUserdef10 : TqvKLTreeQuoteGroupBy(value);
}

enum TqvKLTreeQuoteFilterState : quint8 {
    klqfsAll, klqfsAccepted, klqfsDeclined, klqfsFinished, klqfsUnprinted, klqfsPrinted, klqfsSent,
    klqfsProcessing, klqfsUserdef
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeQuoteFilterState, klqfsUserdef)

// The date column the date filter applies to. Scoped: the task and invoice
// lists name their own date columns klfdf... as well.
enum class TqvKLTreeQuoteFilterDatefield : quint8 { klfdfCreated, klfdfQuoted, klfdfPrinted, klfdfAccepted };
KL_DECLARE_ENUM_COUNT(TqvKLTreeQuoteFilterDatefield, TqvKLTreeQuoteFilterDatefield::klfdfAccepted)

// The extra options (the same names as the invoice list's: scoped).
enum class TqvKLTreeQuotesOptionExt : quint8 {
    kloeivShowFilterStatus, kloeivShowEditTemplate, kloeivShowExport, kloeivShowDateFilterUserdefined,
    kloeivShowDateFilter
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeQuotesOptionExt, TqvKLTreeQuotesOptionExt::kloeivShowDateFilter)
using TqvKLTreeQuotesOptionsExt = TEnumSet<TqvKLTreeQuotesOptionExt>;

// ---- columns

// The members of the column set. The header creates them in another order
// (client, subject, dates and state before the amounts): KLQuoteColumnIndex
// gives the header column of a member.
enum TqvKLTreeQuotesColumn : quint8 {
    klqcQuotedate, klqcQuotenumber, klqcQuotename, klqcTotal, klqcDiscount, klqcVAT, klqcTotalVAT,
    klqcPrintDate, klqcDateAccepted, klqcState, klqcClientname, klqcDateCreated, klqcUserDefined1,
    klqcUserDefined2, klqcUserDefined3, klqcUserDefined4, klqcUserDefined5, klqcUserDefined6, klqcUserDefined7,
    klqcUserDefined8, klqcUserDefined9, klqcUserDefined10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeQuotesColumn, klqcUserDefined10)
using TqvKLTreeQuotesColumns = TEnumSet<TqvKLTreeQuotesColumn>;
inline constexpr int KLQuoteColumnCount = EnumCount<TqvKLTreeQuotesColumn>;

// Header column indexes (creation order): sort order, cell texts, the
// comparison and the list print use these.
namespace quotecol {
inline constexpr int Quotedate = 0, Quotenumber = 1, Clientname = 2, Quotename = 3, PrintDate = 4,
                     DateAccepted = 5, State = 6, Discount = 7, Total = 8, VAT = 9, TotalVAT = 10,
                     DateCreated = 11, UserDefined1 = 12, UserDefined10 = 21;
} // namespace quotecol

// The header column of a member and the member of a header column (-1 and
// false outside 0..21).
int KLQuoteColumnIndex(TqvKLTreeQuotesColumn column);
bool KLQuoteColumnOfIndex(int index, TqvKLTreeQuotesColumn &column);
// The column of user field n (1..10).
constexpr TqvKLTreeQuotesColumn KLQuoteUserdefColumn(int n)
{
    return static_cast<TqvKLTreeQuotesColumn>(int(klqcUserDefined1) + n - 1);
}
// The columns of a new list: quote date to client name.
TqvKLTreeQuotesColumns KLQuoteDefaultColumns();
// The four amount columns a user without "Preise sichtbar" never sees.
TqvKLTreeQuotesColumns KLQuotePriceColumns();

// ---- commands

// The commands of the quote list, numbered as their menu items and toolbar
// buttons carry them (the ordinal is the tag).
enum TqvKLTreeQuotePopupmenuCommand : quint8 {
    pmcqNew = 0, pmcqEdit = 1, pmcqDelete = 2, pmcqPreview = 3, pmcqPrintQuote = 4, pmcqPrint = 5,
    pmcqMarkProcessing = 6, pmcqMarkSent = 7, pmcqMarkAccepted = 8, pmcqMarkDeclined = 9, pmcqMarkFinished = 10,
    pmcqEditProject = 11, pmcqEditClient = 12, pmcqRefresh = 13, pmcqExportToExcel = 14, pmcqExportToXML = 15,
    pmcqExportToCSV = 16, pmcqExportOpenPopupmenu = 17, pmcqEditTemplate = 18, pmcqDuplicate = 19,
    pmcqConvertToInvoice = 20, pmcqConvertToProject = 21, pmcqPrintOrderConfirmation = 22,
    pmcqCollapseAll = 23, pmcqExpandAll = 24, pmcqReminderAdd = 25, pmcqGroupByTemplateOn = 26,
    pmcqGroupByTemplateOff = 27, pmcqGroupByOpenPopupmenu = 28, pmcqGroupByNone = 29,
    pmcqGroupByMonthQuote = 30, pmcqGroupByClient = 31, pmcqGroupByMonthDue = 32, pmcqGroupByState = 33,
    pmcqGroupByUserdef = 34, pmcqFilterDateAll = 35, pmcqFilterDateToday = 36, pmcqFilterDateYesterday = 37,
    pmcqFilterDateThisWeek = 38, pmcqFilterDateLastWeek = 39, pmcqFilterDateThisMonth = 40,
    pmcqFilterDateLastMonth = 41, pmcqFilterDateThisQuarter = 42, pmcqFilterDateLastQuarter = 43,
    pmcqFilterDateThisYear = 44, pmcqFilterDateLastYear = 45, pmcqFilterDateUserdefined = 46,
    pmcqFilterDateOpenPopupmenu = 47, pmcqNewOpenPopupmenu = 48, pmcqNewFromProject = 49,
    pmcqNewFromTemplate = 50, pmcqNewTemplateFromQuote = 51, pmcqFilterTemplatesOpenPopupmenu = 52,
    pmcqFilterByTemplateToggle = 53, pmcqFilterTemplateAll = 54, pmcqFilterTemplateNoTemplates = 55,
    pmcqFilterTemplateOnlyTemplates = 56, pmcqFilterStatusOpenPopupmenu = 57, pmcqFilterStatusShowAll = 58,
    pmcqFilterStatusDeclined = 59, pmcqFilterStatusAccepted = 60, pmcqFilterStatusUnprinted = 61,
    pmcqFilterStatusPrinted = 62, pmcqFilterStatusSent = 63, pmcqFilterStatusFinished = 64,
    pmcqFilterStatusProcessing = 65
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeQuotePopupmenuCommand, pmcqFilterStatusProcessing)
using TqvKLTreeQuotePopupmenuCommands = TEnumSet<TqvKLTreeQuotePopupmenuCommand>;

// ---- one list's settings

// Everything that decides which quotes a list reads, how it groups and
// sorts them: the filter and master properties of the tree, its grouping,
// options and the header's sort column. The defaults are those of a new list.
struct TKLQuotesFilter {
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterParentProject_Nr;       // takes precedence over MasterProject_Nr
    QString FilterText;                   // quote name or number; the value for klqfsUserdef
    QString FilterQuotenumber;            // a part of the number, only while FilterText is empty
    TqvKLTreeQuoteFilterState FilterQuoteState = klqfsAll;
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;         // the range of the date filter
    TDateTime FilterDateTill = 0;
    TqvKLTreeQuoteFilterDatefield FilterDatefield = TqvKLTreeQuoteFilterDatefield::klfdfCreated;
    int FilterUserField = 0;              // 1..10 for klqfsUserdef
    TqvKLTreeFilterTemplate FilterTemplate = klftNoTemplates;
    TqvKLTreeQuoteGroupBy GroupBy = klgbqNone;
    // The template-grouping flag (setting "GroupByTemplate", the "Vorlage"
    // entry of the grouping menu): while all entries are shown, templates
    // and quotes stand in sections of their own exactly while it is on. It
    // starts on, so that all entries open in their sections.
    bool StoredGroupByTemplate = true;
    TqvKLTreeQuotesOptionsExt OptionsExt{TqvKLTreeQuotesOptionExt::kloeivShowFilterStatus,
                                         TqvKLTreeQuotesOptionExt::kloeivShowDateFilter};
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    int SortColumn = quotecol::Quotedate; // header column; -1: none
    bool SortDescending = false;

    // Templates and quotes go into two sections with klftAllEntries while
    // the template grouping is on.
    bool GroupByTemplate() const { return FilterTemplate == klftAllEntries && StoredGroupByTemplate; }
    bool has(TqvKLTreeQuotesOptionExt option) const { return OptionsExt.contains(option); }
    // FilterText, the state filter or the date filter is set.
    bool HasFilter() const;
};

// The caption of the grouping in effect: "Kunde", "Monat geschrieben",
// "Status" or the user field's caption (from the "userfields_quotes"
// lines), then ", Vorlage" with the template sections.
QString KLQuoteGroupByText(const TKLQuotesFilter &filter, const QStringList &userfieldCaptions);

// The object name of a list: "Angebotsvorlagen" for templates only, else "Angebote".
QString KLQuoteListObjectname(TqvKLTreeFilterTemplate filterTemplate);

} // namespace kl
