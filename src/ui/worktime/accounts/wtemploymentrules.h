#pragma once
// The employment dialog without widgets: the values of a new employment, the
// state its controls take, the retroactive-change check, and the save: the
// input checks, the offer to copy an employment whose days are recorded
// already, the question about the employee's other open employments, the
// row with its accounts in one transaction, and the refresh of the
// process-wide work-time lists that the stamp booking checks against.

#include "wtrecords.h"

#include "kl_datetime.h"

#include <QString>

#include <functional>

namespace kl {

class TWTObjectEmploymentDB;

// The per-user settings of the dialog: the calendar and week model of the
// last saved employment, the defaults of the next new one.
inline const QString kWTEmploymentEditSection = QStringLiteral("frmWTEmploymentEdit");
// The do-not-ask-again keys of the copy and the close questions.
inline const QString kWTEmploymentCopyDontAskKey = QStringLiteral("{4BBE792B-07BC-4790-A3A2-AAFDE11D1C6A}");
inline const QString kWTEmploymentCloseOpenDontAskKey = QStringLiteral("{355E26E9-7B16-43DF-9C9B-CA0DD37DA258}");

// ---- a new employment

// The employee's new employment: the key, employee and dates given, full
// time, 30 days a year and in the first year, the creator, the calendar and
// fixed week model given (the user's last ones), fixed week-model mode,
// supervisor mode of the employment, nothing else.
TWTEmploymentData WTNewEmployment(const QString &key, const QString &user_nr, TDateTime start, TDateTime end,
                                  const QString &creator_nr, const QString &holidaycalendar_nr,
                                  const QString &workmodelweek_nr);
// The calendar and week model the signed-in user saved last ("none" key when
// never), and the storing of them after a save.
void WTEmploymentLastModels(QString &holidaycalendar_nr, QString &workmodelweek_nr);
void WTStoreEmploymentLastModels(const QString &holidaycalendar_nr, const QString &workmodelweek_nr);

// ---- the checks of a save

// The week models the mode needs: the fixed one, or both alternating ones.
bool WTEmploymentHasWeekModel(const TWTEmploymentData &e);
bool WTEmploymentHasCalendar(const TWTEmploymentData &e);
// What a change of the stored employment alters retroactively, for the copy
// question: "das Arbeitszeitmodell" (fixed week model changed), "den
// Feiertagskalender", "den Beginn" (the start moved and not after today);
// empty when nothing of that changed.
QString WTEmploymentRetroactiveItem(const TWTEmploymentData &stored, const TWTEmploymentData &current,
                                    TDateTime today);
// "Sie haben <item> der Beschäftigung geändert aber an bereits <n> Tagen ...
// Wollen Sie jetzt eine Kopie anlegen?"
QString WTEmploymentCopyRetroQuestion(const QString &item, int days);
// "Es gibt noch <n> offene Beschäftigungen ... Wollen Sie diese abschließen?"
QString WTEmploymentCloseOpenQuestion(int count);
// Why a copy of an employment with an end date is not made.
QString WTEmploymentCopyRefusedText(TDateTime end);

// ---- the state of the dialog

struct TWTEmploymentDialogInput {
    TWTEmploymentData current;      // the controls' values
    TWTEmploymentData stored;       // as last read (a new one: empty)
    bool newMode = false;
    bool justCopied = false;
    bool modified = false;          // the object differs from its snapshot
    bool startValid = true;         // the start field holds a complete date
    bool endFocused = false;        // the end field has the focus
    bool dialogEnabled = true;
    bool rightEdit = false;
    bool rightCreate = false;
    bool rightEditUsers = false;    // "Mitarbeiter bearbeiten"
    bool rightViewVacationaccount = false;
    bool rightViewOvertimeaccount = false;
    TDateTime today;
};
struct TWTEmploymentDialogState {
    QString caption;                // "Beschäftigung", " (*)" while modified (with the edit right)
    bool userEnabled = false;       // the employee row
    bool detailEnabled = false;     // every detail control ...
    bool endEnabled = false;        // ... but the end date, which an ended employment keeps
    bool openUserVisible = false;   // "Mitarbeiter öffnen"
    bool userWarning = false;       // employee, start, end, week models and calendar marked
    bool startWarning = false;
    bool endWarning = false;
    bool weekModelWarning = false;
    bool calendarWarning = false;
    bool alternating = false;       // the even and odd models instead of the fixed one
    bool proRataEnabled = false;    // "Anteilig berechnen"
    bool newRowsVisible = false;    // first-year entitlement and opening overtime
    bool vacationAccountVisible = false;
    bool overtimeAccountVisible = false;
    bool beginPastLabel = false;
    bool beginChangedLabel = false;
    bool weekModelChangedLabel = false;
    bool calendarChangedLabel = false;
    bool saveEnabled = false;       // OK and Save
    QString cancelCaption;          // "Abbruch" while modified, else "Schließen"
    bool operator==(const TWTEmploymentDialogState &) const = default;
};
TWTEmploymentDialogState WTEmploymentDialogState(const TWTEmploymentDialogInput &in);

// ---- saving

struct TWTEmploymentSaveInput {
    bool newMode = false;
    bool justCopied = false;
    double openingOvertimeHours = 0;   // new mode: booked on the new overtime account
    int vacationAccounttype = 0;       // the installation's WTVacationAccounttype
    void *owner = nullptr;             // of the messages and questions
    // The start of the copy (the proposal, tomorrow, in and the entry out);
    // false for cancel. Unset: the notifier's date question.
    std::function<bool(TDateTime &start)> askCopyStart;
};

enum class TWTEmploymentSaveResult {
    Written,           // the employment and its accounts are written
    NoRight,           // the right of the moment is missing: nothing written
    MissingWeekModel,  // "Bitte geben Sie ein Arbeitszeitmodell an.": nothing written
    MissingCalendar,   // "Bitte geben Sie einen Feiertagskalender an.": nothing written
    Cancelled,         // the copy's start was not given: nothing written
    CopyRefused,       // the employment has an end and cannot be closed: said why, nothing written
    Copied,            // the copy is written, the employment closed; the object holds the copy
    WriteFailed,       // the database refused: nothing written
};
struct TWTEmploymentSaveOutcome {
    TWTEmploymentSaveResult result = TWTEmploymentSaveResult::WriteFailed;
    QString copy_nr;   // Copied: the key of the copy
};

// Saves the employment the object holds (`fields` the current values,
// `fields_unmodified` the stored ones), after the right of the moment (create
// for a new one, else edit) and the checks:
// 1. week model and calendar required ("Eingabeprüfung");
// 2. an existing employment (not just copied) whose retroactive item changed
//    and whose period has day totals: the copy question. Yes (with the create
//    right): an employment with an end date cannot be closed, which is said,
//    and nothing is written; else the copy's start is asked, then the copy
//    (same employee, that start, no end) and the closing of this employment on
//    the day before are written in one transaction; the object then holds the
//    copy with the current values, that start and no end (its stored values
//    these, its snapshot the copy as written), and the result is Copied. No:
//    saved as is;
// 3. a new employment without end whose employee has other open ones: the
//    close question;
// 4. in one transaction: the row; for a new one the overtime account with the
//    opening hours booked (none for 0); the vacation account of the start
//    year (a new one always, else when the employee has none for that year)
//    with the first-year days (when above 0, new only) or the entitlement;
//    on yes to 3 the other open employments ended the day before the start;
// 5. the user's last calendar and week model stored, the change broadcast,
//    the object's snapshot taken.
// After every write (also a failed one) the work-time lists with the
// employments are read again, so the stamp booking checks the new period.
TWTEmploymentSaveOutcome WTSaveEmployment(TWTObjectEmploymentDB &employment, const TWTEmploymentSaveInput &in);

} // namespace kl
