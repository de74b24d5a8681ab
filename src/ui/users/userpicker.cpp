/*
 * Runs the modal employee picker: ShowUserPicker builds the form, Preset loads the caller's
 * options into it, and the chosen key is copied out after OK. The search field, the project and
 * workgroup filters and the visibility toolbar start a read through Reread; just before the list
 * reads, vtvUsersBeforeRead copies their current values into the list's filters. After a read or a
 * selection change UpdateState refreshes the count line and OK. MyUser_nr carries the wanted key
 * from one read to the next, and NoEvents holds reads back while code fills the controls. Preset
 * has to run before the form is shown, because FormShow works once and uses what Preset left.
 */
#include "userpicker.h"

#include "kl_pickerdialogs.h"

#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_pickercombos.h"
#include "kl_pickericons.h"
#include "kl_pickproject.h"
#include "kl_searchpicker.h"
#include "kl_toolbarvisibility.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "klhelp.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "userrights.h"
#include "usertree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

constexpr int kHeaderHeight = 61;

// A QPointer becomes null by itself when the form is destroyed, so KLActiveUserPicker returns
// nullptr and not a dangling pointer even if the owner took the form down.
QPointer<TFrmQVKLPickerUser> &activePicker()
{
    static QPointer<TFrmQVKLPickerUser> picker;
    return picker;
}

// Without a system configuration the mode counts as klwmOff; the workgroup panel can then show in
// visibility mode klvmAll only.
TKLWorkgroupMode workgroupMode()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->WorkgroupMode : klwmOff;
}

} // namespace

// ---- the form -------------------------------------------------------------------

