#pragma once
// PLACEHOLDER (owner: totaldialog) — the day-total edit dialog
// TfrmWorktimetotalEditWT and its opener. Replace this file entirely (keep the
// opener's signature: the list's edit command calls it).

#include <QString>

class QWidget;

namespace kl {

// Opens the day total for its absence, short-time hours and comment; true
// unless the dialog was cancelled (false without the right to see day totals,
// for an empty key or a day total that does not load).
bool ShowWorktimetotalEdit(QWidget *owner, const QString &Worktimetotal_nr);

} // namespace kl
