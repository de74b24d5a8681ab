/*
 * Turns changes and tree contents into decisions and texts for a project list: the functions read
 * the node tree or a filter and hand back values, and the caller carries them out. Across a reread
 * the expanded keys have to be taken from the old tree first, then matched against the nodes of
 * the new one. The texts about the projects below a node share one recursive walk, and a cache
 * keeps them by node address. The blinking flag is the only thing written into the tree here, and
 * the SQL functions just return statement text.
 */
#include "projectsrefresh.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "states.h"
#include "userfieldcaptions.h"

#include <map>

namespace kl {

namespace {

bool keySet(const QString &key)
{
    return IsGUIDSet(key);
}

// Every descendant of the node (any depth), in tree order.
template <typename F>
void forEachBelow(const TVirtualNode *node, F &&f)
{
    // A null node counts as having nothing below it, so the text functions built on this walk
    // accept null. The start node itself is never passed to f.
    if (!node)
        return;
    for (const auto &c : node->children) {
        f(*c);
        // The callable goes down as an lvalue rather than being forwarded, because the same object
        // is used again for the next sibling and may gather state across the whole walk.
        forEachBelow(c.get(), f);
    }
}

// Narrows the walk to nodes that carry a record of project level. Group and client nodes are
// passed over, but the projects beneath them are still reached.
template <typename F>
void forEachProjectBelow(const TVirtualNode *node, F &&f)
{
    forEachBelow(node, [&f](const TVirtualNode &n) {
        if (const TProjectRec *rec = KLProjectRec(&n); rec && KLIsProjectLevel(rec->Nodetype))
            f(*rec);
    });
}

// Keeps the order of first appearance. Names are compared as exact text, so two different people
// with the same name appear once.
void addDistinct(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

} // namespace

// ---- the item-changed broadcast

TKLProjectsChangeReaction KLProjectsItemChangedReaction(TKLItemType itemtype, TKLItemChangedState itemstate,
                                                        const QString &guid_nr, bool initialized, bool visible)
{
    using A = TKLProjectsChangeAction;
    TKLProjectsChangeReaction r;
    // The default reaction is Nothing with all flags off, so a caller can apply the result without
    // checking these cases itself.
    if (!initialized || !visible || itemstate == klicsHandled)
        return r;
    // Shared by the project and client refreshes. A new item, for example, gives reSort,
    // selectItem and clearSelection all true, while klicsUpdateAndKeepSelection gives reSort
    // alone. The actions assigned directly below leave the three flags false.
    const auto refresh = [&](A action) {
        r.action = action;
        r.reSort = true;
        r.selectItem = itemstate == klicsNew || itemstate == klicsUpdateAndSelect;
        r.clearSelection = itemstate != klicsUpdateAndKeepSelection;
    };
    if (itemtype == klitProject) {
        switch (itemstate) {
        case klicsRereadList: r.action = A::Reread; break;
        case klicsGoto: r.action = A::GotoProject; break;
        case klicsDelete: r.action = A::DeleteProject; break;
        case klicsDisplayStatus: r.action = A::DisplayStatus; break;
        case klicsOpenDialogEdit: break;
        case klicsUpdateColumnHeaderUserdefs: r.action = A::UpdateUserdefs; break;
        default: refresh(A::RefreshProject); break;
        }
    } else if (itemtype == klitClient) {
        switch (itemstate) {
        case klicsGoto: r.action = A::GotoClient; break;
        case klicsDelete: r.action = A::DeleteClient; break;
        case klicsDisplayStatus: r.action = A::DisplayStatus; break;
        case klicsOpenDialogEdit: break;
        default:
            // A client refresh needs a key to find its rows, so without one the reaction stays
            // Nothing. The project branch has no such condition.
            if (keySet(guid_nr))
                refresh(A::RefreshClient);
            break;
        }
    }
    return r;
}

// ---- the expansion state

QString KLProjectsExpansionKey(const TProjectRec &rec)
{
    // Upper case makes the key independent of how the database spelled it, since QSet compares
    // text exactly. KLProjectsNodeExpands has to convert the same way, and both look at the
    // project key before the node type. Group keys are stored unchanged.
    if (keySet(rec.project_nr))
        return rec.project_nr.toUpper();
    if (rec.Nodetype == ntClient && keySet(rec.client_nr))
        return rec.client_nr.toUpper();
    return rec.groupby;
}

QSet<QString> KLProjectsExpandedKeys(const TVirtualNode *root)
{
    QSet<QString> keys;
    forEachBelow(root, [&keys](const TVirtualNode &n) {
        // Only this node is skipped when collapsed; the walk goes on below it, so an expanded node
        // under a collapsed parent still leaves its key.
        if (!n.expanded)
            return;
        if (const TProjectRec *rec = KLProjectRec(&n))
            if (const QString key = KLProjectsExpansionKey(*rec); !key.isEmpty())
                keys.insert(key);
    });
    return keys;
}

bool KLProjectsNodeExpands(const TProjectRec &rec, const QSet<QString> &keys, const QString &runningProject_nr)
{
    // A node with a project key is decided here and never falls through to the group or client
    // tests. The running project expands even if its key was not in the set.
    if (keySet(rec.project_nr))
        return keys.contains(rec.project_nr.toUpper())
               || (!runningProject_nr.isEmpty() && KLSameKey(rec.project_nr, runningProject_nr));
    if (rec.Nodetype == ntMasterGroup)
        return !rec.groupby.isEmpty() && keys.contains(rec.groupby);
    if (rec.Nodetype == ntClient)
        return keySet(rec.client_nr) && keys.contains(rec.client_nr.toUpper());
    return false;
}

std::vector<PVirtualNode> KLProjectsNodesToExpand(TVirtualNode *root, const QSet<QString> &keys,
                                                  const QString &runningProject_nr)
{
    std::vector<PVirtualNode> nodes;
    // With no keys and no running project nothing could match, so the walk is saved. A running
    // project alone is enough to need it.
    if (keys.isEmpty() && runningProject_nr.isEmpty())
        return nodes;
    for (PVirtualNode n = KLNextProjectNode(root, root); n; n = KLNextProjectNode(root, n))
        if (const TProjectRec *rec = KLProjectRec(n); rec && KLProjectsNodeExpands(*rec, keys, runningProject_nr))
            nodes.push_back(n);
    return nodes;
}

// ---- the project manager's check marks

QString KLProjectsCheckMarksUser(const QString &masterUser_Nr, bool singleUser, const QString &currentUser_Nr)
{
    // For "A; B" this yields "A". A list that starts with ";" gives an empty first token, which
    // counts as no master user.
    QString user = masterUser_Nr.section(u';', 0, 0).trimmed();
    if (user.isEmpty() && singleUser)
        user = currentUser_Nr;
    return user;
}

QString KLProjectsCheckMarksSQL(const QString &user_nr, TKLBoundValues &params)
{
    // The test comes before the append, so params stays untouched whenever the returned SQL is
    // empty.
    if (!KLIsGuidKeyText(user_nr))
        return QString();
    params.append({QStringLiteral("user_nr"), user_nr});
    return QStringLiteral("select project_nr from userprojects where storniert is null and user_nr = :user_nr "
                          "and menuitem = 1");
}

// ---- the running project

PVirtualNode KLProjectsMarkBlinking(TVirtualNode *root, const QString &runningProject_nr)
{
    for (PVirtualNode n = KLNextProjectNode(root, root); n; n = KLNextProjectNode(root, n)) {
        TProjectRec *rec = KLProjectRec(n);
        if (!rec)
            continue;
        // Assigns false as well as true, which clears marks left from an earlier running project
        // on the nodes passed. With an empty running key the whole tree is walked and no node is
        // marked.
        rec->nodeblinking = KLIsProjectLevel(rec->Nodetype) && !runningProject_nr.isEmpty()
                            && KLSameKey(rec->project_nr, runningProject_nr);
        if (rec->nodeblinking)
            return n;
    }
    return nullptr;
}

// ---- the projects below a node

QString KLProjectsStatesTextOfChildren(const TVirtualNode *node)
{
    // The ordered map lists the states by ascending number, whatever the order of the projects.
    // States 2, 1, 2 below the node give the text of state 1 with "(1)", then that of state 2 with
    // "(2)".
    std::map<int, int> perState;
    forEachProjectBelow(node, [&perState](const TProjectRec &r) { ++perState[r.projectstate]; });
    QStringList parts;
    for (const auto &[state, count] : perState)
        parts << KLGetProjectstateText(quint32(state), true) + QStringLiteral("(%1)").arg(count);
    return parts.join(QStringLiteral(", "));
}

QString KLProjectsContactnamesTextOfChildren(const TVirtualNode *node)
{
    const TProjectRec *own = KLProjectRec(node);
    const bool hasOwn = own && !own->contactname.isEmpty();
    // The key counts only together with a name; a contact without a name is treated as no own
    // contact.
    const QString ownContact = hasOwn ? own->maincontact_nr : QString();
    QStringList names;
    forEachProjectBelow(node, [&](const TProjectRec &r) {
        // With an own contact, only rows with a different key are listed. Without one ownContact
        // is empty, and the second half lets in named contacts whose key is empty too. Own contact
        // A above rows A, B, B gives "A (B)"; without an own contact the same rows give "A, B".
        if (!KLSameKey(r.maincontact_nr, ownContact) || (!hasOwn && !r.contactname.isEmpty()))
            addDistinct(names, r.contactname);
    });
    if (!hasOwn)
        return names.join(QStringLiteral(", "));
    QString text = own->contactname;
    if (!names.isEmpty())
        text += QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", ")));
    return text;
}

