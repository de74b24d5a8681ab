#pragma once
// A localization run time whose program language is fixed (tests): install it
// with ScopedLocalizationRuntime to run code as under another language.

#include "qvlocalize.h"

namespace kl::test {

class FixedLanguage : public LocalizationRuntime {
public:
    explicit FixedLanguage(int id) : m_id(id) {}
    int activeLanguageId() const override { return m_id; }
    bool loadLanguage(const QString &, const QString &, bool) override { return false; }
    bool resourceVersionFits() const override { return true; }
    void unloadLanguage() override {}

private:
    int m_id;
};

} // namespace kl::test
