/*
 * Prints prepared reports and shows them in a window with paging, search, zoom, outline and
 * export. The window owns the report and its view holds a pointer to that member, so a replaced
 * report has to be handed to the view again and the outline refilled, since its items store
 * indexes into the report. Buttons, search and outline change the page through goTo, which lets
 * the view clip the number and then updates label and buttons. Pages count from 0 inside, but from
 * 1 in labels, in the print dialog and in the range KLReportPrint takes.
 */
#include "kl_reportpreview.h"

#include "kl_flowlayout.h"
#include "kl_formplacement.h"
#include "kl_notifier.h"
#include "kl_reporttools.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kl::report {

// ---- printing

bool KLReportPrint(QPrinter &printer, const TKLPreparedReport &report, int fromPage, int toPage, QString *error)
{
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const int count = int(report.pages.size());
    // The range counts from 1, and 0 leaves that end open. With 5 pages, 0 to 0 prints 1 to 5, 4
    // to 9 prints 4 to 5, and 6 to 9 leaves nothing and fails.
    const int first = std::max(1, fromPage);
    const int last = toPage <= 0 ? count : std::min(count, toPage);
    if (count == 0 || first > last)
        return fail(QStringLiteral("Es gibt keine Seiten zu drucken."));
    printer.setFullPage(true);
    if (!report.title.isEmpty() && printer.docName().isEmpty())
        printer.setDocName(report.title);
    // The painter's begin opens the first page, so that page's layout has to be set before it.
    printer.setPageLayout(KLReportPageLayout(report.pages[first - 1]));
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("Der Drucker \"%1\" kann nicht verwendet werden.")
                        .arg(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                           : printer.printerName()));
    // Report pixels are 1/96 inch; a printer at 600 dpi needs 6.25 dots for each.
    const double scale = printer.resolution() / 96.0;
    for (int p = first; p <= last; ++p) {
        const TKLPreparedPage &page = report.pages[p - 1];
        if (p > first) {
            // A layout takes effect with the page that newPage starts, so it is set first. This
            // lets portrait and landscape pages mix in one job.
            printer.setPageLayout(KLReportPageLayout(page));
            printer.newPage();
        }
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        KLReportPaintPage(painter, page, 300);
        painter.restore();
    }
    painter.end();
    return true;
}

// ---- the view

TKLReportPreviewView::TKLReportPreviewView(QWidget *parent) : TKLPagePreviewView(parent)
{
}

// The view does not own the report and reads it whenever it measures or draws, so the caller keeps
// it alive until another one or null is set. The marks are dropped because they name places on the
// old pages.
void TKLReportPreviewView::setReport(const TKLPreparedReport *report)
{
    m_report = report;
    m_marks.clear();
    pagesChanged();
}

int TKLReportPreviewView::pageCount() const
{
    return m_report ? int(m_report->pages.size()) : 0;
}

void TKLReportPreviewView::setMarks(const QList<QRectF> &rects)
{
    m_marks = rects;
    // The marks belong to the page shown at this moment, so a caller changes the page first and
    // sets the marks after.
    m_marksPage = page();
    viewport()->update();
}

// There is no check for a missing report here or in renderPage: the base class asks for sizes and
// pictures only when pageCount is above 0.
QSizeF TKLReportPreviewView::paperSize(int page) const
{
    // Report pixels are screen pixels at 100 %.
    return m_report->pages[page].size;
}

QImage TKLReportPreviewView::renderPage(int page, int percent) const
{
    return KLReportRenderPage(m_report->pages[page], percent / 100.0);
}

void TKLReportPreviewView::paintOverPage(QPainter &painter, QPointF origin, double scale)
{
    if (m_marksPage != page())
        return;
    for (const QRectF &mark : m_marks) {
        // Marks are kept in report pixels and drawn over the cached picture, so they need no new
        // rendering. At 150 % with the page at (10, 10), a mark at (100, 50) lands at (160, 85).
        const QRectF r(origin + mark.topLeft() * scale, mark.size() * scale);
        painter.fillRect(r, QColor(255, 200, 0, 90));
        painter.setPen(QPen(QColor(230, 120, 0), 1.5));
        painter.drawRect(r);
    }
}

