/*
 * Carries the user's two spelling settings over to the process's shared checker. Without a
 * configuration the defaults of TKLSpellConfig stay, and readiness is judged by the number of
 * active dictionaries.
 */
#include "kl_richspelling.h"

#include "configuration.h"

namespace kl {

TKLSpellConfig KLSpellConfigFromSettings()
{
    TKLSpellConfig config;
    if (const TConfiguration *settings = KLConfiguration()) {
        config.UseSpellChecker = settings->UseSpellChecker;
        config.SpellCheckerDictionary = settings->SpellCheckerDictionary;
    }
    return config;
}

bool KLSpellCheckerInitialize()
{
    return ConfigureHunSpell(&KLSharedHunSpell(), KLSpellConfigFromSettings());
}

bool KLSpellCheckerIsInitialized()
{
    return KLSharedHunSpell().ActiveDictionaryCount() > 0;
}

} // namespace kl
