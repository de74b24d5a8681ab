#pragma once
// A process-wide replaceable function (a test hook or a platform callback):
// set() returns the previous one, get() a copy that stays valid while in use.
// Any thread may read or replace it.

#include <mutex>
#include <utility>

namespace kl {

template <typename F>
class THookSlot {
public:
    F set(F value)
    {
        std::lock_guard lock(m_mutex);
        F previous = std::move(m_value);
        m_value = std::move(value);
        return previous;
    }
    F get() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

private:
    mutable std::mutex m_mutex;
    F m_value{};
};

} // namespace kl
