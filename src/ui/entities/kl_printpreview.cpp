#include "kl_printpreview.h"

#include "kl_formplacement.h"
#include "kl_notifier.h"
#include "kluserparams.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

const QString kSection = QStringLiteral("frmPrintPreview");
const QString kPrinterIndex = QStringLiteral("PrinterIndex");
constexpr double kScreenPpi = 96.0;

} // namespace

// ---- the preview control

TKLPrintPreviewView::TKLPrintPreviewView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("rvpp"));
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void TKLPrintPreviewView::setPages(const TKLRichTextPages *pages)
{
    m_pages = pages;
    m_picture = QImage();
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    fitZoom();
    updateScrollBars();
    viewport()->update();
}

int TKLPrintPreviewView::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

void TKLPrintPreviewView::setPage(int page)
{
    const int clipped = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (clipped == m_page)
        return;
    m_page = clipped;
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TKLPrintPreviewView::setZoomPercent(int percent)
{
    m_mode = TKLPreviewZoomMode::Percent;
    m_zoom = std::clamp(percent, KLPreviewZoomMin, KLPreviewZoomMax);
    updateScrollBars();
    viewport()->update();
}

void TKLPrintPreviewView::setZoomMode(TKLPreviewZoomMode mode)
{
    if (mode != TKLPreviewZoomMode::PageWidth && mode != TKLPreviewZoomMode::FullPage)
        return;
    m_mode = mode;
    fitZoom();
    updateScrollBars();
    viewport()->update();
}

QSizeF TKLPrintPreviewView::pageOnScreen(int percent) const
{
    if (!m_pages)
        return {};
    return m_pages->paperSize() * (kScreenPpi * percent / 100.0 / m_pages->dpi());
}

void TKLPrintPreviewView::fitZoom()
{
    if (!m_pages || m_mode == TKLPreviewZoomMode::Percent)
        return;
    const QSizeF paper = pageOnScreen(100);
    const int width = KLPreviewFitZoom(paper.width(), viewport()->width() - 2 * Border);
    m_zoom = m_mode == TKLPreviewZoomMode::FullPage
                 ? std::min(width, KLPreviewFitZoom(paper.height(), viewport()->height() - 2 * Border))
                 : width;
}

void TKLPrintPreviewView::updateScrollBars()
{
    const QSizeF paper = pageOnScreen(m_zoom);
    const int width = int(std::ceil(paper.width())) + 2 * Border;
    const int height = int(std::ceil(paper.height())) + 2 * Border;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TKLPrintPreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    fitZoom();
    updateScrollBars();
}

void TKLPrintPreviewView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    const int percent = std::clamp(m_zoom + steps * WheelStep, KLPreviewZoomMin, KLPreviewZoomMax);
    event->accept();
    if (percent == m_zoom && m_mode == TKLPreviewZoomMode::Percent)
        return;
    setZoomPercent(percent);
    Q_EMIT zoomChanged(m_zoom);
}

void TKLPrintPreviewView::paintEvent(QPaintEvent *)
{
    if (!m_pages || pageCount() == 0)
        return;
    const double ppi = kScreenPpi * m_zoom / 100.0;
    if (m_picture.isNull() || m_picturePage != m_page || m_picturePpi != ppi) {
        m_picture = m_pages->pageImage(m_page, ppi, true);
        m_picturePage = m_page;
        m_picturePpi = ppi;
    }
    QPainter painter(viewport());
    // Centred while narrower than the viewport, else scrolled.
    const int left = m_picture.width() + 2 * Border < viewport()->width()
                         ? (viewport()->width() - m_picture.width()) / 2
                         : Border - horizontalScrollBar()->value();
    const int top = Border - verticalScrollBar()->value();
    painter.fillRect(QRect(left + 3, top + 3, m_picture.width(), m_picture.height()), QColor(90, 90, 90));
    painter.drawImage(left, top, m_picture);
}

// ---- the printer

