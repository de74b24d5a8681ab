#pragma once
// Cutting one time entry in two ("Zeitstempel splitten") without widgets: the
// two parts computed from the split input (RecalcSplit), which inputs are
// valid, who may split which entry, and the write of both parts in one
// transaction. The split dialog in ../times shows what these answer.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// "Modus", in the order of the radio group.
enum TKLSplitMode : int { klsmTime = 0, klsmDuration = 1, klsmPercentage = 2 };
// "Pausenverteilung" as stored in the user parameter "SplitPause".
enum TKLSplitPause : int { klspFirst = 1, klspShared = 2, klspSecond = 3 };

// The stored entry and the split input.
struct TKLSplitInput {
    TDateTime from;
    TDateTime till;              // 0: a running entry, which ends now
    int pause = 0;
    TDateTime now;               // the clock's now, for a running entry
    int mode = klsmTime;
    int splitMinuteOfDay = 0;    // "Splitten um"; -1 when the edit is empty
    int durationMinutes = 60;    // "Splitten nach"
    bool durationFromEnd = false; // "ab &Ende"
    int percentage = 50;         // "Splitten bei"
    int pauseMode = klspShared;
};

struct TKLSplitPart {
    TDateTime from;
    TDateTime till;
    int pause = 0;
    int minutes = 0;             // worked minutes
};

struct TKLSplitResult {
    TDateTime end;               // the stored end, or now for a running entry
    int storedMinutes = 0;       // worked minutes of the stored entry up to `end`
    TKLSplitPart part1;
    TKLSplitPart part2;
    // Validity of the inputs and parts (the warning tint where false).
    bool durationValid = true;
    bool timeValid = true;
    bool percentageValid = true;
    bool part1TimesValid = true;
    bool part2TimesValid = true;
    bool part1MinutesValid = true;
    bool part2MinutesValid = true;
    // Whether OK may be pressed: both parts hold a minute, the input of the
    // mode is valid and the split point lies inside the entry.
    bool okEnabled = false;
};
TKLSplitResult RecalcSplit(const TKLSplitInput &input);

// The stored entry as the split reads it.
struct TKLSplitEntry {
    QString times_nr;
    QString user_nr;
    QString project_nr;
    QString todo_nr;
    QString ctilog_nr;
    QString pricegroup_nr;
    QString invoiceitem_nr;
    QString bookingarchive_nr;
    QString comment;
    QString location;
    TDateTime from;
    TDateTime till;
    int pause = 0;
    int minutes = 0;
    int state = 0;
    bool manualentry = false;
    bool canceled = false;
};
// Reads the live or cancelled entry; false for a key that is not GUID text or no row.
bool KLReadSplitEntry(const QString &timesNr, TKLSplitEntry &entry);

// Why the signed-in user may not split the entry (empty when he may): the
// edit right, another user's entry without the right for those, a booking
// archive.
struct TKLSplitRefusal {
    QString caption;
    QString text;
    QString icon;
    bool refused() const { return !text.isEmpty(); }
};
TKLSplitRefusal KLSplitRefusal(const TKLSplitEntry &entry, bool hasEditRight, bool hasForeignRight,
                               bool isOwnEntry);
// The same with the signed-in user's rights.
TKLSplitRefusal KLSplitRefusalForCurrentUser(const TKLSplitEntry &entry);

// Whether the two "Verrechnen" boxes are shown: billing state 0 or 1 and the
// right to change the billing state.
bool KLSplitShowsBillingBoxes(int state, bool hasBillingRight);

// The billing choice of the dialog: -1 keeps the stored state, else 0 or 1.
struct TKLSplitBilling {
    int part1 = -1;
    int part2 = -1;
};

// Writes the split: part 1 keeps the key and ends at the split point, part 2
// is a new row from the split point to the end (for a running entry a new
// running entry, which becomes the signed-in user's when it is his) with the
// stored task, call, price group, invoice item, comment and location. Update,
// insert and the minute totals stand or fall together. The entry is read
// again and checked (refusal, unchanged start, the result still valid).
// Empty on success with newTimesNr set, else the text to show (nothing changed).
QString KLWriteTimestampSplit(const QString &timesNr, const TKLSplitInput &input, const TKLSplitBilling &billing,
                              QString &newTimesNr);

} // namespace kl