TFrmQVKLPickerUser::TFrmQVKLPickerUser(QWidget *owner) : QDialog(owner)
{
    const TKLUserPickerTexts texts = KLUserPickerTexts();
    setObjectName(QString::fromUtf16(KLUserPickerFormName));
    // "T" plus "FrmQVKLPickerUser" gives "TFrmQVKLPickerUser", the same text as the C++ class
    // name.
    KLSetFormClassName(this, QStringLiteral("T") + QString::fromUtf16(KLUserPickerFormName));
    setWindowTitle(KLAppendUserWorkgroups(texts.caption));
    // No border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(420, 320);
    resize(600, 480);
    // Busy until the list has been read and laid out (hosts that show the dialog wait for it).
    setProperty("klBusy", true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    dialogheader = new TqvWizardheader(this);
    dialogheader->setObjectName(QStringLiteral("dialogheader"));
    dialogheader->SetTitel(texts.title);
    dialogheader->SetText({texts.text});
    dialogheader->setMinimumHeight(kHeaderHeight);
    outer->addWidget(dialogheader);

    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("paContainer"));
    auto *containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(8, 8, 8, 4);
    auto *filters = new QGridLayout();
    filters->setColumnStretch(1, 1);
    containerLayout->addLayout(filters);
    outer->addWidget(container, 1);

    edSearch = new TKLSearchEdit(container);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->SetEmptyText(texts.searchEmptyText);
    edSearch->SetShowButton(false);
    lbSearch = new QLabel(texts.searchLabel, container);
    lbSearch->setObjectName(QStringLiteral("lbSearch"));
    lbSearch->setBuddy(edSearch);
    filters->addWidget(lbSearch, 0, 0);
    filters->addWidget(edSearch, 0, 1);

    cbProject = new TKLPickProject(container);
    cbProject->setObjectName(QStringLiteral("cbProject"));
    cbProject->SetEmptyText(texts.projectEmptyText);
    lbProject = new QLabel(texts.projectLabel, container);
    lbProject->setObjectName(QStringLiteral("lbProject"));
    lbProject->setBuddy(cbProject);
    filters->addWidget(lbProject, 1, 0);
    filters->addWidget(cbProject, 1, 1);
    // The project row starts hidden; FormShow brings it up when Preset was given a project.
    cbProject->hide();
    lbProject->hide();

    paWorkgroup = new QWidget(container);
    paWorkgroup->setObjectName(QStringLiteral("paWorkgroup"));
    auto *workgroupLayout = new QHBoxLayout(paWorkgroup);
    workgroupLayout->setContentsMargins(0, 0, 0, 0);
    auto *lbWorkgroup = new QLabel(texts.workgroupLabel, paWorkgroup);
    lbWorkgroup->setObjectName(QStringLiteral("lbWorkgroup"));
    cbWorkgroup = new TKLWorkgroupPickerCombobox(paWorkgroup);
    cbWorkgroup->setObjectName(QStringLiteral("cbWorkgroup"));
    cbWorkgroup->setToolTip(texts.workgroupHint);
    cbWorkgroup->SetEmptyText(texts.workgroupEmptyText);
    cbWorkgroup->setMaxVisibleItems(30);
    lbWorkgroup->setBuddy(cbWorkgroup);
    workgroupLayout->addWidget(lbWorkgroup);
    workgroupLayout->addWidget(cbWorkgroup, 1);
    // Label and combo sit together in one panel across both grid columns, so applyWorkgroupPanel
    // hides or shows them with a single call.
    filters->addWidget(paWorkgroup, 2, 0, 1, 2);

    tbVisibility = new TqvKLToolbarVisibility(container);
    tbVisibility->setObjectName(QStringLiteral("tbVisibility"));
    tbVisibility->SetSettingsGUID(QString::fromUtf16(KLUserPickerVisibilitySettings));
    tbVisibility->SetShowButtons({kltbOwn, kltbWorkgroup, kltbAll, kltbInChargeOfProject, kltbInChargeOfWorkgroup});
    tbVisibility->SetObjectType(klotUser);
    filters->addWidget(tbVisibility, 3, 0, 1, 2);

    vtvUsers = new TqvKLTreeUsers(container);
    vtvUsers->setObjectName(QStringLiteral("vtvUsers"));
    vtvUsers->SetObjectname(texts.treeObjectName);
    vtvUsers->SetInitializeOnLoad(false);
    vtvUsers->SetReadOnly(true);
    // The options are taken from the list, changed and written back, so defaults that are not
    // named here stay as they are.
    TqvKLTreeOptions options = vtvUsers->Options();
    options -= TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                                klopCreateToolbar, klopUseContextPopupmenu};
    options += TqvKLTreeOptions{klopActionDisabledNew, klopActionDisabledEdit, klopActionDisabledDelete,
                                klopActionDisabledPrint, klopActionDisabledExport};
    vtvUsers->SetOptions(options);
    vtvUsers->SetColumnsAvailable({klcoluPersnr, klcoluUsername, klcoluFirstname, klcoluLastname, klcoluEmail});
    vtvUsers->SetOptionsExt({kloeuNoKLADMIN});
    vtvUsers->SetUsageMode(klumProjecttime);
    vtvUsers->setRootIsDecorated(false);
    containerLayout->addWidget(vtvUsers, 1);

    const TKLPickerButtonBar bar = KLCreatePickerButtonBar(this, texts.newCaption, texts.newHint);
    lbCount = bar.lbCount;
    btnHelp = bar.btnHelp;
    btnNew = bar.btnNew;
    btnOk = bar.btnOk;
    btnCancel = bar.btnCancel;
    outer->addWidget(bar.bar);

    // The workgroup list gets its icons and is filled.
    if (TKLImageList *images = GetPickerIconList(this, false))
        cbWorkgroup->SetImages(images);
    // Filled before OnChange is connected further down, so filling the combo cannot start a read
    // on a half-built form.
    cbWorkgroup->Open();

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        // click() called from code also works on a hidden button, hence the test before the help
        // opens.
        if (btnHelp->isVisible())
            ShowHelpTopic(KLUserPickerTexts().helpPage);
    });

    edSearch->OnChange = [this](QObject *) { Reread(); };
    // click() does nothing on a disabled button, so Enter without a selected employee leaves the
    // dialog open.
    edSearch->setOnButtonClick([this](TMFCustomButtonEdit *) { btnOk->click(); });   // Enter in the search field
    cbProject->OnSelectionChanged = [this](QObject *) {
        myproject_nr = cbProject->project_nr();
        Reread();
    };
    connect(cbWorkgroup, &TqvKLSQLComboBoxCustom::OnChange, this, [this] { Reread(); });
    tbVisibility->OnButtonClick = [this](QObject *) {
        // The combo gets the new visibility mode first; the read that follows then takes the
        // workgroup it holds under that mode.
        applyWorkgroupPanel();
        Reread();
    };

    // Hooked to the list's own signal and not called from Reread, so the filters are also current
    // for the first read in FormShow.
    connect(vtvUsers, &TqvKLCustomTree::OnBeforeRead, this, [this] { vtvUsersBeforeRead(); });
    connect(vtvUsers, &TqvKLCustomTree::OnAfterRead, this, [this] { UpdateState(); });
    if (QItemSelectionModel *selection = vtvUsers->selectionModel()) {
        const auto changed = [this] {
            // While the list is read its rows come and go; taking the selection then would
            // overwrite MyUser_nr with a passing row. UpdateState runs after the read anyway,
            // through OnAfterRead.
            if (!vtvUsers->IsReading)
                selectionChanged();
        };
        connect(selection, &QItemSelectionModel::selectionChanged, this, changed);
        connect(selection, &QItemSelectionModel::currentChanged, this, changed);
    }
    // Key presses arrive at the view and mouse events at its viewport, so eventFilter has to watch
    // both.
    vtvUsers->installEventFilter(this);
    vtvUsers->viewport()->installEventFilter(this);
}

