#pragma once
// The small modal editor of an e-mail text ("E-Mailtext bearbeiten"): the
// project dialog edits the notification texts of a project with it, the
// e-mail report dialog the body of the message it sends. A plain memo; the
// text phrases of the e-mail group come with the phrase-aware memo.

#include "kl_baseforms.h"

class QPlainTextEdit;

namespace kl {

class TFrmEmailtextEdit : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TFrmEmailtextEdit(QWidget *owner);

    // The text as the memo shows it (line breaks as "\n").
    void SetText(const QString &text);
    QString Text() const;

    // The base's dialogheader ("E-Mailtext bearbeiten"), btnOk ("&Ok"),
    // btnCancel ("Abbruch") and btnHelp ("Hilfe") serve; Ctrl+Enter presses
    // OK, Escape "Abbruch", F1 opens the help page.
    QPlainTextEdit *memText = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// Edits the text modally; true when confirmed with "&Ok", the text then
// replaced by the edited one (line breaks as the given text had them: "\r\n"
// when it held any, else "\n"); otherwise the text stays as it was.
bool ShowEmailtextEdit(QWidget *owner, QString &text);

// The editor ShowEmailtextEdit is showing; nullptr while none is open.
TFrmEmailtextEdit *KLOpenEmailtextEdit();

} // namespace kl
