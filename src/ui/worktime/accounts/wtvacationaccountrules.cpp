/*
 * Turns plain input values into the list's SQL, the texts of its rows, the state of its commands
 * and the state of the account dialog, so the widgets only pass in a record and apply the result.
 * A filter becomes a statement with bound parameters, and the records read through it become
 * cells, group captions and sort decisions. The command functions judge one state record that the
 * caller fills beforehand. WTChangeVacationYearOfUser stands apart: it reads the clock, asks the
 * user and starts the write, with the year calculation and message texts taken from the small
 * helpers before it.
 */
#include "wtvacationaccountrules.h"

#include "wtlistcommandrules.h"

#include "wtvacationaccounts.h"

#include "wtliststatement.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "sqlbuilders.h"
#include "usernames.h"

#include <algorithm>
#include <cmath>

namespace kl {

const QString kWTVacationAbsencetypeKeys = QStringLiteral(
    "{3BA9E55A-04F6-41FC-9304-6EFBD6362904};{21C18076-BB3F-4D5F-9383-53165466D42D};"
    "{F47F226C-E252-4E88-9C41-0E3D1B6EB36A};{16736561-3BFB-4099-A7CE-A55D8390BCE5};"
    "{32F250D4-8FC3-428E-806C-21C46468A274};{5CBAF024-981B-4042-BED0-71FDAF0DE65A};"
    "{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C};{811B6F7B-0F61-46D5-BD37-0757B074158D};"
    "{D90A7B19-FD16-4941-8288-0D52EA1CA149};{3967974A-A165-4687-A517-2D0C69727973};"
    "{A4854694-42EF-40A6-AC19-E8B55CDD8917};{76450E68-266C-417D-A5FF-647B1569C136};"
    "{3A53D27B-E83C-48EA-A66C-9EC888B13695}");

namespace {

// An unset date, whose day number is not above 0, becomes a single blank instead of an empty
// string, as an empty name does in WTVacationAccountCells.
QString dateText(TDateTime value)
{
    return value.days() > 0 ? DateToStr(value) : QStringLiteral(" ");
}

QString daysText(double days)
{
    return FormatFixed(days, 2) + QStringLiteral(" Tg.");
}

} // namespace

// ---- the statement

QString WTVacationAccountSortOrder(TqvWTTreeVacationaccountsGroupBy groupBy, int sortColumn, Qt::SortOrder order)
{
    // While grouped, the employee key leads the order, so the accounts of one employee arrive as
    // one run whichever column is sorted.
    const QString group = groupBy == wtgbvaUser ? QStringLiteral("va.user_nr") : QString();
    // The employee key after the two names keeps employees of the same name apart. Every column
    // other than the name sorts by year.
    const QString column =
        sortColumn == wtvacUsername ? QStringLiteral("u.lastname,u.firstname, va.user_nr") : QStringLiteral("va.{id year}");
    return KLJoinSortOrder(group, column, order);
}

QString WTVacationAccountMasterUser(const QString &master)
{
    for (const QString &token : master.split(u';', Qt::SkipEmptyParts)) {
        // Blanks around a key are tolerated. A token must both look like a GUID and be a set one,
        // so in "abc;{key}" the first token is skipped and {key} is returned.
        const QString key = token.trimmed();
        if (KLIsGuidKeyText(key) && IsGUIDSet(key))
            return key;
    }
    return QString();
}

TWTVacationAccountSQL WTVacationAccountListSQL(const TWTVacationAccountFilter &f, const QString &account_nr)
{
    TWTVacationAccountSQL out;
    // A null key means the whole list; an empty but non-null string does not. It counts as a key
    // that is no GUID and ends here with valid still false and no SQL, so callers must check valid
    // before running a query.
    if (!account_nr.isNull() && !KLIsGuidKeyText(account_nr))
        return out;
    const QString name = KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                           QStringLiteral("u.title"), QStringLiteral("u.nickname"), false,
                                           f.databaseType);
    QString sql = QStringLiteral("select va.*, ") + name +
                  QStringLiteral(" as username  from vacationaccounts va, users u  where va.storniert is null and "
                                 "u.user_nr = va.user_nr ");
    // Adds a condition together with its values, so that no placeholder enters the statement
    // without its bound parameter.
    const auto where = [&sql, &out](const QString &condition, const QList<QPair<QString, QVariant>> &params) {
        sql = KLDBAddWhereCondition(sql, condition);
        out.params.append(params);
    };
    if (!f.masterUser_nr.trimmed().isEmpty()) {
        const TKLSQLCondition master =
            KLKeyListCondition(QStringLiteral("va.user_nr"), f.masterUser_nr, QStringLiteral("vamaster"));
        where(master.condition, master.params);
    }
    {
        // The helper statement starts with the SQL built so far and no parameters. Its SQL
        // therefore replaces ours, while its parameters are appended to those already collected.
        TWTListStatement name{sql, {}};
        name.nameContains(f.username.trimmed(), QStringLiteral("vaname"));
        sql = name.sql;
        out.params.append(name.params);
    }
    // Works on a copy because the caller's filter is const. The alias must match the one given to
    // the users table in the from clause above.
    TKLUserVisibilityInput vis = f.visibility;
    vis.userAlias = QStringLiteral("u");
    // accounts are work time: a workgroup leader sees his workgroups' members
    vis.worktimeUse = true;
    // Being in charge of a project gives no view of accounts, so both switches are turned off
    // whatever the caller's filter holds.
    vis.withInChargeOfProjectClause = false;
    vis.rightInChargeOfProject = false;
    const TKLSQLCondition visible = KLUserVisibilityCondition(vis);
    if (!visible.condition.isEmpty())
        where(visible.condition, visible.params);
    // The key narrows the list's conditions and does not replace them: an account outside the
    // master employees, the name filter or the reader's visibility gives no row even when asked
    // for by key.
    if (!account_nr.isNull())
        where(QStringLiteral("va.vacationaccount_nr = :vakey"), {{QStringLiteral("vakey"), account_nr}});
    // The order goes on last, after every where condition has been added.
    out.sql = KLDBSetOrderBy(sql, WTVacationAccountSortOrder(f.groupBy, f.sortColumn, f.sortOrder));
    out.valid = true;
    return out;
}

