// The hook of the history entry dialog.
#include "historyentrydialog.h"

#include <QDebug>

namespace kl {

// Opens the history entry dialog through a replaceable hook: ShowHistoryEdit asks the slot for a
// function on each call and passes its arguments and result straight through.
KL_DEFINE_SLOT(KLShowHistoryEditHook)

bool ShowHistoryEdit(void *owner, QString &history_nr, const QString &project_nr, const QString &user_nr,
                     TDateTime itemdate, QString &text, const QString &times_nr, bool projectSelectable,
                     TKLAutoCommentPos autoCommentPos, const QString &client_nr)
{
    // The slot's content is tested first because calling an empty std::function throws
    // std::bad_function_call.
    if (const TKLShowHistoryEdit dialog = KLShowHistoryEditHook().get())
        return dialog(owner, history_nr, project_nr, user_nr, itemdate, text, times_nr, projectSelectable,
                      autoCommentPos, client_nr);
    qInfo().noquote() << QStringLiteral("Historieneintrag: kein Dialog verfügbar");
    return false;
}

} // namespace kl
