// The preview beside the invoice dialog's attachment list: a stored picture
// whose extension is written in mixed case ("Bild.Jpeg") shows in the
// picture view from a temporary copy, a linked PDF in the file preview
// panel; the same document again, a folder node or a linked file that is
// gone change nothing shown, and a hidden preview does nothing.

#include "invoiceattachmentspreview.h"

#include "../../../model/documents_testkit.h"
#include "documentstore.h"
#include "kl_qstringprint.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class InvoiceAttachmentPreviewDb : public DocumentDbTest {
protected:
    static QByteArray png()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    TDocumentRec document(const QString &document_nr, const QString &filename, TKLDocumentType type)
    {
        TDocumentRec rec;
        rec.Nodetype = ntdDocument;
        rec.document_nr = document_nr;
        rec.filename = filename;
        rec.documenttype = type;
        return rec;
    }
};

TEST_F(InvoiceAttachmentPreviewDb, PicturesInThePictureViewEveryOtherFileInThePanel)
{
    const QString picture = sourceFile(QStringLiteral("quelle/Bild.Jpeg"), png());
    const QString stored = AddDocumentFromFile(picture, QString(), kClient, QString(), QString(), QString(),
                                               QString(), dtDatabase);
    ASSERT_FALSE(stored.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QString pdf = sourceFile(QStringLiteral("quelle/Vertrag.pdf"), "%PDF-1.4\n%%EOF\n");

    TKLInvoiceAttachmentPreview preview;
    preview.resize(300, 200);
    preview.show();

    const TDocumentRec bild = document(stored, QStringLiteral("Bild.Jpeg"), dtDatabase);
    preview.SelectionChanged(&bild);
    EXPECT_TRUE(preview.PictureShown());
    EXPECT_EQ(preview.LastHint(), QStringLiteral("Bild.Jpeg"));
    ASSERT_FALSE(preview.imgPreview->pixmap().isNull());
    EXPECT_EQ(preview.imgPreview->pixmap().width(), preview.width());   // scaled into the panel

    const TDocumentRec vertrag = document(QString(), pdf, dtLink);
    preview.SelectionChanged(&vertrag);
    EXPECT_FALSE(preview.PictureShown());
    EXPECT_EQ(preview.FPreview->FileName(), pdf);
    EXPECT_EQ(preview.LastHint(), pdf);

    // the same document, a folder node, nothing selected: unchanged
    TDocumentRec folder = bild;
    folder.Nodetype = ntdDocumentFolder;
    for (const TDocumentRec *same : {&vertrag, static_cast<const TDocumentRec *>(&folder),
                                     static_cast<const TDocumentRec *>(nullptr)}) {
        preview.SelectionChanged(same);
        EXPECT_FALSE(preview.PictureShown());
        EXPECT_EQ(preview.FPreview->FileName(), pdf);
    }

    // a linked file that is gone: its name is remembered, the preview stays
    const TDocumentRec gone = document(QString(), files.path() + QStringLiteral("/weg.png"), dtLink);
    preview.SelectionChanged(&gone);
    EXPECT_EQ(preview.LastHint(), gone.filename);
    EXPECT_EQ(preview.FPreview->FileName(), pdf);

    // hidden: the selection is not followed
    preview.hide();
    preview.SelectionChanged(&bild);
    EXPECT_EQ(preview.LastHint(), gone.filename);
}

} // namespace
} // namespace kl::test
