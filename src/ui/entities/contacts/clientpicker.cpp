// The client picker dialog.
#include "clientpicker.h"

#include "clientsquery.h"
#include "clientstree.h"
#include "guidkeys.h"
#include "kl_formplacement.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_sqlcombobox.h"
#include "kl_toolbarvisibility.h"
#include "klcurrentuser.h"
#include "klcustomtree.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace kl {

namespace {

constexpr char16_t kClientPickerTreeGuid[] = u"{F0B45CE5-7039-498F-80C3-6FBB84E00605}";
constexpr char16_t kClientPickerVisibilitySettings[] = u"{75C9378E-E82B-4DBB-A642-6665B2A74714}";

// A missing configuration counts as an inactive module, so the opener then refuses.
bool pickerClientsModuleActive()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActiveClients;
}

// Without a configuration the mode is off, which leaves the visibility bar's own choice in force.
TKLWorkgroupMode pickerWorkgroupMode()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? TKLWorkgroupMode(sys->WorkgroupMode) : klwmOff;
}

} // namespace

// Builds the filters, the visibility bar and the tree and connects them to Reread(). The stored
// tick, the categories and the first rows come later, in FirstRead(). The client list's factory
// must be filled beforehand, because it is called here without a test; KLShowClientPickerDialog()
// makes that test.
TFrmQVKLPickerClient::TFrmQVKLPickerClient(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdClient)
{
    m_okAndHelpKeys = true;
    resize(width(), 520);
    btnHelp->setVisible(false);

    cbClientCategory = new TqvKLSQLComboBox(paContainer);
    cbClientCategory->setObjectName(QStringLiteral("cbClientCategory"));
    cbClientCategory->SetStyle(csExDropDownList);
    cbClientCategory->setMaxVisibleItems(30);
    cbClientCategory->SetSQL(KLClientCategoryChoiceSQL());
    cbClientCategory->SetDisplayFieldname(QStringLiteral("categoryname"));
    cbClientCategory->SetKeyFieldname(QStringLiteral("clientcategory_nr"));
    cbClientCategory->SetEmptyText(QStringLiteral("< Alle >"));
    cbClientCategory->SetEmptyIconIndex(117);
    if (TKLImageList *images = GetGuiIconList(false))
        cbClientCategory->SetImages(images);
    AddFilterRow(QStringLiteral("Kundenkate&gorie"), cbClientCategory)->setObjectName(QStringLiteral("Label2"));
    connect(cbClientCategory, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Reread(); });

    chkbxNurAktive = new QCheckBox(QStringLiteral("Nur &aktive Kunden"), paContainer);
    chkbxNurAktive->setObjectName(QStringLiteral("chkbxNurAktive"));
    chkbxNurAktive->setToolTip(QStringLiteral("Nur aktive Kunden anzeigen"));
    chkbxNurAktive->setChecked(true);
    AddFilterWidget(chkbxNurAktive);
    // The signal clicked comes from the user's action only, so the setChecked() calls here and in
    // FirstRead() start no read through it.
    connect(chkbxNurAktive, &QCheckBox::clicked, this, [this] { Reread(); });

    tbVisibility = AddVisibilityBar(QString::fromUtf16(kClientPickerVisibilitySettings), klotClients, [this] { Reread(); });

    m_tree = KLPickerTreeFactories().Clients(paContainer);
    TqvKLCustomTree *tree = m_tree->Tree();
    tree->SetTreeGUID(QString::fromUtf16(kClientPickerTreeGuid));
    tree->SetObjectname(QStringLiteral("Kunden"));
    tree->SetReadOnly(true);
    tree->SetOptions(TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopActionDisabledEdit, klopActionDisabledDelete,
                                      klopActionDisabledPrint});
    // The factory hands out an interface, so the tree may be of another class. Only a
    // TqvKLTreeClients gets its columns cut down to number and name; any other tree keeps its own.
    if (auto *clients = dynamic_cast<TqvKLTreeClients *>(tree)) {
        clients->SetColumnsAvailable(TqvKLTreeClientsColumns{klclClientId, klclClientname});
        clients->SetOptionsExt({});
    }
    tree->setObjectName(QStringLiteral("vtvClients"));
    SetUpTree(tree);
    edSearch->OnButtonClick = [this](QObject *) {
        // With the whole text selected, the next typed character replaces the old search.
        edSearch->selectAll();
        Reread();
    };
}

// Runs however the dialog ends, so the tick is stored after a cancel too. The child widgets can
// still be used here, because Qt deletes them in the base class destructor, after this body.
TFrmQVKLPickerClient::~TFrmQVKLPickerClient()
{
    cbClientCategory->SetImages(nullptr);
    KLWriteUserParam(KLPickerDialogSection(klpdClient), QString::fromUtf16(KLClientPickerActiveKey),
                     TVariant(chkbxNurAktive->isChecked()));
}

