// The stamp-pair list: header, cell painting (tints, fonts, suffix texts,
// corner mark, icons), hints and the focused-cell change.
#include "wtpairlist.h"

#include "wtpairmodel.h"
#include "wtlistshared.h"

#include "wtbreaktimerules.h"
#include "wtemployments.h"
#include "wtworkmodels.h"

#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "wtrights.h"

#include <QDateTime>
#include <QPainter>

namespace kl {

namespace {

// The minimum break of the employee's break rule on the day, none without one.
std::optional<TWTPairBreakRule> breakRuleAt(const TWorktimestampPairRec &rec)
{
    if (rec.Nodetype != ntwtspWorktimestamp || rec.stampmode != wtsmPause || !gEmployments)
        return std::nullopt;
    const TWTEmployment *employment = gEmployments->FindEmploymentByUserNr(rec.user_nr, rec.itemdate);
    if (!employment || !employment->workmodelweek || !employment->workmodelweek->breaktimerule)
        return std::nullopt;
    const TWTBreaktimeRule *rule = employment->workmodelweek->breaktimerule;
    return TWTPairBreakRule{rule->minimumbreakminutes, rule->minimumbreakshowhint};
}

// Paints a cell of the list: the row delegate's text with the list's font,
// then the tints blended over it, the grey suffix text, the comment corner
// mark and the workplace arrow of the focused pair.
class TWTPairDelegate : public TKLTreeDelegate {
public:
    explicit TWTPairDelegate(TqvWTTreeWorktimestampPairs *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TWorktimestampPairRec *rec = TqvWTTreeWorktimestampPairs::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return {};
        const int column = index.column();
        TKLCellLook look = WTCellLook(WTPairCellFont(*rec, column, selected, Now(), breakRuleAt(*rec)));
        look.suffix = WTPairSuffixText(*rec, column, std::max(0, m_tree->FirstVisibleColumn()));
        // the captions of the groups run over the empty cells beside them
        look.spans = rec->Nodetype == ntwtspMasterGroup || rec->Nodetype == ntwtspUser
                     || rec->Nodetype == ntwtspWorkplace;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TWorktimestampPairRec *rec = TqvWTTreeWorktimestampPairs::Rec(node);
        TKLTreeDelegate::paint(painter, option, index);
        if (!rec)
            return;
        const int column = index.column();
        const TDateTime now = Now();
        for (const TWTPairTint &tint : WTPairCellTints(*rec, now))
            BlendColorRect(*painter, option.rect, KLColorToStored(tint.color), quint8(tint.alpha));
        TWTPainterMarkCanvas canvas(*painter);
        if (WTPairHasCornerMark(*rec, column))
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(kWTPairCornerMarkColor));
        if (column == wtwtspWorkplace && rec->Nodetype == ntwtspWorktimestamp && node == m_tree->FocusedNode() &&
            !m_tree->ReadOnly() && rec->stampmode != wtsmPause && WTHasRight(kWTRightEdit))
            KLDrawSideArrow(&canvas, option.rect, false);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TWorktimestampPairRec *rec = TqvWTTreeWorktimestampPairs::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        return WTPairHint(*rec, index.column(), QString(), Now(), breakRuleAt(*rec));
    }

private:
    TqvWTTreeWorktimestampPairs *m_tree;
};

struct TColumnDef {
    const char16_t *caption;
    int width, minwidth, maxwidth;
    Qt::Alignment alignment;
};
const TColumnDef kColumns[] = {
    {u"Datum", 135, 60, -1, Qt::AlignLeft},  {u"Von", 60, 60, -1, Qt::AlignLeft},
    {u"Bis", 60, 60, -1, Qt::AlignLeft},     {u"Dauer", 65, 60, -1, Qt::AlignLeft},
    {u"Modus", 80, 60, -1, Qt::AlignLeft},   {u"Nachtrag", 70, 40, -1, Qt::AlignHCenter},
    {u"Mitarbeiter", 100, 50, 400, Qt::AlignLeft}, {u"Arbeitsplatz", 120, 60, -1, Qt::AlignLeft},
    {u"Kommentar", 300, 50, 400, Qt::AlignLeft}, {u"Gerät", 80, 60, -1, Qt::AlignLeft},
};

} // namespace

void TqvWTTreeWorktimestampPairs::InstallPairDelegate()
{
    setItemDelegate(new TWTPairDelegate(this));
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTTreeWorktimestampPairs::CreateHeader()
{
    CreatingHeader = true;
    // the icons are those of the common button list (the base's
    // initialisation installs the project icons first)
    SetNodeImages(GetGuiIconList(false));
    TqvKLCustomTree::CreateHeader();
    const bool cellediting = WTHasRight(kWTRightEdit) && !ReadOnly();
    const int options = cellediting ? (KLDefaultColumnOptions | coAllowClick | coAllowFocus) & ~coDraggable
                                    : (KLDefaultColumnOptions | coDraggable) & ~coAllowClick;
    for (int c = 0; c <= int(wtwtspStampDevice); ++c) {
        const TColumnDef &d = kColumns[c];
        bool visible = FColumnsAvailable.contains(TqvWTTreeWorktimestampPairsColumn(c));
        if (c == wtwtspUsername && KLIsSingleUser())
            visible = false;
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth, visible,
                  d.alignment | Qt::AlignVCenter, options);
    }
    SetSortColumn(-1);
    if (cellediting) {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setAllColumnsShowFocus(false);
        setAutoScroll(true);
        SetupCellEditing();
    } else {
        setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    CreatingHeader = false;
    // texts follow the first visible column
    const TWTPairDisplayContext ctx = DisplayContext();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        ApplyNodeTexts(n, ctx);
    DisplayStatus();
}

void TqvWTTreeWorktimestampPairs::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    const bool groups = RootNodesHaveChildren();
    setRootIsDecorated(groups);
    // (the group captions with their grey "/ n" run over the empty cells
    // beside them; the tree fits the date column to what is left)
    if (groups && ColumnCount() > int(wtwtspDate))
        SetColumnWidth(wtwtspDate, CWF(120));
    DisplayStatusToolbar();
}

void TqvWTTreeWorktimestampPairs::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    if (current.column() != previous.column())
        SetInputMessage(QString());
    const TWorktimestampPairRec *r = current.isValid() ? Rec(NodeOfIndex(current)) : nullptr;
    FollowCurrentRow(current, previous, r && r->Nodetype == ntwtspWorktimestamp ? &r->worktimestamp_pair_nr : nullptr);
}

} // namespace kl
