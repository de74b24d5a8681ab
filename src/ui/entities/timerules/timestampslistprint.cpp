/*
 * Prepares the printed time list: plain rows, columns, cell texts, groups and sums, plus the
 * report options offered before printing. KLTimestampsPrintRows copies the data set, and
 * KLTimestampsPrintModel then picks the columns, renders the cells and cuts the rows into user and
 * group blocks while adding up their sums. Groups are found by comparing neighbouring rows, so the
 * rows must arrive sorted by user (when grouped by user) and grouping. The settings are passed to
 * the functions that need them, so cells, captions and sums follow the same choices.
 */
#include "timestampslistprint.h"
#include "klrtftext.h"

#include "timestampscells.h"

#include "currencies.h"
#include "enumcaptions.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "timetexts.h"
#include "usernames.h"

namespace kl {

namespace {

// Slots of the optional report parameters. KLTimestampsReportOptions fills them and the small
// readers below it fetch them by the same constants, so two parameters must not share a slot.
constexpr int kClientNumbers = 0, kProjectNumbers = 1, kTaskNumbers = 2, kDescription = 3, kNewPage = 4, kColors = 5;
// Longest group text in characters. Keys and captions both cut at this length, so two comments
// that differ only from character 81 on fall into one group with one caption.
constexpr int kCut = 80;

// The "name" caption of a grouping by a text field.
QString textCaption(const QString &value, const char *none)
{
    return value.isEmpty() ? QString::fromUtf8(none) : value.left(kCut);
}

// Leaves out a client or main project name that the report header already carries, so it is not
// repeated in each row. Without withProject, as for the parent project grouping, the project's own
// name and number are blank and the main project remains. A number that is not to be shown is
// passed as 0 or an empty text.
QString projectCaption(const TKLTimestampsPrintRow &row, const TKLTimestampsPrintSettings &s, bool withProject)
{
    const QString client = row.clientname == s.headerClientName ? QString() : row.clientname;
    const QString main = row.mainprojectname == s.headerProjectText ? QString() : row.mainprojectname;
    return KLBuildProjectname(client, main, withProject ? row.projectname : QString(),
                              withProject && s.showProjectNumbers ? row.projectnumber : QString(),
                              s.showClientNumbers ? row.clientnumber : 0,
                              s.showProjectNumbers ? row.mainprojectnumber : QString());
}

QString timeText(TDateTime value, const TKLTimestampsPrintSettings &s)
{
    // Tested before the zero check, so an entry without an end prints "xx:xx" as well and looks no
    // different from a finished one.
    if (s.anonymousUsers)
        return QStringLiteral("xx:xx");
    if (value == 0)
        return {};
    return FormatDateTime(s.amPm ? QStringLiteral("hh:nn AM/PM") : QStringLiteral("hh:nn"), value);
}

// The ISO week of the date and the week-based year it belongs to.
int isoWeek(TDateTime date, int &isoYear)
{
    // The week-based year can differ from the calendar year: 30 December 2024 lies in week 1 of
    // 2025. Key and caption must both use this year, or the days around New Year would land in the
    // wrong week group.
    return date.toQDateTime().date().weekNumber(&isoYear);
}

int fieldIndex(TKLExportRows &set, const char *name) { return set.FindField(QLatin1String(name)); }

} // namespace

std::vector<TKLTimestampsPrintRow> KLTimestampsPrintRows(TKLExportRows &set)
{
    // Field positions are looked up once, before the loop, instead of by name for each row.
    const auto f = [&](const char *name) { return fieldIndex(set, name); };
    const int user_nr = f("user_nr"), username = f("username"), itemdate = f("itemdate"), from = f("fromtime"),
              till = f("tilltime"), minutes = f("MinutesNeeded"), pause = f("MinutesPause"),
              intern = f("PriceIntern"), extern_ = f("PriceExtern"), perUnit = f("PricePerBillingUnitExtern"),
              unit = f("BillingUnit"), lcid = f("currency_lcid"), accountmode = f("accountmode"),
              state = f("timestampstate"), client_nr = f("client_nr"), clientname = f("clientname"),
              clientnumber = f("clientnumber"), client_color = f("client_color"), project_nr = f("project_nr"),
              parent = f("parent_project_nr"), projectname = f("projectname"), projectnumber = f("projectnumber"),
              mainprojectname = f("mainprojectname"), mainprojectnumber = f("mainprojectnumber"),
              project_color = f("project_color"), projecttypename = f("projecttypename"), todo_nr = f("todo_nr"),
              todosubject = f("todosubject"), todonumber = f("todonumber"), comment = f("comment"),
              location = f("location"), activity = f("activityname"), pricegroup = f("Pricegroupname"),
              pricetable = f("Pricetablename"), projectitem_nr = f("projectitem_nr"),
              projectitemname = f("projectitemname"), invoiceitem_nr = f("invoiceitem_nr"),
              invoicenumber = f("invoicenumber"), invoicedate = f("invoicedate");
    // A negative position, meaning the set lacks the field, reads as an empty text or 0. Null
    // numbers, dates and amounts become 0 too, so the code further down cannot tell null from a
    // real zero; a task number of 0, for example, is taken as no task.
    const auto s = [&](int i) { return i < 0 ? QString() : set.AsString(i); };
    const auto n = [&](int i) { return i < 0 || set.IsNull(i) ? 0 : set.AsInteger(i); };
    const auto d = [&](int i) { return i < 0 || set.IsNull(i) ? TDateTime(0) : set.AsDateTime(i); };
    const auto c = [&](int i) { return i < 0 || set.IsNull(i) ? Currency(0) : set.AsCurrency(i); };
    std::vector<TKLTimestampsPrintRow> rows;
    // Moves the set's own cursor from the first row to the end and does not put it back.
    for (set.First(); !set.Eof(); set.Next()) {
        TKLTimestampsPrintRow r;
        r.user_nr = s(user_nr);
        r.username = s(username);
        r.itemdate = d(itemdate);
        r.FromTime = d(from);
        r.TillTime = d(till);
        r.MinutesNeeded = n(minutes);
        r.MinutesPause = n(pause);
        r.PriceIntern = c(intern);
        r.PriceExtern = c(extern_);
        r.PricePerBillingUnitExtern = c(perUnit);
        r.Billingunit = n(unit);
        r.currency_lcid = n(lcid);
        r.accountmode = n(accountmode);
        r.timestampstate = n(state);
        r.client_nr = s(client_nr);
        r.clientname = s(clientname);
        r.clientnumber = n(clientnumber);
        r.client_color = n(client_color);
        r.project_nr = s(project_nr);
        r.parent_project_nr = s(parent);
        r.projectname = s(projectname);
        r.projectnumber = s(projectnumber);
        r.mainprojectname = s(mainprojectname);
        r.mainprojectnumber = s(mainprojectnumber);
        r.project_color = n(project_color);
        r.projecttypename = s(projecttypename);
        r.todo_nr = s(todo_nr);
        r.todosubject = s(todosubject);
        r.todonumber = n(todonumber);
        // Turned into plain text here, ahead of everything that uses it, so that cells, group keys
        // and captions see the same text and the cut to 80 characters counts visible text.
        r.comment = KLCommentPlainText(s(comment));
        r.location = s(location);
        r.activityname = s(activity);
        r.pricegroupname = s(pricegroup);
        r.pricetablename = s(pricetable);
        r.projectitem_nr = s(projectitem_nr);
        r.projectitemname = s(projectitemname);
        r.invoiceitem_nr = s(invoiceitem_nr);
        r.invoicenumber = s(invoicenumber);
        r.invoicedate = d(invoicedate);
        rows.push_back(std::move(r));
    }
    return rows;
}

// ---- the options

TKLReportOptions KLTimestampsReportOptions(const TKLTimestampsOptionsInput &in)
{
    // Initialize comes first because the lines below change only some of the options; the others,
    // such as the orientation when it is not set to landscape, stay as it left them.
    TKLReportOptions o;
    o.Initialize();
    o.reporttitle = QStringLiteral("Erfasste Zeiten");
    o.templatename = in.printTemplate;
    o.showheader = true;
    // These three flags are set when the report has no single user filter, client or project to
    // name, or when the list currently ignores that master.
    o.hideshowheaderusername = !in.userFilter || in.ignoreUserMaster;
    o.hideshowheaderclientname = !in.masterClient || in.ignoreClientMaster;
    o.hideshowheaderprojectname = !in.masterProject || in.ignoreProjectMaster;
    // Needs both conditions: with no dates but also no booking archive filter, the flag stays off.
    o.hideshowheaderdaterange = in.datesZero && in.bookingArchiveFilter;
    // The form of the date range follows the kind of period: last month gives drdmMonthYear, last
    // week drdmCalenderWeek. A period without a case of its own gets drdmStandard.
    switch (in.filterDate) {
    case klfdDateToday:
    case klfdDateYesterday: o.daterangedisplaymode = drdmDayOfWeek; break;
    case klfdDateThisWeek:
    case klfdDateLastWeek: o.daterangedisplaymode = drdmCalenderWeek; break;
    case klfdDateThisMonth:
    case klfdDateLastMonth: o.daterangedisplaymode = drdmMonthYear; break;
    case klfdDateThisYear:
    case klfdDateLastYear: o.daterangedisplaymode = drdmYear; break;
    default: o.daterangedisplaymode = drdmStandard; break;
    }
    o.daterangedisplaymodecanchange = true;
    o.canchangefontsize = true;
    if (in.commentAndProjectShown)
        o.orientation = poLandscape;
    KLOfferReportParameter(o, kClientNumbers, in.clientsModule, "Kundennummern anzeigen", true);
    KLOfferReportParameter(o, kProjectNumbers, true, "Projektnummern anzeigen", true);
    KLOfferReportParameter(o, kTaskNumbers, in.tasksModule && in.taskShownOrGrouped, "Aufgabennummern anzeigen", true);
    // The description belongs to one project, so the choice appears only when the list has a
    // project master.
    if (in.masterProject)
        KLOfferReportParameter(o, kDescription, true, "Feld \"Beschreibung\" in Reportkopf drucken", true);
    KLOfferReportParameter(o, kNewPage, in.grouped, "Neue Seite pro Gruppe anfangen", false);
    KLOfferReportParameter(o, kColors, true, "Kunden-/Projektfarben drucken", true);
    return o;
}

// A parameter not offered keeps its preset value.
bool KLTimestampsShowClientNumbers(const TKLReportOptions &o)
{
    return o.arrOptionalParameterValue[kClientNumbers].toBool();
}
bool KLTimestampsShowProjectNumbers(const TKLReportOptions &o)
{
    return o.arrOptionalParameterValue[kProjectNumbers].toBool();
}
bool KLTimestampsShowTaskNumbers(const TKLReportOptions &o) { return o.arrOptionalParameterValue[kTaskNumbers].toBool(); }
// Asked through KLReportParameterOn and not from the raw value, as is the page break below; these
// two parameters depend on a project master and on a grouping.
bool KLTimestampsPrintDescription(const TKLReportOptions &o) { return KLReportParameterOn(o, kDescription); }
bool KLTimestampsNewPagePerGroup(const TKLReportOptions &o) { return KLReportParameterOn(o, kNewPage); }
bool KLTimestampsPrintColors(const TKLReportOptions &o) { return o.arrOptionalParameterValue[kColors].toBool(); }

// ---- the columns

QList<TKLTimestampsPrintColumn> KLTimestampsPrintColumns(const QList<TKLTimestampsShownColumn> &shown,
                                                        const TKLTimestampsPrintSettings &s)
{
    QList<TKLTimestampsPrintColumn> out;
    // Collects one output column. Widths are in centimetres, and sum names the total printed under
    // the column, with kltpsNone for columns that have none.
    const auto add = [&](int column, int kind, const QString &caption, double width, const char *name,
                         bool right = false, bool text = false, TKLTimestampsPrintSum sum = kltpsNone) {
        TKLTimestampsPrintColumn c;
        c.column = column;
        c.kind = kind;
        c.caption = caption;
        c.widthCm = width;
        c.name = QString::fromLatin1(name);
        c.rightAligned = right;
        c.textColumn = text;
        c.sum = sum;
        out << c;
    };
    bool dateShown = false;
    for (const TKLTimestampsShownColumn &sc : shown) {
        const QString &cap = sc.caption;
        switch (sc.column) {
        case kltciDate:
            // One list column becomes up to three printed ones, told apart by kind: 0 date, 1
            // start, 2 end. Grouped by date, the date is already in the group caption and its
            // column is dropped. With any rounding mode the start stays and the end is left out.
            if (s.groupBy != klgbtsDate) {
                add(kltciDate, 0, QStringLiteral("Datum"), 2.3, "memDate");
                dateShown = true;
            }
            if (!s.showDateOnly) {
                add(kltciDate, 1, QStringLiteral("Von"), s.amPm ? 2.2 : 1.8, "memFromTime");
                if (s.roundMode == rtsmNone)
                    add(kltciDate, 2, QStringLiteral("Bis"), s.amPm ? 1.3 : 1.0, "memTillTime", true);
            }
            break;
        // The width depends on the order of the shown columns: 2.2 cm applies only if the date
        // column was added earlier in this loop, otherwise 2.5 cm.
        case kltciMinutes: add(sc.column, 0, cap, dateShown ? 2.2 : 2.5, "memMinutesNeeded", true, false, kltpsMinutes); break;
        case kltciMinutesPause: add(sc.column, 0, cap, 2.2, "memMinutesPause", true, false, kltpsPause); break;
        case kltciPriceIntern: add(sc.column, 0, cap, 2.2, "memPriceIntern", true, false, kltpsPriceIntern); break;
        case kltciPriceExtern: add(sc.column, 0, cap, 2.6, "memPriceExtern", true, false, kltpsPriceExtern); break;
        case kltciPricePerUnitExtern: add(sc.column, 0, cap, 2.1, "memPricePerUnitExtern", true); break;
        case kltciBillingUnit: add(sc.column, 0, cap, 2.1, "memBillingUnit", true); break;
        case kltciTimestampState: add(sc.column, 0, cap, 3.0, "memTimestampstate"); break;
        case kltciUsername:
            // With exactly one filtered user the column would repeat the same name in each row. A
            // count of 0 means no such restriction here, so the column stays.
            if (!s.groupByUser && s.filterUserCount != 1)
                add(sc.column, 0, cap, 3.0, "memUsername");
            break;
        case kltciProjectname:
            if (s.groupBy != klgbtsProject && s.groupBy != klgbtsParentProject)
                add(sc.column, 0, cap, 6.0, "memProjectname");
            break;
        case kltciTodoSubject:
            if (s.groupBy != klgbtsTodo)
                add(sc.column, 0, cap, 5.0, "memTodoSubject", false, true);
            break;
        case kltciComment: add(sc.column, 0, cap, 6.0, "memComment", false, true); break;
        case kltciLocation: add(sc.column, 0, cap, 3.0, "memLocation", false, true); break;
        case kltciActivity: add(sc.column, 0, cap, 1.5, "memActivity", false, true); break;
        case kltciPricegroupname: add(sc.column, 0, cap, 2.5, "memPricegroupname", false, true); break;
        case kltciPricetablename: add(sc.column, 0, cap, 2.5, "memPricetablename", false, true); break;
        case kltciProjectnumber: add(sc.column, 0, cap, 2.5, "memProjectnumber", false, true); break;
        default: break;
        }
    }
    return out;
}

// Zero prints as blank, in cells and in sums alike. Without the list's options button the standard
// time text is used; with it, the list's choice between decimal and hour-minute form decides.
QString KLTimestampsPrintDuration(int minutes, const TKLTimestampsPrintSettings &s)
{
    if (minutes == 0)
        return {};
    if (!s.listOptionsButton)
        return KLMinutesToTimeString(minutes);
    return s.listDecimal ? KLMinutesToTimeStringDecimal(minutes, false, s.decimals, s.decimals)
                         : KLMinutesToHourMinuteText(minutes);
}

QString KLTimestampsPrintAmount(Currency amount, int lcid)
{
    if (amount == 0)
        return {};
    // A currency id that yields no symbol prints as a bare number with two decimals, so no wrong
    // currency appears beside it. Id 0 is not caught here and goes on to FormatCurrencyLCID.
    if (lcid != 0 && GetCurrencyIntlSymbol(lcid).isEmpty())
        return FormatFloat(QStringLiteral("#,##0.00"), CurrencyToDouble(amount));
    return FormatCurrencyLCID(lcid, 2, true, amount);
}

// Different ids can stand for one currency, as with two countries that both use the euro, so the
// currency codes are compared when the ids differ. An id without a code matches only itself.
bool KLTimestampsSameCurrency(int a, int b)
{
    if (a == b)
        return true;
    const QString codeA = GetCurrencyIntlSymbol(a), codeB = GetCurrencyIntlSymbol(b);
    return !codeA.isEmpty() && codeA == codeB;
}

// Internal prices use the system currency, while external prices and unit prices use the currency
// stored with the row. The date column is read by kind, matching the three columns made in
// KLTimestampsPrintColumns. A billing unit of 15 prints as "15min".
QString KLTimestampsPrintCell(const TKLTimestampsPrintRow &r, const TKLTimestampsPrintColumn &c,
                              const TKLTimestampsPrintSettings &s)
{
    switch (c.column) {
    case kltciDate:
        if (c.kind == 0)
            return r.FromTime == 0 ? QString() : DateToStr(r.FromTime);
        return timeText(c.kind == 1 ? r.FromTime : r.TillTime, s);
    case kltciMinutes: return KLTimestampsPrintDuration(r.MinutesNeeded, s);
    case kltciMinutesPause: return KLTimestampsPrintDuration(r.MinutesPause, s);
    case kltciPriceIntern: return KLTimestampsPrintAmount(r.PriceIntern, s.systemCurrency);
    case kltciPriceExtern: return KLTimestampsPrintAmount(r.PriceExtern, r.currency_lcid);
    case kltciPricePerUnitExtern: return KLTimestampsPrintAmount(r.PricePerBillingUnitExtern, r.currency_lcid);
    case kltciBillingUnit: return r.Billingunit == 0 ? QString() : QStringLiteral("%1min").arg(r.Billingunit);
    case kltciTimestampState: return KLGetTimestampStateText(quint8(r.timestampstate));
    case kltciUsername: return r.username;
    case kltciProjectname: return projectCaption(r, s, true);
    case kltciTodoSubject:
        // The number decides whether there is a task, not the subject. Task 12 with subject "Test"
        // prints as "[12] Test" when task numbers are on.
        if (r.todonumber == 0)
            return {};
        return s.showTaskNumbers ? QStringLiteral("[%1] %2").arg(r.todonumber).arg(r.todosubject) : r.todosubject;
    case kltciComment: return r.comment;
    case kltciLocation: return r.location;
    case kltciActivity: return r.activityname;
    case kltciPricegroupname: return r.pricegroupname;
    case kltciPricetablename: return r.pricetablename;
    case kltciProjectnumber: return r.projectnumber;
    default: return {};
    }
}

// ---- groups

QString KLTimestampsPrintGroupKey(const TKLTimestampsPrintRow &r, TqvKLTreeTimestampsGroupBy groupBy)
{
    switch (groupBy) {
    case klgbtsProject: return r.project_nr.toUpper();
    case klgbtsParentProject: return r.parent_project_nr.toUpper();
    case klgbtsWeek: {
        int isoYear = 0;
        const int week = isoWeek(r.itemdate, isoYear);
        // Year and number are packed into one value so that equal weeks or months of different
        // years stay apart: week 1 of 2025 gives 202501, March 2024 gives 202403.
        return QString::number(isoYear * 100 + week);
    }
    case klgbtsMonth: return QString::number(YearOf(r.itemdate) * 100 + DecodeDate(r.itemdate).month);
    case klgbtsYear: return QString::number(YearOf(r.itemdate));
    case klgbtsComment: return r.comment.left(kCut).toUpper();
    case klgbtsTodo: return r.todo_nr.toUpper();
    case klgbtsLocation: return r.location.left(kCut).toUpper();
    case klgbtsInvoiceitem: return r.invoiceitem_nr.toUpper();
    case klgbtsProjectitem: return r.projectitem_nr.toUpper();
    case klgbtsClient: return r.client_nr.toUpper();
    case klgbtsActivity: return r.activityname.left(kCut).toUpper();
    case klgbtsPricegroup: return r.pricegroupname.left(kCut).toUpper();
    case klgbtsTimestampState: return QString::number(r.timestampstate);
    case klgbtsProjecttype: return r.projecttypename.left(kCut).toUpper();
    case klgbtsNone:
    case klgbtsDate:
    case klgbtsWorkarea:
    // The groupings without a key of their own share the day as key, and
    // KLTimestampsPrintGroupCaption gives them the long date; the two lists of cases must stay
    // alike. The time of day is cut off, so all entries of one day match.
    case klgbtsWorkprocess: return QString::number(qint64(DateOf(r.itemdate)));
    }
    return {};
}

// Taken from the first row of a group and shown for the whole group, so it should depend on
// nothing that varies among rows with the same key. Missing values get a text of their own in
// place of a blank heading.
QString KLTimestampsPrintGroupCaption(const TKLTimestampsPrintRow &r, const TKLTimestampsPrintSettings &s)
{
    switch (s.groupBy) {
    case klgbtsProject: return projectCaption(r, s, true);
    case klgbtsParentProject: return projectCaption(r, s, false);
    case klgbtsWeek: {
        int isoYear = 0;
        const int week = isoWeek(r.itemdate, isoYear);
        return QStringLiteral("KW %1 / %2").arg(week).arg(isoYear);
    }
    case klgbtsMonth: return FormatDateTime(QStringLiteral("mmmm yyyy"), r.itemdate);
    case klgbtsYear: return FormatDateTime(QStringLiteral("yyyy"), r.itemdate);
    case klgbtsComment: return r.comment.left(kCut);
    case klgbtsTodo:
        if (r.todonumber == 0)
            return QStringLiteral("< ohne Aufgabe >");
        return s.showTaskNumbers ? QStringLiteral("[%1] %2").arg(r.todonumber).arg(r.todosubject.left(kCut))
                                 : r.todosubject.left(kCut);
    case klgbtsLocation: return textCaption(r.location, "Ohne Ort");
    case klgbtsInvoiceitem:
        if (r.invoiceitem_nr.isEmpty() || r.invoicenumber.isEmpty())
            return QStringLiteral("keine Rechnung");
        // Both values are filled in by a single arg call, so a "%2" inside an invoice number would
        // stay plain text and not be replaced by the date.
        return QStringLiteral("Rechnung: [%1] %2").arg(r.invoicenumber, DateToStr(r.invoicedate));
    case klgbtsProjectitem:
        return r.projectitem_nr.isEmpty() ? QStringLiteral("keine Projektleistung")
                                          : QStringLiteral("Leistung: ") + r.projectitemname;
    case klgbtsClient:
        return r.clientname.isEmpty() ? QStringLiteral("< ohne Kunde >")
                                      : KLBuildClientname(r.clientname, s.showClientNumbers ? r.clientnumber : 0);
    case klgbtsActivity: return textCaption(r.activityname, "Ohne Tätigkeit");
    case klgbtsPricegroup: return textCaption(r.pricegroupname, "< ohne Preisgruppe >");
    case klgbtsTimestampState: return KLGetTimestampStateText(quint8(r.timestampstate));
    case klgbtsProjecttype: return textCaption(r.projecttypename, "< ohne Projekttyp >");
    case klgbtsNone:
    case klgbtsDate:
    case klgbtsWorkarea:
    case klgbtsWorkprocess: return FormatDateTime(FormatSettings().LongDateFormat, r.itemdate);
    }
    return {};
}

QString KLTimestampsPrintUserCaption(const TKLTimestampsPrintRow &r, const TKLTimestampsPrintSettings &s)
{
    // Anonymous captions do not depend on the row. The user blocks still stay separate, because
    // the model compares user_nr and not the caption.
    return s.anonymousUsers ? KLGetAnonymousUsername(QStringLiteral("Mitarbeiter"), -1) : r.username;
}

void TKLTimestampsPrintSums::add(const TKLTimestampsPrintRow &r)
{
    // Minutes count only with an accountmode above 0, while pause and prices count for each row.
    // Entries of 60 minutes with mode 0 and 30 minutes with mode 1 sum to 30, so the total can be
    // lower than the printed column suggests.
    if (r.accountmode > 0)
        minutes += r.MinutesNeeded;
    pause += r.MinutesPause;
    priceIntern += r.PriceIntern;
    priceExtern += r.PriceExtern;
    // A negative currency means no row has been added yet, and the first row sets it. Later rows
    // are compared with that first one, and once a different currency is met sameCurrency stays
    // false for good.
    if (currency < 0)
        currency = r.currency_lcid;
    else if (sameCurrency && !KLTimestampsSameCurrency(currency, r.currency_lcid))
        sameCurrency = false;
}

bool TKLTimestampsPrintModel::hasColumn(TKLTimestampsPrintSum sum) const
{
    for (const TKLTimestampsPrintColumn &c : columns)
        if (c.sum == sum)
            return true;
    return false;
}

bool TKLTimestampsPrintModel::hasSumColumn() const
{
    return hasColumn(kltpsMinutes) || hasColumn(kltpsPause) || hasColumn(kltpsPriceIntern) || hasColumn(kltpsPriceExtern);
}

// Gives the position in columns, not the list's column number. The start and end columns carry the
// same column number, so kind must be checked too; -1 is returned when the date is not printed,
// for instance when grouping by date.
int TKLTimestampsPrintModel::dateColumn() const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].column == kltciDate && columns[i].kind == 0)
            return i;
    return -1;
}

