// The picker dialogs of work groups, contacts, tasks and invoices.
#include "kl_pickerdialogs.h"

#include "guidkeys.h"
#include "kl_baseforms.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_personpickerqueries.h"
#include "kl_pickproject.h"
#include "kl_sqlcombobox.h"
#include "kl_toolbarvisibility.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klcustomtree.h"
#include "klformpositions.h"
#include "klfuncs_log.h"
#include "klhelp.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// A minimum in pixels, not a fixed height, so the header can still grow.
constexpr int kHeaderHeight = 61;

// The settings GUIDs of the visibility toolbars.
constexpr char16_t kContactVisibilitySettings[] = u"{7863148A-49A7-4B74-A241-939EBBF85506}";
constexpr char16_t kTodoVisibilitySettings[] = u"{F60340CC-EDD1-49FE-AD96-472FCE1D4B63}";

// The tree GUIDs of the dialogs' trees.
constexpr char16_t kWorkgroupTreeGuid[] = u"{A6745A22-9DD6-4EE1-BB2B-EAFED1D12018}";
constexpr char16_t kContactTreeGuid[] = u"{773126F7-EB3C-4901-8460-D06C25E0C956}";
constexpr char16_t kTodoTreeGuid[] = u"{525469FC-C5B9-42FF-B076-3C9E4248CC42}";

bool clientsModuleActive()
{
    // Settings that are not there count as the module being off.
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActiveClients;
}

// A data tree placed in a dialog: read only, no toolbars of its own.
void prepareTree(TqvKLCustomTree *tree, const QString &treeGuid, const QString &objectName)
{
    // An empty GUID leaves the tree's own setting alone; the invoice dialog uses this.
    if (!treeGuid.isEmpty())
        tree->SetTreeGUID(treeGuid);
    tree->SetObjectname(objectName);
    tree->SetReadOnly(true);
    tree->SetDisplayDataWithoutMaster(true);
    tree->setRootIsDecorated(false);   // flat lists
}

// Returns the opposite of present, so an opener can leave at once, and logs which dialog had no
// list. It has to run before the dialog is created, because the dialog constructors call their
// factory without testing it.
bool factoryMissing(bool present, const char *kind)
{
    if (!present)
        WriteLog(QStringLiteral("%1: keine Liste für den Auswahldialog eingerichtet").arg(QLatin1String(kind)));
    return !present;
}

} // namespace

// ---- the frame ----------------------------------------------------------------

TFrmQVKLPickerBase::TFrmQVKLPickerBase(QWidget *owner, TKLPickerDialogKind kind) : QDialog(owner), m_kind(kind)
{
    // Builds just the shared frame. There is no tree yet: each derived constructor must create one
    // and hand it to SetUpTree, since reading, counting and the Ok state all go through Tree().
    const TKLPickerDialogTexts texts = KLPickerDialogTexts(kind);
    setObjectName(texts.formName);
    KLSetFormClassName(this, QStringLiteral("T") + texts.formName);
    setWindowTitle(QStringLiteral("Auswahl"));
    // CustomizeWindowHint switches off the default title bar buttons, so only the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(400, 300);
    resize(560, 420);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    dialogheader = new TqvWizardheader(this);
    dialogheader->setObjectName(QStringLiteral("dialogheader"));
    dialogheader->SetTitel(texts.title);
    dialogheader->SetText({texts.text});
    dialogheader->setMinimumHeight(kHeaderHeight);
    outer->addWidget(dialogheader);

    paContainer = new QWidget(this);
    paContainer->setObjectName(QStringLiteral("paContainer"));
    auto *container = new QVBoxLayout(paContainer);
    container->setContentsMargins(8, 8, 8, 4);
    // Captions go in column 0 and controls in column 1, which takes the spare width. The search
    // row is added first in this constructor; the rows of the derived dialogs follow below it in
    // the order of their calls.
    m_filters = new QGridLayout();
    m_filters->setColumnStretch(1, 1);
    container->addLayout(m_filters);
    outer->addWidget(paContainer, 1);

    edSearch = new TKLSearchEdit(paContainer);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->SetEmptyText(texts.searchEmptyText);
    lbSearch = AddFilterRow(texts.searchLabel, edSearch);
    lbSearch->setObjectName(QStringLiteral("lbSearch"));

    const TKLPickerButtonBar bar = KLCreatePickerButtonBar(this, texts.newCaption, texts.newHint);
    paButtons = bar.bar;
    lbCount = bar.lbCount;
    btnHelp = bar.btnHelp;
    btnNew = bar.btnNew;
    btnOk = bar.btnOk;
    btnCancel = bar.btnCancel;
    // Kinds with an empty newCaption, such as klpdWorkgroup, have no such button, so btnNew is
    // tested before each use.
    if (btnNew)
        connect(btnNew, &QPushButton::clicked, this, [this] {
            NewClicked();
            UpdateCountAndOk();
        });
    outer->addWidget(paButtons);

    connect(btnOk, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        // F1 also arrives here through btnHelp->click(), which works on a hidden button too; the
        // test keeps the help closed in that case.
        if (btnHelp->isVisible())
            ShowHelpTopic(HelpPage());
    });
}

