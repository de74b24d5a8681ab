/*
 * Lays a text document out on a printer's pages, shows them in a window with paging and zoom, and
 * prints them once that window has been accepted. ShowRichTextPrintPreview holds the QPrinter on
 * its stack; the window and the final print work on that same object, so what the user sets in the
 * printer dialog reaches both. layOut builds the pages and owns them through m_pages, while the
 * view only borrows a pointer. The stored printer is selected before the first layout and written
 * back in done, whether the window was accepted or rejected.
 */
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
// Screen pixels per inch at 100 percent zoom. paperSize and renderPage both start from it, so that
// the paper's size and its image agree.
constexpr double kScreenPpi = 96.0;

} // namespace

// ---- the preview control

TKLPrintPreviewView::TKLPrintPreviewView(QWidget *parent) : TKLPagePreviewView(parent)
{
}

void TKLPrintPreviewView::setPages(const TKLRichTextPages *pages)
{
    // Null is allowed and means no pages: pageCount then gives 0 and paperSize an empty size. The
    // pointer is set before pagesChanged, so whatever is asked through the overrides from there on
    // comes from the new pages.
    m_pages = pages;
    pagesChanged();
}

int TKLPrintPreviewView::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

QSizeF TKLPrintPreviewView::paperSize(int) const
{
    // From the pages' resolution to the screen's: a paper 4960 dots wide at 600 dpi becomes 4960 *
    // 96 / 600 = 793.6 pixels. The page number is ignored because one paper size holds for the
    // whole document.
    return m_pages ? m_pages->paperSize() * (kScreenPpi / m_pages->dpi()) : QSizeF();
}

QImage TKLPrintPreviewView::renderPage(int page, int percent) const
{
    // Zoom raises the resolution instead of stretching an image: 150 percent renders at 96 * 150 /
    // 100 = 144 ppi. Needs pages to be set; without them pageCount is 0, so there is no page to
    // ask for.
    return m_pages->pageImage(page, kScreenPpi * percent / 100.0, true);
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
    // With no name found the printer stays the one QPrinter was constructed with.
    if (!name.isEmpty())
        printer.setPrinterName(name);
}

void KLStorePreviewPrinter(const QPrinter &printer)
{
    // A position is stored, not a name, so the list here has to be the one
    // KLSelectStoredPreviewPrinter looks the index up in.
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
    // A typed zoom such as an odd percentage is applied but does not join the list.
    cmb->setInsertPolicy(QComboBox::NoInsert);
    cmb->addItems(KLPreviewZoomItems());
    cmb->setMaxVisibleItems(20);
    cmb->setCurrentIndex(KLPreviewZoomDefaultIndex);
    cmb->setMinimumContentsLength(12);
    // Both the box and its line edit are watched, because Enter may arrive at either; eventFilter
    // takes the loss of focus from the box alone.
    cmb->installEventFilter(this);
    cmb->lineEdit()->installEventFilter(this);
    top->addWidget(cmb);
    auto button = [this, top](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Otherwise QDialog could press one of these buttons when Enter is hit elsewhere in the
        // window.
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

    // Comes last because it uses rvpp and lbPage. From here on m_pages is set, which pages()
    // relies on when it dereferences it.
    layOut();
}

TfrmPrintPreview::~TfrmPrintPreview() = default;

void TfrmPrintPreview::layOut()
{
    // The view must not draw the old pages while new ones are made.
    rvpp->setPages(nullptr);
    // Replacing the pointer destroys the former pages, so a reference taken from pages() does not
    // outlive a new layout.
    m_pages = std::make_unique<TKLRichTextPages>(m_document, KLPrintPreviewPageLayout(m_printer));
    rvpp->setPages(m_pages.get());
    updatePageLabel();
}

void TfrmPrintPreview::showEvent(QShowEvent *event)
{
    // Placed on the first show only; a later show leaves the window where the user moved it.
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
    // A window that was never shown has no position worth keeping; the printer is stored either
    // way.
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
                // Enter applies the typed zoom and ends here, so that neither the box nor the
                // dialog acts on it as well.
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
    // The range is not checked here: on the first page this asks for page -1, just as btnNextClick
    // asks for one past the last. Limiting it is left to setPage.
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
    // The dialog works on the shared printer itself. Paper, orientation or resolution may differ
    // after OK, hence the new layout; Cancel keeps the present pages.
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    if (dialog.exec() == QDialog::Accepted)
        layOut();
}

void TfrmPrintPreview::btnPrintClick()
{
    // Nothing is printed yet: accept ends exec in ShowRichTextPrintPreview, which then prints.
    accept();
}

void TfrmPrintPreview::cmbExit()
{
    // The refusal's message box takes the focus away from the box; that is no new entry.
    if (m_applyingZoom)
        return;
    m_applyingZoom = true;
    rvpp->applyZoomText(cmb->currentText());
    updatePageLabel();
    m_applyingZoom = false;
}

void TfrmPrintPreview::rvppZoomChanged(int percent)
{
    // Shows the zoom really in force, also when it was changed in the view. Setting the text does
    // not emit activated, so this does not lead back into cmbExit.
    cmb->setEditText(KLPreviewZoomText(percent));
    updatePageLabel();
}

void TfrmPrintPreview::updatePageLabel()
{
    // Pages count from 0 inside and from 1 on the label: page 0 of 3 passes 1 and 3.
    lbPage->setText(KLPreviewPageLabel(rvpp->page() + 1, rvpp->pageCount()));
}

// ---- opening

bool ShowRichTextPrintPreview(QWidget *owner, const QTextDocument *document)
{
    if (!document)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    KLSelectStoredPreviewPrinter(printer);
    // A temporary layout, made only to count the pages; the window makes its own. The printer has
    // to be selected before, since its paper decides the layout.
    if (TKLRichTextPages(*document, KLPrintPreviewPageLayout(printer)).pageCount() == 0) {
        ShowMessageOwner(owner, QStringLiteral("Es gibt nicht zu drucken"), QStringLiteral("Hinweis"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return false;
    }
    TfrmPrintPreview form(owner, *document, printer);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The printer dialog may have left its own copies or page range on this printer; they are
    // reset so that each page comes out once.
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setDocName(QString());
    printer.setPrintRange(QPrinter::AllPages);
    if (!KLAskPdfPrinterFile(printer))
        return false;
    // The window is closed but still alive, so its pages, laid out for the printer chosen last,
    // are the ones printed.
    return form.pages().print(printer);
}

bool ShowRichTextPrintPreview(QWidget *owner, const QTextEdit *control)
{
    if (!control)
        return false;
    return ShowRichTextPrintPreview(owner ? owner : control->window(), control->document());
}

} // namespace kl
