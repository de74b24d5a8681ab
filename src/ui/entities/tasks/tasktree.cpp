#include "tasktree.h"

#include "kl_popupmenu.h"

#include <any>

namespace kl {

namespace {

// The key of the task list's user settings ("TreeOptions_" + this key).
const QString kTodoTreeGuid = QStringLiteral("{8E4F1C27-6B3A-4D59-A0C2-5F7D93E1B468}");

const TTodoRec *todoTreeRec(const TVirtualNode *node)
{
    return node ? std::any_cast<TTodoRec>(&node->data) : nullptr;
}

} // namespace

TqvKLTreeTodo::TqvKLTreeTodo(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kTodoTreeGuid);
    SetObjectname(QStringLiteral("Aufgaben"));
    VisibilityCheckRightAll = QString::fromUtf16(KLRightTodoVisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(KLRightTodoVisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(KLRightTodoVisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(KLRightTodoVisibleLeaderOfUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(KLRightTodoVisibleLeaderOfProjects);
    PopupMenuStartStop = new TqvKLPopupMenu(this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    CreateHeader();
}

TqvKLTreeTodo::~TqvKLTreeTodo() = default;

TqvKLCustomTree *TqvKLTreeTodo::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeTodo(parentcontrol);
}

void TqvKLTreeTodo::SetColumnsAvailable(const TqvKLTreeTodoColumns &value)
{
    fColumnsAvailable = value;
    CreateHeader();
}

void TqvKLTreeTodo::SetMaster(QString &master, const QString &value)
{
    if (master == value)
        return;
    master = value;
    if (RereadOnMasterChanged())
        Read(GetSelectedTodo_Nr());
}

void TqvKLTreeTodo::SetMasterClient_Nr(const QString &value)
{
    SetMaster(View.MasterClient_Nr, value);
}

void TqvKLTreeTodo::SetMasterProject_Nr(const QString &project_nr)
{
    SetMaster(View.MasterProject_Nr, project_nr);
}

void TqvKLTreeTodo::SetMasterParentProject_Nr(const QString &value)
{
    SetMaster(View.MasterParentProject_Nr, value);
}

bool TqvKLTreeTodo::GetReadOnly() const
{
    return TqvKLCustomTree::GetReadOnly() || View.has(kloeShowArchivedProjectsOnly);
}

void TqvKLTreeTodo::Initialize(int settingsid)
{
    InitializeOLEDragAndDrop();
    TqvKLCustomTree::Initialize(settingsid);
}

bool TqvKLTreeTodo::ReadUserparams(int configid)
{
    return TqvKLCustomTree::ReadUserparams(configid);
}

bool TqvKLTreeTodo::WriteUserparams(const QString &settingsname, int configid)
{
    return TqvKLCustomTree::WriteUserparams(settingsname, configid);
}

void TqvKLTreeTodo::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
}

void TqvKLTreeTodo::InitializeOLEDragAndDrop() {}

void TqvKLTreeTodo::RefreshUserfieldCaptions() {}

void TqvKLTreeTodo::HeaderColumnChange(QObject *Sender, int column, bool visible)
{
    TqvKLCustomTree::HeaderColumnChange(Sender, column, visible);
}

void TqvKLTreeTodo::pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd)
{
    TqvKLCustomTree::pmAddHeaderPopupItem(Sender, column, cmd);
}

void TqvKLTreeTodo::DoBeforeRead()
{
    if (FilterCategory_Nr != m_pickerCategorySeen) {
        m_pickerCategorySeen = FilterCategory_Nr;
        View.FilterCategory_Nr = FilterCategory_Nr;
    }
    if (FilterTaskPool != m_pickerPoolSeen) {
        m_pickerPoolSeen = FilterTaskPool;
        View.FilterTaskPool = FilterTaskPool == kltpfPool ? klftpOnly : FilterTaskPool == kltpfMixed ? klftpMixed : klftpOff;
    }
    TqvKLCustomTree::DoBeforeRead();
}

// ---- the picker's view of the list

int TqvKLTreeTodo::GetCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TTodoRec *rec = todoTreeRec(node); rec && !rec->todo_nr.isEmpty())
            ++n;
    return n;
}

QString TqvKLTreeTodo::GetSelectedTodo_Nr() const
{
    const TTodoRec *rec = todoTreeRec(FocusedNode());
    return rec && rec->Nodetype == nttdTodo ? rec->todo_nr : QString();
}

void TqvKLTreeTodo::SetShowPreviewHint(bool on)
{
    View.ShowPreviewHint = on;
}

void TqvKLTreeTodo::SetFilterState(TKLTodoStateFilter state)
{
    View.FilterState = state == kltsfOpen ? klfstdOpen : klfstdAll;
}

void TqvKLTreeTodo::SetFilterText(const QString &text)
{
    View.FilterText = text;
}

void KLRegisterTodoPickerTree()
{
    KLPickerTreeFactories().Todo = [](QWidget *parent) -> TKLTodoTreeIntf * { return new TqvKLTreeTodo(parent); };
}

} // namespace kl
