#include "wtovertimeforms.h"

#include "klcustomtree.h"
#include "kl_durationedit.h"
#include "kl_pickdate.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "wtmasterlist.h"
#include "wtlistshared.h"

#include "kl_colors.h"
#include "kl_graphics.h"
#include "klfuncs_misc.h"

#include "kl_clock.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QSet>

#include <algorithm>

namespace kl {

TWTOvertimeVisibility WTOvertimeVisibilityOf(const TqvKLCustomTree &tree, const QString &filterWorkgroup_nr)
{
    TWTOvertimeVisibility v;
    v.mode = tree.Visibilitymode();
    v.signedIn = !KLCurrentUserNr().isEmpty();
    v.rightAll = KLHasRight(tree.VisibilityCheckRightAll);
    v.rightWorkgroup = KLHasRight(tree.VisibilityCheckRightWorkgroup);
    v.rightLeader = KLHasRight(tree.VisibilityCheckRightInChargeOfWorkgroupUsers);
    v.rightSupervisor = KLHasRight(tree.VisibilityCheckRightInChargeOfEmployee);
    v.workgroupModeActive = IsWorkgroupModeActive();
    const TSysConfiguration *config = KLSysConfiguration();
    v.workgroupMode = config ? config->WorkgroupMode : klwmOff;
    v.mainWorkgroup_nr = KLCurrentUser().mainWorkgroupNr;
    v.filterWorkgroup_nr = filterWorkgroup_nr;
    v.today = Now().toQDate();
    return v;
}

void WTSetOvertimeVisibilityRights(TqvKLCustomTree &tree)
{
    tree.VisibilityCheckRightAll = QString::fromUtf16(kWTRightOvertimeVisibleAll);
    tree.VisibilityCheckRightWorkgroup = QString::fromUtf16(kWTRightOvertimeVisibleWorkgroup);
    tree.VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(kWTRightOvertimeVisibleLeader);
    tree.VisibilityCheckRightInChargeOfEmployee = QString::fromUtf16(kWTRightOvertimeVisibleSupervisor);
    tree.VisibilityCheckRightInChargeOfProject.clear();
    tree.VisibilityCheckRightInChargeOfWorkgroupProjects.clear();
}

int WTCountRows(const TqvKLCustomTree &tree, int rowKind)
{
    int n = 0;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        n += node->kind == rowKind ? 1 : 0;
    return n;
}

PVirtualNode WTFindRow(const TqvKLCustomTree &tree, int rowKind, const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->kind == rowKind && node->key.compare(key, Qt::CaseInsensitive) == 0)
            return node;
    return nullptr;
}

PVirtualNode WTFindGroupRow(const TqvKLCustomTree &tree, int rowKind, int otherKind, const QString &groupKey)
{
    for (const auto &top : tree.Model()->root()->children)
        if (top->kind != rowKind && top->kind != otherKind && top->key == groupKey)
            return top.get();
    return nullptr;
}

QString WTSelectedRowKeys(const TqvKLCustomTree &tree, int rowKind)
{
    QStringList keys;
    for (PVirtualNode node : tree.SelectedNodes())
        if (node->kind == rowKind)
            keys << node->key;
    return keys.join(u';');
}

int WTSelectedRowCount(const TqvKLCustomTree &tree, int rowKind)
{
    int n = 0;
    for (PVirtualNode node : tree.SelectedNodes())
        n += node->kind == rowKind ? 1 : 0;
    return n;
}

void WTFocusRow(TqvKLCustomTree &tree, int rowKind, const QString &key)
{
    PVirtualNode node = WTFindRow(tree, rowKind, key);
    if (node && node != tree.FocusedNode()) {
        tree.ExpandParents(node);
        tree.SetFocusedNode(node);
        tree.SetSelected(node, true);
    }
    Q_EMIT tree.OnSelectionChanged();
    tree.DisplayStatus();
}

PVirtualNode WTFocusedRow(const TqvKLCustomTree &tree, int rowKind)
{
    PVirtualNode node = tree.FocusedNode();
    return node && node->kind == rowKind ? node : nullptr;
}

void WTReadTreeState(const TqvKLCustomTree &tree, int rowKind, TWTOvertimeTreeState &s)
{
    s.nodeCount = tree.TotalCount();
    s.rowCount = WTCountRows(tree, rowKind);
    s.rootHasChildren = tree.RootNodesHaveChildren();
    s.anyExpanded = tree.AreNodesExpanded();
    s.singleUser = KLIsSingleUser();
}

