// PLACEHOLDER (owner: totaldialog). Replace this file entirely.
#include "wttotaldialog.h"

namespace kl {

bool ShowWorktimetotalEdit(QWidget *, const QString &) { return false; }

} // namespace kl
