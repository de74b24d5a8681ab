// What the project tree's commands do to the selected nodes.

#include "projecttreeselection.h"

#include "projectsnodes.h"

#include "clientrecords.h"
#include "clientuserprocs.h"
#include "dbexec.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "rights.h"
#include "klitemchanged.h"
#include "objectnames.h"
#include "pricetables.h"
#include "projectfields.h"
#include "projectops.h"
#include "projectstate.h"
#include "states.h"
#include "usercounts.h"
#include "usernames.h"
#include "userprojects.h"

#include <QLoggingCategory>

#include <cmath>

namespace kl {

Q_LOGGING_CATEGORY(klProjectTreeSelectionLog, "kl.projects.selection")

namespace r = projecttreerights;

namespace {

// Subprojects take the state of their main project (asked once per main project).
constexpr char16_t kAskSubprojectsStateKey[] = u"{8C1DA90F-4560-40DB-987D-FB3DC9281F40}";
constexpr char16_t kArchiveInfoKey[] = u"{1169928F-9C90-4BE3-8EAE-11D56BEF5DA6}";
constexpr char16_t kAskArchiveKey[] = u"{8CCEF647-E2C6-42DB-B9BA-31DE39949FDC}";
constexpr char16_t kAskUnarchiveKey[] = u"{750D7F1F-DC95-424D-8EA0-CC751862B77F}";
constexpr char16_t kAskNumberToMPKey[] = u"{D0E2A022-370A-4FCD-96E7-F51EBB767FD5}";

QString nameOf(const TProjectRec &rec)
{
    if (!rec.projectnameoriginal.isEmpty())
        return rec.projectnameoriginal;
    if (!rec.projectname.isEmpty())
        return rec.projectname;
    return rec.Nodetype == ntUser ? rec.username : rec.clientname;
}

std::optional<int> numberOf(const QString &data)
{
    bool ok = false;
    const int n = data.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A decimal text of the dispatcher ("12.5000") as an amount of ten-thousandths.
std::optional<qint64> amountOf(const QString &data)
{
    bool ok = false;
    const double d = data.trimmed().toDouble(&ok);
    return ok ? std::optional<qint64>(std::llround(d * 10000.0)) : std::nullopt;
}

// The refused nodes of a setter named in one notice.
void tellRefused(void *owner, const QString &caption, const QStringList &names)
{
    if (names.isEmpty())
        return;
    ShowMessageOwner(owner,
                     QStringLiteral("Für diese Projekte fehlt Ihnen das Recht, den Wert zu ändern; sie bleiben, wie "
                                    "sie sind:\r\r")
                         + names.join(QStringLiteral("\r")),
                     caption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
}

// The look at the tree as if the record's node had the focus: the rules ask the focused node.
TKLProjectTreeLook lookAt(const TKLProjectTreeLook &look, const TProjectRec &rec)
{
    TKLProjectTreeLook l = look;
    l.tree.focused = KLProjectsNodeFactsOf(rec);
    return l;
}

// Every record of the project (a project may show more than once, e.g. grouped by user).
void forRecsOf(TKLProjectTreeNodeHost &host, const QString &project_nr, const std::function<void(TProjectRec &)> &f)
{
    for (TProjectRec *rec : host.ProjectRecs(project_nr))
        f(*rec);
}

// The live projects below the main project, the main project itself included,
// with their persons in charge.
QList<QPair<QString, QString>> liveProjectsOfMain(const QString &main_nr)
{
    QList<QPair<QString, QString>> projects;
    if (!KLKeyUsable(main_nr, u"Projektstatus setzen", TKLKeyUse::MustBeSet))
        return projects;
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, user_nr from projects where "
                                                        "parent_project_nr = :p_main and storniert is null"),
                                         {{QStringLiteral("p_main"), main_nr}}, true);
        for (q->First(); !q->Eof(); q->Next())
            projects.append({q->Fields(0).AsString(), q->Fields(1).AsString()});
    } catch (const std::exception &) {
        projects.clear();
    }
    return projects;
}

// The end of the project's last live time entry; 0 when it has none.
TDateTime lastTillTime(const QString &project_nr)
{
    if (!KLKeyUsable(project_nr, u"Tatsächliches Ende", TKLKeyUse::MustBeSet))
        return TDateTime(0.0);
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select max(TillTime) as \"MaxTime::Datetime\" from times "
                                                        "where project_nr = :p_project and storniert is null"),
                                         {{QStringLiteral("p_project"), project_nr}}, true);
        if (!q || q->Eof() || q->Fields(0).IsNull())
            return TDateTime(0.0);
        return q->Fields(0).AsDateTime();
    } catch (const std::exception &) {
        return TDateTime(0.0);
    }
}

bool finishingState(int state)
{
    return state == 3 || state == 5 || state == 6;
}

