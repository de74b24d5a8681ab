#include "usereditentry.h"

namespace kl {

bool ShowUserEdit(QWidget *, const QString &, const QString &, const QString &) { return false; }

void KLRegisterUserEdit() {}

} // namespace kl
