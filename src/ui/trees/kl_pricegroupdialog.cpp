#include "kl_pricegroupdialog.h"

#include "kl_desktopnotifier.h"
#include "kl_inputdialogs.h"
#include "kl_pickercombos.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl::desktop {

bool InputPricegroupDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &pricegroupNr)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    KLResizeInDialogUnits(dialog, 180, 63);
    dialog->addPrompt(prompt, 12, 8, 12, 0);
    auto *combo = new TKLPricegroupPickerCombobox(dialog);
    combo->setObjectName(QStringLiteral("cbPricegroup"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 3, 12, 3);
    row->addWidget(combo, 1);
    dialog->body()->addLayout(row);
    dialog->body()->addStretch(1);
    dialog->addButtonRow(12, 10, 12, 8);
    try {
        combo->SetPricegroup_Nr(pricegroupNr);
    } catch (const std::exception &) {
        // The read's error has been shown; nothing can be chosen.
        delete dialog;
        return false;
    }
    // Without a list (price tables off for the user) there is nothing to
    // choose, and OK must not clear the caller's key.
    dialog->okButton()->setEnabled(combo->Active());
    combo->setFocus();
    QString chosen = pricegroupNr;
    QObject::connect(dialog, &QDialog::accepted, combo, [&chosen, combo] { chosen = combo->Pricegroup_Nr(); });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    pricegroupNr = chosen;
    return true;
}

} // namespace kl::desktop

namespace kl {

void KLInstallPricegroupDialog()
{
    KLDesktopPricegroupInputHook().set([](const TKeyQuery &query, QString &key) {
        return desktop::InputPricegroupDialog(static_cast<QWidget *>(query.owner), query.caption, query.prompt, key);
    });
}

} // namespace kl
