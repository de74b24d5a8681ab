#include "wtbreaktimeruledialog.h"

namespace kl {

// PLACEHOLDER: the dialog's owner replaces these bodies.
bool ShowBreaktimeruleEdit(QWidget *, const QString &)
{
    return false;
}

bool ShowBreaktimeruleNew(QWidget *, QString &, const QString &)
{
    return false;
}

} // namespace kl
