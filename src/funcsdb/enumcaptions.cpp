/*
 * Translates numeric codes into German captions and image indexes for the user interface. Most
 * routines look the code up by position in a literal list through pick or pickIndex, so the order
 * of a list is part of its meaning and a code outside it gives an empty text or -1. The forms that
 * take an int and pass a byte on check the range first with asByteCode or priorityCode.
 * User-defined project and task states come from the process-wide caches, which may not exist yet,
 * and the booking archive caption is read from the database.
 */
#include "enumcaptions.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "kl_sysutils.h"
#include "klfuncs_startup.h"
#include "klincludes.h"
#include "printoptions.h"
#include "timetexts.h"

#include <array>
#include <initializer_list>

namespace kl {

namespace {

// Entry `code` of the list; empty outside it.
QString pick(std::initializer_list<const char16_t *> texts, int code)
{
    // The position in the list is the code, so new texts belong at the end; one inserted in the
    // middle would shift the captions of all codes behind it.
    if (code < 0 || code >= int(texts.size()))
        return QString();
    return QString::fromUtf16(texts.begin()[code]);
}

int pickIndex(std::initializer_list<int> indexes, int code, int otherwise = -1)
{
    if (code < 0 || code >= int(indexes.size()))
        return otherwise;
    return indexes.begin()[code];
}

// The integer forms pass a byte on; a number that is no byte is no code.
constexpr int kNoCode = -1;
// Has to run before the cast to quint8, which would wrap: 256 would turn into 0 and show the
// caption of code 0, for example "Angeboten" for a quote state.
int asByteCode(int value)
{
    return value >= 0 && value <= 255 ? value : kNoCode;
}

// Maps an unknown number to klpriNormal instead of an empty result, so the priority texts and
// images treat a stray value as normal priority.
int priorityCode(int priority)
{
    switch (priority) {
    case klpriASAP:
    case klpriHighest:
    case klpriHigh:
    case klpriLower:
    case klpriLowest: return priority;
    default: return klpriNormal;
    }
}

qint64 msecsOf(TDateTime value)
{
    // A TDateTime counts days as a floating-point number, so equal times can differ in the last
    // digits. Rounding to whole milliseconds makes them comparable: 0.5 becomes 43,200,000.
    return qRound64(double(value) * double(MSecsPerDay));
}

const TKLCaches *caches()
{
    // Null as long as the caches do not exist; the routines below test for it and then act as if
    // the state were unknown.
    return KLCachesIfExist();
}

// A user-defined project state (identifiers from 100 on) the cache knows.
bool isCachedCustomProjectstate(int state)
{
    const TKLCaches *c = caches();
    if (!c || state < 100)
        return false;
    if (c->ProjectStates.contains(quint32(state)))
        return true;
    // The lookup by key is the quick way; the scan also finds a record that is stored under a key
    // other than its projectstate_id.
    for (const TKLProjectstateRec &rec : c->ProjectStates)
        if (rec.projectstate_id == quint32(state))
            return true;
    return false;
}

// The result points into the cache's own container, so it is to be read at once and not kept.
// Negative states are turned away before the cast, which would make large positive keys of them.
const TKLTaskstateRec *cachedTaskstate(int state)
{
    const TKLCaches *c = caches();
    if (!c || state < 0)
        return nullptr;
    const auto it = c->TaskStates.constFind(quint32(state));
    if (it != c->TaskStates.cend())
        return &it.value();
    for (const TKLTaskstateRec &rec : c->TaskStates)
        if (rec.taskstate_id == quint32(state))
            return &rec;
    return nullptr;
}

// The field's value as text; dates and times as the regional date-time text.
QString fieldText(const TKLField &field)
{
    if (field.IsNull())
        return QString();
    if (field.IsDateTimeField())
        return DateTimeToStr(field.AsDateTime());
    return field.AsString();
}

} // namespace

// ---- quotes and invoices

QString KLQuoteStateToText(quint8 state)
{
    return pick({u"Angeboten", u"Angenommen", u"Abgelehnt", u"Abgeschlossen", u"In Bearbeitung"}, state);
}

QString KLGetQuoteStatetext(int state)
{
    const int code = asByteCode(state);
    return code == kNoCode ? QString() : KLQuoteStateToText(quint8(code));
}

int KLGetQuoteStateImageIndex(int state)
{
    return pickIndex({48, 11, 12, 188, 2}, state);
}

QString KLGetReminderleveltext(int level)
{
    return pick({u"Zahlungserinnerung", u"1.Mahnung", u"2.Mahnung", u"Letzte Mahnung"}, level);
}

QString KLGetInvoicetypeText(quint8 invoicetype)
{
    return pick({u"Standardrechnung", u"Abschlagsrechnung (Basis)", u"Abschlagsrechnung", u"Schlussrechnung"},
                invoicetype);
}

QString KLGetInvoiceOutputTypeText(quint8 outputtype)
{
    return pick({u"Drucken/PDF", u"QR-Rechnung", u"GiroCode", u"XRechnung", u"ZUGFeRD"}, outputtype);
}

// ---- priorities

QString KLPriorityToText(quint8 priority)
{
    return pick({u"Sofort", u"Höchste", u"Hoch", u"Normal", u"Niedrig", u"Niedrigste"}, priorityCode(priority));
}

QStringList KLPriorityTexts()
{
    QStringList texts;
    // Index and code are the same in the returned list, so a selection made from it can be used
    // directly as the priority code.
    for (quint8 code = 0; code <= 5; ++code)
        texts << KLPriorityToText(code);
    return texts;
}

QString KLGetPrioritytext(int priority)
{
    // The number is mapped before it is narrowed to a byte, so 256 gives the text of klpriNormal
    // and not that of code 0.
    return KLPriorityToText(quint8(priorityCode(priority)));
}

int KLPriorityImageIndex(quint8 priority)
{
    return pickIndex({93, 92, 91, 90, 89, 88}, priorityCode(priority));
}

// ---- billing

QString KLGetAccountmodetext(quint8 mode)
{
    return pick({u"Nicht verrechnen", u"Nur interne Kalkulation", u"Verrechnen"}, mode);
}

QString KLGetAccountmodetextInt(int mode)
{
    const int code = asByteCode(mode);
    return code == kNoCode ? QString() : KLGetAccountmodetext(quint8(code));
}

QString KLGetAccountmodeFilterText(quint8 filter)
{
    // The combined filter is no single mode, so it is answered first with both captions.
    if (filter == klfamInternalOnlyAndInternalExternal)
        return KLGetAccountmodetext(klamInternalOnly) + QStringLiteral(" & ")
               + KLGetAccountmodetext(klamInternalAndExternal);
    if (filter == klfamAll || filter > klfamInternalOnlyAndInternalExternal)
        return QString();
    // A filter for a single mode is one higher than the mode itself: a filter of 2 that gets here
    // shows mode 1, "Nur interne Kalkulation".
    return KLGetAccountmodetext(quint8(filter - 1));
}

QString KLGetTimestampStateText(quint8 state)
{
    return pick({u"Verrechnen", u"Nicht verrechnen", u"Bereits verrechnet"}, state);
}

QString KLGetLockedFilterText(quint8 filter)
{
    return pick({u"Alles", u"Festgeschrieben", u"Nicht festgeschrieben"}, filter);
}

QString KLGetPricefromShortText(quint8 mode)
{
    // The entries run parallel to those of KLGetPricefromText; a new source needs a text at the
    // same position in both lists.
    return pick({u"(P)", u"(HP)", u"(B)", u"(BA)", u"(PL)"}, mode);
}

QString KLGetPricefromText(quint8 mode)
{
    return pick({u"Projekt", u"Hauptprojekt", u"Benutzer", u"Buchungsarchiv", u"Preisliste"}, mode);
}

QString KLGetFulltimestampmodeText(quint8 mode, TDateTime stampedStart, TDateTime roundedEnd, TDateTime stampedEnd)
{
    // Indexed by the mode value itself, so the order follows the mode numbers and not the minutes:
    // entry 4 is 15 and the 6 stands last, at entry 8. The first two entries only fill the places
    // of modes without a minute count.
    static constexpr std::array<int, 9> kMinutes{0, 0, 5, 10, 15, 30, 45, 60, 6};
    QString text;
    switch (mode) {
    case rmmOff: text = QStringLiteral("Aus"); break;
    case rmmBillingPeriod: text = QStringLiteral("Volle Abrechnungseinheit"); break;
    case rmm5min:
    case rmm10min:
    case rmm15min:
    case rmm30min:
    case rmm45min:
    case rmm60min:
    case rmm6min: text = QStringLiteral("Volle %1 Minuten").arg(kMinutes[mode]); break;
    default: return QString();
    }
    // Without a stamped end only the mode's name is returned. The first arg call fills %1 and %2
    // together, the second one fills %3.
    if (double(stampedEnd) > 0) {
        text += QStringLiteral(" (Originalstempel: %1 - %2 = %3 Min.)")
                    .arg(FormatDateTime(QStringLiteral("hh:mm"), stampedStart),
                         FormatDateTime(QStringLiteral("hh:mm"), stampedEnd))
                    .arg(KLTimeToMinutes(stampedEnd - stampedStart));
        // Compared to the millisecond: both ends come from separate arithmetic.
        if (msecsOf(roundedEnd) == msecsOf(stampedEnd))
            text.clear();
    }
    return text;
}

// ---- users, security, projects

QString KLSecuritylevelToText(quint8 level, bool emptyWhenNone)
{
    if (level == 0 && emptyWhenNone)
        return QString();
    return pick({u"keine", u"Niedrig", u"Mittel", u"Hoch", u"Sehr hoch", u"Streng vertr."}, level);
}

QString KLGetSecuritytext(int level, bool emptyWhenNone)
{
    const int code = asByteCode(level);
    return code == kNoCode ? QString() : KLSecuritylevelToText(quint8(code), emptyWhenNone);
}

int KLSecuritylevelToIndex(quint8 level, bool noIndexWhenNone)
{
    if (level == 0)
        return noIndexWhenNone ? -1 : 0;
    // Levels 1 to 5 are their own index, and a higher one gives -1, matching the empty caption in
    // KLSecuritylevelToText.
    return level <= 5 ? level : -1;
}

int KLSecuritylevelIndex(int level, bool noIndexWhenNone)
{
    const int code = asByteCode(level);
    return code == kNoCode ? -1 : KLSecuritylevelToIndex(quint8(code), noIndexWhenNone);
}

QString KLGetEscalationstateText(quint8 state, bool emptyWhenUnknown)
{
    if (state == klesUnknown && emptyWhenUnknown)
        return QString();
    return pick({u"Unbekannt", u"Im Plan", u"Außer Plan", u"Kritisch", u"Eskalation wird bearbeitet"}, state);
}

int KLGetEscalationstateImageIndex(quint8 state, bool noImageForUnknown)
{
    if (state == klesUnknown && noImageForUnknown)
        return -1;
    return pickIndex({196, 194, 193, 195, 192}, state);
}

QString KLGetLoginmodetext(quint8 mode)
{
    return pick({u"Nur Desktop", u"Keine Anmeldung", u"Nur Android", u"Nur Web", u"Desktop und Web"}, mode);
}

QString KLGetTimerecordingText(quint8 mode, bool withOnly)
{
    // 255 is a code of its own here and lies far outside a list, hence the switch in place of
    // pick. withOnly changes just the two modes that record a single kind of time.
    switch (mode) {
    case 255: return QStringLiteral("Kein");
    case 0: return QStringLiteral("Projekt- und Arbeitszeit");
    case 1: return withOnly ? QStringLiteral("Nur Projektzeit") : QStringLiteral("Projektzeit");
    case 2: return withOnly ? QStringLiteral("Nur Arbeitszeit") : QStringLiteral("Arbeitszeit");
    default: return QString();
    }
}

// ---- documents and contacts

QString KLGetDocumenttypetext(quint8 documenttype)
{
    return pick({u"Datensafe", u"Datensafe nicht edit.", u"Verknüpfung", u"Verknüpfung (zentrale Ablage)",
                 u"Verknüpfung (Projektstruktur)", u"Vorlage", u"Notiz"},
                documenttype);
}

QString KLGetDocumenttypetextInt(int documenttype)
{
    const int code = asByteCode(documenttype);
    return code == kNoCode ? QString() : KLGetDocumenttypetext(quint8(code));
}

QString KLGetRelationstateText(int state)
{
    return pick({u"< unbekannt >", u"Sehr gut", u"Gut", u"Problemlos", u"Angespannt", u"Kritisch",
                 u"Wiederhergestellt"},
                state);
}

QString KLGetSalutationText(int index, bool shortForm)
{
    const auto &texts = shortForm ? KLSalutationShortTexts() : KLSalutationTexts();
    // Checked while the number is still signed; cast to size_t first, a negative index would
    // become a huge one.
    if (index < 0 || index >= int(texts.size()))
        return QString();
    return texts[size_t(index)];
}

QString KLGetContacttypeText(int contacttype)
{
    const auto &texts = KLContacttypeTexts();
    if (contacttype < 0 || contacttype >= int(texts.size()))
        return QString();
    return texts[size_t(contacttype)];
}

QString KLGetContacttypeTextByte(quint8 contacttype)
{
    // Reads the byte as signed, the reverse of the cast in GetContactType: 255 becomes -1 and
    // gives an empty text.
    return KLGetContacttypeText(int(qint8(contacttype)));
}

QString KLGetCallTypeStringPast(int direction)
{
    return direction == 0 ? QStringLiteral("Eingegangen") : QStringLiteral("Ausgegangen");
}

// ---- project and task states

int KLGetProjectstateIndex(int state, bool zeroIsState)
{
    if (state == klpsActive)
        return zeroIsState ? 0 : -1;
    if (state >= klpsPaused && state <= klpsReleased)
        return state;
    // User-defined states start at identifier 100 and are placed from index 9 on, so 103 gives 12.
    // One the cache does not know gets -1.
    if (isCachedCustomProjectstate(state))
        return 9 + (state - 100);
    return -1;
}

int KLGetProjectstateFilterIndex(int state)
{
    // The filter list places the active state at 8 and the archived entry at 7, in front of the
    // user-defined states, whose indexes agree with those of KLGetProjectstateIndex.
    if (state == klpsActive)
        return 8;
    if (state >= klpsPaused && state <= klpsReleased)
        return state;
    if (state == klpsFilterArchived)
        return 7;
    if (isCachedCustomProjectstate(state))
        return 9 + (state - 100);
    return -1;
}

int KLGetTaskstateImageIndex(int state)
{
    // Built-in states have fixed images and are answered before the cache is asked, so a cached
    // record cannot change them. The icon of a cached record counts only for other numbers.
    switch (state) {
    case kltskNotStarted: return 96;
    case kltskInReview: return 48;
    case kltskInProgress: return 2;
    case kltskDeferred: return 97;
    case kltskWaitingForFeedback: return 98;
    case kltskRejected: return 290;
    case kltskDone: return 4;
    case kltskTesting: return 232;
    case kltskTestFailed: return 257;
    case kltskTestPassed: return 256;
    case kltskProblem: return 131;
    case kltskCanBeStarted: return 289;
    case kltskRunning: return 14;
    default: break;
    }
    const TKLTaskstateRec *rec = cachedTaskstate(state);
    return rec ? rec->icon : -1;
}

int KLGetTaskstateByOrderpos(int position)
{
    const TKLCaches *c = caches();
    if (!c)
        return -1;
    // The first record with this position wins, in the container's own order, so a result is
    // certain only when positions are unique. -1 stands for no match and for missing caches.
    for (const TKLTaskstateRec &rec : c->TaskStates)
        if (rec.orderpos == position)
            return int(rec.taskstate_id);
    return -1;
}

// ---- booking archives

QString KLGetBookingarchiveText(const QString &bookingarchiveNr)
{
    // An unusable key ends here before any query runs. A cancelled archive later gives the same
    // empty text, because the query leaves it out.
    if (!IsGUIDSet(bookingarchiveNr) || !KLIsGuidKeyText(bookingarchiveNr))
        return QString();
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select bookingarchive_nr,archivename,date_from,date_till from bookingarchives "
                       "where storniert is null and bookingarchive_nr = :p_archive order by date_from desc"),
        {{QStringLiteral("p_archive"), bookingarchiveNr}});
    if (!q->Active() || q->Eof())
        return QString();
    // One arg call fills all three places in a single pass, so a "%2" in an archive name stays as
    // it is. A NULL date_till leaves its place empty, as in "Name (from-)".
    return QStringLiteral("%1 (%2-%3)")
        .arg(fieldText(q->FieldByName(QStringLiteral("archivename"))),
             fieldText(q->FieldByName(QStringLiteral("date_from"))),
             fieldText(q->FieldByName(QStringLiteral("date_till"))));
}

} // namespace kl
