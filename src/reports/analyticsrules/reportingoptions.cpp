/*
 * Turns session rights, stored settings and filter values into what the two reporting trees show:
 * columns allowed, tree states and German captions. The project tree and the analytics tree have
 * parallel functions over a common filter base, so most helpers take the base and the
 * tree-specific keys are added around them. Settings pass through reader and writer callbacks,
 * which keeps this code free of any particular store. Column checks work from a look passed in by
 * the caller, not from the session itself. When settings are read, the date filter has to be set
 * before a user-defined range is laid over it.
 */
#include "reportingoptions.h"

#include "businessterms.h"
#include "configuration.h"
#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "klcurrentuser.h"
#include "projectsrefresh.h"
#include "projectsviewsettings.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "userfieldcaptions.h"

#include "kl_clock.h"
#include "kl_sysutils.h"

#include <algorithm>

namespace kl {

namespace rr = reportingrights;

// ---- the look

TKLReportingLook KLReportingLookFromSession()
{
    // The look is a snapshot returned by value: a right or module switched later shows up only in
    // a newly built look.
    TKLReportingLook look;
    // Rights the user lacks are simply not inserted. A column or menu that comes to depend on
    // another right needs that right in this list, otherwise it is missing from look.rights even
    // for users who hold it.
    for (const char16_t *right :
         {rr::PricesVisible, rr::EstimatesVisible, rr::ProjectItemsView, rr::ProjectView, rr::TimestampsView,
          rr::ReportPrint, rr::ReportExport, rr::DataExport, rr::InvoiceNew, rr::BookingArchiveView,
          rr::TimestampAdd, rr::ClientsView, rr::TodosView, rr::UsersView, rr::ActivitiesView, rr::PricegroupsView,
          rr::WorkareasView})
        if (KLHasRight(QString::fromUtf16(right)))
            look.rights.insert(QString::fromUtf16(right));
    // Without a system configuration the module flags keep the defaults of the look; the same goes
    // for useExcel when there is no user configuration.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        look.moduleClients = sys->ModuleActiveClients;
        look.moduleInvoice = sys->ModuleActiveInvoice;
        look.moduleBookingArchive = sys->ModuleActiveBookingArchive;
        look.moduleProjectItems = sys->ModuleActiveProjectItems;
        look.modulePricetables = sys->ModuleActivePricetables;
        look.moduleTodo = sys->ModuleActiveTodo;
        look.moduleWorkgroups = sys->ModuleActiveWorkgroups;
        look.moduleWorkareas = sys->ModuleActiveWorkareas;
    }
    if (const TConfiguration *config = KLConfiguration())
        look.useExcel = config->UseExcel;
    look.singleUser = KLIsSingleUser();
    return look;
}

// ---- columns

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// The position in the table is the column number used by the index and chooser functions, while
// the second field ties it to the enum member. The name column has to stay at position 0, because
// the chooser functions treat 0 specially. The three closing flags are needsPrices, needsEstimates
// and needsProjectItems.
const TKLReportingColumnDef kColumns[KLReportingColumnCount] = {
    {"Bezeichnung", klrpReportItemname, 400, 100, 1200, kLeft, false, false, false},
    {"Zeit benötigt", klrpMinutesNeeded, 90, 60, -1, kRight, false, false, false},
    {"Intern", klrpTotalIntern, 110, 60, -1, kRight, true, false, false},
    {"Preis", klrpTotalExtern, 110, 60, -1, kRight, true, false, false},
    {"Prozent", klrpPercentage, 80, 60, 80, kRight, false, false, false},
    {"Währung", klrpCurrency, 70, 60, -1, kCentre, false, false, false},
    {"Einheit", klrpBillingUnit, 80, 60, -1, kRight, false, false, false},
    {"Preis/EH", klrpPricePerBillingUnit, 80, 60, -1, kRight, true, false, false},
    {"Abr.modus", klrpAccountmode, 90, 60, -1, kLeft, false, false, false},
};

