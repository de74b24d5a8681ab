// The task-template picker over the template list.
#include "tasktemplatepicker.h"

#include "tasktree.h"

#include "kl_iconlists.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_searchpicker.h"
#include "kluserparams.h"

#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace kl {

namespace {

QString templatePickerSection()
{
    return KLPickerDialogSection(klpdTodoTemplate);
}

} // namespace

TFrmQVKLPickerTodoTemplate::TFrmQVKLPickerTodoTemplate(QWidget *owner) : TFrmQVKLPickerBase(owner, klpdTodoTemplate)
{
    resize(1040, 560);
    edSearch->SetShowButton(false);

    cbProject = new TKLPickProject(paContainer);
    cbProject->setObjectName(QStringLiteral("cbProject"));
    cbProject->SetEmptyText(QStringLiteral("Suchen"));
    lbProject = AddFilterRow(QStringLiteral("&Projekt"), cbProject);
    lbProject->setObjectName(QStringLiteral("lbProject"));
    cbProject->OnSelectionChanged = [this](QObject *) { Reread(); };

    cbUser = new TKLPickUser(paContainer);
    cbUser->setObjectName(QStringLiteral("cbUser"));
    cbUser->SetEmptyText(QStringLiteral("Suchen"));
    cbUser->SetTitle(QStringLiteral("Filtern nach Mitarbeiter"));
    lbUser = AddFilterRow(QStringLiteral("Mitarbeiter"), cbUser);
    lbUser->setObjectName(QStringLiteral("lbUser"));
    cbUser->OnSelectionChanged = [this](QObject *) { Reread(); };

    if (TKLImageList *images = GetTodoCategoryIconList())
        KLFillTodoCategoryImages(*images);

    // The template list with the picker's own settings key, columns and options.
    vtvTodo = new TqvKLTreeTodo(paContainer);
    vtvTodo->setObjectName(QStringLiteral("vtvTodo"));
    vtvTodo->SetTemplateMode();
    vtvTodo->SetTreeGUID(QString::fromUtf16(KLTodoTemplatePickerTreeGuid));
    vtvTodo->SetObjectname(QString::fromUtf16(KLTodoTemplatePickerObjectName));
    vtvTodo->SetOptions(KLTodoTemplatePickerTreeOptions(vtvTodo->Options()));
    vtvTodo->SetOptionsExt(KLTodoTemplatePickerOptionsExt(vtvTodo->OptionsExt()));
    vtvTodo->SetColumnsAvailable(KLTodoTemplatePickerColumns());
    vtvTodo->SetReadOnly(true);
    vtvTodo->SetDisplayDataWithoutMaster(true);
    vtvTodo->setSelectionMode(QAbstractItemView::SingleSelection);
    // the list's toolbar (filters, grouping, views) above it
    tbTodo = new QToolBar(paContainer);
    tbTodo->setObjectName(QStringLiteral("tbTodo"));
    tbTodo->setIconSize(QSize(16, 16));
    AddFilterWidget(tbTodo);
    vtvTodo->SetToolbar(tbTodo);
    SetUpTree(vtvTodo);

    edSearch->OnChange = [this](QObject *) { Reread(); };
    // Enter in the search field: "&Ok", which closes only when enabled.
    edSearch->OnButtonClick = [this](QObject *) { btnOk->click(); };
}

TFrmQVKLPickerTodoTemplate::~TFrmQVKLPickerTodoTemplate()
{
    KLWriteUserParam(templatePickerSection(), QString::fromUtf16(KLTodoTemplatePickerCategoryKey),
                     TVariant(vtvTodo->View.FilterCategory_Nr));
}

