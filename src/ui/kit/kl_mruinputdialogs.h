#pragma once
// The input dialog on the most-recently-used combo box: a text from the
// user's recent entries. It shows the caller's text, replaces it only on OK
// and answers true exactly then; Cancel, Esc and the close box change nothing.
// The rows it is built from serve the other dialogs with recent-entries
// combos (the task-state dialog of the tree library).

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace kl {

class TFrmKLBaseInputDialog;
class TqvKLMRUComboBox;

namespace desktop {

// A recent-entries combo ("EditText", 20 rows) on the section under the
// prompt; client 350 x 100. On OK the text, which also goes to the top of
// the section's list.
bool InputMRUTextDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text,
                        const QString &section);

// ---- the rows of these dialogs

// A word-wrapped label named name above the next entry.
QLabel *KLAddInputLabel(TFrmKLBaseInputDialog *dialog, const QString &name, const QString &text);
// An entry row under the last label.
void KLAddInputEntry(TFrmKLBaseInputDialog *dialog, QWidget *entry);
// The recent-entries combo "EditText" (20 rows) on the section's list, showing text.
TqvKLMRUComboBox *KLInputMRUCombo(TFrmKLBaseInputDialog *dialog, const QString &section, const QString &text);
// Focus on the combo with its text selected.
void KLFocusInputCombo(QComboBox *combo);

} // namespace desktop

} // namespace kl
