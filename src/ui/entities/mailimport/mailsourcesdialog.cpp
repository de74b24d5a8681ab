// The settings dialog of the mail sources.

#include "mailsourcesdialog.h"

#include "kl_notifier.h"
#include "kl_wizardheader.h"
#include "mailfolders.h"
#include "mailftpsettings.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kl {

namespace {

// Edits a working copy of the configured mail sources in one form beside a list. Row n of the list
// stands for entry n of m_sources, and m_row names the entry the fields currently show. On a row
// change, takeSource first writes the fields back into the old entry, then showSource loads the
// new one, so the two must run in that order. Nothing reaches the settings until Ok runs Store,
// which checks all entries and writes them together; Cancel simply drops the copy.
const QString kSourcesCaption = QStringLiteral("E-Mail-Quellen");

// Hands back the same pointer with its own type, so that creating, naming and assigning a widget
// fit in one expression.
template <class W> W *sourcesNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The ampersand marks the shortcut key that jumps to the label's buddy field. The default branch
// also catches IMAP, whose label Displaystatus hides, so a usable text comes back for every kind.
QString locationCaption(TKLMailSourceKind kind)
{
    switch (kind) {
    case TKLMailSourceKind::Mbox: return QStringLiteral("mbox-&Datei");
    case TKLMailSourceKind::EmlFolder: return QStringLiteral("&Ordner mit .eml-Dateien");
    default: return QStringLiteral("Maildir-&Ordner");
    }
}

} // namespace

// Returns the first problem as a message for the user, or an empty string when the source can be
// used. The caller must leave the source itself out of others, or its own name would count as
// taken.
QString KLMailSourceProblem(const TKLMailSourceSettings &source, const QList<TKLMailSourceSettings> &others)
{
    const QString name = source.name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Bitte geben Sie der E-Mail-Quelle einen Namen.");
    // Names are compared trimmed and without regard to case, so "Post" and " post " collide.
    for (const TKLMailSourceSettings &other : others)
        if (other.name.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Der Name \"%1\" ist schon vergeben.").arg(name);
    // The three file-based kinds need just a location; whether it exists is not checked here.
    // Host, user and port matter for IMAP alone.
    if (source.kind != TKLMailSourceKind::Imap)
        return source.location.trimmed().isEmpty()
                   ? QStringLiteral("Bitte geben Sie für \"%1\" den Ort der E-Mails an.").arg(name)
                   : QString();
    if (source.host.trimmed().isEmpty() || source.user.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie für \"%1\" den IMAP-Server und den Benutzernamen an.").arg(name);
    // The spin box cannot produce such a port, but an entry read from the settings and never shown
    // in the form still holds its stored value.
    if (source.port < 1 || source.port > 65535)
        return QStringLiteral("Der Port von \"%1\" muss zwischen 1 und 65535 liegen.").arg(name);
    return QString();
}