// ---- the window

TfrmReportPreview::TfrmReportPreview(QWidget *owner, TKLPreparedReport report)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      m_report(std::move(report)), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    KLSetFormClassName(this, QStringLiteral("TfrmReportPreview"));
    setWindowTitle(m_report.title.isEmpty() ? QStringLiteral("Vorschau")
                                            : QStringLiteral("Vorschau - %1").arg(m_report.title));
    setSizeGripEnabled(true);
    resize(900, 760);

    // The bar wraps into a second row in a narrow window.
    auto *bar = new TKLFlowLayout;
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Keeps Enter in the search and zoom fields from also pressing a button of the dialog.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnFirst = button("btnFirst", QStringLiteral("Anfang"));
    btnPrev = button("btnPrev", QStringLiteral("< Zurück"));
    lbPage = new QLabel(this);
    lbPage->setObjectName(QStringLiteral("lbPage"));
    lbPage->setMinimumWidth(110);
    lbPage->setAlignment(Qt::AlignCenter);
    bar->addWidget(lbPage);
    btnNext = button("btnNext", QStringLiteral("Weiter >"));
    btnEnd = button("btnEnd", QStringLiteral("Ende"));
    bar->addSpacing(8);
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setEditable(true);
    cmbZoom->addItems(KLPreviewZoomItems());
    // Has to agree with the FullPage mode given to the view below: setting the index in code does
    // not emit activated, so the box zooms nothing by itself.
    cmbZoom->setCurrentIndex(KLPreviewZoomFullPageIndex);
    bar->addWidget(cmbZoom);
    bar->addSpacing(8);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setPlaceholderText(QStringLiteral("Suchen nach"));
    edtFind->setMinimumWidth(120);
    edtFind->setMaximumWidth(180);
    bar->addWidget(edtFind);
    btnFind = button("btnFind", QStringLiteral("Suchen"));
    bar->addStretch();
    btnPrint = button("btnPrint", QStringLiteral("Drucken..."));
    btnPdf = button("btnPdf", QStringLiteral("PDF..."));
    btnExport = button("btnExport", QStringLiteral("Exportieren..."));
    btnExport->setToolTip(QStringLiteral("Als PDF, RTF, OpenDocument-Text, Excel-Arbeitsmappe, HTML-Seite oder "
                                         "Textdatei speichern"));
    btnOutline = button("btnOutline", QStringLiteral("Gliederung"));
    btnOutline->setCheckable(true);
    btnOutline->setToolTip(QStringLiteral("Gliederung des Berichts zeigen oder ausblenden"));
    btnPageSetup = button("btnPageSetup", QStringLiteral("Seite einrichten..."));
    btnClose = button("btnClose", QStringLiteral("Schließen"));

    spOutline = new QSplitter(Qt::Horizontal, this);
    spOutline->setObjectName(QStringLiteral("spOutline"));
    spOutline->setChildrenCollapsible(false);
    tvOutline = new QTreeWidget(spOutline);
    tvOutline->setObjectName(QStringLiteral("tvOutline"));
    tvOutline->setHeaderHidden(true);
    tvOutline->setMinimumWidth(120);
    rvpp = new TKLReportPreviewView(spOutline);
    spOutline->setStretchFactor(0, 0);
    spOutline->setStretchFactor(1, 1);
    spOutline->setSizes({200, 700});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(spOutline, 1);

    connect(btnFirst, &QPushButton::clicked, this, &TfrmReportPreview::btnFirstClick);
    connect(btnPrev, &QPushButton::clicked, this, &TfrmReportPreview::btnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmReportPreview::btnNextClick);
    connect(btnEnd, &QPushButton::clicked, this, &TfrmReportPreview::btnEndClick);
    connect(btnFind, &QPushButton::clicked, this, &TfrmReportPreview::btnFindClick);
    connect(edtFind, &QLineEdit::returnPressed, this, &TfrmReportPreview::btnFindClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmReportPreview::btnPrintClick);
    connect(btnPdf, &QPushButton::clicked, this, &TfrmReportPreview::btnPdfClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmReportPreview::btnExportClick);
    connect(btnPageSetup, &QPushButton::clicked, this, &TfrmReportPreview::btnPageSetupClick);
    connect(btnOutline, &QPushButton::toggled, tvOutline, &QWidget::setVisible);
    connect(tvOutline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { outlineItemClicked(item); });
    connect(tvOutline, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { outlineItemClicked(item); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbZoom, &QComboBox::activated, this, [this] { applyZoom(); });
    connect(cmbZoom->lineEdit(), &QLineEdit::editingFinished, this, [this] { applyZoom(); });
    connect(rvpp, &TKLReportPreviewView::zoomChanged, this,
            [this](int percent) { cmbZoom->setEditText(KLPreviewZoomText(percent)); });

    rvpp->setReport(&m_report);
    rvpp->setZoomMode(TKLPreviewZoomMode::FullPage);
    fillOutline();
    updatePageLabel();
}

