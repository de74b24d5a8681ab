#include "wtdaymodeldialog.h"

namespace kl {

// PLACEHOLDER: the dialog's owner replaces these bodies.
bool ShowWorkmodelDayEdit(QWidget *, const QString &)
{
    return false;
}

bool ShowWorkmodelDayNew(QWidget *, QString &)
{
    return false;
}

} // namespace kl
