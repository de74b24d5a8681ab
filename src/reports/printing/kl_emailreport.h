#pragma once
// Sending a document by e-mail: the recipient is completed from the
// document's contact, the placeholders of the text are filled, the user may
// check recipient, subject and text in the dialog "E-Mailreport senden"
// (TFrmEmailReport), and the message goes with the file attached through the
// program's SMTP sender or the desktop's mail program.

#include "kl_hook.h"
#include "printoptions.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

// The right to create text phrases: only with it the dialog offers
// "Als Textbaustein aufnehmen".
inline constexpr char16_t kRightCreateTextphrases[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";

// The placeholders of the message text.
inline constexpr char16_t kEmailSalutationMark[] = u"%%salutation%%";
inline constexpr char16_t kEmailUsernameMark[] = u"%%username%%";
inline constexpr char16_t kEmailContactnameMark[] = u"%CONTACTNAME%";

// ---- hooks of the views that come later

// Edits the e-mail text; true on OK with the text replaced. The e-mail text
// editor (ShowEmailtextEdit, kl_emailtextedit.h) edits it unless a host or a
// test installs an editor of its own here.
using TKLEmailTextEditHook = std::function<bool(QWidget *owner, QString &text)>;
TTestHookSlot<TKLEmailTextEditHook> &KLShowEmailTextEditHook();
bool ShowEmailTextEdit(QWidget *owner, QString &text);

// Opens the contact's edit dialog; true when it was closed with OK. Until the
// contact views install theirs, false: the question ends as a "no" would.
using TKLContactEditHook = std::function<bool(QWidget *owner, QString &contactNr)>;
THookSlot<TKLContactEditHook> &KLShowContactEditHook();
bool ShowContactEdit(QWidget *owner, QString &contactNr);

// ---- placeholders and captions

// Every "%%salutation%%" (any case) replaced by the salutation.
QString KLFillEmailSalutation(const QString &text, const QString &salutation);
// Every "%%username%%" (any case) replaced by the user's display name.
QString KLFillEmailUsername(const QString &text, const QString &username);
// Every "%CONTACTNAME%" replaced by the contact's display name.
QString KLFillEmailContactname(const QString &text, const QString &contactName);
// The file is an invoice: its lower-case name contains "rechnung_" or its
// extension is ".xml". Then the show button reads "Rechnung anzeigen" and the
// caption "Rechnung per E-Mail senden".
bool KLIsInvoiceAttachment(const QString &fileName);

// Opens the file with the program associated with it; without one, the
// message "Sie müssen erst den Acrobat Reader ..." ("Kein PDF-Reader
// installiert") and false.
bool ShowPdfFile(const QString &fileName);

// ---- the stored text

// The last message text of the options' settings section (Base64 in
// "Emailbody"), decoded; empty when none.
QString KLReadEmailReportText(const TKLPrintOptions &options);
void KLWriteEmailReportText(const TKLPrintOptions &options, const QString &text);

// ---- sending

// Completes the recipient from the contact (else the project's, else the
// client's main contact), asks to add a missing address (ShowContactEdit),
// fills "%%salutation%%" and "%%username%%", shows the dialog with
// showDialog, and sends: with "Email"/"UseSMTP" through the SMTP sender,
// otherwise through the mail program. A stored text the dialog loaded is
// sent with both placeholders filled too (the salutation only with a
// contact). True when the transport reports success; false, nothing sent,
// when the user cancels or declines, or no address is left.
bool ShowEmailReport(QWidget *owner, TKLPrintOptions &options, bool showDialog);
// ShowEmailReportFor and ShowClientEmailReport (the short openers with a
// fresh record) are the model's: they call the installed e-mail report.
// Shows TFrmEmailReport modally; true on OK, with the record updated.
bool ShowEmailReportDialog(QWidget *owner, TKLPrintOptions &options);

// Installs ShowEmailReport (with a record of the opener's texts) as the
// model's e-mail report (KLEmailReportHook), so that ShowEmailReportFor and
// ShowClientEmailReport reach it; the desktop host and kl-viewhost call it.
void KLInstallEmailReport();

} // namespace kl
