/*
 * Edits an e-mail text in a modal dialog and gives it back with the line breaks it came with.
 * ShowEmailtextEdit builds the editor on the stack, loads the text, runs it and replaces the
 * caller's text only after OK. While it runs, a guarded pointer lets other code reach the open
 * editor.
 */
#include "kl_emailtextedit.h"

#include "kl_inputdialogs.h"
#include "kl_wizardheader.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kl {

namespace {

// The editor while ShowEmailtextEdit shows it.
QPointer<TFrmEmailtextEdit> g_openEmailtextEdit;

} // namespace

TFrmEmailtextEdit::TFrmEmailtextEdit(QWidget *owner) : TfrmKLBaseDialog(owner, QStringLiteral("FrmEmailtextEdit"))
{
    setWindowTitle(QStringLiteral("E-Mailtext bearbeiten"));
    // only the system menu: no minimise or maximise box
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialogheader->SetTitel(QStringLiteral("E-Mailtext bearbeiten"));
    dialogheader->SetText({QStringLiteral("Bitte geben Sie den Text Ihrer Nachricht ein")});
    dialogheader->SetGlyphShow(false);
    CenterOnOwner = true;
    SetHelpTopic(QStringLiteral("email_report.htm#edit_email_text"));

    auto *content = new QWidget(paMain);
    content->setObjectName(QStringLiteral("paText"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 8, 8, 6);
    // the phrase memo of the e-mail texts once the desktop installs it
    memText = KLCreateInputMemo(content, kltpEmail);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memText);
    // Index 0 puts the memo above what the base dialog has in paMain, and stretch 1 gives it the
    // spare height. The cast relies on paMain having a QVBoxLayout.
    static_cast<QVBoxLayout *>(paMain->layout())->insertWidget(0, content, 1);

    // "&Ok" takes the focus first, so that an edit in progress ends before the text is read.
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOk->setFocus();
        accept();
    });
    resize(545, 380);
}

void TFrmEmailtextEdit::SetText(const QString &text)
{
    // The memo works with "\n" alone.
    memText->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString TFrmEmailtextEdit::Text() const
{
    return memText->toPlainText();
}

void TFrmEmailtextEdit::showEvent(QShowEvent *event)
{
    // The base handles the event first; the focus set afterwards therefore stays in the text.
    TfrmKLBaseDialog::showEvent(event);
    memText->setFocus();
}

bool ShowEmailtextEdit(QWidget *owner, QString &text)
{
    if (!owner)
        owner = QApplication::activeWindow();
    TFrmEmailtextEdit editor(owner);
    editor.SetText(text);
    g_openEmailtextEdit = &editor;
    const bool ok = editor.exec() == QDialog::Accepted;
    // Cleared as soon as exec returns, before the result is looked at, so both ways out leave no
    // open editor behind.
    g_openEmailtextEdit = nullptr;
    if (!ok)
        return false;
    QString edited = editor.Text();
    // Looks at the text as given, so it has to come before the assignment. "a\r\nb" edited to
    // "a\nc" returns as "a\r\nc"; a text that held no "\r\n" keeps "\n".
    if (text.contains(QStringLiteral("\r\n")))
        edited.replace(u'\n', QStringLiteral("\r\n"));
    text = edited;
    return true;
}

TFrmEmailtextEdit *KLOpenEmailtextEdit()
{
    return g_openEmailtextEdit.data();
}

} // namespace kl
