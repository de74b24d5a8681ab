#pragma once
// The executor of the time-entry list installed for one test and the hooks
// it fills put back afterwards, since the cases of a program share them.

#include "timestampsexecutor.h"
#include "timestampstree.h"

namespace kl::test {

class ScopedTimestampsExecutor {
public:
    ScopedTimestampsExecutor()
        : m_executor(KLTimestampsExecutorHook()), m_checks(KLTimestampsCommandChecksHook().get()),
          m_services(KLTimestampsCommandServices()), m_actions(KLTimestampsActionServices()),
          m_copy(KLTimestampsCopyToClipboardHook().get()), m_paste(KLTimestampsSetCommentOfSelectedHook().get())
    {
        KLInstallTimestampsExecutor();
    }
    ~ScopedTimestampsExecutor()
    {
        KLTimestampsExecutorHook() = m_executor;
        KLTimestampsCommandChecksHook().set(m_checks);
        KLTimestampsCommandServices() = m_services;
        KLTimestampsActionServices() = m_actions;
        KLTimestampsCopyToClipboardHook().set(m_copy);
        KLTimestampsSetCommentOfSelectedHook().set(m_paste);
    }
    ScopedTimestampsExecutor(const ScopedTimestampsExecutor &) = delete;
    ScopedTimestampsExecutor &operator=(const ScopedTimestampsExecutor &) = delete;

private:
    TKLTimestampsExecutor m_executor;
    TKLTimestampsCommandChecks m_checks;
    TKLTimestampsCommandServices m_services;
    TKLTimestampsActionServices m_actions;
    TKLTimestampsCopyToClipboardHook m_copy;
    TKLTimestampsSetCommentOfSelectedHook m_paste;
};

} // namespace kl::test
