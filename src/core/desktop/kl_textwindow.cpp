/*
 * Builds a dialog on the stack, fills it with a label, a read-only memo and a button, and blocks
 * in exec until it is closed. The widgets are children of the dialog and go with it on return, and
 * no result is passed back.
 */
#include "kl_textwindow.h"

#include "kl_formplacement.h"
#include "kl_formstyle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

void ShowTextWindow(QWidget *owner, const QString &caption, const QString &label, const QString &text)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("frmTextWindow"));
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    KLSetFormBorderStyle(&dialog, TFormBorderStyle::bsSizeable);
    dialog.setSizeGripEnabled(true);
    dialog.setMinimumSize(100, 200);
    dialog.resize(550, 500);

    auto *layout = new QVBoxLayout(&dialog);
    auto *lbl = new QLabel(label, &dialog);
    lbl->setObjectName(QStringLiteral("lbText"));
    lbl->setWordWrap(true);
    layout->addWidget(lbl);
    auto *memo = new QPlainTextEdit(&dialog);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Texts of the database layer end their lines with CR LF.
    QString shown = text;
    // The pairs must go first: replacing single CRs first would turn "a\r\nb" into two line breaks
    // and show an empty line between a and b.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo->setPlainText(shown);
    // Stretch 1 gives the memo the spare height when the window grows.
    layout->addWidget(memo, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), &dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
    ApplyFormStyle(&dialog);
    // Focus starts on the button rather than in the memo, so the space bar closes the window at
    // once.
    ok->setFocus();
    dialog.exec();
}

} // namespace kl