// Keeps the workgroup held by the combo, after a cancel as well as after OK; Preset reads it back
// when the caller names none. The child widgets are deleted only later, by the base class
// destructor, when MyUser_nr and the other members are gone. That is why filters and connections
// are cut here, while the form is still whole.
TFrmQVKLPickerUser::~TFrmQVKLPickerUser()
{
    KLWriteUserParam(KLUserPickerSection(), KLUserPickerWorkgroupValueName(), TVariant(cbWorkgroup->Workgroup_Nr()));
    cbWorkgroup->SetImages(nullptr);
    // The list must not reach the form while it is destroyed.
    vtvUsers->removeEventFilter(this);
    vtvUsers->viewport()->removeEventFilter(this);
    vtvUsers->disconnect(this);
    if (vtvUsers->selectionModel())
        vtvUsers->selectionModel()->disconnect(this);
}

// Loads the caller's options before the first showing and reads nothing itself. An empty title,
// header text or search text leaves the default in place, while FilterSQL is handed on even when
// empty.
void TFrmQVKLPickerUser::Preset(const QString &user_nr, const TKLUserPickerOptions &options)
{
    if (!options.Title.isEmpty())
        dialogheader->SetTitel(options.Title);
    // Each line of the text becomes one entry of the header: "A", a line break and "B" give two
    // entries.
    if (!options.HeaderText.isEmpty())
        dialogheader->SetText(options.HeaderText.split(u'\n'));
    // Setting the combo or the search text may fire their change handlers; with NoEvents set,
    // Reread returns at once.
    NoEvents = true;
    if (!options.NotInProject_nr.isEmpty())
        vtvUsers->SetFilterNotInProject_Nr(options.NotInProject_nr);
    vtvUsers->SetFilterSQL(options.FilterSQL);
    QString workgroup = options.Workgroup_nr;
    vtvUsers->SetFilterWorkgroup_Nr(workgroup);
    // A workgroup from the caller wins; without one the combo starts with the workgroup stored
    // when a picker was last closed.
    if (workgroup.isEmpty())
        workgroup = KLReadUserParam(KLUserPickerSection(), KLUserPickerWorkgroupValueName(), TVariant(QString()))
                        .toString();
    cbWorkgroup->SetWorkgroup_Nr(workgroup);
    MyUser_nr = user_nr;
    myproject_nr = options.Project_nr;
    if (!options.SearchText.isEmpty())
        edSearch->SetSearchtext(options.SearchText);
    if (options.MultiSelect) {
        vtvUsers->SetOptionExt(kloeuMultiSelect, true);
        if (vtvUsers->IsInitialized())
            vtvUsers->CreateHeader();
    }
    MyAllowNew = options.AllowNew;
    NoEvents = false;
}