TFrmQVKLPickerBase::~TFrmQVKLPickerBase()
{
    // The kind is gone already: the tree's signals and keys must not reach it
    // while the tree itself is destroyed.
    if (m_tree) {
        // Works on the stored pointer and not on Tree(), whose derived implementation can't be
        // called any more at this point. The selection model is a sender of its own, so cutting
        // the tree's signals does not cover it.
        m_tree->removeEventFilter(this);
        m_tree->viewport()->removeEventFilter(this);
        m_tree->disconnect(this);
        if (m_tree->selectionModel())
            m_tree->selectionModel()->disconnect(this);
    }
}

void TFrmQVKLPickerBase::SetHeader(const QString &title, const QString &text)
{
    // Empty arguments keep the texts of the kind that the constructor set, so an opener can
    // replace just one of them.
    if (!title.isEmpty())
        dialogheader->SetTitel(title);
    if (!text.isEmpty())
        dialogheader->SetText(text.split(u'\n'));
}

QLabel *TFrmQVKLPickerBase::AddFilterRow(const QString &label, QWidget *control)
{
    auto *caption = new QLabel(label, paContainer);
    // The buddy makes the caption's shortcut focus the control: with "&Kunde" Alt+K goes to the
    // client picker.
    caption->setBuddy(control);
    m_filters->addWidget(caption, m_filterRows, 0);
    m_filters->addWidget(control, m_filterRows, 1);
    ++m_filterRows;
    return caption;
}

void TFrmQVKLPickerBase::AddFilterWidget(QWidget *control)
{
    // Spans both columns and takes the next row from the same counter as AddFilterRow, so the two
    // can be mixed freely.
    m_filters->addWidget(control, m_filterRows++, 0, 1, 2);
}

TKLPickClient *TFrmQVKLPickerBase::AddClientFilterRow(QLabel **label, std::function<void()> onChange)
{
    auto *picker = new TKLPickClient(paContainer);
    picker->setObjectName(QStringLiteral("cbFilterClient"));
    picker->SetDisplayOptions({docHideButtonNew});
    QLabel *caption = AddFilterRow(QStringLiteral("&Kunde"), picker);
    caption->setObjectName(QStringLiteral("lbFilterClient"));
    if (label)
        *label = caption;
    // The callback is called without a test and so must not be empty. The sender argument is
    // dropped because the dialogs only need to know that something changed.
    picker->OnSelectionChanged = [onChange = std::move(onChange)](QObject *) { onChange(); };
    return picker;
}

TqvKLToolbarVisibility *TFrmQVKLPickerBase::AddVisibilityBar(const QString &settingsGuid, TqvKLObjectType objectType,
                                                             std::function<void()> onClick)
{
    auto *bar = new TqvKLToolbarVisibility(paContainer);
    bar->setObjectName(QStringLiteral("tbVisibility"));
    bar->SetSettingsGUID(settingsGuid);
    // The contact dialog gets its bar here; the task dialog builds its own and does not set the
    // buttons.
    bar->SetShowButtons({kltbOwn, kltbWorkgroup, kltbAll, kltbInChargeOfProject, kltbInChargeOfWorkgroup});
    bar->SetObjectType(objectType);
    bar->OnButtonClick = [onClick = std::move(onClick)](QObject *) { onClick(); };
    AddFilterWidget(bar);
    return bar;
}

void TFrmQVKLPickerBase::SetUpTree(TqvKLCustomTree *tree)
{
    // This is the tree widget itself. The derived classes have an m_tree of their own, an object
    // that reaches the widget through its Tree().
    m_tree = tree;
    tree->setParent(paContainer);
    static_cast<QVBoxLayout *>(paContainer->layout())->addWidget(tree, 1);
    // Every read first pulls the current filter values through BeforeRead, so a changed control
    // needs no more than a Reread.
    connect(tree, &TqvKLCustomTree::OnBeforeRead, this, [this] { BeforeRead(); });
    connect(tree, &TqvKLCustomTree::OnAfterRead, this, [this] { UpdateCountAndOk(); });
    // The connections hang on the selection model present now. Setting another model on the view
    // later would give it a new selection model without them, so the tree must have its model
    // before it comes here.
    if (QItemSelectionModel *selection = tree->selectionModel()) {
        const auto changed = [this] {
            // Selections that change while rows are being read are not the user's; OnAfterRead
            // brings the count and Ok up to date afterwards.
            if (Tree()->IsReading)
                return;
            SelectionChanged();
        };
        // One click can raise both signals, so SelectionChanged can run twice for the same row and
        // must bear repetition.
        connect(selection, &QItemSelectionModel::selectionChanged, this, changed);
        connect(selection, &QItemSelectionModel::currentChanged, this, changed);
    }
    // Both are watched because key presses go to the tree and mouse clicks to its viewport.
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
}

