// The client list's quote commands: a new quote of the client, and a new quote
// copied from a template the user picks, each opened in the quote dialog.

#include "clientstreeopeners.h"
#include "itemcopies.h"
#include "klfuncs_log.h"
#include "quotedialog.h"
#include "quotelisttree.h"
#include "quotetemplatepicker.h"

namespace kl {

bool KLNewQuoteFromTemplateForClient(QWidget *owner, const QString &client_nr)
{
    QString picked;
    if (!ShowQuoteTemplatePicker(owner, picked) || picked.isEmpty())
        return false;
    QString copy = CopyQuote(picked);
    if (copy.isEmpty()) {
        WriteLog(QStringLiteral("Angebot aus Vorlage: die Vorlage %1 wurde nicht kopiert").arg(picked));
        return false;
    }
    // the copy carries no client yet: the dialog fills in the chosen one
    return ShowQuoteEdit(owner, copy, client_nr);
}

void KLInstallClientListQuoteOpeners()
{
    if (!KLClientQuoteOpenerHook().get())
        KLClientQuoteOpenerHook().set([](QWidget *owner, QString &quote_nr, const QString &client_nr) {
            return ShowQuoteEdit(owner, quote_nr, client_nr);
        });
    if (!KLClientQuoteFromTemplateHook().get())
        KLClientQuoteFromTemplateHook().set(&KLNewQuoteFromTemplateForClient);
}

} // namespace kl
