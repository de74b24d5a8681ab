#pragma once
// The preview beside the attachment list of the invoice dialog: pictures in
// a picture view scaled into the panel, every other file in the file preview
// panel. Its tooltip is the stored name of the file last previewed.

#include "documentpreview.h"
#include "treerecords_clients.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace kl {

class TfrmInvoiceEdit;

class TKLInvoiceAttachmentPreview : public QWidget {
    Q_OBJECT
public:
    explicit TKLInvoiceAttachmentPreview(QWidget *parent = nullptr);
    ~TKLInvoiceAttachmentPreview() override;

    // The selection of the document list changed (nullptr: none).
    void SelectionChanged(const TDocumentRec *selected);
    // Shows the file: a picture in the picture view, else in the preview panel
    // (the previous preview cleared first).
    void ShowDocumentPreview(const QString &fileName);
    // The stored file name of the document last previewed.
    QString LastHint() const { return toolTip(); }
    bool PictureShown() const;

    QLabel *imgPreview = nullptr;
    TqvKLFilePreview *FPreview = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void scalePicture();
    QStackedLayout *m_stack = nullptr;
    QPixmap m_picture;
};

// The preview of the invoice dialog's attachment page.
TKLInvoiceAttachmentPreview *KLInvoiceEditAttachmentPreview(TfrmInvoiceEdit *dialog);

} // namespace kl
