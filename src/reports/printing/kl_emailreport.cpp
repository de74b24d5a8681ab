/*
 * Carries a document's e-mail from a print options record to the transport. ShowEmailReport finds
 * the contact, completes the recipient from it, fills the placeholders, lets the dialog change the
 * record if asked, and hands the result to SMTP or the desktop's mail program. The record is
 * passed by reference through these steps, so each works on what the one before left in it, and a
 * refusal at any of them ends the run before anything is sent. Two hook slots let other code
 * supply the text editor and the contact dialog, and KLInstallEmailReport registers the whole run
 * with the model.
 */
#include "kl_emailreport.h"

#include "contacttexts.h"
#include "desktopapps.h"
#include "guidkeys.h"
#include "kl_emailtextedit.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klincludes.h"
#include "kluserparams.h"
#include "lookups.h"
#include "modelvalues.h"
#include "mailftpsettings.h"
#include "objectnames.h"
#include "projectstate.h"
#include "qvinternetmail.h"
#include "smallservices.h"
#include "uencode64.h"
#include "usernames.h"

#include <QWidget>

namespace kl {

namespace {

// The current user's display name as the texts and the SMTP sender show it.
QString currentUsername()
{
    QString name;
    const QString userNr = KLCurrentUserNr();
    // The lookup needs a valid row key; without one, or when it finds no name, the display name of
    // the current user steps in.
    if (KLModelRowKey(userNr))
        name = KLGetUsername(userNr);
    return name.isEmpty() ? KLCurrentUserDisplayName() : name;
}

// "Der Kontakt", the name in quotes, "hat keine E-Mail-Adresse." and the
// offer to add one, separated by empty lines.
QString missingAddressQuestion(const QString &contactName)
{
    return QStringLiteral("Der Kontakt\r\n\r\n\"") + contactName +
           QStringLiteral("\"\r\n\r\nhat keine E-Mail-Adresse.\r\n\r\nWollen Sie jetzt eine hinzufügen?");
}

// The recipient from the contact's addresses; a contact without any is
// offered for editing. False when the user declines or none is left.
bool completeRecipient(QWidget *owner, TKLPrintOptions &options)
{
    // A recipient given by the caller wins; the contact's addresses are fetched only when it is
    // blank, and spaces alone count as blank.
    if (options.emailrecepient.trimmed().isEmpty())
        options.emailrecepient = GetContactEmails(options.contact_nr);
    if (!options.emailrecepient.trimmed().isEmpty())
        return true;
    const QString name = KLGetContactname(options.contact_nr);
    if (name.isEmpty())
        return true;   // nothing to ask about; the sender reports the missing recipient
    if (!AskYesNo(owner, missingAddressQuestion(name), QString(), QString()))
        return false;
    if (!ShowContactEdit(owner, options.contact_nr))
        return false;
    // OK in the contact dialog does not prove that an address was entered, so the addresses are
    // read again. The dialog gets contact_nr by reference and may have changed it.
    options.emailrecepient = GetContactEmails(options.contact_nr);
    return !options.emailrecepient.trimmed().isEmpty();
}

// Fills "%%salutation%%" (with a contact) and "%%username%%" in the text.
void fillPlaceholders(TKLPrintOptions &options)
{
    // Without a valid contact the salutation mark stays in the text as it is. Running this twice
    // does no harm: marks filled the first time are no longer there to be found.
    if (KLModelRowKey(options.contact_nr)) {
        options.emailsalutation = GetContactSalutationText(options.contact_nr);
        options.emailbody = KLFillEmailSalutation(options.emailbody, options.emailsalutation);
    }
    options.emailbody = KLFillEmailUsername(options.emailbody, currentUsername());
}

// The mail goes out through the user's transport.
bool sendEmail(QWidget *owner, const TKLPrintOptions &options)
{
    if (owner) {
        owner->window()->raise();
        owner->window()->activateWindow();
    }
    const TKLMailSettings mail = KLReadMailSettings();
    if (mail.UseSMTP)
        return QVSmtpSendEmail(nullptr, options.FileName, options.emailrecepient, mail.Sender, currentUsername(),
                               mail.SMTPServer, options.emailsubject, options.emailbody, mail.IMAPServer,
                               mail.Username, mail.Password, mail.SMTPAuth, mail.SMTPPort);
    return KLSendEmailViaClient(nullptr, options.FileName, options.emailrecepient, QString(), options.emailsubject,
                                options.emailbody, false);
}

} // namespace

// ---- hooks

KL_DEFINE_SLOT(KLShowEmailTextEditHook)

bool ShowEmailTextEdit(QWidget *owner, QString &text)
{
    // An installed editor replaces the built-in one completely, including its answer.
    if (const TKLEmailTextEditHook edit = KLShowEmailTextEditHook().get())
        return edit(owner, text);
    return ShowEmailtextEdit(owner, text);
}

// With this slot empty, ShowContactEdit returns false, so completeRecipient gives up and nothing
// is sent.
KL_DEFINE_SLOT(KLShowContactEditHook)

bool ShowContactEdit(QWidget *owner, QString &contactNr)
{
    if (const TKLContactEditHook edit = KLShowContactEditHook().get())
        return edit(owner, contactNr);
    return false;
}

// ---- placeholders and captions

QString KLFillEmailSalutation(const QString &text, const QString &salutation)
{
    // replace works in place, hence the copy of the constant text. "%%Salutation%%" is found as
    // well, because case is ignored.
    return QString(text).replace(QString::fromUtf16(kEmailSalutationMark), salutation, Qt::CaseInsensitive);
}

QString KLFillEmailUsername(const QString &text, const QString &username)
{
    return QString(text).replace(QString::fromUtf16(kEmailUsernameMark), username, Qt::CaseInsensitive);
}

// Unlike the two marks above, this one must match in case: "%contactname%" stays in the text.
QString KLFillEmailContactname(const QString &text, const QString &contactName)
{
    return QString(text).replace(QString::fromUtf16(kEmailContactnameMark), contactName);
}

bool KLIsInvoiceAttachment(const QString &fileName)
{
    // Lowered first, so "Rechnung_17.pdf" matches as "rechnung_17.pdf" and "DATA.XML" by its
    // ending.
    const QString lower = fileName.toLower();
    return lower.contains(QStringLiteral("rechnung_")) || lower.endsWith(QStringLiteral(".xml"));
}

bool ShowPdfFile(const QString &fileName)
{
    // Only a missing association is explained to the user; any other failure just gives false.
    const int code = ShellOpenFile(fileName);
    if (code == kShellNoAssociation) {
        ShowMessageOwner(nullptr,
                         QStringLiteral("Sie müssen erst den Acrobat Reader oder ein anderes PDF-Anzeigeprogramm "
                                        "installieren um eine PDF-Datei öffnen zu können."),
                         QStringLiteral("Kein PDF-Reader installiert"), TMsgDlgType::mtInformation);
        return false;
    }
    return code == kShellOpenDone;
}

// ---- the stored text

QString KLReadEmailReportText(const TKLPrintOptions &options)
{
    const QString stored =
        KLReadUserParam(KLPrintOptionsEmailSection(options), QStringLiteral("Emailbody"), QString()).toString();
    // An empty parameter is answered without decoding. The section comes from the options, so
    // reading and writing must be given options that lead to the same one.
    return stored.isEmpty() ? QString() : KLDecodeBase64(stored);
}

void KLWriteEmailReportText(const TKLPrintOptions &options, const QString &text)
{
    KLWriteUserParam(KLPrintOptionsEmailSection(options), QStringLiteral("Emailbody"), KLEncodeBase64(text));
}

// ---- sending

bool ShowEmailReport(QWidget *owner, TKLPrintOptions &options, bool showDialog)
{
    // An empty GUID is cleared and replaced by a main contact. The project is asked before the
    // client, and the client only when there is no valid project key, not when the project has no
    // main contact.
    if (IsGUIDEmpty(options.contact_nr)) {
        options.contact_nr.clear();
        if (KLModelRowKey(options.project_nr))
            options.contact_nr = KLProjectGetMainContact_Nr(options.project_nr);
        else if (KLModelRowKey(options.client_nr))
            options.contact_nr = KLClientGetMainContact_Nr(options.client_nr);
    }
    // Without a valid contact the recipient is not checked here and goes on as the caller gave it,
    // so that the dialog can still ask for it.
    if (KLModelRowKey(options.contact_nr) && !completeRecipient(owner, options))
        return false;
    // Filled before the dialog opens, so the user sees the text with the names in it. The call
    // after the dialog uses the contact chosen there.
    fillPlaceholders(options);

    if (showDialog) {
        if (!ShowEmailReportDialog(owner, options))
            return false;
        // A text the dialog loaded from the settings still holds the
        // placeholders; the client must not get them.
        fillPlaceholders(options);
    }
    return sendEmail(owner, options);
}

void KLInstallEmailReport()
{
    // The hook carries the owner as a void pointer. static_cast adjusts nothing on the way back,
    // so the caller must have passed a QWidget pointer. The record lives only for this call, and
    // changes made in the dialog do not return to the opener.
    KLEmailReportHook().set([](void *owner, const QString &reportFile, const QString &recipients,
                               const QString &subject, const QString &body, bool showDialog,
                               const QString &contactNr, const QString &settingsSection) {
        TKLPrintOptions options;
        options.FileName = reportFile;
        options.emailrecepient = recipients;
        options.emailsubject = subject;
        options.emailbody = body;
        options.contact_nr = contactNr;
        options.userconfigsection = settingsSection;
        return ShowEmailReport(static_cast<QWidget *>(owner), options, showDialog);
    });
}

} // namespace kl
