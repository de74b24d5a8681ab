#pragma once
// Fixture for desktop tests of the business-term translation: system settings
// with the client term translated ("Kunde" -> "Mandant") and the translation on.

#include "businessterms.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

class ClientTermTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = std::make_unique<ScopedKLConfig>();
        KLSetBusinessTranslationsEnabled(true);
        KLSysConfiguration()->sysparams.setText(QStringLiteral("[Config]\r\nBusinessTranslationsClient=1\r\n"));
        ASSERT_TRUE(KLSysConfiguration()->ReadConfig(false));
        ASSERT_TRUE(KLBusinessTranslationsActive());
    }
    void TearDown() override
    {
        KLSetBusinessTranslationsEnabled(false);
        config.reset();
    }
    std::unique_ptr<ScopedKLConfig> config;
};

} // namespace kl::test