TfrmConfigMailSources::TfrmConfigMailSources(QWidget *owner)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmConfigMailSources")), m_sources(KLReadMailSources())
{
    setWindowTitle(kSourcesCaption);
    dialogheader->SetTitel(QStringLiteral("E-Mail-Quellen"));
    dialogheader->SetText({QStringLiteral("Bitte tragen Sie die Ordner und Postfächer ein, aus denen E-Mails "
                                          "importiert werden. Sie werden nur gelesen.")});
    btnOk->setText(QStringLiteral("Ok"));
    btnCancel->setText(QStringLiteral("Abbruch"));
    CenterOnOwner = true;

    auto *content = new QHBoxLayout;
    content->setContentsMargins(8, 8, 8, 8);
    // Relies on paMain having a QVBoxLayout. The content goes in at the top with stretch 1, so it
    // takes the spare height.
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);
    auto *left = new QVBoxLayout;
    lbSources = sourcesNamed(new QListWidget(paMain), "lbSources");
    left->addWidget(lbSources, 1);
    auto *buttons = new QHBoxLayout;
    btnAdd = sourcesNamed(new QToolButton(paMain), "btnAdd");
    btnAdd->setText(QStringLiteral("&Neu"));
    btnRemove = sourcesNamed(new QToolButton(paMain), "btnRemove");
    btnRemove->setText(QStringLiteral("&Entfernen"));
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addStretch();
    left->addLayout(buttons);
    content->addLayout(left, 2);

    paSource = sourcesNamed(new QWidget(paMain), "paSource");
    auto *form = new QFormLayout(paSource);
    cbKind = sourcesNamed(new QComboBox(paSource), "cbKind");
    // The order must match the values of TKLMailSourceKind, because the index is cast to the kind
    // and back. A new kind needs its entry at the same position.
    cbKind->addItems({QStringLiteral("Maildir-Ordner"), QStringLiteral("mbox-Datei"),
                      QStringLiteral("Ordner mit .eml-Dateien"), QStringLiteral("IMAP-Postfach")});
    form->addRow(QStringLiteral("&Art"), cbKind);
    edName = sourcesNamed(new QLineEdit(paSource), "edName");
    edName->setToolTip(QStringLiteral("So heißt die Quelle in der Ordnerauswahl"));
    form->addRow(QStringLiteral("Na&me"), edName);
    auto *locationRow = new QHBoxLayout;
    edLocation = sourcesNamed(new QLineEdit(paSource), "edLocation");
    btnLocation = sourcesNamed(new QToolButton(paSource), "btnLocation");
    btnLocation->setText(QStringLiteral("..."));
    btnLocation->setToolTip(QStringLiteral("Ort wählen"));
    locationRow->addWidget(edLocation, 1);
    locationRow->addWidget(btnLocation);
    lbLocation = new QLabel(locationCaption(TKLMailSourceKind::Maildir), paSource);
    lbLocation->setBuddy(edLocation);
    form->addRow(lbLocation, locationRow);
    paImap = sourcesNamed(new QWidget(paSource), "paImap");
    auto *imap = new QFormLayout(paImap);
    imap->setContentsMargins(0, 0, 0, 0);
    edHost = sourcesNamed(new QLineEdit(paImap), "edHost");
    imap->addRow(QStringLiteral("IMAP-&Server"), edHost);
    edPort = sourcesNamed(new QSpinBox(paImap), "edPort");
    // setValue clamps to this range: a stored port of 0 appears as 1, and the next takeSource
    // writes that 1 into the entry.
    edPort->setRange(1, 65535);
    edPort->setValue(993);
    edPort->setToolTip(QStringLiteral("993: verschlüsselt von Anfang an; 143: verschlüsselt mit STARTTLS; jeder "
                                      "andere Port: von Anfang an, wenn der Server es kann, sonst mit STARTTLS. "
                                      "Ohne Verschlüsselung wird keine Anmeldung gesendet."));
    imap->addRow(QStringLiteral("&Port"), edPort);
    edUser = sourcesNamed(new QLineEdit(paImap), "edUser");
    imap->addRow(QStringLiteral("&Benutzername"), edUser);
    edPassword = sourcesNamed(new QLineEdit(paImap), "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    imap->addRow(QStringLiteral("Pass&wort"), edPassword);
    lbPasswordStored = sourcesNamed(new QLabel(paImap), "lbPasswordStored");
    imap->addRow(QString(), lbPasswordStored);
    form->addRow(paImap);
    btnTest = sourcesNamed(new QToolButton(paSource), "btnTest");
    btnTest->setText(QStringLiteral("&Testen"));
    btnTest->setToolTip(QStringLiteral("Liest die Ordner der Quelle"));
    form->addRow(QString(), btnTest);
    content->addWidget(paSource, 3);
    // The IMAP fields line up with the others: every label as wide as the widest.
    QList<QWidget *> labels;
    int width = 0;
    // Rows without a label, such as the test button's or the one spanned by paImap, have no item
    // in the label column and are skipped.
    for (QFormLayout *f : {form, imap})
        for (int row = 0; row < f->rowCount(); ++row)
            if (QLayoutItem *item = f->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels << item->widget();
                width = std::max(width, item->widget()->sizeHint().width());
            }
    for (QWidget *label : std::as_const(labels))
        label->setMinimumWidth(width);

    for (const TKLMailSourceSettings &s : std::as_const(m_sources))
        lbSources->addItem(s.name);
    // The signals are connected only now, when all controls exist: filling cbKind above already
    // changes its index, and Displaystatus would then touch widgets not yet created.
    connect(lbSources, &QListWidget::currentRowChanged, this, [this](int row) {
        takeSource();
        showSource(row);
    });
    connect(btnAdd, &QToolButton::clicked, this, [this] { AddSource(); });
    connect(btnRemove, &QToolButton::clicked, this, [this] { RemoveSource(); });
    connect(btnTest, &QToolButton::clicked, this, [this] { TestSource(); });
    connect(btnLocation, &QToolButton::clicked, this, [this] { chooseLocation(); });
    connect(cbKind, &QComboBox::currentIndexChanged, this, [this] { Displaystatus(); });
    // textEdited fires for typing but not for setText, so loading another source does not write
    // into the list. With no source selected, item returns null.
    connect(edName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (QListWidgetItem *item = lbSources->item(m_row))
            item->setText(text);
    });
    // Ok must close the dialog only through Store. If a direct connection to accept stayed, the
    // dialog would close even when a source is rejected.
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Store())
            accept();
    });
    resize(760, 460);
    // Selecting row 0 loads the first source through the handler above. An empty list sends no row
    // change, so the blank, disabled form is set up directly.
    if (!m_sources.isEmpty())
        lbSources->setCurrentRow(0);
    else
        showSource(-1);
}

