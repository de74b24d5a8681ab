#pragma once
// Test programs hash passwords at bcrypt's lowest cost: the administrator of a
// test database needs no log-in-strength hash, and at the machine's cost
// (about a quarter of a second a hash, plus timing the machine once) every
// test program that makes a database would pay for it again. A program that
// does not link the password code leaves the weak reference unresolved and
// calls nothing.

namespace kl {
[[gnu::weak]] void KLSetPasswordHashCostForTests(int cost);
}

namespace kl::test {

inline void pinTestPasswordHashCost()
{
    if (&kl::KLSetPasswordHashCostForTests != nullptr)
        kl::KLSetPasswordHashCostForTests(4);
}

} // namespace kl::test