QString KLProjectsInChargeTextOfChildren(const TVirtualNode *node)
{
    const TProjectRec *own = KLProjectRec(node);
    const QString first = own && !own->username_incharge.isEmpty() ? own->username_incharge : QString();
    // A non-empty name implies that own is not null, so reading the key through it is valid here
    // and for the second person.
    const QString firstNr = first.isEmpty() ? QString() : own->incharge_nr;
    const QString second = own && !own->username_secondincharge.isEmpty() ? own->username_secondincharge : QString();
    const QString secondNr = second.isEmpty() ? QString() : own->secondincharge_nr;
    // Tests both roles at once: someone in charge of the node is left out of the brackets even
    // when second in charge further down. Own persons A and B above rows A/C and C/B give "A, B
    // (C)".
    const auto ours = [&](const QString &nr) {
        return (!firstNr.isEmpty() && KLSameKey(nr, firstNr)) || (!secondNr.isEmpty() && KLSameKey(nr, secondNr));
    };
    QStringList names;
    forEachProjectBelow(node, [&](const TProjectRec &r) {
        if (!ours(r.incharge_nr))
            addDistinct(names, r.username_incharge);
        if (!ours(r.secondincharge_nr))
            addDistinct(names, r.username_secondincharge);
    });
    QString text = first;
    if (!first.isEmpty() && !second.isEmpty())
        text += QStringLiteral(", ");
    text += second;
    if (!names.isEmpty())
        text += QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", ")));
    return text;
}

