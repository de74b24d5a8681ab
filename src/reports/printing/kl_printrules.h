#pragma once
// The rules of the print and output dialog that need no window: output file
// names, the recipients of the e-mail output, the dialog's remembered
// choices, which groups show for a mode, the channel labels, and the output
// itself by mode (printer, preview, PDF or RTF file, e-mail, FTP). The form
// TFrmPrint only wires its controls to these.

#include "printoptions.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kl::report {
class TKLReportEngine;
class TKLReportModule;
}

namespace kl {

// ---- modes and actions, numbered as stored

// The radio group "Ausgabe" (per-user setting OutputMode).
enum TKLPrintMode : int { pmPrinter = 0, pmEmail = 1, pmFile = 2, pmFtp = 3 };
// The printer action combo ("Print"/"cbPrintOptions", default 1).
enum TKLPrinterAction : int { paDirect = 0, paPreview = 1, paPrintDialog = 2 };

// The file name proposed when the caller gives none.
inline constexpr char16_t kPrintDefaultFileName[] = u"vantrel";
// The label of the printer when none is chosen or installed.
inline constexpr char16_t kPrintNoPrinter[] = u"< keiner >";
// The do-not-ask-again key of the invalid-file-name question.
inline constexpr char16_t kPrintInvalidNameKey[] = u"{481A6631-0A06-4714-955E-E72EC83F73FD}";

// ---- file names

// Position (from 1) of the first of  : / * \ ? " < > |  in the name, or 1
// when the name starts with a point; 0 when the name is valid.
int FindInvalidFileNameChar(const QString &name);
// That character (empty when the name is valid).
QString InvalidFileNameCharText(const QString &name);
// The file name with its folder kept and, in the name part, every character
// that file names may not hold and every point replaced by "_"
// ("/t/Bericht 2024.03" -> "/t/Bericht 2024_03").
QString SafeFileName(const QString &fileName);
// The output file with the extension (".pdf" or ".rtf"): an ending ".pdf" or
// ".rtf" (any case) is replaced, anything else keeps its points and gets the
// extension appended ("Bericht 2024.03" -> "Bericht 2024.03.pdf").
QString KLPrintSetExtension(const QString &fileName, const QString &extension);
// The print file name of a call (path and name, no extension): the caller's
// name, else "vantrel"; characters file names may not hold blanked
// (KLMakeValidFilename); a folder part that does not exist puts the name into
// the temporary folder; then SafeFileName.
QString KLPrintFileNameFor(const QString &callerFileName);
// What the file name edit shows on opening: the name part of the print file
// name with the extension, in the folder of the last output file (the
// temporary folder in portable or U3 mode, or when that folder is gone).
QString KLPrintProposedFile(const QString &printFileName, const QString &lastOutputFile,
                            const QString &extension);
// The hint of the red file name edit while typing; empty for a valid name:
// "Der Dateiname enthält das folgende ungültige Zeichen: \"x\"".
QString KLInvalidFileNameHint(const QString &fileName);
// The file name check on leaving the edit and at output: a valid name passes;
// otherwise the warning "Dies ist kein gültiger Dateiname. ..." (caption
// "Ungültiger Ausgabename", key kPrintInvalidNameKey) through the notifier:
// yes replaces the characters (SafeFileName, folder kept) and passes, no
// keeps the name and refuses.
bool KLCheckOutputFileName(QString &fileName, void *owner = nullptr);

// ---- recipients

// The addresses of the users of a ";"-separated key list: each user's
// trimmed "email", once (compared without case), joined by " ; ". Keys
// that are no GUID keys are skipped. For a user without address the message
// "Mitarbeiter \"<shortcut>\" hat keine E-Mailadresse" is appended to
// *missing (shown by the caller).
QString KLCollectUserEmails(const QString &userNrList, QStringList *missing = nullptr);
// The information for a contact without address:
// "Der Kontakt\r\n\r\n\"<name>\"\r\n\r\nhat keine E-Mail-Adresse."
QString KLContactWithoutEmailText(const QString &contactName);

// ---- remembered choices

struct TKLPrintDialogSettings {
    int mode = pmPrinter;            // OutputMode
    QString printer;                 // OutputPrinter
    QString email;                   // OutputEmail
    QString lastFile;                // OutputFile
    bool showFile = false;           // OutputShowPDF
    bool embedFonts = false;         // OutputPDFEmbeddedFonts
    bool optimized = false;          // OutputPDFOptimized
    bool compressed = false;         // OutputPDFCompressed
    QString emailText;               // OutputEmailtext
    QString ftpFolder;               // OutputFTPPath ("Zielverzeichnis")
    bool directPrint = false;        // DirectPrint
    bool rtf = false;                // "Print"/"OutputRTF"
    int printerAction = paPreview;   // "Print"/"cbPrintOptions"
    bool recipientClient = false;    // "Print"/"EmailRecepientClient"
};
// Reads the per-user settings object and the "Print" parameters.
TKLPrintDialogSettings KLReadPrintDialogSettings();
// Writes them back (the settings object is stored for the current user).
void KLWritePrintDialogSettings(const TKLPrintDialogSettings &settings);

// ---- labels and layout

// "Host" + "/" + "HostDir" of the "FTP" parameters ("127.0.0.1/").
QString KLPrintFtpLabel();
// The server folder of an upload: "HostDir" and the target folder
// ("Zielverzeichnis") joined by one "/"; either may be empty.
QString KLPrintFtpFolder(const QString &hostDir, const QString &folder);
// The e-mail channel: "SMTPServer" when "UseSMTP" is set, else "MAPI" for
// "MAPIClient" 2 and "Outlook" for every other value.
QString KLPrintEmailChannelLabel();

// What shows for a mode: the group of the mode, the options group for every
// mode but the printer, the pickers by recipient kind, font embedding with PDF.
struct TKLPrintLayout {
    bool printerGroup = false, emailGroup = false, fileGroup = false, ftpGroup = false;
    bool optionsGroup = false;
    bool contactPicker = false, userPicker = false;
    bool fontEmbedding = false;
};
TKLPrintLayout KLPrintLayoutFor(int mode, bool recipientClient, bool rtf);

// ---- output

// Run by the openers before the dialog: unless the program runs inside a
// library, the PDF export's subject, author, creator, title and file name
// become a single blank, so that nothing of an earlier print is carried over.
void ClearReportExportInfo(report::TKLReportModule *module);

// One output as the dialog asks for it.
struct TKLPrintRequest {
    int mode = pmPrinter;
    int printerAction = paPreview;
    QString printer;            // the printer's name; empty: the default printer
    QString outputFile;         // file, e-mail and FTP: the file with its extension
    bool rtf = false;
    bool showFile = false;      // open the file after export
    bool embedFonts = false;
    bool optimized = false;
    bool compressed = false;
    QString title;              // the report title
    QString subject;            // "Betreff"
    // e-mail
    QString emailAddress;
    QString emailText;
    bool recipientClient = false;
    QString clientNr, contactNr;   // with recipientClient
    // FTP: the folder "Zielverzeichnis" below "HostDir"
    QString ftpFolder;
};

// What the output did.
struct TKLPrintResult {
    bool ok = false;             // the chosen output succeeded
    QString writtenFile;         // the file written (empty when none)
    QString error;               // why not (empty when ok, or when the user cancelled)
};

// Runs the output on the engine's report: prepares it (busy cursor), then by
// mode prints (action 0 without, 2 with the printer dialog) or previews
// (action 1, a success), exports PDF or RTF (true only when the file was
// written), mails the file (ShowEmailReport with its dialog shown; the file
// is deleted afterwards) or uploads it (QVFtpUploadFile to "HostDir" joined
// with the folder by "/"; the file is deleted afterwards). Without the
// report module (KLReportModule) the prepared report is shown in the preview
// and the result is false. A report without a name gets the output file's
// name; the company name goes into "FooterLeft" and "lbFooterRight".
TKLPrintResult KLRunPrintOutput(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintRequest &request);

// The e-mail step of the output: the written file with the request's
// address, subject, text and, for a client recipient, client and contact goes
// to ShowEmailReport with its dialog shown. False when the mail was not sent
// (cancelled, or the sender reported why).
bool KLSendPrintOutputByEmail(QWidget *owner, const TKLPrintRequest &request, const QString &file);

} // namespace kl
