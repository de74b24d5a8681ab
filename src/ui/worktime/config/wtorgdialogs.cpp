#include "wtorgdialogs.h"

// PLACEHOLDER: the dialogs follow; until then the openers open nothing.

namespace kl {

bool ShowCompanysiteEdit(QWidget *, const QString &) { return false; }
bool ShowCompanysiteNew(QWidget *, QString &) { return false; }
bool ShowDepartmentEdit(QWidget *, const QString &) { return false; }
bool ShowDepartmentNew(QWidget *, QString &, const QString &) { return false; }

} // namespace kl
