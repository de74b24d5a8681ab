// The commands of the project tree: the dispatcher and the view-setting commands.

#include "projecttreecommandsrun.h"
#include "kl_hook.h"

#include "projecttreeselection.h"

#include "contacttexts.h"
#include "dbexec.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "kl_notifier.h"
#include "klitemchanged.h"
#include "kl_sysutils.h"
#include "lookups.h"
#include "projectcopy.h"
#include "projectfields.h"
#include "numberseries.h"
#include "projecttotals.h"
#include "runningentry.h"
#include "states.h"
#include "timestampscommandsrun.h"
#include "usercounts.h"
#include "userprojects.h"
#include "timetexts.h"
#include "userfieldcaptions.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <algorithm>
#include <iterator>
#include <limits>

namespace kl {

// Three cases log here at info level, with the command's enum number: an unset hook, a key text
// that is no key, and a command that is not enabled. A click that seems to do nothing can be
// traced this way. A refusal because the tree is reading, or by BeforeCommand, leaves no line.
Q_LOGGING_CATEGORY(klProjectTreeCommandsLog, "kl.projects.commands")

namespace {

// Runs a hook of the dispatcher; unset, the command does nothing (logged).
bool callHook(const TKLProjectTreeCommandHook &hook, const char *name, TKLProjectTreeCommandHost &host,
              const TKLProjectTreeCommandCall &call)
{
    // The false returned for an unset hook looks the same to the dispatcher as a hook that ran and
    // failed, so the tree is repainted and not read again.
    if (!hook) {
        qCInfo(klProjectTreeCommandsLog) << "command" << int(call.command) << "not run: no" << name;
        return false;
    }
    return hook(host, call);
}

// The groupings of the commands pmcprGroupByNone and pmcprGroupByProjecttype ..
// pmcprGroupByPricetable, in command order.
constexpr TqvKLTreeProjectsGroupBy kGroupByOfCommand[] = {
    klgbprProjecttype, klgbprUserInCharge, klgbprUser,     klgbprStatus,      klgbprProgress,
    klgbprProgress_target, klgbprStartDate, klgbprEndDate, klgbprPriority,    klgbprAccountmode,
    klgbprSecuritylevel,   klgbprWorkgroup, klgbprEscalationstate, klgbprPricetable};
// This compares the number of entries with the number of commands, not their order.
// KLProjectTreeGroupByOfCommand indexes the table by distance from pmcprGroupByProjecttype, so a
// command inserted in the middle of the enum needs its grouping at the same place here; two
// swapped entries still compile and group by the wrong field.
static_assert(std::size(kGroupByOfCommand) == pmcprGroupByPricetable - pmcprGroupByProjecttype + 1);

// The number in the text; none for an empty text or one that is no number.
std::optional<int> numberIn(const QString &text)
{
    // toInt reads the whole trimmed text as a decimal int: " 12 " gives 12, while "", "1.5", "12a"
    // and a value too large for int give none. The callers choose their own fallback, so an
    // unreadable text and a typed 0 can be told apart here.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Serves the chart options and the priority filter, where the same menu item switches a member on
// and off. Two calls with the same member restore the set.
template <typename Set, typename Member>
void flip(Set &set, Member member)
{
    if (set.contains(member))
        set.exclude(member);
    else
        set.include(member);
}

// These commands change no setting; they end in host.OpenToolbarMenu. pmcprGroupByOpenPopupmenu is
// listed although it closes the grouping range, because KLProjectTreeViewCommand leaves it out of
// its grouping branch and lets it fall through to this test.
bool isOpenMenuCommand(TqvKLTreeProjectsPopupmenuCommand command)
{
    switch (command) {
    case pmcprFilterRecordLimitOpenPopupMenu:
    case pmcprShowChartOpenPopupmenu:
    case pmcprFilterStatusOpenPopupmenu:
    case pmcprFilterPriorityOpenPopupMenu:
    case pmcprFilterProjecttypeOpenPopupMenu:
    case pmcprFilterAccountmodeOpenPopupMenu:
    case pmcprFilterLastTimestampOpenPopupMenu:
    case pmcprGroupByOpenPopupmenu:
        return true;
    default:
        return false;
    }
}

// The dispatcher sends these to the SetOnSelection hook with the call unchanged and does not read
// the tree again itself. pmcprSetPricePerBillingUnit and pmcprSetFlatrate are left out on purpose
// of order: askPrice has to get the amount first and then calls the same hook. A new setter
// missing from this list lands in the dispatcher's default branch, which does nothing and still
// reports success.
bool isSelectionSetter(TqvKLTreeProjectsPopupmenuCommand command)
{
    switch (command) {
    case pmcprSetProjectState:
    case pmcprSetProgress:
    case pmcprSetProjecttype:
    case pmcprSetUserInCharge:
    case pmcprSetBillingUnit:
    case pmcprSetPriority:
    case pmcprSetAccountmode:
    case pmcprSetEscalationState:
    case pmcprSetSecurityLevel:
    case pmcprSetMaincontact:
    case pmcprSetMainWorkgroup:
    case pmcprSetPricetable:
    case pmcprSetPricegroup:
    case pmcprSetArchived:
    case pmcprSetProjectnumberToMP:
        return true;
    default:
        return false;
    }
}

// Kept apart from the selection setters because the AskAndStore hook gets the value from the user,
// and because the dispatcher reads the tree again after a success.
bool isAskAndStore(TqvKLTreeProjectsPopupmenuCommand command)
{
    switch (command) {
    case pmcprSetComment:
    case pmcprSetColor:
        return true;
    default:
        return false;
    }
}

// These go to the OpenDialog hook, which by default calls host.OpenEntityDialog with the command
// alone, without the key or data. No new reading of the tree follows from the dispatcher.
bool isDialog(TqvKLTreeProjectsPopupmenuCommand command)
{
    switch (command) {
    case pmcprNewProjectItem:
    case pmcprNewNote:
    case pmcprNewDocument:
    case pmcprNewTodo:
    case pmcprNewHistory:
    case pmcprEditClient:
    case pmcprEditUser:
        return true;
    default:
        return false;
    }
}

// These go to the Other hook. The tree is repainted afterwards and not read again, whatever the
// hook returns.
bool isOther(TqvKLTreeProjectsPopupmenuCommand command)
{
    switch (command) {
    case pmcprExportToExcel:
    case pmcprReminderAdd:
    case pmcprSendStatusReportByEmail:
        return true;
    default:
        return false;
    }
}

void tellError(void *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtError);
}

void tellInfo(void *owner, const QString &text, const QString &caption)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    n.icon = QStringLiteral("icoInfo");
    n.owner = owner;
    Notify(n);
}

// The e-mail to the main contact of the node's project or client.
bool sendEmail(const TKLProjectTreeLook &look,
               const TKLProjectTreeCommandServices &services)
{
    const TKLProjectsNodeFacts &node = look.node();
    // Both hooks are checked before anything is looked up, so a missing one ends the command
    // without a half-built mail.
    if (!node.exists || !services.ContactEmails || !services.OpenUrl)
        return false;
    // A client node counts as a client even if it carries a project key. The other nodes with a
    // project key use the project's contact and number; without one, the client's contact is the
    // fallback.
    const bool onProject = IsGUIDSet(node.project_nr) && !node.isClient();
    QString contact;
    if (onProject && services.ProjectContact)
        contact = services.ProjectContact(node.project_nr);
    else if (!onProject && IsGUIDSet(node.client_nr) && services.ClientContact)
        contact = services.ClientContact(node.client_nr);
    const QString number = onProject && services.Projectnumber ? services.Projectnumber(node.project_nr) : QString();
    QStringList addresses;
    // The contact's addresses come as one text separated by semicolons. Empty parts and parts of
    // blanks are dropped, so "a; b; ;" gives "a" and "b". Without a contact the list stays empty
    // and the mail still opens, with the subject filled in and no recipient.
    if (IsGUIDSet(contact))
        for (const QString &part : services.ContactEmails(contact).split(u';', Qt::SkipEmptyParts))
            if (const QString address = part.trimmed(); !address.isEmpty())
                addresses << address;
    return services.OpenUrl(KLProjectTreeMailUrl(addresses, KLProjectTreeMailSubject(node, number)));
}

// The quick-access number of the focused project for the signed-in user:
// the number is taken from any other project of his first, in one transaction.
bool setHotKeyShortcut(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look, const QString &data)
{
    const QString project = look.selectedProject_nr();
    const QString user = look.currentUser_nr;
    if (!KLKeyUsable(project, u"Schnellzugriff", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(user, u"Schnellzugriff", TKLKeyUse::MustBeSet))
        return false;
    // An empty or unreadable text gives 0, the same value the first update writes to release a
    // number. The command with 0 therefore takes the quick-access number away from the focused
    // project.
    const int number = numberIn(data).value_or(0);
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return false;
    try {
        // The number is stored in the assignment row of user and project, so there must be a row
        // that is not cancelled. Without this test the second update would match nothing and the
        // command would still report success.
        auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from userprojects where project_nr = "
                                                  ":p_project and user_nr = :p_user and storniert is null"),
                                   {{QStringLiteral("p_project"), project}, {QStringLiteral("p_user"), user}}, false,
                                   main);
        if (!q || q->Eof() || q->Fields(0).AsInteger() == 0) {
            tellInfo(host.Owner(),
                     QStringLiteral("Das Projekt ist dem Mitarbeiter \"%1\" nicht zugeordnet.")
                         .arg(KLCurrentUserDisplayName()),
                     QStringLiteral("Schnellzugriff setzen"));
            return false;
        }
    } catch (const std::exception &) {
        return false;
    }
    // The order of the two updates matters. With number 3, the first sets the user's row holding 3
    // to 0, then the second gives 3 to the focused project. Turned round, the release would also
    // match the row just written and clear it. Both belong to one transaction, so a failure in the
    // second does not commit the release alone.
    TKLTransaction transaction(*main);
    if (!KLDBExecSQLValues(QStringLiteral("update userprojects set shortcut = 0, lastchange = :utcnow where shortcut "
                                          "= ? and user_nr = ? and storniert is null"),
                           {number, user}, true, nullptr, main)
        || !KLDBExecSQLValues(QStringLiteral("update userprojects set shortcut = ?, lastchange = :utcnow where "
                                             "project_nr = ? and user_nr = ? and storniert is null"),
                              {number, project, user}, true, nullptr, main))
        return false;
    try {
        transaction.commit();
    } catch (const std::exception &) {
        return false;
    }
    // The host hears of the change after the commit, so it cannot show a number that was not
    // stored.
    host.QuickAccessChanged(number);
    return true;
}

