/*
 * Reads an invoice from the database, has the model built from it and writes it as an XML file.
 * ExportInvoiceXRechnung runs the whole path: ask for a name, read the source, let the user
 * confirm missing fields, refuse outdated versions and differing amounts, write the file, then
 * offer to file it and send or announce it. ReadEInvoiceSource does the reading and is shared with
 * ReadEInvoiceVatNote, which needs only the VAT text. Documents linked to the invoice are embedded
 * when their type and place allow it.
 */
#include "einvoiceexport.h"

#include "currencies.h"
#include "documentcontent.h"
#include "documentstore.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klentities.h"
#include "kluserparams.h"
#include "lookups.h"
#include "owncompany.h"
#include "projectstate.h"
#include "rights.h"
#include "scrambler.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kl {

namespace {

const QString kParamSection = QStringLiteral("XMLExport");
const QString kParamFolder = QStringLiteral("foldername");

// Goes by the extension alone, in any letter case. An empty result tells ReadAttachments not to
// embed the document.
QString MimeCodeOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"pdf")
        return QStringLiteral("application/pdf");
    if (suffix == u"png")
        return QStringLiteral("image/png");
    if (suffix == u"jpg" || suffix == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (suffix == u"csv")
        return QStringLiteral("text/csv");
    if (suffix == u"xlsx")
        return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    if (suffix == u"ods")
        return QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
    if (suffix == u"xml")
        return QStringLiteral("application/xml");
    return {};
}

// Whether the path lies inside the folder (both resolved).
bool LiesIn(const QString &path, const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // Canonical paths have links and ".." resolved and are empty for something that does not
    // exist, hence the two checks. The slash after the root keeps "/dms2/a.pdf" from passing as
    // part of "/dms".
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + u'/');
}

// The content of a document of the store: the compressed content of a
// database document, or the file of one copied into a store folder. Anything
// else (a link to a file elsewhere, a type we cannot embed) is logged and left out.
bool StoredContent(const TKLDocumentData &d, QByteArray &content)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    if (d.documenttype == dtDatabase || d.documenttype == dtDatabaseReadOnly) {
        // Opening creates the file and its unique name; it is closed again so that the content can
        // be inflated into it by name. The file is deleted when target goes out of scope, so the
        // bytes are read completely before returning.
        QTemporaryFile target(GetTempDir() + QStringLiteral("einvoice-XXXXXX"));
        if (!target.open())
            return false;
        target.close();
        if (!KLInflateDocumentContent(Code64ToBytes(d.filecontent), target.fileName()))
            return false;
        QFile file(target.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        content = file.readAll();
        return true;
    }
    // The document type alone is not enough: the file must also really lie in one of the two
    // configured store folders. Without a configuration no linked file is read.
    if ((d.documenttype == dtLinkServer || d.documenttype == dtLinkServerHierarchic) && sys
        && (LiesIn(d.filename, sys->DMSServerPath) || LiesIn(d.filename, sys->DMSServerPathHierarchie))) {
        QFile file(d.filename);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        content = file.readAll();
        return true;
    }
    return false;
}

void ReadAttachments(const QString &invoiceNr, std::vector<TEInvoiceAttachment> &out, TKLADConnection *adc)
{
    // Both the document and its link must be uncancelled; a cancelled link alone is enough to
    // leave the document out.
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select d.* from documents d, documentlinks dl where dl.object_nr = :einr "
                       "and d.storniert is null and dl.storniert is null and d.document_nr = dl.document_nr "
                       "order by d.documentnumber"),
        {{QStringLiteral("einr"), invoiceNr}}, true, adc);
    for (q->First(); !q->Eof(); q->Next()) {
        TKLDocumentData d;
        KLFillRecordFromRow(q.get(), d);
        TEInvoiceAttachment a;
        a.id = d.document_nr;
        a.description = d.comment.trimmed().isEmpty() ? d.title : d.comment;
        a.filename = QFileInfo(d.filename).fileName();
        a.mimeCode = MimeCodeOf(a.filename);
        // The type is checked first, so the content of a document that cannot be embedded is never
        // fetched. A skipped document is only logged and does not stop the export.
        if (a.mimeCode.isEmpty() || !StoredContent(d, a.content)) {
            qInfo().noquote() << QStringLiteral("E-Rechnung %1: Dokument \"%2\" nicht eingebettet")
                                     .arg(invoiceNr, d.filename);
            continue;
        }
        out.push_back(a);
    }
}

} // namespace

