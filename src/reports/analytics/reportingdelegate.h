#pragma once
// The delegate both reporting trees draw their cells with: the fonts, the
// grey text beside the cell text, the blended backgrounds, the pictures and
// the hints their cell rules give. A tree's own drawing (the project
// analysis's progress bar and comment mark) goes into `extra`.

#include "reportingcells.h"

#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "klcustomtree.h"

#include <QPainter>

#include <functional>

namespace kl {

inline TKLImageList *KLReportingImageListOf(TKLReportingImageList list)
{
    switch (list) {
    case TKLReportingImageList::Gui: return GetGuiIconList(false);
    case TKLReportingImageList::ProjectTree: return GetProjectTreeIconList();
    case TKLReportingImageList::None: break;
    }
    return nullptr;
}

// Rules: a struct of the tree's cell rules over its record and its cell
// context (static functions look, suffix, isGroup, blends, hint, image).
template <typename Tree, typename Rec, typename Rules>
class TKLReportingDelegate : public TKLTreeDelegate {
public:
    // Draws over the cell after its backgrounds (before) or after its text (after).
    using Extra = std::function<void(QPainter &painter, const QRect &cell, Rec &rec, int column, bool before)>;

    TKLReportingDelegate(Tree *tree, Extra extra = {}) : TKLTreeDelegate(tree), m_tree(tree), m_extra(std::move(extra))
    {
    }

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const Rec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return {};
        const auto ctx = m_tree->CellContext();
        const TKLReportingCellLook l = Rules::look(*rec, index.column(), ctx, selected);
        TKLCellLook look = KLCellLookOf(l.text);
        look.suffix = Rules::suffix(*rec, index.column(), ctx);
        look.suffixLarger = l.suffixLarger;
        if (l.suffix.hasColor)
            look.suffixColor = KLColorFromStored(l.suffix.color);
        look.spans = Rules::isGroup(*rec) && index.column() == ctx.firstVisibleColumn;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        Rec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        const bool own = rec && !m_tree->IsReading;
        if (own) {
            for (const TKLReportingBlend &b : Rules::blends(*rec, index.column(), m_tree->CellContext()))
                BlendColorRect(*painter, option.rect, b.color, b.alpha);
            if (m_extra)
                m_extra(*painter, option.rect, *rec, index.column(), true);
        }
        TKLTreeDelegate::paint(painter, option, index);
        if (own && m_extra)
            m_extra(*painter, option.rect, *rec, index.column(), false);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const Rec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        return Rules::hint(*rec, index.column(), TKLTreeDelegate::CellHint(index).value_or(QString()));
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const Rec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return;
        const TKLReportingImage image = Rules::image(*rec, index.column(), m_tree->CellContext());
        SetCellImage(option, KLReportingImageListOf(image.list), image.index);
    }

private:
    Tree *m_tree;
    Extra m_extra;
};

} // namespace kl
