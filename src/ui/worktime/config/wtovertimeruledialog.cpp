#include "wtovertimeruledialog.h"

namespace kl {

// PLACEHOLDER: the dialog's owner replaces these bodies.
bool ShowOvertimeruleEdit(QWidget *, const QString &)
{
    return false;
}

bool ShowOvertimeruleNew(QWidget *, QString &, const QString &)
{
    return false;
}

} // namespace kl