// ---- rows and texts

QString WTVacationAccountUsername(const QString &username)
{
    return WTTrimmedUsername(username);
}

QString WTVacationAccountGroupKey(const QString &username)
{
    const QString key = WTVacationAccountUsername(username);
    return key.isEmpty() ? kWTVacationAccountNoUser : key;
}

QString WTVacationAccountGroupCaption(const QString &username, bool hasUser, const QString &anonymousName)
{
    // The order of the tests matters: a row without employee keeps its own caption even under
    // anonymisation, and an anonymous name is returned before the real one can be.
    if (!hasUser)
        return kWTVacationAccountNoUser;
    if (!anonymousName.isEmpty())
        return anonymousName;
    return username.trimmed();
}

QString WTVacationAccountGroupByText(TqvWTTreeVacationaccountsGroupBy groupBy)
{
    return groupBy == wtgbvaUser ? QStringLiteral("Mitarbeiter") : QString();
}

QString WTVacationAccountGroupByCaption(TqvWTTreeVacationaccountsGroupBy groupBy)
{
    return groupBy == wtgbvaUser ? QStringLiteral("G:") + WTVacationAccountGroupByText(groupBy)
                                 : QStringLiteral("Gruppierung");
}

QString WTVacationAccountValueText(double days, double hours, TWTVacationaccountType accounttype)
{
    // Any type other than wtvaHours is shown in days. With 12.5 days and 100 hours, an hours
    // account reads "100,00 h" and a days account "12,50 Tg.".
    return accounttype == wtvaHours ? FormatFixed(hours, 2) + QStringLiteral(" h") : daysText(days);
}

QString WTVacationAccountTypeText(TWTVacationaccountType accounttype)
{
    return accounttype == wtvaHours ? QStringLiteral("Stunden") : QStringLiteral("Tage");
}