// The order here is the display order and differs from the enum order, so go through
// KLReportingAnalyticsColumnIndex to get from a member to a position. The flags add up:
// "Preisschätzung" needs prices and estimates, "Leistungen G/V" needs prices and project items.
const TKLReportingColumnDef kAnalyticsColumns[KLReportingAnalyticsColumnCount] = {
    {"Bezeichnung", klrpaReportitemname, 400, 100, 1200, kLeft, false, false, false},
    {"Gewinn %", klrpaProfitPercentage, 80, 10, -1, kRight, true, false, false},
    {"G/V", klrpaTotalPriceProfit, 120, 60, -1, kRight, true, false, false},
    {"Pauschale", klrpaTotalPriceFlatrate, 120, 60, -1, kRight, true, false, false},
    {"Preis auf Std.Basis", klrpaTotalExtern, 120, 60, -1, kRight, true, false, false},
    {"Preisschätzung", klrpaTotalPriceEstimated, 120, 60, -1, kRight, true, true, false},
    {"Leistungen G/V", klrpaTotalPriceProjectItems, 120, 60, -1, kRight, true, false, true},
    {"Mitarb.kosten", klrpaTotalIntern, 120, 60, -1, kRight, true, false, false},
    {"Zeit benötigt", klrpaMinutesNeeded, 90, 60, -1, kRight, false, false, false},
    {"Zeit geschätzt", klrpaMinutesEstimated, 90, 60, -1, kRight, false, true, false},
    {"Zeitverbr.%", klrpaProgress, 90, 10, -1, kCentre, false, true, false},
};

// Finds the table position of an enum member by a linear search; klrpMinutesNeeded, for example,
// gives 1 in kColumns. The array reference lets one template serve both tables with their lengths
// known.
template <std::size_t N>
int columnIndexOf(const TKLReportingColumnDef (&columns)[N], int member)
{
    for (std::size_t i = 0; i < N; ++i)
        if (columns[i].member == member)
            return int(i);
    // A member without a table row gives -1, which callers have to check before using the result
    // as an index.
    return -1;
}

// Starts from the available set and only takes members away, so a column that was not available
// stays out whatever the rights are. A member without a table row is left as it was.
template <typename Set, std::size_t N>
Set allowedColumns(const Set &available, const TKLReportingColumnDef (&columns)[N], const TKLReportingLook &look)
{
    using E = typename Set::value_type;
    Set allowed = available;
    for (const TKLReportingColumnDef &column : columns)
        if (!KLReportingColumnAllowed(column, look))
            allowed.exclude(E(column.member));
    return allowed;
}

} // namespace

const TKLReportingColumnDef (&KLReportingColumns())[KLReportingColumnCount] { return kColumns; }
const TKLReportingColumnDef (&KLReportingAnalyticsColumns())[KLReportingAnalyticsColumnCount] { return kAnalyticsColumns; }

int KLReportingColumnIndex(TqvKLTreeReportingColumn member) { return columnIndexOf(kColumns, int(member)); }
int KLReportingAnalyticsColumnIndex(TqvKLTreeReportingAnalysisColumn member)
{
    return columnIndexOf(kAnalyticsColumns, int(member));
}

// Each flag that is set must be satisfied, so one missing right is enough to refuse the column. A
// column with no flags, such as "Zeit benötigt", is allowed to everyone.
bool KLReportingColumnAllowed(const TKLReportingColumnDef &column, const TKLReportingLook &look)
{
    if (column.needsPrices && !look.holds(rr::PricesVisible))
        return false;
    if (column.needsEstimates && !look.holds(rr::EstimatesVisible))
        return false;
    // Project items need both the right and the active module; the right alone does not bring the
    // column back when the module is off.
    if (column.needsProjectItems && !(look.holds(rr::ProjectItemsView) && look.moduleProjectItems))
        return false;
    return true;
}

TqvKLTreeReportingColumns KLReportingColumnsAllowed(const TqvKLTreeReportingColumns &available,
                                                    const TKLReportingLook &look)
{
    return allowedColumns(available, kColumns, look);
}

TqvKLTreeReportingAnalysisColumns KLReportingAnalyticsColumnsAllowed(const TqvKLTreeReportingAnalysisColumns &available,
                                                                     const TKLReportingLook &look)
{
    return allowedColumns(available, kAnalyticsColumns, look);
}

// Gives 1 for the name column, 2 for a column taken out of the menu and 0 for an ordinary one or a
// number outside the table. Without the price right, column 3 ("Preis") gives 2 while column 1
// ("Zeit benötigt") still gives 0.
int KLReportingColumnChooserItem(int column, const TKLReportingLook &look)
{
    // The range check comes first because the number is used as an index into the table below.
    if (column < 0 || column >= KLReportingColumnCount)
        return 0;
    if (column == 0)
        return 1;
    return kColumns[column].needsPrices && !look.holds(rr::PricesVisible) ? 2 : 0;
}

