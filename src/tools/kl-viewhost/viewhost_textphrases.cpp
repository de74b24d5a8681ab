// The text phrases in kl-viewhost.
#include "viewhost_textphrases.h"

#include "klfuncs_log.h"
#include "qvKLRichViewEdit.h"
#include "textphrasetree.h"
#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateTextphrasesView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeTextphrases>();
    tree->FilterGroupId = kTextphraseAllGroups;
    tree->SetColumnsAvailable({klctpText, klctpShortcut, klctpGroupname, klctpIsGlobal, klctpActive});
    QPointer<TqvKLTreeTextphrases> shown(tree.get());
    TViewhostView view = TreeView(std::move(tree), context);
    view.printPdf = ListPrintPdf(shown);
    return view;
}

QWidget *OpenTextphrasePickerDialog(const TViewhostContext &, QWidget *owner)
{
    QString text;
    if (ShowTextphrasePicker(owner, KLTextphraseGroupID(kTextphraseAllGroups), text, true))
        WriteLog(QStringLiteral("Textbaustein gewählt: %1").arg(text.left(80)));
    return nullptr;
}

} // namespace kl::viewhost
