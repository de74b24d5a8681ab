#pragma once
// The words and icons of coded values (quote state, priority, billing mode,
// security level, document storage, rounding mode and so on) as every list,
// filter, dialog and report shows them. One caption routine per code; image
// routines give positions in the suite's shared 16-pixel icon list (-1: no
// icon). A code outside the listed values gives an empty text unless said
// otherwise; the integer forms treat a number outside 0..255 as such a code.

#include "kl_datetime.h"
#include "rightsgroups.h"   // KLGetRightsGroupText, KLGetRightsGroupImageIndex

#include <QString>
#include <QStringList>

namespace kl {

// ---- quotes and invoices

// 0 "Angeboten", 1 "Angenommen", 2 "Abgelehnt", 3 "Abgeschlossen", 4 "In Bearbeitung".
QString KLQuoteStateToText(quint8 state);
QString KLGetQuoteStatetext(int state);
// 48, 11, 12, 188, 2 for the states above.
int KLGetQuoteStateImageIndex(int state);
// Dunning level: 0 "Zahlungserinnerung", 1 "1.Mahnung", 2 "2.Mahnung", 3 "Letzte Mahnung".
QString KLGetReminderleveltext(int level);
// TKLInvoicetype: "Standardrechnung", "Abschlagsrechnung (Basis)", "Abschlagsrechnung", "Schlussrechnung".
QString KLGetInvoicetypeText(quint8 invoicetype);
// TKLInvoiceOutputType: "Drucken/PDF", "QR-Rechnung", "GiroCode", "XRechnung", "ZUGFeRD".
QString KLGetInvoiceOutputTypeText(quint8 outputtype);

// ---- priorities (TKLPriority; codes other than 0, 1, 2, 4, 5 count as normal)

QString KLPriorityToText(quint8 priority);
QString KLGetPrioritytext(int priority);
// The six priority words in the order of their codes (0 "Sofort" .. 5
// "Niedrigste"), as the priority boxes list them.
QStringList KLPriorityTexts();
int KLPriorityImageIndex(quint8 priority);

// ---- billing

// TKLAccountMode: "Nicht verrechnen", "Nur interne Kalkulation", "Verrechnen".
QString KLGetAccountmodetext(quint8 mode);
QString KLGetAccountmodetextInt(int mode);
// TFilterAccountmodes: empty for all, then the three modes, then
// "Nur interne Kalkulation & Verrechnen".
QString KLGetAccountmodeFilterText(quint8 filter);
// TKLTimeStampState: "Verrechnen", "Nicht verrechnen", "Bereits verrechnet".
QString KLGetTimestampStateText(quint8 state);
// TFilterBookingArchive: "Alles", "Festgeschrieben", "Nicht festgeschrieben".
QString KLGetLockedFilterText(quint8 filter);
// TKLGetPriceFromMode: "(P)", "(HP)", "(B)", "(BA)", "(PL)"; empty for the
// price per day of a price table.
QString KLGetPricefromShortText(quint8 mode);
// "Projekt", "Hauptprojekt", "Benutzer", "Buchungsarchiv", "Preisliste"; empty
// for the price per day of a price table.
QString KLGetPricefromText(quint8 mode);
// TKLRoundMinutesMode caption ("Aus", "Volle Abrechnungseinheit", "Volle 15
// Minuten"); when the stamped end is set, " (Originalstempel: 08:03 - 08:10 =
// 7 Min.)" follows, and the whole text is empty when the rounded end equals the
// stamped end (nothing was rounded). Unknown modes give an empty text.
QString KLGetFulltimestampmodeText(quint8 mode, TDateTime stampedStart = 0, TDateTime roundedEnd = 0,
                                   TDateTime stampedEnd = 0);

// ---- users, security, projects

// Security levels 1..5 "Niedrig", "Mittel", "Hoch", "Sehr hoch", "Streng vertr.";
// 0 "keine", or empty with emptyWhenNone.
QString KLGetSecuritytext(int level, bool emptyWhenNone = false);
QString KLSecuritylevelToText(quint8 level, bool emptyWhenNone = false);
// The level itself for 0..5; 0 gives -1 with noIndexWhenNone; other levels -1.
int KLSecuritylevelIndex(int level, bool noIndexWhenNone = false);
int KLSecuritylevelToIndex(quint8 level, bool noIndexWhenNone = false);
// TKLEscalationstate: "Unbekannt" (empty with emptyWhenUnknown), "Im Plan",
// "Außer Plan", "Kritisch", "Eskalation wird bearbeitet".
QString KLGetEscalationstateText(quint8 state, bool emptyWhenUnknown = false);
// 196 (-1 with noImageForUnknown), 194, 193, 195, 192; other states -1.
int KLGetEscalationstateImageIndex(quint8 state, bool noImageForUnknown = false);
// TKLLoginMode: "Nur Desktop", "Keine Anmeldung", "Nur Android", "Nur Web", "Desktop und Web".
QString KLGetLoginmodetext(quint8 mode);
// users.accessmode (-1 stored as 255): 255 "Kein", 0 "Projekt- und Arbeitszeit",
// 1 "Projektzeit", 2 "Arbeitszeit"; with withOnly 1 and 2 read "Nur Projektzeit", "Nur Arbeitszeit".
QString KLGetTimerecordingText(quint8 mode, bool withOnly = false);

// ---- documents and contacts

// TKLDocumentType: "Datensafe", "Datensafe nicht edit.", "Verknüpfung", ...,
// "Vorlage", "Notiz".
QString KLGetDocumenttypetext(quint8 documenttype);
QString KLGetDocumenttypetextInt(int documenttype);
// relationstate of a contact: 0 "< unbekannt >", 1 "Sehr gut" .. 6 "Wiederhergestellt".
QString KLGetRelationstateText(int state);
// Entry 0..4 of the salutation list (the short list with shortForm).
QString KLGetSalutationText(int index, bool shortForm = false);
// Entry 0..7 of the contact-type list ("Firmenanschrift" .. "Leistungsempfänger").
QString KLGetContacttypeText(int contacttype);
// The same for the stored byte; codes from 128 on are negative codes.
QString KLGetContacttypeTextByte(quint8 contacttype);
// Call direction: 0 "Eingegangen", anything else "Ausgegangen".
QString KLGetCallTypeStringPast(int direction);

// ---- project and task states (answers from the state caches; none: empty caches)

// 0: 0 with zeroIsState, else -1; 1..6 themselves; a cached custom state
// (100 on) 9 + (state - 100); anything else -1.
int KLGetProjectstateIndex(int state, bool zeroIsState = false);
// Index in the project-state filter: 0 -> 8, 1..6 themselves, 11 (archived) -> 7,
// a cached custom state 9 + (state - 100); anything else -1.
int KLGetProjectstateFilterIndex(int state);
// Icon of a built-in task state, else the cached state's icon, else -1.
int KLGetTaskstateImageIndex(int state);
// taskstate_id of the first cached task state at that position; -1 when none.
int KLGetTaskstateByOrderpos(int position);

// ---- booking archives

// "name (from-till)" of the live booking archive with the key, dates in their
// text form; empty for an unset or invalid key (no query) or a missing row.
// A database error shows the database error box and is raised again.
QString KLGetBookingarchiveText(const QString &bookingarchiveNr);

} // namespace kl
