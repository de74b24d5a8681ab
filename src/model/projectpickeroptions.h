#pragma once
// The display options of the project picker: which projects it offers and
// which filters it shows. The same set is the picker control's DisplayOptions
// and, as a number (bit n for member n), the mode the model's procedures pass
// with a project pick.

#include "enumset.h"

namespace kl {

enum TKLPickerProjectDisplayOption : quint8 {
    dopShowClientname,           // 0x01
    dopShowParentProjectname,    // 0x02
    dopShowProjectnumber,        // 0x04
    dopMainprojectsOnly,         // 0x08
    dopShowProjectsOfAllUsers,   // 0x10
    dopShowStornierteProjectsOnly, // 0x20: deleted projects, to restore one
    dopFilterByUser,             // 0x40
    dopFilterByClient,           // 0x80
    dopAllowTimeAccountsOnly     // 0x100
};
KL_DECLARE_ENUM_COUNT(TKLPickerProjectDisplayOption, dopAllowTimeAccountsOnly)
using TKLPickerProjectDisplayOptions = TEnumSet<TKLPickerProjectDisplayOption>;

// The options of a pick's mode (bits above the set's are ignored).
inline TKLPickerProjectDisplayOptions KLProjectPickerOptionsOfMode(int mode)
{
    return TKLPickerProjectDisplayOptions::fromUInt64(quint64(quint32(mode)));
}

} // namespace kl