QPageLayout KLPrintPreviewPageLayout(const QPrinter &printer)
{
    const QPageLayout own = printer.pageLayout();
    return QPageLayout(own.pageSize(), own.orientation(), QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
}

void KLSelectStoredPreviewPrinter(QPrinter &printer)
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const int current = KLPreviewPrinterIndex(printers, QPrinterInfo::defaultPrinterName());
    const int index = KLReadUserParam(kSection, kPrinterIndex, TVariant(current)).toInt();
    const QString name = KLPreviewPrinterAt(printers, index);
    if (!name.isEmpty())
        printer.setPrinterName(name);
}

void KLStorePreviewPrinter(const QPrinter &printer)
{
    const int index = KLPreviewPrinterIndex(QPrinterInfo::availablePrinterNames(), printer.printerName());
    KLWriteUserParam(kSection, kPrinterIndex, TVariant(index));
}

// ---- the window

TfrmPrintPreview::TfrmPrintPreview(QWidget *owner, const QTextDocument &document, QPrinter &printer)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      m_document(document), m_printer(printer)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    KLSetFormClassName(this, QStringLiteral("TfrmPrintPreview"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setSizeGripEnabled(true);

    auto *top = new QHBoxLayout;
    cmb = new QComboBox(this);
    cmb->setObjectName(QStringLiteral("cmb"));
    cmb->setEditable(true);
    cmb->setInsertPolicy(QComboBox::NoInsert);
    cmb->addItems(KLPreviewZoomItems());
    cmb->setMaxVisibleItems(20);
    cmb->setCurrentIndex(KLPreviewZoomDefaultIndex);
    cmb->setMinimumContentsLength(12);
    cmb->installEventFilter(this);
    cmb->lineEdit()->installEventFilter(this);
    top->addWidget(cmb);
    auto button = [this, top](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        top->addWidget(b);
        return b;
    };
    btnFirst = button("btnFirst", QStringLiteral("Anfang"));
    btnPrev = button("btnPrev", QStringLiteral("< Zurück"));
    btnNext = button("btnNext", QStringLiteral("Weiter >"));
    btnEnd = button("btnEnd", QStringLiteral("Ende"));
    btnPrinter = button("btnPrinter", QStringLiteral("Drucker"));
    btnPrinter->setToolTip(QStringLiteral("Drucker einrichten"));
    lbPage = new QLabel(QStringLiteral("Seite 1/1"), this);
    lbPage->setObjectName(QStringLiteral("lbPage"));
    lbPage->setContentsMargins(8, 0, 8, 0);
    top->addWidget(lbPage);
    top->addStretch(1);
    btnPrint = button("btnPrint", QStringLiteral("&Drucken"));
    QFont bold = btnPrint->font();
    bold.setBold(true);
    btnPrint->setFont(bold);

    rvpp = new TKLPrintPreviewView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(rvpp, 1);
    resize(900, 800);

    connect(btnFirst, &QPushButton::clicked, this, &TfrmPrintPreview::btnFirstClick);
    connect(btnPrev, &QPushButton::clicked, this, &TfrmPrintPreview::btnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmPrintPreview::btnNextClick);
    connect(btnEnd, &QPushButton::clicked, this, &TfrmPrintPreview::btnEndClick);
    connect(btnPrinter, &QPushButton::clicked, this, &TfrmPrintPreview::btnPrinterClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmPrintPreview::btnPrintClick);
    connect(cmb, &QComboBox::activated, this, [this](int) { cmbExit(); });
    connect(rvpp, &TKLPrintPreviewView::zoomChanged, this, &TfrmPrintPreview::rvppZoomChanged);

    layOut();
}

TfrmPrintPreview::~TfrmPrintPreview() = default;

void TfrmPrintPreview::layOut()
{
    // The view must not draw the old pages while new ones are made.
    rvpp->setPages(nullptr);
    m_pages = std::make_unique<TKLRichTextPages>(m_document, KLPrintPreviewPageLayout(m_printer));
    rvpp->setPages(m_pages.get());
    updatePageLabel();
}

void TfrmPrintPreview::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        TKLWidgetForm form(this);
        KLRestoreFormPosition(&form, QString(), false, true);
        CenterFormOnOwner(this);
    }
    QDialog::showEvent(event);
}

