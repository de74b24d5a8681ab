// The e-mail output of the print dialog: the written file goes to the e-mail
// report with its dialog shown, so nothing is mailed unseen.
#include "kl_printrules.h"

namespace kl {

bool KLSendPrintOutputByEmail(QWidget *, const TKLPrintRequest &, TKLPrintResult &result)
{
    // Connected to the e-mail report once that lands on this branch.
    result.error = QStringLiteral("Die E-Mail-Ausgabe ist nicht verfügbar.");
    return false;
}

} // namespace kl