bool WTRunStandardCommand(TqvKLCustomTree &tree, const TWTOvertimeListFace &face, int command, QString &key,
                          const QString &data, bool &reread)
{
    if (command == face.cmdNew)
        tree.ExecuteActionNew(key);
    else if (command == face.cmdEdit)
        tree.ExecuteActionEdit(key);
    else if (command == face.cmdDelete)
        tree.ExecuteActionDelete(key);
    else if (command == face.cmdPrint)
        tree.ExecuteActionPrint(key, data);
    else if (command == face.cmdRefresh)
        reread = true;
    else if (command == face.cmdExpand || command == face.cmdCollapse) {
        if (command == face.cmdExpand)
            tree.FullExpand();
        else
            tree.FullCollapse();
        tree.DisplayStatus();
    } else
        return false;
    return true;
}

std::vector<PVirtualNode> WTRowsToCancel(const TqvKLCustomTree &tree, PVirtualNode keyRow,
                                         const std::function<bool(const TVirtualNode *)> &isRow)
{
    if (!keyRow)
        return {};
    std::vector<PVirtualNode> rows;
    for (PVirtualNode node : tree.SelectedNodes())
        if (isRow(node))
            rows.push_back(node);
    if (std::find(rows.begin(), rows.end(), keyRow) == rows.end())
        rows = {keyRow};
    return rows;
}

bool WTCancelRows(TqvKLCustomTree &tree, const std::vector<PVirtualNode> &rows,
                  const std::function<bool(PVirtualNode)> &cancel,
                  const std::function<void(const QString &key)> &cancelled)
{
    if (rows.empty())
        return false;
    // the row that takes the focus afterwards: the next sibling of the last
    // row that is not cancelled itself; its group keeps it, so never empties
    PVirtualNode next = tree.GetNextSibling(rows.back());
    while (next && std::find(rows.begin(), rows.end(), next) != rows.end())
        next = tree.GetNextSibling(next);
    bool result = false;
    for (PVirtualNode node : rows) {
        const QString key = TqvKLCustomTree::NodeKey(node);
        result = cancel(node);
        if (!result)
            continue;
        PVirtualNode parent = tree.NodeParent(node);
        tree.DeleteNodeAndFocusNext(node, false);
        tree.DeleteEmptyParents(parent);
        if (cancelled)
            cancelled(key);
    }
    if (next) {
        tree.ClearSelection();
        tree.SetFocusedNode(next);
        tree.SetSelected(next, true);
    }
    return result;
}

void WTSaveExpansionKeys(const TqvKLCustomTree &tree, QStringList &list, const TVirtualNode *selected,
                         const std::function<QString(const TVirtualNode *)> &key)
{
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (tree.Expanded(node) || node == selected)
            if (const QString k = key(node); !k.isEmpty())
                list << k;
}

void WTRestoreExpansionKeys(TqvKLCustomTree &tree, const QStringList &list,
                            const std::function<QStringList(const TVirtualNode *)> &keys)
{
    const QStringList stored = list.isEmpty() ? tree.StoredExpansionState() : list;
    if (stored.isEmpty())
        return;
    const QSet<QString> wanted(stored.begin(), stored.end());
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        if (!node->hasChildren())
            continue;
        const QStringList own = keys(node);
        if (std::any_of(own.begin(), own.end(), [&](const QString &k) { return !k.isEmpty() && wanted.contains(k); }))
            tree.SetExpanded(node, true);
    }
}

void WTExpandAllGroups(TqvKLCustomTree &tree)
{
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->hasChildren())
            tree.SetExpanded(node, true);
}

TToolbuttonExtended *WTAddListButton(TqvKLCustomTree &tree, QToolBar *bar, const QString &caption, int tag, int image,
                                     const QString &hint, bool visible, bool enabled, bool dropdown, int printCommand)
{
    const auto click = [&tree](QObject *sender) {
        auto *button = dynamic_cast<TToolbuttonExtended *>(sender);
        if (button && button->Tag == 300)
            tree.ConfigToolbuttonClick(sender);
        else
            tree.ToolbuttonClick(sender);
    };
    if (!dropdown)
        return KLAddToolbutton(bar, KLStripHotkey(caption), tag, image, hint, visible, click, enabled);
    const auto popup = [&tree, printCommand](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == printCommand)
            tree.PrintViewMenuPopup(menu);
        else if (menu && menu->Tag == 300)
            tree.VisibilityMenuPopup(menu);
        else if (menu)
            tree.ClearMenu(menu);
    };
    return KLCreateToolbutton(bar, KLStripHotkey(caption), tag, image, hint, visible, click, tbsDropDown, popup,
                              nullptr, true, enabled);
}

