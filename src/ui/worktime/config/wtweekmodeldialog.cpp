#include "wtweekmodeldialog.h"

namespace kl {

// PLACEHOLDER: the dialog's owner replaces these bodies.
bool ShowWorkmodelWeekEdit(QWidget *, const QString &)
{
    return false;
}

bool ShowWorkmodelWeekNew(QWidget *, QString &)
{
    return false;
}

} // namespace kl