void TfrmReportPreview::fillOutline()
{
    tvOutline->clear();
    // each entry under the last one of a lower level before it
    QList<QTreeWidgetItem *> open;
    for (qsizetype i = 0; i < m_report.outline.size(); ++i) {
        const TKLOutlineEntry &entry = m_report.outline[i];
        // The list holds the path from the root to the last item. With levels 0, 1, 2, 1 the 2
        // hangs under the first 1, then the last 1 closes both and lands under the 0. A skipped
        // level does no harm: a 2 right after a 0 hangs under that 0.
        while (!open.isEmpty() && open.last()->data(0, Qt::UserRole + 1).toInt() >= entry.level)
            open.removeLast();
        auto *item = open.isEmpty() ? new QTreeWidgetItem(tvOutline) : new QTreeWidgetItem(open.last());
        item->setText(0, entry.text);
        item->setToolTip(0, QStringLiteral("Seite %1").arg(entry.page + 1));
        item->setData(0, Qt::UserRole, int(i));
        item->setData(0, Qt::UserRole + 1, entry.level);
        open.append(item);
    }
    const bool any = !m_report.outline.isEmpty();
    tvOutline->setRootIsDecorated(std::any_of(m_report.outline.begin(), m_report.outline.end(),
                                              [](const TKLOutlineEntry &e) { return e.level > 0; }));
    btnOutline->setEnabled(any);
    if (any && m_report.showOutline)
        tvOutline->expandAll();
    btnOutline->setChecked(any && m_report.showOutline);
    // setChecked emits toggled only on a change, so the visibility is also set here for a button
    // that already had this state.
    tvOutline->setVisible(btnOutline->isChecked());
}

void TfrmReportPreview::outlineItemClicked(QTreeWidgetItem *item)
{
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index >= 0 && index < m_report.outline.size())
        goToOutlineEntry(m_report.outline[index]);
}

void TfrmReportPreview::goToOutlineEntry(const TKLOutlineEntry &entry)
{
    // The page comes first, since changing it resets the scroll position and the range.
    goTo(entry.page);
    // the place at the top of the view, as far as the page scrolls
    QScrollBar *bar = rvpp->verticalScrollBar();
    // An entry 400 pixels down at 150 % gives 10 + 600 = 610. setValue limits this to the scroll
    // range, so an entry near the page's end stays lower in the view.
    bar->setValue(int(std::lround(TKLPagePreviewView::Border + entry.top * rvpp->zoom() / 100.0)));
}

