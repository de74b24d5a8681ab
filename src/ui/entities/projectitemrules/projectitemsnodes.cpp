/*
 * Turns the rows of the project items query into a tree of group, category and item nodes. Rows
 * are fed one by one to KLProjectItemsAddItem, which opens a group and a category node where
 * needed and then places the item. TKLProjectItemsGroupState carries the current nodes and keys
 * from row to row, so one state has to accompany a whole read and rows of the same group must
 * follow each other. A single item read again instead looks up its nodes in the existing tree, is
 * refreshed in place and moved if its group changed.
 */
#include "projectitemsnodes.h"

#include "projectitemsums.h"

#include "currencies.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "userfieldcaptions.h"
#include "usernames.h"

namespace kl {

namespace {

bool isGroupKind(TKLProjectItemNodeType t)
{
    return t == ntpiMasterGroup || t == ntpiUser || t == ntpiClient || t == ntpiProject;
}

// With hidden names the row's name is not used for display. The function in the environment goes
// first if one is set, otherwise the global one supplies the substitute; currencySymbol chooses in
// the same way.
QString userName(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env)
{
    if (!env.anonymousNames)
        return row.username;
    return env.anonymousName ? env.anonymousName() : KLGetAnonymousUsername();
}

QString currencySymbol(int lcid, const TKLProjectItemsNodeEnv &env)
{
    return env.currencySymbol ? env.currencySymbol(lcid) : GetCurrencySymbol(lcid);
}

// Leaves the record's own default when the row brings no currency. On a group node the value is
// that of the row that opened the group; later rows do not change it.
void takeCurrency(TProjectItemRec &rec, const TKLProjectItemRow &row)
{
    if (row.has_currency_lcid)
        rec.currency_lcid = row.currency_lcid;
}

// The common start of the group records; the builders below add text, colours and, for users and
// projects, their own image index.
TProjectItemRec groupRec(TKLProjectItemNodeType kind, const QString &key)
{
    TProjectItemRec rec;
    rec.Nodetype = kind;
    rec.groupby = key;
    rec.nodeimageindex = -1;
    return rec;
}

// The project and client of the row as item and project nodes carry them.
void takeProject(TProjectItemRec &rec, const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env)
{
    rec.client_nr = row.client_nr;
    rec.project_nr = row.project_nr;
    rec.projectname = KLProjectItemsProjectCaption(row, env);
    rec.projectnumber = row.projectnumber;
    rec.mainprojectname = row.mainprojectname;
    rec.mainprojectnumber = row.mainprojectnumber;
    rec.clientname = row.clientname;
    rec.clientid = row.clientid;
}

// The category of the row as item and category nodes carry it.
void takeCategory(TProjectItemRec &rec, const TKLProjectItemRow &row)
{
    rec.itemcategory_nr = row.itemcategory_nr;
    rec.itemcategoryname = row.itemcategoryname;
    rec.categorycolor = TKLNodeColor(row.itemcategorycolor);
}

TProjectItemRec projectRec(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env)
{
    TProjectItemRec rec = groupRec(ntpiProject, row.project_nr);
    takeProject(rec, row, env);
    // The group text is the full caption made by takeProject, so this has to come after it.
    rec.groupbytext = rec.projectname;
    rec.parent_project_nr = row.parent_project_nr;
    rec.nodeimageindex = row.icon;
    rec.nodecolor = TKLNodeColor(row.project_color);
    rec.project_color = TKLNodeColor(row.project_color);
    takeCurrency(rec, row);
    return rec;
}

TProjectItemRec userRec(const TKLProjectItemRow &row, const QString &key, const TKLProjectItemsNodeEnv &env)
{
    TProjectItemRec rec = groupRec(ntpiUser, key);
    // The text and the icon depend on the user's key, while the group key comes from the name in
    // the row. Groups therefore stay apart by user even when the shown names are replaced.
    rec.username = IsGUIDEmpty(row.user_nr) ? KLProjectItemsNoUserText() : userName(row, env);
    rec.user_nr = row.user_nr;
    rec.groupbytext = rec.username;
    rec.nodeimageindex = IsGUIDEmpty(row.user_nr) ? KLProjectItemsIconNoUser : KLProjectItemsIconUser;
    takeCurrency(rec, row);
    return rec;
}

TProjectItemRec monthRec(const TKLProjectItemRow &row, const QString &key)
{
    TProjectItemRec rec = groupRec(ntpiMasterGroup, key);
    // The date of the first row of the month stands for the whole group; the text gives the
    // month's name and the year.
    rec.itemdate = row.itemdate;
    rec.groupbytext = FormatDateTime(QStringLiteral("mmmm yyyy"), row.itemdate);
    takeCurrency(rec, row);
    return rec;
}

TProjectItemRec clientRec(const TKLProjectItemRow &row, const QString &key, const TKLProjectItemsNodeEnv &env)
{
    TProjectItemRec rec = groupRec(ntpiClient, key);
    // A client number of 0 is passed when numbers are switched off; clientid below keeps the real
    // one either way.
    rec.clientname = KLBuildClientname(row.clientname, env.ShowClientNumbers ? row.clientid : 0);
    rec.clientid = row.clientid;
    rec.groupbytext = rec.clientname.isEmpty() ? KLProjectItemsNoClientText() : rec.clientname;
    // When grouping by client the group key is the client's key, so it can be stored here
    // directly.
    rec.client_nr = key;
    rec.nodecolor = TKLNodeColor(row.client_color);
    rec.client_color = TKLNodeColor(row.client_color);
    takeCurrency(rec, row);
    return rec;
}

TProjectItemRec currencyRec(const TKLProjectItemRow &row, const QString &key, const TKLProjectItemsNodeEnv &env)
{
    TProjectItemRec rec = groupRec(ntpiCurrency, key);
    rec.currency_lcid = row.currency_lcid;
    // The language id 0 means the row has no currency and gets the fixed text instead of a symbol.
    rec.groupbytext = row.currency_lcid == 0 ? KLProjectItemsNoCurrencyText() : currencySymbol(row.currency_lcid, env);
    return rec;
}

TProjectItemRec userdefRec(const QString &key, const TKLProjectItemsNodeEnv &env)
{
    TProjectItemRec rec = groupRec(ntpiMasterGroup, key);
    // A field captioned "Farbe" with the value "rot" reads "Farbe: rot". The key is the value
    // itself, or the no-content text for a blank one.
    rec.groupbytext = KLGetUserfieldCaption(env.userfieldCaptions, KLProjectItemsGroupByUserfield(env.GroupBy))
                      + QStringLiteral(": ") + key;
    return rec;
}

TProjectItemRec categoryRec(const TKLProjectItemRow &row)
{
    // groupby stays empty: categories are found again by groupbycategory. The project key makes
    // KLProjectItemsNodeKey return the project's key for a category row.
    TProjectItemRec rec = groupRec(ntpiCategory, QString());
    rec.project_nr = row.project_nr;
    rec.parent_project_nr = row.parent_project_nr;
    takeCategory(rec, row);
    rec.groupbycategory = row.itemcategoryname;
    rec.groupbytext = row.itemcategoryname;
    takeCurrency(rec, row);
    return rec;
}

// The first node in tree order that the predicate accepts.
template <typename Pred>
PVirtualNode findNode(const TVirtualNode *root, Pred pred)
{
    // Walks the whole tree until the first hit, so the cost grows with the number of rows. The
    // node is handed to the predicate as well, for tests on its parent.
    for (PVirtualNode n = KLNextVirtualNode(root, root); n; n = KLNextVirtualNode(root, n))
        if (const TProjectItemRec *rec = KLProjectItemRecOf(n); rec && pred(*rec, n))
            return n;
    return nullptr;
}

// Step 2 of a row: the group node, made when the row's key differs from the
// row before it.
void addGroup(TKLProjectItemNodeStore &store, const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env,
              TKLProjectItemsGroupState &s)
{
    // A new group starts without a category node; otherwise its first item would land under the
    // previous group's node if both share a category name.
    const auto opened = [&](PVirtualNode node) {
        s.groupnode = node;
        s.categorynode = nullptr;
    };
    if (env.GroupBy == klgbpiNone)
        return;
    if (env.GroupBy == klgbpiProject) {
        if (row.project_nr == s.CurrentProject_Nr)
            return;
        // A main project names itself as its parent. The rows P1/P1, P2/P1, P3/P3 (project/parent)
        // make P1, then P2 below P1, then P3 beside P1.
        const bool mainProject = row.project_nr == row.parent_project_nr;
        // Forgets the former main project as soon as another one begins. A subproject whose main
        // project has no row of its own, such as P4/P9, is then added without a parent node
        // instead of under the wrong project.
        if (mainProject || row.parent_project_nr != s.CurrentParentProject_Nr)
            s.parent_rootnode = nullptr;
        const PVirtualNode node = store.add(s.parent_rootnode, projectRec(row, env));
        if (mainProject)
            s.parent_rootnode = node;
        s.CurrentProject_Nr = row.project_nr;
        s.CurrentParentProject_Nr = row.parent_project_nr;
        opened(node);
        return;
    }
    // Compares with the row before, not with the tree: the users Anna, Bert, Anna would make three
    // groups, so the rows have to arrive ordered by this key.
    const QString key = KLProjectItemsGroupKey(row, env);
    if (key == s.sGroupBy)
        return;
    s.sGroupBy = key;
    TProjectItemRec rec;
    switch (env.GroupBy) {
    case klgbpiUser: rec = userRec(row, key, env); break;
    case klgbpiMonth: rec = monthRec(row, key); break;
    case klgbpiClient: rec = clientRec(row, key, env); break;
    case klgbpiCurrency: rec = currencyRec(row, key, env); break;
    default: rec = userdefRec(key, env); break;
    }
    opened(store.add(nullptr, std::move(rec)));
}

// Step 1 of a row read again: its group and category nodes in the tree.
void findGroups(const TVirtualNode *root, const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env,
                TKLProjectItemsGroupState &s)
{
    if (env.GroupBy == klgbpiProject) {
        s.CurrentProject_Nr = row.project_nr;
        s.CurrentParentProject_Nr = row.parent_project_nr;
    }
    if (env.GroupBy != klgbpiNone)
        s.sGroupBy = KLProjectItemsGroupKey(row, env);
    s.groupnode = findNode(root, [&](const TProjectItemRec &rec, PVirtualNode) {
        return isGroupKind(rec.Nodetype) && rec.groupby == s.sGroupBy;
    });
    // When grouping by user or month, the emptied key differs from the row's key, so addGroup
    // makes the missing group.
    if (!s.groupnode)
        s.sGroupBy.clear();
    if (!env.GroupByCategory)
        return;
    s.sgroupbycategory = row.itemcategoryname;
    // The same category name can occur in several groups, so the parent has to match once a group
    // is found. Without one the first node of that name is taken, and addGroup drops it again if
    // it opens a group.
    s.categorynode = findNode(root, [&](const TProjectItemRec &rec, PVirtualNode n) {
        return rec.Nodetype == ntpiCategory && rec.groupbycategory == s.sgroupbycategory
               && (!s.groupnode || n->parent == s.groupnode);
    });
    // Clearing the name along with the missing node lets KLProjectItemsAddItem make a new category
    // node.
    if (!s.categorynode)
        s.sgroupbycategory.clear();
}

} // namespace

QString KLProjectItemsNodeKey(const TProjectItemRec &rec)
{
    // An item's own key goes first, since its record also holds the project's key, which would be
    // the same for all items of that project.
    if (!rec.ProjectItem_Nr.isEmpty())
        return rec.ProjectItem_Nr;
    if (!rec.project_nr.isEmpty())
        return rec.project_nr;
    return rec.groupby;
}

PVirtualNode KLProjectItemsFindByNr(const TVirtualNode *root, const QString &projectitem_nr)
{
    // Without a key there is nothing to look for; a new item that has none yet is not matched to
    // another row.
    if (projectitem_nr.isEmpty())
        return nullptr;
    return findNode(root, [&](const TProjectItemRec &rec, PVirtualNode) {
        return rec.Nodetype == ntpiProjectItem && KLSameKey(rec.ProjectItem_Nr, projectitem_nr);
    });
}

// ---- environment and texts

TKLProjectItemsNodeEnv KLProjectItemsNodeEnvOf(const TKLProjectItemsFilter &filter, const TKLProjectItemsEnv &env)
{
    // Just settings are copied; the functions for the substitute name and the currency symbol stay
    // as the new environment has them.
    TKLProjectItemsNodeEnv e;
    e.GroupBy = filter.GroupBy;
    e.GroupByCategory = filter.GroupByCategory;
    e.ShowClientNumbers = filter.has(kloepiShowClientNumbers);
    e.ShowProjectNumbers = filter.has(kloepiShowProjectNumbers);
    e.MasterClient_Nr = filter.MasterClient_Nr;
    e.MasterProject_Nr = filter.MasterProject_Nr;
    e.anonymousNames = env.anonymousNames;
    e.userfieldCaptions = env.userfieldCaptions;
    return e;
}

QString KLProjectItemsNoUserText()
{
    // Also serves as the group key of rows without a user name, as the no-content text does for
    // blank user fields. Changing the wording changes those keys, and expansion keys saved before
    // no longer match.
    return QStringLiteral("< ohne Mitarbeiter >");
}

QString KLProjectItemsNoCurrencyText()
{
    return QStringLiteral("< Ohne Währung >");
}

QString KLProjectItemsNoContentText()
{
    return QStringLiteral("< ohne Inhalt >");
}

QString KLProjectItemsNoClientText()
{
    return QStringLiteral("< ohne Kunde >");
}

QString KLProjectItemsProjectCaption(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env)
{
    // Parts that the list is already limited to are left out: with a master client set the
    // client's name is not repeated, with a master project set neither is the main project's.
    // Numbers appear when their option is on.
    return KLBuildProjectname(env.MasterClient_Nr.isEmpty() ? row.clientname : QString(),
                              env.MasterProject_Nr.isEmpty() ? row.mainprojectname : QString(), row.projectname,
                              env.ShowProjectNumbers ? row.projectnumber : QString(),
                              env.ShowClientNumbers ? row.clientid : 0, QString());
}

QString KLProjectItemsGroupKey(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env)
{
    switch (env.GroupBy) {
    case klgbpiNone: return QString();
    case klgbpiProject: return row.project_nr;
    case klgbpiUser: return row.username.isEmpty() ? KLProjectItemsNoUserText() : row.username;
    // An item of 5 March 2024 gets the key "202403", so the same month of two years makes two
    // groups.
    case klgbpiMonth: return FormatDateTime(QStringLiteral("yyyymm"), row.itemdate);
    case klgbpiClient: return row.client_nr;
    case klgbpiCurrency: return QString::number(row.currency_lcid);
    default: break;
    }
    const int field = KLProjectItemsGroupByUserfield(env.GroupBy);
    // Guards the index below: userdefined has five entries, and field 1 is entry 0.
    if (field < 1 || field > 5)
        return QString();
    const QString &value = row.userdefined[size_t(field - 1)];
    // The trimming is just for the test. A value of blanks counts as no content, but " rot" and
    // "rot" remain separate keys.
    return value.trimmed().isEmpty() ? KLProjectItemsNoContentText() : value;
}

// ---- building

TProjectItemRec KLProjectItemsItemRec(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env)
{
    // Starts from a fresh record and fills it from the row alone, so it serves both for a new node
    // and for replacing the record of an existing one.
    TProjectItemRec rec;
    rec.Nodetype = ntpiProjectItem;
    rec.ProjectItem_Nr = row.projectitem_nr;
    takeProject(rec, row, env);
    takeCategory(rec, row);
    rec.projectitemname = row.projectitemname;
    rec.nodetext = row.projectitemname;
    rec.catalogitemnumber = row.catalogitemnumber;
    rec.nodecomment = row.comment;
    rec.location = row.location;
    rec.itemunit_nr = row.itemunit_nr;
    rec.itemunitname = row.itemunitname;
    rec.catalogitem_nr = row.catalogitem_nr;
    rec.creator_nr = row.creator_nr;
    rec.projectitemstate = TqvKLProjectItemsState(row.projectitemstate);
    // The has_ flags tell whether the row brings the value at all; without it the record gets 0 or
    // an empty text.
    rec.currency_lcid = row.has_currency_lcid ? row.currency_lcid : 0;
    // A missing, zero or negative rate becomes 0; 19 stays 19.
    rec.vatpercentage = row.has_vatpercentage && row.vatpercentage > 0 ? float(row.vatpercentage) : 0.0f;
    rec.PricePayable.value = row.Price_Payable;
    rec.PriceAccountable.value = row.Price_Accountable;
    rec.itemdate = row.itemdate;
    rec.accountable = row.accountable;
    rec.quantity = float(row.quantity);
    rec.user_nr = row.user_nr;
    // An item without a user shows an empty name; the "< ohne Mitarbeiter >" text is for the group
    // row.
    rec.username = IsGUIDEmpty(row.user_nr) ? QString() : userName(row, env);
    rec.daterange_from = row.daterange_from;
    rec.daterange_till = row.daterange_till;
    rec.daterange_minutesneeded = row.daterange_minutesneeded;
    rec.date_accounted = row.date_accounted;
    // There is no separate flag in the row: an item counts as accounted once its accounting date
    // is above 0.
    rec.accounted = row.date_accounted > 0;
    rec.daterange_priceperhour_extern.value = row.has_daterange_priceperhour ? row.daterange_priceperhour : 0;
    rec.client_color = TKLNodeColor(row.client_color);
    rec.project_color = TKLNodeColor(row.project_color);
    // Pointers to the five separate members let one loop fill them in the order of the row's
    // array.
    QString *userdefs[5] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5};
    for (size_t n = 0; n < 5; ++n)
        *userdefs[n] = row.has_userdefined[n] ? row.userdefined[n] : QString();
    if (row.has_bookingarchive_nr && IsGUIDSet(row.bookingarchive_nr))
        rec.bookingarchive_nr = row.bookingarchive_nr;
    rec.nodeimageindex = row.accountable ? -1 : KLProjectItemsIconNotAccountable;
    return rec;
}

