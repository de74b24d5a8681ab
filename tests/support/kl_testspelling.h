#pragma once
// Live spelling with the German dictionary switched on in the user's settings
// for the lifetime of the object (the settings as they were come back).

#include "configuration.h"

namespace kl::test {

class ScopedGermanSpelling {
public:
    ScopedGermanSpelling() : m_config(KLConfiguration())
    {
        if (!m_config)
            return;
        m_use = m_config->UseSpellChecker;
        m_dictionary = m_config->SpellCheckerDictionary;
        m_config->UseSpellChecker = true;
        m_config->SpellCheckerDictionary = QStringLiteral("de_DE");
    }
    ~ScopedGermanSpelling()
    {
        if (!m_config)
            return;
        m_config->UseSpellChecker = m_use;
        m_config->SpellCheckerDictionary = m_dictionary;
    }
    ScopedGermanSpelling(const ScopedGermanSpelling &) = delete;
    ScopedGermanSpelling &operator=(const ScopedGermanSpelling &) = delete;

    // False without the user's settings (nothing was switched on).
    bool on() const { return m_config != nullptr; }

private:
    TConfiguration *m_config;
    bool m_use = false;
    QString m_dictionary;
};

} // namespace kl::test
