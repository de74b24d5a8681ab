#pragma once
// Where the nodes of a reporting tree's rows live, for both trees: the tree
// puts them into its model, the headless reads and the tests into a node
// store of their own. A node carries the tree's node record (TReportItemRec
// or TReportItemAnalyticsRec) in its data.

#include "treerecords_projects.h"
#include "virtualnode.h"

#include <any>
#include <memory>
#include <vector>

namespace kl {

// The report-item key a node of the record is known by.
inline const QString &KLReportingNodeKey(const TReportItemRec &rec) { return rec.reportItem_nr; }
inline const QString &KLReportingNodeKey(const TReportItemAnalyticsRec &rec) { return rec.reportitem_nr; }

template <typename Rec, typename NodeType>
class TKLRecordNodes {
public:
    virtual ~TKLRecordNodes() = default;
    // Appends a node holding the record under the parent (nullptr: top level).
    virtual TVirtualNode *AddChild(TVirtualNode *parent, Rec rec) = 0;
    // Moves the node to the end of the parent's children (nullptr: top level).
    virtual void MoveToLast(TVirtualNode *node, TVirtualNode *parent) = 0;
    // Removes a node without children.
    virtual void Remove(TVirtualNode *node) = 0;
    // The nodes in tree order (depth first).
    virtual TVirtualNode *First() const = 0;
    virtual TVirtualNode *Next(const TVirtualNode *node) const = 0;
    static Rec *RecOf(TVirtualNode *node) { return node ? std::any_cast<Rec>(&node->data) : nullptr; }
    static const Rec *RecOf(const TVirtualNode *node) { return node ? std::any_cast<Rec>(&node->data) : nullptr; }
};

// The nodes in memory, below a root of their own.
template <typename Rec, typename NodeType>
class TKLRecordNodeStore : public TKLRecordNodes<Rec, NodeType> {
public:
    TVirtualNode *AddChild(TVirtualNode *parent, Rec rec) override
    {
        auto node = std::make_unique<TVirtualNode>();
        node->key = KLReportingNodeKey(rec);
        node->kind = int(rec.Nodetype);
        TVirtualNode *raw = KLAppendVirtualNode(parent ? parent : &m_root, std::move(node));
        rec.node = raw;
        raw->data = std::move(rec);
        return raw;
    }
    void MoveToLast(TVirtualNode *node, TVirtualNode *parent) override
    {
        KLMoveVirtualNode(node, parent ? parent : &m_root);
    }
    void Remove(TVirtualNode *node) override { KLDetachVirtualNode(node); }
    TVirtualNode *First() const override { return m_root.hasChildren() ? m_root.children.front().get() : nullptr; }
    TVirtualNode *Next(const TVirtualNode *node) const override { return KLNextVirtualNode(&m_root, node); }
    TVirtualNode &Root() { return m_root; }
    // The records of a node type in tree order.
    std::vector<const Rec *> RecsOf(NodeType type) const
    {
        std::vector<const Rec *> recs;
        for (const TVirtualNode *n = First(); n; n = Next(n))
            if (const Rec *r = this->RecOf(n); r && r->Nodetype == type)
                recs.push_back(r);
        return recs;
    }
    void Clear() { m_root.children.clear(); }

private:
    mutable TVirtualNode m_root;
};

} // namespace kl
