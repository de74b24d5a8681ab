#pragma once
// What the picker combo boxes ask the database, without any widget: the list
// each combo reads (SQL text plus the values bound to it), the texts of its
// entries and hints, and the records of the activities, work areas and work
// processes a combo keeps visible although they are no longer active.
//
// Keys pass the key check before they are bound; a list whose key fails it is
// invalid and never read (the combo stays empty). The sub-selects of the
// workgroup visibility modes and the price tables' own SQL come from the
// rights filters and the price engine, which check their keys themselves.

#include "kl_datetime.h"
#include "kl_pickersearch.h"
#include "klfuncs_startup.h"
#include "klincludes.h"

#include <QString>

namespace kl {

// ---- the lists (column names as the combos name their display and key columns)

// The live, active contacts of the client by name, first name and type, the
// type also as "icon". Invalid for an empty client or a key failing the check.
// By type: every live contact of the client (active or not) by contact type,
// then name and first name, as the dial dialog offers them.
enum class TKLContactComboOrder : quint8 { ByName, ByType };
TKLPickerSearch KLContactComboSQL(const QString &client_nr, TKLContactComboOrder order = TKLContactComboOrder::ByName);

// The live workgroups by name, each with "icon" 4. While the workgroup mode is
// active the visibility mode narrows them to the groups of the user: klvmWorkgroup
// those with his live membership, klvmOwn those of the projects he is assigned
// to, klvmInChargeOfWorkgroup those he leads, klvmInChargeOfProject those of the
// projects he leads; other modes do not narrow. An empty user is the signed-in
// one; a user key failing the check makes a narrowing list invalid.
TKLPickerSearch KLWorkgroupComboSQL(TqvKLVisibilityMode mode, const QString &user_nr);

// The active price groups (BuildPricegroupSQL); with a set price table only
// those with a rate in it. Invalid while the price tables are off for the user
// (IsPricetablesActive) or for a table key failing the check.
TKLPickerSearch KLPricegroupComboSQL(const QString &pricetable_id_nr, const QString &user_nr);

// The active price tables valid on the date (BuildPricetableSQL); invalid while
// the price tables are off for the user.
TKLPickerSearch KLPricetableComboSQL(TDateTime itemdate);

// The live, active activities by name, and the chosen one whatever its state
// (when it is a set key).
TKLPickerSearch KLActivityComboSQL(const QString &activity_nr);
// The same for the work areas.
TKLPickerSearch KLWorkareaComboSQL(const QString &workarea_nr);
// The same for the work processes; with a set master work area only the
// processes linked to it and the process whose key is the none key (the chosen
// one is always listed). A master work-area key failing the check makes the
// list invalid.
TKLPickerSearch KLWorkprocessComboSQL(const QString &workprocess_nr, const QString &masterWorkarea_nr);

// ---- entry texts

// A contact entry: salutation, title, first name and name, behind the
// description (" / " between them); the description alone without names; the
// contact type's text when all are empty.
QString BuildContactDisplayText(int contacttype, const QString &description, const QString &name,
                                const QString &title, int salutation, const QString &firstname);
// An activity entry: "< Ohne >" for an empty or none key or an empty name;
// else the name, "Montage (MO)" with a shortcut.
QString KLActivityComboText(const QString &activity_nr, const QString &name, const QString &shortcut);
// A work-area or work-process entry: "< Ohne >" for an empty name, else the name.
QString KLWorkComboText(const QString &name);

// The empty entry of the price-table combo: with the system price list shown
// and a set default table in the system settings "[Standardpreisliste] " and
// that table's extended name valid today, else "< Ohne >".
QString KLPricetableComboEmptyText(bool showSystemPricelistWhenEmpty);

// ---- hints

// The contact's summary: its address (one part a line), an empty line, the
// phone numbers after "Telefon: " and the e-mail addresses after "E-Mail: "
// (each only when there are any), without trailing line breaks; empty for no key.
QString KLContactComboHint(const QString &contact_nr);
// With a set price table: its extended name valid at the time, a line break,
// and "Faktor: " with the day factor's description at that time or
// "< nicht gefunden >"; otherwise the given hint unchanged.
QString KLPricegroupComboHint(const QString &hint, const QString &pricetable_id_nr, TDateTime itemdatetime);

// ---- records kept visible

// The record of the key from the cache, else from its table (bound key); false
// for an empty key, a key failing the check or no row.
bool KLPickerComboActivity(const QString &activity_nr, TKLActivityRec &rec);
bool KLPickerComboWorkarea(const QString &workarea_nr, TKLWorkareaRec &rec);
bool KLPickerComboWorkprocess(const QString &workprocess_nr, TKLWorkprocessRec &rec);

// The entry text of the chosen key's record (the rules above); empty when none is found.
QString KLActivityComboDisplaytext(const QString &activity_nr);
QString KLWorkareaComboDisplaytext(const QString &workarea_nr);
QString KLWorkprocessComboDisplaytext(const QString &workprocess_nr);

} // namespace kl
