#pragma once
// The team absence plan without widgets: one row per employee, one day record
// per day of a week, a month or a year. Here are its commands and options, the
// period and the day columns of a view, the day records of a row (calendar,
// working days, open vacation requests, the absences read), the totals of a
// row, the cell texts, hints and colours, the decision what a click or Space
// on a day does, the command rules as pure functions, and the steps of
// setting one absence type on several rows.

#include "wtconfigshared.h"

#include "enumset.h"
#include "kl_datetime.h"
#include "treerecords_worktime.h"
#include "wtemployeedays.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLExportRows;
class TWTVacationRequest;
class TWTVacationRequests;

// A colour as the suite stores it ($BBGGRR).
using TColor = quint32;

// ---- commands, modes, options (the ordinal is the toolbar and menu tag)

// The plan's commands have a namespace of their own: the absence-type list
// names some of its commands alike. Code of the plan takes them in with
// "using enum absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand".
namespace absenceplan {
enum TqvWTTreeAbsencesTeamPopupmenuCommand : int {
    pmcabtNewBlock, pmcabtEditBlock, pmcabtDeleteBlock, pmcabtNewOpenPopupmenu, pmcabtNewTimestamp,
    pmcabtNewVacationrequest, pmcabtNewSickNote, pmcabtNewVacationblock, pmcabtEdit, pmcabtPrint, pmcabtRefresh,
    pmcabtExportToExcel, pmcabtOpenUser, pmcabtOpenVacationAccount, pmcabtVacationrequestApprove,
    pmcabtVacationrequestReject, pmcabtVacationrequestFeedbackRequired, pmcabtVacationrequestRetract,
    pmcabtVacationrequestOpen, pmcabtGotoToday, pmcabtOptionsOpenPopupmenu, pmcabtOptionsShowPersNumbersToggle,
    pmcabtOptionsShowWeekendsToggle, pmcabtOptionsShowHoursToggle, pmcabtOptionsShowVacationRequestsToggle,
    pmcabtEditModeToggle, pmcabtEditModeSwitchOn, pmcabtEditModeSwitchOff, pmcabtSetAbsencetypeOpenPopupmenu,
    pmcabtSetAbsencetype, pmcabtSetChosenAbsencetypeOpenPopupmenu, pmcabtSetChosenAbsencetype,
    pmcabtFilterAbsencetypeOpenPopupmenu, pmcabtSetFilterAbsencetype, pmcabtFilterHoliday, pmcabtFilterSick,
    // the absence list of the focused employee and the plan's year
    pmcabtOpenAbsenceList
};
} // namespace absenceplan
using absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand;

enum TqvWTTreeAbsencesTeamViewMode : quint8 { wtabtvmWeek, wtabtvmMonth, wtabtvmYear };
enum TqvWTTreeAbsencesTeamEditMode : quint8 { wtemOff, wtemOn };

enum TqvWTTreeAbsencesTeamOptionExt : quint8 {
    wtoeabtShowWeekends, wtoeabtShowPersNumbers, wtoeabtShowHours, wtoeabtShowUsername, wtoeabtShowButtonToday,
    wtoeabtShowVacationRequests, wtoeabtEmptyWhenNoUserFilter
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeAbsencesTeamOptionExt, wtoeabtEmptyWhenNoUserFilter)
using TqvWTTreeAbsencesTeamOptionsExt = TEnumSet<TqvWTTreeAbsencesTeamOptionExt>;
// The first six options.
TqvWTTreeAbsencesTeamOptionsExt WTAbsencePlanDefaultOptions();

// The right "Urlaubsantrag anlegen", "... ansehen", "Urlaubskonto ansehen",
// "Mitarbeiter anzeigen" and "Tagessumme anlegen".
inline constexpr const char16_t *kWTRightCreateVacationRequest = u"{7087F0C5-C61F-46AC-B964-791A6C599456}";
inline constexpr const char16_t *kWTRightViewVacationRequest = u"{897B038D-6841-466E-9B3A-350C993336FB}";
inline constexpr const char16_t *kWTRightViewVacationAccount = u"{B99C468E-EB79-4890-9649-CC7C3083B5E8}";
inline constexpr const char16_t *kWTRightViewUser = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";
inline constexpr const char16_t *kWTRightCreateDaytotal = u"{5644B300-6D24-4A0C-AA37-3FB8D5B43350}";

