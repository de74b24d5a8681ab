#pragma once
// Signs a user in for the length of a test and puts back whoever was signed
// in before (nobody, when nobody was).

#include "klcurrentuser.h"

namespace kl::test {

class ScopedCurrentUser {
public:
    explicit ScopedCurrentUser(const QString &userNr) : m_saved(KLCurrentUser())
    {
        TKLCurrentUser u;
        u.userNr = userNr;
        KLSetCurrentUser(u);
    }
    ~ScopedCurrentUser()
    {
        if (m_saved.userNr.isEmpty())
            KLClearCurrentUser();
        else
            KLSetCurrentUser(m_saved);
    }
    ScopedCurrentUser(const ScopedCurrentUser &) = delete;
    ScopedCurrentUser &operator=(const ScopedCurrentUser &) = delete;

private:
    TKLCurrentUser m_saved;
};

} // namespace kl::test
