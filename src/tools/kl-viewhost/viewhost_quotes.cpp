// The view "quotes" and the dialog "quote-template-picker" of kl-viewhost.
#include "viewhost_quotes.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "klfuncs_log.h"
#include "quotelisttree.h"
#include "quotetemplatepicker.h"
#include "sysconfiguration.h"

#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace kl::viewhost {

TViewhostView CreateQuotesView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tree = new TqvKLTreeQuotes(window.get());
    tree->setObjectName(QStringLiteral("vtvQuotes"));
    tree->SetToolbar(TreeWindowToolbar(layout, window.get(), "tbMain"));
    tree->SetToolbarFilter(TreeWindowToolbar(layout, window.get(), "tbFilter"));
    layout->addWidget(tree, 1);
    // the quote management list: every client's quotes and the templates
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetColumnsAvailable(KLQuoteDefaultColumns()
                              + TqvKLTreeQuotesColumns{klqcDiscount, klqcTotal, klqcVAT, klqcTotalVAT});
    tree->SetOptionsExt(tree->OptionsExt()
                        + TqvKLTreeQuotesOptionsExt{TqvKLTreeQuotesOptionExt::kloeivShowExport,
                                                    TqvKLTreeQuotesOptionExt::kloeivShowEditTemplate,
                                                    TqvKLTreeQuotesOptionExt::kloeivShowDateFilterUserdefined});
    tree->SetOption(klopShowButtonRefresh, true);
    tree->Loaded();
    // by state, without the templates (the picker lists those), after the
    // user's stored view, which Loaded read
    tree->SetGroupBy(klgbqState);
    tree->SetFilterTemplate(klftNoTemplates);
    window->resize(1200, 600);

    TViewhostView view;
    view.window = std::move(window);
    QPointer<TqvKLTreeQuotes> shown(tree);
    const QString key = context.key;
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the quote list is gone"));
        if (!shown->Read(key))
            return fail(QStringLiteral("the quote list read nothing (no user signed in?)"));
        shown->FullExpand();
        shown->DisplayStatus();
        if (PVirtualNode focused = shown->FocusedNode())
            shown->scrollTo(shown->IndexOfNode(focused), QAbstractItemView::PositionAtCenter);
        ready();
    };
    // --print-pdf: the list report "Angebote"
    view.printPdf = ListPrintPdf(shown);
    // --menu: the context menu over the focused row, as a right click there opens it
    view.openMenu = [shown]() -> QWidget * {
        QMenu *menu = shown ? shown->PopupMenu() : nullptr;
        if (!menu)
            return nullptr;
        shown->PopupmenuPopup(menu);
        const PVirtualNode focused = shown->FocusedNode();
        const QRect row = focused ? shown->visualRect(shown->IndexOfNode(focused)) : QRect();
        menu->popup(shown->viewport()->mapToGlobal(row.isValid() ? row.center() : QPoint(60, 20)));
        return menu;
    };
    return view;
}

QWidget *OpenQuoteTemplatePickerDialog(const TViewhostContext &context, QWidget *owner)
{
    // the invoice module counts as on for the run
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActiveInvoice = true;
    QString key = context.key;
    if (ShowQuoteTemplatePicker(owner, key))
        WriteLog(QStringLiteral("Angebotsvorlage gewählt: %1").arg(key));
    return nullptr;
}

} // namespace kl::viewhost
