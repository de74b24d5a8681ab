// The printed history's options, header texts and rows.
#include "historyreport.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"
#include "usernames.h"

#include <cmath>

namespace kl {

namespace {

constexpr int kClientNumbers = 0;
constexpr int kProjectNumbers = 1;
constexpr int kNewPage = 2;

bool optionOn(const TKLReportOptions &o, int i)
{
    // The caption decides first: an option with an empty caption was not offered and reads as off,
    // whatever its stored value says.
    return !o.arrOptionalParameter[i].isEmpty() && KLReportOptionalParameterChecked(o.arrOptionalParameterValue[i]);
}

// One text field of the first row of a statement with one bound key.
QString lookup(const QString &sql, const QString &key, const char *field)
{
    // A key that is no GUID text gives the same empty result as a query without rows, so callers
    // need no separate check for it.
    if (!KLIsGuidKeyText(key))
        return QString();
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("hr_key"), key}}, false);
    q->First();
    return q->Eof() ? QString() : q->FieldByName(QString::fromLatin1(field)).AsString();
}

} // namespace

TKLFRDateRangeDisplayMode KLHistoryDateRangeDisplayMode(TqvKLTreeFilterDate filterDate)
{
    switch (filterDate) {
    case klfdDateToday:
    case klfdDateYesterday: return drdmDayOfWeek;
    case klfdDateThisWeek:
    case klfdDateLastWeek: return drdmCalenderWeek;
    case klfdDateThisMonth:
    case klfdDateLastMonth: return drdmMonthYear;
    case klfdDateThisYear:
    case klfdDateLastYear: return drdmYear;
    // The open range and the user-defined range end up here, having no single day, week, month or
    // year to name.
    default: return drdmStandard;
    }
}

TKLReportOptions KLHistoryReportOptions(const QString &printTemplate, TqvKLTreeFilterDate filterDate,
                                        bool clientsModule, bool grouped)
{
    TKLReportOptions o;
    o.Initialize();
    o.reporttitle = QString::fromUtf16(KLHistoryReportTitle);
    o.templatename = printTemplate;
    o.showheader = true;
    o.canchangefontsize = true;
    o.daterangedisplaymodecanchange = true;
    o.daterangedisplaymode = KLHistoryDateRangeDisplayMode(filterDate);
    o.arrOptionalParameter[kClientNumbers] = clientsModule ? QStringLiteral("Kundennummern anzeigen") : QString();
    // The value stays true even without the clients module; optionOn still answers false then,
    // because the caption above is empty.
    o.arrOptionalParameterValue[kClientNumbers] = true;
    o.arrOptionalParameter[kProjectNumbers] = QStringLiteral("Projektnummern anzeigen");
    o.arrOptionalParameterValue[kProjectNumbers] = true;
    o.arrOptionalParameter[kNewPage] = grouped ? QStringLiteral("Neue Seite pro Gruppe anfangen") : QString();
    o.arrOptionalParameterValue[kNewPage] = false;
    return o;
}

bool KLHistoryPrintClientNumbers(const TKLReportOptions &o) { return optionOn(o, kClientNumbers); }
bool KLHistoryPrintProjectNumbers(const TKLReportOptions &o) { return optionOn(o, kProjectNumbers); }
bool KLHistoryPrintNewPagePerDay(const TKLReportOptions &o) { return optionOn(o, kNewPage); }

bool KLHistoryPrintShowsUsers(const TKLHistoryListFilter &f)
{
    // Both conditions count: a list of own entries prints no names even when the user filter is
    // empty.
    return f.FilterUser_Nr.trimmed().isEmpty() && f.FilterState == klfshAll;
}