void TFrmQVKLPickerUser::applyWorkgroupPanel()
{
    paWorkgroup->setVisible(WorkgroupPanelVisible());
    cbWorkgroup->SetVisibilityMode(tbVisibility->VisibilityMode());
}

// The toolbar is asked with isHidden(), because isVisible() is also false as long as a parent is
// not on screen. Both the panel and the workgroup filter go by this answer, so a filter the user
// cannot see is not applied.
bool TFrmQVKLPickerUser::WorkgroupPanelVisible() const
{
    return KLUserPickerWorkgroupPanelVisible(KLIsSingleUser(), !tbVisibility->isHidden(),
                                             tbVisibility->VisibilityMode(), workgroupMode());
}

// The order matters. The toolbar is created and checked first, because the workgroup panel depends
// on its visibility and mode. The project goes into its combo under NoEvents, so that one read
// follows and not two. The read comes last, when the controls hold their starting values.
void TFrmQVKLPickerUser::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    ApplyFormStyle(this);
    btnNew->setVisible(KLUserPickerNewButtonVisible(KLHasRight(kUserRightNew), KLPickerRunningProgram(),
                                                    KLAnonymizeEmployees(), MyAllowNew));
    tbVisibility->Create();
    tbVisibility->CheckIsVisible(true);
    applyWorkgroupPanel();

    NoEvents = true;
    const bool withProject = !myproject_nr.isEmpty();
    cbProject->setVisible(withProject);
    lbProject->setVisible(withProject);
    if (withProject)
        cbProject->setProject_nr(myproject_nr);
    NoEvents = false;

    const QString preselect = MyUser_nr;
    vtvUsers->Read(preselect);
    // If the wanted employee is not in the list, nothing is selected and MyUser_nr keeps the
    // wanted key, so a later read with wider filters can still select it.
    if (!vtvUsers->SelectedUser_Nr().isEmpty())
        MyUser_nr = vtvUsers->SelectedUser_Nr();
    UpdateState();
    edSearch->setFocus();
    // A zero timer fires when control is back in the event loop, so klBusy stays true until the
    // current show handling has finished.
    QTimer::singleShot(0, this, [this] { setProperty("klBusy", false); });
}

// Passing MyUser_nr keeps the selected employee selected across a change of filters, provided the
// new filters still let that row through.
void TFrmQVKLPickerUser::Reread()
{
    if (NoEvents)
        return;
    vtvUsers->Read(MyUser_nr);
}

// Both search filters are cleared and then set from one split of the search text: "4711" filters
// by personnel number 4711 with an empty text, "Meier" by the text with number 0. So a number
// typed earlier cannot linger beside a name typed later.
void TFrmQVKLPickerUser::vtvUsersBeforeRead()
{
    vtvUsers->SetFilterPersnr(0);
    vtvUsers->SetFilterText(QString());
    vtvUsers->SetFilterWorkgroup_Nr(KLUserPickerWorkgroupFilter(WorkgroupPanelVisible(), cbWorkgroup->Workgroup_Nr()));
    vtvUsers->SetFilterProject_Nr(cbProject->project_nr());
    vtvUsers->SetVisibilitymode(tbVisibility->VisibilityMode());
    const TKLUserPickerSearch search = KLUserPickerSearch(edSearch->Searchtext());
    vtvUsers->SetFilterPersnr(search.persnr);
    vtvUsers->SetFilterText(search.text);
}

