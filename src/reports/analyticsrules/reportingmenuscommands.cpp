// What the commands of the reporting trees do to the look's choices, and the
// currencies the currency menu lists.
#include "reportingmenus.h"

#include "currencies.h"
#include "guidkeys.h"
#include "states.h"
#include "timestampsmenureader.h"

#include <map>

namespace kl {

namespace {

using A = TKLReportingAction;
using S = TKLReportingStep;

// A number of the data, 0 when it is none or lies outside 0..last.
int numberOf(const QString &data, int last)
{
    // Zero stands both for a real choice of 0 and for unusable input, so a caller cannot tell them
    // apart. With last = 3, " 2 " gives 2, while "4", "-1", "" and "x" all give 0. Callers cast
    // the result to an enumeration or use it as an ordinal, so the upper bound keeps values beyond
    // the last one out.
    bool ok = false;
    const int n = data.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= last ? n : 0;
}

// The project-type list with the key added when it is not in it, else with
// every occurrence of it removed; the separators stay.
QString toggledProjecttype(const QString &list, const QString &key)
{
    // The list is one string of keys joined by semicolons, and membership is a substring test that
    // ignores case. Starting from an empty list, adding K1 and then K2 gives "K1" and then
    // "K1;K2"; choosing K2 again leaves "K1;". An empty key would count as contained in any list,
    // so the caller handles empty data before coming here.
    if (!list.contains(key, Qt::CaseInsensitive)) {
        if (list.isEmpty())
            return key;
        // A list left with a trailing semicolon by an earlier removal gets no second one: "K1;"
        // plus K3 becomes "K1;K3".
        return list.endsWith(u';') ? QString(list + key) : QString(list + u';' + key);
    }
    QString result = list;
    result.replace(key, QString(), Qt::CaseInsensitive);
    return result;
}

// Builds the effect for a dialog that opens one record. A key that IsGUIDSet rejects yields the
// default effect, whose step is None, so the tree opens nothing and the callers need no check of
// their own.
TKLReportingEffect opening(S step, const QString &key)
{
    TKLReportingEffect e;
    if (IsGUIDSet(key)) {
        e.step = step;
        e.key = key;
    }
    return e;
}

} // namespace

// Translates the tree's own command number into a shared action, changes only the choices in the
// look and returns the remaining work as an effect. The state itself is untouched until
// KLReportingGiveChoices copies the look back. A number the tree does not have means None and
// gives an empty effect. Whether the command is enabled is not asked here; that is the job of
// KLReportingCheckEnabled.
TKLReportingEffect KLReportingApplyCommand(TKLReportingMenuLook &l, int command, const QString &data)
{
    const TKLReportingCommandMeaning meaning = KLReportingCommandMeaning(l.tree, command);
    // Points into the look's own optional, so no case may reset or replace l.focused while it is
    // in use. It is null without a focused row, and each case that reads it tests for that first.
    const TKLReportingRow *row = l.focused ? &*l.focused : nullptr;
    const bool times = l.tree == TKLReportingTree::Times;
    TKLReportingEffect e;
    switch (meaning.action) {
    case A::NewTimestamp: e.step = S::New; break;
    case A::Print: e.step = S::Print; break;
    case A::Refresh: e.reread = true; break;
    case A::CollapseAll:
    case A::ExpandAll:
        e.step = meaning.action == A::CollapseAll ? S::CollapseAll : S::ExpandAll;
        e.displayStatus = true;
        break;
    case A::ExportToExcel: e.step = S::Export; break;
    case A::ChartDropDown:
    case A::GroupByDropDown:
    case A::OptionsDropDown:
    case A::SumUpDropDown:
    case A::DateDropDown:
    case A::CurrencyDropDown:
    case A::StateDropDown:
    case A::ProjecttypeDropDown:
    case A::AccountModeDropDown:
    case A::TimestampStateDropDown:
    case A::BookingArchiveDropDown:
        e.step = S::DropDown;
        // A drop-down button carries its command number as its tag, so the number goes back
        // unchanged and KLReportingDropDownMenu can be asked with it.
        e.dropDownTag = command;
        e.dropDownOnMain = meaning.action == A::ChartDropDown || meaning.action == A::OptionsDropDown;
        break;
    case A::ChartOff:
    case A::ChartTime:
    case A::ChartMoney:
        l.chartMode = meaning.action == A::ChartOff ? klcmNone : meaning.action == A::ChartTime ? klcmShowTimes : klcmShowMoney;
        e.displayStatus = true;
        // Switching the chart off still refreshes the status but asks for no calculation. The
        // chart commands set no re-read, unlike grouping, rounding and the filters.
        e.calcChart = l.chartMode != klcmNone;
        break;
    case A::ChartLegendToggle:
    case A::Chart3DToggle:
        if (meaning.action == A::ChartLegendToggle)
            l.chartLegend = !l.chartLegend;
        else
            l.chart3D = !l.chart3D;
        e.displayStatus = true;
        // With the chart off, the legend or 3D choice is still stored and takes part in the next
        // calculation once a chart mode is chosen.
        e.calcChart = l.chartMode != klcmNone;
        break;
    case A::RoundNone: l.roundMode = rtsmNone; e.reread = true; break;
    case A::RoundTimestamp: l.roundMode = rtsmTimestamp; e.reread = true; break;
    case A::RoundToggle:
        // Any mode other than rtsmTimestamp turns into rtsmTimestamp, so the toggle ends in one of
        // two modes whatever it started from.
        l.roundMode = l.roundMode == rtsmTimestamp ? rtsmNone : rtsmTimestamp;
        e.reread = true;
        break;
    case A::OpenClient:
        if (row)
            e = opening(S::OpenClient, row->client_nr);
        break;
    case A::OpenProject:
        if (!row)
            break;
        // A row of the time-entry tree without a project key of its own falls back to its parent
        // project.
        if (times) {
            e = opening(S::OpenProject, IsGUIDSet(row->project_nr) ? row->project_nr : row->parent_project_nr);
        } else {
            // Sum-up ordinal 1 is the main project, whose key the row holds in parent_project_nr;
            // the other modes use project_nr. A key equal to the tree's master project leaves the
            // effect empty, so nothing opens.
            const QString key = l.sumUpMode == 1 ? row->parent_project_nr : row->project_nr;
            if (!KLSameKey(key, l.masterProject_Nr))
                e = opening(S::OpenProject, key);
        }
        break;
    case A::OpenUser:
        if (row)
            e = opening(S::OpenUser, row->user_nr);
        break;
    case A::OpenTodo:
        if (row)
            e = opening(S::OpenTodo, row->todo_nr);
        break;
    case A::OpenWorkgroup:
        if (row)
            e = opening(S::OpenWorkgroup, row->created_workgroup_nr);
        break;
    case A::InvoiceClient:
    case A::InvoiceProject:
        // the row's client key goes to the invoice dialog as it is
        if (row && !row->client_nr.isEmpty()) {
            // Here the client key only has to be non-empty; it does not pass through IsGUIDSet as
            // in opening(). The project key is handed over unchecked and may be empty.
            e.step = meaning.action == A::InvoiceClient ? S::InvoiceClient : S::InvoiceProject;
            e.key = row->client_nr;
            if (meaning.action == A::InvoiceProject)
                e.project_nr = row->project_nr;
        }
        break;
    case A::GroupByProjecttypeOn:
    case A::GroupByProjecttypeOff:
        l.groupByProjecttype = meaning.action == A::GroupByProjecttypeOn;
        e.reread = true;
        break;
    case A::GroupBy:
        // Fixed groupings carry their ordinal in the command's meaning; a negative value marks a
        // user field, whose number from 1 to 10 comes in the data. User fields follow the fixed
        // ordinals: field 3 becomes 16 + 3 = 19 in the time-entry tree and 8 + 3 = 11 in the
        // project tree. Data of 0, above 10 or without a number keeps the current grouping, though
        // the re-read still runs.
        if (meaning.value >= 0) {
            l.groupBy = meaning.value;
        } else if (const int n = numberOf(data, 10); n >= 1) {
            // a user field: its number in the data
            l.groupBy = (times ? 16 : 8) + n;
        }
        e.reread = true;
        break;
    case A::OptionClientNumbers: l.showClientNumbers = !l.showClientNumbers; e.reread = true; break;
    case A::OptionProjectNumbers: l.showProjectNumbers = !l.showProjectNumbers; e.reread = true; break;
    case A::OptionSeparateItems: l.separateItems = !l.separateItems; e.reread = true; break;
    case A::OptionDecimal: l.displayDecimal = !l.displayDecimal; e.reread = true; break;
    // Unlike the neighbouring options this one is set from the data and not toggled: "0" switches
    // it off, anything else, even empty data, switches it on.
    case A::OptionEstimateOfTask: l.useEstimateOfTask = data != QLatin1String("0"); e.reread = true; break;
    case A::OptionColorsGroupBy: l.colorsGroupBy = !l.colorsGroupBy; e.reread = true; break;
    case A::OptionColorsSumBy: l.colorsSumBy = !l.colorsSumBy; e.reread = true; break;
    case A::SumUp:
        l.sumUpMode = meaning.value;
        e.reread = true;
        break;
    case A::Date:
        if (TqvKLTreeFilterDate(meaning.value) == klfdDateUserdefined) {
            // the free range is asked first (the stored range given); its answer decides
            e.step = S::DateRange;
            break;
        }
        // Reached only for dates other than the free range, which leaves the old filter in place
        // until its dialog is answered. Both flags are set even if the same date is chosen again.
        l.filterDate = TqvKLTreeFilterDate(meaning.value);
        e.filterDateChanged = true;
        e.reread = true;
        break;
    case A::Currency: {
        bool ok = false;
        const int lcid = data.trimmed().toInt(&ok);
        // numberOf does not fit here because a locale number has no fixed upper bound. "1031"
        // filters by 1031; empty, unreadable, zero or negative data sets the filter to 0.
        l.filterCurrency = ok && lcid > 0 ? lcid : 0;
        e.reread = true;
        break;
    }
    case A::State: {
        bool ok = false;
        const int state = data.trimmed().toInt(&ok);
        // The new filter is computed from the current one, so the choice depends on what was
        // selected before. Unreadable data is passed on as state 0.
        l.filterStatus = KLProjectStatusFilterToggle(l.filterStatus, ok ? state : 0);
        e.reread = true;
        break;
    }
    case A::Projecttype:
        // Empty data clears the whole filter; a key only adds or removes itself, so several
        // project types can be active at once.
        l.filterProjectType_Nr = data.isEmpty() ? QString() : toggledProjecttype(l.filterProjectType_Nr, data);
        e.reread = true;
        break;
    case A::AccountMode:
        // The bound is the last ordinal of the enumeration, so the cast cannot produce a value
        // outside it; other data selects ordinal 0.
        l.filterAccountMode = TFilterAccountmodes(numberOf(data, EnumCount<TFilterAccountmodes> - 1));
        e.reread = true;
        break;
    case A::TimestampState:
        l.filterTimestampState = numberOf(data, 3);
        e.reread = true;
        break;
    case A::BookingArchive: {
        // The data holds either an archive key, possibly followed by a semicolon and more text, or
        // the ordinal of a general choice. The two filter fields exclude each other: a key resets
        // the general choice to klfbaAll, and an ordinal clears the key. Setting one without the
        // other would leave two filters active together.
        const QString first = data.section(u';', 0, 0).trimmed();
        if (KLIsGuidKeyText(first)) {
            l.filterBookingArchive = klfbaAll;
            l.filterBookingArchive_Nr = first;
        } else {
            l.filterBookingArchive_Nr.clear();
            l.filterBookingArchive = TFilterBookingArchive(numberOf(data, EnumCount<TFilterBookingArchive> - 1));
        }
        e.reread = true;
        break;
    }
    // These actions return the empty effect. They are listed by name and there is no default
    // label, so a compiler that warns about unhandled enumerators will point at an action added
    // later.
    case A::Invoice:
    case A::RoundMoney:
    case A::NoEffect:
    case A::None: break;
    }
    return e;
}

// The kind of a group row decides directly, while a report-item row stands for whatever the tree
// sums up by. A client row gives OpenClient in any sum-up mode; a report item gives it only in
// mode 0. Modes 1 and 2 both give OpenProject, and KLReportingApplyCommand then picks the main
// project's or the project's key.
TKLReportingAction KLReportingEditAction(const TKLReportingMenuLook &l)
{
    if (!l.focused)
        return A::None;
    using K = TKLReportingRowKind;
    const K kind = l.focused->kind;
    const bool item = kind == K::ReportItem;
    const bool times = l.tree == TKLReportingTree::Times;
    // the sum-up ordinals of client, main project and project are the same in both trees
    const auto summedBy = [&](int mode) { return item && l.sumUpMode == mode; };
    if (kind == K::Client || summedBy(0))
        return A::OpenClient;
    if (kind == K::Project || kind == K::MainProject || summedBy(1) || summedBy(2))
        return A::OpenProject;
    // klsurpTodo and klsurpUser are ordinals of the time-entry tree, so the tree is tested before
    // they are compared. In the project tree such rows and modes end in None.
    if (times && (kind == K::Todo || summedBy(klsurpTodo)))
        return A::OpenTodo;
    if (times && (kind == K::User || summedBy(klsurpUser)))
        return A::OpenUser;
    return A::None;
}

namespace {

// The option bits the menus change, per tree.
struct OptionBits {
    // A pointer to the look's flag, paired with the option's ordinal as a plain int. That lets
    // both trees share this type although their option enumerations differ; the copy templates
    // cast the ordinal back.
    bool TKLReportingMenuLook::*field;
    int bit;
};
// Read by takeChoices and giveChoices alike, so one row here covers both directions. A flag
// without a row is neither filled from the state nor written to it; in this tree that holds for
// useEstimateOfTask.
const OptionBits kTimesOptions[] = {
    {&TKLReportingMenuLook::showClientNumbers, kloerpShowClientNumbers},
    {&TKLReportingMenuLook::showProjectNumbers, kloerpShowProjectNumbers},
    {&TKLReportingMenuLook::separateItems, kloerpSeperateItemsPerBillingUnit},
    {&TKLReportingMenuLook::displayDecimal, kloerpDisplayTimesDecimal},
    {&TKLReportingMenuLook::showDateFilterUserdefined, kloerpShowDateFilterUserdefined},
    {&TKLReportingMenuLook::showFilterDate, kloerpShowFilterDate},
    {&TKLReportingMenuLook::showFilterTimestampState, kloerpShowFilterTimestampState},
    {&TKLReportingMenuLook::showFilterBookingArchive, kloerpShowFilterBookingArchive},
    {&TKLReportingMenuLook::showFilterCurrency, kloerpShowFilterCurrency},
    {&TKLReportingMenuLook::showFilterStatus, kloerpShowFilterStatus},
    {&TKLReportingMenuLook::showFilterProjecttype, kloerpShowFilterProjecttype},
    {&TKLReportingMenuLook::showFilterAccountMode, kloerpShowFilterAccountMode},
    {&TKLReportingMenuLook::colorsGroupBy, kloerpShowColorsGroupBy},
    {&TKLReportingMenuLook::colorsSumBy, kloerpShowColorsSumBy},
};
using PO = TqvKLTreeReportingAnalysisOptionExt;
// The project tree has useEstimateOfTask but no row for separateItems, which therefore keeps
// whatever value the look already had.
const OptionBits kProjectOptions[] = {
    {&TKLReportingMenuLook::showClientNumbers, int(PO::kloerpOptionShowClientNumbers)},
    {&TKLReportingMenuLook::showProjectNumbers, int(PO::kloerpOptionShowProjectNumbers)},
    {&TKLReportingMenuLook::displayDecimal, int(PO::kloerpOptionDisplayTimesDecimal)},
    {&TKLReportingMenuLook::useEstimateOfTask, int(PO::kloerpOptionUseEstimateOfTask)},
    {&TKLReportingMenuLook::showDateFilterUserdefined, int(PO::kloerpShowDateFilterUserdefined)},
    {&TKLReportingMenuLook::showFilterDate, int(PO::kloerpShowFilterDate)},
    {&TKLReportingMenuLook::showFilterTimestampState, int(PO::kloerpShowFilterTimestampState)},
    {&TKLReportingMenuLook::showFilterBookingArchive, int(PO::kloerpShowFilterBookingArchive)},
    {&TKLReportingMenuLook::showFilterCurrency, int(PO::kloerpShowFilterCurrency)},
    {&TKLReportingMenuLook::showFilterStatus, int(PO::kloerpShowFilterStatus)},
    {&TKLReportingMenuLook::showFilterProjecttype, int(PO::kloerpShowFilterProjecttype)},
    {&TKLReportingMenuLook::showFilterAccountMode, int(PO::kloerpShowFilterAccountMode)},
    {&TKLReportingMenuLook::colorsGroupBy, int(PO::kloerpShowColorsGroupBy)},
    {&TKLReportingMenuLook::colorsSumBy, int(PO::kloerpShowColorsSumBy)},
};

// Works for both state types because their members share names; the differing enumerations become
// plain ints in the look. Members that only one tree has are left to the public overloads.
template <typename State, size_t N>
void takeChoices(TKLReportingMenuLook &l, const State &s, TKLReportingTree tree, const OptionBits (&options)[N])
{
    using Option = typename State::OptionsType::value_type;
    // KLReportingApplyCommand reads command numbers by this field, so the choices must be taken
    // from the state before a command is applied.
    l.tree = tree;
    l.groupBy = int(s.GroupBy);
    l.sumUpMode = int(s.SumUpMode);
    for (const OptionBits &o : options)
        l.*o.field = s.OptionsExt.contains(Option(o.bit));
    l.filterDate = s.FilterDate;
    l.filterCurrency = s.FilterCurrency;
    l.filterStatus = s.FilterStatus;
    l.filterProjectType_Nr = s.FilterProjectType_Nr;
    l.filterAccountMode = s.FilterAccountMode;
    l.filterTimestampState = int(s.FilterTimestampState);
    l.filterBookingArchive = s.FilterBookingArchive;
    l.filterBookingArchive_Nr = s.FilterBookingArchive_Nr;
    l.roundMode = s.RoundMode;
    l.chartMode = s.ChartMode;
    l.chartLegend = s.ChartOptions.contains(klctShowLegend);
    l.chart3D = s.ChartOptions.contains(klctShow3D);
}

// The reverse of takeChoices. The state must belong to the same tree as the look, since the
// ordinals are cast to its enumerations without a check and the same number can mean another
// grouping there.
template <typename State, size_t N>
void giveChoices(const TKLReportingMenuLook &l, State &s, const OptionBits (&options)[N])
{
    using Option = typename State::OptionsType::value_type;
    s.GroupBy = typename State::GroupByType(l.groupBy);
    s.SumUpMode = typename State::SumUpModeType(l.sumUpMode);
    // Options are switched one by one and the set is not rebuilt, so options without a row in the
    // table survive the copy.
    for (const OptionBits &o : options) {
        if (l.*o.field)
            s.OptionsExt.include(Option(o.bit));
        else
            s.OptionsExt.exclude(Option(o.bit));
    }
    // Skipping the writer for an unchanged filter leaves the stored range alone, which matters for
    // a free range the user has entered.
    if (s.FilterDate != l.filterDate)
        KLReportingSetFilterDate(s, l.filterDate);
    s.FilterCurrency = l.filterCurrency;
    s.FilterStatus = l.filterStatus;
    s.FilterProjectType_Nr = l.filterProjectType_Nr;
    s.FilterAccountMode = l.filterAccountMode;
    s.FilterTimestampState = TqvKLTreeTimestampsFilterStatus(l.filterTimestampState);
    s.FilterBookingArchive = l.filterBookingArchive;
    s.FilterBookingArchive_Nr = l.filterBookingArchive_Nr;
    s.RoundMode = l.roundMode;
    s.ChartMode = l.chartMode;
    // Built anew, so afterwards the set holds the legend and 3D flags at most.
    s.ChartOptions = {};
    if (l.chartLegend)
        s.ChartOptions.include(klctShowLegend);
    if (l.chart3D)
        s.ChartOptions.include(klctShow3D);
}

} // namespace

void KLReportingTakeChoices(TKLReportingMenuLook &l, const TKLReportingState &s)
{
    takeChoices(l, s, TKLReportingTree::Times, kTimesOptions);
    // Only this state is asked for the project-type grouping; the project tree's overload leaves
    // the look's flag as it was.
    l.groupByProjecttype = s.GroupByProjecttype;
}

void KLReportingTakeChoices(TKLReportingMenuLook &l, const TKLReportingAnalyticsState &s)
{
    takeChoices(l, s, TKLReportingTree::Projects, kProjectOptions);
}

void KLReportingGiveChoices(const TKLReportingMenuLook &l, TKLReportingState &s)
{
    giveChoices(l, s, kTimesOptions);
    s.GroupByProjecttype = l.groupByProjecttype;
}

void KLReportingGiveChoices(const TKLReportingMenuLook &l, TKLReportingAnalyticsState &s)
{
    giveChoices(l, s, kProjectOptions);
}

std::vector<TKLReportingCurrency> KLReadReportingCurrencies(bool clientsModule, bool pricetablesModule,
                                                            bool bookingArchiveModule)
{
    // one entry per symbol, sorted by it; the first locale of a symbol wins
    std::map<QString, int> bySymbol;
    // Runs for the rows of all three queries and fills one shared map. emplace does not overwrite,
    // so if 1031 and 1036 yield the same symbol and 1031 is read first, 1036 is dropped. The order
    // of the queries is thus the order of precedence: clients, price tables, archived entries.
    const auto add = [&](TKLADQuery &q) {
        const int lcid = q.Fields(0).AsInteger();
        if (lcid > 0)
            bySymbol.emplace(GetCurrencySymbol(lcid), lcid);
    };
    // Comparing with <> also leaves out clients whose price-table key is null, because in SQL such
    // a comparison is not true.
    if (clientsModule)
        KLReadMenuRows(QStringLiteral("select currency_lcid from clients where storniert is null and currency_lcid > 0 "
                                      "and pricetable_id_nr <> :emptyguid group by currency_lcid"),
                       {}, add);
    if (pricetablesModule)
        KLReadMenuRows(QStringLiteral("select currency_lcid from pricetables where storniert is null and currency_lcid > 0 "
                                      "group by currency_lcid"),
                       {}, add);
    if (bookingArchiveModule)
        KLReadMenuRows(QStringLiteral("select ba_currency_lcid_extern as currency_lcid from times where storniert is null "
                                      "and bookingarchive_nr <> :emptyguid and ba_currency_lcid_extern > 0 group by "
                                      "ba_currency_lcid_extern"),
                       {}, add);
    std::vector<TKLReportingCurrency> rows;
    // The map iterates in QString order, which compares character codes and not the rules of the
    // user's language. With no module active, or no rows found, the result is empty.
    for (const auto &[symbol, lcid] : bySymbol)
        rows.push_back({symbol, lcid});
    return rows;
}

} // namespace kl
