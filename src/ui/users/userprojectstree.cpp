#include "userprojectstree.h"

#include "guidkeys.h"
#include "lookups.h"

namespace kl {

namespace {
const QString kUserProjectsTreeGuid = QStringLiteral("{A00B8E23-1D46-4C08-9265-50BFE9995F5D}");
}

TqvKLTreeUserProjects::TqvKLTreeUserProjects(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kUserProjectsTreeGuid);
    SetObjectname(QStringLiteral("Mitarbeiter"));
    SetDisplayDataWithoutMaster(false);
    Model()->canEditHook = [this](const TVirtualNode *, int column) {
        return !ReadOnly() && (column == klupEditEstimate || column == klupEditProgress);
    };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        return TakeNewText(node, column, text);
    };
}

void TqvKLTreeUserProjects::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    AddColumn(QStringLiteral("Pers.Nr."), 75, 50, 100, true);
    AddColumn(QStringLiteral("Nachname"), 120, 50, -1, true);
    AddColumn(QStringLiteral("Vorname"), 100, 50, -1, true);
    AddColumn(QStringLiteral("Titel"), 50, 30, -1, false);
    AddColumn(QStringLiteral("Kurzname"), 60, 30, -1, false);
    AddColumn(QStringLiteral("Preisgruppe"), 100, 30, -1, false);
    AddColumn(QStringLiteral("Zeit benötigt"), 100, 40, 120, true, right);
    AddColumn(QStringLiteral("Zeit geschätzt"), 100, 40, 120, true, right);
    AddColumn(QStringLiteral("Fortschritt"), 80, 40, 120, true, right);
    AddColumn(QStringLiteral("Arbeitsstunden/Tag"), 130, 50, -1, true, right);
    AddColumn(QStringLiteral("Planstunden/Tag"), 120, 50, -1, false, right);
    AddColumn(QStringLiteral("Arbeitstage/Woche"), 120, 50, -1, false, right);
    AddColumn(QStringLiteral("E-Mail"), 200, 50, -1, false);
    AddColumn(QStringLiteral("Hauptarbeitsgruppe"), 150, 50, -1, false);
    for (int column : {int(klupEditEstimate), int(klupEditProgress)})
        if (TKLTreeColumn *c = Model()->column(column))
            c->editable = true;
    SetSortColumn(1);
}

bool TqvKLTreeUserProjects::Read(const QString &guid_nr)
{
    Clear();
    m_rows.clear();
    const QList<TUserProjectsRow> rows = UserProjectsReadRows(FilterProject_Nr, ActiveOnly);
    for (const TUserProjectsRow &row : rows) {
        QStringList texts;
        for (int column = 0; column <= 13; ++column)
            texts << UserProjectsCellText(row, column, QString(),
                                          IsGUIDSet(row.mainworkgroup_nr) ? KLGetWorkgroupnameCached(row.mainworkgroup_nr)
                                                                          : QString());
        m_rows.insert(row.userproject_nr, row);
        AddNode(nullptr, row.userproject_nr, 0, texts);
    }
    if (!guid_nr.isEmpty())
        SelectKeyAfterRead(guid_nr);
    DisplayStatus();
    DoAfterRead();
    return true;
}

const TUserProjectsRow *TqvKLTreeUserProjects::Row(const QString &userproject_nr) const
{
    const auto it = m_rows.constFind(userproject_nr);
    return it == m_rows.constEnd() ? nullptr : &it.value();
}

int TqvKLTreeUserProjects::ActiveUserCount() const
{
    int n = 0;
    for (const TUserProjectsRow &row : m_rows)
        if (row.active)
            ++n;
    return n;
}

bool TqvKLTreeUserProjects::TakeNewText(TVirtualNode *node, int column, const QString &text)
{
    const QString key = NodeKey(node);
    auto it = m_rows.find(key);
    if (it == m_rows.end())
        return true;
    QString message;
    int value = 0;
    if (!UserProjectsApplyEdit(key, column, text, message, &value)) {
        // the cell keeps its value; the message stays until the next edit
        SetInputMessage(message);
        return true;
    }
    SetInputMessage(QString());
    if (column == klupEditEstimate)
        it->minutesestimated = value;
    else
        it->progress = value;
    SetNodeText(node, column, UserProjectsCellText(*it, column, QString(), QString()));
    SetIsModified(true);
    return true;
}

bool TqvKLTreeUserProjects::ExecuteActionDelete(const QString &guid_nr)
{
    const QString key = guid_nr.isEmpty() && FocusedNode() ? NodeKey(FocusedNode()) : guid_nr;
    if (!m_rows.contains(key) || ReadOnly() || HasOption(klopActionDisabledDelete))
        return false;
    if (!UserProjectsWithdraw(this, key, true))
        return false;
    m_rows.remove(key);
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (NodeKey(n) == key) {
            DeleteNodeAndFocusNext(n, true);
            break;
        }
    return true;
}

} // namespace kl