int KLReportingAnalyticsColumnChooserItem(int column, const TKLReportingLook &look)
{
    if (column < 0 || column >= KLReportingAnalyticsColumnCount)
        return 0;
    if (column == 0)
        return 1;
    // Only the project-item column leaves the menu; the other price columns stay.
    const TKLReportingColumnDef &def = kAnalyticsColumns[column];
    // Column 6 ("Leistungen G/V") gives 2 when the right or the module is missing. Column 5
    // ("Preisschätzung") gives 0 even without the estimate right, although
    // KLReportingColumnAllowed refuses it.
    return def.needsProjectItems && !(look.holds(rr::ProjectItemsView) && look.moduleProjectItems) ? 2 : 0;
}

// ---- states

TKLReportingState::TKLReportingState()
{
    // Switches on each option from kloerpShowFooter to kloerpShowFilterDate by enum value. A
    // member inserted between the two is therefore on by default too.
    for (int bit = kloerpShowFooter; bit <= kloerpShowFilterDate; ++bit)
        OptionsExt.include(TqvKLTreeReportingOptionExt(bit));
    OptionsExt.include(kloerpShowFilterBookingArchive);
    for (int c = 0; c < KLReportingColumnCount; ++c)
        ColumnsAvailable.include(TqvKLTreeReportingColumn(c));
    // This start value holds until settings are read: readFilters falls back to klfamAll when
    // "FilterAccountMode" is missing or out of range.
    FilterAccountMode = klfamInternalAndExternal;
}

TKLReportingAnalyticsState::TKLReportingAnalyticsState()
{
    // Here the run starts at bit 0, so the options up to and including kloerpShowFilterAccountMode
    // start switched on; later members start as the set leaves them.
    for (int bit = 0; bit <= int(TqvKLTreeReportingAnalysisOptionExt::kloerpShowFilterAccountMode); ++bit)
        OptionsExt.include(TqvKLTreeReportingAnalysisOptionExt(bit));
    // klrpaTotalExtern bounds the loop by its enum value, not by its place in kAnalyticsColumns,
    // where it stands at position 4. Moving it in the enum changes which columns are available.
    for (int c = 0; c <= int(klrpaTotalExtern); ++c)
        ColumnsAvailable.include(TqvKLTreeReportingAnalysisColumn(c));
    FilterAccountMode = klfamAll;
}

// Sets the date filter together with the range that belongs to it. Taking today as a parameter
// makes the result repeatable for a given day.
void KLReportingSetFilterDate(TKLReportingFilter &filter, TqvKLTreeFilterDate value, TDateTime today)
{
    // Setting the value already held leaves From and Till alone, so a user-defined range survives
    // being set again. It also means that the range of an unchanged preset is not worked out anew
    // for a different today.
    if (filter.FilterDate == value)
        return;
    filter.FilterDate = value;
    GetDateRangeFromFilterDate(value, filter.FilterDateFrom, filter.FilterDateTill, today);
}

void KLReportingSetFilterDate(TKLReportingFilter &filter, TqvKLTreeFilterDate value)
{
    KLReportingSetFilterDate(filter, value, Today());
}

// Looks at the project name, the states and the date only. A currency, account mode, project type
// or booking archive filter alone still gives false.
bool KLReportingHasFilter(const TKLReportingFilter &filter)
{
    return !filter.FilterProjectname.isEmpty() || !filter.FilterStatus.empty() || filter.FilterDate != klfdDateAll;
}

// ---- settings

quint32 KLReportingEncodeFilterStatus(const TFilterProjectStates &states)
{
    return KLEncodeProjectsFilterStatus(states);
}

TFilterProjectStates KLReportingDecodeFilterStatus(qint64 stored)
{
    return KLDecodeProjectsFilterStatus(stored);
}

namespace {

// Reads the settings keys with their defaults; a stored value that is no
// number gives the default.
class SettingsIn {
public:
    explicit SettingsIn(const TKLReportingSettingReader &read) : m_read(read) {}