QString TKLProjectsChildTexts::text(const TVirtualNode *node, Kind kind)
{
    if (!node)
        return QString();
    // Creates an entry with all flags false on first use. The reference stays valid while the text
    // is made, because the three functions do not touch the cache. Entries are found by address,
    // so clear() must run before freed nodes can give their address to new ones.
    Entry &e = m_cache[node];
    // A separate flag is needed because an empty text is a valid result; testing the text instead
    // would walk the subtree again on each call.
    if (!e.made[kind]) {
        switch (kind) {
        case States: e.texts[kind] = KLProjectsStatesTextOfChildren(node); break;
        case Contactnames: e.texts[kind] = KLProjectsContactnamesTextOfChildren(node); break;
        case InCharge: e.texts[kind] = KLProjectsInChargeTextOfChildren(node); break;
        }
        e.made[kind] = true;
    }
    return e.texts[kind];
}

// ---- the filter and grouping texts

bool KLProjectsHasFilter(const TKLProjectsFilter &f)
{
    return !f.FilterText.isEmpty() || !f.FilterStatus.empty() || !f.FilterProjectType_Nr.isEmpty()
           || f.FilterAccountMode != klfamAll;
}

QString KLProjectsFilterStatusText(const TFilterProjectStates &states)
{
    QStringList parts;
    for (quint8 state : states.members())
        parts << KLGetProjectstateFilterText(state);
    return parts.join(u',');
}

