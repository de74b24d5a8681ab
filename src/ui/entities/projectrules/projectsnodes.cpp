#include "projectsnodes.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "klfuncs_text.h"
#include "klrunningentry.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"
#include "objectnames.h"
#include "pricetables.h"
#include "dbparams.h"
#include "dbfactory.h"
#include "defaultdata.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "workgroupmode.h"
#include "projectscolumns.h"
#include "rights.h"
#include "states.h"
#include "timetexts.h"
#include "usercache.h"
#include "userfieldcaptions.h"
#include "usernames.h"

#include <cmath>

namespace kl {

namespace {

constexpr TKLNodeColor kGreen = 0x008000;   // RGB 0, 128, 0 (red in the lowest byte)
constexpr TKLNodeColor kNavy = 0x800000;    // RGB 0, 0, 128
constexpr TKLNodeColor kGrey = 0x808080;
constexpr TKLNodeColor kRed = 0x0000FF;

// No key: empty, the none key or the zero key.
bool isEmptyKey(const QString &key)
{
    return IsGUIDEmpty(key) || KLSameKey(key, kZeroGuid.toString());
}

TFontStyles bold()
{
    TFontStyles s;
    s.include(fsBold);
    return s;
}

QString nonEmpty(const QString &text)
{
    return text.isNull() ? QString() : text;
}

int dayOf(TDateTime value)
{
    return int(std::floor(value));
}

} // namespace

// ---- the plain store

PVirtualNode TKLProjectNodeTree::add(PVirtualNode parent, TProjectRec rec)
{
    auto node = std::make_unique<TVirtualNode>();
    node->kind = int(rec.Nodetype);
    rec.node = node.get();
    node->data = std::move(rec);
    return KLAppendVirtualNode(parent ? parent : &m_root, std::move(node));
}

void TKLProjectNodeTree::move(PVirtualNode node, PVirtualNode newParent)
{
    KLMoveVirtualNode(node, newParent ? newParent : &m_root);
}

void TKLProjectNodeTree::remove(PVirtualNode node)
{
    KLDetachVirtualNode(node);
}

void TKLProjectNodeTree::setCheckBox(PVirtualNode node, TCheckState state)
{
    if (!node)
        return;
    node->checkType = ctCheckBox;
    node->checkState = state;
}

TProjectRec *KLProjectRec(PVirtualNode node)
{
    return node ? std::any_cast<TProjectRec>(&node->data) : nullptr;
}

const TProjectRec *KLProjectRec(const TVirtualNode *node)
{
    return node ? std::any_cast<TProjectRec>(&node->data) : nullptr;
}

bool KLIsProjectLevel(TProjectNodeType type)
{
    return type == ntProject || type == ntSubProject || type == ntMainProject;
}

PVirtualNode KLNextProjectNode(const TVirtualNode *root, const TVirtualNode *node)
{
    return KLNextVirtualNode(root, node);
}

PVirtualNode KLProjectNodeParent(const TVirtualNode *root, const TVirtualNode *node)
{
    return node && node->parent != root ? node->parent : nullptr;
}

// ---- the environment of the signed-in user

TKLProjectsNodeEnv KLCurrentProjectsNodeEnv()
{
    TKLProjectsNodeEnv env;
    env.userNr = KLCurrentUserNr();
    env.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    env.useProjectAssignments = sys && sys->UseProjectAssignments;
    env.pricesVisible = KLHasRight(QString::fromUtf16(KLRightPricesVisible));
    env.pricetablesActive = IsPricetablesActive();
    TKLCachedUserRec me;
    if (KLGetCachedUser(env.userNr, me)) {
        env.userBillingUnit = me.billingunit;
        env.userPrice = me.priceperunit;
    }
    env.runningProject_nr = KLRunningEntry().ActiveProject_nr;
    env.now = Now();
    env.today = Today();
    env.userfieldCaptions = KLUserfieldCaptionList(TKLUserfieldKind::Projects);
    // a user added since the cache was loaded: it is loaded again once per read
    env.user = [reloaded = std::make_shared<bool>(false)](const QString &userNr) {
        TKLProjectsUserFacts facts;
        TKLCachedUserRec u;
        bool found = KLGetCachedUser(userNr, u);
        if (!found && !*reloaded && KLIsGuidKeyText(userNr)) {
            *reloaded = true;
            KLReadCachedUsers();
            found = KLGetCachedUser(userNr, u);
        }
        if (!found)
            return facts;
        facts.exists = true;
        facts.name = KLGetUsernameCached(userNr);
        facts.shortName = KLGetUsernameCached(userNr, true);
        facts.active = u.active;
        facts.billingunit = u.billingunit;
        facts.price = u.priceperunit;
        return facts;
    };
    env.workgroupName = [](const QString &workgroupNr) { return KLGetWorkgroupname(workgroupNr); };
    env.effectivePricetable = [](const QString &client, const QString &parent, const QString &project) {
        QString nr;
        GetPricetableNrFromKeys(client, parent, project, nr);
        return nr;
    };
    env.pricetableName = [](const QString &pricetableNr, bool extended) {
        QString name;
        GetPricetableName(pricetableNr, extended, name, Today());
        return name;
    };
    env.pricegroupName = [](const QString &pricegroupNr) {
        QString name;
        GetPricegroupName(pricegroupNr, false, name);
        return name;
    };
    env.askCleanDuplicates = [](const QString &username, const QString &projectcaption) {
        return AskYesNo(nullptr, KLProjectsDuplicateAssignmentQuestion(username, projectcaption),
                        QStringLiteral("Doppelzuordnung des Mitarbeiters"),
                        QStringLiteral("{9A02E99A-3D0D-4631-ADC2-5904EB2CA108}"));
    };
    env.cleanDuplicates = [] {
        try {
            KLDBCleanUserprojects(KLDBMainConnection());
        } catch (const std::exception &) {
            // the database layer has shown the error; the assignments stay as they are
        }
    };
    return env;
}

QString KLProjectsDuplicateAssignmentQuestion(const QString &username, const QString &projectcaption)
{
    return QStringLiteral("Der Mitarbeiter\r\n\r\n\"%1\"\r\n\r\nwurde dem Projekt\r\n\r\n\"%2\"\r\n\r\nmehrfach "
                          "zugeordnet.\r\n\r\nBitte entfernen Sie alle Zuordnungen bis auf eine.")
               .arg(username, projectcaption)
           + QStringLiteral("\r\n\r\n") + QStringLiteral("Sollen die Zuordnungen nun automatisch bereinigt werden?");
}

// ---- groups

int KLProjectsTimeUsedGroup(int minutesneeded, int minutesestimated)
{
    if (minutesestimated <= 0)
        return 0;
    const int t = int(std::trunc(double(minutesneeded) / double(minutesestimated) * 100.0));
    return int(std::ceil(double(t) / 10.0)) * 10;
}

QString KLProjectsGroupKey(const TKLProjectRow &row, TqvKLTreeProjectsGroupBy groupBy, const TKLProjectsNodeEnv &env)
{
    switch (groupBy) {
    case klgbprNone: return QString();
    case klgbprProjecttype: return row.projecttype_nr;
    case klgbprUserInCharge: return row.incharge_nr;
    case klgbprUser: return env.useProjectAssignments ? row.assigneduser_nr : QString();
    case klgbprStatus: return QString::number(row.state);
    case klgbprProgress: return QString::number(row.progress);
    case klgbprProgress_target:
        return QString::number(KLProjectsTimeUsedGroup(row.minutesneeded, row.minutesestimated));
    // one group per day, also for a date that carries a time
    case klgbprStartDate: return QString::number(dayOf(row.startdate));
    case klgbprEndDate: return QString::number(dayOf(row.enddate));
    case klgbprPriority: return QString::number(row.priority);
    case klgbprAccountmode: return QString::number(row.accountmode);
    case klgbprSecuritylevel: return QString::number(row.securitylevel);
    case klgbprWorkgroup: return row.created_workgroup_nr;
    case klgbprEscalationstate: return QString::number(row.escalationstate);
    case klgbprPricetable:
        return env.effectivePricetable
                   ? env.effectivePricetable(row.client_pricetable_id_nr, row.parentproject_pricetable_id_nr,
                                             row.project_pricetable_id_nr)
                   : row.project_pricetable_id_nr;
    default: {
        const QString value = row.userdefined[size_t(groupBy - klgbprUserdef1)].trimmed();
        return value.isEmpty() ? QStringLiteral("< ohne Inhalt >") : value;
    }
    }
}

TProjectRec KLProjectsGroupRec(const TKLProjectRow &row, TqvKLTreeProjectsGroupBy groupBy, const QString &key,
                               const TKLProjectsNodeEnv &env)
{
    TProjectRec g;
    g.Nodetype = ntMasterGroup;
    g.nodecolor = kGreen;
    g.groupby = key;
    g.nodeimageindex = -1;
    const auto userName = [&env](const QString &userNr) {
        return env.user ? env.user(userNr).name : QString();
    };
    switch (groupBy) {
    case klgbprNone: break;
    case klgbprProjecttype:
        g.projecttype_nr = key;
        g.projecttypename = row.typename_;
        g.groupbytext = isEmptyKey(key) ? QStringLiteral("< ohne Projekttyp >") : row.typename_;
        g.nodeimageindex = row.icon == 0 ? -1 : row.icon;
        break;
    case klgbprUserInCharge:
        g.incharge_nr = key;
        g.user_nr = key;
        if (isEmptyKey(key))
            g.username = QStringLiteral("< Kein Verantwortlicher >");
        else if (row.has_incharge_names)
            g.username = KLBuildUsername(row.firstname_incharge, row.lastname_incharge, row.title_incharge,
                                         row.nickname_incharge, 0, key, false, false);
        else
            g.username = userName(key);
        g.groupbytext = g.username;
        g.nodeimageindex = 82;
        break;
    case klgbprUser:
        g.user_nr = key;
        g.username = row.has_assigned_names
                         ? KLBuildUsername(row.firstname_assigned, row.lastname_assigned, row.title_assigned,
                                           row.nickname_assigned, 0, key, false, false)
                         : userName(key);
        g.groupbytext = g.username;
        g.nodeimageindex = 28;
        break;
    case klgbprStatus:
        g.projectstate = quint8(row.state);
        g.groupbytext = KLGetProjectstateText(quint32(row.state), true);
        g.nodeimageindex = KLGetProjectstateIndex(row.state, true);
        break;
    case klgbprProgress:
        g.progress = row.progress;
        g.groupbytext = QStringLiteral("%1%").arg(row.progress);
        g.nodeimageindex = 278;
        break;
    case klgbprProgress_target:
        g.ProgressTarget = key.toInt();
        g.groupbytext = QStringLiteral("Zeitverbr.") + QStringLiteral(": %1%").arg(g.ProgressTarget);
        g.nodeimageindex = 278;
        break;
    case klgbprStartDate:
        g.StartDate = g.StartDateOrig = row.startdate;
        g.groupbytext = KLGetStartdateText(false, false, false, row.startdate);
        g.nodeimageindex = 16;
        break;
    case klgbprEndDate:
        g.EndDate = g.EndDateOrig = row.enddate;
        g.groupbytext = KLGetDuedateText(false, false, false, row.enddate);
        g.nodeimageindex = 16;
        break;
    case klgbprPriority:
        g.priority = TKLPriority(row.priority);
        g.groupbytext = KLGetPrioritytext(row.priority);
        g.nodeimageindex = KLPriorityImageIndex(quint8(row.priority));
        break;
    case klgbprAccountmode:
        g.accountmode = TKLAccountMode(row.accountmode);
        g.groupbytext = KLGetAccountmodetext(quint8(row.accountmode));
        g.nodeimageindex = 19;
        break;
    case klgbprSecuritylevel:
        g.Securitylevel = row.securitylevel;
        g.groupbytext = KLGetSecuritytext(row.securitylevel);
        g.nodeimageindex = KLSecuritylevelIndex(row.securitylevel);
        break;
    case klgbprWorkgroup:
        g.created_workgroup_Nr = key;
        g.created_workgroup_name = env.workgroupName ? env.workgroupName(key) : QString();
        g.groupbytext = g.created_workgroup_name;
        g.nodeimageindex = 275;
        break;
    case klgbprEscalationstate:
        g.escalationstate = TKLEscalationstate(row.escalationstate);
        g.groupbytext = KLGetEscalationstateText(quint8(row.escalationstate));
        g.nodeimageindex = KLGetEscalationstateImageIndex(quint8(row.escalationstate));
        break;
    case klgbprPricetable:
        g.pricetable_id_nr = key;
        g.pricetablename = isEmptyKey(key) ? QStringLiteral("< ohne Preisliste >")
                                           : (env.pricetableName ? env.pricetableName(key, true) : QString());
        g.groupbytext = g.pricetablename;
        g.nodeimageindex = KLGetCurrencyImageIndex(false);
        break;
    default: {
        const int n = groupBy - klgbprUserdef1 + 1;
        g.groupbytext = KLGetUserfieldCaption(env.userfieldCaptions, n) + QStringLiteral(": ") + key;
        g.nodecolor = 0;
        break;
    }
    }
    return g;
}

// ---- building

TKLProjectNodeBuilder::TKLProjectNodeBuilder(TKLProjectNodeStore &store, const TKLProjectsFilter &filter,
                                             const TKLProjectsNodeEnv &env, TKLProjectsReadCounts &counts)
    : m_store(store), m_filter(filter), m_env(env), m_counts(counts)
{
}

bool TKLProjectNodeBuilder::flat() const
{
    return m_filter.SortColumn > 0;
}

PVirtualNode TKLProjectNodeBuilder::AddItem(const TKLProjectRow &row)
{
    return addItem(row, false);
}

PVirtualNode TKLProjectNodeBuilder::FindByNr(const QString &project_nr) const
{
    TVirtualNode *root = m_store.root();
    for (PVirtualNode n = KLNextProjectNode(root, root); n; n = KLNextProjectNode(root, n))
        if (const TProjectRec *rec = KLProjectRec(n);
            rec && KLIsProjectLevel(rec->Nodetype) && KLSameKey(rec->project_nr, project_nr))
            return n;
    return nullptr;
}

PVirtualNode TKLProjectNodeBuilder::FindGroupNodeForRow(const TKLProjectRow &row) const
{
    if (m_filter.GroupBy == klgbprNone)
        return nullptr;
    const QString key = KLProjectsGroupKey(row, m_filter.GroupBy, m_env);
    if (key.isEmpty())
        return nullptr;
    TVirtualNode *root = m_store.root();
    for (PVirtualNode n = KLNextProjectNode(root, root); n; n = KLNextProjectNode(root, n)) {
        const TProjectRec *rec = KLProjectRec(n);
        if (!rec || rec->groupby != key)
            continue;
        if (rec->Nodetype == ntMasterGroup)
            return n;
        if (KLIsProjectLevel(rec->Nodetype))
            return KLProjectNodeParent(root, n);
    }
    return nullptr;
}

PVirtualNode TKLProjectNodeBuilder::AddProjectRows(const QString &project_nr, const std::vector<TKLProjectRow> &rows)
{
    if (rows.empty()) {
        PVirtualNode node = FindByNr(project_nr);
        if (!node)
            return nullptr;
        PVirtualNode parent = KLProjectNodeParent(m_store.root(), node);
        m_store.remove(node);
        removeEmptyParents(parent);
        return nullptr;
    }
    m_project.clear();
    m_projectNode = nullptr;
    m_client = rows.front().client_nr;
    m_parent = rows.front().parent_project_nr;
    PVirtualNode result = nullptr;
    for (const TKLProjectRow &row : rows)
        if (PVirtualNode n = addItem(row, true))
            result = n;
    return result;
}

void TKLProjectNodeBuilder::removeEmptyParents(PVirtualNode node)
{
    TVirtualNode *root = m_store.root();
    while (node && node != root && !node->hasChildren()) {
        const TProjectRec *rec = KLProjectRec(node);
        if (!rec || (rec->Nodetype != ntClient && rec->Nodetype != ntMasterGroup))
            return;
        PVirtualNode parent = KLProjectNodeParent(root, node);
        m_store.remove(node);
        node = parent;
    }
}

TProjectRec TKLProjectNodeBuilder::clientRec(const TKLProjectRow &row) const
{
    TProjectRec c;
    c.Nodetype = ntClient;
    c.nodeimageindex = 29;
    c.nodefontstyle = bold();
    c.nodecolor = kNavy;
    c.client_nr = row.client_nr;
    c.clientname = row.clientname;
    c.clientid = row.clientid;
    c.clientactive = row.clientactive;
    c.clientsecuritylevel = row.clientsecuritylevel;
    c.nodecomment = row.clientcomment;
    c.Color = TKLNodeColor(row.clientcolor);
    c.currency_lcid = row.currency_lcid;
    c.groupby = m_groupKey;
    if (row.has_client_mainworkgroup_nr) {
        c.client_mainworkgroup_nr = row.client_mainworkgroup_nr;
        c.client_mainworkgroupname = m_env.workgroupName ? m_env.workgroupName(row.client_mainworkgroup_nr) : QString();
    }
    c.client_pricetable_id_nr = row.client_pricetable_id_nr;
    c.pricetable_id_nr = isEmptyKey(row.client_pricetable_id_nr) ? m_env.defaultPricetable_nr : row.client_pricetable_id_nr;
    if (m_env.pricetablesActive && m_env.pricetableName && !c.pricetable_id_nr.isEmpty())
        c.pricetablename = m_env.pricetableName(c.pricetable_id_nr, true);
    if (row.has_client_maincontact_nr)
        c.maincontact_nr = row.client_maincontact_nr;
    if (row.has_client_contact)
        c.contactname = KLBuildContactnameShort(row.client_firstname_contact, row.client_lastname_contact,
                                                row.client_salutation_contact, row.client_title_contact);
    return c;
}

PVirtualNode TKLProjectNodeBuilder::placeFor() const
{
    if (m_clientNode && !m_parentNode)
        return m_clientNode;
    if (m_parentNode && m_filter.GroupBy == klgbprNone)
        return m_parentNode;
    if (m_groupNode)
        return m_groupNode;
    return nullptr;
}

PVirtualNode TKLProjectNodeBuilder::addItem(const TKLProjectRow &row, bool single)
{
    TVirtualNode *root = m_store.root();
    PVirtualNode existing = nullptr;
    if (single) {
        existing = FindByNr(row.project_nr);
        if (existing) {
            const TProjectRec *rec = KLProjectRec(existing);
            if (m_client.isEmpty())
                m_client = rec->client_nr;
            if (m_parent.isEmpty())
                m_parent = rec->parent_project_nr;
        }
        if (!KLSameKey(m_project, row.project_nr)) {
            m_groupKey.clear();
            m_groupNode = FindGroupNodeForRow(row);
            if (const TProjectRec *g = KLProjectRec(m_groupNode))
                m_groupKey = g->groupby;
            m_clientNode = nullptr;
            m_parentNode = nullptr;
            for (PVirtualNode n = KLNextProjectNode(root, root); n; n = KLNextProjectNode(root, n)) {
                const TProjectRec *rec = KLProjectRec(n);
                if (!rec || rec->groupby != m_groupKey)
                    continue;
                if (!m_clientNode && !isEmptyKey(m_client) && rec->Nodetype == ntClient
                    && KLSameKey(rec->client_nr, m_client))
                    m_clientNode = n;
                if (!m_parentNode && !m_parent.isEmpty() && n != existing
                    && (rec->Nodetype == ntProject || rec->Nodetype == ntMainProject)
                    && KLSameKey(rec->project_nr, m_parent) && KLSameKey(rec->parent_project_nr, m_parent))
                    m_parentNode = n;
            }
            if (!m_clientNode)
                m_client.clear();
            if (!m_parentNode)
                m_parent.clear();
        }
    }
    // 2. team projects only
    if (m_filter.FilterTeam == klftTeamOnly && !row.teamproject)
        return nullptr;
    // 3. a further assignment of the same project
    if (m_projectNode && KLSameKey(row.project_nr, m_project)) {
        addUserLevel(row, single);
        return m_projectNode;
    }
    const bool ownMain = KLSameKey(row.project_nr, row.parent_project_nr);
    // 4. group and client
    if (flat()) {
        m_groupNode = m_clientNode = m_parentNode = nullptr;
    } else {
        const QString key = KLProjectsGroupKey(row, m_filter.GroupBy, m_env);
        if (key != m_groupKey) {
            m_clientNode = m_parentNode = nullptr;
            m_client.clear();
            m_parent.clear();
            m_groupKey = key;
            m_groupNode = nullptr;
            if (m_filter.GroupBy == klgbprPricetable)
                for (const auto &c : root->children)
                    if (const TProjectRec *rec = KLProjectRec(c.get());
                        rec && rec->Nodetype == ntMasterGroup && rec->groupby == key) {
                        m_groupNode = c.get();
                        break;
                    }
            if (!m_groupNode && m_filter.GroupBy != klgbprNone)
                m_groupNode = m_store.add(nullptr, KLProjectsGroupRec(row, m_filter.GroupBy, key, m_env));
        }
        if (!isEmptyKey(row.client_nr) && !KLSameKey(row.client_nr, m_client)) {
            m_parentNode = nullptr;
            m_clientNode = m_store.add(m_groupNode, clientRec(row));
            m_client = row.client_nr;
            if (m_env.checkboxSupport)
                m_store.setCheckBox(m_clientNode, csUncheckedNormal);
            ++m_counts.TotalClientCount;
        }
        if (ownMain)
            m_parentNode = nullptr;
        if (isEmptyKey(row.client_nr)) {
            m_clientNode = nullptr;
            m_client.clear();
        }
    }
    // 5. main project
    if (!ownMain || single) {
        if (!KLSameKey(row.parent_project_nr, m_parent))
            m_parentNode = nullptr;
    }
    if (ownMain && !single) {
        m_parentNode = nullptr;
        ++m_counts.TotalParentProjectCount;
    }
    // 6. placement
    PVirtualNode target = placeFor();
    PVirtualNode node = existing;
    TProjectRec fresh;
    TProjectRec *rec = &fresh;
    if (existing) {
        PVirtualNode oldParent = KLProjectNodeParent(root, existing);
        if (target != oldParent && target != existing) {
            m_store.move(existing, target);
            removeEmptyParents(oldParent);
        }
        rec = KLProjectRec(existing);
        // the record is built again; the node and its sums stay the tree's
        TProjectRec rebuilt;
        rebuilt.node = existing;
        *rec = rebuilt;
    }
    // 7. names
    rec->projectname = rec->projectnameoriginal = row.projectname;
    TProjectRec *parentRec = KLProjectRec(m_parentNode);
    m_parentFound = parentRec != nullptr;
    if (parentRec) {
        parentRec->Nodetype = ntMainProject;
        if (!KLSameKey(row.parent_project_nr, parentRec->project_nr))
            rec->projectname = row.mainprojectname + QStringLiteral(" » ") + row.projectname;
        if (!m_filter.has(klpoShowUsers))
            parentRec->MinutesNeededTeam += row.minutesneeded;
        parentRec->MinutesEstimatedTeam += row.minutesestimated;
        if (parentRec->MinutesEstimatedTeam > 0)
            parentRec->MinutesLeftTeam = parentRec->MinutesEstimatedTeam - parentRec->MinutesNeededTeam;
    } else if (!ownMain) {
        rec->projectname = KLBuildProjectname(QString(), row.mainprojectname, row.projectname, QString(), 0, QString());
    }
    if (flat())
        rec->projectname = KLBuildProjectname(IsGUIDSet(m_filter.MasterClient_Nr) ? QString() : row.clientname,
                                              IsGUIDSet(m_filter.MasterParentProject_Nr) ? QString() : row.mainprojectname,
                                              row.projectname, row.projectnumber, row.clientid, row.mainprojectnumber);
    // 8. the project's fields
    rec->groupby = m_groupKey;
    rec->noParent = parentRec == nullptr;
    rec->Nodetype = ntProject;
    if (existing && existing->hasChildren())
        for (const auto &c : existing->children)
            if (const TProjectRec *child = KLProjectRec(c.get()); child && KLIsProjectLevel(child->Nodetype))
                rec->Nodetype = ntMainProject;
    fillProject(row, *rec);
    // 9. minutes
    if (m_filter.has(klpoShowUsers)) {
        rec->MinutesNeededTeam = 0;
    } else {
        rec->MinutesNeededTeam = row.minutesneeded;
        if (row.has_assigneduser_nr && KLSameKey(row.assigneduser_nr, m_env.userNr)) {
            if (row.has_minutesneededuser)
                rec->minutesneededuser = row.minutesneededuser;
            if (row.has_minutesestimateduser)
                rec->minutesestimateduser = row.minutesestimateduser;
        }
    }
    if (row.minutesestimated > 0)
        rec->MinutesNeededWithEstimateTeam = row.minutesneeded;
    if (!m_env.runningProject_nr.isEmpty() && KLSameKey(row.project_nr, m_env.runningProject_nr)
        && m_env.runningStart > 0) {
        const int running = int(std::floor((m_env.now - m_env.runningStart) * 24.0 * 60.0)) - m_env.runningPauseMinutes;
        if (running > 0)
            rec->MinutesNeededTeam += running;
    }
    if (rec->MinutesEstimatedTeam > 0)
        rec->MinutesLeftTeam = rec->MinutesEstimatedTeam - rec->MinutesNeededWithEstimateTeam;
    if (rec->minutesestimateduser > 0)
        rec->MinutesLeftUser = rec->minutesestimateduser - rec->minutesneededuser;
    if (!existing)
        node = m_store.add(target, std::move(fresh));
    // 10. bookkeeping
    if (m_env.checkboxSupport)
        m_store.setCheckBox(node, m_env.checkboxMode == klcbmProjectManager && row.has_userprojects_menuitem
                                          && row.userprojects_menuitem == 1
                                      ? csCheckedNormal
                                      : csUncheckedNormal);
    if (ownMain)
        m_parentNode = node;
    m_counts.GUIDList.append(row.project_nr);
    m_project = row.project_nr;
    m_parent = row.parent_project_nr;
    m_projectNode = node;
    if (!single) {
        ++m_counts.TotalProjectCount;
        if (!ownMain)
            ++m_counts.TotalSubProjectCount;
        if (row.state == klpsClosed)
            ++m_counts.ClosedProjectCount;
    }
    // 11. the assignment of the row
    addUserLevel(row, single);
    return node;
}

void TKLProjectNodeBuilder::fillProject(const TKLProjectRow &row, TProjectRec &rec) const
{
    rec.nodecomment = rec.description = row.comment;
    rec.nodeimageindex = row.icon;
    rec.nodefontstyle = TFontStyles();
    rec.Color = TKLNodeColor(row.color);
    rec.project_nr = row.project_nr;
    rec.parent_project_nr = row.parent_project_nr;
    rec.client_nr = row.client_nr;
    rec.clientname = row.clientname;
    rec.clientid = row.clientid;
    rec.clientactive = row.clientactive;
    rec.parentprojectname = row.mainprojectname;
    if (!row.mainprojectnumber.isEmpty())
        rec.parentprojectnumber = row.mainprojectnumber;
    if (!row.projectnumber.isEmpty())
        rec.projectnumber = row.projectnumber;
    rec.projecttypename = row.typename_;
    rec.projecttype_nr = row.projecttype_nr;
    rec.accountmode = TKLAccountMode(row.accountmode);
    rec.projectstate = quint8(row.state);
    rec.priority = TKLPriority(row.priority);
    rec.progress = row.progress;
    rec.MinutesEstimatedTeam = row.minutesestimated;
    if (row.has_date_created)
        rec.date_created = row.date_created;
    rec.StartDate = rec.StartDateOrig = row.startdate;
    rec.EndDate = rec.EndDateOrig = row.enddate;
    rec.GetPriceFrom = TKLGetPriceFromMode(row.getpricefrom);
    rec.Timeaccount = row.timeaccount;
    rec.teamproject = row.teamproject;
    if (row.has_quickaccessshortcut)
        rec.quickaccessshortcut = row.quickaccessshortcut;
    rec.archived = row.archived;
    rec.subprojectorder = row.subprojectorder;
    rec.storniert = row.storniert;
    rec.Securitylevel = row.securitylevel;
    rec.escalationstate = TKLEscalationstate(row.escalationstate);
    rec.escalationstate_comment = row.escalationstate_comment;
    rec.clientsecuritylevel = row.clientsecuritylevel;
    rec.created_workgroup_Nr = row.created_workgroup_nr;
    if (row.has_cti_phonenumber)
        rec.cti_phonenumbers = row.cti_phonenumber;
    if (row.has_currency_lcid)
        rec.currency_lcid = row.currency_lcid;
    if (row.has_storniertvon) {
        rec.storniertvon_nr = row.storniertvon_nr;
        // the names come with the row, or from the user names the program keeps
        if (row.has_storniertvon_names)
            rec.storniertvon_username = KLBuildUsername(row.firstname_storniertvon, row.lastname_storniertvon,
                                                        QString(), QString(), 0, row.storniertvon_nr, false, false);
        else if (m_env.user && IsGUIDSet(row.storniertvon_nr))
            rec.storniertvon_username = m_env.user(row.storniertvon_nr).name;
    }
    if (row.has_created_workgroup_nr && IsGUIDSet(row.created_workgroup_nr)) {
        rec.mainworkgroup_nr = row.created_workgroup_nr;
        rec.mainworkgroupname = m_env.workgroupName ? m_env.workgroupName(row.created_workgroup_nr) : QString();
    }
    rec.maincontact_nr = row.maincontact_nr;
    if (row.has_contact)
        rec.contactname = KLBuildContactnameShort(row.firstname_contact, row.lastname_contact, row.salutation_contact,
                                                  row.title_contact);
    for (int n = 0; n < 10; ++n) {
        QString *field[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                            &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9, &rec.userdef10};
        *field[n] = nonEmpty(row.userdefined[size_t(n)]);
    }
    rec.incharge_nr = row.incharge_nr;
    const auto shortName = [this](const QString &userNr) {
        return m_env.user && IsGUIDSet(userNr) ? m_env.user(userNr).shortName : QString();
    };
    rec.username_incharge = row.has_incharge_names
                                ? KLBuildUsername(row.firstname_incharge, row.lastname_incharge, row.title_incharge,
                                                  row.nickname_incharge, 0, row.incharge_nr, true, false)
                                : shortName(row.incharge_nr);
    if (row.has_secondincharge_nr) {
        rec.secondincharge_nr = row.secondincharge_nr;
        rec.username_secondincharge =
            row.has_incharge2_names ? KLBuildUsername(row.firstname_incharge2, row.lastname_incharge2,
                                                      row.title_incharge2, row.nickname_incharge2, 0,
                                                      row.secondincharge_nr, true, false)
                                    : shortName(row.secondincharge_nr);
    }
    // prices
    if (m_env.pricesVisible) {
        rec.FlatratePrice = TKLCurrency{row.flatrateprice};
        rec.FlatratePriceMP = TKLCurrency{row.flatratepriceMP};
        rec.hasflatrate = row.flatrateprice > 0;
        const auto userRates = [&] {
            rec.BillingUnit = uint32_t(m_env.userBillingUnit < 1 ? 60 : m_env.userBillingUnit);
            rec.PricePerBillingUnit = TKLCurrency{m_env.userPrice};
        };
        switch (row.getpricefrom) {
        case 0:
            rec.BillingUnit = uint32_t(std::max(0, row.billingunit));
            rec.PricePerBillingUnit = TKLCurrency{row.priceperbillingunit};
            break;
        case 1:
            if (row.getpricefromMP == 2) {
                rec.GetPriceFrom = TKLGetPriceFromMode(2);
                if (m_env.singleUser)
                    userRates();
            } else {
                rec.BillingUnit = uint32_t(std::max(0, row.billingunitMP));
                rec.PricePerBillingUnit = TKLCurrency{row.priceperbillingunitMP};
            }
            break;
        case 2:
            if (m_env.singleUser)
                userRates();
            break;
        default: break;
        }
        if (row.getpricefrom == 4 && row.has_project_pricetable_id_nr) {
            rec.client_pricetable_id_nr = row.client_pricetable_id_nr;
            rec.project_pricetable_id_nr = row.project_pricetable_id_nr;
            rec.parentproject_pricetable_id_nr = row.parentproject_pricetable_id_nr;
            if (m_env.effectivePricetable)
                rec.pricetable_id_nr = m_env.effectivePricetable(rec.client_pricetable_id_nr,
                                                                 rec.parentproject_pricetable_id_nr,
                                                                 rec.project_pricetable_id_nr);
            if (m_env.pricetableName && !rec.pricetable_id_nr.isEmpty())
                rec.pricetablename = m_env.pricetableName(rec.pricetable_id_nr, false);
        }
    }
}

void TKLProjectNodeBuilder::addUserLevel(const TKLProjectRow &row, bool single)
{
    if (!m_filter.has(klpoShowUsers) || !m_projectNode || !row.has_assigneduser_nr)
        return;
    const TKLProjectsUserFacts user = m_env.user ? m_env.user(row.assigneduser_nr) : TKLProjectsUserFacts();
    if (!user.exists)
        return;
    const bool removed = row.has_storniertuser && row.storniertuser > 0;
    if (removed && row.minutesneededuser < 1)
        return;
    TProjectRec *project = KLProjectRec(m_projectNode);
    if (project->Timeaccount) {
        PVirtualNode node = nullptr;
        for (const auto &c : m_projectNode->children)
            if (const TProjectRec *r = KLProjectRec(c.get());
                r && r->Nodetype == ntUser && !row.userproject_nr.isEmpty()
                && KLSameKey(r->userproject_nr, row.userproject_nr)) {
                node = c.get();
                break;
            }
        TProjectRec fresh;
        TProjectRec *u = &fresh;
        bool duplicate = false;
        if (node) {
            u = KLProjectRec(node);
            TProjectRec rebuilt;
            rebuilt.node = node;
            *u = rebuilt;
        } else {
            ++m_counts.TotalUserCount;
            if (!single && (m_filter.GroupBy == klgbprNone || m_filter.GroupBy == klgbprUser))
                for (const auto &c : m_projectNode->children)
                    if (TProjectRec *r = KLProjectRec(c.get());
                        r && r->Nodetype == ntUser && KLSameKey(r->user_nr, row.assigneduser_nr)) {
                        r->nodecolor = kRed;
                        duplicate = true;
                    }
        }
        project->useractive = row.has_useractive ? row.useractive : user.active;
        u->Nodetype = ntUser;
        u->user_nr = row.assigneduser_nr;
        u->userproject_nr = row.userproject_nr;
        u->client_nr = row.client_nr;
        u->project_nr = row.project_nr;
        u->parent_project_nr = row.parent_project_nr;
        if (row.has_userprojects_progress)
            u->progress = row.userprojects_progress;
        u->accountmode = project->accountmode;
        u->Timeaccount = project->Timeaccount;
        u->groupby = project->groupby;
        // image and remark: the later rule wins
        if (KLSameKey(row.assigneduser_nr, project->incharge_nr)
            || (!project->secondincharge_nr.isEmpty() && KLSameKey(row.assigneduser_nr, project->secondincharge_nr))) {
            u->nodeimageindex = 82;
            u->nodefontstyle = bold();
            u->nodecomment = QStringLiteral("Verantwortlicher");
        } else {
            u->nodeimageindex = 28;
        }
        if (!project->useractive) {
            u->nodecolor = kGrey;
            u->nodecomment = QStringLiteral("!! Dieser Mitarbeiter ist zur Zeit inaktiv !!");
        }
        if (removed) {
            u->storniertuser = row.storniertuser;
            u->nodeimageindex = 54;
            u->nodefontstyle = bold();
            u->nodecomment = QStringLiteral("!! Dieser Mitarbeiter wurde aus dem Projekt entfernt !!");
        }
        if (duplicate)
            u->nodecolor = kRed;
        u->username = row.has_assigned_names
                          ? KLBuildUsername(row.firstname_assigned, row.lastname_assigned, row.title_assigned,
                                            row.nickname_assigned, 0, row.assigneduser_nr, false, false)
                          : user.name;
        if (project->GetPriceFrom == TKLGetPriceFromMode(4)) {
            u->user_pricegroup_nr = row.pricegroup_nr;
            if (m_env.pricegroupName && !row.pricegroup_nr.isEmpty())
                u->user_pricegroupname = m_env.pricegroupName(row.pricegroup_nr);
        }
        if (m_env.pricesVisible) {
            if (row.has_billingunituser && row.has_priceperbillingunituser) {
                u->BillingUnit = uint32_t(row.billingunituser < 1 ? 60 : row.billingunituser);
                u->PricePerBillingUnit = TKLCurrency{row.priceperbillingunituser};
            } else {
                u->BillingUnit = uint32_t(user.billingunit < 1 ? 60 : user.billingunit);
                u->PricePerBillingUnit = TKLCurrency{user.price};
            }
        }
        u->MinutesNeededTeam = row.minutesneededuser;
        u->minutesneededuser = row.minutesneededuser;
        u->minutesestimateduser = row.minutesestimateduser;
        project->minutesestimateduser += row.minutesestimateduser;
        if (KLSameKey(row.assigneduser_nr, m_env.userNr)) {
            project->minutesneededuser = row.minutesneededuser;
            project->minutesestimateduser = row.minutesestimateduser;
        }
        if (!node)
            m_store.add(m_projectNode, std::move(fresh));
        if (duplicate && !m_duplicatesAsked.contains(row.project_nr)) {
            m_duplicatesAsked.insert(row.project_nr);
            const QString caption =
                KLBuildProjectname(QString(), row.mainprojectname, row.projectname, QString(), 0, QString());
            if (m_env.askCleanDuplicates && m_env.askCleanDuplicates(user.name, caption) && m_env.cleanDuplicates)
                m_env.cleanDuplicates();
        }
    }
    project->MinutesNeededTeam += row.minutesneededuser;
    if (m_parentFound)
        if (TProjectRec *parent = KLProjectRec(m_parentNode); parent && m_parentNode != m_projectNode)
            parent->MinutesNeededTeam += row.minutesneededuser;
}

TProjectRec KLProjectsClientWithoutProjectsRec(const TKLProjectsClientRow &row, const TKLProjectsNodeEnv &env)
{
    TProjectRec c;
    c.Nodetype = ntClient;
    c.nodeimageindex = 293;
    c.nodefontstyle = bold();
    c.nodecolor = row.active ? kNavy : kGrey;
    c.client_nr = row.client_nr;
    c.clientname = row.clientname;
    c.clientid = row.clientid;
    c.clientactive = row.active;
    c.clientsecuritylevel = row.securitylevel;
    c.nodecomment = row.info.trimmed();
    c.client_mainworkgroup_nr = row.created_workgroup_nr;
    if (env.workgroupName && IsGUIDSet(row.created_workgroup_nr))
        c.client_mainworkgroupname = env.workgroupName(row.created_workgroup_nr);
    c.client_pricetable_id_nr = row.pricetable_id_nr;
    c.pricetable_id_nr = isEmptyKey(row.pricetable_id_nr) ? env.defaultPricetable_nr : row.pricetable_id_nr;
    if (env.pricetablesActive && env.pricetableName && !c.pricetable_id_nr.isEmpty())
        c.pricetablename = env.pricetableName(c.pricetable_id_nr, false);
    c.maincontact_nr = row.maincontact_nr;
    if (!row.firstname_contact.isEmpty() || !row.lastname_contact.isEmpty())
        c.contactname = KLBuildContactnameShort(row.firstname_contact, row.lastname_contact, row.salutation_contact,
                                                row.title_contact);
    return c;
}

TKLProjectsClientRow KLProjectsClientRowOf(TKLADQuery &query)
{
    TKLProjectsClientRow row;
    const auto text = [&query](const char *name) {
        const TKLField *f = query.FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    const auto number = [&query](const char *name) {
        const TKLField *f = query.FindField(QString::fromLatin1(name));
        return f ? f->AsInteger() : 0;
    };
    row.client_nr = text("client_nr");
    row.clientname = text("clientname");
    row.clientid = number("clientid");
    row.active = number("active") != 0;
    row.securitylevel = number("securitylevel");
    row.info = text("info");
    row.created_workgroup_nr = text("created_workgroup_nr");
    row.maincontact_nr = text("maincontact_nr");
    row.pricetable_id_nr = text("pricetable_id_nr");
    row.color = TKLNodeColor(number("color"));
    row.firstname_contact = text("firstname_contact");
    row.lastname_contact = text("lastname_contact");
    row.title_contact = text("title_contact");
    row.salutation_contact = number("salutation_contact");
    return row;
}

TKLProjectsClientsSession KLCurrentProjectsClientsSession(const TKLProjectsFilter &filter)
{
    TKLProjectsClientsSession s;
    s.seesClientsWithoutProjects = KLHasRight(QStringLiteral("{31A98B88-D103-412C-AEFE-CF38DC60BE07}"));
    if (IsWorkgroupModeActive())
        s.workgroupCondition = GetWorkgroupFilterClients(QStringLiteral("c"), KLCurrentUserNr(), filter.MasterWorkgroup_Nr);
    return s;
}

TKLProjectsStatement KLBuildClientsWithoutProjectsSQL(const TKLProjectsFilter &filter, const TKLProjectsSession &session,
                                                      const TKLProjectsClientsSession &clients)
{
    TKLProjectsStatement st;
    const bool contacts = filter.columnVisible(vtcContactname) && session.viewContacts;
    QString sql = QStringLiteral("select c.client_nr,c.info,c.clientname,c.clientid,c.active,c.securitylevel,"
                                 "c.created_workgroup_nr,c.maincontact_nr ,c.pricetable_id_nr");
    if (contacts)
        sql += QStringLiteral(",ct.firstname as firstname_contact, ct.name as lastname_contact,ct.title as "
                              "title_contact, ct.salutation as salutation_contact");
    sql += QStringLiteral(" from clients c");
    if (contacts)
        sql += QStringLiteral(" left join contacts ct on ct.contact_nr = c.maincontact_nr");
    sql += QStringLiteral(" where c.storniert is null and c.active <> 0");
    if (clients.seesClientsWithoutProjects) {
        if (session.useProjectAssignments && session.databaseType != kldbtMSAccess
            && session.databaseType != kldbtSQLite) {
            sql += QStringLiteral(" and not exists (select 1 from projects px, userprojects upx where px.client_nr = "
                                  "c.client_nr and px.storniert is null and upx.project_nr = px.project_nr and "
                                  "upx.storniert is null");
            if (!filter.has(klpoShowProjectsOfAllusers)) {
                sql += QStringLiteral(" and upx.user_nr = :kluser_nr");
                st.params.append({QStringLiteral("kluser_nr"), session.userNr});
            }
            sql += u')';
        }
    } else {
        sql += QStringLiteral(" and c.creator_nr = :kluser_nr");
        st.params.append({QStringLiteral("kluser_nr"), session.userNr});
    }
    if (!clients.workgroupCondition.isEmpty())
        sql += QStringLiteral(" and ") + clients.workgroupCondition;
    sql += QStringLiteral(" order by c.clientname");
    st.sql = sql;
    return st;
}

QString KLProjectsClientEntrySQL(const QString &client_nr, bool activeOnly, TKLBoundValues &params)
{
    params.append({QStringLiteral("client_nr"), client_nr});
    QString sql = QStringLiteral("select client_nr,clientname,clientid,active,securitylevel,pricetable_id_nr,color, info "
                                 "from clients where client_nr = :client_nr and storniert is null");
    if (activeOnly)
        sql += QStringLiteral(" and active = 1");
    return sql;
}

void KLRefreshProjectsClientRec(TProjectRec &rec, const TKLProjectsClientRow &row, const TKLProjectsNodeEnv &env)
{
    rec.clientname = row.clientname;
    rec.clientid = row.clientid;
    rec.clientactive = row.active;
    rec.clientsecuritylevel = row.securitylevel;
    rec.Color = row.color;
    rec.description = row.info;
    rec.client_pricetable_id_nr = isEmptyKey(row.pricetable_id_nr) ? env.defaultPricetable_nr : row.pricetable_id_nr;
    if (env.pricetablesActive && env.pricetableName && !rec.client_pricetable_id_nr.isEmpty())
        rec.pricetablename = env.pricetableName(rec.client_pricetable_id_nr, true);
}

QString KLProjectsNodeName(const TProjectRec &rec)
{
    switch (rec.Nodetype) {
    case ntClient: return KLBuildClientname(rec.clientname, rec.clientid);
    case ntMasterGroup: return rec.groupbytext;
    case ntUser: return rec.username;
    case ntProjectTotal: return QString();
    default: return rec.projectname;
    }
}

QString KLProjectsNodeKey(const TProjectRec &rec)
{
    if (KLIsProjectLevel(rec.Nodetype))
        return rec.project_nr;
    switch (rec.Nodetype) {
    case ntClient: return rec.client_nr;
    case ntUser: return rec.userproject_nr;
    case ntMasterGroup: return rec.groupby;
    default: return QString();
    }
}

TProjectRec KLProjectsFooterRec()
{
    TProjectRec f;
    f.Nodetype = ntProjectTotal;
    f.nodeimageindex = -1;
    return f;
}

// ---- sums

namespace {

bool billable(const TProjectRec &r)
{
    return r.Timeaccount && r.accountmode != TKLAccountMode(0);
}

int percentOf(int part, int whole)
{
    if (part < 1 || whole < 1)
        return 0;
    return int(std::trunc(double(part) / double(whole) * 100.0));
}

} // namespace

void KLRecalcProjectsFooterTotal(TVirtualNode *root, const TKLProjectsFilter &filter, const TKLProjectsNodeEnv &env)
{
    const bool showUsers = filter.has(klpoShowUsers);
    std::vector<PVirtualNode> order;
    for (PVirtualNode n = KLNextProjectNode(root, root); n; n = KLNextProjectNode(root, n))
        order.push_back(n);
    // 1. the footer
    TProjectRec *footer = nullptr;
    for (const auto &c : root->children)
        if (TProjectRec *r = KLProjectRec(c.get()); r && r->Nodetype == ntProjectTotal)
            footer = r;
    if (footer) {
        int neededUser = 0, neededTeam = 0, estUser = 0, estTeam = 0, leftTeam = 0, leftUser = 0;
        for (PVirtualNode n : order) {
            const TProjectRec *r = KLProjectRec(n);
            if (!r || !KLIsProjectLevel(r->Nodetype) || !billable(*r))
                continue;
            neededUser += r->minutesneededuser;
            neededTeam += r->MinutesNeededTeam;
            estUser += r->minutesestimateduser;
            estTeam += r->MinutesEstimatedTeam;
            leftTeam += r->MinutesLeftTeam;
            leftUser += r->MinutesLeftUser;
        }
        footer->minutesneededuser = neededUser;
        footer->MinutesNeededTeam = neededTeam;
        footer->minutesestimateduser = estUser;
        footer->MinutesEstimatedTeam = estUser > 0 && showUsers ? estUser : estTeam;
        footer->MinutesLeftTeam = leftTeam;
        footer->MinutesLeftUser = leftUser;
    }
    // 2. price tables inherited from the client and the main project
    if (env.pricetablesActive)
        for (PVirtualNode n : order) {
            TProjectRec *r = KLProjectRec(n);
            PVirtualNode parentNode = KLProjectNodeParent(root, n);
            if (!r || !KLIsProjectLevel(r->Nodetype) || r->GetPriceFrom != TKLGetPriceFromMode(4) || !parentNode)
                continue;
            TProjectRec *parent = KLProjectRec(parentNode);
            if (const TProjectRec *grand = KLProjectRec(KLProjectNodeParent(root, parentNode));
                grand && grand->Nodetype == ntClient)
                parent->client_pricetable_id_nr = grand->client_pricetable_id_nr;
            if (parent->Nodetype == ntMainProject || parent->Nodetype == ntClient)
                r->client_pricetable_id_nr = parent->client_pricetable_id_nr;
            if (parent->Nodetype == ntMainProject)
                r->parentproject_pricetable_id_nr = parent->project_pricetable_id_nr;
            if (env.effectivePricetable) {
                const QString effective = env.effectivePricetable(r->client_pricetable_id_nr,
                                                                  r->parentproject_pricetable_id_nr,
                                                                  r->project_pricetable_id_nr);
                if (effective != r->pricetable_id_nr) {
                    r->pricetable_id_nr = effective;
                    r->pricetablename = env.pricetableName ? env.pricetableName(effective, true) : QString();
                }
            }
        }
    // 3. the users' estimates
    if (showUsers) {
        for (PVirtualNode n : order) {
            TProjectRec *r = KLProjectRec(n);
            if (!r)
                continue;
            if (r->Nodetype == ntProject || r->Nodetype == ntSubProject || r->Nodetype == ntMainProject) {
                r->minutesestimateduser = 0;
                r->MinutesLeftUser = 0;
            }
        }
        for (PVirtualNode n : order) {
            TProjectRec *r = KLProjectRec(n);
            if (!r || r->Nodetype != ntUser)
                continue;
            r->MinutesLeftUser = r->minutesestimateduser > 0 ? r->minutesestimateduser - r->minutesneededuser : 0;
            for (PVirtualNode a = KLProjectNodeParent(root, n); a; a = KLProjectNodeParent(root, a)) {
                TProjectRec *ar = KLProjectRec(a);
                if (!ar || !KLIsProjectLevel(ar->Nodetype))
                    continue;
                ar->minutesestimateduser += r->minutesestimateduser;
                ar->MinutesLeftUser += r->MinutesLeftUser;
                if (ar->minutesestimateduser > 0)
                    ar->MinutesEstimatedTeam = ar->minutesestimateduser;
            }
        }
    }
    // 4. the sums of clients, groups and main projects without time booking
    const auto summing = [](const TProjectRec &r) {
        return r.Nodetype == ntClient || r.Nodetype == ntMasterGroup || (r.Nodetype == ntMainProject && !r.Timeaccount);
    };
    for (PVirtualNode n : order) {
        TProjectRec *r = KLProjectRec(n);
        if (!r || !summing(*r))
            continue;
        r->StartDate = r->StartDateOrig;
        r->EndDate = r->EndDateOrig;
        r->FlatratePrice = r->FlatratePriceMP;
        r->minutesneededuser = r->MinutesNeededTeam = r->minutesestimateduser = r->MinutesEstimatedTeam = 0;
        r->MinutesLeftUser = r->MinutesNeededWithEstimateTeam = r->MinutesLeftTeam = 0;
        r->groupbytotalcount = 0;
        r->SubProjectOrder_min = 9999;
        r->SubProjectOrder_max = 0;
    }
    for (PVirtualNode n : order) {
        TProjectRec *r = KLProjectRec(n);
        if (!r || !(r->Nodetype == ntProject || r->Nodetype == ntSubProject || r->Nodetype == ntMainProject))
            continue;
        if (!summing(*r)) {
            r->ProgressTarget = percentOf(r->MinutesNeededWithEstimateTeam, r->MinutesEstimatedTeam);
            r->MinutesLeftTeam = r->MinutesEstimatedTeam > 0 ? r->MinutesEstimatedTeam - r->MinutesNeededWithEstimateTeam : 0;
        }
        for (PVirtualNode a = KLProjectNodeParent(root, n); a; a = KLProjectNodeParent(root, a)) {
            TProjectRec *ar = KLProjectRec(a);
            if (!ar)
                continue;
            if (ar->Nodetype == ntMainProject && r->subprojectorder > 1) {
                ar->SubProjectOrder_min = std::min(ar->SubProjectOrder_min == 0 ? 9999 : ar->SubProjectOrder_min,
                                                   r->subprojectorder);
                ar->SubProjectOrder_max = std::max(ar->SubProjectOrder_max, r->subprojectorder);
            }
            if (!summing(*ar))
                continue;
            ++ar->groupbytotalcount;
            ar->FlatratePrice.value += r->FlatratePrice.value;
            if (billable(*r)) {
                ar->minutesneededuser += r->minutesneededuser;
                ar->MinutesNeededTeam += r->MinutesNeededTeam;
                ar->minutesestimateduser += r->minutesestimateduser;
                ar->MinutesEstimatedTeam += r->MinutesEstimatedTeam;
                if (r->MinutesNeededWithEstimateTeam > 0)
                    ar->MinutesNeededWithEstimateTeam += r->MinutesNeededWithEstimateTeam;
                ar->ProgressTarget = percentOf(ar->MinutesNeededWithEstimateTeam, ar->MinutesEstimatedTeam);
                ar->MinutesLeftTeam =
                    ar->MinutesEstimatedTeam > 0 ? ar->MinutesEstimatedTeam - ar->MinutesNeededWithEstimateTeam : 0;
            }
            if (r->StartDate > 0 && (ar->StartDate <= 0 || r->StartDate < ar->StartDate))
                ar->StartDate = r->StartDate;
            if (r->EndDate > 0 && r->EndDate > ar->EndDate)
                ar->EndDate = r->EndDate;
            if (showUsers && ar->minutesestimateduser > 0)
                ar->MinutesEstimatedTeam = ar->minutesestimateduser;
        }
    }
}

// ---- the notice after a slow read

QString KLProjectsSlowReadNotice(const TKLProjectsSlowRead &r)
{
    if (r.seconds <= 5 || !r.treeVisible)
        return QString();
    if (!(!r.filterSet || r.stateFilterEmpty || r.visibility == klvmAll || r.recordLimit <= 0))
        return QString();
    const QString sep = QStringLiteral("\r\n\r\n");
    QString objects = QStringLiteral("Projekte");
    if (r.counts.TotalUserCount != 0)
        objects += QStringLiteral(" (%1 ").arg(r.counts.TotalUserCount) + QStringLiteral("Projektzuordnungen") + u')';
    QStringList parts;
    parts << QStringLiteral("Eine Zeitmessung hat ergeben, dass das Einlesen der %1 %2 vergleichsweise langsam war. "
                            "(%3 Sek.)")
                 .arg(r.counts.TotalProjectCount)
                 .arg(objects)
                 .arg(r.seconds);
    parts << QStringLiteral("Um die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\n\r\n- Vergangene Projekte "
                            "die nicht mehr verwendet werden über die Archivierung von der weiteren Verarbeitung "
                            "ausschliessen.");
    if (r.counts.ClosedProjectCount > 0)
        parts << QStringLiteral("- Die abgeschlossenen %1 Projekte über den Filter \"Status\" ausblenden")
                     .arg(r.counts.ClosedProjectCount);
    if (r.visibility != klvmOwn && r.counts.TotalUserCount > 0 && r.showUsers)
        parts << QStringLiteral("- Die Mitarbeiterebene ausblenden. Über den Hauptmenüpunkt \"Ansicht->Mitarbeiterebene "
                                "anzeigen\"");
    if (r.recordLimit <= 0)
        parts << QStringLiteral("- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" reduzieren.");
    if (r.visibility != klvmOwn && !r.singleUser)
        parts << QStringLiteral("Einen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter "
                                "\"Sichtbarkeit\" nur die Ihnen zugeordneten %1 anzeigen lassen.")
                     .arg(QStringLiteral("Projekte"));
    return parts.join(sep);
}

QString KLProjectsSlowReadNoticeTitle()
{
    return QStringLiteral("Leistungsprüfung");
}

QString KLProjectsSlowReadNoticeKey()
{
    return QStringLiteral("{96AF4BFD-0936-4D28-A4F5-EB007EBE51E8}");
}

QString KLProjectsProgressObjectname(TqvKLVisibilityMode visibility, bool readingClients)
{
    if (readingClients)
        return QStringLiteral("Kunden");
    return visibility != klvmOwn ? QStringLiteral("Projektzuordnungen") : QStringLiteral("Projekte");
}

} // namespace kl
