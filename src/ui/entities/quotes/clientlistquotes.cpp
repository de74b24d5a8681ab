// The client list's quote commands: a new quote of the client, and a new quote
// copied from a template the user picks, each opened in the quote dialog.

#include "clientstreeopeners.h"
#include "guidkeys.h"
#include "itemcopies.h"
#include "klfuncs_log.h"
#include "quotedialog.h"
#include "quotelisttree.h"
#include "quotetemplatepicker.h"

namespace kl {

bool KLNewQuoteFromTemplateForClient(QWidget *owner, const QString &client_nr,
                                     const TKLQuoteTemplatePick &pick, const TKLQuoteForClientEdit &edit)
{
    QString picked;
    const bool chosen = pick ? pick(owner, picked) : ShowQuoteTemplatePicker(owner, picked);
    if (!chosen || !KLIsGuidKeyText(picked))
        return false;
    QString copy = CopyQuote(picked);
    if (copy.isEmpty()) {
        WriteLog(QStringLiteral("Angebot aus Vorlage: die Vorlage %1 wurde nicht kopiert").arg(picked));
        return false;
    }
    // the copy carries no client yet: the dialog fills in the chosen one
    return edit ? edit(owner, copy, client_nr) : ShowQuoteEdit(owner, copy, client_nr);
}

void KLInstallClientListQuoteOpeners()
{
    if (!KLClientQuoteOpenerHook().get())
        KLClientQuoteOpenerHook().set([](QWidget *owner, QString &quote_nr, const QString &client_nr) {
            return ShowQuoteEdit(owner, quote_nr, client_nr);
        });
    if (!KLClientQuoteFromTemplateHook().get())
        KLClientQuoteFromTemplateHook().set(
            [](QWidget *owner, const QString &client_nr) { return KLNewQuoteFromTemplateForClient(owner, client_nr); });
}

} // namespace kl