QString KLProjectsFilterAccountmodeText(TFilterAccountmodes mode)
{
    return mode == klfamAll ? QString() : KLGetAccountmodeFilterText(quint8(mode));
}

QString KLProjectsFilterLastTimestampAfterText(TqvKLFilterLastTimestampAfter filter)
{
    static const char *const periods[] = {"Heute", "Gestern", "Diese Woche", "Letzte Woche", "Dieser Monat",
                                          "Letzter Monat", "Dieses Jahr", "Letztes Jahr"};
    // Guards the array index below. The captions must stay in the order of the enumerators from
    // klftsToday to klftsLastYear; klftsToday gives index 0 and "Zeiten vorhanden: Heute".
    if (filter < klftsToday || filter > klftsLastYear)
        return QString();
    return QStringLiteral("Zeiten vorhanden") + QStringLiteral(": ") + QString::fromUtf8(periods[filter - klftsToday]);
}

QString KLProjectsFilterPriorityText(const TKLPriorities &priorities)
{
    QStringList parts;
    for (TKLPriority p : priorities.members())
        parts << KLGetPrioritytext(int(p));
    return parts.join(QStringLiteral(", "));
}

QString KLProjectsFilterProjecttypeText(const QString &filterProjectType_Nr, const QHash<QString, QString> &typeNames)
{
    QStringList parts;
    for (const QString &key : filterProjectType_Nr.split(u';', Qt::SkipEmptyParts)) {
        const QString k = key.trimmed();
        if (!KLIsGuidKeyText(k))
            continue;
        // The lookup uses the upper-case key, so typeNames must be filled with upper-case keys. A
        // type missing from the map is left out of the text.
        if (const auto it = typeNames.constFind(k.toUpper()); it != typeNames.constEnd())
            parts << it.value();
    }
    return parts.join(u',');
}

QString KLProjectsFilterTextSimple(const TKLProjectsFilter &f, const QHash<QString, QString> &typeNames)
{
    QStringList parts;
    // The order of this list is the order of the shown parts. The search text is not among them.
    for (const QString &text : {KLProjectsFilterStatusText(f.FilterStatus), KLProjectsFilterAccountmodeText(f.FilterAccountMode),
                                KLProjectsFilterLastTimestampAfterText(f.FilterLastTimestampAfter),
                                KLProjectsFilterPriorityText(f.FilterPriority),
                                KLProjectsFilterProjecttypeText(f.FilterProjectType_Nr, typeNames)})
        if (!text.isEmpty())
            parts << QStringLiteral("[%1]").arg(text);
    return parts.join(u' ').trimmed();
}

QString KLProjectsTypeNamesSQL()
{
    return QStringLiteral("select typename,projecttype_nr from projecttypes where storniert is null and active = 1 "
                          "order by projecttype_nr");
}

QString KLProjectsGroupByText(TqvKLTreeProjectsGroupBy groupBy, const QStringList &userfieldCaptions)
{
    static const char *const captions[] = {"Projekttyp", "Verantwortlicher", "Mitarbeiter", "Status", "Fortschritt",
                                           "Zeitverbr. %", "Anfangsdatum", "Enddatum", "Priorität", "Abr.modus",
                                           "Sicherh.", "Hauptarbeitsgruppe", "Eskalationsstatus", "Preisliste"};
    QString text;
    // Relies on consecutive enumerators in the order of captions, so a new grouping in this range
    // needs its caption at the same position. User-defined groupings count from 1: klgbprUserdef1
    // asks for caption 1. A value below klgbprProjecttype leaves the text empty.
    if (groupBy >= klgbprProjecttype && groupBy <= klgbprPricetable)
        text = QString::fromUtf8(captions[groupBy - klgbprProjecttype]);
    else if (groupBy >= klgbprUserdef1)
        text = KLGetUserfieldCaption(userfieldCaptions, groupBy - klgbprUserdef1 + 1);
    return text.remove(u'&');
}

} // namespace kl
