/*
 * Asks for a user name and password and connects with them while the dialog is still open, so an
 * accepted dialog means that KLDBConnect has succeeded. ShowDBLogin fills in the user name, runs
 * the dialog and hands both values back only after acceptance. KLPatchRunLogin builds on it for a
 * patch run and restores the former login after a cancel if an attempt has disturbed the
 * connection. The dialog works on the caller's connection object, so what a refused attempt leaves
 * there outlasts the dialog.
 */
#include "kl_dblogin.h"

#include "dbparams.h"
#include "kl_desktop.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klhelp.h"
#include "kladconnection.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

// Without adc the main connection is used. That can be null too, which is why later uses of m_adc
// test it first.
TfrmKLDBLogin::TfrmKLDBLogin(QWidget *owner, TKLADConnection *adc)
    : QDialog(owner), m_adc(adc ? adc : KLDBMainConnection())
{
    setObjectName(QStringLiteral("frmKLDBLogin"));
    setWindowTitle(QStringLiteral("Datenbank-Login"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    KLSetFormBorderStyle(this, TFormBorderStyle::bsDialog);
    setFixedSize(404, 273);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *qvdp = new TqvDialogPanel(this);
    qvdp->setObjectName(QStringLiteral("qvdp"));
    qvdp->setFixedWidth(24);
    outer->addWidget(qvdp);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 8);
    outer->addLayout(right, 1);
    auto *dialogheader = new TqvWizardheader(this);
    dialogheader->setObjectName(QStringLiteral("dialogheader"));
    dialogheader->SetTitel(QStringLiteral("Datenbank-Login"));
    dialogheader->SetText({QStringLiteral("Bitte geben Sie Benutzername und Passwort ein um sich an der Datenbank "
                                          "anzumelden.")});
    // The header sizes itself only outside a layout.
    dialogheader->setFixedHeight(76);
    right->addWidget(dialogheader);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(16, 12, 16, 0);
    grid->setHorizontalSpacing(12);
    auto *label1 = new QLabel(QStringLiteral("&Benutzername"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    edBenutzer = new QLineEdit(this);
    edBenutzer->setObjectName(QStringLiteral("edBenutzer"));
    label1->setBuddy(edBenutzer);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(edBenutzer, 0, 1);
    lbPassword = new QLabel(QStringLiteral("&Kennwort"), this);
    lbPassword->setObjectName(QStringLiteral("lbPassword"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    lbPassword->setBuddy(edPassword);
    grid->addWidget(lbPassword, 1, 0);
    grid->addWidget(edPassword, 1, 1);
    right->addLayout(grid);

    paDatabase = new QWidget(this);
    paDatabase->setObjectName(QStringLiteral("paDatabase"));
    auto *db = new QGridLayout(paDatabase);
    db->setContentsMargins(16, 4, 16, 0);
    db->setHorizontalSpacing(12);
    auto *label3 = new QLabel(QStringLiteral("&Datenbank"), paDatabase);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setEnabled(false);
    cbDatabase = new QComboBox(paDatabase);
    cbDatabase->setObjectName(QStringLiteral("cbDatabase"));
    cbDatabase->setMaxVisibleItems(16);
    // The list only shows which profile is in use: disabled and without focus, it can't be used to
    // switch databases here.
    cbDatabase->setEnabled(false);
    cbDatabase->setFocusPolicy(Qt::NoFocus);
    label3->setBuddy(cbDatabase);
    db->addWidget(label3, 0, 0);
    db->addWidget(cbDatabase, 0, 1);
    db->setColumnMinimumWidth(0, label1->sizeHint().width());
    grid->setColumnMinimumWidth(0, label1->sizeHint().width());
    right->addWidget(paDatabase);
    right->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    // OK starts disabled; UpdateButtons enables it as soon as the user name has text.
    btnOk->setEnabled(false);
    buttons->addWidget(btnOk);
    btnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnCancel);
    right->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("dblogin.htm")); });
    connect(edBenutzer, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(edPassword, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // The filter sends key presses for the user name through eventFilter before the field itself
    // sees them.
    edBenutzer->installEventFilter(this);

    // FormCreate
    ApplyFormStyle(this);
    btnHelp->setEnabled(KLHelpSystem() != nullptr);
    int selected = -1;
    cbDatabase->addItems(KLDBProfileComboItems(m_adc ? m_adc->CurrentDBConfigId : -1, &selected));
    // A single profile offers nothing to tell apart, so the panel appears from two entries on.
    paDatabase->setVisible(cbDatabase->count() > 1);
    // A negative CurrentDBConfigId means no profile applies, so the index becomes -1 and the box
    // stays blank instead of showing the first entry.
    cbDatabase->setCurrentIndex(m_adc && m_adc->CurrentDBConfigId >= 0 ? selected : -1);
}

void TfrmKLDBLogin::UpdateButtons()
{
    lbPassword->setEnabled(true);
    edPassword->setEnabled(true);
    btnOk->setEnabled(!edBenutzer->text().isEmpty());
}

// The state is recomputed on showing because the user name may have been preset after
// construction. With a name present the focus goes to the password, the only thing left to type.
void TfrmKLDBLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CurrentDesktopHost()->bringToFront();
    UpdateButtons();
    if (edBenutzer->text().isEmpty())
        edBenutzer->setFocus();
    else
        edPassword->setFocus();
}

void TfrmKLDBLogin::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && btnHelp->isEnabled())
        btnHelp->click();
    QDialog::keyReleaseEvent(event);
}