TKLTimestampsPrintModel KLTimestampsPrintModel(std::vector<TKLTimestampsPrintRow> rows,
                                               const QList<TKLTimestampsShownColumn> &shown,
                                               const TKLTimestampsPrintSettings &settings)
{
    TKLTimestampsPrintModel m;
    m.settings = settings;
    // Moved in before the loop, since the loop keeps references into m.rows; the vector must not
    // grow or shrink after this.
    m.rows = std::move(rows);
    m.columns = KLTimestampsPrintColumns(shown, settings);
    QString lastUser, lastGroup;
    for (size_t i = 0; i < m.rows.size(); ++i) {
        const TKLTimestampsPrintRow &r = m.rows[i];
        QStringList cells;
        for (const TKLTimestampsPrintColumn &c : m.columns)
            cells << KLTimestampsPrintCell(r, c, settings);
        // One entry per row with one text per column, in the order of m.columns, so both indexes
        // must stay in step.
        m.cells.push_back(cells);
        // Without user grouping the key is empty for each row, which leaves a single user block
        // around the whole list.
        const QString user = settings.groupByUser ? r.user_nr.toUpper() : QString();
        const QString group = KLTimestampsPrintGroupKey(r, settings.groupBy);
        // The test for the first row is needed because an empty first key equals the empty
        // lastUser; without it no block would exist and the back() calls below would read from an
        // empty container.
        const bool newUser = i == 0 || user != lastUser;
        if (newUser) {
            m.userKeys << user;
            m.userCaptions << KLTimestampsPrintUserCaption(r, settings);
            m.userSums.emplace_back();
        }
        // A new user also opens a new group, even if the group key is unchanged. Comparing
        // neighbours means that keys A, B, A give three groups, not two.
        if (newUser || group != lastGroup) {
            m.groupKeys << group;
            m.groupCaptions << KLTimestampsPrintGroupCaption(r, settings);
            m.groupSums.emplace_back();
        }
        lastUser = user;
        lastGroup = group;
        // Each row remembers the index of its block. Keys, captions and sums are appended together
        // above, so one index fits all three.
        m.userOfRow.push_back(int(m.userKeys.size()) - 1);
        m.groupOfRow.push_back(int(m.groupKeys.size()) - 1);
        m.userSums.back().add(r);
        m.groupSums.back().add(r);
        m.total.add(r);
    }
    return m;
}

QString KLTimestampsPrintSumText(const TKLTimestampsPrintSums &sums, TKLTimestampsPrintSum kind,
                                 const TKLTimestampsPrintSettings &settings)
{
    switch (kind) {
    case kltpsMinutes: return KLTimestampsPrintDuration(sums.minutes, settings);
    case kltpsPause: return KLTimestampsPrintDuration(sums.pause, settings);
    case kltpsPriceIntern: return KLTimestampsPrintAmount(sums.priceIntern, settings.systemCurrency);
    case kltpsPriceExtern:
        // Amounts in different currencies cannot be added, so a mixed total stays blank. The lower
        // bound turns the negative mark of sums without rows into 0 before it is used as a
        // currency id.
        return sums.sameCurrency ? KLTimestampsPrintAmount(sums.priceExtern, std::max(sums.currency, 0)) : QString();
    case kltpsNone: break;
    }
    return {};
}

} // namespace kl