QStringList WTVacationAccountCells(const TVacationaccountRec &r)
{
    const TWTVacationaccountType t = r.accounttype;
    // The cells must stay in the order of TqvWTTreeVacationaccountsColumn. The last three, the
    // bonus days, are shown in days even in an hours account.
    return {r.username.isEmpty() ? QStringLiteral(" ") : r.username,
            QString::number(r.year),
            WTVacationAccountTypeText(t),
            dateText(r.date_begin),
            dateText(r.date_end),
            dateText(r.date_closed),
            WTVacationAccountValueText(r.daystaken, r.hourstaken, t),
            WTVacationAccountValueText(r.daysleft, r.hoursleft, t),
            WTVacationAccountValueText(r.daysentitlement, r.hoursentitlement, t),
            WTVacationAccountValueText(r.dayslastyear, r.hourslastyear, t),
            daysText(r.bonusdaysspecial),
            daysText(r.bonusdaysadditional),
            daysText(r.bonusdayseducational)};
}

QString WTVacationAccountChildCountText(int children)
{
    return children > 0 ? QStringLiteral("(%1)").arg(children) : QString();
}

int WTVacationAccountCompare(const TVacationaccountRec &a, const TVacationaccountRec &b, int sortColumn)
{
    // Returning 0 leaves rows in the order the query delivered, which is already sorted by year
    // for the other columns.
    if (sortColumn != wtvacUsername)
        return 0;
    // An employee group node carries its name in groupbytext, an account row in username, so each
    // side is picked by its own node type.
    const QString &na = a.Nodetype == ntvaUser ? a.groupbytext : a.username;
    const QString &nb = b.Nodetype == ntvaUser ? b.groupbytext : b.username;
    return CompareTextLocale(na, nb);
}

QString WTVacationAccountDeleteQuestion(int count, const QString &name, int year)
{
    // Only the name is cut, so the year stays readable after a long one. The year is filled in
    // before the two are joined. For any other count, name and year are ignored.
    if (count == 1)
        return QStringLiteral("Wollen Sie das Urlaubskonto\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
            .arg(name.left(80) + QStringLiteral(" %1").arg(year));
    return QStringLiteral("Wollen Sie die %1 Urlaubskonten wirklich löschen?").arg(count);
}

QString WTVacationAccountTakenQuestion()
{
    return QStringLiteral("Sie haben bereits Urlaub für dieses Konto eingetragen. Wollen Sie es trotzdem löschen?");
}

// ---- command rules

namespace {

// Entering vacation: shown and usable alike (no row focused counts as open).
bool vacationAddAllowed(const TWTVacationAccountCommandState &s)
{
    return s.masterSet && s.rightAbsenceCreate && !s.readOnly && !(s.accountFocused && s.focusedClosed);
}

} // namespace

bool WTVacationAccountCheckEnabled(const TWTVacationAccountCommandState &s, int command)
{
    // A disabled tree disables every command, including refresh and grouping.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcvaNew:
        // Without a master employee, a new account is possible only in a list that shows accounts
        // without one.
        return WTListNewEnabled(s, s.masterSet || s.displayWithoutMaster);
    case pmcvaEdit:
        return WTListEditEnabled(s, s.accountFocused, s.rightView);
    case pmcvaDelete:
        return WTListDeleteEnabled(s, s.accountFocused);
    case pmcvaPrint:
        return WTListPrintEnabled(s, s.accountCount > 0);
    case pmcvaRefresh:
    case pmcvaGroupByOpenPopupmenu:
    case pmcvaGroupByNone:
    case pmcvaGroupByUser:
        return true;
    case pmcvaExpandAll:
        return WTListExpandAllEnabled(s);
    case pmcvaCollapseAll:
        return WTListCollapseAllEnabled(s);
    case pmcvaVacationAdd:
        return vacationAddAllowed(s);
    case pmcvaFinalizeVacationAccount:
        return s.masterSet && s.accountFocused && !s.focusedClosed;
    case pmcvaFinalizeVacationAccountCurrentYear:
        // Despite its name, this command closes last year's account to open the current year, so
        // it needs an open account of last year among the master's accounts.
        return s.masterSet && s.masterHasLastYear && !s.masterLastYearClosed;
    default:
        // the export and the options drop-down do nothing here
        return false;
    }
}

