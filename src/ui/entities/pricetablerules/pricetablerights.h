#pragma once
// The price-list rights every part of the price table dialog asks for, and
// the keys the dialog and its lists share.

#include "rights.h"

#include <QString>

namespace kl {

namespace pricetablerights {
inline constexpr char16_t Create[] = u"{28B661E6-7753-4D42-9955-C8D99543B59A}";   // Preisliste anlegen
inline constexpr char16_t Edit[] = u"{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}";     // Preisliste bearbeiten
inline constexpr char16_t Delete[] = u"{9FA03EB6-5C0A-44C8-AB29-67F02C888D1C}";   // Preisliste löschen
inline constexpr char16_t View[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";     // Preislisten anzeigen
} // namespace pricetablerights

// The signed-in user's price-list right, asked now.
inline bool KLPricetableHasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

// The price group "Standard": the group of a new table's first rate.
inline constexpr char16_t KLStandardPricegroupNr[] = u"{09A384F6-B273-4D18-A575-C65984B09EB3}";

} // namespace kl
