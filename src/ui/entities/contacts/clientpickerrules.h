#pragma once
// The client picker dialog's rules that need no widget: what a typed search
// filters by, which visibility the list reads with, whether "Neu" shows, and
// the fixed texts of its refusal and its count line.

#include "enumset.h"
#include "klincludes.h"
#include "kl_pickerregistry.h"

#include <QString>

namespace kl {

// A number text (whole or decimal) is a client number or reference, any
// other text the list's search text; an empty text neither.
struct TKLClientPickerSearch {
    QString clientId;
    QString text;
    bool operator==(const TKLClientPickerSearch &) const = default;
};
TKLClientPickerSearch KLClientPickerSearchOf(const QString &searchText);

// The visibility the list reads with: the bar's, but only the workgroup's
// in the single-workgroup mode for a user who may not see every client.
TqvKLVisibilityMode KLClientPickerVisibility(TqvKLVisibilityMode barMode, TKLWorkgroupMode workgroupMode,
                                             bool maySeeAllClients);

// "Neu" shows with the right "Kunde anlegen" in the desktop program, unless
// the opener hides it.
bool KLClientPickerNewVisible(bool hasRight, const QString &runningProgram, TKLPickerClientDisplayOptions options);

// The count line: "Gefundene Kunden: n".
QString KLClientPickerCountText(int count);

// The refusal while the clients module is off.
inline constexpr char16_t KLClientPickerModuleOffText[] = u"Die Kundenverwaltung ist auf dieser Konfiguration nicht aktiv.";
inline constexpr char16_t KLClientPickerModuleOffCaption[] = u"Rechtesystem";

inline constexpr char16_t KLRightCreateClient[] = u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}";
inline constexpr char16_t KLRightSeeAllClients[] = u"{7295AB51-6E7F-4475-9530-99D830C8A10F}";

// The settings key of "Nur aktive Kunden" in the dialog's section.
inline constexpr char16_t KLClientPickerActiveKey[] = u"Filter_Active";

} // namespace kl
