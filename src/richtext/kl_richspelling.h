#pragma once
// The rich-text fields' side of spelling: the shared checker prepared from
// the user's settings (`UseSpellChecker`, `SpellCheckerDictionary`).

#include "kl_hunspell.h"

namespace kl {

// The settings of the logged-in user; spelling off when there are none.
TKLSpellConfig KLSpellConfigFromSettings();
// Prepares the process's shared checker from the settings; true when it has a
// dictionary (false, without any message, when there is none or spelling is off).
bool KLSpellCheckerInitialize();
// True when the shared checker exists and has an active dictionary.
bool KLSpellCheckerIsInitialized();

} // namespace kl
