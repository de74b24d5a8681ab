#pragma once
// A signed-in user for the lifetime of the object: per-user settings are
// written only while somebody is signed in.

#include "klcurrentuser.h"

namespace kl::test {

class SignedInUser {
public:
    SignedInUser()
    {
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");
        KLSetCurrentUser(user);
    }
    ~SignedInUser() { KLClearCurrentUser(); }
    SignedInUser(const SignedInUser &) = delete;
    SignedInUser &operator=(const SignedInUser &) = delete;
};

} // namespace kl::test