    // Accepts the several forms a number may be stored in: integer kinds as they are, booleans as
    // 1 or 0, the rest through their text. So " 3 " gives 3, "True" gives 1, and "abc" or "2.5"
    // gives the default.
    qint64 integer(const char *key, qint64 def) const
    {
        const TVariant v = m_read(QString::fromLatin1(key), TVariant::fromInt64(def));
        if (v.isEmpty())
            return def;
        if (v.isIntegerKind())
            return v.toInt64();
        if (v.kind() == TVarKind::Boolean)
            return v.toBool() ? 1 : 0;
        bool ok = false;
        const QString text = v.toString().trimmed();
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        if (text.compare(u"true", Qt::CaseInsensitive) == 0)
            return 1;
        if (text.compare(u"false", Qt::CaseInsensitive) == 0)
            return 0;
        return def;
    }
    // Any non-zero value counts as on, so a stored 2 is true here but false through option().
    bool flag(const char *key, bool def) const { return integer(key, def ? 1 : 0) != 0; }
    // Option keys: on only when the stored value is 1.
    bool option(const char *key, bool def) const { return integer(key, def ? 1 : 0) == 1; }
    // Checks the stored number before the cast, so no value outside the enum gets into a state.
    // With six members, 5 is accepted, while 6 and -1 give the default.
    template <typename E>
    E ordinal(const char *key, E def) const
    {
        const qint64 v = integer(key, qint64(def));
        return v >= 0 && v < EnumCount<E> ? E(v) : def;
    }
    // "GroupBy": above the last member the last, below 0 the default.
    template <typename E>
    E clamped(const char *key, E def) const
    {
        const qint64 v = integer(key, qint64(def));
        if (v < 0)
            return def;
        // The minimum is taken in 64 bits, before the cast, so a very large stored number also
        // ends at the last member instead of wrapping round. With nine members, 25 becomes 8.
        return E(std::min<qint64>(v, EnumCount<E> - 1));
    }
    QString text(const char *key) const
    {
        const TVariant v = m_read(QString::fromLatin1(key), TVariant::fromUnicodeString(QString()));
        return v.isEmpty() ? QString() : v.toString();
    }
    // Read as text, so that a stored value that is no number keeps the default.
    TDateTime date(const char *key, TDateTime def) const
    {
        const TVariant v = m_read(QString::fromLatin1(key), TVariant::fromUnicodeString(QString()));
        if (v.isEmpty())
            return def;
        // A value stored as a number is taken directly as the day count; parsing is left to text
        // values.
        if (!v.isTextKind())
            return TDateTime(v.toDouble());
        bool ok = false;
        const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? TDateTime(d) : def;
    }

private:
    // Held by reference, so the reader has to outlive this object. The read functions keep it as a
    // local for the length of one call.
    const TKLReportingSettingReader &m_read;
};

// Writes the flag both ways. Excluding matters because the constructors switch many options on,
// and a stored "off" has to take them out again.
template <typename Set, typename E>
void setMember(Set &set, E member, bool on)
{
    if (on)
        set.include(member);
    else
        set.exclude(member);
}

void readChart(const SettingsIn &in, TKLReportingFilter &f)
{
    f.ChartMode = in.ordinal("ChartMode", klcmShowTimes);
    setMember(f.ChartOptions, klctShowLegend, in.flag("ShowChartLegend", true));
    setMember(f.ChartOptions, klctShow3D, in.flag("ShowChart3D", true));
}

// The filter keys from "FilterCurrency" up to "FilterAccountMode" (the project
// tree's time-entry state lies between them and the state filter).
void readFilters(const SettingsIn &in, TKLReportingFilter &f, TDateTime today)
{
    // 0 stands for no currency filter; the text functions below show a currency only for values
    // above 0.
    f.FilterCurrency = int(in.integer("FilterCurrency", 0));
    f.FilterProjectname = in.text("FilterText");
    f.FilterShowAllProjects = in.flag("FilterShowAllProjects", false);
    // Going through the setter derives the range of a preset from today, so a preset such as a
    // month moves along with the calendar instead of keeping stored dates.
    KLReportingSetFilterDate(f, in.ordinal("FilterDate", klfdDateAll), today);
    f.FilterProjectType_Nr = in.text("FilterProjecttype_Nr");
    f.FilterAccountMode = in.ordinal("FilterAccountMode", klfamAll);
}

// Has to run after readFilters, which sets FilterDate and the range used here as the fallback.
void readStatusAndRange(const SettingsIn &in, TKLReportingFilter &f)
{
    f.FilterStatus = KLReportingDecodeFilterStatus(in.integer("FilterStatus", 0));
    // Stored dates count only for a user-defined filter. For a preset they would overwrite the
    // range just worked out from today.
    if (f.FilterDate == klfdDateUserdefined) {
        f.FilterDateFrom = in.date("FilterDateFrom", f.FilterDateFrom);
        f.FilterDateTill = in.date("FilterDateTill", f.FilterDateTill);
    }
}

void readArchive(const SettingsIn &in, TKLReportingFilter &f)
{
    f.FilterBookingArchive = in.ordinal("FilterBookingArchive", klfbaAll);
    f.FilterBookingArchive_Nr = in.text("FilterBookingArchive_Nr");
}

} // namespace

