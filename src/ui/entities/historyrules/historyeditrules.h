#pragma once
// The history entry dialog ("Historie") without widgets: whether it opens,
// what a new entry is preset with, whether the entry may be edited, the
// header at a project start or stop, the date and time stored from the
// controls, the state of the controls after a change, the user's "no time"
// choice and the save with its broadcast. The dialog in ../history copies its
// controls into the entry and shows what these answer.

#include "historylisttypes.h"

#include "kl_datetime.h"
#include "klentities.h"
#include "klincludes.h"

#include <QString>

namespace kl {

class TKLItemChangedReceiver;

// "Textbaustein anlegen"
inline constexpr char16_t KLRightCreateTextphrase[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";

// The signed-in user's rights and the installation the dialog decides on.
struct TKLHistoryEditFacts {
    bool moduleActive = false;        // the history module
    bool mayCreate = false, mayEdit = false, mayView = false;
    bool mayEditOthers = false;
    bool mayCreateTextphrase = false;
    bool singleUser = false;
    QString currentUser_Nr;
};
TKLHistoryEditFacts KLHistoryEditFacts();
// The dialog opens with the module on and any of the three history rights.
bool KLHistoryEditMayOpen(const TKLHistoryEditFacts &facts);
// A new entry may be written with "Historie anlegen" (or "Historie
// bearbeiten"); a stored one with "Historie bearbeiten" when it is the user's
// own or he may edit others' entries.
bool KLHistoryEditEditable(const TKLHistoryEditFacts &facts, bool isNew, const QString &user_nr);

// What a new entry is opened with.
struct TKLHistoryEditPresets {
    QString project_nr;
    QString user_nr;          // empty: the signed-in user
    TDateTime itemdate = 0;   // 0: now
    QString text;
};
// A new entry under the key: project, date and text from the presets, the
// user (else the signed-in one), created now by the signed-in user.
void KLHistoryInitNew(TKLHistoryData &h, const QString &history_nr, const TKLHistoryEditPresets &presets,
                      const QString &currentUser_Nr);
// The presets of "Speichern && &Neu": project and user of the entry just
// saved and the day chosen in the dialog at 00:00, no text.
TKLHistoryEditPresets KLHistoryEditNextPresets(const TKLHistoryData &saved, TDateTime chosenDate);

// The header at the start or stop of a project (empty title: the dialog's own).
struct TKLHistoryEditHeader {
    QString title;
    QString text;
};
TKLHistoryEditHeader KLHistoryEditHeaderOf(TKLAutoCommentPos pos);
inline const QString KLHistoryEditTitle = QStringLiteral("Tätigkeitshistorie");

// The stored date and time: the day of the date control and the time of day
// of the time control (none with "no time"), cut to whole minutes.
TDateTime KLHistoryEditItemdate(TDateTime date, TDateTime time, bool noTime);
// The time of day the time control shows for the entry: 0 with "no time",
// else the entry's time of day cut to whole minutes.
TDateTime KLHistoryEditShownTime(TDateTime itemdate, bool noTime);

// ---- the state of the controls after a change

struct TKLHistoryEditInput {
    bool textEmpty = true;
    QString project_nr;
    QString user_nr;
    TDateTime date = 0;
    bool changed = false;
    bool editable = true;
    bool noTime = false;
};
struct TKLHistoryEditState {
    bool modifiedMark = false;
    bool okEnabled = false;       // Save and Save-and-new follow it
    bool timeEnabled = true;
    bool projectMissing = false;  // mandatory-field colour
    QString cancelCaption;
};
TKLHistoryEditState KLHistoryEditControls(const TKLHistoryEditInput &in);

// The user's last choice of "Keine &Uhrzeit erfassen" (section of the dialog).
inline const QString KLHistoryEditSection = QStringLiteral("frmHistoryEdit");
bool KLHistoryEditReadNoTime();
void KLHistoryEditWriteNoTime(bool noTime);

// ---- the save

// Writes the entry with the change stamp (the date cut to whole minutes); on
// success its JSON is the last saved state and the lists hear of it
// (klitHistory, update and keep the selection), leaving out `sender`. False
// for an entry without project or user, or a failed write.
bool KLHistoryEditSave(TKLObjectHistoryDB &history, const TKLItemChangedReceiver *sender = nullptr);

} // namespace kl