inline constexpr char16_t kWTAbsencePlanObjectname[] = u"Abwesenheiten";
// Why the year view does not print.
inline constexpr char16_t kWTAbsencePlanYearPrintNote[] =
    u"Der Jahresplan ist zu breit für eine Seite. Drucken Sie den Plan in der Monats- oder Wochenansicht.";

// The fixed columns; column kWTAbsencePlanFirstDayColumn + i shows day record i.
enum TWTAbsencePlanColumn : int { wapcUsername, wapcVacation, wapcSick };
inline constexpr int kWTAbsencePlanFirstDayColumn = 3;
// A year view always has this many day columns; in a leap year 31 December
// has none.
inline constexpr int kWTAbsencePlanYearDays = 365;

// ---- period and day columns

struct TWTAbsencePlanPeriod {
    TqvWTTreeAbsencesTeamViewMode mode = wtabtvmMonth;
    int year = 0, month = 1, week = 1;
    TDateTime from = 0, till = 0;

    // Day records and day columns of the view: 7, 31 or 365.
    int DayCount() const;
    // The date of day record `index` (0 when the month has no such day or the
    // index is outside the view).
    TDateTime DayDate(int index) const;
    // The day record of a date; -1 when the view has no column for it (a day
    // before or after the period, 31 December of a leap year).
    int IndexOf(TDateTime day) const;
};
// The period of the view for the year: the whole year, month `month`, or week
// `week` (from the week start of the settings: Monday, or the Sunday before).
TWTAbsencePlanPeriod WTAbsencePlanPeriod(TqvWTTreeAbsencesTeamViewMode mode, int year, int month, int week);

struct TWTAbsencePlanDayColumn {
    QString caption;
    bool visible = false;
    int width = 45;
};
// Day column `index`: month "Mo\n02." (hidden after the month's last day),
// year "02.03.", week "Mo. 02.03."; weekends hidden without `showWeekends`.
TWTAbsencePlanDayColumn WTAbsencePlanDayColumnOf(const TWTAbsencePlanPeriod &period, int index, bool showWeekends);
// The week (and its year) whose days, from the week start of the settings
// on, hold the day.
void WTAbsencePlanWeekOf(TDateTime day, int &year, int &week);
// Saturday or Sunday.
bool WTAbsencePlanIsWeekend(TDateTime day);

// ---- the day records of a row

// The open vacation requests of a read by employee and day (the list holds
// the requests that are not approved).
class TWTAbsencePlanRequestIndex {
public:
    void Build(const TWTVacationRequests &requests);
    // The employee's first request (in list order) that covers the day.
    const TWTVacationRequest *Find(const QString &user_nr, TDateTime day) const;
    // The employee's requests in list order; none without any.
    const std::vector<const TWTVacationRequest *> *ForUser(const QString &user_nr) const;
    bool IsEmpty() const { return m_byUser.isEmpty(); }

private:
    QHash<QString, std::vector<const TWTVacationRequest *>> m_byUser;   // by upper-case user key
};

// What the day records of a read take over besides the calendar.
struct TWTAbsencePlanDaySetup {
    // Requests are marked: the option wtoeabtShowVacationRequests and the
    // installation's WTVacationRequestActive.
    bool showRequests = false;
    const TWTAbsencePlanRequestIndex *requests = nullptr;
};

// Clears the absences and hours of every day record of the row and fills the
// records of the view from the employee's days (`days[i]` for record i): the
// date, holiday, working day, weekend, employment and, on a working day that
// is no weekend and no full holiday, the open request covering it; the
// records after the view's days get no date.
void WTAbsencePlanInitDays(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period,
                           const std::vector<TWTEmployeeDay> &days, const TWTAbsencePlanDaySetup &setup);

// One absence day as the read returns it.
struct TWTAbsencePlanRecord {
    QString absenceday_nr, absenceblock_nr, absencetype_nr;
    TDateTime itemdate = 0;
    double hours = 0;
    int daytime = 0;
};
// Writes the absence into the row's day record of its date, its type's
// shortcut as the text; a holiday type marks the day a holiday. False, and
// nothing written, when the view has no column for the date.
bool WTAbsencePlanPlaceRecord(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period,
                              const TWTAbsencePlanRecord &record, const TWTAbsencetypeRec &type);