// Has to run before FirstRead(), which uses DisplayOptions for the "Neu" button and myclient_nr
// for the preselection. An empty search text leaves the field as it is.
void TFrmQVKLPickerClient::Preset(const TKLClientPickerArgs &args)
{
    SetHeader(args.title, args.text);
    DisplayOptions = args.displayOptions;
    myclient_nr = args.client_nr;
    NoEvents = true;
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerClient::TakeResult(TKLClientPickerArgs &args) const
{
    args.client_nr = m_tree->GetSelectedClient_Nr();
}

TqvKLCustomTree *TFrmQVKLPickerClient::Tree() const { return m_tree->Tree(); }

int TFrmQVKLPickerClient::CountedRows() const { return m_tree->GetCount(); }

// A selection counts as a choice only when its key passes the GUID test.
bool TFrmQVKLPickerClient::ChoiceMade() const { return KLIsGuidKeyText(m_tree->GetSelectedClient_Nr()); }

// Hands the current state of every filter to the tree. Number and text are both set each time, so
// the one not in use is cleared: "4711" sets the client number and empties the text, and a later
// "Meier" does the reverse.
void TFrmQVKLPickerClient::BeforeRead()
{
    const TKLClientPickerSearch search = KLClientPickerSearchOf(edSearch->Searchtext());
    m_tree->SetFilterClientId(search.clientId);
    m_tree->SetFilterText(search.text);
    m_tree->SetFilterStateNumber(chkbxNurAktive->isChecked() ? int(klfsclActive) : int(klfsclAll));
    m_tree->SetFilterCategory_Nr(cbClientCategory->GUID_Nr());
    // Worked out anew for each read, so that a change on the bar takes effect and the workgroup
    // limit is applied on top of it.
    m_tree->Tree()->SetVisibilitymode(KLClientPickerVisibility(
        tbVisibility->VisibilityMode(), pickerWorkgroupMode(), KLHasRight(QString::fromUtf16(KLRightSeeAllClients))));
}

void TFrmQVKLPickerClient::FirstRead()
{
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Auswahl")));
    ShowNewButton(KLClientPickerNewVisible(KLHasRight(QString::fromUtf16(KLRightCreateClient)), KLPickerRunningProgram(),
                                           DisplayOptions));
    // NoEvents covers restoring the tick and opening the categories, since both change filters
    // before the list is first read.
    NoEvents = true;
    // With no stored value the tick defaults to on, as in the constructor.
    chkbxNurAktive->setChecked(KLReadUserParam(KLPickerDialogSection(klpdClient),
                                               QString::fromUtf16(KLClientPickerActiveKey), TVariant(true))
                                   .toBool());
    cbClientCategory->Open();
    NoEvents = false;
    // The preselection is set before the read and only for a GUID key.
    if (KLIsGuidKeyText(myclient_nr))
        m_tree->SetSelectedClient_Nr(myclient_nr);
    m_tree->Tree()->Read(myclient_nr);
    tbVisibility->CheckIsVisible(true);
    UpdateCountAndOk();
    edSearch->setFocus();
}

void TFrmQVKLPickerClient::SelectionChanged()
{
    tbVisibility->CheckIsVisible(true);
    UpdateCountAndOk();
}

// Creates no client itself: it sends the request for a new-client dialog with both keys empty.
void TFrmQVKLPickerClient::NewClicked()
{
    KLItemChanged(klitClient, klicsOpenDialogNew, QString(), QString());
}

// The module test comes first, so a switched-off module is the refusal the user is told about; a
// missing client list returns false silently. Both early refusals leave args as they were.
bool KLShowClientPickerDialog(TKLClientPickerArgs &args)
{
    QWidget *owner = KLPickerOwnerForm(args.owner);
    // An owner form whose class the rule rejects is dropped, and the message and the dialog then
    // run without an owner.
    if (owner && !KLTodoPickerTakesOwner(KLFormClassName(owner)))
        owner = nullptr;
    if (!pickerClientsModuleActive()) {
        ShowMessageOwner(owner, QString::fromUtf16(KLClientPickerModuleOffText),
                         QString::fromUtf16(KLClientPickerModuleOffCaption), TMsgDlgType::mtInformation,
                         QStringLiteral("icoShield"));
        return false;
    }
    if (!KLPickerTreeFactories().Clients)
        return false;
    if (KLRunPickerDialog<TFrmQVKLPickerClient>(owner, args))
        return true;
    // The key may still hold the preselected client, so it is emptied to keep a caller from taking
    // it for a choice.
    args.client_nr.clear();
    return false;
}

void KLRegisterClientPicker()
{
    // A factory that is already registered stays, while the slot below is assigned on every call.
    if (!KLPickerTreeFactories().Clients)
        KLRegisterClientPickerTree();
    KLPickerDialogs().ShowClientPicker = &KLShowClientPickerDialog;
}

} // namespace kl
