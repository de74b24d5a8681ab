/*
 * Maps state, format and kind numbers to German captions and builds the ordered lists for the
 * selection boxes. Built-in numbers are answered from fixed switches, other state numbers from the
 * maps in the shared caches, which the two read routines fill from the database. Captions of
 * built-in states therefore work before the caches exist, while the active flags come from the
 * cached rows. With no cache object the active tests answer true, so a list built on them has to
 * check for the cache itself where that answer would mislead.
 */
#include "states.h"

#include "enumcaptions.h"

#include "klfuncs_startup.h"
#include "kladconnection.h"
#include "kladquery.h"

#include <QMap>

namespace kl {

namespace {

// Highest display position of the task-state box.
constexpr int kLastOrderpos = 30;

// The empty result doubles as the sign for "not built-in": KLGetTaskstateText goes on to the cache
// when it gets one. A case added here therefore needs a caption that is not empty.
QString builtinTaskstateText(int state)
{
    switch (state) {
    case kltskNotStarted: return QStringLiteral("Nicht begonnen");
    case kltskInReview: return QStringLiteral("Wird geprüft");
    case kltskInProgress: return QStringLiteral("In Bearbeitung");
    case kltskDeferred: return QStringLiteral("Zurückgestellt");
    case kltskWaitingForFeedback: return QStringLiteral("Warte auf Rückmeldung");
    case kltskRejected: return QStringLiteral("Zurückgewiesen");
    case kltskDone: return QStringLiteral("Erledigt");
    case kltskTesting: return QStringLiteral("Testen");
    case kltskTestFailed: return QStringLiteral("Test nicht bestanden");
    case kltskTestPassed: return QStringLiteral("Test bestanden");
    case kltskProblem: return QStringLiteral("Problem");
    case kltskCanBeStarted: return QStringLiteral("Kann begonnen werden");
    case kltskRunning: return QStringLiteral("Läuft");
    default: return QString();
    }
}

QString builtinProjectstateText(quint32 state)
{
    switch (state) {
    case klpsActive: return QStringLiteral("Aktiv");
    case klpsPaused: return QStringLiteral("Pausiert");
    case klpsCancelled: return QStringLiteral("Abgebrochen");
    case klpsClosed: return QStringLiteral("Abgeschlossen");
    case klpsInactive: return QStringLiteral("Inaktiv");
    case klpsBilled: return QStringLiteral("Abgerechnet");
    case klpsReleased: return QStringLiteral("Freigegeben");
    default: return QString();
    }
}

// The argument is unsigned, so the one upper bound covers 0..6. This relies on the built-in
// numbers having no gaps.
bool isBuiltinProjectstate(quint32 state)
{
    return state <= klpsReleased;
}

} // namespace

// ---- task states

QString KLGetTaskstateText(int state, bool withState0)
{
    if (state == kltskNotStarted)
        return withState0 ? builtinTaskstateText(state) : QString();
    // The built-in caption wins over the cache, so a row of taskstates with the number of a
    // built-in state can set its active flag but not its caption.
    const QString builtin = builtinTaskstateText(state);
    if (!builtin.isEmpty())
        return builtin;
    const TKLCaches *caches = KLCachesIfExist();
    // The sign is tested before the cast below: -1 would turn into 4294967295 and be looked up as
    // a state number.
    if (!caches || state < 0)
        return QString();
    const auto it = caches->TaskStates.constFind(quint32(state));
    return it == caches->TaskStates.cend() ? QString() : it->taskstatename;
}

QString KLGetTaskstateName(int state)
{
    if (state == kltskFilterAll)
        return QStringLiteral("Alle Anzeigen");
    return KLGetTaskstateText(state, true);
}

bool KLTaskstateIsActive(int state)
{
    const TKLCaches *caches = KLCachesIfExist();
    if (!caches)
        return true;
    if (state < 0)
        return false;
    const auto it = caches->TaskStates.constFind(quint32(state));
    return it != caches->TaskStates.cend() && it->Active;
}

QList<int> KLTaskstateComboStates()
{
    QList<int> result;
    const TKLCaches *caches = KLCachesIfExist();
    // Without a cache KLTaskstateIsActive answers true, but there are no display positions to go
    // by, so the box stays empty.
    if (!caches || caches->TaskStates.isEmpty())
        return result;
    for (int position = 0; position <= kLastOrderpos; ++position) {
        const int state = KLGetTaskstateByOrderpos(position);
        // A position without a state and a position with an inactive state are both passed over,
        // so the list has no gaps.
        if (state >= 0 && KLTaskstateIsActive(state))
            result << state;
    }
    return result;
}

bool KLReadTaskstates(TKLADConnection *adc)
{
    TKLCaches *caches = KLCachesIfExist();
    if (!caches)
        return false;
    auto q = KLDBOpenSQL(QStringLiteral("select * from taskstates order by taskstate_id"), true, adc);
    // The rows are collected in a local map, and the cache is replaced after the loop. An
    // exception while reading leaves the function before the cache is touched.
    QMap<quint32, TKLTaskstateRec> states;
    for (q->First(); !q->Eof(); q->Next()) {
        TKLTaskstateRec rec;
        rec.taskstatename = KLFieldText(*q, QStringLiteral("taskstatename"));
        rec.taskstate_id = quint32(KLFieldInt(*q, QStringLiteral("taskstate_id")));
        rec.comment = KLFieldText(*q, QStringLiteral("comment"));
        rec.taskstate_nr = KLFieldText(*q, QStringLiteral("taskstate_nr"));
        rec.icon = KLFieldInt(*q, QStringLiteral("icon"));
        rec.orderpos = KLFieldInt(*q, QStringLiteral("orderpos"));
        // The value 1 alone means active; 0, 2 or -1 read as inactive.
        rec.Active = KLFieldInt(*q, QStringLiteral("active")) == 1;
        states.insert(rec.taskstate_id, rec);
    }
    caches->TaskStates = std::move(states);
    return true;
}

// ---- project states

QString KLGetProjectstateText(quint32 state, bool withState0)
{
    if (state == klpsActive)
        return withState0 ? builtinProjectstateText(state) : QString();
    // Built-in numbers return here and never reach the cache, so their captions do not follow the
    // names stored in projectstates.
    if (isBuiltinProjectstate(state))
        return builtinProjectstateText(state);
    const TKLCaches *caches = KLCachesIfExist();
    if (!caches)
        return QString();
    const auto it = caches->ProjectStates.constFind(state);
    return it == caches->ProjectStates.cend() ? QString() : it->projectstatename;
}

QString KLGetProjectstateTextByInt(int state, bool withState0)
{
    // Negative numbers have to stop here, because the cast would make them large valid-looking
    // state numbers.
    return state < 0 ? QString() : KLGetProjectstateText(quint32(state), withState0);
}

QString KLGetProjectstateFilterText(int state)
{
    // 10 and 11 are entries of the filter box and not states. They lie between the built-in 0..6
    // and the installation's own 100..109, and are caught before the state lookup.
    if (state == klpsFilterAll)
        return QStringLiteral("< Alle >");
    if (state == klpsFilterArchived)
        return QStringLiteral("Archiviert");
    return KLGetProjectstateTextByInt(state, true);
}

bool KLProjectstateIsActive(int state)
{
    const TKLCaches *caches = KLCachesIfExist();
    // Without a cache nothing is known to be inactive, which lets the filter list below still
    // offer the built-in states.
    if (!caches)
        return true;
    if (state < 0)
        return false;
    const auto it = caches->ProjectStates.constFind(quint32(state));
    return it != caches->ProjectStates.cend() && it->Active;
}

bool KLReadProjectstates(TKLADConnection *adc)
{
    TKLCaches *caches = KLCachesIfExist();
    if (!caches)
        return false;
    // Read first, then replace: a failing read leaves the states in force.
    auto q = KLDBOpenSQL(QStringLiteral("select * from projectstates order by projectstate_id"), true, adc);
    QMap<quint32, TKLProjectstateRec> states;
    for (q->First(); !q->Eof(); q->Next()) {
        TKLProjectstateRec rec;
        rec.projectstatename = KLFieldText(*q, QStringLiteral("projectstatename"));
        rec.projectstate_id = quint32(KLFieldInt(*q, QStringLiteral("projectstate_id")));
        rec.comment = KLFieldText(*q, QStringLiteral("comment"));
        rec.projectstate_nr = KLFieldText(*q, QStringLiteral("projectstate_nr"));
        rec.icon = KLFieldInt(*q, QStringLiteral("icon"));
        rec.Active = KLFieldInt(*q, QStringLiteral("active")) == 1;
        states.insert(rec.projectstate_id, rec);
    }
    caches->ProjectStates = std::move(states);
    return true;
}

QList<int> KLProjectStatusFilterStates()
{
    QList<int> result{klpsFilterAll};
    // With no cache object all seven built-in states are listed. With a cache that holds no
    // project states none of them is, and the result is 10, 11.
    for (int state = klpsActive; state <= klpsReleased; ++state) {
        if (KLProjectstateIsActive(state))
            result << state;
    }
    const TKLCaches *caches = KLCachesIfExist();
    // This test is needed because KLProjectstateIsActive answers true without a cache: the loop
    // would then add 100..109, ten entries without a name.
    if (caches && !caches->ProjectStates.isEmpty()) {
        for (int state = klpsCustomFirst; state <= klpsCustomLast; ++state) {
            if (KLProjectstateIsActive(state))
                result << state;
        }
    }
    result << klpsFilterArchived;
    return result;
}

// Works on a copy and leaves the caller's set alone. Examples: {1, 3} with 3 gives {1}; {1, 3}
// with 11 gives {11}; {11} with 11 gives the empty set; {11} with 1 gives {1}.
TFilterProjectStates KLProjectStatusFilterToggle(const TFilterProjectStates &filter, int state)
{
    TFilterProjectStates result = filter;
    if (state == klpsFilterAll) {
        result.clear();
    } else if (state >= 0 && state < TFilterProjectStates::Size) {
        const auto member = quint8(state);
        if (result.contains(member))
            result.exclude(member);
        else
            result.include(member);
    }
    // Has to come before the reduction to {11} below. From {11}, choosing 1 first gives {1, 11};
    // reducing that set first would throw away the state just chosen.
    if (state != klpsFilterArchived)
        result.exclude(klpsFilterArchived);
    if (result.contains(klpsFilterArchived))
        result = TFilterProjectStates{klpsFilterArchived};
    return result;
}

// ---- quotes and documents

QList<int> KLQuoteStateComboStates()
{
    return {4, 0, 1, 2, 3};
}

// Bit n stands for document type n: types = 5 has bits 0 and 2 set and gives 0, 2. With types = 0
// the list is empty.
QList<int> KLDocumentTypeComboTypes(quint8 types)
{
    QList<int> result;
    for (int bit = 0; bit < 8; ++bit) {
        if (types & (1u << bit))
            result << bit;
    }
    return result;
}

// ---- task text format and task kind

QString KLGetTaskTextFormatText(int format, bool withRVF)
{
    // Unknown numbers give a single blank and not an empty string, unlike the state captions
    // above, so isEmpty() does not detect them.
    switch (format) {
    case kltdtfRVF: return withRVF ? QStringLiteral("Text, Formatierung & Bilder") : QStringLiteral(" ");
    case kltdtfText: return QStringLiteral("Text");
    case kltdtfHtml: return QStringLiteral("Text & Formatierung");
    default: return QStringLiteral(" ");
    }
}

QString KLGetTaskTextFormatShortText(int format, bool withRVF)
{
    switch (format) {
    case kltdtfRVF: return withRVF ? QStringLiteral("Bilder") : QStringLiteral(" ");
    case kltdtfText: return QStringLiteral("Text");
    case kltdtfHtml: return QStringLiteral("Formatierung");
    default: return QStringLiteral(" ");
    }
}

QString KLGetTodotypeText(int todotype)
{
    // As with the text formats, an unknown kind is a single blank.
    switch (todotype) {
    case kltdtyTask: return QStringLiteral("Tätigkeit");
    case kltdtyTicket: return QStringLiteral("Ticket");
    case kltdtyReminder: return QStringLiteral("Erinnerung");
    case kltdtyAppointment: return QStringLiteral("Termin");
    default: return QStringLiteral(" ");
    }
}

} // namespace kl
