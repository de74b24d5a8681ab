#pragma once
// Stops a run at one named fault point: while a TKLFaultStop lives, the point
// of that exact name raises FaultStopped, so the run ends there as a lost
// connection or a killed program would end it. One stop at a time.

#include "kl_faultpoint.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kl::test {

struct FaultStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TKLFaultStop {
public:
    explicit TKLFaultStop(std::string point)
    {
        armed() = std::move(point);
        reachedFlag() = false;
        m_previous = KLSetFaultHandler(&onPoint);
    }
    ~TKLFaultStop()
    {
        KLSetFaultHandler(m_previous);
        armed().clear();
    }
    TKLFaultStop(const TKLFaultStop &) = delete;
    TKLFaultStop &operator=(const TKLFaultStop &) = delete;

    // Whether the run reached the point (and so was stopped there).
    bool reached() const { return reachedFlag(); }

private:
    static std::string &armed()
    {
        static std::string point;
        return point;
    }
    static bool &reachedFlag()
    {
        static bool reached = false;
        return reached;
    }
    static void onPoint(const char *point)
    {
        if (armed() != point)
            return;
        reachedFlag() = true;
        throw FaultStopped("stopped at " + armed());
    }

    TKLFaultHandler m_previous = nullptr;
};

} // namespace kl::test
