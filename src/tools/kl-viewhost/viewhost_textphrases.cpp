// The text phrases in kl-viewhost.
#include "viewhost_textphrases.h"

#include "klfuncs_log.h"
#include "qvKLRichViewEdit.h"
#include "textphrasetree.h"
#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include <QMenu>
#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateTextphrasesView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeTextphrases>();
    tree->FilterGroupId = kTextphraseAllGroups;
    tree->SetColumnsAvailable({klctpText, klctpShortcut, klctpGroupname, klctpIsGlobal, klctpActive});
    // Taken before the tree is moved away. The print and menu functions below keep it, and it
    // turns null if the window takes the tree with it.
    QPointer<TqvKLTreeTextphrases> shown(tree.get());
    TViewhostView view = TreeView(std::move(tree), context);
    view.printPdf = ListPrintPdf(shown);
    // the context menu over the focused phrase
    view.openMenu = [shown]() -> QWidget * {
        QMenu *menu = shown ? shown->PopupMenu() : nullptr;
        PVirtualNode phrase = shown ? shown->FocusedNode() : nullptr;
        if (!menu || !phrase)
            return nullptr;
        // The menu is prepared for the focused phrase before it shows. Unlike PopupTreeMenuAt,
        // this leaves focus and selection as they are, so without a focused phrase no menu opens.
        shown->PopupmenuPopup(menu);
        const QRect row = shown->visualRect(shown->IndexOfNode(phrase, tpcText));
        // popup() returns at once, where exec() would wait for the menu to close, so the caller
        // gets the menu while it is open.
        menu->popup(shown->viewport()->mapToGlobal(row.center()));
        return menu;
    };
    return view;
}

QWidget *OpenTextphrasePickerDialog(const TViewhostContext &, QWidget *owner)
{
    QString text;
    // Nothing is logged when the picker returns false; a longer text is cut to its first 80
    // characters.
    if (ShowTextphrasePicker(owner, KLTextphraseGroupID(kTextphraseAllGroups), text, true))
        WriteLog(QStringLiteral("Textbaustein gewählt: %1").arg(text.left(80)));
    return nullptr;
}

} // namespace kl::viewhost
