/*
 * Shows the mail folders of the given sources as a tree and returns the one the user picks.
 * Showing the form starts a single-shot timer that runs LoadFolders(), which fills the tree
 * through addNodes() and preselects SelectedFolder; the caller must therefore set that field
 * before the form runs. From then on a selection is written back to SelectedFolder and
 * Displaystatus() decides whether OK is available. ShowMailFolderPicker() wraps this into one call
 * and leaves the caller's folder alone on cancel.
 */
#include "mailfolderpicker.h"

#include "kl_notifier.h"
#include "kl_wizardheader.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kl {

namespace {

constexpr int kFolderRole = Qt::UserRole + 1;  // "source\npath"
constexpr int kSelectableRole = Qt::UserRole + 2;

// Packs both parts into one string for the item data. selectionChanged() splits at the first line
// break, so a source name must not contain one.
QString folderKey(const TKLMailFolderRef &folder) { return folder.source + u'\n' + folder.path; }

} // namespace

TFrmQVKLPickerMailFolder::TFrmQVKLPickerMailFolder(QWidget *owner, QList<TKLMailSourceSettings> sources)
    : TfrmKLBaseDialog(owner, QStringLiteral("FrmQVKLPickerOutlookFolder")), m_sources(std::move(sources))
{
    setWindowTitle(QStringLiteral("Auswahl"));
    dialogheader->SetTitel(QStringLiteral("Outlookordner wählen"));
    dialogheader->SetText({QStringLiteral("Bitte wählen Sie den Ordner, aus dem die E-Mails gelesen werden.")});
    btnOk->setText(QStringLiteral("&Ok"));
    btnCancel->setText(QStringLiteral("Abbruch"));
    btnHelp->setText(QStringLiteral("Hilfe"));
    SetHelpTopic(QStringLiteral("selector_outlookfolder.htm"));
    CenterOnOwner = true;

    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 8, 8, 8);
    tv = new QTreeWidget(paMain);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->setColumnCount(1);
    content->addWidget(tv, 1);
    lbCount = new QLabel(QStringLiteral("Anzahl: 0"), paMain);
    lbCount->setObjectName(QStringLiteral("lbCount"));
    content->addWidget(lbCount);
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    connect(tv, &QTreeWidget::itemSelectionChanged, this, &TFrmQVKLPickerMailFolder::selectionChanged);
    // Activating an item acts as a click on OK and does nothing while OK is disabled, for example
    // on an entry that cannot be selected.
    connect(tv, &QTreeWidget::itemActivated, this, [this] {
        if (btnOk->isEnabled())
            btnOk->click();
    });
    ShowTimer = new QTimer(this);
    ShowTimer->setSingleShot(true);
    // With an interval of 0 the timer fires from the event loop after the show event has returned,
    // not inside it.
    ShowTimer->setInterval(0);
    connect(ShowTimer, &QTimer::timeout, this, &TFrmQVKLPickerMailFolder::LoadFolders);
    resize(420, 520);
    Displaystatus();
}

void TFrmQVKLPickerMailFolder::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    if (!m_loaded)
        ShowTimer->start();
}

// Adds the nodes depth first; a null parent means the top level of the tree. preselected is passed
// down by reference, so a match at any depth reaches LoadFolders(); with several matches the last
// one stays.
void TFrmQVKLPickerMailFolder::addNodes(QTreeWidgetItem *parent, const QList<TKLMailFolderNode> &nodes,
                                        QTreeWidgetItem *&preselected)
{
    for (const TKLMailFolderNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv);
        item->setText(0, node.caption);
        item->setData(0, kFolderRole, folderKey(node.folder));
        item->setData(0, kSelectableRole, node.selectable);
        if (node.bold) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
        }
        // The flag stops the user from selecting the entry; the role above keeps the same fact for
        // counting and for the OK button.
        if (!node.selectable)
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        if (node.selectable && !SelectedFolder.isEmpty() && node.folder == SelectedFolder)
            preselected = item;
        addNodes(item, node.children, preselected);
    }
}

void TFrmQVKLPickerMailFolder::LoadFolders()
{
    ShowTimer->stop();
    if (m_loaded)
        return;
    // Set before the read and not taken back on errors, so the folders are read once in the life
    // of the form, whether by the timer or by a direct call.
    m_loaded = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TKLMailFolderTree tree = KLLoadMailFolderTree(m_sources);
    tv->clear();
    QTreeWidgetItem *preselected = nullptr;
    {
        // Filling and preselecting would otherwise call selectionChanged() midway. SelectedFolder
        // keeps the caller's value, and Displaystatus() is called once by hand below.
        const QSignalBlocker quiet(tv);
        addNodes(nullptr, tree.roots, preselected);
        tv->expandAll();
        if (preselected) {
            tv->setCurrentItem(preselected);
            preselected->setSelected(true);
            for (QTreeWidgetItem *up = preselected; up; up = up->parent())
                up->setExpanded(true);
        } else {
            tv->setCurrentItem(nullptr);
            tv->clearSelection();
        }
    }
    QApplication::restoreOverrideCursor();
    Displaystatus();
    tv->setFocus();
    // Comes last, with the normal cursor back and the tree filled, so whatever folders were read
    // can be used after the message.
    if (!tree.errors.isEmpty())
        ShowMessageOwner(this, tree.errors.join(QStringLiteral("\r\n")), QStringLiteral("Auswahl"), TMsgDlgType::mtError);
}

void TFrmQVKLPickerMailFolder::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = tv->selectedItems();
    // An emptied selection leaves SelectedFolder as it was; that value cannot be accepted because
    // Displaystatus() disables OK.
    if (!selected.isEmpty() && selected.first()->data(0, kSelectableRole).toBool()) {
        const QString key = selected.first()->data(0, kFolderRole).toString();
        // The first section is the source, everything after the first line break the path:
        // "Büro\nINBOX" gives source "Büro" and path "INBOX".
        SelectedFolder = {key.section(u'\n', 0, 0), key.section(u'\n', 1)};
    }
    Displaystatus();
}

void TFrmQVKLPickerMailFolder::Displaystatus()
{
    int count = 0;
    // Visits entries at all depths but counts the selectable ones. Before the folders are read the
    // count is 0 and the label stays hidden.
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if ((*it)->data(0, kSelectableRole).toBool())
            ++count;
    lbCount->setText(KLMailFolderCountText(count));
    lbCount->setVisible(count > 0);
    const QList<QTreeWidgetItem *> selected = tv->selectedItems();
    btnOk->setEnabled(!selected.isEmpty() && selected.first()->data(0, kSelectableRole).toBool());
}

bool ShowMailFolderPicker(QWidget *owner, TKLMailFolderRef &folder, const QString &title, const QString &text)
{
    const QList<TKLMailSourceSettings> sources = KLReadMailSources();
    if (sources.isEmpty()) {
        ShowMessageOwner(owner, KLNoMailSourceText(), QStringLiteral("Auswahl"), TMsgDlgType::mtInformation);
        return false;
    }
    TFrmQVKLPickerMailFolder form(owner ? owner : QApplication::activeWindow(), sources);
    if (!title.isEmpty())
        form.dialogheader->SetTitel(title);
    if (!text.isEmpty())
        form.dialogheader->SetText({text});
    form.SelectedFolder = folder;
    if (form.exec() != QDialog::Accepted)
        return false;
    folder = form.SelectedFolder;
    return true;
}

} // namespace kl
