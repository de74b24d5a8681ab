// Signing the user of kl-viewhost in.
#include "viewhost_signin.h"

#include "dbbuiltin.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klpassword.h"
#include "rights.h"
#include "rightscatalog.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace kl::viewhost {

namespace {

// The program's own exceptions carry a Unicode message. Others only offer what(), which is read in
// the local 8-bit encoding.
QString exceptionText(const std::exception &e)
{
    if (const auto *ke = dynamic_cast<const kl::Exception *>(&e))
        return ke->message();
    return QString::fromLocal8Bit(e.what());
}

// The host a Firebird database text names before its path ("host:path",
// "host/port:path"); empty for a plain path (a drive letter is no host).
QString firebirdDatabaseHost(const QString &database)
{
    // A host needs at least two characters, so "C:\data\a.fdb" has none, while
    // "db1/3050:/data/a.fdb" gives "db1". A bracketed IPv6 address is captured with its brackets,
    // which IsLoopbackHost() strips.
    static const QRegularExpression hostPrefix(QStringLiteral("^([^:/\\\\]{2,}|\\[[^\\]]+\\])(/\\d+)?:"));
    const QRegularExpressionMatch m = hostPrefix.match(database);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

bool IsLoopbackHost(const QString &host)
{
    QString h = host.trimmed();
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress takes IPv6 without brackets, so "[::1]" becomes "::1".
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    QHostAddress address;
    return address.setAddress(h) && address.isLoopback();
}

bool IsLocalConnection(const QString &params)
{
    const int type = KLDBGetDatabasetypeOfParams(params);
    if (type == kldbtSQLite)
        return true;
    // Types not listed here count as not local, so a database type added later asks for a password
    // until it is named.
    if (type != kldbtPostgreSQL && type != kldbtMySQL && type != kldbtFirebird)
        return false;
    // A missing "Server" value is not taken to mean this machine.
    if (!KLDBParamExists(params, QStringLiteral("Server")) || !IsLoopbackHost(KLDBParamValue(params, QStringLiteral("Server"))))
        return false;
    // For Firebird the database text can name a second host. With the server "localhost" and the
    // database "db1:/data/a.fdb" the connection is not local.
    if (type == kldbtFirebird) {
        const QString host = firebirdDatabaseHost(KLDBParamValue(params, QStringLiteral("Database")));
        if (!host.isEmpty() && !IsLoopbackHost(host))
            return false;
    }
    return true;
}

// A login of blanks only counts as empty. SignInUser() applies the same test when it chooses its
// query, so name and query agree.
QString LoginNameOrAdmin(const QString &login)
{
    return login.trimmed().isEmpty() ? QString::fromUtf16(KLAdminShortcut) : login.trimmed();
}

// An empty optional means that there is no password to go on with. It must not be passed on to
// SignInUser(), where it means that no password is checked.
std::optional<QString> AskPassword(const QString &login)
{
    TTextQuery query;
    query.caption = QStringLiteral("Anmeldung");
    query.label = QStringLiteral("Passwort von %1:").arg(LoginNameOrAdmin(login));
    query.password = true;
    QString password;
    if (!CurrentNotifier()->askText(query, password) || password.isEmpty())
        return std::nullopt;
    return password;
}

// Finds the user, checks him, makes him the current one and then reads rights, settings and module
// access. Whenever a step after the checks fails, the current user is cleared again, so no half
// signed-in user remains. The message pointer is written without a test and must not be null.
SignInResult SignInUser(TKLADConnection *adc, const QString &login, const std::optional<QString> &password,
                        QString *message)
{
    const QString name = LoginNameOrAdmin(login);
    std::unique_ptr<TKLADQuery> q;
    try {
        // The built-in administrator by his key, every other user by his login name.
        if (login.trimmed().isEmpty())
            q = KLDBOpenSQLParams(QStringLiteral("select * from users where user_nr = :p_user and storniert is null"),
                                  {{QStringLiteral("p_user"), QString::fromUtf16(KLAdminUserNr)}}, false, adc);
        else
            q = KLDBOpenSQLParams(
                QStringLiteral("select * from users where upper(shortcut) = :p_login and storniert is null"),
                {{QStringLiteral("p_login"), name.toUpper()}}, false, adc);
    } catch (const std::exception &e) {
        *message = QStringLiteral("Die Mitarbeiter können nicht gelesen werden: ") + exceptionText(e);
        return SignInResult::DatabaseError;
    }
    // Rows with storniert set are left out by the query, so such a user is reported like one that
    // does not exist.
    if (q->IsEmpty()) {
        *message = QStringLiteral("Kein Mitarbeiter mit der Anmeldung \"%1\".").arg(name);
        return SignInResult::UnknownUser;
    }
    q->First();
    const QString userNr = q->FieldByName(QStringLiteral("user_nr")).AsString();
    // Anything but 1 in the active column, or a key that is not a GUID, ends the sign-in before
    // the password is looked at.
    if (!KLIsGuidKeyText(userNr) || q->FieldByName(QStringLiteral("active")).AsInteger() != 1) {
        *message = QStringLiteral("Der Mitarbeiter \"%1\" ist nicht aktiv.").arg(name);
        return SignInResult::UnknownUser;
    }
    // Checked only when a password was passed. Whether one is needed is decided by the caller, as
    // OpenAndSignIn() does with IsLocalConnection().
    if (password && !VerifyUserPassword(*password, userNr, q->FieldByName(QStringLiteral("password")).AsString())) {
        *message = QStringLiteral("Das Passwort von \"%1\" ist falsch.").arg(name);
        return SignInResult::WrongPassword;
    }
    TKLCurrentUser user;
    user.userNr = userNr;
    user.firstName = q->FieldByName(QStringLiteral("firstname")).AsString();
    // The name as stored, which can differ in case from the one entered.
    user.loginName = q->FieldByName(QStringLiteral("shortcut")).AsString();
    user.isAdmin = q->FieldByName(QStringLiteral("admin")).AsInteger() == 1;
    user.securityLevel = q->FieldByName(QStringLiteral("securitylevel")).AsInteger();
    user.mainWorkgroupNr = q->FieldByName(QStringLiteral("mainworkgroup_nr")).AsString();
    // FindField() allows for a table without this column; the default activity then keeps its
    // initial value.
    if (TKLField *activity = q->FindField(QStringLiteral("activity_nr")))
        user.defaultActivityNr = activity->AsString();
    q.reset();
    try {
        // read before the user becomes the current one: for the current user
        // the name lookup answers the (still empty) name of the sign-in
        KLClearCurrentUser();
        user.displayName = KLGetUsername(userNr);
        KLSetCurrentUser(user);
        KLReadUserRights(userNr, adc);
    } catch (const std::exception &e) {
        KLClearCurrentUser();
        *message = QStringLiteral("Die Rechte von \"%1\" können nicht gelesen werden: ").arg(name) + exceptionText(e);
        return SignInResult::DatabaseError;
    }
    // The installation's module switches, and what of them the user may use:
    // the rights of a module the user has no access to are refused, by the
    // catalogue's lists of the work-time rights (before the first check).
    KLInstallRightListProvider();
    const QString noSettings = QStringLiteral("Die Systemeinstellungen der Datenbank können nicht gelesen werden");
    try {
        TSysConfiguration *sys = KLSysConfiguration();
        // Missing settings and a failed read end alike, and the user who is already current is
        // taken back.
        if (!sys || !sys->ReadConfig(true)) {
            KLClearCurrentUser();
            *message = noSettings + u'.';
            return SignInResult::DatabaseError;
        }
        // Needs both the user's rights and the module switches, so it runs after both have been
        // read.
        KLSetModuleAccess(userNr);
    } catch (const std::exception &e) {
        KLClearCurrentUser();
        *message = noSettings + QStringLiteral(": ") + exceptionText(e);
        return SignInResult::DatabaseError;
    }
    return SignInResult::SignedIn;
}

// The connection gets its parameters only once the password question is settled. A cancelled entry
// leaves it untouched.
SignInResult OpenAndSignIn(TKLADConnection *adc, const QString &params, const QString &login, QString *message)
{
    // Stays empty on a local connection, which makes SignInUser() skip the password check.
    std::optional<QString> password;
    if (!IsLocalConnection(params)) {
        password = AskPassword(login);
        if (!password) {
            *message = QStringLiteral("Anmeldung abgebrochen: ohne Passwort meldet kl-viewhost nur bei einer "
                                      "SQLite-Datei oder einem Server auf einer Loopback-Adresse an.");
            return SignInResult::Cancelled;
        }
    }
    adc->SetParams(params);
    // The host only reads what its views read: no scratch tables at connect.
    adc->SetCheckCreateRightsAfterConnect(false);
    // Only the opening is guarded here; SignInUser() turns failures of its own database reads into
    // results itself.
    try {
        adc->Open();
    } catch (const std::exception &e) {
        *message = QStringLiteral("Fehler beim Verbinden zur Datenbank.\n") +
                   KLDBConnectErrorText(exceptionText(e), params);
        return SignInResult::DatabaseError;
    }
    return SignInUser(adc, login, password, message);
}

} // namespace kl::viewhost
