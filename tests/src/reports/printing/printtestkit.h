#pragma once
// The surroundings of the print dialog's headless tests: a private home with
// its own temporary folder, a folder F for output files, a signed-in user,
// per-user parameters, registry and notifier in memory.

#include "kl_notifier.h"
#include "kl_registry.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        F = folder.path() + u'/';
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
        KLSetCurrentUser(user);
    }
    void TearDown() override { KLClearCurrentUser(); }

    TestHome home;
    QTemporaryDir folder;
    QString F;   // with a trailing '/'
    TqvMemIniFile ini;
    ScopedKLUserParams scopedParams{&ini};
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    std::shared_ptr<MemoryRegistryStore> registry = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scopedRegistry{registry};
};

} // namespace kl::test
