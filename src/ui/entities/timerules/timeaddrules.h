#pragma once
// The after-the-fact entry ("Nachtrag") without widgets: the arithmetic of its
// three entry modes, the split of a long entry over working days, the stepping
// of the ISO-week fields, the checks in front of a save (pure, over facts read
// beforehand) and the save itself. The dialog in ../times copies its fields
// into a TKLTimeAddInput and shows what these functions answer. Questions and
// refusals go through the notifier; every "today" comes from the clock.

#include "kl_datetime.h"
#include "dateranges.h"

#include <QList>
#include <QString>

namespace kl {

// Entry modes of "Erfassungsart", in the order of the radio group.
enum TKLTimeAddEntryMode : int { klteFromTill = 0, klteHours = 1, klteRetroactive = 2 };
// Working-day kinds of the split over days ("Mo.-Fr.", "Mo.-Sa.", "Mo.-So.").
enum TKLTimeAddWorkingDays : int { kltwMonFri = 0, kltwMonSat = 1, kltwMonSun = 2 };

// One after-the-fact entry as the dialog holds it. Times of day are minutes
// since midnight, -1 when the edit is empty.
struct TKLTimeAddInput {
    int entryMode = klteFromTill;
    TDateTime day;               // the day (whole day); 0: none
    int fromMinute = -1;         // "Von" (modes "Von/Bis" and "Stunden")
    int tillMinute = -1;         // "Bis" ("Von/Bis") or "Uhrzeit" ("Rückwirkend")
    int pauseMinutes = 0;        // the pause field of the current mode
    int hoursMinutes = 0;        // "Stunden" / "- Stunden" in minutes
    QString projectNr;
    QString todoNr;
    QString userNr;
    bool billableChoice = true;  // "Verrechenbar": "Ja"
    bool pricegroupRequired = false; // the price-group panel is shown
    QString pricegroupNr;
    QString comment;
    QString location;
    QString activityNr;
    QString workareaNr;
    QString workprocessNr;
    QString ctilogNr;
};

// What the input comes to: the span to be written, its worked minutes and
// whether the save buttons may be enabled.
struct TKLTimeAddSpan {
    TDateTime from;              // day + start
    TDateTime till;              // the end; the next day when it lies before the start
    int pause = 0;
    int minutes = 0;             // worked minutes ("=" of "Von/Bis"; the hours otherwise)
    int retroFromMinute = -1;    // " = Anfangszeit" of "Rückwirkend"; -1 when none
    bool negative = false;       // the minutes or hours are painted in the warning colour
    bool complete = false;       // enough input to save
};
TKLTimeAddSpan KLTimeAddComputeSpan(const TKLTimeAddInput &input);

// The inputs painted in the missing-input colour.
struct TKLTimeAddMissing {
    bool project = false;
    bool user = false;
    bool day = false;
    bool fromTime = false;
    bool retroTill = false;
    bool hours = false;
    bool pricegroup = false;
};
TKLTimeAddMissing KLTimeAddMissingInputs(const TKLTimeAddInput &input);

// One entry of a save: start, end and pause as written.
struct TKLTimeAddPart {
    TDateTime from;
    TDateTime till;
    int pause = 0;
    int minutes = 0;             // worked minutes
};

// The working days a save of `minutes` spreads over at `dailyHours`; 0 when
// the entry is written in one piece without asking (daily hours not above 0,
// or at most the daily hours plus one).
int KLTimeAddSplitDays(int minutes, double dailyHours);
// The question in front of the split.
QString KLTimeAddSplitQuestion(int minutes, int days, double dailyHours);
// The parts of a split from the day's next working day of the kind on: each
// part holds at most the daily hours' whole minutes from the same start time,
// the pause shared out by the integer division with the remainder on the last
// part, and spans its minutes plus its pause share, so that the worked minutes
// of all parts add up to `minutes`.
QList<TKLTimeAddPart> KLTimeAddSplitOverDays(TDateTime day, int fromMinute, int minutes, int pause,
                                             double dailyHours, int workingDays);

// A day in the week fields (year, ISO week, ISO weekday 1 = Monday).
struct TKLIsoWeekDay {
    int year = 0;
    int week = 0;
    int weekday = 1;
    bool operator==(const TKLIsoWeekDay &) const = default;
};
TKLIsoWeekDay KLIsoWeekDayOf(TDateTime day);
// One day forward (+1) or back (-1) across week and year ends.
TKLIsoWeekDay KLIsoWeekStep(TKLIsoWeekDay day, int direction);

// The start proposed after a save (minutes since midnight), given the daily
// hours of the signed-in user and the span just written.
int KLTimeAddNextStartMinute(const TKLTimeAddInput &input, const TKLTimeAddSpan &written, double dailyHours);

// What the checks in front of a save need to know, read by KLTimeAddReadFacts.
struct TKLTimeAddFacts {
    QString projectNr;           // the task's project when a task is set
    QString projectName;         // with client and number, for the time-account text
    bool projectBookable = true; // state allows bookings (or the override right)
    bool assignmentRequired = false;
    bool assigned = true;
    QString employeeName;
    bool timeAccount = true;
    bool mayBookForOthers = false;
    bool employeeIsCurrentUser = true;
    bool hasTask = false;
    bool tasksOnly = false;
    bool rangeActive = false;
    int rangeDays = 0;
    bool isAdmin = false;
    int accountMode = 2;
};
TKLTimeAddFacts KLTimeAddReadFacts(const TKLTimeAddInput &input);

// A refusal: empty text when the save may go on.
struct TKLTimeAddRefusal {
    QString caption;
    QString text;
    QString icon;
    bool refused() const { return !text.isEmpty(); }
};
// The first check the save fails, in the order of the dialog; `today` is the
// clock's day.
TKLTimeAddRefusal KLTimeAddSaveRefusal(const TKLTimeAddInput &input, const TKLTimeAddFacts &facts, TDateTime today);

// Why times cannot be recorded on the chosen project (the warning label of the
// dialog); empty when they can.
QString KLTimeAddProjectMessage(const QString &projectNr, const QString &todoNr, const QString &userNr);

// One number column of the project row (column: a fixed name, never input);
// `fallback` for a key that is not GUID text or no row.
int KLProjectColumnNumber(const QString &projectNr, const QString &column, int fallback);

// The daily hours of the user (users.HoursDay); 0 when unknown.
double KLUserHoursPerDay(const QString &userNr);

// Whether the entries are billable: "Ja" on a project of billing mode 1 or 2.
bool KLTimeAddIsBillable(bool billableChoice, int accountMode);

// The price group the entries start with: the one group the combo lists
// (listedKeys, the none key of its empty entry left out), else the
// employee's group on the project (GetPricegroupOfUserProject).
QString KLTimeAddPresetPricegroup(const QString &userNr, const QString &projectNr, const QStringList &listedKeys);

// ---- the view of the dialog

// The client-filter panel shows with the client module, the right "Kunden
// anzeigen" and the client filter switched on.
bool KLTimeAddClientPanelVisible(bool clientModule, bool mayViewClients, bool filterOn);
// The client the project picker offers the projects of: the panel's client
// while the panel shows and one is chosen, else none.
QString KLTimeAddProjectClientFilter(bool panelVisible, const QString &clientNr);
// The hint below the list of the entries recorded: after a read of at least
// two whole seconds over every date, this year or last year.
bool KLTimeAddPerformanceHintVisible(qint64 readSeconds, TqvKLTreeFilterDate filterDate);
QString KLTimeAddPerformanceHintText();
// The width of the start and end edits: wider with a 12-hour clock (the
// format's AM text is "AM").
int KLTimeAddTimeEditWidth(const QString &amText);

// The save of "Speichern && &Neu": the checks (each refusal with its message),
// the overlap check, the rounding question, the estimate, the split question
// when the span is long, and one write per entry (each with its minute totals).
// `keys` gets the keys of the entries written; true when at least one was.
bool KLTimeAddSave(void *owner, const TKLTimeAddInput &input, double dailyHours, QStringList &keys);

} // namespace kl