void KLProjectItemsDeleteEmptyParents(TKLProjectItemNodeStore &store, PVirtualNode node)
{
    TVirtualNode *root = store.root();
    // Climbs from the given node and stops at the first one that still has children, or at the
    // root, which is never removed. If a category loses its last item it goes, and then its
    // project too if nothing else is below it.
    while (node && node != root && !node->hasChildren()) {
        // The parent has to be read first, because the node must not be used after its removal.
        PVirtualNode parent = node->parent;
        store.remove(node);
        node = parent;
    }
}

PVirtualNode KLProjectItemsAddItem(TKLProjectItemNodeStore &store, const TKLProjectItemRow &row,
                                   const TKLProjectItemsNodeEnv &env, TKLProjectItemsGroupState &state,
                                   bool SingleItem)
{
    PVirtualNode existing = nullptr;
    // Needed when one item is read again into a finished tree: the state is then taken from the
    // nodes found there rather than from a preceding row.
    if (SingleItem) {
        existing = KLProjectItemsFindByNr(store.root(), row.projectitem_nr);
        findGroups(store.root(), row, env, state);
    }
    addGroup(store, row, env, state);

    if (env.GroupByCategory && !IsGUIDEmpty(row.itemcategory_nr)) {
        // The name alone is not enough: a new group or a row without category clears the node but
        // leaves the name. "Material" in one group and again in the next therefore gets a node in
        // each.
        if (row.itemcategoryname != state.sgroupbycategory || !state.categorynode) {
            state.categorynode = store.add(state.groupnode, categoryRec(row));
            state.sgroupbycategory = row.itemcategoryname;
        }
    } else {
        // An item without category goes directly below its group, not into the category of the row
        // before.
        state.categorynode = nullptr;
    }

    // The innermost open node takes the item; with neither grouping in effect this is null and the
    // item is added without a parent.
    PVirtualNode place = state.categorynode ? state.categorynode : state.groupnode;
    PVirtualNode node = existing;
    if (node) {
        // Kept before the move, which changes the node's parent. The clean-up follows the move,
        // since until then the old parent still has this child.
        PVirtualNode formerParent = node->parent;
        if (place && node->parent != place) {
            store.move(node, place);
            KLProjectItemsDeleteEmptyParents(store, formerParent);
        }
        if (TProjectItemRec *rec = KLProjectItemRecOf(node)) {
            *rec = KLProjectItemsItemRec(row, env);
            // The assignment above replaces the whole record, including its link to the node, so
            // the link is set again.
            rec->node = node;
        }
        return node;
    }
    return store.add(place, KLProjectItemsItemRec(row, env));
}

} // namespace kl
