/*
 * Decides from the selected document and the last hint whether the preview changes and which
 * existing file it shows, fetching database documents through the preview source first.
 */
#include "invoiceattachments.h"

#include "documentpreviewrules.h"

#include <QFileInfo>

namespace kl {

TKLInvoiceAttachmentChoice KLInvoiceAttachmentToPreview(const TDocumentRec *selected, const QString &lastHint,
                                                        TKLADConnection *adc)
{
    if (!selected || selected->Nodetype != ntdDocument || selected->filename == lastHint)
        return {};
    TKLInvoiceAttachmentChoice choice{true, selected->filename, QString()};
    QString file = selected->filename;
    if (selected->documenttype == dtDatabase || selected->documenttype == dtDatabaseReadOnly) {
        const TKLPreviewSource source = KLPreviewSourceOfDocument(selected->document_nr, adc);
        // Changed stays true with an empty file name, so the preview drops the former document
        // instead of keeping it.
        if (!source.found)
            return choice;
        file = source.fileName;
    }
    if (!file.isEmpty() && QFileInfo(file).isFile())
        choice.fileName = file;
    return choice;
}

} // namespace kl