// Changes only what has a settings key. The master keys, the user filter, the visibility mode and
// the remaining option bits keep the values the caller put into the state.
void KLReportingReadSettings(const TKLReportingSettingReader &read, TKLReportingState &s, TDateTime today)
{
    const SettingsIn in(read);
    readArchive(in, s);
    s.RoundMode = in.ordinal("RoundMode", rtsmNone);
    readChart(in, s);
    s.SumUpMode = in.ordinal("SumUpMode", klsurpProject);
    // Grouping is clamped, whereas SumUpMode falls back to its default: a number too high here
    // ends at the last member, not at "no grouping".
    s.GroupBy = in.clamped("GroupBy", klgbrpNone);
    s.GroupByProjecttype = in.flag("GroupByProjecttype", false);
    // These options go through option(), so a stored number other than 1 switches them off; a
    // missing key leaves them on.
    setMember(s.OptionsExt, kloerpDisplayTimesDecimal, in.option("DisplayTimesInDecimal", true));
    setMember(s.OptionsExt, kloerpShowClientNumbers, in.option("ShowClientNumbers", true));
    setMember(s.OptionsExt, kloerpShowProjectNumbers, in.option("ShowProjectNumbers", true));
    setMember(s.OptionsExt, kloerpSeperateItemsPerBillingUnit, in.option("SeperateItemsPerBillingUnit", true));
    setMember(s.OptionsExt, kloerpShowColorsGroupBy, in.option("ShowColorsGroupBy", true));
    setMember(s.OptionsExt, kloerpShowColorsSumBy, in.option("ShowColorsSumBy", true));
    readFilters(in, s, today);
    readStatusAndRange(in, s);
}

// Follows the project tree's reading, with its own enums for grouping and summing. Neither
// GroupByProjecttype nor the split by billing unit is read for this tree.
void KLReportingAnalyticsReadSettings(const TKLReportingSettingReader &read, TKLReportingAnalyticsState &s,
                                      TDateTime today)
{
    using O = TqvKLTreeReportingAnalysisOptionExt;
    const SettingsIn in(read);
    s.RoundMode = in.ordinal("RoundMode", rtsmNone);
    readChart(in, s);
    s.SumUpMode = in.ordinal("SumUpMode", klrpasuProject);
    s.GroupBy = in.clamped("GroupBy", klgbrpaNone);
    setMember(s.OptionsExt, O::kloerpOptionDisplayTimesDecimal, in.option("DisplayTimesInDecimal", true));
    setMember(s.OptionsExt, O::kloerpOptionShowClientNumbers, in.option("ShowClientNumbers", true));
    setMember(s.OptionsExt, O::kloerpOptionShowProjectNumbers, in.option("ShowProjectNumbers", true));
    // The one option that is off by default; a missing key also removes it from a state in which
    // it was on.
    setMember(s.OptionsExt, O::kloerpOptionUseEstimateOfTask, in.option("UseEstimateOfTask", false));
    setMember(s.OptionsExt, O::kloerpShowColorsGroupBy, in.option("ShowColorsGroupBy", true));
    setMember(s.OptionsExt, O::kloerpShowColorsSumBy, in.option("ShowColorsSumBy", true));
    readArchive(in, s);
    readFilters(in, s, today);
    s.FilterTimestampState = in.ordinal("FilterTimestampState", klfstsAll);
    readStatusAndRange(in, s);
}

