#pragma once
// The attachment page of the invoice dialog without widgets: which file the
// preview shows when the selection of the document list changes.

#include "treerecords_clients.h"

#include <QString>

namespace kl {

class TKLADConnection;

// What a selection change does to the preview.
struct TKLInvoiceAttachmentChoice {
    bool changed = false;   // a document other than the one last previewed
    QString hint;           // its stored file name: the preview's new hint
    QString fileName;       // the file to show; empty: nothing to show
    bool operator==(const TKLInvoiceAttachmentChoice &) const = default;
};

// The selected node, when it is a document whose file name differs from the
// last one previewed (`lastHint`): a document held in the database (also
// read-only) is first written to a new temporary file with the same
// extension, and nothing shows when that fails; a linked file shows when it
// exists.
TKLInvoiceAttachmentChoice KLInvoiceAttachmentToPreview(const TDocumentRec *selected, const QString &lastHint,
                                                        TKLADConnection *adc = nullptr);

} // namespace kl
