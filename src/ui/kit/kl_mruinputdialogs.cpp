/*
 * Asks for one text through a recent-entries combo and, on OK, hands it back and stores it in the
 * section. The rows are stacked in the dialog's body in the order in which they are added, so the
 * prompt comes before the combo and the buttons last.
 */
#include "kl_mruinputdialogs.h"

#include "kl_inputdialogs.h"
#include "kl_mrucombobox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kl {

namespace desktop {

QLabel *KLAddInputLabel(TFrmKLBaseInputDialog *dialog, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, dialog);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setContentsMargins(12, 8, 12, 0);
    dialog->body()->addWidget(label);
    return label;
}

void KLAddInputEntry(TFrmKLBaseInputDialog *dialog, QWidget *entry)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 3, 12, 0);
    row->addWidget(entry);
    dialog->body()->addLayout(row);
}

TqvKLMRUComboBox *KLInputMRUCombo(TFrmKLBaseInputDialog *dialog, const QString &section, const QString &text)
{
    auto *combo = new TqvKLMRUComboBox(dialog);
    combo->setObjectName(QStringLiteral("EditText"));
    // Set before Open because this number also limits the list: without a count of its own,
    // MaxItemCount falls back to the visible rows, so 20 texts are kept.
    combo->setMaxVisibleItems(20);
    combo->SetSection(section);
    combo->Open(true);
    combo->setEditText(text);
    return combo;
}

void KLFocusInputCombo(QComboBox *combo)
{
    combo->setFocus();
    // A combo that is not editable has no line edit.
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
}

bool InputMRUTextDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text,
                        const QString &section)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    dialog->resize(350, 100);
    KLAddInputLabel(dialog, QStringLiteral("lbPrompt"), prompt);
    TqvKLMRUComboBox *combo = KLInputMRUCombo(dialog, section, text);
    KLAddInputEntry(dialog, combo);
    dialog->addButtonRow(12, 10, 12, 8);
    KLFocusInputCombo(combo);
    QString entered;
    // The combo belongs to the dialog and may be gone once KLExecAndFreeDialog returns, so its
    // text is copied while the dialog is being accepted.
    QObject::connect(dialog, &QDialog::accepted, combo, [combo, &entered] {
        entered = combo->currentText();
        combo->SaveTextToMRU(true);
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    text = entered;
    return true;
}

} // namespace desktop

} // namespace kl