namespace {

void writeInt(const TKLReportingSettingWriter &write, const char *key, int value)
{
    write(QString::fromLatin1(key), TVariant(value));
}
// Stored as a boolean, which SettingsIn::integer turns back into exactly 1 or 0, so both flag()
// and option() read it correctly.
void writeBool(const TKLReportingSettingWriter &write, const char *key, bool value)
{
    write(QString::fromLatin1(key), TVariant::fromBoolean(value));
}
void writeText(const TKLReportingSettingWriter &write, const char *key, const QString &value)
{
    write(QString::fromLatin1(key), TVariant::fromUnicodeString(value));
}

// "FilterBookingArchive", "FilterBookingArchive_Nr" and the three option keys
// both trees write first.
void writeHead(const TKLReportingSettingWriter &write, const TKLReportingFilter &f, bool decimal, bool clientNumbers,
               bool projectNumbers)
{
    writeInt(write, "FilterBookingArchive", int(f.FilterBookingArchive));
    writeText(write, "FilterBookingArchive_Nr", f.FilterBookingArchive_Nr);
    writeBool(write, "DisplayTimesInDecimal", decimal);
    writeBool(write, "ShowClientNumbers", clientNumbers);
    writeBool(write, "ShowProjectNumbers", projectNumbers);
}

void writeFilters(const TKLReportingSettingWriter &write, const TKLReportingFilter &f)
{
    writeInt(write, "FilterCurrency", f.FilterCurrency);
    writeText(write, "FilterText", f.FilterProjectname);
    writeBool(write, "FilterShowAllProjects", f.FilterShowAllProjects);
    // The preset is written by its ordinal, so reordering the enum would change the meaning of
    // settings already stored. The same holds for the other enum values written as integers.
    writeInt(write, "FilterDate", int(f.FilterDate));
    writeText(write, "FilterProjecttype_Nr", f.FilterProjectType_Nr);
    writeInt(write, "FilterAccountMode", int(f.FilterAccountMode));
}

void writeChartOptions(const TKLReportingSettingWriter &write, const TKLReportingFilter &f)
{
    writeBool(write, "ShowChartLegend", f.ChartOptions.contains(klctShowLegend));
    writeBool(write, "ShowChart3D", f.ChartOptions.contains(klctShow3D));
}

void writeStatusAndRange(const TKLReportingSettingWriter &write, const TKLReportingFilter &f)
{
    writeInt(write, "FilterStatus", int(KLReportingEncodeFilterStatus(f.FilterStatus)));
    // Presets write 0 for both ends, since their range is derived again when read; real dates are
    // kept for the user-defined range alone.
    const bool own = f.FilterDate == klfdDateUserdefined;
    write(QStringLiteral("FilterDateFrom"), TVariant::fromDouble(own ? double(f.FilterDateFrom) : 0.0));
    write(QStringLiteral("FilterDateTill"), TVariant::fromDouble(own ? double(f.FilterDateTill) : 0.0));
}

} // namespace

// Both trees use the same key names with different enums: "GroupBy" 2 is "Hauptprojekt" here but
// "Projekt" in the analytics tree. The writer has to keep their settings apart.
void KLReportingWriteSettings(const TKLReportingSettingWriter &write, const TKLReportingState &s)
{
    writeHead(write, s, s.has(kloerpDisplayTimesDecimal), s.has(kloerpShowClientNumbers),
              s.has(kloerpShowProjectNumbers));
    writeBool(write, "SeperateItemsPerBillingUnit", s.has(kloerpSeperateItemsPerBillingUnit));
    writeBool(write, "ShowColorsGroupBy", s.has(kloerpShowColorsGroupBy));
    writeBool(write, "ShowColorsSumBy", s.has(kloerpShowColorsSumBy));
    writeFilters(write, s);
    writeInt(write, "RoundMode", int(s.RoundMode));
    writeInt(write, "SumUpMode", int(s.SumUpMode));
    writeInt(write, "GroupBy", int(s.GroupBy));
    writeBool(write, "GroupByProjecttype", s.GroupByProjecttype);
    writeInt(write, "ChartMode", int(s.ChartMode));
    writeChartOptions(write, s);
    writeStatusAndRange(write, s);
}

// "UseEstimateOfTask" and "FilterTimestampState" are written for this tree only. A new setting
// needs the same key here and in KLReportingAnalyticsReadSettings, or it is lost on the next load.
void KLReportingAnalyticsWriteSettings(const TKLReportingSettingWriter &write, const TKLReportingAnalyticsState &s)
{
    using O = TqvKLTreeReportingAnalysisOptionExt;
    writeHead(write, s, s.has(O::kloerpOptionDisplayTimesDecimal), s.has(O::kloerpOptionShowClientNumbers),
              s.has(O::kloerpOptionShowProjectNumbers));
    writeBool(write, "UseEstimateOfTask", s.has(O::kloerpOptionUseEstimateOfTask));
    writeBool(write, "ShowColorsGroupBy", s.has(O::kloerpShowColorsGroupBy));
    writeBool(write, "ShowColorsSumBy", s.has(O::kloerpShowColorsSumBy));
    writeFilters(write, s);
    writeInt(write, "FilterTimestampState", int(s.FilterTimestampState));
    writeInt(write, "ChartMode", int(s.ChartMode));
    writeInt(write, "RoundMode", int(s.RoundMode));
    writeInt(write, "SumUpMode", int(s.SumUpMode));
    writeInt(write, "GroupBy", int(s.GroupBy));
    writeChartOptions(write, s);
    writeStatusAndRange(write, s);
}