// An empty selection does not clear MyUser_nr; the last chosen key remains the one the next read
// tries to select.
void TFrmQVKLPickerUser::selectionChanged()
{
    const QString key = vtvUsers->SelectedUser_Nr();
    if (!key.isEmpty())
        MyUser_nr = key;
    UpdateState();
}

// OK is enabled only while an employee is selected. Double click, Enter in the list and Enter in
// the search field all go through btnOk->click(), so this one line governs them too. With
// anonymised employees the search field and its label are hidden.
void TFrmQVKLPickerUser::UpdateState()
{
    const int count = vtvUsers->Count();
    lbCount->setText(KLUserPickerCountText(count));
    lbCount->setVisible(KLUserPickerCountVisible(count));
    const bool anonymised = KLAnonymizeEmployees();
    edSearch->setVisible(!anonymised);
    lbSearch->setVisible(!anonymised);
    btnOk->setEnabled(!vtvUsers->SelectedUser_Nr().isEmpty());
}

// The method is public and may be called without the button, so the enabled state is tested here
// as well.
void TFrmQVKLPickerUser::btnOkClick()
{
    if (btnOk->isEnabled())
        accept();
}

// Opens no editor itself: it sends klicsOpenDialogNew for klitUser through KLItemChanged, with
// empty keys and no receiver.
void TFrmQVKLPickerUser::btnNewClick()
{
    KLItemChanged(klitUser, klicsOpenDialogNew, QString(), QString(), nullptr);
    UpdateState();
}

QString TFrmQVKLPickerUser::Result() const
{
    return vtvUsers->SelectedUser_Nr();
}

// FormShow sets m_shown, so placing the form has to come before it. Later showings skip the block
// and keep the place the user gave the form.
void TFrmQVKLPickerUser::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        TKLWidgetForm form(this);
        KLRestoreFormPosition(&form, QString(), true, false);
        CenterFormOnOwner(this);
    }
    QDialog::showEvent(event);
    FormShow();
}

// OK, Cancel, Escape and the window's close all end in done(), so the placement is saved in this
// one spot, before the base class hides the form.
void TFrmQVKLPickerUser::done(int result)
{
    const TKLWidgetForm form(this);
    KLSaveFormPosition(&form, QString(), false);
    QDialog::done(result);
}

bool TFrmQVKLPickerUser::eventFilter(QObject *watched, QEvent *event)
{
    // A double click or Enter on a row chooses it; the list's own edit and
    // delete actions do nothing here.
    if (watched == vtvUsers->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            btnOk->click();
            // The double click ends here even if OK is disabled and the click did nothing, so the
            // list does not act on it either.
            return true;
        }
    }
    if (watched == vtvUsers && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (KLPickerIsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
            btnOk->click();
            return true;
        }
        if (key->key() == Qt::Key_Delete)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the entry procedures -------------------------------------------------------

TFrmQVKLPickerUser *KLActiveUserPicker()
{
    return activePicker().data();
}

// The owner can be destroyed during the modal loop and take the form with it. The QPointer is then
// null, and neither Result nor the delete touches the dead form; User_nr keeps its value.
bool ShowUserPicker(QWidget *Owner, QString &User_nr, const TKLUserPickerOptions &options)
{
    QPointer<TFrmQVKLPickerUser> form = new TFrmQVKLPickerUser(KLPickerOwnerForm(Owner));
    activePicker() = form;
    form->Preset(User_nr, options);
    PlaceFormOnOwner(static_cast<QWidget *>(form.data()));
    const bool ok = form->exec() == QDialog::Accepted;
    if (form) {
        // The key is read from the list, so this has to come before the form is deleted.
        if (ok)
            User_nr = form->Result();
        delete form.data();
    }
    activePicker() = nullptr;
    return ok;
}

// The options are taken by value, so forcing MultiSelect does not alter the caller's struct.
bool ShowUserPickerEx(QWidget *Owner, QString &User_nr, TKLUserPickerOptions options)
{
    options.MultiSelect = true;
    return ShowUserPicker(Owner, User_nr, options);
}

} // namespace kl