bool WTVacationAccountCheckVisible(const TWTVacationAccountCommandState &s, int command)
{
    // A button hidden by configuration stays hidden, whatever the rights say.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcvaNew:
        return WTListNewVisible(s);
    case pmcvaEdit:
        return WTListEditVisible(s, s.rightView);
    case pmcvaDelete:
        return WTListDeleteVisible(s);
    case pmcvaPrint:
        return WTListPrintVisible(s);
    case pmcvaRefresh:
        return s.showButtonRefresh;
    case pmcvaExpandAll:
    case pmcvaCollapseAll:
        return s.rootsHaveChildren;
    case pmcvaVacationAdd:
        return vacationAddAllowed(s);
    case pmcvaFinalizeVacationAccount:
        // Visible for a closed account too, where WTVacationAccountCheckEnabled then shows it as
        // disabled.
        return s.accountFocused;
    case pmcvaFinalizeVacationAccountCurrentYear:
        // Offered only until the current year has an account. Visibility and usability are judged
        // separately: with neither year present the command is visible but disabled.
        return !s.masterHasCurrentYear;
    case pmcvaGroupByOpenPopupmenu:
        return s.showGroupBy;
    case pmcvaGroupByNone:
        return true;
    case pmcvaGroupByUser:
        return !s.singleUser;
    default:
        return false;
    }
}

std::set<int> WTVacationAccountAvailableCommands(const TWTVacationAccountCommandState &s)
{
    // These commands are offered regardless of rights. The two grouping choices are not in the
    // set, only the button that opens their menu.
    std::set<int> set{pmcvaRefresh, pmcvaOptionsOpenPopupMenu, pmcvaFinalizeVacationAccount,
                      pmcvaFinalizeVacationAccountCurrentYear};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmcvaNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmcvaEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmcvaDelete);
    }
    // The view right alone also offers edit, even in a read-only list. Inserting it a second time
    // changes nothing, as this is a set.
    if (s.rightView && !s.disabledPrint)
        set.insert({pmcvaEdit, pmcvaPrint});
    if (s.showGroupBy)
        set.insert({pmcvaExpandAll, pmcvaCollapseAll, pmcvaGroupByOpenPopupmenu});
    if (s.rightAbsenceCreate)
        set.insert(pmcvaVacationAdd);
    return set;
}

// ---- the year change

TWTVacationYears WTVacationYearChangeYears(int givenYear, int currentYear)
{
    TWTVacationYears y;
    // From an account of 2024, 2025 is opened and 2024 closed. With no year given and 2025 as the
    // current year, the result is the same pair.
    y.newYear = givenYear > 0 ? givenYear + 1 : currentYear;
    y.closedYear = y.newYear - 1;
    return y;
}

QString WTVacationNoOpenAccountText(int closedYear, const QString &name)
{
    return QStringLiteral("Es existiert kein offenes Urlaubskonto %1 für Mitarbeiter \"%2\".").arg(closedYear).arg(name);
}

QString WTVacationYearChangeQuestion(const QString &name, const TWTVacationYears &years, bool newYearExists)
{
    return QStringLiteral("Wollen Sie wirklich für Mitarbeiter \"%1\" das Urlaubskonto %2 abschließen und das Jahr %3 %4?")
        .arg(name)
        .arg(years.closedYear)
        .arg(years.newYear)
        .arg(newYearExists ? QStringLiteral("aktualisieren") : QStringLiteral("eröffnen"));
}

QString WTVacationCurrentYearChangeCaption(int currentYear)
{
    return QStringLiteral("Urlaubsabschluss %1").arg(currentYear - 1);
}