void TFrmQVKLPickerTodoTemplate::Preset(const TKLTodoTemplatePickerArgs &args)
{
    const TKLTodoTemplatePickerHeader header = KLTodoTemplatePickerHeader(args.title, args.text);
    SetHeader(header.title, header.text);
    NoEvents = true;
    QString category = args.todocategory_nr;
    if (category.isEmpty())
        category = KLReadUserParam(templatePickerSection(), QString::fromUtf16(KLTodoTemplatePickerCategoryKey),
                                   TVariant(QString()))
                       .toString();
    vtvTodo->FilterCategory_Nr = category;
    mytodo_nr = args.todo_nr;
    MyUser_nr = args.user_nr;
    myproject_nr = args.project_nr;
    myCanSelectTodoGroups = args.canSelectTodoGroups;
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerTodoTemplate::TakeResult(TKLTodoTemplatePickerArgs &args) const
{
    args.todo_nr = Choice();
}

TKLTodoTemplatePickerFocus TFrmQVKLPickerTodoTemplate::Focus() const
{
    return KLTodoTemplatePickerFocusOf(vtvTodo->Rec(vtvTodo->FocusedNode()));
}

QString TFrmQVKLPickerTodoTemplate::Choice() const
{
    return KLTodoTemplatePickerChoice(Focus(), myCanSelectTodoGroups);
}

TqvKLCustomTree *TFrmQVKLPickerTodoTemplate::Tree() const { return vtvTodo; }

bool TFrmQVKLPickerTodoTemplate::ChoiceMade() const
{
    return KLTodoTemplatePickerOkEnabled(Focus(), myCanSelectTodoGroups);
}

void TFrmQVKLPickerTodoTemplate::BeforeRead()
{
    KLApplyTodoTemplatePickerFilters(vtvTodo->View, KLRemoveSearchForbiddenChars(edSearch->Searchtext()),
                                     m_controls.userShown, cbUser->user_nr());
}

void TFrmQVKLPickerTodoTemplate::FirstRead()
{
    vtvTodo->Initialize(0);
    // the list's stored view keeps neither its grouping nor its own columns
    KLApplyTodoTemplateMode(vtvTodo->View);
    vtvTodo->SetOptionsExt(KLTodoTemplatePickerOptionsExt(vtvTodo->OptionsExt()));
    vtvTodo->SetShowPreviewHint(false);
    // the templates of every user; the list's visibility filter narrows them
    vtvTodo->SetVisibilitymode(klvmAll);
    // templates without a worker stand beside those of a worker
    vtvTodo->FilterTaskPool = kltpfMixed;
    NoEvents = true;
    m_controls = KLTodoTemplatePickerControls(myproject_nr, MyUser_nr);
    cbProject->setVisible(m_controls.projectShown);
    lbProject->setVisible(m_controls.projectShown);
    cbProject->setProject_nr(myproject_nr);
    cbUser->setVisible(m_controls.userShown);
    lbUser->setVisible(m_controls.userShown);
    cbUser->setUser_nr(MyUser_nr);
    vtvTodo->Read(mytodo_nr);
    // the templates are what is chosen: every package opened
    vtvTodo->FullExpand();
    // a preset package is focused when packages may be chosen
    if (myCanSelectTodoGroups && !mytodo_nr.isEmpty() && vtvTodo->SelectedTodo_Nr().isEmpty())
        vtvTodo->SetSelectedTodogroup_Nr(mytodo_nr);
    NoEvents = false;
    UpdateCountAndOk();
    edSearch->setFocus();
}

void TFrmQVKLPickerTodoTemplate::SelectionChanged()
{
    if (NoEvents)
        return;
    const QString choice = Choice();
    if (!choice.isEmpty())
        mytodo_nr = choice;
    UpdateCountAndOk();
}

bool KLShowTodoTemplatePickerDialog(TKLTodoTemplatePickerArgs &args)
{
    return KLRunPickerDialog<TFrmQVKLPickerTodoTemplate>(KLPickerOwnerForm(args.owner), args);
}

void KLRegisterTodoTemplatePicker()
{
    KLPickerDialogs().ShowTodoTemplatePicker = &KLShowTodoTemplatePickerDialog;
}

} // namespace kl