// ---- texts

namespace {

QString translated(const char *utf8) { return KLTranslateBusinessTerms(QString::fromUtf8(utf8)); }

// The call also reports whether the field is visible, but that is ignored here: the caption is
// returned either way.
QString userfieldCaption(const QStringList &captions, int n)
{
    QString caption;
    bool visible = true;
    KLGetUserfieldCaptionEx(captions, n, caption, visible);
    return KLTranslateBusinessTerms(caption);
}

} // namespace

QString KLReportingGroupByText(TqvKLTreeReportingGroupBy groupBy, const QStringList &userfieldCaptions)
{
    // Indexed by the enum value, so the order has to follow the enum. The empty entry at 0 is "no
    // grouping".
    static const char *const captions[] = {"", "Kunde", "Hauptprojekt", "Projekt", "Aufgabe", "Mitarbeiter", "Monat",
                                           "Jahr", "Woche", "Währung", "Hauptarbeitsgruppe", "Tätigkeit",
                                           "Preisgruppe", "Verantwortlicher", "Ort", "Arbeitsbereich", "Arbeitsgang"};
    // Must come before the array access, because user-defined groupings lie past the last caption.
    // The array ends at 16, so value 17 gives user field 1.
    if (groupBy >= klgbrpUserdef1)
        return userfieldCaption(userfieldCaptions, int(groupBy) - 16);
    return translated(captions[groupBy]);
}

QString KLReportingSumupModeText(TqvKLTreeReportingSumUpMode mode)
{
    static const char *const captions[] = {"Kunde", "Hauptprojekt", "Projekt", "Aufgabe", "Projekttyp", "Tag",
                                           "Woche", "Monat", "Jahr", "Mitarbeiter", "Abr.modus", "Zeitst.status",
                                           "Hauptarbeitsgruppe", "Tätigkeit", "Preisgruppe", "Ort", "Arbeitsbereich",
                                           "Arbeitsgang"};
    // A value beyond the enum gives an empty text instead of reading past the array.
    return mode < EnumCount<TqvKLTreeReportingSumUpMode> ? translated(captions[mode]) : QString();
}

QString KLReportingAnalyticsGroupByText(TqvKLTreeReportingAnalysisGroupBy groupBy, const QStringList &userfieldCaptions)
{
    static const char *const captions[] = {"", "Kunde", "Projekt", "Hauptprojekt", "Tätigkeit", "Preisgruppe",
                                           "Hauptarbeitsgruppe", "Arbeitsbereich", "Arbeitsgang"};
    // Same scheme with a shorter array: the captions end at 8, so value 9 gives user field 1.
    if (groupBy >= klgbrpaUserdef1)
        return userfieldCaption(userfieldCaptions, int(groupBy) - 8);
    return translated(captions[groupBy]);
}

QString KLReportingAnalyticsSumupModeText(TqvKLTreeReportingAnalysisSumUpMode mode)
{
    // The blank at 3 is a mode without a caption. It has to stay, since it keeps "Arbeitsbereich"
    // at 4 and "Arbeitsgang" at 5.
    static const char *const captions[] = {"Kunde", "Hauptprojekt", "Projekt", "", "Arbeitsbereich", "Arbeitsgang"};
    return mode < EnumCount<TqvKLTreeReportingAnalysisSumUpMode> ? translated(captions[mode]) : QString();
}

QString KLReportingFilterStatusText(const TFilterProjectStates &states) { return KLProjectsFilterStatusText(states); }

QString KLReportingFilterAccountmodeText(TFilterAccountmodes mode) { return KLProjectsFilterAccountmodeText(mode); }

// klfstsAll gives an empty text, which KLReportingFilterTextSimple takes as "no piece to show".
QString KLReportingFilterTimestampStateText(TqvKLTreeTimestampsFilterStatus state)
{
    switch (state) {
    case klfstsNotAccountable: return QStringLiteral("Nicht zu verrechnen");
    case klfstsNotAccounted: return QStringLiteral("Noch nicht verrechnet");
    case klfstsAccounted: return QStringLiteral("Bereits verrechnet");
    case klfstsAll: break;
    }
    return QString();
}

QString KLReportingFilterCurrencyText(int lcid) { return lcid > 0 ? GetCurrencySymbol(lcid) : QString(); }

