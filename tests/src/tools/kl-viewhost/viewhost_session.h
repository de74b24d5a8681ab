#pragma once
// What the view host's in-process tests share: the process's database layer
// and its main connection, a recording notifier instead of the windows, and
// the rights check's lists put back afterwards (the sign-in installs them).

#include "kl_testsupport.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "rightlists.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

template <typename Base = ::testing::Test>
class ViewhostSessionTest : public Base {
protected:
    void SetUp() override
    {
        KLFuncsInitialize();
        KLConfigInitialize();
        KLFuncsDBCoreInitialize();
        main = KLDBMainConnection();
    }
    void TearDown() override
    {
        main->Close();
        KLClearCurrentUser();
        KLFuncsDBCoreFinalize();
        KLConfigFinalize();
        KLFuncsFinalize();
    }

    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    ScopedRightListProvider rightLists{TKLRightListProvider{}};
    TKLADConnection *main = nullptr;
};

} // namespace kl::test