// The state written for one project; its nodes follow, with the finished date.
bool storeState(TKLProjectTreeNodeHost &host, const QString &project_nr, const QString &incharge_nr, int state)
{
    if (!SetProjectState(host.Owner(), project_nr, state, incharge_nr))
        return false;
    TDateTime finished(0.0);
    const bool finishing = finishingState(state);
    if (finishing) {
        finished = lastTillTime(project_nr);
        if (finished.days() > 0)
            SetProjectDateFinished(project_nr, finished);
    }
    forRecsOf(host, project_nr, [&](TProjectRec &rec) {
        rec.projectstate = quint8(state);
        if (finishing)
            rec.DateFinished = finished;
    });
    host.Broadcast(project_nr);
    return true;
}

QString inChargeNameOf(const QString &user_nr)
{
    return IsGUIDSet(user_nr) ? KLGetUsernameCached(user_nr, true) : QString();
}

// One setter of the table: the nodes it takes, the store routine and what the record takes.
struct TSetter {
    bool projects = true;   // project-level nodes
    bool clients = false;
    bool users = false;
    std::function<bool(const TProjectRec &rec)> store;
    std::function<void(TProjectRec &rec)> update;
    bool recalcFooter = false;
    bool broadcast = false;   // the other open trees read the project again
};

// Runs the setter over the selection; the number of nodes that took the value.
int runSetter(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, const TKLProjectTreeCommandCall &call,
              const TSetter &setter)
{
    int changed = 0;
    QStringList refused;
    QSet<QString> done;
    for (TProjectRec *rec : host.SelectedRecs()) {
        const bool kindTaken = (setter.projects && KLIsProjectLevel(rec->Nodetype))
                               || (setter.clients && rec->Nodetype == ntClient)
                               || (setter.users && rec->Nodetype == ntUser);
        if (!kindTaken)
            continue;
        if (!KLProjectTreeSetterAllowed(call.command, *rec, look, call.data)) {
            refused << u'"' + nameOf(*rec) + u'"';
            continue;
        }
        // a project shown twice is stored once
        const QString key = rec->Nodetype == ntClient ? rec->client_nr
                            : rec->Nodetype == ntUser ? rec->userproject_nr
                                                      : rec->project_nr;
        if (done.contains(key.toUpper()))
            continue;
        done.insert(key.toUpper());
        if (!setter.store(*rec))
            continue;
        ++changed;
        if (KLIsProjectLevel(rec->Nodetype)) {
            const QString project = rec->project_nr;
            forRecsOf(host, project, setter.update);
            if (setter.broadcast)
                host.Broadcast(project);
        } else {
            setter.update(*rec);
        }
    }
    if (changed > 0) {
        if (setter.recalcFooter)
            host.RecalcFooter();
        host.Repaint();
    }
    tellRefused(host.Owner(), QStringLiteral("Wert setzen"), refused);
    return changed;
}

QString projecttypeName(const QString &projecttype_nr, int &icon)
{
    icon = -1;
    if (!IsGUIDSet(projecttype_nr) || !KLKeyUsable(projecttype_nr, u"Projekttyp"))
        return QString();
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select typename, icon from projecttypes where "
                                                        "projecttype_nr = :p_type"),
                                         {{QStringLiteral("p_type"), projecttype_nr}}, true);
        if (!q || q->Eof())
            return QString();
        icon = q->Fields(1).AsInteger();
        return q->Fields(0).AsString();
    } catch (const std::exception &) {
        return QString();
    }
}

using TKeyStore = bool (*)(const QString &row_nr, const QString &key);

// A setter of a key (a text that is no GUID key sets nothing): the project's
// store routine and, for client nodes, the client's (none: projects only);
// the key's name for the record, looked up once.
std::optional<TSetter> keySetter(const QString &key, TKeyStore projectStore, TKeyStore clientStore,
                                 const std::function<QString(const QString &key)> &nameOfKey,
                                 const std::function<void(TProjectRec &, const QString &key, const QString &name)> &update)
{
    if (!KLIsGuidKeyText(key))
        return std::nullopt;
    TSetter s;
    s.clients = clientStore != nullptr;
    s.store = [key, projectStore, clientStore](const TProjectRec &rec) {
        return rec.Nodetype == ntClient ? clientStore && clientStore(rec.client_nr, key)
                                        : projectStore(rec.project_nr, key);
    };
    const QString name = nameOfKey(key);
    s.update = [key, name, update](TProjectRec &rec) { update(rec, key, name); };
    return s;
}