TfrmReportPreview::~TfrmReportPreview() = default;

// setPage clips, so callers may pass -1 or one past the end. The label is updated afterwards
// because it reads the page the view settled on.
void TfrmReportPreview::goTo(int page)
{
    rvpp->setPage(page);
    updatePageLabel();
}

void TfrmReportPreview::btnFirstClick()
{
    goTo(0);
}

void TfrmReportPreview::btnPrevClick()
{
    goTo(rvpp->page() - 1);
}

void TfrmReportPreview::btnNextClick()
{
    goTo(rvpp->page() + 1);
}

void TfrmReportPreview::btnEndClick()
{
    goTo(rvpp->pageCount() - 1);
}

void TfrmReportPreview::btnFindClick()
{
    const QString text = edtFind->text();
    if (text.isEmpty())
        return;
    // A new text starts on the page shown; the same text goes on after its last page.
    int from = text == m_lastFind ? m_lastFindPage + 1 : rvpp->page();
    QList<QRectF> rects;
    // A hit on page index 2 makes the next search for the same text start at 3, even if the user
    // has paged elsewhere meanwhile. When nothing follows, the second call starts over at 0 and
    // may come back to the same page.
    int found = KLReportFindText(m_report, text, from, &rects);
    if (found < 0 && from > 0)
        found = KLReportFindText(m_report, text, 0, &rects);
    m_lastFind = text;
    m_lastFindPage = found;
    if (found < 0) {
        ShowMessageOwner(this, QStringLiteral("Der Text \"%1\" wurde nicht gefunden.").arg(text),
                         QStringLiteral("Suchen"), TMsgDlgType::mtInformation);
        return;
    }
    goTo(found);
    rvpp->setMarks(rects);
}