bool KLWriteFileReplacing(const QString &target, const QByteArray &bytes, QString &error)
{
    const QFileInfo info(target);
    // The temporary file lies in the target's own folder, so the later rename stays within one
    // file system.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // A short write or a failed flush ends here, before the existing target has been touched; the
    // temporary file is removed by its destructor.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    file.close();
    // The old file has to go first, because Qt's rename does not overwrite an existing file.
    if (QFile::exists(target) && !QFile::remove(target)) {
        error = QStringLiteral("Die vorhandene Datei lässt sich nicht ersetzen.");
        return false;
    }
    if (!file.rename(target)) {
        error = file.errorString();
        return false;
    }
    // After the rename the object still refers to the file under its new name, so without this its
    // destructor would delete the finished export.
    file.setAutoRemove(false);
    return true;
}

bool ReadEInvoiceSource(const QString &invoiceNr, TEInvoiceSource &source, TKLADConnection *adc)
{
    // Returns false for a malformed key or an unreadable invoice, client or contact. Source is
    // filled only after all three have been read, so up to that point a failure leaves it
    // unchanged.
    if (!KLIsGuidKeyText(invoiceNr))
        return false;
    TKLObjectInvoiceDB invoice(adc);
    if (invoice.ReadFromDB(invoiceNr) != 0)
        return false;
    TKLObjectClientDB client(adc);
    TKLObjectContactDB contact(adc);
    if (!KLIsGuidKeyText(invoice.fields.client_nr) || client.ReadFromDB(invoice.fields.client_nr) != 0)
        return false;
    if (!KLIsGuidKeyText(invoice.fields.contact_nr) || contact.ReadFromDB(invoice.fields.contact_nr) != 0)
        return false;
    source.invoice = invoice.fields;
    source.client = client.fields;
    source.contact = contact.fields;
    // the currency the printed invoice states (its own, else its project's or client's)
    source.currency = GetCurrencyIntlSymbol(KLGetInvoiceCurrencyLcid(invoiceNr, adc));

    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        // Replaces the whole company record, which is why the tax number is set after this block
        // and not before.
        source.company = KLOwnCompany(*sys);
        source.roundmode = sys->invoice_roundmode;
        source.defaultVat = sys->invoice_default_vat;
    }

    // the seller's tax number is kept with the invoice's e-invoice data
    source.company.taxnumber = invoice.objErechnung.fields.seller_id_BT32;

    // Items and attachments are emptied first, so a source used twice does not collect the rows of
    // both invoices.
    source.items.clear();
    // The left join keeps items that have no catalog item. Rows of every type are read, as
    // BuildEInvoice needs the partial payments too, and orderpos fixes the order of the lines.
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select ii.*, ci.itemnumber as catalogitemtext from invoiceitems ii "
                       "left join catalogitems ci on ci.catalogitem_nr = ii.catalogitem_nr "
                       "where ii.invoice_nr = :einr and ii.storniert is null order by ii.orderpos"),
        {{QStringLiteral("einr"), invoiceNr}}, true, adc);
    for (q->First(); !q->Eof(); q->Next()) {
        TEInvoiceSourceItem row;
        KLFillRecordFromRow(q.get(), row.item);
        row.catalogItemNumber = q->FieldByName(QStringLiteral("catalogitemtext")).AsString().trimmed();
        source.items.push_back(row);
    }
    source.attachments.clear();
    ReadAttachments(invoiceNr, source.attachments, adc);
    return true;
}

QString ReadEInvoiceVatNote(const QString &invoiceNr, TKLADConnection *adc)
{
    TEInvoiceSource source;
    if (!ReadEInvoiceSource(invoiceNr, source, adc))
        return {};
    // Missing fields and differing amounts play no part here; the note depends on the VAT groups
    // alone.
    return EInvoiceVatNote(BuildEInvoice(source).invoice);
}

bool CheckXRechnungFields(void *owner, const TEInvoiceBuild &build, bool ask)
{
    // With ask set to false an incomplete invoice simply fails; with true the user sees the list
    // and may continue all the same.
    if (build.missing.isEmpty())
        return true;
    if (!ask)
        return false;
    const QString text = QStringLiteral("Folgende Felder müssen gefüllt sein um eine korrekte XRechnung erstellen zu "
                                        "können:\r\n\r\n")
                         + build.missing.join(QStringLiteral("\r\n"))
                         + QStringLiteral("\r\n\r\nWollen Sie trotzdem fortfahren?");
    return AskYesNoQuestion(owner, text, QStringLiteral("Pflichtfelder für XRechnung"), TMsgDlgType::mtConfirmation,
                            QString(), mrNo, QString::fromUtf16(kKLAskXRechnungFields));
}

