#pragma once
// Task and project states: the captions of the built-in states and of the
// installation's own states (held in the state caches of KLCaches), the active
// tests, the reload of the caches, the project-state filter of the project,
// reporting and analytics trees, and the captions of the task text format and
// the task kind. The combo boxes of the desktop fill themselves from the state
// lists below (which states, in which order); captions and images they add per
// state.
//
// The caches are plain containers of the main thread (KLCaches); every routine
// here reads or fills them there.

#include "klincludes.h"

#include <QList>
#include <QString>

namespace kl {

class TKLADConnection;

// Numbers of the installation's own project states (the built-in ones and the
// filter entries: klps... of klincludes.h).
constexpr int klpsCustomFirst = 100;
constexpr int klpsCustomLast = 109;

// ---- task states

// Caption of the task state: the built-in states 0..11 and 20 (0 "Nicht
// begonnen" only with `withState0`, else empty); any other number the name of
// the cached state, else empty.
QString KLGetTaskstateText(int state, bool withState0);
// KLGetTaskstateText with state 0 always captioned and 30 "Alle Anzeigen".
QString KLGetTaskstateName(int state);
// True while there is no task-state cache; otherwise the cached state's active
// flag, false for a number the cache does not hold (built-in numbers included).
bool KLTaskstateIsActive(int state);
// The states of the task-state box in display order: for the positions 0..30
// the first cached state at that position, when it is active.
QList<int> KLTaskstateComboStates();
// Reloads the task-state cache from the table taskstates (rows in the order of
// taskstate_id, a later row replacing an earlier one of the same number). False
// when there is no cache. Errors reach the caller; the cache is then unchanged.
bool KLReadTaskstates(TKLADConnection *adc = nullptr);

// ---- project states

// Caption of the project state: the built-in states 0..6 (0 "Aktiv" only with
// `withState0`, else empty); any other number the name of the cached state,
// else empty.
QString KLGetProjectstateText(quint32 state, bool withState0);
// The same for an integer argument (negative numbers: empty).
QString KLGetProjectstateTextByInt(int state, bool withState0);
// As KLGetProjectstateText with 0 always "Aktiv", 10 "< Alle >" and 11 "Archiviert".
QString KLGetProjectstateFilterText(int state);
// True while there is no project-state cache; otherwise the cached state's
// active flag, false for a number the cache does not hold.
bool KLProjectstateIsActive(int state);
// Reloads the project-state cache from the table projectstates (every row, in
// the order of projectstate_id, a later row replacing an earlier one of the
// same number). False when there is no cache. Errors reach the caller; the
// cache is then unchanged.
bool KLReadProjectstates(TKLADConnection *adc = nullptr);
// The entries of the project-state filter box in order: 10, the active
// built-in states 0..6, when the cache holds any state the active states
// 100..109, then 11.
QList<int> KLProjectStatusFilterStates();
// The filter set after choosing `state`: 10 empties it; a state below 112 is
// flipped; choosing anything but 11 drops 11; a set holding 11 becomes {11}.
TFilterProjectStates KLProjectStatusFilterToggle(const TFilterProjectStates &filter, int state);

// ---- quotes and documents

// The quote states of the quote-state box in order: 4, 0, 1, 2, 3.
QList<int> KLQuoteStateComboStates();
// The document types of the document-type box: each set bit 0..7 of `types`, rising.
QList<int> KLDocumentTypeComboTypes(quint8 types);

// ---- task text format and task kind

// 0 "Text, Formatierung & Bilder" with `withRVF`, else " "; 2 "Text";
// 3 "Text & Formatierung"; any other value " ".
QString KLGetTaskTextFormatText(int format, bool withRVF);
// 0 "Bilder" with `withRVF`, else " "; 2 "Text"; 3 "Formatierung"; other values " ".
QString KLGetTaskTextFormatShortText(int format, bool withRVF);
// 0 "Tätigkeit", 1 "Ticket", 2 "Erinnerung", 3 "Termin"; other values " ".
QString KLGetTodotypeText(int todotype);

} // namespace kl