void TfrmReportPreview::btnPrintClick()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer installed: the print goes to a PDF file.
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        // A name left from an earlier print would keep KLAskPdfPrinterFile from asking, and the
        // new print would go to the old file.
        m_printer.setOutputFileName(QString());
        if (!KLAskPdfPrinterFile(m_printer))
            return;
    } else {
        QPrintDialog dialog(&m_printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        // The upper limit is at least 1 so that the range stays valid for an empty report, which
        // KLReportPrint then refuses.
        dialog.setMinMax(1, std::max(1, rvpp->pageCount()));
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    const bool range = m_printer.printRange() == QPrinter::PageRange;
    QString error;
    if (!KLReportPrint(m_printer, m_report, range ? m_printer.fromPage() : 0, range ? m_printer.toPage() : 0,
                       &error))
        ShowErrorBox(error, QStringLiteral("Drucken"));
}

namespace {

// The program's PDF options (those of the report module, else the defaults).
TKLPdfExport programPdfOptions()
{
    // The caller gets a copy, so the file name and title an export fills in do not reach the
    // module's options.
    TKLPdfExport pdf;
    if (TKLReportModule *module = KLReportModule())
        pdf = module->pdfExport;
    else
        ConfigurePDFExport(pdf);
    return pdf;
}

} // namespace

void TfrmReportPreview::btnPdfClick()
{
    TKLPdfExport pdf = programPdfOptions();
    TFileQuery query;
    query.kind = TFileQueryKind::SaveFile;
    query.caption = QStringLiteral("PDF-Datei speichern unter");
    query.filter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");
    query.owner = this;
    QString path = pdf.fileName.trimmed();
    if (!AskFileName(query, path) || path.isEmpty())
        return;
    pdf.fileName = path;
    if (pdf.title.trimmed().isEmpty())
        pdf.title = m_report.title;
    QString error;
    if (!KLReportExportPdf(m_report, pdf, &error)) {
        ShowErrorBox(error, QStringLiteral("PDF-Export"));
        return;
    }
    if (pdf.openAfterExport)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void TfrmReportPreview::btnExportClick()
{
    TKLPdfExport pdf = programPdfOptions();
    if (pdf.title.trimmed().isEmpty())
        pdf.title = m_report.title;
    TFileQuery query;
    query.kind = TFileQueryKind::SaveFile;
    query.caption = QStringLiteral("Exportieren nach");
    query.filter = KLReportExportFilter();
    query.owner = this;
    // the PDF's name without its extension: the chosen file type gives it
    const QFileInfo proposed(pdf.fileName.trimmed());
    // "out/liste.pdf" is proposed as "out/liste", and "liste.v2.pdf" as "liste.v2", since only the
    // last extension goes. A bare name skips the folder step, which would turn it into "./liste".
    // An empty name proposes nothing.
    QString path = proposed.fileName().isEmpty() ? QString()
                   : pdf.fileName.contains(u'/') ? proposed.dir().filePath(proposed.completeBaseName())
                                                 : proposed.completeBaseName();
    if (!AskFileName(query, path) || path.isEmpty())
        return;
    QString error;
    if (!KLReportExportFile(m_report, path, pdf, &error)) {
        ShowErrorBox(error, QStringLiteral("Export"));
        return;
    }
    if (pdf.openAfterExport)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void TfrmReportPreview::btnPageSetupClick()
{
    // The dialog starts from currentLayout where it is set, else from the layout of the page
    // shown, as pages may differ.
    if (currentLayout)
        m_printer.setPageLayout(currentLayout());
    else if (rvpp->pageCount() > 0)
        m_printer.setPageLayout(KLReportPageLayout(m_report.pages[rvpp->page()]));
    QPageSetupDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    // Without prepareForLayout nothing can lay the report out anew, so the pages shown stay as
    // they are.
    if (dialog.exec() != QDialog::Accepted || !prepareForLayout)
        return;
    TKLPreparedReport prepared;
    // The new report is built aside, so a failure leaves the one on screen whole.
    if (!prepareForLayout(m_printer.pageLayout(), prepared))
        return;
    m_report = std::move(prepared);
    // Repeating the last search then starts at -1 + 1 = 0, the first page, as the old hit's number
    // means nothing in the new pages.
    m_lastFindPage = -1;
    // The member keeps its address, but the view still has to be told: this drops the old marks
    // and picture and clips the page to the new count.
    rvpp->setReport(&m_report);
    // fillOutline sets the button from the report's own showOutline, so the user's choice is saved
    // before and put back after. If the new outline is empty, the button is disabled and the tree
    // stays hidden.
    const bool shown = btnOutline->isChecked();
    fillOutline();
    btnOutline->setChecked(shown && btnOutline->isEnabled());
    updatePageLabel();
}

void TfrmReportPreview::applyZoom()
{
    // After a refused text the box returns to the zoom in force, written in percent even when a
    // fit mode is on.
    if (!rvpp->applyZoomText(cmbZoom->currentText()))
        cmbZoom->setEditText(KLPreviewZoomText(rvpp->zoom()));
}

void TfrmReportPreview::updatePageLabel()
{
    // With no pages the view's page is 0, so neither "0 > 0" nor "1 < 0" holds and all four
    // buttons are off.
    lbPage->setText(KLPreviewPageLabel(rvpp->page() + 1, rvpp->pageCount()));
    btnFirst->setEnabled(rvpp->page() > 0);
    btnPrev->setEnabled(rvpp->page() > 0);
    btnNext->setEnabled(rvpp->page() + 1 < rvpp->pageCount());
    btnEnd->setEnabled(rvpp->page() + 1 < rvpp->pageCount());
}

void ShowReportPreview(QWidget *owner, const TKLPreparedReport &report)
{
    // The window takes its own copy of the report, so a new page setup leaves the caller's as it
    // was. exec returns when the window is closed, so the form can live on the stack.
    TfrmReportPreview form(owner, report);
    form.exec();
}

} // namespace kl::report