void ExportInvoiceXRechnung(void *owner, const QString &invoiceNr, const QString &proposedName,
                            QString &outFileName, bool askForFile, bool sendEmail)
{
    // Emptied at once and set only after the file is written, so the caller can tell an export
    // that was broken off by the empty name.
    outFileName.clear();
    if (IsGUIDEmpty(invoiceNr) || !KLIsGuidKeyText(invoiceNr))
        return;

    QString fileName;
    if (askForFile) {
        QString proposal = proposedName.isEmpty() ? QStringLiteral("XRechnung.xml") : proposedName;
        QString folder = KLReadUserParam(kParamSection, kParamFolder, QString()).toString();
        if (!folder.isEmpty()) {
            // Trailing slashes are cut before one is added again. Even "/" works: it becomes empty
            // and the join restores the root.
            while (folder.endsWith(u'/'))
                folder.chop(1);
            // Only the file name of the proposal is kept; the remembered folder replaces its path.
            proposal = folder + u'/' + QFileInfo(proposal).fileName();
        }
        TFileQuery query;
        query.kind = TFileQueryKind::SaveFile;
        query.caption = QStringLiteral("Dateiname der XML-Datei");
        query.filter = QStringLiteral("Alle Dateien (*.*)|*.*|XML-Dateien (*.xml)|*.xml");
        query.owner = owner;
        if (!AskFileName(query, proposal) || proposal.isEmpty())
            return;
        fileName = proposal;
        // The folder is remembered as soon as the dialog is answered, even if a later check ends
        // the export.
        KLWriteUserParam(kParamSection, kParamFolder, QFileInfo(fileName).absolutePath());
    } else {
        fileName = proposedName;
    }

    TEInvoiceSource source;
    if (!ReadEInvoiceSource(invoiceNr, source))
        return;
    const TEInvoiceBuild build = BuildEInvoice(source);
    if (!CheckXRechnungFields(owner, build, true))
        return;

    if (fileName.isEmpty())
        fileName = GetTempDir() + QStringLiteral("XRechnung.xml");
    // The number is added after the dialog: "XRechnung.xml" for invoice 1001 is written as
    // "XRechnung_1001.xml". The messages below therefore show this name and not the one chosen.
    fileName = EInvoiceFileName(fileName, source.invoice.invoicenumber);

    const int version = source.invoice.xrechnungversion;
    if (version == klxv2_x || version == klxv1_2_2) {
        ShowErrorBox(version == klxv2_x
                         ? QStringLiteral("XRechnung Version 2.x ist veraltet und wird nicht mehr unterstützt.")
                         : QStringLiteral("XRechnung Version 1.2.2 ist veraltet und wird nicht mehr unterstützt."));
        return;
    }
    // Unlike missing fields, a difference in the amounts cannot be confirmed away. The check comes
    // before writing, so no file is left behind.
    if (!build.agrees()) {
        ShowErrorBox(EInvoiceDisagreementText(build));
        return;
    }
    // ZUGFeRD gets the CII syntax; every other version that passed the check above gets UBL.
    const QByteArray bytes = version == klxvZugferd ? WriteEInvoiceCii(build.invoice) : WriteEInvoiceUbl(build.invoice);
    QString error;
    if (!KLWriteFileReplacing(fileName, bytes, error)) {
        ShowErrorBox(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fileName, error));
        return;
    }
    if (!QFile::exists(fileName))
        return;

    const QString number = source.invoice.invoicenumber;
    const TSysConfiguration *sys = KLSysConfiguration();
    // The question appears only if the module is active and the user may add documents. Answering
    // no skips just the filing; the export goes on.
    if (sys && sys->ModuleActiveDMS && KLHasRight(QString::fromUtf16(kKLRightAddDocuments))
        && AskYesNoQuestion(owner,
                            QStringLiteral("Wollen Sie die Rechnung als XML-Dokument\r\n\r\n\"%1\"\r\n\r\nin der "
                                           "Dokumentenverwaltung ablegen?")
                                .arg(QStringLiteral("XRechnung ") + number),
                            QStringLiteral("Rechnung in Dokumentenverwaltung"), TMsgDlgType::mtConfirmation,
                            QStringLiteral("icoQuestion"), mrYes, QString::fromUtf16(kKLAskXRechnungToDocuments))) {
        AddDocumentFromFile(fileName, QStringLiteral("Rechnung ") + number, source.invoice.client_nr,
                            source.invoice.project_nr, QString(), QString::fromUtf16(kKLInvoiceDocumentFolder),
                            QString(), dtDatabaseReadOnly);
    }
    outFileName = fileName;
    // Sending goes before the notice. With neither an e-mail nor a file dialog nothing is shown,
    // and the caller learns the result from outFileName.
    if (sendEmail) {
        ShowEmailReportFor(owner, fileName, source.contact.email1, QStringLiteral("Rechnung ") + number, QString(),
                           false, source.contact.contact_nr);
    } else if (askForFile) {
        ShowMessageOwner(owner,
                         QStringLiteral("Die XML-Datei wurde unter folgendem Namen abgespeichert.\r\n\r\n") + fileName,
                         QStringLiteral("XML-Export"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"),
                         QString::fromUtf16(kKLInfoXRechnungSaved));
    }
}

} // namespace kl