void WTAddStandardButtons(TqvKLCustomTree &tree, QToolBar *tb, const TWTOvertimeListFace &face,
                          const TWTCommandTest &visible, const TWTCommandTest &enabled)
{
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint, bool dropdown = false) {
        WTAddListButton(tree, tb, caption, tag, image, hint, visible(tag), enabled(tag), dropdown, face.cmdPrint);
    };
    // in the order of the toolbar from left to right
    add(QStringLiteral("&Neu"), face.cmdNew, 0, face.hintNew);
    add(QStringLiteral("&Löschen"), face.cmdDelete, 1, face.hintDelete);
    add(QStringLiteral("&Bearbeiten"), face.cmdEdit, 2, face.hintEdit);
    add(QStringLiteral("Liste &drucken"), face.cmdPrint, 3, face.hintPrint, true);
    if (tree.HasOption(klopShowButtonRefresh)) {
        AddToolbarSeparatorIfVisible(tb, QStringLiteral("sepRefresh"), {face.cmdRefresh});
        add(QStringLiteral("Aktualisieren"), face.cmdRefresh, 186, QStringLiteral("Aktualisieren"));
    }
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), visible(face.cmdCollapse));
    add(QStringLiteral("Auf"), face.cmdExpand, 67, QStringLiteral("Alles aufklappen"));
    add(QStringLiteral("Zu"), face.cmdCollapse, 66, QStringLiteral("Alles zuklappen"));
}

namespace {

TMenuItemExtended *menuItem(TqvKLCustomTree &tree, QMenu *menu, const QString &caption, int command, int image,
                            bool visible, const TWTCommandTest &enabled)
{
    return AddPopupMenuItem(menu, nullptr, caption, [&tree](QObject *sender) { tree.PopupmenuClick(sender); },
                            command, image, enabled(command), visible, false, 0, false);
}

} // namespace

void WTAddStandardMenuItems(TqvKLCustomTree &tree, QMenu *menu, const TWTOvertimeListFace &face, bool rightEdit,
                            const TWTCommandTest &visible, const TWTCommandTest &enabled, bool rootHasChildren)
{
    const bool editVisible = visible(face.cmdEdit);
    menuItem(tree, menu, rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), face.cmdEdit, 2,
             editVisible, enabled);
    if (editVisible)
        AddMenuSeparator(menu, nullptr);
    menuItem(tree, menu, face.menuNew, face.cmdNew, 0, visible(face.cmdNew), enabled);
    menuItem(tree, menu, QStringLiteral("&Löschen"), face.cmdDelete, 1, visible(face.cmdDelete), enabled);
    AddMenuSeparator(menu, nullptr);
    if (rootHasChildren) {
        menuItem(tree, menu, QStringLiteral("Alles zuklappen"), face.cmdCollapse, 66, true, enabled);
        menuItem(tree, menu, QStringLiteral("Alles aufklappen"), face.cmdExpand, 67, true, enabled);
        AddMenuSeparator(menu, nullptr);
    }
}

void WTFinishListMenu(TqvKLCustomTree &tree, QMenu *menu, const TWTOvertimeListFace &face, bool printVisible,
                      const TWTCommandTest &enabled)
{
    InsertSeparatorBefore(
        menuItem(tree, menu, QStringLiteral("Liste &drucken\t\tStrg+P"), face.cmdPrint, 3, printVisible, enabled));
    tree.PopupmenuStripDuplicateSeperators(menu);
}

void WTAddDropdownTitle(const TqvKLCustomTree &tree, QMenu *menu, const QString &title)
{
    if (KLToolbarShowsCaptions(tree.Toolbar()))
        return;
    AddPopupMenuItem(menu, nullptr, title, {}, -1, -1, false, true, true, 0, false);
    AddMenuSeparator(menu, nullptr);
}