TKLHistoryReportHeader KLHistoryReportHeaderOf(const TKLHistoryListFilter &f, bool clientNumbers)
{
    TKLHistoryReportHeader h;
    const QString project = KLHistoryFirstToken(f.MasterProject_Nr);
    const QString client = KLHistoryFirstToken(f.MasterClient_Nr);
    // A master project wins over a master client: once it passes both tests, the client master is
    // not looked at and the client is read from the project instead. A project holding the none
    // key falls through to the client.
    if (KLHistoryKeySet(project) && KLIsGuidKeyText(project)) {
        h.projectText = KLGetProjectname(project);
        // The join needs a parent row, so a project without a parent leaves the main project name
        // empty.
        h.mainProjectName = lookup(QStringLiteral("select pp.projectname as mainprojectname from projects p, projects pp "
                                                  "where p.project_nr = :hr_key and p.parent_project_nr = pp.project_nr"),
                                   project, "mainprojectname");
        h.client_nr = lookup(QStringLiteral("select c.client_nr from clients c, projects p where p.project_nr = :hr_key "
                                            "and c.client_nr = p.client_nr"),
                             project, "client_nr");
        h.projectNumber = lookup(QStringLiteral("select p.projectnumber from projects p where p.project_nr = :hr_key"),
                                 project, "projectnumber");
    } else if (KLHistoryKeySet(client) && KLIsGuidKeyText(client)) {
        h.client_nr = client;
    }
    // Either branch may have set the key. The plain name is kept beside the numbered one because
    // KLHistoryPrintRows drops a row's client only when the names are exactly equal.
    if (!h.client_nr.isEmpty()) {
        h.clientText = KLGetClientname(h.client_nr, clientNumbers);
        h.clientName = KLGetClientname(h.client_nr, false);
    }
    // Unlike the masters, the user filter is passed on as the whole list and not cut to its first
    // token.
    if (!f.FilterUser_Nr.trimmed().isEmpty() && f.FilterState == klfshAll)
        h.userText = KLGetUsername(f.FilterUser_Nr);
    return h;
}

std::vector<TKLHistoryPrintRow> KLHistoryPrintRows(const std::vector<TKLHistoryListRow> &rows,
                                                   const TKLHistoryPrintContext &c)
{
    std::vector<TKLHistoryPrintRow> out;
    out.reserve(rows.size());
    double lastDay = -1;
    // Starts one below the first group, so the first printed entry gets day 0.
    int day = -1;
    for (const TKLHistoryListRow &r : rows) {
        const QString text = KLHistoryPlainText(r.text);
        // Skipped before the day is counted, so a day holding nothing but empty entries takes no
        // number and leaves no gap between the groups.
        if (text.isEmpty())
            continue;
        TKLHistoryPrintRow p;
        p.history_nr = r.history_nr;
        p.itemdate = r.itemdate;
        const double d = std::floor(double(r.itemdate));
        // The whole part of the date-time is the day: 45000.25 and 45000.75 share a group, 45001.0
        // opens the next. Only a change from the previous row is noticed, so the rows must arrive
        // sorted by date; ascending and descending both work.
        if (d != lastDay) {
            ++day;
            lastDay = d;
        }
        p.day = day;
        p.dayCaption = FormatDateTime(FormatSettings().LongDateFormat, r.itemdate);
        // A date-time without a fraction counts as an entry without a time: 45000.0 prints the
        // bullet, 45000.5 prints 12:00 when times are shown.
        const bool midnight = double(r.itemdate) - d <= 0;
        p.time = c.showTime && !midnight ? FormatDateTime(c.timeFormat, r.itemdate) : QStringLiteral("•");
        // Names equal to the context's are blanked so that they do not repeat on every row. With
        // an empty context name nothing is lost, since only an empty row name equals it. Numbers
        // that are switched off go in as 0 or as empty text.
        p.project = KLBuildProjectname(r.clientname == c.clientName ? QString() : r.clientname,
                                       r.mainprojectname == c.mainProjectName ? QString() : r.mainprojectname,
                                       r.projectname, c.projectNumbers ? r.projectnumber : QString(),
                                       c.clientNumbers ? r.clientid : 0,
                                       c.projectNumbers ? r.mainprojectnumber : QString());
        p.text = text;
        // Entries without a user name get no empty brackets.
        if (c.showUsers && !r.username.isEmpty())
            p.user = u'(' + r.username + u')';
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace kl
