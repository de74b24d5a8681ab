#pragma once
// The print preview of the rich-text field: the document laid out on the
// printer's pages, paged through, zoomed and printed.

#include "kl_pagepreviewview.h"
#include "kl_printpreviewrules.h"
#include "kl_richtextpages.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QImage>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTextDocument;
class QTextEdit;

namespace kl {

// The preview control on the document's pages, the margins as dotted lines.
class TKLPrintPreviewView : public TKLPagePreviewView {
    Q_OBJECT
public:
    explicit TKLPrintPreviewView(QWidget *parent = nullptr);
    // The pages shown; the caller keeps them alive while they are shown.
    void setPages(const TKLRichTextPages *pages);
    int pageCount() const override;

protected:
    QSizeF paperSize(int page) const override;
    QImage renderPage(int page, int percent) const override;

private:
    const TKLRichTextPages *m_pages = nullptr;
};

class TfrmPrintPreview : public QDialog {
    Q_OBJECT
public:
    // The preview of the document on the printer's pages; it starts on the first page.
    TfrmPrintPreview(QWidget *owner, const QTextDocument &document, QPrinter &printer);
    ~TfrmPrintPreview() override;

    QPrinter &printer() { return m_printer; }
    const TKLRichTextPages &pages() const { return *m_pages; }
    TKLPrintPreviewView *view() const { return rvpp; }

    QComboBox *cmb = nullptr;
    QPushButton *btnFirst = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnEnd = nullptr;
    QPushButton *btnPrinter = nullptr;
    QPushButton *btnPrint = nullptr;
    QLabel *lbPage = nullptr;
    TKLPrintPreviewView *rvpp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnEndClick();
    void btnPrinterClick();
    void btnPrintClick();
    void cmbExit();
    void rvppZoomChanged(int percent);
    void updatePageLabel();
    void layOut();   // the pages again for the printer's paper

    const QTextDocument &m_document;
    QPrinter &m_printer;
    std::unique_ptr<TKLRichTextPages> m_pages;
    bool m_placed = false;
    bool m_applyingZoom = false;
};

// The page layout the preview lays out on: the printer's paper and
// orientation with margins of 20 mm.
QPageLayout KLPrintPreviewPageLayout(const QPrinter &printer);
// Selects the printer the user's setting "PrinterIndex" names among the sorted
// printer names; an index that no longer exists is ignored.
void KLSelectStoredPreviewPrinter(QPrinter &printer);
// Remembers the printer's index among the sorted printer names.
void KLStorePreviewPrinter(const QPrinter &printer);


// Preview and print the document: nothing for none; for an empty document the
// message "Es gibt nicht zu drucken" and no window; "&Drucken" prints every
// page once. True when printed.
bool ShowRichTextPrintPreview(QWidget *owner, const QTextDocument *document);
// The same for the document of a text control (the control's form as owner
// when no owner is given).
bool ShowRichTextPrintPreview(QWidget *owner, const QTextEdit *control);

} // namespace kl