// The table of the setters (commands of the selection other than state and archive).
std::optional<TSetter> setterOf(TKLProjectTreeNodeHost &host, const TKLProjectTreeCommandCall &call)
{
    const QString data = call.data.trimmed();
    const std::optional<int> n = numberOf(data);
    TSetter s;
    const auto number = [&](bool (*store)(const QString &, int), auto field) -> std::optional<TSetter> {
        if (!n)
            return std::nullopt;
        const int value = *n;
        s.store = [store, value](const TProjectRec &rec) { return store(rec.project_nr, value); };
        s.update = [field, value](TProjectRec &rec) { field(rec, value); };
        return s;
    };
    switch (call.command) {
    case pmcprSetPriority:
        if (!n || !EnumInRange<TKLPriority>(*n))
            return std::nullopt;
        return number(&SetProjectPriority, [](TProjectRec &r, int v) { r.priority = TKLPriority(v); });
    case pmcprSetAccountmode:
        if (!n || !EnumInRange<TKLAccountMode>(*n))
            return std::nullopt;
        return number(&SetProjectAccountmode, [](TProjectRec &r, int v) { r.accountmode = TKLAccountMode(v); });
    case pmcprSetEscalationState:
        if (!n || !EnumInRange<TKLEscalationstate>(*n))
            return std::nullopt;
        return number(&SetProjectEscalationstate,
                      [](TProjectRec &r, int v) { r.escalationstate = TKLEscalationstate(v); });
    case pmcprSetSecurityLevel:
        return number(&SetProjectSecuritylevel, [](TProjectRec &r, int v) { r.Securitylevel = v; });
    case pmcprSetBillingUnit:
        return number(&SetProjectBillingunit, [](TProjectRec &r, int v) { r.BillingUnit = uint32_t(std::max(v, 0)); });
    case pmcprSetProgress: {
        if (!n)
            return std::nullopt;
        const int value = std::clamp(*n, 0, 100);
        void *owner = host.Owner();
        s.store = [owner, value](const TProjectRec &rec) { return SetProjectProgress(owner, rec.project_nr, value); };
        s.update = [value](TProjectRec &rec) { rec.progress = value; };
        s.broadcast = true;
        return s;
    }
    case pmcprSetProjectnumberToMP: {
        // the number of the focused node's main project
        const TProjectRec *focused = host.FocusedRec();
        if (!focused)
            return std::nullopt;
        const QString number = focused->parentprojectnumber;
        s.store = [number](const TProjectRec &rec) {
            return rec.Nodetype != ntMainProject && SetProjectNumber(rec.project_nr, number);
        };
        s.update = [number](TProjectRec &rec) { rec.projectnumber = number; };
        return s;
    }
    case pmcprSetUserInCharge:
        return keySetter(data, &SetProjectInCharge, nullptr, inChargeNameOf,
                         [](TProjectRec &rec, const QString &key, const QString &name) {
                             rec.incharge_nr = key;
                             rec.username_incharge = name;
                         });
    case pmcprSetMaincontact:
        return keySetter(
            data, &SetProjectMainContact, &SetClientMainContact,
            [](const QString &key) { return IsGUIDSet(key) ? KLGetContactnameShort(key) : QString(); },
            [](TProjectRec &rec, const QString &key, const QString &name) {
                rec.maincontact_nr = key;
                rec.contactname = name;
            });
    case pmcprSetMainWorkgroup:
        return keySetter(data, &SetProjectCreatedWorkgroup, &SetClientCreatedWorkgroup,
                         [](const QString &key) { return IsGUIDSet(key) ? KLGetWorkgroupname(key) : QString(); },
                         [](TProjectRec &rec, const QString &key, const QString &name) {
                             const bool client = rec.Nodetype == ntClient;
                             (client ? rec.client_mainworkgroup_nr : rec.mainworkgroup_nr) = key;
                             (client ? rec.client_mainworkgroupname : rec.mainworkgroupname) = name;
                         });
    case pmcprSetPricetable: {
        std::optional<TSetter> table = keySetter(
            data, &SetProjectPricetable, &SetClientPricetable, [](const QString &) { return QString(); },
            [](TProjectRec &rec, const QString &key, const QString &) {
                if (rec.Nodetype == ntClient) {
                    rec.client_pricetable_id_nr = key;
                } else {
                    // a main project's own table is its subprojects' parent table too
                    if (KLSameKey(rec.parentproject_pricetable_id_nr, rec.project_pricetable_id_nr))
                        rec.parentproject_pricetable_id_nr = key;
                    rec.project_pricetable_id_nr = key;
                }
                QString effective;
                GetPricetableNrFromKeys(rec.client_pricetable_id_nr, rec.parentproject_pricetable_id_nr,
                                        rec.project_pricetable_id_nr, effective);
                rec.pricetable_id_nr = effective;
                GetPricetableName(effective, true, rec.pricetablename, Now());
            });
        if (table)
            table->recalcFooter = true;
        return table;
    }
    case pmcprSetProjecttype: {
        std::optional<TSetter> type = keySetter(data, &SetProjectProjecttype, nullptr,
                                                [](const QString &) { return QString(); },
                                                [](TProjectRec &rec, const QString &key, const QString &) {
                                                    int icon = -1;
                                                    rec.projecttype_nr = key;
                                                    rec.projecttypename = projecttypeName(key, icon);
                                                    rec.nodeimageindex = icon;
                                                });
        if (type)
            type->broadcast = true;
        return type;
    }
    case pmcprSetPricegroup: {
        if (!KLIsGuidKeyText(data))
            return std::nullopt;
        QString name;
        GetPricegroupName(data, false, name);
        s.projects = false;
        s.users = true;
        s.recalcFooter = true;
        s.store = [data](const TProjectRec &rec) { return SetUserProjectPricegroup(rec.userproject_nr, data); };
        s.update = [data, name](TProjectRec &rec) {
            rec.user_pricegroup_nr = data;
            rec.user_pricegroupname = name;
        };
        return s;
    }
    case pmcprSetPricePerBillingUnit: {
        const std::optional<qint64> amount = amountOf(data);
        if (!amount)
            return std::nullopt;
        const qint64 value = *amount;
        s.store = [value](const TProjectRec &rec) { return SetProjectPricePerBillingunit(rec.project_nr, value); };
        s.update = [value](TProjectRec &rec) { rec.PricePerBillingUnit = TKLCurrency{value}; };
        return s;
    }
    case pmcprSetFlatrate: {
        const std::optional<qint64> amount = amountOf(data);
        if (!amount)
            return std::nullopt;
        const qint64 value = *amount;
        s.recalcFooter = true;
        s.store = [value](const TProjectRec &rec) { return SetProjectFlatratePrice(rec.project_nr, value); };
        s.update = [value](TProjectRec &rec) {
            rec.FlatratePrice = TKLCurrency{value};
            if (rec.Nodetype == ntMainProject)
                rec.FlatratePriceMP = TKLCurrency{value};
        };
        return s;
    }
    default:
        return std::nullopt;
    }
}

