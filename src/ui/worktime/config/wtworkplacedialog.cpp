#include "wtworkplacedialog.h"

// PLACEHOLDER: the dialog follows; until then the openers open nothing.

namespace kl {

bool ShowWorkplaceEdit(QWidget *, const QString &) { return false; }
bool ShowWorkplaceNew(QWidget *, QString &, const QString &, const QString &) { return false; }

} // namespace kl
