#pragma once
// The nodes of the time-entry list without a tree control: a vector of node
// records (TTimestampRec) with their parents and children, built from the
// rows of the list's statement. The builder opens the group nodes of up to
// three levels (user, ticket number and the grouping in force) whenever the
// key of a level changes from one row to the next, fills every row's fields
// and prices it. The Qt model of the tree only wraps the vector.

#include "timestampsfilter.h"
#include "timestampsquery.h"
#include "timestampsrow.h"
#include "treerecords_projects.h"

#include <QHash>
#include <QString>

#include <vector>

namespace kl {

struct TKLTimestampNode {
    TTimestampRec data;
    int parent = -1;             // -1: a root node
    std::vector<int> children;   // in their order
    bool multiline = false;      // the row's comment wraps
    bool removed = false;        // taken out of the tree (its index stays unused)
};

// The nodes of one list. Indexes stay valid while the list lives: a removed
// node keeps its place in the vector and is only unlinked.
class TKLTimestampNodes {
public:
    std::vector<TKLTimestampNode> nodes;
    std::vector<int> roots;

    void clear();
    // Appends a node as the last child of the parent (-1: the last root); its index.
    int add(int parent, TTimestampRec data);
    TTimestampRec &operator[](int index) { return nodes[size_t(index)].data; }
    const TTimestampRec &operator[](int index) const { return nodes[size_t(index)].data; }
    int parentOf(int index) const { return nodes[size_t(index)].parent; }
    const std::vector<int> &childrenOf(int parent) const
    {
        return parent < 0 ? roots : nodes[size_t(parent)].children;
    }
    // Moves the node to the end of the new parent's children.
    void move(int index, int newParent);
    // Unlinks the node and everything below it.
    void remove(int index);
    // Removes the ancestors of the node that were left without children.
    void removeEmptyParents(int parent);
    // Every node in tree order (pre-order from the first root).
    std::vector<int> treeOrder() const;
    // The row of the times key (-1: none); an index kept up to date by add and remove.
    int findByNr(const QString &times_nr) const;
    // The footer row (-1: none).
    int footer() const;
    // Number of live time-entry rows.
    int rowCount() const;
    // Sorts the children of every node (and the roots) with the comparison of two nodes.
    template <typename Less>
    void sortChildren(Less less)
    {
        sortLevel(roots, less);
        for (TKLTimestampNode &n : nodes)
            if (!n.removed)
                sortLevel(n.children, less);
    }

private:
    template <typename Less>
    void sortLevel(std::vector<int> &level, Less &less)
    {
        std::stable_sort(level.begin(), level.end(), [&](int a, int b) { return less((*this)[a], (*this)[b]); });
    }
    std::vector<int> &childList(int parent) { return parent < 0 ? roots : nodes[size_t(parent)].children; }
    QHash<QString, int> m_byNr;
};

// Prices one row: billing units, rates per unit and hour, internal and
// external price from the rate source of the row's project (project, main
// project, user, price table or booking archive), the minutes rounded up to
// whole billing units with rtsmTimestamp, and the frozen values of a booking
// archive. Sets the price fields and MinutesNeeded of rec.
void KLPriceTimestampRow(const TKLTimestampRow &row, TTimestampRec &rec, TKLRoundTimestampMode roundMode);

// The builder of one read: rows in query order go in, nodes come out. The
// grouping state (current keys and nodes of each level) is kept between rows.
class TKLTimestampNodeBuilder {
public:
    TKLTimestampNodeBuilder(TKLTimestampNodes &nodes, const TKLTimestampsFilter &filter,
                            const TKLTimestampsSession &session);

    // Whether the comment column is shown (multi-line rows need it).
    bool commentColumnVisible = true;

    // The node of the row, with the group nodes it opens (full read).
    int AddItem(const TKLTimestampRow &row);
    // Rereads one entry into an existing list: its node is reused and moved
    // when its group changed, new group nodes are made as in a full read. The
    // caller sorts and recomputes the sums afterwards.
    int AddItemSingle(const TKLTimestampRow &row);

    // The earliest start and the latest end of the rows (seconds cut off).
    TDateTime MinTimestamp = 0;
    TDateTime MaxTimestamp = 0;

    // The group key of the row under the grouping in force (empty: no group).
    QString groupKeyOf(const TKLTimestampRow &row) const;

private:
    int addRow(const TKLTimestampRow &row, int existing);
    void openGroup(const TKLTimestampRow &row, const QString &key);
    void fillRow(const TKLTimestampRow &row, TTimestampRec &rec) const;
    QString clientCaption(const TKLTimestampRow &row) const;
    QString username(const TKLTimestampRow &row, bool withPersnr) const;
    bool showProjectNumbers() const;

    TKLTimestampNodes &m_nodes;
    const TKLTimestampsFilter &m_filter;
    TqvKLTreeTimestampsGroupBy m_groupBy;
    bool m_byUser;
    bool m_byTicket;
    bool m_workareas;
    // the grouping state
    QString m_groupKey;
    int m_ticketNode = -1;
    QString m_ticketKey;
    int m_userNode = -1;
    QString m_userKey;
    int m_groupNode = -1;
    int m_parentRoot = -1;
};

} // namespace kl