// The question before the sub-projects take the number of their main project.
bool askNumberToMP(TKLProjectTreeNodeHost &host)
{
    const TProjectRec *focused = host.FocusedRec();
    if (!focused)
        return false;
    const int count = int(host.SelectedRecs().size());
    return AskYesNoQuestion(host.Owner(),
                            QStringLiteral("Wollen Sie wirklich die Projektnummern von %1 Unterprojekten auf \"%2\" "
                                           "setzen?")
                                .arg(count)
                                .arg(focused->parentprojectnumber),
                            QStringLiteral("Projektnummer setzen"), TMsgDlgType::mtConfirmation,
                            QStringLiteral("icoQuestion"), mrYes, QString::fromUtf16(kAskNumberToMPKey));
}

// Runs the step of a deletion for each of count rows with the tree's progress:
// from the 101st row deleted on, every tenth one looks for Escape, which ends
// the run after it. Afterwards the kept node takes the focus, the footer and
// the status follow.
void runDeletion(TKLProjectTreeNodeHost &host, int count, const std::function<bool(int row)> &step)
{
    int done = 0;
    int position = 0;
    host.Progress(rpStart, 0, count);
    while (position < count) {
        host.Progress(rpProgress, position + 1, count);
        if (step(position++) && ++done > 100 && done % 10 == 0 && host.EscapePressed())
            break;
    }
    host.Progress(rpFinished, position, count);
    host.FocusKept();
    host.RecalcFooter();
    host.DisplayStatus();
    host.AfterDelete();
}

// A selected project-level node as it was when the command began.
struct TSelectedProject {
    QString project_nr, parent_nr, incharge_nr, name;
    TProjectNodeType type = ntProject;
    bool allowed = false;   // the command's rule for the node
};

std::vector<TSelectedProject> selectedProjects(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look,
                                               TqvKLTreeProjectsPopupmenuCommand command)
{
    std::vector<TSelectedProject> rows;
    for (const TProjectRec *rec : host.SelectedRecs())
        if (KLIsProjectLevel(rec->Nodetype))
            rows.push_back({rec->project_nr, rec->parent_project_nr, rec->incharge_nr, nameOf(*rec), rec->Nodetype,
                            KLProjectTreeSetterAllowed(command, *rec, look)});
    return rows;
}

int selectedProjectCount(TKLProjectTreeNodeHost &host)
{
    int n = 0;
    for (const TProjectRec *rec : host.SelectedRecs())
        if (KLIsProjectLevel(rec->Nodetype))
            ++n;
    return n;
}

} // namespace

// ---- the host's defaults

bool TKLProjectTreeNodeHost::DeleteProjectInDB(const QString &project_nr)
{
    return DeleteProject(project_nr, true);
}

bool TKLProjectTreeNodeHost::EscapePressed()
{
    const std::shared_ptr<DesktopHost> desktop = CurrentDesktopHost();
    return desktop && desktop->isEscapeDown();
}

void TKLProjectTreeNodeHost::Broadcast(const QString &project_nr)
{
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project_nr);
}

// ---- the rule per node

