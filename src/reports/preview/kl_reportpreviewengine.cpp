// The preview of a report the engine prepares: the page setup prepares it
// anew on the paper, orientation and margins chosen.
#include "kl_reportengine.h"
#include "kl_reportpreview.h"

#include "kl_notifier.h"

#include <QPageSize>

namespace kl::report {

namespace {

// What the page setup changes of a page, to put it back when the new layout
// cannot be prepared.
struct TPageSetup {
    int paper;
    double widthMm, heightMm;
    TKLOrientation orientation;
    double left, top, right, bottom;
};

// Reads the eight values KLReportApplyPageLayout may change. Everything else on the page is left
// out, so a further field changed there must be added here and in restore too, or a failed layout
// would leave it altered.
TPageSetup setupOf(const TKLPage &page)
{
    // The braces fill TPageSetup by position, so this order has to follow the order of its
    // members; six of the eight are doubles, and a swap among them would compile.
    return {page.paper,        page.paperWidthMm,  page.paperHeightMm,  page.orientation,
            page.leftMarginMm, page.topMarginMm,   page.rightMarginMm,  page.bottomMarginMm};
}

void restore(TKLPage &page, const TPageSetup &setup)
{
    page.paper = setup.paper;
    page.paperWidthMm = setup.widthMm;
    page.paperHeightMm = setup.heightMm;
    page.orientation = setup.orientation;
    page.leftMarginMm = setup.left;
    page.topMarginMm = setup.top;
    page.rightMarginMm = setup.right;
    page.bottomMarginMm = setup.bottom;
}

// Only the three papers with a code of their own map to a Qt size; any other code becomes Custom,
// and the caller then has to take the size from the page's millimetres.
QPageSize::PageSizeId pageSizeId(int code)
{
    switch (code) {
    case KLPaperA4: return QPageSize::A4;
    case KLPaperA5: return QPageSize::A5;
    case KLPaperLetter: return QPageSize::Letter;
    default: return QPageSize::Custom;
    }
}

// The reverse of pageSizeId. An A3 layout, for example, gives KLPaperCustom, and its 297 x 420 mm
// reach the page as plain width and height.
int paperCode(QPageSize::PageSizeId id)
{
    switch (id) {
    case QPageSize::A4: return KLPaperA4;
    case QPageSize::A5: return KLPaperA5;
    case QPageSize::Letter: return KLPaperLetter;
    default: return KLPaperCustom;
    }
}

} // namespace

void KLReportApplyPageLayout(TKLReport &report, const QPageLayout &layout)
{
    const int code = paperCode(layout.pageSize().id());
    // The paper as defined (upright for the standard sizes); the orientation
    // turns it, for the page as for the layout.
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    // Asked for in millimetres whatever unit the layout was built with, since the page fields hold
    // millimetres.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    for (const auto &page : report.pages()) {
        page->paperWidthMm = size.width();
        page->paperHeightMm = size.height();
        page->SetPaper(code);
        page->orientation =
            layout.orientation() == QPageLayout::Landscape ? TKLOrientation::Landscape : TKLOrientation::Portrait;
        page->leftMarginMm = margins.left();
        page->topMarginMm = margins.top();
        page->rightMarginMm = margins.right();
        page->bottomMarginMm = margins.bottom();
    }
}

QPageLayout KLReportPageSetupLayout(const TKLPage &page)
{
    const QPageSize::PageSizeId id = pageSizeId(page.paper);
    // A standard paper takes its size from Qt's definition, and the page's own width and height
    // count only for Custom.
    const QPageSize size = id == QPageSize::Custom
                               ? QPageSize(QSizeF(page.paperWidthMm, page.paperHeightMm), QPageSize::Millimeter)
                               : QPageSize(id);
    return QPageLayout(size,
                       page.orientation == TKLOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.leftMarginMm, page.topMarginMm, page.rightMarginMm, page.bottomMarginMm),
                       QPageLayout::Millimeter);
}

std::unique_ptr<TfrmReportPreview> KLCreateReportPreview(QWidget *owner, TKLReportEngine &engine, QString *error)
{
    // On failure no form exists yet, and the reason is in *error.
    if (!engine.Prepare(error))
        return nullptr;
    auto form = std::make_unique<TfrmReportPreview>(owner, engine.Prepared());
    // Both functions hold the engine by reference and read it when they are called, so the page
    // setup starts from the layout applied last. The first page stands for the whole report; a
    // report without pages gives an invalid default layout.
    form->currentLayout = [&engine] {
        const auto &pages = engine.Report().pages();
        return pages.empty() ? QPageLayout() : KLReportPageSetupLayout(*pages.front());
    };
    form->prepareForLayout = [&engine](const QPageLayout &layout, TKLPreparedReport &prepared) {
        TKLReport &report = engine.Report();
        // Kept in page order, because the way back pairs the entries with the pages by index.
        QList<TPageSetup> before;
        for (const auto &page : report.pages())
            before << setupOf(*page);
        KLReportApplyPageLayout(report, layout);
        QString message;
        // Prepare reads the changed pages, so the layout has to be applied first. The preview's
        // report is assigned only after success and otherwise keeps its old pages.
        if (engine.Prepare(&message)) {
            prepared = engine.Prepared();
            return true;
        }
        for (qsizetype i = 0; i < before.size(); ++i)
            restore(*report.pages()[size_t(i)], before[i]);
        ShowErrorBox(message);
        return false;
    };
    return form;
}

bool KLShowReportPreview(QWidget *owner, TKLReportEngine &engine, QString *error)
{
    std::unique_ptr<TfrmReportPreview> form = KLCreateReportPreview(owner, engine, error);
    if (!form)
        return false;
    // The result of exec is dropped: true tells that the preview was shown, not how it was closed.
    form->exec();
    return true;
}

} // namespace kl::report
