#pragma once
// The screen cursor as the general routines see it. Headless processes have no
// screen: the default host only remembers the shape it was given, which is
// also what the tests observe. The desktop installs a host that sets the
// application's override cursor.

#include <memory>

namespace kl {

enum class TCursor { crDefault, crHourGlass, crArrow, crHandPoint, crAppStart };

class CursorHost {
public:
    virtual ~CursorHost() = default;
    virtual TCursor screenCursor() const = 0;
    virtual void setScreenCursor(TCursor cursor) = 0;
    // Moves the pointer to where it is, so that a new shape shows at once.
    virtual void nudgePointer() {}
};

class HeadlessCursorHost : public CursorHost {
public:
    TCursor screenCursor() const override { return m_cursor; }
    void setScreenCursor(TCursor cursor) override { m_cursor = cursor; }

private:
    TCursor m_cursor = TCursor::crDefault;
};

CursorHost &CurrentCursorHost();
void SetCursorHost(std::shared_ptr<CursorHost> host);   // nullptr restores the headless host

} // namespace kl