bool KLProjectTreeSetterAllowed(TqvKLTreeProjectsPopupmenuCommand command, const TProjectRec &rec,
                                const TKLProjectTreeLook &look, const QString &data)
{
    const TKLProjectTreeLook l = lookAt(look, rec);
    const TKLProjectsTreeState &t = l.tree;
    if (!KLProjectTreeCheckEnabled(command, QString(), l))
        return false;
    if (t.readOnly || t.has(klopActionDisabledEdit) || t.filter.Displaymode == kldmprAssignProjects)
        return false;
    const TKLProjectTreeRights &rt = l.rights;
    const bool project = KLIsProjectLevel(rec.Nodetype);
    const bool client = rec.Nodetype == ntClient;
    const bool user = rec.Nodetype == ntUser;
    const bool edit = rt.has(r::ProjectEdit);
    const bool clientEdit = rt.has(r::ClientEdit);
    switch (command) {
    case pmcprSetProjectState:
        return project && edit && rt.has(r::StateChange) && rec.archived.days() == 0.0;
    case pmcprSetProgress:
        return project && edit && rt.has(r::ProgressChange);
    case pmcprSetArchived:
        return project && edit && rt.has(r::Archive);
    case pmcprSetUserInCharge:
        return project && edit && rt.has(r::InChargeAssign);
    case pmcprSetMainWorkgroup:
        return rt.has(r::AssignWorkgroups) && ((project && edit) || (client && clientEdit));
    case pmcprSetPricetable:
        return rt.has(r::PricetableView) && ((project && edit) || (client && clientEdit));
    case pmcprSetMaincontact:
        return (project && edit) || (client && clientEdit);
    case pmcprSetPricegroup:
        return user && edit;
    case pmcprSetSecurityLevel: {
        const std::optional<int> level = numberOf(data);
        return project && edit && (!level || (*level >= 0 && *level <= l.ownSecurityLevel));
    }
    case pmcprSetProjectnumberToMP:
        return (rec.Nodetype == ntProject || rec.Nodetype == ntSubProject) && edit;
    case pmcprSetPriority:
    case pmcprSetAccountmode:
    case pmcprSetEscalationState:
    case pmcprSetBillingUnit:
    case pmcprSetProjecttype:
    case pmcprSetPricePerBillingUnit:
    case pmcprSetFlatrate:
        return project && edit;
    default:
        return false;
    }
}

// ---- state and archive

int KLProjectTreeSetProjectstateOfSelected(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, int state)
{
    // the selection as it is now: the records change while the states are stored
    const std::vector<TSelectedProject> rows = selectedProjects(host, look, pmcprSetProjectState);
    const int projects = int(rows.size());
    int changed = 0;
    QStringList refused;
    for (const TSelectedProject &row : rows) {
        if (!row.allowed) {
            refused << u'"' + row.name + u'"';
            continue;
        }
        if (row.type != ntMainProject) {
            changed += storeState(host, row.project_nr, row.incharge_nr, state) ? 1 : 0;
            continue;
        }
        QString question;
        if (projects > 1)
            question = QStringLiteral("Hauptprojekt") + QStringLiteral(": %1\r\r").arg(row.name);
        question += QStringLiteral("Wollen Sie den Projektstatus der Unterprojekte ebenfalls auf\r\n\r\n\"%1\"\r\n\r\n"
                                   "setzen?")
                        .arg(KLGetProjectstateText(quint32(state), true));
        if (!AskYesNoQuestion(host.Owner(), question, QStringLiteral("Projektstatus setzen"),
                              TMsgDlgType::mtConfirmation, QStringLiteral("icoQuestion"), mrYes,
                              QString::fromUtf16(kAskSubprojectsStateKey))) {
            changed += storeState(host, row.project_nr, row.incharge_nr, state) ? 1 : 0;
            continue;
        }
        for (const auto &[project_nr, incharge_nr] : liveProjectsOfMain(row.project_nr)) {
            // a subproject the view shows is asked by its own rule
            bool allowed = true;
            for (const TProjectRec *rec : host.ProjectRecs(project_nr))
                allowed = allowed && KLProjectTreeSetterAllowed(pmcprSetProjectState, *rec, look);
            if (!allowed) {
                const std::vector<TProjectRec *> recs = host.ProjectRecs(project_nr);
                refused << u'"' + (recs.empty() ? project_nr : nameOf(*recs.front())) + u'"';
                continue;
            }
            changed += storeState(host, project_nr, incharge_nr, state) ? 1 : 0;
        }
    }
    if (changed > 0)
        host.Repaint();
    tellRefused(host.Owner(), QStringLiteral("Projektstatus setzen"), refused);
    return changed;
}

