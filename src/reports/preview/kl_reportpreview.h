#pragma once
// The preview of prepared reports: pages one at a time, zoom, first /
// previous / next / last, find, print, PDF, export to the other file formats,
// page setup and the report's outline beside the page; and printing of
// prepared reports on a printer.

#include "kl_pagepreviewview.h"
#include "kl_reportoutput.h"

#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace kl::report {

class TKLReport;
class TKLReportEngine;

// Prints the pages fromPage .. toPage (counted from 1; 0: first / last) of the
// report on the printer, every page on a sheet of its own size and
// orientation. False with *error when the printer cannot be used.
bool KLReportPrint(QPrinter &printer, const TKLPreparedReport &report, int fromPage = 0, int toPage = 0,
                   QString *error = nullptr);

// The page of the report on a grey desk; found texts are marked.
class TKLReportPreviewView : public TKLPagePreviewView {
    Q_OBJECT
public:
    explicit TKLReportPreviewView(QWidget *parent = nullptr);
    // The report shown; the caller keeps it alive while it is shown.
    void setReport(const TKLPreparedReport *report);
    int pageCount() const override;
    void setMarks(const QList<QRectF> &rects);   // report pixels on the current page

protected:
    QSizeF paperSize(int page) const override;
    QImage renderPage(int page, int percent) const override;
    void paintOverPage(QPainter &painter, QPointF origin, double scale) override;

private:
    const TKLPreparedReport *m_report = nullptr;
    QList<QRectF> m_marks;
    int m_marksPage = -1;
};

class TfrmReportPreview : public QDialog {
    Q_OBJECT
public:
    TfrmReportPreview(QWidget *owner, TKLPreparedReport report);
    ~TfrmReportPreview() override;

    const TKLPreparedReport &report() const { return m_report; }
    TKLReportPreviewView *view() const { return rvpp; }
    QPrinter &printer() { return m_printer; }
    // Prepares the report anew for a page layout chosen in the page setup;
    // without it the page setup only sets up the printer.
    std::function<bool(const QPageLayout &layout, TKLPreparedReport &report)> prepareForLayout;
    // The layout the page setup starts from; without it the sheet of the
    // current page.
    std::function<QPageLayout()> currentLayout;

    QPushButton *btnFirst = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnEnd = nullptr;
    QComboBox *cmbZoom = nullptr;
    QLineEdit *edtFind = nullptr;
    QPushButton *btnFind = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnPdf = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnOutline = nullptr;   // shows and hides the outline; off without one
    QPushButton *btnPageSetup = nullptr;
    QPushButton *btnClose = nullptr;
    QLabel *lbPage = nullptr;
    // The outline: an entry per outline text, nested by level; a click goes
    // to the page and place where its band printed.
    QTreeWidget *tvOutline = nullptr;
    QSplitter *spOutline = nullptr;

    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnEndClick();
    // Finds the text from the page after the last find (the current page at
    // first); from the start again after the last page.
    void btnFindClick();
    void btnPrintClick();
    void btnPdfClick();
    // Asks for a file and writes the pages in the format of its extension
    // (PDF, RTF, OpenDocument text, xlsx, HTML or text).
    void btnExportClick();
    void btnPageSetupClick();
    // Shows the outline entry's page with its place at the top.
    void goToOutlineEntry(const TKLOutlineEntry &entry);

private:
    void fillOutline();
    void outlineItemClicked(QTreeWidgetItem *item);
    void goTo(int page);
    void applyZoom();
    void updatePageLabel();

    TKLPreparedReport m_report;
    QPrinter m_printer;
    TKLReportPreviewView *rvpp = nullptr;
    QString m_lastFind;
    int m_lastFindPage = -1;
};

// Shows the report in the modal preview.
void ShowReportPreview(QWidget *owner, const TKLPreparedReport &report);

// Gives every page of the report the paper, orientation and margins of the
// layout: A4, A5 and Letter by their codes, any other paper as a size of its
// own.
void KLReportApplyPageLayout(TKLReport &report, const QPageLayout &layout);
// The paper, orientation and margins of the page as a layout.
QPageLayout KLReportPageSetupLayout(const TKLPage &page);
// The preview of the engine's report: prepares it and builds the preview,
// whose page setup prepares the report anew on the chosen layout (a layout
// that cannot be prepared leaves the pages as they were and says why through
// the notifier). The engine must outlive the preview. Null with *error when
// the report cannot be prepared.
std::unique_ptr<TfrmReportPreview> KLCreateReportPreview(QWidget *owner, TKLReportEngine &engine,
                                                         QString *error = nullptr);
// Prepares the engine's report and shows it in the modal preview; false
// with *error when it cannot be prepared (nothing shown then).
bool KLShowReportPreview(QWidget *owner, TKLReportEngine &engine, QString *error = nullptr);

} // namespace kl::report