QString WTChangeVacationYearOfUser(QWidget *owner, const QString &user_nr, int givenYear, int accounttype)
{
    // An invalid or unset employee key ends without any message.
    if (!KLIsGuidKeyText(user_nr) || !IsGUIDSet(user_nr))
        return QString();
    const TWTVacationYears years = WTVacationYearChangeYears(givenYear, YearOf(Now()));
    // A missing account and an already closed one are treated alike: the user is told that no open
    // account exists, and nothing is written.
    if (!HasVacationAccount(user_nr, years.closedYear) || HasClosedVacationAccount(user_nr, years.closedYear)) {
        ShowMessageOwner(owner, WTVacationNoOpenAccountText(years.closedYear, KLGetUsername(user_nr)),
                         kWTVacationYearCloseCaption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return QString();
    }
    // Whether the new year already has an account changes only the wording of the question; the
    // call after a yes is the same.
    const QString question =
        WTVacationYearChangeQuestion(KLGetUsernameCached(user_nr), years, HasVacationAccount(user_nr, years.newYear));
    // Nobody there to answer: nothing is written.
    if (!AskYesNoQuestion(owner, question, kWTVacationYearCloseCaption, TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoQuestion"), mrNo))
        return QString();
    // The year passed on is the one to open, not the one to close.
    return CloseVacationYear(owner, user_nr, years.newYear, accounttype, 0, 0, 0);
}

TWTVacationYearButton WTVacationYearChangeButton(TDateTime today, int accountYear, bool nextYearExists, bool closed)
{
    const TDateParts d = DecodeDate(today);
    TWTVacationYearButton b;
    // On 15 December 2024 the button shows for the 2024 account, and on 3 January 2025 still for
    // 2024 but not for 2025. In the other eleven or ten weeks-long stretches of the year it stays
    // hidden.
    b.visible = (d.month == 12 && accountYear == d.year) || (d.month == 1 && accountYear == d.year - 1);
    b.enabled = b.visible && !nextYearExists && !closed;
    return b;
}

// ---- the dialog

double WTVacationBonusDaysAdd(double current, int entered)
{
    // Only the entry has an upper limit, not the field: 5 plus an entered 150 gives 104. A
    // negative entry subtracts, and 1 plus -3 stops at 0.
    return std::max(0.0, current + double(std::min(entered, kWTVacationBonusDaysMax)));
}

QString WTVacationBonusDaysCaption(const QString &field)
{
    return field + QStringLiteral(" hinzufügen");
}

TWTVacationAccountDialogState WTVacationAccountDialogState(const TWTVacationAccountDialogInput &in)
{
    TWTVacationAccountDialogState s;
    s.caption = QStringLiteral("Urlaubskonto %1").arg(in.year);
    if (in.modified && in.rightEdit)
        s.caption += QStringLiteral(" (*)");
    s.pageThisYear = QStringLiteral("Urlaubstage %1").arg(in.year);
    s.pageLastYear = QStringLiteral("Urlaubstage %1").arg(in.year - 1);
    s.detailEnabled = in.rightEdit;
    s.openUserVisible = in.rightEditUsers && in.hasUser && in.pickerEnabled;
    s.userWarning = !in.hasUser;
    s.typeWarning = in.accounttype < 0;
    // The basic values can be set only while the account is being created; an existing account
    // keeps these fields locked.
    s.fixedEnabled = in.newMode && !in.closed;
    s.hoursRow = in.accounttype == wtvaHours;
    s.specialDaysEnabled = in.admin;
    s.closingDateEnabled = in.admin;
    s.yearChange = WTVacationYearChangeButton(in.today, in.year, in.nextYearExists, in.closed);
    // Type 0 is a valid choice (hours) and only -1 means none, hence the test for 0 or more.
    s.saveEnabled = in.dialogEnabled && in.accounttype >= 0 && in.hasUser && in.modified;
    s.cancelCaption = in.modified ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

TWTVacationAccountData WTNewVacationAccount(const QString &key, const QString &user_nr, int year, int accounttype,
                                           double entitlement, double daysleft, double dayslastyear,
                                           double hoursPerDay, const QString &creator_nr)
{
    TWTVacationAccountData a;
    a.vacationaccount_nr = key;
    a.user_nr = user_nr;
    a.accounttype = accounttype;
    a.year = year;
    a.daysleft = daysleft;
    a.dayslastyear = dayslastyear;
    a.daysentitlement = entitlement;
    a.daystaken = 0;
    a.creator_nr = creator_nr;
    // The hour values are filled whatever the account type, so both units describe the same
    // account: 30 days at 7.6 hours a day give 228 hours. Nothing is stored here; the caller gets
    // the values only.
    a.hoursleft = daysleft * hoursPerDay;
    a.hourslastyear = dayslastyear * hoursPerDay;
    a.hoursentitlement = entitlement * hoursPerDay;
    return a;
}

} // namespace kl
