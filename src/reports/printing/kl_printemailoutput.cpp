// The e-mail output of the print dialog: the written file goes to the e-mail
// report with its dialog shown, so nothing is mailed unseen.
#include "kl_emailreport.h"
#include "kl_printrules.h"

namespace kl {

bool KLSendPrintOutputByEmail(QWidget *owner, const TKLPrintRequest &request, const QString &file)
{
    TKLPrintOptions options;
    options.reporttitle = request.title;
    options.emailrecepient = request.emailAddress;
    options.emailsubject = request.subject;
    options.emailbody = request.emailText;
    options.FileName = file;
    if (request.recipientClient) {
        options.client_nr = request.clientNr;
        options.contact_nr = request.contactNr;
    }
    // A cancel and a failed send both end here; the sender has told the user
    // about a failure already.
    return ShowEmailReport(owner, options, true);
}

} // namespace kl