bool TfrmKLDBLogin::eventFilter(QObject *watched, QEvent *event)
{
    // A character not allowed in a login name is swallowed.
    if (watched == edBenutzer && event->type() == QEvent::KeyPress) {
        // Keys such as Backspace or Ctrl combinations yield no text or a control character, fail
        // the isPrint test and reach the field as usual. Only a single printable character that
        // KLIsValidLoginChar refuses is stopped, by returning true.
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed.size() == 1 && typed.at(0).isPrint() && !KLIsValidLoginChar(typed.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmKLDBLogin::btnOkClick()
{
    if (!m_adc)
        return;
    // The connection's present parameters are combined with the entered login. On failure the
    // dialog stays open with both fields unchanged, so the user can correct them and try again.
    if (KLDBConnect(m_adc->Params(), m_adc, edBenutzer->text(), edPassword->text())) {
        accept();
        return;
    }
    edBenutzer->setFocus();
}

bool ShowDBLogin(QWidget *owner, QString &user, QString &password, TKLADConnection *adc)
{
    // A hidden owner counts as none, and the dialog is then placed by PlaceFormOnOwner.
    if (owner && !owner->isVisible())
        owner = nullptr;
    TfrmKLDBLogin dialog(owner, adc);
    if (!owner)
        PlaceFormOnOwner(&dialog);
    dialog.edBenutzer->setText(user);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's strings are written only here, so a cancel leaves both as they were passed in.
    user = dialog.edBenutzer->text();
    password = dialog.edPassword->text();
    return true;
}

// The entered name and password are not passed on, because a successful dialog has already
// connected adc with them. False means that no new login was made, even when the former one was
// restored.
bool KLPatchRunLogin(TKLADConnection &adc, void *owner)
{
    // This must be read before the dialog runs, since a login attempt can change the parameters.
    // It serves both as the comparison value and as the way back.
    const QString before = adc.Params();
    QString user = adc.Username();
    QString password;
    if (ShowDBLogin(static_cast<QWidget *>(owner), user, password, &adc))
        return true;
    // A failed attempt closed the connection and left the refused login in it.
    if (!adc.Connected() || adc.Params() != before)
        KLDBConnect(before, &adc);
    return false;
}

} // namespace kl