int KLProjectTreeSetArchivedOfSelected(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, TDateTime date)
{
    if (!look.rights.has(r::Archive))
        return 0;
    const int count = selectedProjectCount(host);
    if (count == 0)
        return 0;
    const bool archiving = date.days() != 0.0;
    if (archiving) {
        TNotification info;
        info.caption = QStringLiteral("Programmhinweis");
        info.type = TMsgDlgType::mtInformation;
        info.icon = QStringLiteral("icoInfo");
        info.owner = host.Owner();
        info.dontAskAgainKey = QString::fromUtf16(kArchiveInfoKey);
        info.text = QStringLiteral("Das Projektarchiv ermöglicht es Ihnen, Ihre fertiggestellten Projekte aus der "
                                "weiteren Verarbeitung auszublenden. Diese Projekte können Sie jederzeit wieder im "
                                "Projektmanager über den Projektstatusfilter \"Archivierte Projekte\" sichtbar machen "
                                "und ggf. wieder erneut bearbeiten.\r\rWICHTIG: Archivierte Projekte fließen nicht "
                                "mehr in die Auswertung mit ein!");
        Notify(info);
        if (!AskYesNoQuestion(host.Owner(),
                              QStringLiteral("Wollen Sie wirklich die %1 ausgewählten Projekte archivieren?").arg(count),
                              QStringLiteral("Projekt archivieren"), TMsgDlgType::mtConfirmation,
                              QStringLiteral("icoQuestion"), mrYes, QString::fromUtf16(kAskArchiveKey)))
            return 0;
    } else if (!AskYesNoQuestion(host.Owner(),
                                 QStringLiteral("Wollen Sie wirklich die Archivierung der %1 ausgewählten Projekte "
                                                "aufheben?")
                                     .arg(count),
                                 QStringLiteral("Archivierung aufheben"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoQuestion"), mrYes, QString::fromUtf16(kAskUnarchiveKey))) {
        return 0;
    }
    int changed = 0;
    QStringList refused;
    for (const TSelectedProject &row : selectedProjects(host, look, pmcprSetArchived)) {
        if (!row.allowed) {
            refused << u'"' + row.name + u'"';
            continue;
        }
        if (!ArchiveProject(row.project_nr, row.type == ntSubProject, row.parent_nr, date))
            continue;
        ++changed;
        forRecsOf(host, row.project_nr, [date](TProjectRec &rec) { rec.archived = date; });
        for (TProjectRec *child : host.ProjectChildRecs(row.project_nr))
            child->archived = date;
        host.Broadcast(row.project_nr);
    }
    if (changed > 0)
        host.Repaint();
    tellRefused(host.Owner(), archiving ? QStringLiteral("Projekt archivieren") : QStringLiteral("Archivierung aufheben"),
                refused);
    return changed;
}

bool KLProjectTreeSetOnSelection(TKLProjectTreeCommandHost &base, const TKLProjectTreeCommandCall &call)
{
    auto *host = dynamic_cast<TKLProjectTreeNodeHost *>(&base);
    if (!host) {
        qCInfo(klProjectTreeSelectionLog) << "command" << int(call.command) << "not run: the tree gives no records";
        return false;
    }
    const TKLProjectTreeLook look = host->Look();
    switch (call.command) {
    case pmcprSetProjectState: {
        const std::optional<int> state = numberOf(call.data);
        return state && *state >= 0 && KLProjectTreeSetProjectstateOfSelected(*host, look, *state) > 0;
    }
    case pmcprSetArchived: {
        // empty data takes the projects out of the archive; a text that is no date archives them now
        TDateTime date(0.0);
        if (!call.data.trimmed().isEmpty()) {
            bool ok = false;
            const double days = call.data.trimmed().toDouble(&ok);
            date = ok ? TDateTime(days) : Now();
        }
        return KLProjectTreeSetArchivedOfSelected(*host, look, date) > 0;
    }
    case pmcprSetProjectnumberToMP:
        if (!askNumberToMP(*host))
            return false;
        break;
    default:
        break;
    }
    const std::optional<TSetter> setter = setterOf(*host, call);
    if (!setter) {
        qCInfo(klProjectTreeSelectionLog) << "command" << int(call.command) << "not run: no value in" << call.data;
        return false;
    }
    return runSetter(*host, look, call, *setter) > 0;
}

// ---- deleting

QString KLProjectTreeDeleteQuestion(int count, const QString &projectname)
{
    return count == 1 ? QStringLiteral("Wollen Sie das Projekt \"%1\" wirklich löschen?").arg(projectname)
                      : QStringLiteral("Wollen Sie die %1 Projekte wirklich löschen?").arg(count);
}

QString KLProjectTreeDeleteUsersQuestion(int count, const QString &username)
{
    return count == 1
               ? QStringLiteral("Wollen Sie den Mitarbeiter \"%1\" wirklich aus dem Projekt entfernen?").arg(username)
               : QStringLiteral("Wollen Sie die %1 Mitarbeiter wirklich aus dem Projekt entfernen?").arg(count);
}

QString KLProjectTreeNotDeletedText(const QStringList &lines)
{
    return QStringLiteral("Diese Projekte wurden nicht gelöscht:\r\r") + lines.join(QStringLiteral("\r"));
}

bool KLProjectTreeDeleteSelected(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, bool ask)
{
    const std::vector<TSelectedProject> rows = selectedProjects(host, look, pmcprDelete);
    const int count = int(rows.size());
    if (count == 0)
        return false;
    if (ask) {
        const TProjectRec *focused = host.FocusedRec();
        const QString name = focused && KLIsProjectLevel(focused->Nodetype) ? nameOf(*focused) : rows.front().name;
        if (!AskYesNoQuestion(host.Owner(), KLProjectTreeDeleteQuestion(count, name), QStringLiteral("Projekt löschen"),
                              TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrNo))
            return false;
    }
    if (!KLConfirmDeleteByCode(host.Owner(), QStringLiteral("das Projekt")))
        return false;
    if (const std::vector<TProjectRec *> last = host.ProjectRecs(rows.back().project_nr); !last.empty())
        host.KeepNextSibling(*last.front());
    const QString master = look.tree.filter.MasterParentProject_Nr;
    const bool mayDeleteOthers = look.rights.has(r::DeleteOthers);
    QStringList refused;
    bool result = false;
    runDeletion(host, count, [&](int i) {
        const TSelectedProject &row = rows[std::size_t(i)];
        // a subproject whose main project went before it has gone along
        if (host.ProjectRecs(row.project_nr).empty())
            return false;
        if (KLSameSetKey(row.project_nr, master)) {
            refused << QStringLiteral("\"%1\" (das Hauptprojekt der Ansicht)").arg(row.name);
            return false;
        }
        if (!KLSameSetKey(row.incharge_nr, look.currentUser_nr) && !mayDeleteOthers) {
            refused << QStringLiteral("\"%1\" (Projekt eines anderen Verantwortlichen)").arg(row.name);
            return false;
        }
        host.CountDeleted(row.type);
        result = host.DeleteProjectInDB(row.project_nr);
        if (!result) {
            refused << (look.rights.has(r::ProjectDelete)
                            ? QStringLiteral("\"%1\" (konnte nicht gelöscht werden)").arg(row.name)
                            : QStringLiteral("\"%1\" (kein Recht \"Projekt löschen\")").arg(row.name));
            return false;
        }
        // the broadcast of the deletion may have taken the node already
        host.RemoveProjectNodes(row.project_nr);
        return true;
    });
    if (!refused.isEmpty())
        ShowMessageOwner(host.Owner(), KLProjectTreeNotDeletedText(refused), QStringLiteral("Projekt löschen"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
    return result;
}

bool KLProjectTreeDeleteUserProjectByNrInDB(const QString &userproject_nr)
{
    if (!KLKeyUsable(userproject_nr, u"Mitarbeiter aus Projekt entfernen", TKLKeyUse::MustBeSet))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update userprojects set storniert = :now , LastChange = :utcnow where "
                                            "userproject_nr = ? and storniert is null"),
                             {userproject_nr}, true);
}

bool KLProjectTreeDeleteSelectedUsers(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, bool ask)
{
    std::vector<TProjectRec *> users;
    for (TProjectRec *rec : host.SelectedRecs())
        if (rec->Nodetype == ntUser && rec->storniertuser.days() == 0.0)
            users.push_back(rec);
    const int count = int(users.size());
    if (count == 0)
        return false;
    if (ask && !AskYesNoQuestion(host.Owner(), KLProjectTreeDeleteUsersQuestion(count, users.front()->username),
                                 QStringLiteral("Mitarbeiter aus Projekt entfernen"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrNo))
        return false;
    host.KeepNextSibling(*users.back());
    bool result = false;
    runDeletion(host, count, [&](int i) {
        TProjectRec *rec = users[std::size_t(i)];
        // the rule of the command for this user's node: his own assignment or a team project
        if (!KLProjectTreeCheckEnabled(pmcprDeleteUser, rec->userproject_nr, lookAt(look, *rec)))
            return false;
        result = KLProjectTreeDeleteUserProjectByNrInDB(rec->userproject_nr);
        if (result)
            rec->storniertuser = Now();
        return result;
    });
    return result;
}

bool KLProjectTreeDeleteClientByNrInDB(const QString &client_nr)
{
    if (!KLKeyUsable(client_nr, u"Kunde löschen", TKLKeyUse::MustBeSet)
        || !KLHasRight(QString::fromUtf16(r::ClientDelete)))
        return false;
    return CancelClientCascade(client_nr);
}

// ---- comment, colour and assignments

KL_DEFINE_SLOT(KLProjectTreeSelectionDialogsHook)

bool KLProjectTreeAskAndStore(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call)
{
    const TKLProjectTreeLook look = host.Look();
    const QString project = look.selectedProject_nr();
    if (!KLKeyUsable(project, u"Projekt ändern", TKLKeyUse::MustBeSet) || !look.rights.has(r::ProjectEdit)
        || look.tree.readOnly)
        return false;
    if (call.command == pmcprSetComment) {
        QString comment = call.data;
        TTextQuery q;
        q.caption = QStringLiteral("Kommentar");
        q.label = QStringLiteral("Beschreibung");
        q.owner = host.Owner();
        if (!CurrentNotifier()->askText(q, comment))
            return false;
        return KLDBExecSQLValues(QStringLiteral("update projects set comment = ?, LastChange = :utcnow, "
                                                "LastChangeBy_Nr = :kluser_nr where project_nr = ?"),
                                 {comment, project}, true);
    }
    if (call.command == pmcprSetColor) {
        const TKLProjectTreeSelectionDialogs dialogs = KLProjectTreeSelectionDialogsHook().get();
        auto *nodes = dynamic_cast<TKLProjectTreeNodeHost *>(&host);
        TProjectRec *focused = nodes ? nodes->FocusedRec() : nullptr;
        TKLNodeColor color = focused ? focused->Color : 0;
        if (!dialogs.PickColor || !dialogs.PickColor(host.Owner(), color))
            return false;
        if (!KLDBExecSQLValues(QStringLiteral("update projects set color = ?, LastChange = :utcnow, "
                                              "LastChangeBy_Nr = :kluser_nr where project_nr = ?"),
                               {color, project}, true))
            return false;
        if (nodes)
            forRecsOf(*nodes, project, [color](TProjectRec &rec) { rec.Color = color; });
        return true;
    }
    return false;
}

bool KLProjectTreeAssignments(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call)
{
    const TKLProjectTreeLook look = host.Look();
    const TKLProjectTreeSelectionDialogs dialogs = KLProjectTreeSelectionDialogsHook().get();
    switch (call.command) {
    case pmcprDeleteUser: {
        auto *nodes = dynamic_cast<TKLProjectTreeNodeHost *>(&host);
        return nodes && KLProjectTreeDeleteSelectedUsers(*nodes, look, true);
    }
    case pmcprAssignUser: {
        const QString project = look.selectedProject_nr();
        QString user;
        if (!IsGUIDSet(project))
            return false;
        const bool picked = dialogs.PickUser
                                ? dialogs.PickUser(host.Owner(), project, user)
                                : ShowUserPicker(host.Owner(), user, QString(), QStringLiteral("Mitarbeiter zuordnen"),
                                                 QStringLiteral("Welcher Mitarbeiter soll dem Projekt zugeordnet "
                                                                "werden?"));
        if (!picked || !KLKeyUsable(user, u"Mitarbeiter zuordnen", TKLKeyUse::MustBeSet))
            return false;
        if (AssignUserToProject(host.Owner(), project, user).isEmpty())
            return false;
        host.Read(project);
        return true;
    }
    case pmcprAssignClient: {
        // a main project without client: it and its subprojects go to the client
        const TKLProjectsNodeFacts &node = look.node();
        if (!node.isProject() || !KLSameKey(node.project_nr, node.parent_project_nr) || IsGUIDSet(node.client_nr)
            || !look.rights.has(r::ProjectEdit) || look.tree.readOnly)
            return false;
        QString client;
        if (!dialogs.PickClient || !dialogs.PickClient(host.Owner(), client)
            || !KLKeyUsable(client, u"Einem Kunden zuordnen", TKLKeyUse::MustBeSet))
            return false;
        return MoveProjectToParent(host.Owner(), node.project_nr, node.project_nr, client);
    }
    default:
        return false;
    }
}

bool KLProjectTreeOtherCommand(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call)
{
    auto *nodes = dynamic_cast<TKLProjectTreeNodeHost *>(&host);
    if (!nodes)
        return false;
    switch (call.command) {
    case pmcprExportToExcel: {
        QString file;
        if (!nodes->ExportList(exExcel, file))
            return false;
        // the workbook opens with the user's program
        if (!file.isEmpty())
            ShellOpenTarget(file);
        return true;
    }
    case pmcprSendStatusReportByEmail:
        return nodes->SendEmailReport(call.key);
    case pmcprReminderAdd: {
        // on the focused node: a user, a client or a project
        const TKLProjectTreeLook look = host.Look();
        const TKLProjectsNodeFacts &node = look.node();
        if (!node.exists)
            return false;
        const TKLProjectTreeSelectionDialogs dialogs = KLProjectTreeSelectionDialogsHook().get();
        if (!dialogs.AddReminder) {
            qCInfo(klProjectTreeSelectionLog) << "command" << int(call.command) << "not run: no reminder dialog";
            return false;
        }
        if (node.isUser())
            return dialogs.AddReminder(host.Owner(), node.username, QStringLiteral("users"), node.user_nr);
        if (node.isClient())
            return dialogs.AddReminder(host.Owner(), node.clientname, QStringLiteral("clients"), node.client_nr);
        return dialogs.AddReminder(host.Owner(), node.projectname, QStringLiteral("projects"), node.project_nr);
    }
    default:
        return false;
    }
}

void KLInstallProjectTreeSelectionServices(TKLProjectTreeCommandServices &services)
{
    services.Other = &KLProjectTreeOtherCommand;
    services.SetOnSelection = &KLProjectTreeSetOnSelection;
    services.AskAndStore = &KLProjectTreeAskAndStore;
    services.Assignments = &KLProjectTreeAssignments;
    services.DeleteClient = &KLProjectTreeDeleteClientByNrInDB;
}

} // namespace kl