// Any row outside m_sources, such as -1, shows the values of a default-constructed source.
void TfrmConfigMailSources::showSource(int row)
{
    m_loading = true;
    // Set before Displaystatus runs below, which enables the form according to m_row.
    m_row = row;
    const TKLMailSourceSettings s = row >= 0 && row < m_sources.size() ? m_sources[row] : TKLMailSourceSettings{};
    cbKind->setCurrentIndex(int(s.kind));
    edName->setText(s.name);
    edLocation->setText(s.location);
    edHost->setText(s.host);
    edPort->setValue(s.port);
    edUser->setText(s.user);
    // The stored password is never put into the field; the label alone tells whether there is one.
    edPassword->clear();
    lbPasswordStored->setText(s.scrambledPassword.isEmpty() ? QStringLiteral("Kein Passwort gespeichert")
                                                            : QStringLiteral("Passwort gespeichert (leer lassen, um es zu behalten)"));
    m_loading = false;
    Displaystatus();
}

// Copies the fields into the entry at m_row. It does nothing while m_loading is set or no entry is
// shown, so it can be called at any time. Location and IMAP fields are both kept whatever the
// kind, so switching the kind back and forth loses nothing.
void TfrmConfigMailSources::takeSource()
{
    if (m_loading || m_row < 0 || m_row >= m_sources.size())
        return;
    TKLMailSourceSettings &s = m_sources[m_row];
    // A combo box without a selection reports -1, which becomes 0, the first kind.
    s.kind = TKLMailSourceKind(qBound(0, cbKind->currentIndex(), int(TKLMailSourceKind::Imap)));
    s.name = edName->text().trimmed();
    s.location = edLocation->text().trimmed();
    s.host = edHost->text().trimmed();
    s.port = edPort->value();
    s.user = edUser->text().trimmed();
    // An empty field keeps the stored password.
    if (!edPassword->text().isEmpty()) {
        // Clearing the field after the takeover means a later call finds it empty and leaves the
        // new password alone.
        s.scrambledPassword = KLScramblePassword(edPassword->text());
        edPassword->clear();
        lbPasswordStored->setText(QStringLiteral("Passwort gespeichert (leer lassen, um es zu behalten)"));
    }
}

QList<TKLMailSourceSettings> TfrmConfigMailSources::Sources()
{
    takeSource();
    return m_sources;
}

void TfrmConfigMailSources::AddSource()
{
    takeSource();
    TKLMailSourceSettings s;
    // With two sources present the new one is called "Quelle 3". That name may already be taken
    // after a removal; Store then reports the duplicate.
    s.name = QStringLiteral("Quelle %1").arg(m_sources.size() + 1);
    // The entry must be in m_sources before its row is selected, because the row change makes
    // showSource look it up there.
    m_sources.append(s);
    lbSources->addItem(s.name);
    lbSources->setCurrentRow(int(m_sources.size()) - 1);
    edName->setFocus();
    edName->selectAll();
}

