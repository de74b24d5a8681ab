/*
 * Gives the rights of the history list as GUID texts and declares the enums behind its popup menu,
 * its user filter and its extra options. The rights are UTF-16 literals that callers turn into a
 * QString before asking for them. The command and option enums are paired with a count and a set
 * type.
 */
#pragma once
// The commands of the history list and the rights they ask for.

#include "enumset.h"
#include "klincludes.h"

namespace kl {

namespace historyrights {
inline constexpr char16_t Create[] = u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}";       // Historie anlegen
inline constexpr char16_t Edit[] = u"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}";         // Historie bearbeiten
inline constexpr char16_t Delete[] = u"{01BCA05A-2B01-4998-BF96-44F617B6FE07}";       // Historie löschen
inline constexpr char16_t View[] = u"{97454784-78A0-45E1-9337-8AB95575CBEE}";         // Historie anzeigen
inline constexpr char16_t SeeOthers[] = u"{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}";    // Historie anderer Mitarbeiter sehen
inline constexpr char16_t EditOthers[] = u"{BF5EF980-405D-4E80-82E0-ADA560CF4588}";   // Historie anderer Mitarbeiter bearbeiten
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";       // Daten exportieren
} // namespace historyrights

enum TqvKLTreeHistoryPopupmenuCommand : quint8 {
    pmchNew, pmchEdit, pmchDelete, pmchPrint, pmchShowTime, pmchShowLocation, pmchCollapseAll, pmchExpandAll,
    pmchFilterUserOpenPopupmenu, pmchFilterUserAll, pmchFilterUserOwn, pmchExportToExcel, pmchFilterDateAll,
    pmchFilterDateToday, pmchFilterDateYesterday, pmchFilterDateThisWeek, pmchFilterDateLastWeek,
    pmchFilterDateThisMonth, pmchFilterDateLastMonth, pmchFilterDateThisYear, pmchFilterDateLastYear,
    pmchFilterDateUserDefined, pmchFilterDateOpenPopupmenu
};
// The macro is given the last enumerator, so a command appended behind it has to be named here
// instead.
KL_DECLARE_ENUM_COUNT(TqvKLTreeHistoryPopupmenuCommand, pmchFilterDateOpenPopupmenu)
using TqvKLTreeHistoryPopupmenuCommands = TEnumSet<TqvKLTreeHistoryPopupmenuCommand>;

// klfshAll alone does not open the entries of others: the statement honours it together with the
// right to view them and otherwise stays with the signed-in user.
enum TqvKLTreeHistoryFilterState : quint8 { klfshOwn, klfshAll };

// klhtShowArchivedProjectsOnly swaps the condition on the project, so a list holds either archived
// or unarchived projects, not both.
enum TqvKLTreeHistoryOptionExt : quint8 {
    klhtShowArchivedProjectsOnly, klhtShowDateFilterUserdefined, klhtHideDateFilterButton
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeHistoryOptionExt, klhtHideDateFilterButton)
using TqvKLTreeHistoryOptionsExt = TEnumSet<TqvKLTreeHistoryOptionExt>;

} // namespace kl