// The day record of a day column (nullptr for a fixed column or one outside the view).
TAbsenceDayRec *WTAbsencePlanDayOfColumn(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, int column);
const TAbsenceDayRec *WTAbsencePlanDayOfColumn(const TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period,
                                               int column);

// The day took the absence type (a changed day in edit mode: the type's name
// as its text) or lost its absence (`absenceday_nr` empty: key, type and text
// cleared; with `clearHours`, actual hours above 0 become 0).
void WTAbsencePlanSetDayType(TAbsenceDayRec &day, const QString &absenceday_nr, const TWTAbsencetypeRec &type,
                             bool clearHours);

// ---- totals, texts, colours, hints

// The vacation and sick days of the row's shown days (weekends only with
// `showWeekends`): a half-day type counts 0.5; in the year view a vacation
// day on a calendar holiday counts nothing.
void WTAbsencePlanRecalcTotals(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, bool showWeekends);
// A total as the general float text of the regional settings ("2,5", "0").
QString WTAbsencePlanTotalText(double days);

struct TWTAbsencePlanTextOptions {
    bool showRequests = false;
    bool showHours = false;
};
// The text of a day cell: the type's shortcut; else an open request "[UA]"
// ("[½UA]" on its half first day); else a holiday "F" ("F½"); a half-day type
// without "½" gets one; else with `showHours` the actual hours ("7,50"); an
// empty text is one blank.
QString WTAbsencePlanDayText(const TAbsenceDayRec &day, const TWTAbsencePlanTextOptions &options);
// The text of a cell of the row (username, totals, day text).
QString WTAbsencePlanCellText(const TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, int column,
                              const TWTAbsencePlanTextOptions &options);

// One colour laid over a cell at an opacity (0 to 255).
struct TWTAbsencePlanLayer {
    TColor color = 0;
    quint8 alpha = 0;
    bool operator==(const TWTAbsencePlanLayer &) const = default;
};
struct TWTAbsencePlanPaintInput {
    TqvWTTreeAbsencesTeamViewMode mode = wtabtvmMonth;
    bool showWeekends = false;
    bool showRequests = false;
    TDateTime today = 0;
    // The colours of the absence types (0 when unknown).
    std::function<TColor(const QString &absencetype_nr)> typeColor;
};
// The layers of a day cell from the bottom up: no employment, weekend (without
// shown weekends the Monday after the hidden ones), today, then the absence's
// colour, an open request in the colour of "Urlaub", a holiday in the colour
// of "Feiertag", and the working-day tint.
std::vector<TWTAbsencePlanLayer> WTAbsencePlanCellLayers(const TAbsenceDayRec &day,
                                                         const TWTAbsencePlanPaintInput &in);

// How the text of a day cell is drawn.
struct TWTAbsencePlanTextStyle {
    bool grey = false;        // no employment
    bool strikeOut = false;   // a rejected request, requests active
    bool smaller = false;     // "Kurzarbeit ½"
};
TWTAbsencePlanTextStyle WTAbsencePlanTextStyleOf(const TAbsenceDayRec &day, bool requestsActive);

// The hint of a cell (column 0 the name; day columns the date, the type, the
// holiday, the actual hours, the kind of day, weekend, request, employment;
// parts joined by a blank line, cut to 1000 characters).
QString WTAbsencePlanHint(const TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, int column);

// The order of two rows by a fixed column: the name (locale-aware), the
// vacation or the sick days (differences below one day are equal); day
// columns equal.
int WTAbsencePlanCompare(const TAbsenceTeamRec &a, const TAbsenceTeamRec &b, int column);

// ---- export

// One column of the export: the field of the rows, its caption and width.
struct TWTAbsencePlanExportColumn {
    QString field, caption;
    int width = 6;
};
// The rows an export writes, one per employee row in the given order: the
// name ("Mitarbeiter", left out with `withUsername` off: single-user or
// anonymous), the totals and the text of every shown day (a blank day
// empty); `columns` receives the columns in their order.
std::unique_ptr<TKLExportRows> WTAbsencePlanExportRows(const std::vector<const TAbsenceTeamRec *> &rows,
                                                       const TWTAbsencePlanPeriod &period, bool showWeekends,
                                                       const TWTAbsencePlanTextOptions &options, bool withUsername,
                                                       std::vector<TWTAbsencePlanExportColumn> &columns);

// ---- texts of the view