void TfrmPrintPreview::done(int result)
{
    if (m_placed) {
        const TKLWidgetForm form(this);
        KLSaveFormPosition(&form, QString(), true);
    }
    KLStorePreviewPrinter(m_printer);
    QDialog::done(result);
}

bool TfrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmb || watched == cmb->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cmbExit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && watched == cmb) {
            cmbExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPrintPreview::btnFirstClick()
{
    rvpp->setPage(0);
    updatePageLabel();
}

void TfrmPrintPreview::btnPrevClick()
{
    rvpp->setPage(rvpp->page() - 1);
    updatePageLabel();
}

void TfrmPrintPreview::btnNextClick()
{
    rvpp->setPage(rvpp->page() + 1);
    updatePageLabel();
}

void TfrmPrintPreview::btnEndClick()
{
    rvpp->setPage(rvpp->pageCount() - 1);
    updatePageLabel();
}

void TfrmPrintPreview::btnPrinterClick()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    if (dialog.exec() == QDialog::Accepted)
        layOut();
}

void TfrmPrintPreview::btnPrintClick()
{
    accept();
}

void TfrmPrintPreview::cmbExit()
{
    // The refusal's message box takes the focus away from the box; that is no new entry.
    if (m_applyingZoom)
        return;
    m_applyingZoom = true;
    const TKLPreviewZoom zoom = KLParsePreviewZoom(cmb->currentText());
    switch (zoom.mode) {
    case TKLPreviewZoomMode::PageWidth:
    case TKLPreviewZoomMode::FullPage:
        rvpp->setZoomMode(zoom.mode);
        break;
    case TKLPreviewZoomMode::Percent:
        rvpp->setZoomPercent(zoom.percent);
        break;
    case TKLPreviewZoomMode::Invalid:
        ShowMessageOwner(this, KLPreviewZoomErrorText(), KLPreviewZoomErrorCaption(), TMsgDlgType::mtError);
        break;
    }
    updatePageLabel();
    m_applyingZoom = false;
}

void TfrmPrintPreview::rvppZoomChanged(int percent)
{
    cmb->setEditText(KLPreviewZoomText(percent));
    updatePageLabel();
}

void TfrmPrintPreview::updatePageLabel()
{
    lbPage->setText(KLPreviewPageLabel(rvpp->page() + 1, rvpp->pageCount()));
}

// ---- opening

bool KLAskPdfPrinterFile(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    TFileQuery query;
    query.kind = TFileQueryKind::SaveFile;
    query.caption = QStringLiteral("Druckausgabe speichern unter");
    query.filter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");
    QString path;
    if (!AskFileName(query, path) || path.isEmpty())
        return false;
    printer.setOutputFileName(path);
    return true;
}

bool ShowRichTextPrintPreview(QWidget *owner, const QTextDocument *document)
{
    if (!document)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    KLSelectStoredPreviewPrinter(printer);
    if (TKLRichTextPages(*document, KLPrintPreviewPageLayout(printer)).pageCount() == 0) {
        ShowMessageOwner(owner, QStringLiteral("Es gibt nicht zu drucken"), QStringLiteral("Hinweis"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return false;
    }
    TfrmPrintPreview form(owner, *document, printer);
    if (form.exec() != QDialog::Accepted)
        return false;
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setDocName(QString());
    printer.setPrintRange(QPrinter::AllPages);
    if (!KLAskPdfPrinterFile(printer))
        return false;
    return form.pages().print(printer);
}

bool ShowRichTextPrintPreview(QWidget *owner, const QTextEdit *control)
{
    if (!control)
        return false;
    return ShowRichTextPrintPreview(owner ? owner : control->window(), control->document());
}

} // namespace kl
