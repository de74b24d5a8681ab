#pragma once
// The history entry dialog as the rest of the program reaches it: the
// history list's new and edit actions, the project tree and the start and
// stop of a time entry open it through ShowHistoryEdit; the desktop installs
// the dialog in the hook.

#include "kl_datetime.h"
#include "kl_hook.h"
#include "klincludes.h"

#include <QString>

#include <functional>

namespace kl {

// The history dialog (owner; the entry's key in and out, empty: a new entry
// whose new key comes back; for a new entry the project, user, date-time and
// text; the time entry's key (accepted, not used); whether the project may be
// changed; the position of an automatic comment (start, stop); the client
// the project picker offers): true when saved, the saved text in text.
using TKLShowHistoryEdit =
    std::function<bool(void *owner, QString &history_nr, const QString &project_nr, const QString &user_nr,
                       TDateTime itemdate, QString &text, const QString &times_nr, bool projectSelectable,
                       TKLAutoCommentPos autoCommentPos, const QString &client_nr)>;
THookSlot<TKLShowHistoryEdit> &KLShowHistoryEditHook();
// The installed dialog; without one the request is logged and answered with false.
bool ShowHistoryEdit(void *owner, QString &history_nr, const QString &project_nr, const QString &user_nr,
                     TDateTime itemdate, QString &text, const QString &times_nr, bool projectSelectable,
                     TKLAutoCommentPos autoCommentPos, const QString &client_nr);

} // namespace kl