void TfrmConfigMailSources::RemoveSource()
{
    const int row = m_row;
    if (row < 0 || row >= m_sources.size())
        return;
    // Taking the item out of the list can fire the row change. The flag and the m_row of -1 keep
    // takeSource from writing the removed source's fields into the entry that moved up.
    m_loading = true;
    m_sources.removeAt(row);
    m_row = -1;
    delete lbSources->takeItem(row);
    m_loading = false;
    if (m_sources.isEmpty())
        showSource(-1);
    else
        lbSources->setCurrentRow(qMin(row, int(m_sources.size()) - 1));
    // The list may already stand on that row and then sends no signal, while the removal has
    // shifted the entries. Loading it explicitly brings m_row and the fields back in step.
    showSource(lbSources->currentRow());
}

// Tests the values as typed, without saving them to the settings.
void TfrmConfigMailSources::TestSource()
{
    takeSource();
    if (m_row < 0 || m_row >= m_sources.size())
        return;
    QList<TKLMailSourceSettings> others = m_sources;
    // takeAt returns the tested source and leaves the rest as the others for the name check.
    const TKLMailSourceSettings source = others.takeAt(m_row);
    const QString problem = KLMailSourceProblem(source, others);
    if (!problem.isEmpty()) {
        ShowMessageOwner(this, problem, kSourcesCaption, TMsgDlgType::mtWarning);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TKLMailFolderTree tree = KLLoadMailFolderTree({source});
    // Restored before the message, so that the user does not meet the wait cursor in the message
    // box.
    QApplication::restoreOverrideCursor();
    if (!tree.errors.isEmpty())
        ShowMessageOwner(this, tree.errors.join(QStringLiteral("\r\n")), kSourcesCaption, TMsgDlgType::mtError);
    else
        ShowMessageOwner(this, KLMailFolderCountText(tree.count), kSourcesCaption, TMsgDlgType::mtInformation,
                         QStringLiteral("icoOK"));
}

// All or nothing: the first problem stops the loop and nothing is written. If the second of three
// sources has no name, row 1 is selected, the message appears and the dialog stays open.
bool TfrmConfigMailSources::Store()
{
    const QList<TKLMailSourceSettings> sources = Sources();
    for (qsizetype i = 0; i < sources.size(); ++i) {
        QList<TKLMailSourceSettings> others = sources;
        others.removeAt(i);
        const QString problem = KLMailSourceProblem(sources[i], others);
        if (!problem.isEmpty()) {
            // Selected before the message, so that the faulty source is already visible behind it.
            lbSources->setCurrentRow(int(i));
            ShowMessageOwner(this, problem, kSourcesCaption, TMsgDlgType::mtWarning);
            return false;
        }
    }
    KLWriteMailSources(sources);
    return true;
}

void TfrmConfigMailSources::chooseLocation()
{
    const auto kind = TKLMailSourceKind(qBound(0, cbKind->currentIndex(), int(TKLMailSourceKind::Imap)));
    TFileQuery query;
    query.kind = kind == TKLMailSourceKind::Mbox ? TFileQueryKind::OpenFile : TFileQueryKind::Folder;
    // The shortcut marker belongs to labels and would be out of place in a caption.
    query.caption = locationCaption(kind).remove(u'&');
    query.owner = this;
    QString path = edLocation->text();
    // Cancelling or an empty result leaves the field as it was. A chosen path enters the entry
    // with the next takeSource.
    if (AskFileName(query, path) && !path.isEmpty())
        edLocation->setText(path);
}

void TfrmConfigMailSources::Displaystatus()
{
    if (!cbKind)
        return;
    const bool any = m_row >= 0;
    paSource->setEnabled(any);
    btnRemove->setEnabled(any);
    const auto kind = TKLMailSourceKind(qBound(0, cbKind->currentIndex(), int(TKLMailSourceKind::Imap)));
    const bool imap = kind == TKLMailSourceKind::Imap;
    // IMAP fields and location row exclude each other; hidden fields keep their text.
    paImap->setVisible(imap);
    lbLocation->setVisible(!imap);
    edLocation->setVisible(!imap);
    btnLocation->setVisible(!imap);
    lbLocation->setText(locationCaption(kind));
}

// Without an owner the active window takes that role. Returns true only when the dialog was
// accepted.
bool ShowConfigMailSources(QWidget *owner)
{
    TfrmConfigMailSources form(owner ? owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}

} // namespace kl
