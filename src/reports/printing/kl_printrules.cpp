// The rules of the print and output dialog that need no window: file names,
// the recipients of the e-mail output, the remembered choices, the layout of
// a mode and the channel labels.
#include "kl_printrules.h"

#include "cmdline.h"
#include "configuration.h"
#include "kl_reporttools.h"
#include "guidkeys.h"
#include "internet.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "klfuncs_text.h"
#include "kluserparams.h"
#include "kl_notifier.h"
#include "mailftpsettings.h"
#include "qvinternetftp.h"
#include "sysinfo.h"
#include "textformat.h"

namespace kl {

namespace {

// Shared by the reader and the writer of the dialog settings below, so both address the same
// stored parameters.
const QString kPrintSection = QStringLiteral("Print");
// How long the folder of a caller's file name may take to answer.
constexpr int kFolderProbeMs = 2000;

// The folder part (up to and including the last '/') and the name part.
void splitFolder(const QString &fileName, QString &folder, QString &name)
{
    // Without a '/' lastIndexOf gives -1, so the folder is left(0), empty, and the name is the
    // whole text. "/t/a.pdf" has its last slash at 2 and splits into "/t/" and "a.pdf". A
    // backslash does not separate here.
    const qsizetype slash = fileName.lastIndexOf(u'/');
    folder = fileName.left(slash + 1);
    name = fileName.mid(slash + 1);
}

QString namePart(const QString &fileName)
{
    QString folder, name;
    splitFolder(fileName, folder, name);
    return name;
}

// The folder with exactly one trailing '/'.
QString withSlash(const QString &folder)
{
    // An empty folder would turn into "/", the root. Both callers avoid that, as folderExists
    // refuses an empty folder and the temporary one takes its place.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The name part with every character file names may not hold (and, on
// request, every point) turned into '_'; runs of "__" fold to one; the
// folder is kept as it is.
QString replaceInName(const QString &fileName, bool replaceDots)
{
    // Splitting first keeps the slashes of the folder out of the replacement.
    QString folder, name;
    splitFolder(fileName, folder, name);
    return folder + kl::SafeFileName(name, false, replaceDots);
}

bool folderExists(const QString &folder)
{
    // A bare file name has no folder to probe and counts as having none, which sends the callers
    // to the temporary folder.
    if (folder.isEmpty())
        return false;
    // An exception from the probe counts as a missing folder, so proposing a file name goes on
    // with the temporary folder instead of failing.
    try {
        return NetDirectoryExists(folder, kFolderProbeMs);
    } catch (...) {
        return false;
    }
}

} // namespace

// ---- file names

int FindInvalidFileNameChar(const QString &name)
{
    return InvalidFileNameCharPos(name);
}

QString SafeFileName(const QString &fileName)
{
    // Points go too, so this belongs before the extension is attached: "/t/a.pdf" would come back
    // as "/t/a_pdf".
    return replaceInName(fileName, true);
}

QString KLPrintSetExtension(const QString &fileName, const QString &extension)
{
    const QString ext = extension.startsWith(u'.') ? extension : u'.' + extension;
    // The lower-case copy serves the comparison only; the result is cut from the original text.
    // Both endings are four characters long, hence the size - 4 below: "Liste.PDF" with "rtf"
    // becomes "Liste" and then "Liste.rtf". Another ending of a different length would need its
    // own count.
    const QString lower = fileName.toLower();
    if (lower.endsWith(QLatin1String(".pdf")) || lower.endsWith(QLatin1String(".rtf")))
        return fileName.left(fileName.size() - 4) + ext;
    return fileName + ext;
}

QString KLPrintFileNameFor(const QString &callerFileName)
{
    QString folder, name;
    splitFolder(callerFileName.trimmed(), folder, name);
    // The name is cleaned before the test for empty, so a name of which nothing remains gets the
    // default as well. "/t/" with an existing folder gives "/t/vantrel".
    name = KLMakeValidFilename(name);
    if (name.isEmpty())
        name = QString::fromUtf16(kPrintDefaultFileName);
    if (!folderExists(folder))
        folder = GetTempDir();
    // The points are replaced last, so the result carries no extension. A caller's "a.pdf" ends as
    // "a_pdf", and KLPrintProposedFile later makes "a_pdf.pdf" of it.
    return SafeFileName(withSlash(folder) + name);
}

QString KLPrintProposedFile(const QString &printFileName, const QString &lastOutputFile,
                            const QString &extension)
{
    QString folder, unused;
    splitFolder(lastOutputFile, folder, unused);
    // The mode flags come first, so in portable or U3 mode the remembered folder is not even
    // probed.
    if (KLPortableMode || KLU3Mode || !folderExists(folder))
        folder = GetTempDir();
    // The last output file lends only its folder; the name comes from the current call, so an
    // earlier report's name is not proposed again.
    return KLPrintSetExtension(withSlash(folder) + namePart(printFileName), extension);
}

QString KLInvalidFileNameHint(const QString &fileName)
{
    // Only the name part is tested, as the slashes of the folder would otherwise be reported as
    // invalid characters.
    const QString name = namePart(fileName);
    if (FindInvalidFileNameChar(name) == 0)
        return QString();
    return QStringLiteral("Der Dateiname enthält das folgende ungültige Zeichen: \"%1\"")
        .arg(InvalidFileNameCharText(name));
}

bool KLCheckOutputFileName(QString &fileName, void *owner)
{
    const QString name = namePart(fileName);
    if (FindInvalidFileNameChar(name) == 0)
        return true;
    const QString text = QStringLiteral("Dies ist kein gültiger Dateiname.\r\n\r\n\"%1\"\r\n\r\nZeichen: \"%2\"\r\n\r\n"
                                        "Wollen Sie die betroffenen Zeichen automatisch ersetzen und fortfahren?")
                             .arg(fileName, InvalidFileNameCharText(name));
    // fileName changes only after a yes. After a no it keeps the typed text, and the false tells
    // the caller to stop the output.
    if (!AskWarningYesNo(text, QStringLiteral("Ungültiger Ausgabename"), QString::fromUtf16(kPrintInvalidNameKey),
                         owner))
        return false;
    // The extension is part of the name here: its point stays.
    fileName = replaceInName(fileName, false);
    return true;
}

// ---- recipients

QString KLCollectUserEmails(const QString &userNrList, QStringList *missing)
{
    QStringList addresses;
    // Empty parts are dropped, so a doubled or trailing ";" does no harm.
    const QStringList keys = userNrList.split(u';', Qt::SkipEmptyParts);
    for (const QString &rawKey : keys) {
        const QString key = rawKey.trimmed();
        if (!KLIsGuidKeyText(key))
            continue;
        // One query runs for each valid key, so the addresses keep the order of the key list. The
        // key travels as a parameter and not as part of the SQL text.
        auto q = KLDBOpenSQLParams(QStringLiteral("select email, shortcut from users where user_nr = :p_key "),
                                   {{QStringLiteral("p_key"), key}});
        // A failed query and an unknown user are passed over without an entry in *missing; only a
        // user who was found but has a blank address is reported there.
        if (!q || !q->Active() || q->Eof())
            continue;
        const QString email = KLFieldText(*q, QStringLiteral("email")).trimmed();
        if (email.isEmpty()) {
            if (missing)
                *missing << QStringLiteral("Mitarbeiter \"%1\" hat keine E-Mailadresse")
                                .arg(KLFieldText(*q, QStringLiteral("shortcut")));
            continue;
        }
        // When two users share an address written in different case, the spelling found first
        // stays.
        if (!addresses.contains(email, Qt::CaseInsensitive))
            addresses << email;
    }
    return addresses.join(QStringLiteral(" ; "));
}

QString KLContactWithoutEmailText(const QString &contactName)
{
    return QStringLiteral("Der Kontakt\r\n\r\n\"%1\"\r\n\r\nhat keine E-Mail-Adresse.").arg(contactName);
}

// ---- remembered choices

TKLPrintDialogSettings KLReadPrintDialogSettings()
{
    TKLPrintDialogSettings s;
    // Without a settings object the defaults of the struct stand, while the "Print" parameters
    // below are read all the same.
    if (const TConfiguration *c = KLConfiguration()) {
        s.mode = int(c->OutputMode);
        s.printer = c->OutputPrinter;
        s.email = c->OutputEmail;
        s.lastFile = c->OutputFile;
        s.showFile = c->OutputShowPDF;
        s.embedFonts = c->OutputPDFEmbeddedFonts;
        s.optimized = c->OutputPDFOptimized;
        s.compressed = c->OutputPDFCompressed;
        s.emailText = c->OutputEmailtext;
        s.ftpFolder = c->OutputFTPPath;
        s.directPrint = c->DirectPrint;
    }
    s.rtf = KLReadUserParam(kPrintSection, QStringLiteral("OutputRTF"), TVariant(false)).toBool();
    s.printerAction = KLReadUserParam(kPrintSection, QStringLiteral("cbPrintOptions"), TVariant(int(paPreview))).toInt();
    // A stored number outside 0 to 2 falls back to the preview: 7 becomes 1, so a damaged or
    // foreign value does not start a print directly.
    if (s.printerAction < paDirect || s.printerAction > paPrintDialog)
        s.printerAction = paPreview;
    s.recipientClient = KLReadUserParam(kPrintSection, QStringLiteral("EmailRecepientClient"), TVariant(false)).toBool();
    return s;
}

void KLWritePrintDialogSettings(const TKLPrintDialogSettings &s)
{
    if (TConfiguration *c = KLConfiguration()) {
        // The mode is clamped before the cast to the stored type: -1 is written as 0 and 9 as 3. A
        // new mode above pmFtp needs this upper bound moved, or it would be stored as FTP.
        c->OutputMode = TOutputMode(qBound(int(pmPrinter), s.mode, int(pmFtp)));
        c->OutputPrinter = s.printer;
        c->OutputEmail = s.email;
        c->OutputFile = s.lastFile;
        c->OutputShowPDF = s.showFile;
        c->OutputPDFEmbeddedFonts = s.embedFonts;
        c->OutputPDFOptimized = s.optimized;
        c->OutputPDFCompressed = s.compressed;
        c->OutputEmailtext = s.emailText;
        c->OutputFTPPath = s.ftpFolder;
        c->DirectPrint = s.directPrint;
    }
    // These three lie outside the settings object and are written even when there is none. Names
    // and section must match those in KLReadPrintDialogSettings.
    KLWriteUserParam(kPrintSection, QStringLiteral("OutputRTF"), TVariant(s.rtf));
    KLWriteUserParam(kPrintSection, QStringLiteral("cbPrintOptions"), TVariant(s.printerAction));
    KLWriteUserParam(kPrintSection, QStringLiteral("EmailRecepientClient"), TVariant(s.recipientClient));
}

// ---- labels and layout

QString KLPrintFtpLabel()
{
    const TQVFtpSettings ftp = ReadFtpSettings();
    return ftp.Host + u'/' + ftp.HostDir;
}

QString KLPrintFtpFolder(const QString &hostDir, const QString &folder)
{
    // Only the slashes at the joint are removed, of both kinds; a leading one of the base and a
    // trailing one of the folder stay. "/out/" and "\2024/" give "/out" and "2024/", joined to
    // "/out/2024/".
    QString base = hostDir.trimmed();
    while (base.endsWith(u'/') || base.endsWith(u'\\'))
        base.chop(1);
    QString sub = folder.trimmed();
    while (sub.startsWith(u'/') || sub.startsWith(u'\\'))
        sub.remove(0, 1);
    // With one part empty the other is returned alone, without an added slash.
    if (base.isEmpty() || sub.isEmpty())
        return base + sub;
    return base + u'/' + sub;
}

QString KLPrintEmailChannelLabel()
{
    const TKLMailSettings mail = KLReadMailSettings();
    // SMTP takes precedence: the MAPI client setting counts only while SMTP is off.
    if (mail.UseSMTP)
        return mail.SMTPServer;
    return mail.MAPIClient == mcStandard ? QStringLiteral("MAPI") : QStringLiteral("Outlook");
}

TKLPrintLayout KLPrintLayoutFor(int mode, bool recipientClient, bool rtf)
{
    // The pickers and the font option ignore the mode, and exactly one of the two pickers is set.
    // For pmEmail with a client recipient and RTF, emailGroup, optionsGroup and contactPicker are
    // true and the rest false.
    TKLPrintLayout layout;
    layout.printerGroup = mode == pmPrinter;
    layout.emailGroup = mode == pmEmail;
    layout.fileGroup = mode == pmFile;
    layout.ftpGroup = mode == pmFtp;
    layout.optionsGroup = mode != pmPrinter;
    layout.contactPicker = recipientClient;
    layout.userPicker = !recipientClient;
    layout.fontEmbedding = !rtf;
    return layout;
}

void ClearReportExportInfo(report::TKLReportModule *module)
{
    if (!module || IsRunningInDll())
        return;
    const QString blank = QStringLiteral(" ");
    // This is the module's own export object, not a copy. exportFile starts from it and then sets
    // file name, title and subject itself, so an old author or creator could otherwise reach the
    // next PDF.
    report::TKLPdfExport &pdf = module->pdfExport;
    pdf.subject = pdf.author = pdf.creator = pdf.title = pdf.fileName = blank;
}

} // namespace kl
