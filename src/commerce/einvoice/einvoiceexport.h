#pragma once
// The export of one stored invoice as an electronic invoice (XRechnung UBL or
// ZUGFeRD extended CII): the values read fresh from the database, the check of
// the mandatory fields, the file prompt and all messages through the notifier,
// the file written under a temporary name and then renamed, and afterwards the
// offer to file it in the document store, the e-mail dialog or the notice of
// the file name. Headless; the invoice list, the invoice dialog and printing
// call it.

#include "einvoicebuild.h"

#include <QString>

namespace kl {

class TKLADConnection;

// Don't-show-again keys of the export's questions and notices.
inline constexpr char16_t kKLAskXRechnungFields[] = u"{D222C7FA-7499-4127-ACE9-690A139C2ACD}";
inline constexpr char16_t kKLAskXRechnungToDocuments[] = u"{162BA9BF-8766-4F7C-8F2E-275E895B66FC}";
inline constexpr char16_t kKLInfoXRechnungSaved[] = u"{D7B360FD-C463-442C-BA65-1E0EBF31C00A}";
// The right "Dokumente anlegen" and the document folder "Rechnungen".
inline constexpr char16_t kKLRightAddDocuments[] = u"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}";
inline constexpr char16_t kKLInvoiceDocumentFolder[] = u"{26FAD0CB-B65C-440F-906B-284DD9F62208}";

// Reads the invoice, its client and contact, its item rows, the documents
// linked to it that lie in the document store, and the own company from the
// settings. False when the invoice, client or contact has no row (or a key is
// not GUID text).
bool ReadEInvoiceSource(const QString &invoiceNr, TEInvoiceSource &source, TKLADConnection *adc = nullptr);

// The VAT note the printed invoice carries (EInvoiceVatNote of the invoice
// as the e-invoice reads it); empty for an invoice that cannot be read.
QString ReadEInvoiceVatNote(const QString &invoiceNr, TKLADConnection *adc = nullptr);

// The missing mandatory fields of the build: none gives true; with ask the
// user sees the list and may go on ("yes" gives true), without ask false.
bool CheckXRechnungFields(void *owner, const TEInvoiceBuild &build, bool ask);

// Exports the invoice. outFileName is the written file, empty when nothing was
// written (no invoice, client or contact, a cancelled prompt, a "no" to the
// mandatory fields, an outdated version, amounts that disagree with the
// printed invoice, a file that could not be written). With askForFile the
// user chooses the file (proposed: the remembered folder plus proposedName,
// default "XRechnung.xml"); without a name the file goes to the temporary
// folder. With sendEmail the e-mail dialog follows, else with askForFile the
// notice of the file name.
void ExportInvoiceXRechnung(void *owner, const QString &invoiceNr, const QString &proposedName,
                            QString &outFileName, bool askForFile, bool sendEmail);

// Writes the bytes under a temporary name in the target's folder (no rights
// for others) and renames it to the target, replacing a file there. False with
// the reason in error when the folder cannot be written; no part of the file
// is left behind.
bool KLWriteFileReplacing(const QString &target, const QByteArray &bytes, QString &error);

} // namespace kl