void TFrmQVKLPickerBase::ShowNewButton(bool visible)
{
    if (btnNew)
        btnNew->setVisible(visible);
}

void TFrmQVKLPickerBase::Prepare()
{
    // Only the first call does the work. Preset has to come before it, because FirstRead uses the
    // keys and filters Preset stored.
    if (m_prepared)
        return;
    // Set before the read, so an event raised during FirstRead can't start it a second time.
    m_prepared = true;
    ApplyFormStyle(this);
    FirstRead();
}

void TFrmQVKLPickerBase::Reread()
{
    // Preset and FirstRead raise NoEvents while they fill controls; otherwise each value set there
    // would start a read of its own.
    if (NoEvents)
        return;
    // Reads without a key to select, unlike the first read, which in most dialogs passes the
    // preset one.
    Tree()->Read(QString());
}

int TFrmQVKLPickerBase::CountedRows() const
{
    return Tree()->RootNodeCount();
}

QString TFrmQVKLPickerBase::CountText(int count) const
{
    return KLPickerDialogCountText(m_kind, count);
}

QString TFrmQVKLPickerBase::HelpPage() const
{
    return KLPickerDialogTexts(m_kind).helpPage;
}

void TFrmQVKLPickerBase::UpdateCountAndOk()
{
    // Called after reads and after selection changes. Zero rows hide the line instead of showing a
    // 0, and Ok follows ChoiceMade, so every way of choosing that goes through the button depends
    // on a real selection.
    const int count = CountedRows();
    lbCount->setText(CountText(count));
    lbCount->setVisible(KLPickerDialogCountVisible(count));
    btnOk->setEnabled(ChoiceMade());
}

void TFrmQVKLPickerBase::okClicked()
{
    if (btnOk->isEnabled())
        accept();
}

void TFrmQVKLPickerBase::showEvent(QShowEvent *event)
{
    // Must come before the placing below, because KLGrowToShowList measures the columns that the
    // first read filled.
    Prepare();
    // Placed on the first show only, so showing the dialog again does not move it. The stored
    // position comes first, then the width, and centring last because it depends on the final
    // size.
    if (!m_placed) {
        m_placed = true;
        TKLWidgetForm form(this);
        KLRestoreFormPosition(&form, QString(), true, false);
        // the width of the columns the first read gave, within the screen
        KLGrowToShowList(this, Tree(), 0);
        CenterFormOnOwner(this);
    }
    QDialog::showEvent(event);
    // Comes after the base class has handled the show, so the search field ends up with the focus.
    edSearch->setFocus();
}

void TFrmQVKLPickerBase::done(int result)
{
    // Accepting, rejecting and closing all end in done, so the position is saved in each case. It
    // is taken before the base call, which hides the dialog.
    const TKLWidgetForm form(this);
    KLSaveFormPosition(&form, QString(), false);
    QDialog::done(result);
}

