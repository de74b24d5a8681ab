/*
 * Shows the catalog items in a single non-modal window with a toolbar, a search row and a tree.
 * ShowCatalogItemManager creates the window or brings the open one forward, tracking it through
 * one shared guarded pointer. The first show starts a read, and after that Return in the text
 * field or a new choice in a picker does. ReadTree copies the three search inputs to the tree
 * before it reads, and the tree's signals in turn refresh the visibility of the client picker.
 */
#include "catalogmanager.h"

#include "catalogtree.h"

#include "kl_pickclient.h"
#include "kl_pickproject.h"
#include "kl_wizardheader.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

const QString kManagerTreeGuid = QStringLiteral("{953FBBB2-BBF0-48EF-A6C1-2BD1C849C5A2}");

// A QPointer turns null by itself when the window is destroyed, so the callers below never get a
// dangling pointer.
QPointer<TfrmCatalogItemManager> &managerReference()
{
    static QPointer<TfrmCatalogItemManager> manager;
    return manager;
}

bool clientsModule()
{
    // Without a system configuration the module counts as inactive and the client picker is
    // hidden.
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActiveClients;
}

} // namespace

TfrmCatalogItemManager::TfrmCatalogItemManager(QWidget *owner)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmCatalogItemManager"))
{
    setWindowTitle(QStringLiteral("Leistungsvorlagen"));
    setModal(false);
    dialogheader->SetTitel(QStringLiteral("Leistungsvorlagen"));
    dialogheader->SetText({QStringLiteral("Hier sehen Sie alle möglichen zu erbringenden Leistungen im Gesamtüberblick.")});
    btnOk->hide();
    btnCancel->setText(QStringLiteral("Schließen"));
    SetHelpTopic(QStringLiteral("catalogitemmanager.htm"));

    auto *content = new QWidget(paMain);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    tbCatalogItems = new QToolBar(content);
    tbCatalogItems->setObjectName(QStringLiteral("tbCatalogItems"));
    tbCatalogItems->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    column->addWidget(tbCatalogItems);

    gbSearch = new QGroupBox(QStringLiteral("Suche"), content);
    gbSearch->setObjectName(QStringLiteral("gbSearch"));
    m_searchRow = new QHBoxLayout(gbSearch);
    edFilterText = new QLineEdit(gbSearch);
    edFilterText->setObjectName(QStringLiteral("edFilterText"));
    edFilterText->setPlaceholderText(QStringLiteral("Text"));
    cbClient = new TKLPickClient(gbSearch);
    cbClient->setObjectName(QStringLiteral("cbClient"));
    cbClient->SetEmptyText(QStringLiteral("Kunde / Nr."));
    cbProject = new TKLPickProject(gbSearch);
    cbProject->setObjectName(QStringLiteral("cbProject"));
    cbProject->SetEmptyText(QStringLiteral("Projekt / Nr."));
    // the search row shares its width equally among the shown fields
    m_searchRow->addWidget(edFilterText, 1);
    m_searchRow->addWidget(cbClient, 1);
    m_searchRow->addWidget(cbProject, 1);
    column->addWidget(gbSearch);

    vtvCatalogitems = new TqvKLTreeCatalogItems(content);
    vtvCatalogitems->setObjectName(QStringLiteral("vtvCatalogitems"));
    vtvCatalogitems->SetTreeGUID(kManagerTreeGuid);
    vtvCatalogitems->SetObjectname(QStringLiteral("Leistungsvorlagen"));
    vtvCatalogitems->SetDisplayDataWithoutMaster(true);
    vtvCatalogitems->SetToolbar(tbCatalogItems);
    vtvCatalogitems->SetOption(klopAlternatingColors, true);
    vtvCatalogitems->SetOption(klopCheckboxSupport, false);
    TqvKLTreeCatalogItemsColumns columns{klciItemnumber, klciActive, klciCatalogItemname, klciItemCategory,
                                         klciPricePayable, klciPriceAccountable, klciQuantity, klciTotalPayable,
                                         klciTotalAccountable};
    vtvCatalogitems->SetColumnsAvailable(columns);
    vtvCatalogitems->SetOptionsExt(TqvKLTreeCatalogItemsOptionsExt{kloeciDoubleClickToEdit});
    column->addWidget(vtvCatalogitems, 1);

    if (auto *main = qobject_cast<QVBoxLayout *>(paMain->layout())) {
        // takeAt hands the layout item to the caller, so it is deleted here; a widget inside it
        // would not be. The content then takes the first place with all the stretch.
        delete main->takeAt(0);
        main->insertWidget(0, content, 1);
    }

    // The text filter waits for Return, so typing does not start a read with every key, while the
    // pickers read at once.
    connect(edFilterText, &QLineEdit::returnPressed, this, [this] { ReadTree(); });
    cbClient->OnSelectionChanged = [this](QObject *) {
        // the project picker offers the picked client's projects
        cbProject->setClient_nr(cbClient->client_nr());
        ReadTree();
    };
    cbProject->OnSelectionChanged = [this](QObject *) { ReadTree(); };
    connect(vtvCatalogitems, &TqvKLCustomTree::OnAfterRead, this, [this] { Displaystatus(); });
    connect(vtvCatalogitems, &TqvKLCustomTree::OnSelectionChanged, this, [this] { Displaystatus(); });
    vtvCatalogitems->Loaded();
    resize(1000, 650);
}

TfrmCatalogItemManager::~TfrmCatalogItemManager() = default;

// The tree is given all three filters on each read, so an emptied field or picker also replaces
// its earlier value.
bool TfrmCatalogItemManager::ReadTree()
{
    vtvCatalogitems->View.FilterText = edFilterText->text();
    vtvCatalogitems->SetMasterClient_Nr(cbClient->client_nr());
    vtvCatalogitems->SetMasterProject_Nr(cbProject->project_nr());
    // the window still loads while the list reads (the read lets events through)
    setProperty("klBusy", true);
    const bool read = vtvCatalogitems->Read();
    setProperty("klBusy", false);
    return read;
}

void TfrmCatalogItemManager::Displaystatus()
{
    if (cbClient)
        cbClient->setVisible(clientsModule());
}

void TfrmCatalogItemManager::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and must not start a read.
    if (m_shownOnce || event->spontaneous())
        return;
    // Set before ReadTree, because events get through during the read and another show event would
    // otherwise start a second one.
    m_shownOnce = true;
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Leistungsvorlagen")));
    Displaystatus();
    ReadTree();
    raise();
    activateWindow();
}

void TfrmCatalogItemManager::closeEvent(QCloseEvent *event)
{
    vtvCatalogitems->WriteUserparams(QString(), 0);
    TfrmKLBaseDialog::closeEvent(event);
    // With WA_DeleteOnClose the object is deleted a little after it closes. Clearing the reference
    // now makes a call in between create a new window instead of reviving this one. The comparison
    // leaves a reference to another window alone.
    if (managerReference() == this)
        managerReference() = nullptr;
}

TfrmCatalogItemManager *KLCatalogItemManager()
{
    return managerReference().data();
}

bool ShowCatalogItemManager(QWidget *callingForm)
{
    QPointer<TfrmCatalogItemManager> &manager = managerReference();
    // The calling form matters only for a new window, as its top-level window becomes the owner;
    // an open manager keeps the owner it has.
    if (!manager) {
        QWidget *owner = callingForm ? callingForm->window() : QApplication::activeWindow();
        manager = new TfrmCatalogItemManager(owner);
        manager->setAttribute(Qt::WA_DeleteOnClose);
    }
    manager->show();
    manager->raise();
    manager->activateWindow();
    return true;
}

} // namespace kl
