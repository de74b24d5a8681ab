/*
 * Turns the rows of a task query into a print model for a task list: which columns appear and how
 * wide they are, the finished text of each cell, and the group and category each row belongs to.
 * KLTodoPrintRows copies the query into plain records, and KLTodoPrintModel takes those over and
 * calls the column, cell, key and caption functions for them. Report options are offered and read
 * back through one shared set of index constants. Rows are grouped by comparing neighbours, so
 * they must arrive already sorted by the group, and inside it by category if that is in use. A
 * date of 0 stands for "not set" in the date columns and the due check.
 */
#include "todolistprint.h"

#include "businessterms.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_sysutils.h"
#include "klrtftext.h"
#include "objectnames.h"
#include "states.h"
#include "timetexts.h"

namespace kl {


namespace {

// Positions of the optional report parameters. KLTodoReportOptions registers under these numbers
// and the KLTodo... readers below look up under the same ones, so a new parameter needs its own
// unused index.
constexpr int kClientNumbers = 0, kProjectNumbers = 1, kNewPage = 2, kColors = 3;

// The test for 0 comes first because DateToStr would format 0 like a real date; an unset date has
// to leave the cell blank.
QString dateText(TDateTime value) { return value == 0 ? QString() : DateToStr(value); }

QString orNone(const QString &value, const char *none) { return value.isEmpty() ? QString::fromUtf8(none) : value; }

// Builds "label: date", or "label: none" if the date is unset. For example "Fällig am" with 0 and
// "kein Endtermin" gives "Fällig am: kein Endtermin". The literals hold umlauts, so both go
// through fromUtf8.
QString dateCaption(const char *label, TDateTime value, const char *none)
{
    return QString::fromUtf8(label) + u": " + (value == 0 ? QString::fromUtf8(none) : DateToStr(value));
}

} // namespace

// Moves the cursor of the caller's row set: it is rewound first and stands at the end afterwards.
// An empty set gives an empty vector.
std::vector<TKLTodoPrintRow> KLTodoPrintRows(TKLExportRows &set)
{
    // Field positions are looked up by name once, before the loop, so the row loop works with
    // plain integers. A negative position means the query has no such field, which the three
    // readers below turn into a default.
    const auto f = [&](const char *name) { return set.FindField(QLatin1String(name)); };
    const int todo_nr = f("todo_nr"), subject = f("subject"), text = f("text"), user_nr = f("user_nr"),
              username = f("username"), creatorname = f("creatorname"), project_nr = f("project_nr"),
              projectname = f("projectname"), projectnumber = f("projectnumber"), clientname = f("clientname"),
              mainprojectname = f("mainprojectname"), mainprojectnumber = f("mainprojectnumber"),
              category_nr = f("todocategory_nr"), categoryname = f("categoryname"), comment = f("TaskStateComment"),
              created = f("date_created"), from = f("tobedonefrom"), till = f("tobedonetill"), done = f("donedate"),
              lastchange = f("lastchange"), priority = f("priority"), todonumber = f("todonumber"),
              clientnumber = f("clientnumber"), needed = f("MinutesNeeded"), estimated = f("MinutesEstimated"),
              state = f("TaskState"), progress = f("Progress"), client_color = f("client_color"),
              project_color = f("project_color"), categorycolor = f("categorycolor");
    std::array<int, 5> userdefined{};
    // Field names count from 1 and the array from 0, so userdefined1 lands in slot 0 and
    // userdefined5 in slot 4.
    for (int i = 0; i < 5; ++i)
        userdefined[size_t(i)] = set.FindField(QStringLiteral("userdefined%1").arg(i + 1));
    const auto s = [&](int i) { return i < 0 ? QString() : set.AsString(i); };
    // Missing field and null value both become 0. Later code depends on that: a task number of 0
    // prints blank, and an estimate of 0 counts as no estimate.
    const auto n = [&](int i) { return i < 0 || set.IsNull(i) ? 0 : set.AsInteger(i); };
    // As with the numbers, a missing field or null ends up as 0, which dateText, dateCaption and
    // the due check treat as "no date".
    const auto d = [&](int i) { return i < 0 || set.IsNull(i) ? TDateTime(0) : set.AsDateTime(i); };
    std::vector<TKLTodoPrintRow> rows;
    for (set.First(); !set.Eof(); set.Next()) {
        TKLTodoPrintRow r;
        r.todo_nr = s(todo_nr);
        r.subject = s(subject);
        r.text = s(text);
        r.user_nr = s(user_nr);
        r.username = s(username);
        r.creatorname = s(creatorname);
        r.project_nr = s(project_nr);
        r.projectname = s(projectname);
        r.projectnumber = s(projectnumber);
        r.clientname = s(clientname);
        r.mainprojectname = s(mainprojectname);
        r.mainprojectnumber = s(mainprojectnumber);
        r.todocategory_nr = s(category_nr);
        r.categoryname = s(categoryname);
        r.taskstatecomment = s(comment);
        for (size_t i = 0; i < 5; ++i)
            r.userdefined[i] = s(userdefined[i]);
        r.date_created = d(created);
        r.ToBeDoneFrom = d(from);
        r.ToBeDoneTill = d(till);
        r.donedate = d(done);
        r.lastchange = d(lastchange);
        r.priority = n(priority);
        r.todonumber = n(todonumber);
        r.clientnumber = n(clientnumber);
        r.minutesneeded = n(needed);
        r.minutesestimated = n(estimated);
        r.taskstate = n(state);
        r.progress = n(progress);
        r.client_color = n(client_color);
        r.project_color = n(project_color);
        r.categorycolor = n(categorycolor);
        rows.push_back(std::move(r));
    }
    return rows;
}

// Builds the option set for the report dialog from the state of the list view. Initialize has to
// run before the assignments so that it cannot undo them.
TKLReportOptions KLTodoReportOptions(const TKLTodoOptionsInput &in)
{
    TKLReportOptions o;
    o.Initialize();
    o.reporttitle = KLTranslateBusinessTerms(QStringLiteral("Aufgaben"));
    o.templatename = in.printTemplate;
    o.showheader = true;
    o.canchangefontsize = true;
    o.orientation = in.wideColumnShown ? poLandscape : poPortrait;
    // The date range is shown in a form that suits the filter: day filters and the 7-day filters
    // use the day of the week, the two week filters the calendar week. A filter not named here
    // falls back to the standard form.
    switch (in.filterState) {
    case klfstdDueToday:
    case klfstdDueTomorow:
    case klfstdToBeDoneToday:
    case klfstdToBeDoneTomorow:
    case klfstdDue7Days:
    case klfstdToBeDone7Days: o.daterangedisplaymode = drdmDayOfWeek; break;
    case klfstdDueThisWeek:
    case klfstdToBeDoneThisWeek: o.daterangedisplaymode = drdmCalenderWeek; break;
    default: o.daterangedisplaymode = drdmStandard; break;
    }
    o.daterangedisplaymodecanchange = false;
    // The index passed here must match the one used by the reader function of the same parameter;
    // the last argument is on for numbers and colours and off for the page break per group.
    KLOfferReportParameter(o, kClientNumbers, in.clientsModule, "Kundennummern anzeigen", true);
    KLOfferReportParameter(o, kProjectNumbers, true, "Projektnummern anzeigen", true);
    KLOfferReportParameter(o, kNewPage, in.grouped, "Neue Seite pro Gruppe anfangen", false);
    KLOfferReportParameter(o, kColors, true, "Kunden-/Projektfarben drucken", true);
    return o;
}

bool KLTodoShowClientNumbers(const TKLReportOptions &o) { return o.arrOptionalParameterValue[kClientNumbers].toBool(); }
bool KLTodoShowProjectNumbers(const TKLReportOptions &o) { return o.arrOptionalParameterValue[kProjectNumbers].toBool(); }
bool KLTodoNewPagePerGroup(const TKLReportOptions &o) { return KLReportParameterOn(o, kNewPage); }
bool KLTodoPrintColors(const TKLReportOptions &o) { return o.arrOptionalParameterValue[kColors].toBool(); }

// Gives the heading word for a filter state. States without a case yield an empty string, so the
// caller has to cope with a missing text.
QString KLTodoPrintStateText(TqvKLTreeTodoFilterState state)
{
    switch (state) {
    case klfstdDone: return QStringLiteral("Erledigte");
    case klfstdOpen: return QStringLiteral("Offene");
    case klfstdDueToday: return QStringLiteral("Fällige");
    case klfstdUnread: return QStringLiteral("Ungelesene");
    case klfstdDueThisWeek: return QStringLiteral("Fällig diese Woche");
    case klfstdDueTomorow: return QStringLiteral("Fällig Morgen");
    case klfstdDue7Days: return QStringLiteral("Fällig nächste 7 Tage");
    case klfstdToBeDoneToday: return QStringLiteral("Heute erledigen");
    case klfstdToBeDoneThisWeek: return QStringLiteral("Diese Woche erledigen");
    case klfstdToBeDoneTomorow: return QStringLiteral("Morgen erledigen");
    case klfstdToBeDone7Days: return QStringLiteral("Erledigen nächste 7 Tage");
    case klfstdCreatedToday: return QStringLiteral("Erstellt Heute");
    case klfstdCreatedThisWeek: return QStringLiteral("Erstellt diese Woche");
    case klfstdCreatedLast7Days: return QStringLiteral("Erstellt letzte 7 Tage");
    default: return {};
    }
}

// Keeps the order of the columns as given and puts the checkbox column in front. A column that
// shows the value the list is grouped by is dropped for most criteria, while the user-defined
// columns stay in any case. Captions come from the view except for a few that are replaced by
// shorter fixed ones.
QList<TKLTodoPrintColumn> KLTodoPrintColumns(const QList<TKLTodoShownColumn> &inOrder, const TKLTodoPrintSettings &s)
{
    QList<TKLTodoPrintColumn> out;
    // The returned pointer refers to the last list element and is valid only until the next
    // append, so callers use it at once to set main or centred.
    const auto add = [&](int column, const QString &caption, double width, const QString &name, bool right = false) {
        TKLTodoPrintColumn c;
        c.column = column;
        c.caption = caption;
        c.widthCm = width;
        c.name = name;
        c.rightAligned = right;
        out << c;
        return &out.last();
    };
    // The number -1 marks the checkbox, which is no column of the view; KLTodoPrintCell tests for
    // the same value.
    add(-1, QStringLiteral(" "), 0.6, QStringLiteral("memCheckbox"));
    // The text column shrinks as more columns share the page: 3 visible columns give 16 cm, 4 give
    // 12 cm, 5 or more give 9 cm.
    const double textWidth = s.visibleColumnCount < 4 ? 16 : (s.visibleColumnCount == 4 ? 12 : 9);
    const TqvKLTreeTodoGroupBy g = s.groupBy;
    for (const TKLTodoShownColumn &c : inOrder) {
        // The subject is printed even when hidden in the view, since it is the column flagged as
        // main.
        if (!c.visible && c.column != todocol::vtcSubject)
            continue;
        const QString &cap = c.caption;
        // Name for columns that have no fixed one of their own; the column number keeps it
        // distinct.
        const QString generic = QStringLiteral("memCol%1").arg(c.column);
        switch (c.column) {
        case todocol::vtcDateDone: if (g != klgbtdDateDone) add(c.column, cap, 2.5, QStringLiteral("memDonedate")); break;
        case todocol::vtcLastChange: add(c.column, cap, 3.0, generic); break;
        case todocol::vtcDateDue: if (g != klgbtdDateDue) add(c.column, cap, 2.5, QStringLiteral("memTill")); break;
        case todocol::vtcDateStart: if (g != klgbtdDateStart) add(c.column, cap, 2.8, QStringLiteral("memFrom")); break;
        case todocol::vtcDateCreated: if (g != klgbtdDateCreated) add(c.column, cap, 2.4, generic); break;
        case todocol::vtcCreator: if (g != klgbtdCreator) add(c.column, cap, 3.0, generic); break;
        case todocol::vtcUser: if (g != klgbtdUser) add(c.column, cap, 3.0, generic); break;
        case todocol::vtcCategory: if (g != klgbtdCategory) add(c.column, cap, 3.0, QStringLiteral("memCategory")); break;
        case todocol::vtcTaskstate: if (g != klgbtdTaskstate) add(c.column, cap, 2.7, QStringLiteral("memTaskstate")); break;
        case todocol::vtcTaskstateComment:
            if (g != klgbtdTaskstateComment)
                add(c.column, cap, 4.0, QStringLiteral("memTaskstateComment"));
            break;
        case todocol::vtcTodoNumber: add(c.column, QStringLiteral("ID"), 1.5, QStringLiteral("memTodoNumber"), true); break;
        case todocol::vtcMinutesEstimated:
            add(c.column, QStringLiteral("Geschätzt"), 2.0, QStringLiteral("memMinutesEstimated"), true);
            break;
        case todocol::vtcMinutesNeeded: add(c.column, cap, 2.5, QStringLiteral("memMinutesNeeded"), true); break;
        case todocol::vtcMinutesLeft: add(c.column, QStringLiteral("Verbleibend"), 2.2, QStringLiteral("memMinutesLeft"), true); break;
        case todocol::vtcProgress: add(c.column, QStringLiteral("Fortschritt"), 2.4, QStringLiteral("memProgress"))->centred = true; break;
        case todocol::vtcPriority: if (g != klgbtdPriority) add(c.column, cap, 2.0, QStringLiteral("memPriority")); break;
        case todocol::vtcSubject: add(c.column, cap, 8.0, QStringLiteral("memSubject"))->main = true; break;
        case todocol::vtcText: add(c.column, cap, textWidth, QStringLiteral("memRichView")); break;
        case todocol::vtcProject: if (g != klgbtdProject) add(c.column, QStringLiteral("Projekt"), 7.0, generic); break;
        case todocol::vtcUserdefined1:
        case todocol::vtcUserdefined2:
        case todocol::vtcUserdefined3:
        case todocol::vtcUserdefined4:
        case todocol::vtcUserdefined5: add(c.column, cap, 3.0, generic); break;
        default: break;
        }
    }
    return out;
}

QString KLTodoPrintCheckbox(const TKLTodoPrintRow &r) { return r.donedate == 0 ? QStringLiteral("\u2610") : QStringLiteral("\u2611"); }

// An open task is marked from its due date on, including that day: with a due value of 45000 it is
// unmarked for today = 44999 and marked for 45000. Tasks that are done or have no due date are
// never marked.
bool KLTodoPrintDueMarked(const TKLTodoPrintRow &r, TDateTime today)
{
    return r.ToBeDoneTill != 0 && r.donedate == 0 && double(today) >= double(r.ToBeDoneTill);
}

// Returns the text for one row and one column, and an empty string for a column number without a
// case. Zero numbers and unset dates come out blank instead of as "0" or a date.
QString KLTodoPrintCell(const TKLTodoPrintRow &r, const TKLTodoPrintColumn &c, const TKLTodoPrintSettings &s)
{
    switch (c.column) {
    case -1: return KLTodoPrintCheckbox(r);
    case todocol::vtcDateDone: return dateText(r.donedate);
    // In this format syntax "nn" stands for minutes, because "mm" is taken by the month.
    case todocol::vtcLastChange: return r.lastchange == 0 ? QString() : DateToStr(r.lastchange) + u' ' + FormatDateTime(QStringLiteral("hh:nn"), r.lastchange);
    case todocol::vtcDateDue: return dateText(r.ToBeDoneTill);
    case todocol::vtcDateStart: return dateText(r.ToBeDoneFrom);
    case todocol::vtcDateCreated: return dateText(r.date_created);
    case todocol::vtcCreator: return r.creatorname;
    case todocol::vtcUser: return r.username;
    // The id made from 1 is the entry for "no category", which KLTodoPrintCategoryCaption spells
    // out but a cell leaves blank. GUID text may differ in case, hence the case-insensitive
    // compare.
    case todocol::vtcCategory: return r.todocategory_nr.compare(IdToGuidString(1), Qt::CaseInsensitive) == 0 ? QString() : r.categoryname;
    case todocol::vtcTaskstate: return KLGetTaskstateText(r.taskstate, true);
    case todocol::vtcTaskstateComment: return r.taskstatecomment;
    case todocol::vtcTodoNumber: return r.todonumber == 0 ? QString() : QString::number(r.todonumber);
    case todocol::vtcMinutesEstimated: return r.minutesestimated == 0 ? QString() : KLMinutesToTimeString(r.minutesestimated);
    case todocol::vtcMinutesNeeded: return r.minutesneeded == 0 ? QString() : KLMinutesToTimeString(r.minutesneeded);
    // An estimate of 120 with 45 minutes used passes 75 on; with 150 used it passes -30, so the
    // difference can be negative.
    case todocol::vtcMinutesLeft:
        // without an estimate nothing is left to show
        return r.minutesestimated == 0 ? QString() : KLMinutesToTimeString(r.minutesestimated - r.minutesneeded);
    // Only the placeholder %1 is replaced and the final percent sign stays, so 40 becomes "40%".
    case todocol::vtcProgress: return r.progress > 0 ? QStringLiteral("%1%").arg(r.progress) : QString();
    case todocol::vtcPriority: return KLGetPrioritytext(r.priority);
    case todocol::vtcSubject: return r.subject;
    // Text can be RTF or plain. The opening "{\rtf" decides, and only RTF is converted and
    // trimmed; plain text is passed on as it is.
    case todocol::vtcText: return r.text.startsWith(u"{\\rtf") ? KLRtfToPlainText(r.text).trimmed() : r.text;
    case todocol::vtcProject:
        // Client and main project are left out when the page header already names them. Numbers
        // that are switched off are passed as an empty string or 0. KLTodoPrintGroupCaption builds
        // its project caption the same way, so change both together.
        return KLBuildProjectname(r.clientname == s.headerClientName ? QString() : r.clientname,
                                  r.mainprojectname == s.headerMainProjectName ? QString() : r.mainprojectname,
                                  r.projectname, s.showProjectNumbers ? r.projectnumber : QString(),
                                  s.showClientNumbers ? r.clientnumber : 0,
                                  s.showProjectNumbers ? r.mainprojectnumber : QString());
    case todocol::vtcUserdefined1:
    case todocol::vtcUserdefined2:
    case todocol::vtcUserdefined3:
    case todocol::vtcUserdefined4:
    // The index is the distance from the first user-defined column, so vtcUserdefined3 gives slot
    // 2. This needs the five constants to be consecutive and in order.
    case todocol::vtcUserdefined5: return r.userdefined[size_t(c.column - todocol::vtcUserdefined1)];
    default: return {};
    }
}

// Tells whether a criterion produces group captions. The criteria excluded here have no case in
// KLTodoPrintGroupKey or KLTodoPrintGroupCaption either, so a new criterion must be added in all
// three places.
bool KLTodoPrintGrouped(TqvKLTreeTodoGroupBy g)
{
    return g != klgbtdNone && g != klgbtdIncharge && g != klgbtdCategory && g != klgbtdTodoGroup && g != klgbtdTodotype;
}

// The key is only compared for equality with that of the row before and is not meant for display.
// Numbers and dates are turned into text so that one string type serves all criteria.
QString KLTodoPrintGroupKey(const TKLTodoPrintRow &r, TqvKLTreeTodoGroupBy g)
{
    switch (g) {
    case klgbtdUser: return r.username;
    // Projects are keyed by id and not by name, so two projects with the same name stay apart;
    // upper case evens out differences in GUID spelling.
    case klgbtdProject: return r.project_nr.toUpper();
    case klgbtdClient: return r.clientname;
    case klgbtdDateCreated: return QString::number(double(r.date_created), 'f', 8);
    case klgbtdDateStart: return QString::number(double(r.ToBeDoneFrom), 'f', 8);
    case klgbtdDateDue: return QString::number(double(r.ToBeDoneTill), 'f', 8);
    case klgbtdDateDone: return QString::number(double(r.donedate), 'f', 8);
    case klgbtdPriority: return QString::number(r.priority);
    case klgbtdCreator: return r.creatorname;
    case klgbtdTaskstate: return QString::number(r.taskstate);
    case klgbtdTaskstateComment: return r.taskstatecomment;
    case klgbtdUserdef1:
    case klgbtdUserdef2:
    case klgbtdUserdef3:
    case klgbtdUserdef4:
    case klgbtdUserdef5: return r.userdefined[size_t(g - klgbtdUserdef1)];
    default: return {};
    }
}

// Gives the visible heading of a group, taken from the first row of that group. Empty values get a
// placeholder in several cases, so that the group is still recognisable in print.
QString KLTodoPrintGroupCaption(const TKLTodoPrintRow &r, const TKLTodoPrintSettings &s)
{
    switch (s.groupBy) {
    case klgbtdUser:
        // The user id made from 1 is the shared task pool and gets a fixed text instead of the
        // stored user name.
        return QStringLiteral("Bearbeiter:  ")
               + (r.user_nr.compare(IdToGuidString(1), Qt::CaseInsensitive) == 0 ? QStringLiteral("Allgemeiner Aufgabenpool")
                                                                                  : r.username);
    case klgbtdProject:
        return KLBuildProjectname(r.clientname == s.headerClientName ? QString() : r.clientname,
                                  r.mainprojectname == s.headerMainProjectName ? QString() : r.mainprojectname,
                                  r.projectname, s.showProjectNumbers ? r.projectnumber : QString(),
                                  s.showClientNumbers ? r.clientnumber : 0,
                                  s.showProjectNumbers ? r.mainprojectnumber : QString());
    case klgbtdClient: return KLBuildClientname(r.clientname, s.showClientNumbers ? r.clientnumber : 0);
    case klgbtdDateCreated:
        return QStringLiteral("Erstellt am: ") + FormatDateTime(FormatSettings().LongDateFormat, r.date_created);
    case klgbtdDateStart: return dateCaption("Erledigen ab", r.ToBeDoneFrom, "< Kein Starttermin >");
    case klgbtdDateDue: return dateCaption("Fällig am", r.ToBeDoneTill, "kein Endtermin");
    case klgbtdDateDone: return dateCaption("Erledigt am", r.donedate, "< Offen >");
    case klgbtdPriority: return QStringLiteral("Priorität: ") + KLGetPrioritytext(r.priority);
    case klgbtdCreator: return QStringLiteral("Ersteller: ") + r.creatorname;
    case klgbtdTaskstate: return KLGetTaskstateText(r.taskstate, true);
    case klgbtdTaskstateComment: return orNone(r.taskstatecomment, "< ohne Bemerkung >");
    case klgbtdUserdef1:
    case klgbtdUserdef2:
    case klgbtdUserdef3:
    case klgbtdUserdef4:
    case klgbtdUserdef5: {
        // Field caption and row value share this index, so userfieldCaptions needs an entry for
        // each user-defined field that can be grouped by.
        const size_t i = size_t(s.groupBy - klgbtdUserdef1);
        return s.userfieldCaptions[i] + u": " + orNone(r.userdefined[i], "< ohne Inhalt >");
    }
    default: return {};
    }
}

// An empty id and the id made from 1 both mean "no category" and get the same caption.
QString KLTodoPrintCategoryCaption(const TKLTodoPrintRow &r)
{
    return IsGUIDEmpty(r.todocategory_nr) || r.todocategory_nr.compare(IdToGuidString(1), Qt::CaseInsensitive) == 0
        ? QStringLiteral("< ohne Kategorie >")
        : r.categoryname;
}

bool TKLTodoPrintModel::hasColumn(int column) const
{
    return std::any_of(columns.begin(), columns.end(), [column](const TKLTodoPrintColumn &c) { return c.column == column; });
}

// Takes the rows by value, so a caller can move them in. The cells, dueMarked and groupOfRow lists
// get one entry per row at the same index. Without rows the group lists stay empty and the totals
// are not increased.
TKLTodoPrintModel KLTodoPrintModel(std::vector<TKLTodoPrintRow> rows, const QList<TKLTodoShownColumn> &inOrder,
                                   const TKLTodoPrintSettings &settings)
{
    TKLTodoPrintModel m;
    m.settings = settings;
    m.rows = std::move(rows);
    // The columns must be settled before the loop, because the cells of each row are stored in
    // exactly this order.
    m.columns = KLTodoPrintColumns(inOrder, settings);
    const bool grouped = KLTodoPrintGrouped(settings.groupBy);
    QString last;
    for (size_t i = 0; i < m.rows.size(); ++i) {
        const TKLTodoPrintRow &r = m.rows[i];
        QStringList cells;
        for (const TKLTodoPrintColumn &c : m.columns)
            cells << KLTodoPrintCell(r, c, settings);
        m.cells.push_back(cells);
        m.dueMarked.push_back(KLTodoPrintDueMarked(r, settings.today));
        // Without grouping each row gets the same empty key, so the whole list forms a single
        // group with an empty caption and groupOfRow stays usable.
        const QString key = grouped ? KLTodoPrintGroupKey(r, settings.groupBy) : QString();
        // The test for the first row is needed because its key may be empty and then equals the
        // initial value of last; no group would be opened and groupMinutes.back() would have
        // nothing to refer to. Keys A, A, B give groups 0, 0, 1, while A, B, A would give three
        // groups.
        const bool newGroup = i == 0 || key != last;
        if (newGroup) {
            m.groupKeys << key;
            m.groupCaptions << (grouped ? KLTodoPrintGroupCaption(r, settings) : QString());
            m.groupMinutes.emplace_back(0, 0);
        }
        last = key;
        m.groupOfRow.push_back(int(m.groupKeys.size()) - 1);
        if (settings.groupByCategory) {
            // A new group starts a new category block even if the category stays the same. Groups
            // A, A, B with categories X, Y, Y give blocks 0, 1, 2. Testing newGroup first also
            // keeps i - 1 from being evaluated for row 0.
            if (newGroup || r.todocategory_nr.compare(m.rows[i - 1].todocategory_nr, Qt::CaseInsensitive) != 0) {
                m.categoryCaptions << KLTodoPrintCategoryCaption(r);
                m.categoryColors.push_back(r.categorycolor);
            }
            // Filled only when grouping by category is on; otherwise the list stays empty and must
            // not be indexed by row.
            m.categoryOfRow.push_back(int(m.categoryCaptions.size()) - 1);
        }
        // In each pair, first collects the estimated and second the needed minutes. The row is
        // added after the group check, so it counts towards its own group.
        m.groupMinutes.back().first += r.minutesestimated;
        m.groupMinutes.back().second += r.minutesneeded;
        m.totalEstimated += r.minutesestimated;
        m.totalNeeded += r.minutesneeded;
    }
    return m;
}

} // namespace kl