// The first column of the first row of the count or sum; none after a database error.
std::optional<int> firstNumber(const QString &sql, const TKLBoundValues &values)
{
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, KLDBMainConnection());
        // A sum over no rows is SQL null and comes out as 0, like a result without rows. None is
        // kept for an exception, so callers can stop on a database error instead of taking it for
        // "nothing there".
        if (!q || q->Eof())
            return 0;
        return q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The project's estimate becomes the sum of its tasks' estimates, after the question.
bool setEstimateFromTodos(TKLProjectTreeCommandHost &host, const QString &project,
                          const TKLProjectTreeCommandServices &services)
{
    if (!KLKeyUsable(project, u"Aufwandsabschätzung", TKLKeyUse::MustBeSet))
        return false;
    const TKLBoundValues key{{QStringLiteral("p_project"), project}};
    // Cancelled tasks, templates and tasks without a positive estimate stay out of the sum. With
    // tasks of 60, 0 and 90 minutes the sum is 150, and the 0 is counted by the second query,
    // whose number is shown in the question.
    const std::optional<int> sum = firstNumber(
        QStringLiteral("select sum(td.minutesestimated) from todo td where td.minutesestimated > 0 and "
                       "td.istemplate <> 1 and td.storniert is null and td.project_nr = :p_project"),
        key);
    if (!sum)
        return false;
    // A sum of 0 would wipe an estimate entered by hand, so the command ends with a notice before
    // the question is asked.
    if (*sum < 1) {
        tellInfo(host.Owner(), QStringLiteral("Es sind bisher keine Aufgabenschätzungen eingegeben worden."),
                 QStringLiteral("Keine Aufgaben abgeschätzt"));
        return false;
    }
    const std::optional<int> open = firstNumber(
        QStringLiteral("select count(*) from todo td where td.minutesestimated = 0 and td.istemplate <> 1 and "
                       "td.storniert is null and td.project_nr = :p_project"),
        key);
    if (!open)
        return false;
    if (!AskYesNoQuestion(host.Owner(), KLProjectTreeEstimateFromTodosQuestion(*sum, *open),
                          QStringLiteral("Aufwandsabschätzung ändern"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoQuestion"), mrYes, QStringLiteral("{A93D1115-F60B-42E3-9469-F7AD7BFFBA04}")))
        return false;
    if (!SetProjectMinutesEstimated(project, *sum))
        return false;
    // Reported after the store succeeded, so listeners that read the project again find the new
    // estimate.
    if (services.ProjectChanged)
        services.ProjectChanged(project);
    return true;
}

// Every sub-project of the main project goes back to the alphabetical order, after the question.
bool setOrderAlphabetical(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look)
{
    const TKLProjectsNodeFacts &node = look.node();
    if (!node.isProject())
        return false;
    // the main project is the node itself for a main-project node, else its parent
    const QString mainProject = node.nodetype == ntMainProject ? node.project_nr : node.parent_project_nr;
    if (!KLKeyUsable(mainProject, u"Alphabetisch Sortieren", TKLKeyUse::MustBeSet))
        return false;
    // The first condition drops a row that is its own parent, so the main project is not counted
    // among its sub-projects.
    const std::optional<int> count = firstNumber(
        QStringLiteral("select count(*) from projects where parent_project_nr <> project_nr and parent_project_nr = "
                       ":p_main and storniert is null"),
        {{QStringLiteral("p_main"), mainProject}});
    if (!count)
        return false;
    // The difference between the sub-projects in the database and the children the host counts in
    // the tree. With 7 in the database and 5 in the tree, 2 are hidden; the question names them
    // because the update reaches them too.
    const int hidden = *count - host.MainProjectChildCount();
    const QString name = node.nodetype == ntMainProject ? node.projectname : host.MainProjectName();
    if (!AskYesNoQuestion(host.Owner(), KLProjectTreeOrderAlphabeticalQuestion(*count, hidden, name),
                          QStringLiteral("Alphabetisch Sortieren"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoQuestion"), mrYes, QStringLiteral("{E1CDE510-88AB-4221-A510-8B2F9D64CB74}")))
        return false;
    // Order 1 stands for the alphabetical order, the value moveSubproject also tests for. Rows
    // with 0 are left as they are, and rows already at 1 are skipped so that their LastChange does
    // not move. The three values fill the question marks in the order they appear: new order, main
    // project, order to skip.
    return KLDBExecSQLValues(QStringLiteral("update projects set subprojectorder = ?,LastChange = :utcnow, "
                                            "LastChangeBy_Nr = :kluser_nr where parent_project_nr = ? and "
                                            "subprojectorder <> 0 and subprojectorder <> ?"),
                             {1, mainProject, 1});
}

// The start or end date of the project, asked preset with the data (a day count).
bool setProjectDate(TKLProjectTreeCommandHost &host, const QString &project, const QString &data, bool start)
{
    if (!KLKeyUsable(project, u"Projektdatum", TKLKeyUse::MustBeSet))
        return false;
    // The data is a TDateTime as text, in days with the time of day as fraction, so "45000.5"
    // presets noon. An unreadable text presets day 0. The dialog changes the date in place, and a
    // cancel returns before anything is stored.
    bool ok = false;
    const double days = data.trimmed().toDouble(&ok);
    TDateTime date(ok ? days : 0.0);
    if (!InputDateTimeDialog(host.Owner(), start ? QStringLiteral("Start") : QStringLiteral("Ende"),
                             QStringLiteral("Datum"), QString(), date))
        return false;
    return start ? SetProjectStartdate(project, date) : SetProjectEnddate(project, date);
}

// The project's estimate in minutes, asked preset with the data.
bool setEstimate(const QString &project, const QString &data, const TKLProjectTreeCommandServices &services)
{
    if (!KLKeyUsable(project, u"Aufwandsabschätzung", TKLKeyUse::MustBeSet))
        return false;
    // The preset is a whole number of minutes: "90" gives 90, and an empty text or "1.5" gives 0.
    // AskNumber overwrites it with the entry.
    int minutes = numberIn(data).value_or(0);
    TNumberQuery q;
    q.caption = QStringLiteral("Aufwandsabschätzung");
    q.prompt = QStringLiteral("Aufwand in Stunden:");
    q.minimum = 0;
    q.maximum = std::numeric_limits<int>::max();
    if (!AskNumber(q, minutes) || !SetProjectMinutesEstimated(project, minutes))
        return false;
    if (services.ProjectChanged)
        services.ProjectChanged(project);
    return true;
}

// The price or flat rate entered (preset with the data, a decimal number),
// handed to the setter of the selection as a decimal text of four places.
bool askPrice(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call,
              const TKLProjectTreeCommandServices &services)
{
    const bool flatrate = call.command == pmcprSetFlatrate;
    bool ok = false;
    const double preset = call.data.trimmed().toDouble(&ok);
    qint64 amount = ok ? qint64(std::llround(preset * 10000.0)) : 0;
    if (!InputCurrencyDialog(host.Owner(), flatrate ? QStringLiteral("Pauschale") : QStringLiteral("Preis pro Einheit"),
                             QStringLiteral("Preis:"), amount))
        return false;
    // The call is copied so that command and key reach the hook unchanged and just the data is
    // replaced by the amount entered. The hook can tell price and flat rate apart by the command.
    TKLProjectTreeCommandCall set = call;
    set.data = QString::number(double(amount) / 10000.0, 'f', 4);
    if (!callHook(services.SetOnSelection, "selection setter", host, set))
        return false;
    // For the price per unit the change is reported here with the key of the call; for the flat
    // rate this function sends no report.
    if (!flatrate && services.ProjectChanged)
        services.ProjectChanged(call.key);
    return true;
}

// The client of the node is deleted after the question and the delete code.
bool deleteClient(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call, const TKLProjectTreeLook &look,
                  const TKLProjectTreeCommandServices &services)
{
    // The hook is checked together with the key, so the user is not led through two confirmations
    // for a deletion that cannot run.
    if (!KLKeyUsable(call.key, u"Kunde löschen", TKLKeyUse::MustBeSet) || !services.DeleteClient)
        return false;
    // Here mrNo is passed, where the other questions of the tree commands pass mrYes. The typed
    // code comes after this question as a second barrier, and both must be passed before
    // DeleteClient is called.
    if (!AskYesNoQuestion(host.Owner(),
                          QStringLiteral("Wollen Sie den Kunden \"%1\" wirklich löschen?").arg(look.node().clientname),
                          QStringLiteral("Kunde löschen"), TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"),
                          mrNo, QString()))
        return false;
    if (!KLConfirmDeleteByCode(host.Owner(), QStringLiteral("den Kunden")))
        return false;
    if (!services.DeleteClient(call.key))
        return false;
    // The node goes once the deletion has succeeded. The dispatcher does not read the tree again
    // for this command, so without this call the deleted client would stay in the view.
    host.RemoveFocusedNode();
    return true;
}

// The cancelled assignment of the user node's user to its project comes back after the question.
bool undeleteUser(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look,
                  const TKLProjectTreeCommandServices &services)
{
    const TKLProjectsNodeFacts &node = look.node();
    if (!node.isUser() || !IsGUIDSet(node.project_nr) || !IsGUIDSet(node.user_nr) || !services.AssignUser)
        return false;
    if (!AskYesNoQuestion(host.Owner(),
                          QStringLiteral("Wollen Sie den Mitarbeiter \"%1\" wieder in das Projekt aufnehmen?")
                              .arg(node.username),
                          QStringLiteral("Mitarbeiter wieder zuordnen"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoDelete"), mrYes, QString()))
        return false;
    // An empty result from AssignUser means that no assignment was made. In that case the host is
    // not told, and the node keeps its cancelled look.
    if (services.AssignUser(host.Owner(), node.project_nr, node.user_nr).isEmpty())
        return false;
    host.AssignmentRestored();
    return true;
}

// A sub-project a place earlier or later among its siblings; the node
// changes places with its neighbour in the view.
bool moveSubproject(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look, bool up, bool &reread)
{
    const TKLProjectsNodeFacts &node = look.node();
    const TKLProjectTreeMove move = KLProjectTreeMoveOf(up, look.tree.filter.SortDescending);
    // The neighbour has to exist before anything is written: the first or last node of its
    // siblings has nothing to change places with.
    if (!node.isProject() || !(move.needsPrevious ? look.tree.focusedHasPrevious : look.tree.focusedHasNext))
        return false;
    if (!KLKeyUsable(node.project_nr, u"Unterprojekt verschieben", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(node.parent_project_nr, u"Unterprojekt verschieben", TKLKeyUse::MustBeSet))
        return false;
    // The old order is kept because two later steps need it: the test for 1 decides whether the
    // tree is read again, and the host gets it along with the new order for the swap. A move from
    // 4 only touches the view locally, a move from 1 makes the dispatcher call Read.
    const int old = node.subprojectorder;
    // the alphabetical order has no positions yet: every sibling gets one
    reread = old == 1;
    const int order = move.earlier ? MoveSubprojectUp(old, node.project_nr, node.parent_project_nr)
                                   : MoveSubprojectDown(old, node.project_nr, node.parent_project_nr);
    host.SwapWithNeighbour(move.withPrevious, order, old);
    // The sort comes after the swap because it has to see the new order in the nodes.
    host.Sort();
    return true;
}

// The position of a sub-project among its siblings, entered by number.
bool setSubprojectOrder(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look, const QString &data,
                        const TKLProjectTreeCommandServices &services)
{
    const TKLProjectsNodeFacts &node = look.node();
    if (!node.isProject() || !KLKeyUsable(node.project_nr, u"Reihenfolge ändern", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(node.parent_project_nr, u"Reihenfolge ändern", TKLKeyUse::MustBeSet))
        return false;
    // The count covers the sub-projects in the database, hidden ones included, since the position
    // entered is a place among them and not among the visible nodes. It is also the upper limit of
    // the entry.
    const std::optional<int> count = firstNumber(
        QStringLiteral("select count(*) from projects where parent_project_nr <> project_nr and parent_project_nr = "
                       ":p_main and storniert is null"),
        {{QStringLiteral("p_main"), node.parent_project_nr}});
    if (!count || *count < 1)
        return false;
    const int hidden = *count - host.MainProjectChildCount();
    TNumberQuery q;
    q.caption = QStringLiteral("Reihenfolge ändern");
    q.prompt = QStringLiteral("Neue Position (1...%1)%2")
                   .arg(*count)
                   .arg(hidden > 0 ? QStringLiteral(" (nicht sichtbar %1)").arg(hidden) : QString());
    q.info = QStringLiteral("An welcher Stelle soll das Unterprojekt einsortiert werden?");
    q.minimum = 1;
    q.maximum = *count;
    // Stored orders lie one above the positions shown, because 1 is taken by the alphabetical
    // order. Data "4" therefore presets position 3, and an empty text presets 2 - 1 = 1.
    int position = numberIn(data).value_or(2) - 1;
    if (!AskNumber(q, position))
        return false;
    // The way back from the position shown to the stored order: an entry of 3 is passed on as 4.
    // The clamp keeps the entry within 1 and the count before the shift, so the alphabetical
    // marker 1 cannot result. A return of 0 counts as failure, and then neither report nor sort
    // follows.
    if (SetSubprojectPosition(node.parent_project_nr, node.project_nr, std::clamp(position, 1, *count) + 1) == 0)
        return false;
    if (services.ProjectChanged)
        services.ProjectChanged(node.project_nr);
    host.Sort();
    return true;
}

// The time totals again: of all projects of a client node's client, of a main
// project node's projects (both read again), else of the project alone.
bool recalcMinutes(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look, const QString &key,
                   const TKLProjectTreeCommandServices &services, bool &reread)
{
    const TKLProjectsNodeFacts &node = look.node();
    // Both hooks must be set, although a call uses one of them; which one depends on the node.
    if (!node.exists || !services.RecalcTotals || !services.RecalcProject)
        return false;
    // Exactly one of the two keys is filled, and that tells RecalcTotals whether to work through a
    // client or a main project. Many nodes may change their totals, so the tree is read again; for
    // a single project the ProjectChanged report is enough.
    if (node.isClient() || node.nodetype == ntMainProject) {
        const QString client = node.isClient() ? node.client_nr : QString();
        const QString main = node.isClient() ? QString() : node.project_nr;
        if (!KLKeyUsable(node.isClient() ? client : main, u"Projektsumme", TKLKeyUse::MustBeSet))
            return false;
        services.RecalcTotals(host.Owner(), client, main);
        reread = true;
    } else {
        if (!KLKeyUsable(key, u"Projektsumme", TKLKeyUse::MustBeSet))
            return false;
        services.RecalcProject(key);
        if (services.ProjectChanged)
            services.ProjectChanged(key);
    }
    // The footer shows sums over the nodes, so it is worked out after the totals in both branches.
    host.RecalcFooter();
    return true;
}

// A copy of the project under a name asked for, with its tasks when the
// user wants them; the copy's key, empty when nothing was copied.
QString duplicateProject(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look, const QString &key,
                         const TKLProjectTreeCommandServices &services)
{
    const TKLProjectsNodeFacts &node = look.node();
    // The hooks for the name, the check and the copy are tested up front, so the user does not
    // type a name that cannot be used afterwards.
    if (!node.isProject() || !KLKeyUsable(key, u"Projekt duplizieren", TKLKeyUse::MustBeSet) || !services.AskText
        || !services.NameTaken || !services.CopyProject)
        return QString();
    // The original name is preferred to the one shown, and a copy of "Haus" is suggested as "Haus
    // - Kopie". AskText changes the text in place, so what the checks and the copy see is the
    // user's entry.
    QString name = (node.projectnameoriginal.isEmpty() ? node.projectname : node.projectnameoriginal)
                   + QStringLiteral(" - Kopie");
    if (!services.AskText(host.Owner(), QStringLiteral("Projekt duplizieren"), QStringLiteral("Neuer Projektname"),
                          name))
        return QString();
    // a plain or sub-project's copy stays under its main project
    const bool below = node.nodetype == ntProject || node.nodetype == ntSubProject;
    // For a main project the key stays empty, so its copy is not placed below the project it was
    // made from.
    const QString mainProject = below ? node.parent_project_nr : QString();
    if (services.NameTaken(host.Owner(), name, node.client_nr, mainProject))
        return QString();
    const std::optional<int> tasks = firstNumber(
        QStringLiteral("select count(*) from todo td, projects p where (td.project_nr = :p_one or "
                       "p.parent_project_nr = :p_two) and td.istemplate <> 1 and td.storniert is null and "
                       "td.project_nr = p.project_nr "),
        {{QStringLiteral("p_one"), key}, {QStringLiteral("p_two"), key}});
    // After a database error nothing is copied. Going on would make a copy without tasks although
    // the user was never asked about them.
    if (!tasks)
        return QString();
    // The question comes up if there is at least one task. A "no" still copies the project, just
    // without its tasks.
    const bool copyTasks =
        *tasks > 0
        && AskYesNoQuestion(host.Owner(), QStringLiteral("Sollen die %1 Aufgaben ebenfalls dupliziert werden?").arg(*tasks),
                            QStringLiteral("Aufgaben duplizieren"), TMsgDlgType::mtConfirmation,
                            QStringLiteral("icoQuestion"), mrYes, QStringLiteral("{4B5BE4B0-70DB-470A-BA2D-5C5F28593455}"));
    return services.CopyProject(host.Owner(), key, mainProject, node.client_nr, name, copyTasks);
}

// The start commands: through the project manager when the tree is told so,
// else a time entry on the key (with the comment asked first); false when
// nothing started.
bool startProject(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look,
                  const TKLProjectTreeCommandCall &call, const TKLProjectTreeCommandServices &services)
{
    if (!look.node().exists || !KLKeyUsable(call.key, u"Projektstart", TKLKeyUse::MustBeSet))
        return false;
    // On this path the tree starts nothing itself. It reports the wish as an item change, with the
    // kind telling which of the three start commands was meant, and returns true because the
    // outcome is not known here. The parents are not expanded either.
    if (look.tree.has(klpoStartStopViaProjectmanager)) {
        const TKLItemType kind = call.command == pmcprStartProject ? klitStartProject
                                 : call.command == pmcprStartProjectRetroactively ? klitStartProjectRetroactively
                                                                                  : klitStartProjectWithComment;
        if (services.ItemChanged)
            services.ItemChanged(kind, klicsNone, call.key);
        return true;
    }
    QString comment;
    // The comment is asked for before the entry is started, so a cancel leaves no entry behind.
    // For the two other start commands it stays empty.
    if (call.command == pmcprStartProjectWithComment) {
        TTextQuery q;
        q.caption = QStringLiteral("Projektstart mit Kommentar");
        q.label = QStringLiteral("Kommentar");
        q.owner = host.Owner();
        if (!CurrentNotifier()->askText(q, comment))
            return false;
    }
    if (!services.StartEntry
        || !services.StartEntry(host.Owner(), call.key, comment, call.command == pmcprStartProjectRetroactively))
        return false;
    // Runs after a start that succeeded, so the running project can be seen even below collapsed
    // parents.
    host.ExpandParentsOfFocused();
    host.DisplayStatus();
    return true;
}

// The commands on the running entry: quick start, stop, discard, rebook, shorten, split.
bool runningEntryCommand(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look,
                         const TKLProjectTreeCommandCall &call, const TKLProjectTreeCommandServices &services)
{
    // The project manager option covers quick start and stop. Discard, rebook, shorten and split
    // go straight to their hooks whether it is set or not.
    const bool viaManager = look.tree.has(klpoStartStopViaProjectmanager);
    void *owner = host.Owner();
    // An unset hook counts as "not run", so the cases below need no test of their own.
    const auto run = [owner](const std::function<bool(void *)> &f) { return f && f(owner); };
    switch (call.command) {
    case pmcprQuickstartProject: {
        // A client set as master filter of the tree wins over the client of the selected node,
        // because the filter narrows the whole view to it.
        const QString client =
            IsGUIDSet(look.tree.filter.MasterClient_Nr) ? look.tree.filter.MasterClient_Nr : look.selectedClient_nr();
        if (viaManager) {
            if (services.ItemChanged)
                services.ItemChanged(klitQuickStartProject, klicsNone, client);
            return true;
        }
        return services.QuickStart && services.QuickStart(owner, client);
    }
    case pmcprStopProject:
        if (viaManager) {
            if (services.ItemChanged)
                services.ItemChanged(klitStopProject, klicsNone, QString());
            return true;
        }
        return run(services.StopEntry);
    case pmcprCancelTimestamp:
        // This and the next three cases need a key although it is not handed on: the hooks work on
        // the running entry and get the owner alone.
        return !call.key.isEmpty() && run(services.DiscardEntry);
    case pmcprMoveTimestamp:
        return !call.key.isEmpty() && run(services.RebookEntry);
    case pmcprShortenTimestamp:
        return !call.key.isEmpty() && run(services.CutEntry);
    case pmcprSplittTimestamp:
        return !call.key.isEmpty() && run(services.SplitEntry);
    default:
        return false;
    }
}

bool setProjectnumber(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look, const QString &data,
                      const TKLProjectTreeCommandServices &services)
{
    const QString project = look.selectedProject_nr();
    if (!IsGUIDSet(project) || !services.AskText || !services.StoreProjectnumber)
        return false;
    QString number = data;
    if (!services.AskText(host.Owner(), QStringLiteral("Projektnummer"), QStringLiteral("Projektnr."), number))
        return false;
    // The test comes before the store, so a refused number leaves the project as it was. With
    // automatic numbering a text like "A-12" is refused; without it the same text is stored.
    if (!KLProjectTreeNumberAcceptable(number, look.projectsAutoIncNumber)) {
        tellInfo(host.Owner(), KLProjectTreeNumberNotNumericText(), QStringLiteral("Eingabe ist nicht nummerisch"));
        return false;
    }
    if (!services.StoreProjectnumber(project, number))
        return false;
    if (services.ProjectChanged)
        services.ProjectChanged(project);
    return true;
}

bool setUserdef(TKLProjectTreeCommandHost &host, const TKLProjectTreeLook &look, const QString &data,
                const TKLProjectTreeCommandServices &services)
{
    // The data names the field and not its content: "3" means the third user field. It is read
    // first, so a wrong menu entry is reported to the user before a text is asked for.
    const std::optional<int> field = KLProjectTreeUserfieldOfData(data);
    if (!field) {
        tellError(host.Owner(), KLProjectTreeUserfieldRefusal(data), QStringLiteral("Feldinhalt ändern"));
        return false;
    }
    const QString project = look.selectedProject_nr();
    if (!IsGUIDSet(project) || !services.AskText || !services.StoreUserfield)
        return false;
    // The present content comes from the focused node and is changed in place by AskText, so the
    // user edits the old text instead of starting from nothing.
    QString text = host.FocusedUserfield(*field);
    const QString label = services.UserfieldName ? services.UserfieldName(*field) : QString();
    if (!services.AskText(host.Owner(), QStringLiteral("Feldinhalt ändern"), label, text))
        return false;
    if (!services.StoreUserfield(project, *field, text))
        return false;
    if (services.ProjectChanged)
        services.ProjectChanged(project);
    return true;
}

} // namespace

// ---- the view-setting commands

std::optional<TqvKLTreeProjectsGroupBy> KLProjectTreeGroupByOfCommand(TqvKLTreeProjectsPopupmenuCommand command,
                                                                       const QString &data)
{
    if (command == pmcprGroupByNone)
        return klgbprNone;
    // The range test protects the table access that follows. pmcprGroupByProjecttype gives index
    // 0, pmcprGroupByPricetable the last index.
    if (command >= pmcprGroupByProjecttype && command <= pmcprGroupByPricetable)
        return kGroupByOfCommand[command - pmcprGroupByProjecttype];
    if (command == pmcprGroupByUserdef) {
        const std::optional<int> n = numberIn(data);
        // The fields 1 to 10 are mapped by adding to klgbprUserdef1, so "3" gives klgbprUserdef1 +
        // 2. This needs the ten enumerators to follow one another without a gap.
        if (n && *n >= 1 && *n <= 10)
            return TqvKLTreeProjectsGroupBy(klgbprUserdef1 + *n - 1);
    }
    return std::nullopt;
}

// Changes the filter state at once but does not touch the view; what has to happen there is
// returned as flags for the dispatcher to carry out. A command that does not belong here comes
// back with handled false and the state unchanged, and the dispatcher then tries its other groups.
TKLProjectTreeViewEffect KLProjectTreeViewCommand(TKLProjectsFilter &state, TqvKLTreeProjectsPopupmenuCommand command,
                                                  const QString &data)
{
    TKLProjectTreeViewEffect e;
    e.handled = true;
    if (command >= pmcprGroupByNone && command <= pmcprGroupByOpenPopupmenu && command != pmcprGroupByOpenPopupmenu) {
        // pmcprGroupByClientAndParentProject sets nothing; a user field out of range neither
        if (const auto groupBy = KLProjectTreeGroupByOfCommand(command, data)) {
            state.GroupBy = *groupBy;
            e.reread = true;
        }
        // Handled stays true even if no grouping was set, so the command is not passed on to the
        // other groups. Without reread the tree is repainted and keeps its grouping.
        return e;
    }
    if (isOpenMenuCommand(command)) {
        if (command == pmcprShowChartOpenPopupmenu)
            e.openMainMenu = true;
        else
            e.openFilterMenu = true;
        return e;
    }
    switch (command) {
    case pmcprRefresh:
        e.reread = true;
        break;
    case pmcprFilterSetRecordLimit:
        // "50" sets a limit of 50, and a text that is no number sets -1. Numbers are taken over as
        // they are, without a range check.
        state.LimitRecordCount = numberIn(data).value_or(-1);
        e.reread = true;
        break;
    case pmcprShowChartTime:
    case pmcprShowChartOff:
        state.ChartMode = command == pmcprShowChartTime ? klcmShowTimes : klcmNone;
        e.displayStatus = true;
        // The chart is worked out when it is switched on. Switching it off needs just the new
        // status of the view.
        e.calcChart = state.ChartMode != klcmNone;
        break;
    case pmcprShowChartLegendToogle:
    case pmcprShowChart3DToogle:
        // The option is remembered even while no chart is shown; the test two lines further down
        // spares the calculation in that case.
        flip(state.ChartOptions, command == pmcprShowChartLegendToogle ? klctShowLegend : klctShow3D);
        e.displayStatus = true;
        e.calcChart = state.ChartMode != klcmNone;
        break;
    case pmcprFilterProjecttype:
        KLToggleKeyInList(state.FilterProjectType_Nr, data.trimmed());
        e.reread = true;
        break;
    case pmcprFilterProjectstate:
        // An unreadable status leaves the filter alone, but the tree is still read again.
        if (const std::optional<int> s = numberIn(data))
            state.FilterStatus = KLProjectStatusFilterToggle(state.FilterStatus, *s);
        e.reread = true;
        break;
    case pmcprFilterPriority:
        // An empty text removes the priority filter. A valid number switches that one priority on
        // or off and keeps the others, and a number outside the enum changes nothing.
        if (data.trimmed().isEmpty())
            state.FilterPriority.clear();
        else if (const std::optional<int> p = numberIn(data); p && EnumInRange<TKLPriority>(*p))
            flip(state.FilterPriority, TKLPriority(*p));
        e.reread = true;
        break;
    case pmcprFilterAccountmode: {
        const int mode = numberIn(data).value_or(0);
        // The cast follows the range check, so the filter never holds a value outside the enum.
        // "99" from an old menu entry ends up as klfamAll if the enum does not reach that far.
        state.FilterAccountMode = EnumInRange<TFilterAccountmodes>(mode) ? TFilterAccountmodes(mode) : klfamAll;
        e.reread = true;
        break;
    }
    case pmcprFilterLastTimestamp: {
        const int value = numberIn(data).value_or(0);
        state.FilterLastTimestampAfter = EnumInRange<TqvKLFilterLastTimestampAfter>(value)
                                             ? TqvKLFilterLastTimestampAfter(value)
                                             : klftsAll;
        // The dates cannot be asked for here, since this function has no host. The dispatcher sees
        // the flag and asks before it reads the tree, so the reading already uses the new range.
        e.askDateRange = state.FilterLastTimestampAfter == klftsUserdefined;
        e.reread = true;
        break;
    }
    default:
        e.handled = false;
        break;
    }
    return e;
}

// ---- e-mail

QString KLProjectTreeMailUrl(const QStringList &addresses, const QString &subject)
{
    // Each address is encoded by itself before joining, so a comma inside one becomes %2C and
    // cannot be mistaken for the separator. The "@" is left readable. The strict mode below takes
    // the path as already encoded and does not escape the percent signs again.
    QStringList encoded;
    for (const QString &address : addresses)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
    QUrlQuery query;
    // every character that means something in a query is encoded in the value
    query.addQueryItem(QStringLiteral("subject"),
                       QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(encoded.join(u','), QUrl::StrictMode);
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QString KLProjectTreeMailSubject(const TKLProjectsNodeFacts &node, const QString &projectnumber)
{
    if (node.nodetype == ntClient)
        return node.clientname;
    // The original name is preferred here as well, and a project number is put in front of it:
    // number "4711" and name "Haus" give "4711 Haus". A client node returns earlier with its plain
    // name, even if a number was passed.
    const QString name = node.projectnameoriginal.isEmpty() ? node.projectname : node.projectnameoriginal;
    return projectnumber.isEmpty() ? name : projectnumber + u' ' + name;
}

// ---- user fields

std::optional<int> KLProjectTreeUserfieldOfData(const QString &data)
{
    const std::optional<int> n = numberIn(data);
    // The field number counts from 1, and the limits match the ten fields of
    // KLProjectTreeUserfieldText. "0", "11" and an empty text give none, which setUserdef turns
    // into an error message.
    return n && *n >= 1 && *n <= 10 ? n : std::nullopt;
}

QString KLProjectTreeUserfieldRefusal(const QString &data)
{
    return QStringLiteral("\"%1\" ist keine Nummer eines benutzerdefinierten Feldes (1 bis 10). Das Feld wurde "
                          "nicht geändert.")
        .arg(data);
}

QString KLProjectTreeUserfieldText(const TProjectRec &node, int n)
{
    // Pointers avoid copying ten texts to return one. The order of the list is the field
    // numbering, so n = 1 reads userdef1; outside 1 to 10 the range test keeps the index from
    // being used and an empty text comes back.
    const QString *const fields[] = {&node.userdef1, &node.userdef2, &node.userdef3, &node.userdef4,
                                     &node.userdef5, &node.userdef6, &node.userdef7, &node.userdef8,
                                     &node.userdef9, &node.userdef10};
    return n >= 1 && n <= 10 ? *fields[n - 1] : QString();
}

// ---- project number

QString KLProjectTreeNumberNotNumericText()
{
    return QStringLiteral("Sie müssen zwingend eine nummerische Projektnummer eingeben, da die automatische "
                          "Projektnummernvergabe in der Konfiguration aktiviert ist.");
}

bool KLProjectTreeNumberAcceptable(const QString &number, bool autoIncNumber)
{
    if (!autoIncNumber)
        return true;
    // The text must be a whole number that fits 64 bits, with blanks around it ignored here. An
    // empty text fails too, so with automatic numbering a project number cannot be cleared this
    // way.
    bool ok = false;
    number.trimmed().toLongLong(&ok);
    return ok;
}

// ---- estimates and order

TKLProjectTreeMove KLProjectTreeMoveOf(bool up, bool descending)
{
    TKLProjectTreeMove m;
    m.needsPrevious = up != descending;
    // In a descending sort the higher order stands above, so moving up means a later place. Up in
    // an ascending list and down in a descending one both give an earlier order.
    m.earlier = up != descending;
    m.withPrevious = up;
    return m;
}

QString KLProjectTreeEstimateFromTodosQuestion(int sumMinutes, int unestimated)
{
    QString text = QStringLiteral("Wollen Sie die Schätzung für das gewählte Projekt auf die Summe der einzelnen "
                                  "Aufgabenschätzungen von %1 setzen?")
                       .arg(KLMinutesToHoursText(sumMinutes));
    if (unestimated != 0)
        text += QStringLiteral("\r\r(%1 Aufgaben wurden noch nicht abgeschätzt.)").arg(unestimated);
    return text;
}

QString KLProjectTreeOrderAlphabeticalQuestion(int count, int hidden, const QString &mainProjectName)
{
    const QString remark = hidden > 0 ? QStringLiteral(" (nicht sichtbar %1)").arg(hidden) : QString();
    // With 7 sub-projects of which 2 are hidden, the text reads "alle 7 (nicht sichtbar 2)
    // Unterprojekte". Remark and name are put in by one arg call with two texts, so a project name
    // that contains "%1" or "%3" is shown as it is and not filled in by a later step.
    return QStringLiteral("Wollen Sie wirklich alle %1%2 Unterprojekte des Hauptprojekts\r\r\"%3\"\r\ralphabetisch "
                          "sortieren?")
        .arg(count)
        .arg(remark, mainProjectName);
}

// ---- the dispatcher

namespace {

TKLProjectTreeCommandServices defaultProjectTreeCommandServices()
{
    TKLProjectTreeCommandServices s;
    // the dialogs of the other entities through the tree's own actions
    s.OpenDialog = [](TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call) {
        return host.OpenEntityDialog(call.command);
    };
    s.ContactEmails = [](const QString &contact) { return GetContactEmails(contact); };
    s.ProjectContact = [](const QString &project) { return KLProjectGetMainContact_Nr(project); };
    s.ClientContact = [](const QString &client) { return KLClientGetMainContact_Nr(client); };
    s.Projectnumber = [](const QString &project) { return KLGetProjectnumber(project); };
    s.OpenUrl = [](const QString &url) { return ShellOpenUrl(url); };
    s.UserfieldName = [](int field) { return KLGetUserDefFieldnameProjects(field); };
    s.AskText = [](void *owner, const QString &caption, const QString &label, QString &text) {
        return InputTextDialog(owner, caption, label, text);
    };
    s.StoreProjectnumber = [](const QString &project, const QString &number) {
        return SetProjectNumber(project, number);
    };
    s.StoreUserfield = [](const QString &project, int field, const QString &text) {
        return SetProjectUserdefined(project, field, text);
    };
    s.RecalcTotals = [](void *owner, const QString &client, const QString &mainProject) {
        RecalcAllProjectTotals(owner, client, mainProject);
    };
    s.RecalcProject = [](const QString &project) { RecalcProjectMinutes(project); };
    // The hooks taken from here further down are copies made when this function runs, while
    // StartEntry fetches the time entry services anew on each call. A hook exchanged there later
    // reaches StartEntry but not the copied stop, discard, rebook and cut.
    const TKLTimestampsCommandServices &entries = KLTimestampsCommandServices();
    s.StartEntry = [](void *owner, const QString &project, const QString &comment, bool retroactive) {
        TKLTimestampsStartTarget target;
        target.project_nr = project;
        return KLTimestampsCommandServices().StartTimestamp
               && KLTimestampsCommandServices().StartTimestamp(owner, target, comment, retroactive);
    };
    s.StopEntry = entries.StopActiveTimestamp;
    s.DiscardEntry = entries.DiscardActiveTimestamp;
    s.RebookEntry = entries.RebookActiveTimestamp;
    s.CutEntry = entries.CutActiveTimestamp;
    s.SplitEntry = [](void *owner) { return SplitActiveTimestamp(owner); };
    s.QuickStart = [](void *owner, const QString &client) { return StartQuickStartProject(owner, client); };
    s.ItemChanged = [](TKLItemType kind, TKLItemChangedState state, const QString &key) {
        KLItemChanged(kind, state, key);
    };
    s.NameTaken = [](void *owner, const QString &name, const QString &client, const QString &mainProject) {
        return KLCheckProjectnameUnique(owner, name, client, mainProject, QString(), true);
    };
    s.CopyProject = [](void *owner, const QString &project, const QString &mainProject, const QString &client,
                       const QString &name, bool copyTasks) {
        QString copy;
        // The key of the new project comes back through the last argument. It is passed on after a
        // success alone, because duplicateProject takes an empty key as "nothing copied".
        return CopyProject(owner, project, mainProject, client, name, copyTasks, false, copy) ? copy : QString();
    };
    s.AssignUser = [](void *owner, const QString &project, const QString &user) {
        return AssignUserToProject(owner, project, user);
    };
    s.ProjectChanged = [](const QString &project) { KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project); };
    // Called last, so a hook it sets replaces one assigned above. The selection, input,
    // assignment, client deletion and other hooks are not assigned in this function itself.
    KLInstallProjectTreeSelectionServices(s);
    return s;
}

} // namespace

KL_DEFINE_SLOT(KLProjectTreeCommandServices, defaultProjectTreeCommandServices())

bool KLExecuteProjectTreeCommand(TKLProjectTreeCommandHost &host, TqvKLTreeProjectsPopupmenuCommand command,
                                 const QString &guid_nr, const QString &data,
                                 const TKLProjectTreeCommandServices &services)
{
    // The state of the tree is taken once, before the command runs. The later steps judge node,
    // filter and selection by this picture and not by what the command has changed meanwhile.
    const TKLProjectTreeLook look = host.Look();
    // While the tree is reading, its nodes are not complete, so no command is started on them.
    if (look.tree.reading)
        return false;
    // a key from a button's text must be a key
    if (!guid_nr.isEmpty() && !KLIsGuidKeyText(guid_nr)) {
        qCInfo(klProjectTreeCommandsLog) << "command" << int(command) << "refused: no key" << guid_nr;
        return false;
    }
    QString key = guid_nr.isEmpty() ? look.defaultKey() : guid_nr;
    // the rule is asked again here: a key or a stale menu never runs a disabled command
    if (!KLProjectTreeCheckEnabled(command, key, look)) {
        qCInfo(klProjectTreeCommandsLog) << "command" << int(command) << "not enabled";
        return false;
    }
    // The host can stop the command here. The call is built after this point from the key as it
    // then stands, and a stop skips the repaint and AfterCommand as well.
    if (!host.BeforeCommand(command, key))
        return false;

    const TKLProjectTreeCommandCall call{command, key, data};
    bool reread = false;
    bool ran = true;
    const TKLProjectTreeViewEffect view = KLProjectTreeViewCommand(host.State(), command, data);
    if (view.handled) {
        reread = view.reread;
        if (view.askDateRange) {
            TKLProjectsFilter &state = host.State();
            TDateTime from = state.FilterLastTimestampAfterDateFrom;
            TDateTime till = state.FilterLastTimestampAfterDateTill;
            // On a cancel the old dates stay, and the user-defined filter chosen a moment ago
            // remains set with them. The tree is read again in both cases.
            if (host.AskDateRange(from, till)) {
                state.FilterLastTimestampAfterDateFrom = from;
                state.FilterLastTimestampAfterDateTill = till;
            }
        }
        if (view.displayStatus)
            host.DisplayStatus();
        if (view.calcChart)
            host.CalcChart();
        // The second argument tells the host which toolbar to use: true for the filter menus,
        // false for the chart menu.
        if (view.openFilterMenu || view.openMainMenu)
            host.OpenToolbarMenu(command, view.openFilterMenu);
    } else if (isSelectionSetter(command)) {
        ran = callHook(services.SetOnSelection, "selection setter", host, call);
    } else if (isAskAndStore(command)) {
        reread = ran = callHook(services.AskAndStore, "input", host, call);
    } else if (isDialog(command)) {
        ran = callHook(services.OpenDialog, "dialog", host, call);
    } else if (isOther(command)) {
        ran = callHook(services.Other, "service", host, call);
    } else {
        switch (command) {
        case pmcprNew:
        case pmcprNewMainProject: {
            QString newKey;
            // ActionNew hands back the key of the new project. It becomes the key for Read and
            // AfterCommand, so both work with the new project and not with the node the command
            // came from.
            reread = ran = host.ActionNew(newKey);
            if (ran)
                key = newKey;
            break;
        }
        case pmcprNewSubProject: {
            // The variable carries the parent's key in and the new project's key out. It is a
            // copy, so after a cancel the key still names the old node.
            QString parentKey = key;
            reread = ran = host.ActionNew(parentKey);
            if (ran)
                key = parentKey;
            break;
        }
        case pmcprEdit:
            reread = ran = host.ActionEdit(key);
            break;
        case pmcprDelete:
            ran = host.ActionDelete(key);
            break;
        case pmcprPrint:
            ran = host.ActionPrint(QString(), QStringLiteral("list"));
            break;
        case pmcprPrintProject:
        case pmcprPrintClient:
            ran = host.ActionPrint(key, QString());
            break;
        case pmcprAssignUser:
        case pmcprAssignClient:
        case pmcprDeleteUser:
            ran = callHook(services.Assignments, "assignment", host, call);
            // After a removed user or an assigned client the tree is read again; after assigning a
            // user it is just repainted here.
            reread = ran && command != pmcprAssignUser;
            break;
        case pmcprUnDeleteUser:
            ran = undeleteUser(host, look, services);
            break;
        case pmcprDeleteClient:
            ran = deleteClient(host, call, look, services);
            break;
        case pmcprCollapseAll:
            host.CollapseAll();
            host.DisplayStatus();
            break;
        case pmcprExpandAll:
            host.ExpandAll();
            host.DisplayStatus();
            break;
        case pmcprSetUserdef:
            reread = ran = setUserdef(host, look, data, services);
            break;
        case pmcprSendEmail:
            ran = sendEmail(look, services);
            break;
        case pmcprSetHotKeyShortcut:
            ran = setHotKeyShortcut(host, look, data);
            break;
        case pmcprSetProjectnumber:
            reread = ran = setProjectnumber(host, look, data, services);
            break;
        case pmcprSetMinutesEstimatedFromTodos:
            reread = ran = setEstimateFromTodos(host, key, services);
            break;
        case pmcprProjectDuplicate: {
            const QString copy = duplicateProject(host, look, key, services);
            reread = ran = !copy.isEmpty();
            if (ran)
                key = copy;
            break;
        }
        case pmcprStartProject:
        case pmcprStartProjectRetroactively:
        case pmcprStartProjectWithComment:
            ran = startProject(host, look, call, services);
            break;
        case pmcprQuickstartProject:
        case pmcprStopProject:
        case pmcprCancelTimestamp:
        case pmcprMoveTimestamp:
        case pmcprShortenTimestamp:
        case pmcprSplittTimestamp:
            ran = runningEntryCommand(host, look, call, services);
            break;
        case pmcprRecalcMinutesNeeded:
            // The function decides about the new reading through the reference, since that depends
            // on the kind of node and not on success alone.
            ran = recalcMinutes(host, look, key, services, reread);
            break;
        case pmcprMoveUp:
        case pmcprMoveDown:
            ran = moveSubproject(host, look, command == pmcprMoveUp, reread);
            break;
        case pmcprSetSubprojectOrder:
            reread = ran = setSubprojectOrder(host, look, data, services);
            break;
        case pmcprSetStartDate:
        case pmcprSetEndDate:
            reread = ran = setProjectDate(host, key, data, command == pmcprSetStartDate);
            break;
        case pmcprSetMinutesEstimated:
            reread = ran = setEstimate(key, data, services);
            break;
        case pmcprSetPricePerBillingUnit:
        case pmcprSetFlatrate:
            ran = askPrice(host, call, services);
            break;
        case pmcprSetSubprojectOrderAlphabetical:
            reread = ran = setOrderAlphabetical(host, look);
            break;
        case pmcprMasterUserSetFromSelected:
        case pmcprMasterClientSetFromSelected:
        case pmcprMasterParentProjectSetFromSelected: {
            TKLProjectsFilter &state = host.State();
            ran = false;
            // The selected key becomes the tree's master filter. If nothing suitable is selected,
            // the filter stays as it was and the command reports false.
            if (command == pmcprMasterUserSetFromSelected && IsGUIDSet(look.selectedUser_nr())) {
                state.MasterUser_Nr = look.selectedUser_nr();
                ran = true;
            } else if (command == pmcprMasterClientSetFromSelected && IsGUIDSet(look.selectedClient_nr())) {
                state.MasterClient_Nr = look.selectedClient_nr();
                ran = true;
            } else if (command == pmcprMasterParentProjectSetFromSelected && look.projectNode()
                       && IsGUIDSet(look.node().parent_project_nr)) {
                state.MasterParentProject_Nr = look.node().parent_project_nr;
                ran = true;
            }
            // FilterChanged is asked only if the filter was set. If it returns true, the
            // dispatcher leaves out its own reading.
            reread = ran && !host.FilterChanged();
            break;
        }
        default:
            // the remaining commands are for the host's before and after events
            break;
        }
    }

    // The grouping is kept with the view settings. This range also takes in the command that
    // merely opens the menu and a grouping that was not accepted; the unchanged settings are then
    // written again.
    if (command >= pmcprGroupByNone && command <= pmcprGroupByOpenPopupmenu)
        host.WriteViewSettings();
    // From here on a failed command takes the same way as a successful one: it leaves reread false
    // in most branches, so the view is repainted, the status shown and AfterCommand called.
    // Callers learn of the failure from the return value.
    if (reread)
        host.Read(key);
    else
        host.Repaint();
    host.DisplayStatus();
    host.AfterCommand(command, key);
    return ran;
}

bool KLProjectTreeMenuItemClick(TKLProjectTreeCommandHost &host, int command, const QString &string1,
                                const TKLProjectTreeCommandServices &services)
{
    // The number comes from a menu item, so it is checked before the cast. The item's text is
    // passed as data and the key is left empty, which makes the dispatcher use the default key of
    // the selection.
    if (!EnumInRange<TqvKLTreeProjectsPopupmenuCommand>(command))
        return false;
    return KLExecuteProjectTreeCommand(host, TqvKLTreeProjectsPopupmenuCommand(command), QString(), string1, services);
}

bool KLProjectTreeToolbuttonClick(TKLProjectTreeCommandHost &host, int command, const QString &string1,
                                  const TKLProjectTreeCommandServices &services)
{
    // Unlike a menu item, a toolbar button carries a key in its text and no data. An empty text
    // falls back to the default key, and a text that is no key is refused by the dispatcher.
    if (!EnumInRange<TqvKLTreeProjectsPopupmenuCommand>(command))
        return false;
    return KLExecuteProjectTreeCommand(host, TqvKLTreeProjectsPopupmenuCommand(command), string1, QString(), services);
}

} // namespace kl