// "2026", "März 2026: 01.03.2026 - 31.03.2026", "KW11/2026: 09.03.2026 - 15.03.2026".
QString WTAbsencePlanPeriodText(const TWTAbsencePlanPeriod &period);

// ---- a click or Space on a day

enum class TWTAbsencePlanToggleAction { None, Set, Remove };

struct TWTAbsencePlanToggleInput {
    bool readOnly = false;
    bool rightCreate = false, rightEdit = false, rightDelete = false;
    bool employment = false;     // an employment is valid at the day
    bool weekModel = false;      // that employment has a week model
    bool dateAllowed = false;    // inside the retroactive edit range
    QString rangeMessage;        // the range's message for the day
    QString chosenType;          // the type edit mode sets (empty or the none key: remove)
    QString username;            // the row's name
    const TAbsenceDayRec *day = nullptr;
};
struct TWTAbsencePlanToggle {
    TWTAbsencePlanToggleAction action = TWTAbsencePlanToggleAction::None;
    // Why nothing changes (an information for the user; empty: say nothing).
    QString message;
    QString caption;
};
// Nothing on a read-only plan, without the create or edit right or on a day
// without date. Without employment, week model or outside the retroactive
// range: nothing, and the reason. Else a working day that is no full holiday
// and does not hold the chosen type yet gets it; otherwise a day with an
// absence loses it (with the delete right only, else the reason); a day
// without absence stays as it is.
TWTAbsencePlanToggle WTAbsencePlanToggleDecision(const TWTAbsencePlanToggleInput &in);

// ---- setting one type on the selected rows

enum class TWTAbsencePlanSetStep { Skip, Ask, Write };
// The step for one row's day: skip a day without date or with the new type
// already; ask before overwriting another set type (unless it was confirmed
// in this run or is a holiday type); else write. The employment check is the
// caller's.
TWTAbsencePlanSetStep WTAbsencePlanSetTypeStep(const TAbsenceDayRec &day, const QString &newType,
                                               const QString &confirmedType);
// "Für den 12.03.2026 ist bereits die Abwesenheit \"Urlaub\" gesetzt.\r\n\r\nWollen Sie diese wirklich mit \"Krank\" überschreiben?"
QString WTAbsencePlanOverwriteQuestion(TDateTime day, const QString &oldName, const QString &newName);
inline constexpr char16_t kWTAbsencePlanOverwriteCaption[] = u"Abwesenheit überschreiben";
inline constexpr char16_t kWTAbsencePlanOverwriteKey[] = u"{095075F8-673C-41DD-B935-D626F23018BD}";

// ---- command rules

// What the vacation-request decisions of the context menu are for one request.
struct TWTAbsencePlanRequestCommand {
    bool visible = false;
    bool enabled = false;
};

struct TWTAbsencePlanCommandState : TWTMasterCommandState {
    bool rightCreateRequest = false, rightViewRequest = false, rightApproveRequest = false;
    bool rightViewVacationAccount = false, rightViewUser = false, rightCreateDaytotal = false;
    bool masterSet = false;             // a master employee is set
    bool displayWithoutMaster = false;
    bool focusedRow = false;            // an employee row has the focus
    bool focusedUser = false;           // ... with a user key
    int employeeRows = 0;
    bool singleUser = false;
    bool editMode = false;
    bool requestsActive = false;        // WTVacationRequestActive
    TqvWTTreeAbsencesTeamOptionsExt options;
    // The focused day cell (a day column of an employee row).
    bool dayCell = false;
    bool dayHasDate = false;
    bool dayHasBlock = false;
    bool dayFullHoliday = false;
    bool dayHasRequest = false;
    TWTVacationRequestApprovementstate requestState = wtasRequested;
    // The decisions 14 to 17 on the day's request, as the request workflow answers.
    TWTAbsencePlanRequestCommand requestCommands[4];
};
bool WTAbsencePlanCheckEnabled(const TWTAbsencePlanCommandState &s, int command);
bool WTAbsencePlanCheckVisible(const TWTAbsencePlanCommandState &s, int command);
// The commands the toolbar configuration offers (all shown by default).
std::vector<int> WTAbsencePlanOfferedCommands(const TWTAbsencePlanCommandState &s);

// The approver stored on the vacation request; empty for a key that is no
// GUID or a request that is not there.
QString WTAbsencePlanRequestApprover(const QString &vacationrequest_nr);

} // namespace kl