void TFrmQVKLPickerBase::keyPressEvent(QKeyEvent *event)
{
    // Switched on by the contact and invoice dialogs; the others leave both keys to QDialog.
    if (m_okAndHelpKeys) {
        if (KLPickerIsEnterKey(event) && event->modifiers() == Qt::ControlModifier) {
            if (btnOk->isEnabled()) {
                event->accept();
                btnOk->click();
            }
            // Ctrl+Enter ends here even while Ok is disabled, so the base class does not get to
            // interpret it.
            return;
        }
        if (event->key() == Qt::Key_F1) {
            // Goes through the button, so the visibility test in its handler applies to the key as
            // well.
            btnHelp->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool TFrmQVKLPickerBase::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on a row chooses it (the tree's edit action stays out of the dialog).
    if (m_tree && watched == m_tree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A double click on the empty area below the rows chooses nothing and is passed on. On a
        // row the event is swallowed, and click() has no effect while Ok is disabled.
        if (mouse->button() == Qt::LeftButton && m_tree->indexAt(mouse->position().toPoint()).isValid()) {
            btnOk->click();
            return true;
        }
    }
    // EnterInTreeChooses lets a dialog turn this off. Enter with a modifier such as Ctrl is not
    // taken here and goes on to the tree.
    if (watched == Tree() && event->type() == QEvent::KeyPress && EnterInTreeChooses()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (KLPickerIsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
            btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- work group ----------------------------------------------------------------

TFrmQVKLPickerWorkgroup::TFrmQVKLPickerWorkgroup(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdWorkgroup)
{
    // The list follows the text while it is typed, so the field shows no search button.
    edSearch->SetShowButton(false);
    m_tree = KLPickerTreeFactories().Workgroups(paContainer);
    prepareTree(m_tree->Tree(), QString::fromUtf16(kWorkgroupTreeGuid), QStringLiteral("Arbeitsgruppe"));
    SetUpTree(m_tree->Tree());
    edSearch->OnChange = [this](QObject *) { Reread(); };
    // The typed text has already filtered the list, so this acts as Ok. In the contact and invoice
    // dialogs the same callback starts the read instead.
    edSearch->OnButtonClick = [this](QObject *) { btnOk->click(); };
}

void TFrmQVKLPickerWorkgroup::Preset(const TKLWorkgroupPickerArgs &args)
{
    SetHeader(args.title, args.text);
    MyWorkgroup_nr = args.workgroup_nr;
    // Setting the search text would call OnChange and start a read before the dialog is prepared;
    // FirstRead picks the text up later through BeforeRead.
    NoEvents = true;
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerWorkgroup::TakeResult(TKLWorkgroupPickerArgs &args) const
{
    args.workgroup_nr = m_tree->GetSelectedWorkgroup_Nr();
}

TqvKLCustomTree *TFrmQVKLPickerWorkgroup::Tree() const { return m_tree->Tree(); }

bool TFrmQVKLPickerWorkgroup::ChoiceMade() const { return !m_tree->GetSelectedWorkgroup_Nr().isEmpty(); }

void TFrmQVKLPickerWorkgroup::BeforeRead() { m_tree->SetFilterText(edSearch->Searchtext()); }

void TFrmQVKLPickerWorkgroup::FirstRead() { m_tree->Tree()->Read(MyWorkgroup_nr); }

void TFrmQVKLPickerWorkgroup::SelectionChanged()
{
    MyWorkgroup_nr = m_tree->GetSelectedWorkgroup_Nr();
    UpdateCountAndOk();
}

// ---- contact -------------------------------------------------------------------

TFrmQVKLPickerContact::TFrmQVKLPickerContact(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdContact)
{
    m_okAndHelpKeys = true;
    // Changes the height only and keeps the frame's width of 560.
    resize(width(), 500);
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Auswahl")));

    // The order of these two calls is the order on screen: search, client, visibility bar.
    cbFilterClient = AddClientFilterRow(&lbFilterClient, [this] { Reread(); });
    tbVisibility = AddVisibilityBar(QString::fromUtf16(kContactVisibilitySettings), klotClients, [this] { Reread(); });

    m_tree = KLPickerTreeFactories().ContactList(paContainer);
    prepareTree(m_tree->Tree(), QString::fromUtf16(kContactTreeGuid), QStringLiteral("Kontakt"));
    SetUpTree(m_tree->Tree());
    // There is no OnChange here, so typing alone does not read. The text is selected first, so the
    // next search can be typed straight over it.
    edSearch->OnButtonClick = [this](QObject *) {
        edSearch->selectAll();
        Reread();
    };
}

void TFrmQVKLPickerContact::Preset(const TKLContactPickerArgs &args)
{
    SetHeader(args.title, args.text);
    // Keys and options are only stored; the client filter is set and the list read in FirstRead.
    mycontact_nr = args.contact_nr;
    myclient_nr = args.client_nr;
    myfiltersql = args.filterSQL;
    myDisplayOptions = args.displayOptions;
    NoEvents = true;
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerContact::TakeResult(TKLContactPickerArgs &args) const
{
    args.contact_nr = mycontact_nr;
    // The client returned follows the contact: when client A was passed in and a contact of client
    // B is chosen, args.client_nr comes back as B. The lookup is skipped without a set contact
    // key, and then the passed client stays.
    const QString own = IsGUIDSet(mycontact_nr) ? KLContactClient_Nr(mycontact_nr) : QString();
    args.client_nr = KLContactPickerChosenClient(own, myclient_nr);
}

TqvKLCustomTree *TFrmQVKLPickerContact::Tree() const { return m_tree->Tree(); }

bool TFrmQVKLPickerContact::ChoiceMade() const
{
    return m_tree->SelectedContactCount() > 0 && !m_tree->GetSelectedContact_Nr().isEmpty();
}

void TFrmQVKLPickerContact::BeforeRead()
{
    m_tree->SetFilterText(edSearch->Searchtext());
    // Uses the picker's client even when the picker is hidden, so a passed client restricts the
    // list also while the clients module is off.
    m_tree->SetMasterClient_Nr(cbFilterClient->client_nr());
    m_tree->Tree()->SetVisibilitymode(tbVisibility->VisibilityMode());
}

void TFrmQVKLPickerContact::FirstRead()
{
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Auswahl")));
    // The button starts hidden, so it appears only once this test allows it.
    ShowNewButton(KLPickerNewButtonVisible(KLHasRight(QString::fromUtf16(KLRightCreateContact)), KLPickerRunningProgram()));
    NoEvents = true;
    const bool filterShown = KLContactPickerClientFilterVisible(myDisplayOptions, myclient_nr, clientsModuleActive());
    cbFilterClient->setVisible(filterShown);
    lbFilterClient->setVisible(filterShown);
    // Set whether or not the row is shown, because BeforeRead takes the client from this control.
    cbFilterClient->setClient_nr(myclient_nr);
    const bool filterEnabled =
        KLContactPickerClientFilterEnabled(myDisplayOptions, KLHasRight(QString::fromUtf16(KLRightShowClients)));
    cbFilterClient->setEnabled(filterEnabled);
    lbFilterClient->setEnabled(filterEnabled);
    NoEvents = false;
    edSearch->setFocus();
    NoEvents = true;   // the read's selection is no choice of the user
    m_tree->Tree()->Read(mycontact_nr);
    NoEvents = false;
    // NoEvents held SelectionChanged back during the read, so the selected key is taken over by
    // hand. With nothing selected the preset contact stays in mycontact_nr, and TakeResult would
    // return it.
    if (!m_tree->GetSelectedContact_Nr().isEmpty())
        mycontact_nr = m_tree->GetSelectedContact_Nr();
    tbVisibility->CheckIsVisible(true);
    UpdateCountAndOk();
}

void TFrmQVKLPickerContact::SelectionChanged()
{
    if (NoEvents)
        return;
    mycontact_nr = m_tree->GetSelectedContact_Nr();
    tbVisibility->CheckIsVisible(true);
    UpdateCountAndOk();
}

void TFrmQVKLPickerContact::NewClicked()
{
    // Hands over the client of the filter along with the request for a new contact, with an empty
    // contact key.
    KLItemChanged(klitContact, klicsOpenDialogNew, QString(), cbFilterClient->client_nr());
}

// ---- task ----------------------------------------------------------------------

TFrmQVKLPickerTodo::TFrmQVKLPickerTodo(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdTodo)
{
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Auswahl")));
    edSearch->SetShowButton(false);

    cbProject = new TKLPickProject(paContainer);
    cbProject->setObjectName(QStringLiteral("cbProject"));
    lbProject = AddFilterRow(QStringLiteral("&Projekt"), cbProject);
    lbProject->setObjectName(QStringLiteral("lbProject"));
    cbProject->OnSelectionChanged = [this](QObject *) { Reread(); };

    cbCategory = new TqvKLSQLComboBox(paContainer);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    cbCategory->setMaxVisibleItems(30);
    // The select list must contain the two columns named below as display and key field.
    cbCategory->SetSQL({QStringLiteral("select categoryname,todocategory_nr from todocategory"),
                        QStringLiteral("where storniert is null and active <> 0"),
                        QStringLiteral("order by categoryname")});
    cbCategory->SetDisplayFieldname(QStringLiteral("categoryname"));
    cbCategory->SetKeyFieldname(QStringLiteral("todocategory_nr"));
    cbCategory->SetEmptyText(QStringLiteral("< Alle >"));
    // Without an image list the combo simply works without icons. The list is only borrowed, and
    // the destructor detaches it again.
    if (TKLImageList *images = GetTodoCategoryIconList()) {
        KLFillTodoCategoryImages(*images);
        cbCategory->SetImages(images);
        cbCategory->SetRenumberImageindex(true);
    }
    AddFilterRow(QStringLiteral("&Kategorie"), cbCategory)->setObjectName(QStringLiteral("lbCategory"));
    connect(cbCategory, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Reread(); });

    tbVisibility = new TqvKLToolbarVisibility(paContainer);
    tbVisibility->setObjectName(QStringLiteral("tbVisibility"));
    tbVisibility->SetSettingsGUID(QString::fromUtf16(kTodoVisibilitySettings));
    tbVisibility->SetObjectType(klotTodo);
    tbVisibility->OnButtonClick = [this](QObject *) { Reread(); };
    AddFilterWidget(tbVisibility);

    m_tree = KLPickerTreeFactories().Todo(paContainer);
    prepareTree(m_tree->Tree(), QString::fromUtf16(kTodoTreeGuid), QStringLiteral("Aufgabe"));
    // The result is a single task key, so more than one selected row would have no meaning.
    m_tree->Tree()->setSelectionMode(QAbstractItemView::SingleSelection);
    SetUpTree(m_tree->Tree());
    edSearch->OnChange = [this](QObject *) { Reread(); };
    edSearch->OnButtonClick = [this](QObject *) { btnOk->click(); };
    ShowNewButton(KLPickerNewButtonVisible(KLHasRight(QString::fromUtf16(KLRightCreateTasks)), KLPickerRunningProgram()));
}

TFrmQVKLPickerTodo::~TFrmQVKLPickerTodo()
{
    // cbCategory still exists here: child widgets are deleted by QWidget's destructor, which runs
    // after this one. That is also why its key can be read for saving below.
    cbCategory->SetImages(nullptr);
    // Saved however the dialog was closed, Abbruch included, and read back by Preset the next
    // time.
    KLWriteUserParam(KLPickerDialogSection(klpdTodo), QStringLiteral("Filter_Category"),
                     TVariant(cbCategory->GUID_Nr()));
}

void TFrmQVKLPickerTodo::Preset(const TKLTodoPickerArgs &args)
{
    SetHeader(args.title, args.text);
    NoEvents = true;
    m_tree->FilterCategory_Nr = args.todocategory_nr;
    // A category from the caller wins; the one stored by the last dialog is looked up only when
    // none was given.
    QString category = args.todocategory_nr;
    if (category.isEmpty())
        category = KLReadUserParam(KLPickerDialogSection(klpdTodo), QStringLiteral("Filter_Category"), TVariant(QString()))
                       .toString();
    cbCategory->SetGUID_Nr(category);
    mytodo_nr = args.todo_nr;
    MyUser_nr = args.user_nr;
    myproject_nr = args.project_nr;
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerTodo::TakeResult(TKLTodoPickerArgs &args) const
{
    args.todo_nr = m_tree->GetSelectedTodo_Nr();
}

TqvKLCustomTree *TFrmQVKLPickerTodo::Tree() const { return m_tree->Tree(); }

bool TFrmQVKLPickerTodo::ChoiceMade() const { return !m_tree->GetSelectedTodo_Nr().isEmpty(); }

int TFrmQVKLPickerTodo::CountedRows() const { return m_tree->GetCount(); }

void TFrmQVKLPickerTodo::BeforeRead()
{
    m_tree->SetFilterText(QString());
    // Replaces the key Preset put here, so from the first read on the combo decides.
    m_tree->FilterCategory_Nr = cbCategory->GUID_Nr();
    m_tree->SetMasterProject_Nr(cbProject->project_nr());
    m_tree->SetFilterText(edSearch->Searchtext());
    m_tree->Tree()->SetVisibilitymode(tbVisibility->VisibilityMode());
}

void TFrmQVKLPickerTodo::FirstRead()
{
    setWindowTitle(KLAppendUserWorkgroups(QStringLiteral("Auswahl")));
    // These settings are made once before the first read. BeforeRead does not touch them, so they
    // hold for every later read as well.
    m_tree->SetShowPreviewHint(false);
    m_tree->SetFilterState(kltsfOpen);
    m_tree->FilterTaskPool = kltpfMixed;
    // In this dialog the flag holds back just Reread; SelectionChanged does not look at it.
    NoEvents = true;
    // The project row appears only when the opener passed a project; otherwise the empty key is
    // set and the row stays hidden.
    const bool withProject = !myproject_nr.isEmpty();
    cbProject->setVisible(withProject);
    lbProject->setVisible(withProject);
    cbProject->setProject_nr(myproject_nr);
    // The key is remembered across Open and set again afterwards, so the choice from Preset holds
    // whatever opening the list does to it.
    const QString category = cbCategory->GUID_Nr();
    cbCategory->Open();
    cbCategory->SetGUID_Nr(category);
    m_tree->Tree()->Read(mytodo_nr);
    NoEvents = false;
    tbVisibility->CheckIsVisible(true);
    UpdateCountAndOk();
    edSearch->setFocus();
}

void TFrmQVKLPickerTodo::SelectionChanged()
{
    mytodo_nr = m_tree->GetSelectedTodo_Nr();
    tbVisibility->CheckIsVisible(true);
    UpdateCountAndOk();
}

void TFrmQVKLPickerTodo::NewClicked()
{
    KLItemChanged(klitTodo, klicsOpenDialogNew, QString());
}

// ---- invoice -------------------------------------------------------------------

TFrmQVKLPickerInvoice::TFrmQVKLPickerInvoice(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdInvoice)
{
    m_okAndHelpKeys = true;
    resize(760, height());   // eight columns
    // Built here and not with AddClientFilterRow, which would set docHideButtonNew on the picker.
    cbFilterClient = new TKLPickClient(paContainer);
    cbFilterClient->setObjectName(QStringLiteral("cbFilterClient"));
    AddFilterRow(QStringLiteral("&Kunde"), cbFilterClient)->setObjectName(QStringLiteral("lbFilterClient"));
    cbFilterClient->OnSelectionChanged = [this](QObject *) { Reread(); };

    chkbxNurOffene = new QCheckBox(QStringLiteral("Nur &offene Rechnungen"), paContainer);
    chkbxNurOffene->setObjectName(QStringLiteral("chkbxNurOffene"));
    chkbxNurOffene->setToolTip(QStringLiteral("Nur offene Rechnungen anzeigen"));
    chkbxNurOffene->setChecked(true);
    // Hidden, yet its state takes part in every read through BeforeRead.
    chkbxNurOffene->hide();
    AddFilterWidget(chkbxNurOffene);
    // Listens to clicked, which setChecked does not raise, so restoring the stored state in
    // FirstRead causes no extra read.
    connect(chkbxNurOffene, &QCheckBox::clicked, this, [this] { Reread(); });

    m_tree = KLPickerTreeFactories().Invoices(paContainer);
    prepareTree(m_tree->Tree(), QString(), QStringLiteral("Rechnungen"));
    SetUpTree(m_tree->Tree());
    edSearch->OnButtonClick = [this](QObject *) { Reread(); };
}

TFrmQVKLPickerInvoice::~TFrmQVKLPickerInvoice()
{
    // Written on every close, whether or not an invoice was chosen.
    KLWriteUserParam(KLPickerDialogSection(klpdInvoice), QStringLiteral("Filter_Open"),
                     TVariant(chkbxNurOffene->isChecked()));
}

void TFrmQVKLPickerInvoice::Preset(const TKLInvoicePickerArgs &args)
{
    SetHeader(args.title, args.text);
    // The key goes to the tree ahead of time, because this dialog's FirstRead reads without one.
    if (!args.invoice_nr.isEmpty())
        m_tree->SetSelectedInvoice_Nr(args.invoice_nr);
    m_tree->FilterTemplate = KLInvoicePickerTemplateFilter(args.options);
    NoEvents = true;
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerInvoice::TakeResult(TKLInvoicePickerArgs &args) const
{
    args.invoice_nr = m_tree->GetSelectedInvoice_Nr();
}

TqvKLCustomTree *TFrmQVKLPickerInvoice::Tree() const { return m_tree->Tree(); }

int TFrmQVKLPickerInvoice::CountedRows() const { return m_tree->Tree()->TotalCount(); }

bool TFrmQVKLPickerInvoice::ChoiceMade() const { return !m_tree->GetSelectedInvoice_Nr().isEmpty(); }

void TFrmQVKLPickerInvoice::BeforeRead()
{
    // One of the two filters is always empty, and both are assigned each time. Otherwise a number
    // searched before would still restrict a later search by text.
    const TKLInvoiceSearchFilters filters = KLInvoiceSearchFilters(edSearch->Searchtext());
    m_tree->FilterInvoiceNumber = filters.invoiceNumber;
    m_tree->FilterText = filters.text;
    m_tree->FilterState = chkbxNurOffene->isChecked() ? klisfDue : klisfAll;
    m_tree->SetMasterClient_Nr(cbFilterClient->client_nr());
}

void TFrmQVKLPickerInvoice::FirstRead()
{
    // Before anything has been stored the default is true, so the first list shows due invoices
    // only.
    chkbxNurOffene->setChecked(
        KLReadUserParam(KLPickerDialogSection(klpdInvoice), QStringLiteral("Filter_Open"), TVariant(true)).toBool());
    m_tree->Tree()->Read(QString());
    edSearch->setFocus();
}

// ---- the openers ---------------------------------------------------------------

bool KLShowWorkgroupPickerDialog(TKLWorkgroupPickerArgs &args)
{
    if (factoryMissing(bool(KLPickerTreeFactories().Workgroups), "ShowWorkgroupPicker"))
        return false;
    return KLRunPickerDialog<TFrmQVKLPickerWorkgroup>(KLPickerOwnerForm(args.owner), args);
}

bool KLShowContactPickerDialog(TKLContactPickerArgs &args)
{
    if (factoryMissing(bool(KLPickerTreeFactories().ContactList), "ShowContactPicker"))
        return false;
    return KLRunPickerDialog<TFrmQVKLPickerContact>(KLPickerOwnerForm(args.owner), args);
}

bool KLShowTodoPickerDialog(TKLTodoPickerArgs &args)
{
    if (factoryMissing(bool(KLPickerTreeFactories().Todo), "ShowTodoPicker"))
        return false;
    QWidget *owner = KLPickerOwnerForm(args.owner);
    // For the time panel the dialog is created without an owner, so it does not belong to that
    // narrow window.
    if (owner && !KLTodoPickerTakesOwner(KLFormClassName(owner)))
        owner = nullptr;
    return KLRunPickerDialog<TFrmQVKLPickerTodo>(owner, args);
}

bool KLPickerInvoiceModuleActive(QWidget *owner)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    if (sys && sys->ModuleActiveInvoice)
        return true;
    // Tells the user why nothing opens, so a caller that gets false need not add a message of its
    // own.
    ShowMessageOwner(owner, QStringLiteral("Die Rechnungsverwaltung ist auf dieser Konfiguration nicht aktiv."),
                     QStringLiteral("Rechtesystem"), TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
    return false;
}

bool KLShowInvoicePickerDialog(TKLInvoicePickerArgs &args)
{
    // Asked before the factory test, so a user without the module gets the message and not just a
    // log entry.
    if (!KLPickerInvoiceModuleActive(KLPickerOwnerForm(args.owner)))
        return false;
    if (factoryMissing(bool(KLPickerTreeFactories().Invoices), "ShowInvoicePicker"))
        return false;
    return KLRunPickerDialog<TFrmQVKLPickerInvoice>(KLPickerOwnerForm(args.owner), args);
}

TKLPickerButtonBar KLCreatePickerButtonBar(QWidget *parent, const QString &newCaption, const QString &newHint)
{
    TKLPickerButtonBar b;
    b.bar = new QWidget(parent);
    b.bar->setObjectName(QStringLiteral("paButtons"));
    auto *buttons = new QHBoxLayout(b.bar);
    buttons->setContentsMargins(8, 4, 8, 8);
    b.lbCount = new QLabel(QStringLiteral("Anzahl: 0"), b.bar);
    b.lbCount->setObjectName(QStringLiteral("lbCount"));
    // Starts hidden; UpdateCountAndOk shows it once there are rows.
    b.lbCount->hide();
    buttons->addWidget(b.lbCount);
    buttons->addStretch(1);
    // Each call adds its button to the right of the one before, so the order of the calls below is
    // the order on screen.
    const auto button = [&](const QString &caption, const QString &name) {
        auto *p = new QPushButton(caption, b.bar);
        p->setObjectName(name);
        // In a QDialog an auto-default button is pressed by Enter in an input field; switched off,
        // Enter in the search field does not set off one of these buttons.
        p->setAutoDefault(false);
        buttons->addWidget(p);
        return p;
    };
    b.btnHelp = button(QStringLiteral("Hilfe"), QStringLiteral("btnHelp"));
    if (!newCaption.isEmpty()) {
        b.btnNew = button(newCaption, QStringLiteral("btnNew"));
        b.btnNew->setToolTip(newHint);
        // Created hidden, because the right to create a record is looked up by the dialog, which
        // then calls ShowNewButton.
        b.btnNew->hide();
    }
    b.btnOk = button(QStringLiteral("&Ok"), QStringLiteral("btnOk"));
    // Nothing is selected yet; UpdateCountAndOk enables the button as soon as a choice exists.
    b.btnOk->setEnabled(false);
    b.btnCancel = button(QStringLiteral("Abbruch"), QStringLiteral("btnCancel"));
    return b;
}

QWidget *KLPickerOwnerForm(QWidget *owner)
{
    // Without an owner the active window steps in. A control passed as owner is replaced by its
    // top-level window, and with neither the result is null and the dialog has no parent.
    QWidget *form = owner ? owner : QApplication::activeWindow();
    return form ? form->window() : nullptr;
}

bool KLPickerIsEnterKey(const QKeyEvent *key)
{
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

QString KLPickerRunningProgram()
{
    // Returns the file name without its folder but with any extension, the form
    // KLPickerNewButtonVisible compares.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void KLRegisterTreePickerDialogs()
{
    // Works on the shared registry by reference and sets these four entries only; others in it
    // stay as they are. It has to run before a picker asks the registry for one of these dialogs.
    TKLPickerDialogs &dialogs = KLPickerDialogs();
    dialogs.ShowWorkgroupPicker = &KLShowWorkgroupPickerDialog;
    dialogs.ShowContactPicker = &KLShowContactPickerDialog;
    dialogs.ShowTodoPicker = &KLShowTodoPickerDialog;
    dialogs.ShowInvoicePicker = &KLShowInvoicePickerDialog;
}

} // namespace kl