void WTShowListButtons(TqvKLCustomTree &tree, QToolBar *tb, QToolBar *filter, const TWTOvertimeListFace &face,
                       int lastCommand, const TWTCommandTest &visible, const TWTCommandTest &enabled,
                       const QString &groupByText, const QList<int> &mainTags)
{
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, enabled, lastCommand);
    if (TToolbuttonExtended *g = GetToolbuttonByTag(filter, face.cmdGroupBy)) {
        const bool grouped = !groupByText.isEmpty();
        g->setText(grouped ? QStringLiteral("G:") + groupByText : QStringLiteral("Gruppierung"));
        g->ImageIndex = grouped ? 106 : 65;
    }
    for (int tag : {face.cmdCollapse, face.cmdExpand, face.cmdRefresh, face.cmdNew, face.cmdEdit, face.cmdDelete,
                    face.cmdPrint})
        tree.SetToolbuttonVisibleByTag(tb, tag, visible(tag));
    for (int tag : mainTags)
        tree.SetToolbuttonVisibleByTag(tb, tag, visible(tag));
    tree.SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {face.cmdCollapse, face.cmdExpand});
    tree.SetSeparatorVisibleForTags(tb, QStringLiteral("sepRefresh"), {face.cmdRefresh});
    TidyToolbarSeparators(tb);
    if (filter != tb)
        TidyToolbarSeparators(filter);
    tree.ApplyVisibleButtons();
}

namespace {

class TWTOvertimeListDelegate : public TKLTreeDelegate {
public:
    TWTOvertimeListDelegate(TqvKLCustomTree *tree,
                            std::function<bool(const TVirtualNode *, int, TWTOvertimeCellFace &)> look,
                            std::function<QString(const TVirtualNode *)> hint)
        : TKLTreeDelegate(tree), m_tree(tree), m_look(std::move(look)), m_hint(std::move(hint))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        TWTOvertimeCellFace face;
        if (!node || !m_look(node, index.column(), face)) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        if (node->checkState == csCheckedNormal || node->checkState == csCheckedPressed) {
            const TColor top = KLColorToStored(QColor(225, 225, 255));
            GradientFillRect(*painter, option.rect, gtVertical, {top, ScaleColorBrightnessClamped(top, 0.9)});
        }
        TWTPairFont f;
        f.bold = face.bold;
        f.underline = face.underline;
        f.color = face.color;
        // a selected silver text would vanish in the highlight
        if (option.state.testFlag(QStyle::State_Selected) && f.color == QColor(192, 192, 192))
            f.color = QColor(128, 128, 128);
        const QStyleOptionViewItem opt = WTCellOption(option, f);
        TKLTreeDelegate::paint(painter, opt, index);
        if (!face.suffix.isEmpty())
            WTPaintSuffix(*painter, *m_tree, opt, index, face.suffix, face.suffixLarger);
        if (face.cornerMark) {
            TWTPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(QColor(221, 172, 172)));
        }
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        if (!node || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        WTShowHint(event, view, m_hint(node));
        return true;
    }

private:
    TqvKLCustomTree *m_tree;
    std::function<bool(const TVirtualNode *, int, TWTOvertimeCellFace &)> m_look;
    std::function<QString(const TVirtualNode *)> m_hint;
};

} // namespace

void WTInstallOvertimeDelegate(TqvKLCustomTree &tree,
                               std::function<bool(const TVirtualNode *node, int column, TWTOvertimeCellFace &face)> look,
                               std::function<QString(const TVirtualNode *node)> hint)
{
    tree.setItemDelegate(new TWTOvertimeListDelegate(&tree, std::move(look), std::move(hint)));
}

void TWTHoursEditValue::Set(double hours)
{
    m_hours = hours;
    m_edit->setMinutesDecimal(hours);
    m_shown = m_edit->currentText();
}

double TWTHoursEditValue::Get() const
{
    return m_edit->currentText() == m_shown ? m_hours : m_edit->MinutesDecimal();
}

QLabel *WTOvertimeLabel(QWidget *parent, const QString &text, QWidget *buddy, int width)
{
    auto *label = new QLabel(text, parent);
    if (buddy)
        label->setBuddy(buddy);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

TKLPickDate *WTOvertimeDatePicker(QWidget *parent, const char *name)
{
    auto *picker = new TKLPickDate(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setMinDate(EncodeDate(1900, 1, 1));
    picker->setMaxDate(EncodeDate(2999, 12, 31));
    picker->setToolTip(QStringLiteral("Datum wählen"));
    picker->setFixedWidth(110);
    return picker;
}

} // namespace kl