QString KLReportingFilterDateText(const TKLReportingFilter &f)
{
    // With a particular booking archive chosen, the date filter is not mentioned at all.
    if (!f.FilterBookingArchive_Nr.isEmpty())
        return QString();
    return KLGetFilterDateText(f.FilterDate, f.FilterDateFrom, f.FilterDateTill);
}

// Picks one of three texts: none for a chosen booking archive, the labelled filter range while the
// date filter is shown, otherwise the span of the time entries passed in.
QString KLReportingAnalyticsFilterDateText(const TKLReportingAnalyticsState &s, TDateTime minTimestamp,
                                           TDateTime maxTimestamp)
{
    if (!s.FilterBookingArchive_Nr.isEmpty())
        return QString();
    if (s.has(TqvKLTreeReportingAnalysisOptionExt::kloerpShowFilterDate)) {
        // One ended state in the filter is enough to change the label. A filter on klpsReleased
        // gives "Erfassungsende: ...", an empty state filter gives "Projekt erstellt: ...".
        const bool ended = s.FilterStatus.contains(klpsClosed) || s.FilterStatus.contains(klpsBilled) ||
                           s.FilterStatus.contains(klpsReleased);
        return (ended ? QStringLiteral("Erfassungsende") : QStringLiteral("Projekt erstellt")) + QStringLiteral(": ") +
               KLGetFilterDateText(s.FilterDate, s.FilterDateFrom, s.FilterDateTill);
    }
    // A maximum of 0 is taken as no span to show, which avoids printing the zero date.
    if (double(maxTimestamp) == 0)
        return QString();
    return DateToStr(minTimestamp) + QStringLiteral(" - ") + DateToStr(maxTimestamp);
}

// Joins the pieces in a fixed order: master, user, date, states, account mode, time-entry state,
// currency. The caller passes the date text because the two trees build it differently.
QString KLReportingFilterTextSimple(const TKLReportingFilter &f, bool projectTree, const QString &dateText,
                                    const TKLReportingNames &names)
{
    // The name lookups are optional; one that is not set gives an empty text instead of a call
    // through an empty function.
    const auto call = [](const auto &fn, const QString &key) { return fn ? fn(key) : QString(); };
    const auto master = [&](const QString &name) {
        return projectTree ? name : QStringLiteral(" [") + name + u']';
    };
    QString text;
    // The project tree takes any non-empty key as a project, while the analytics tree asks
    // IsGUIDSet. Only one master is named: project before client before workgroup.
    const bool projectSet = projectTree ? !f.MasterProject_Nr.isEmpty() : IsGUIDSet(f.MasterProject_Nr);
    if (projectSet)
        text = master(call(names.projectText, f.MasterProject_Nr));
    else if (!f.MasterClient_Nr.isEmpty())
        text = master(call(names.clientName, f.MasterClient_Nr));
    else if (!f.MasterWorkgroup_Nr.isEmpty())
        text = master(call(names.workgroupName, f.MasterWorkgroup_Nr));

    // In single-user mode the user part is left out. Otherwise a chosen user wins over the
    // visibility mode; the workgroups text is inserted as it comes, without added brackets.
    if (!names.singleUser) {
        QString piece;
        if (!f.FilterUser_Nr.isEmpty())
            piece = u'[' + call(names.userNames, f.FilterUser_Nr) + u']';
        else if (f.Visibilitymode == klvmWorkgroup)
            piece = names.userWorkgroupsText ? names.userWorkgroupsText() : QString();
        else if (f.Visibilitymode == klvmInChargeOfProject)
            piece = u'[' + KLTranslateBusinessTerms(QStringLiteral("Projektmitarbeiter")) + u']';
        if (!piece.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + piece;
    }

    for (const QString &part : {dateText, KLReportingFilterStatusText(f.FilterStatus),
                                KLReportingFilterAccountmodeText(f.FilterAccountMode),
                                KLReportingFilterTimestampStateText(f.FilterTimestampState)})
        if (!part.isEmpty())
            text += QStringLiteral(" [") + part + u']';
    // The LCID only decides whether a currency is shown; the text itself comes from
    // names.currencyText.
    if (f.FilterCurrency > 0)
        text += QStringLiteral(" [") + names.currencyText + u']';
    // Pieces bring their own leading blank, so a text starting with one has to be trimmed: "
    // [Bereits verrechnet]" becomes "[Bereits verrechnet]".
    return text.trimmed();
}

} // namespace kl
