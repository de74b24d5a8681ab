// Patch steps 89 and 90: the application-usage log, user photos, REST API keys,
// per-user settings in their own table, hashed user passwords (level 89); the
// e-mail store, invoice and client columns and the application-log rights
// (level 90).

#include "patchsteps.h"

#include "columntypes.h"
#include "configuration.h"
#include "dbexec.h"
#include "dbparams.h"
#include "defaultdata.h"
#include "guidtext.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "klpassword.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "scrambler.h"
#include "textformat.h"

#include <exception>

namespace kl {

namespace {

using detail::createTableIfMissing;
using detail::tableOf;
using detail::typeOf;

// Runs a labelled step whose callable returns nothing, so its outcome does not reach the level's
// flag. Both levels use it for default rows, dropped columns and grants; work whose result has to
// count goes through flag.run instead.
constexpr detail::TKLFreeRunner runFreeLevels89to90("Patchlevel");

// Grants one right to a user group (a new row; an existing grant is not looked for).
bool KLDBGrantUsergroupRight(TKLADConnection *adc, const QString &usergroupNr, const QString &rightNr)
{
    // Four columns take only three bound values: the question marks are filled in list order and
    // LastChange is covered by :utcnow. A new column needs its marker and its value at the same
    // position. Each call makes a fresh key, so two calls with the same group and right add two
    // rows.
    return KLDBExecSQLValues(QStringLiteral("INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,"
                                            "LastChange) values(?,?,?,:utcnow)"),
                             {NewGuidString(), usergroupNr, rightNr}, false, nullptr, adc);
}

// Moves every live user's settings text from users.settings into a usersettings
// row of type 0 through the per-user settings object (read from the old place,
// written to the new one). One user's failure does not stop the others.
void moveUserSettings(TKLADConnection *adc)
{
    // The level drops this column after the move, so a repeated level ends here and does not write
    // over settings changed in the new table since.
    if (!PatchDBFieldExists(adc, QStringLiteral("users"), QStringLiteral("settings")))
        return;
    // The keys are collected first, and the inner block ends the query's life before the next loop
    // starts, so this query is no longer open on the connection while settings are written.
    QStringList userNrs;
    {
        auto users = KLDBOpenSQLAdc(adc, QStringLiteral("select user_nr from users where storniert is null "), true);
        while (users && !users->Eof()) {
            userNrs << users->FieldByName(QStringLiteral("user_nr")).AsString();
            users->Next();
        }
    }
    for (const QString &userNr : userNrs) {
        try {
            // A new object for each user keeps one user's values out of the next one's row. It is
            // built inside the try, so a throwing constructor also costs just this user. Nothing
            // is written unless the read reports success.
            TConfiguration config(false);
            if (config.ReadUserParamsFromDB(userNr, true, adc))
                config.WriteUserParamsToDB(userNr, false, adc);
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("KLDBPatchlevel89: settings of user %1 not moved: %2")
                         .arg(userNr, QString::fromUtf8(e.what())));
        }
    }
}

// Replaces every live user's reversibly scrambled password by a hash. Values
// that already are hashes (bcrypt or the older 32-character digest) stay.
// Passwords never reach a log. A password that cannot be hashed (a NUL
// character after unscrambling) stays as it is, with a log line naming the user.
bool hashUserPasswords(TKLADConnection *adc, QStringList *log)
{
    bool ok = true;
    auto users = KLDBOpenSQLAdc(adc, QStringLiteral("select * from users where storniert is null "), true);
    while (users && !users->Eof()) {
        const QString userNr = users->FieldByName(QStringLiteral("user_nr")).AsString();
        const QString stored = users->FieldByName(QStringLiteral("password")).AsString();
        // The values needed are already copied, so the cursor moves on before the checks. Both
        // continue statements below rely on this: with the advance at the end of the loop they
        // would stay on the same row for ever.
        users->Next();
        // Makes the step repeatable. Without this test a second pass would unscramble a finished
        // hash and hash the result, and the user's real password would no longer match.
        if (KLIsPasswordHash(stored))
            continue;
        QString hash;
        try {
            // The stored text is hexadecimal: it is turned back into bytes, unscrambled, and the
            // result is hashed with the user number as second argument. Only EInvalidArgument is
            // handled here; another exception leaves the function and the remaining users are not
            // reached.
            hash = HashUserPassword(UnscrambleBytes(HexToText(stored), KLDBPasswordScrambleKey()), userNr);
        } catch (const EInvalidArgument &) {
            WriteLog(QStringLiteral("KLDBPatchlevel89: password of user %1 could not be hashed; left unchanged.")
                         .arg(userNr));
            continue;
        }
        // The update stands to the left of &&, so it still runs for the remaining users after one
        // has failed; with ok in front, the first failure would skip the rest. For three users
        // whose second update returns false, ok goes true, false, false, yet the third update is
        // carried out. Users skipped above do not change ok.
        ok = KLDBExecSQLValues(QStringLiteral("update users set {id password} = ?, lastchange = :utcnow where user_nr = ?"),
                               {hash, userNr}, true, log, adc)
             && ok;
    }
    return ok;
}

// The rights of the application-usage log for the groups that hold older rights.
void grantApplogRights(TKLADConnection *adc)
{
    const QString startProject = QStringLiteral("{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}");
    const QString editProject = QStringLiteral("{529C4168-02E3-416A-A780-1DFD32E205EF}");
    const QString showProject = QStringLiteral("{2DCD7453-58BA-4440-83E8-3CA08B366BBE}");
    const QString networkUpdates = QStringLiteral("{04C6A671-F96E-4401-878A-62181C3A1D22}");
    const QString createUser = QStringLiteral("{8E71043A-90D4-441F-861F-88914BFCF9DC}");
    const QString allProjects = QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}");
    const QString groupProjects = QStringLiteral("{725BEECE-DEFB-46E0-B765-1A60898389C9}");

    // Seven older rights decide who receives the new ones. A group that holds none of them, or
    // only cancelled grants, gets nothing here.
    auto rows = KLDBOpenSQLAdc(
        adc,
        QStringLiteral("select right_nr,usergroup_nr from usergrouprights where storniert is null and (right_nr = '%1'  "
                       "or right_nr = '%2' or right_nr = '%3' or right_nr = '%4' or right_nr = '%5' or right_nr = '%6' "
                       "or right_nr = '%7') ")
            .arg(startProject, editProject, showProject, networkUpdates, createUser, allProjects, groupProjects),
        false);
    struct TGrant {
        QString right;
        QString group;
    };
    QList<TGrant> found;
    while (rows && !rows->Eof()) {
        // The comparisons below are case-sensitive and the constants are in upper case, so a key
        // that comes back in lower case has to be raised first. The group key is only passed on
        // and keeps its spelling.
        found.append({rows->FieldByName(QStringLiteral("right_nr")).AsString().toUpper(),
                      rows->FieldByName(QStringLiteral("usergroup_nr")).AsString()});
        rows->Next();
    }
    // Closes the query before the inserts, which go into the same table it reads.
    rows.reset();

    const QStringList createUserRights = {
        QStringLiteral("{E45CD994-7E65-4CB0-B486-BC496FB24BC7}"), QStringLiteral("{3308B895-302E-49C9-B00D-BEAC54D07766}"),
        QStringLiteral("{3C3D099B-BEE2-47D5-B46A-E346999E68B5}"), QStringLiteral("{D483BF06-E5A3-4BF8-B5FE-6D978273EA15}"),
        QStringLiteral("{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}"), QStringLiteral("{97361FAD-4D05-4385-90D3-EA8AFC71B165}"),
        QStringLiteral("{13876023-BA62-4240-B8A7-1A528F527EAB}"), QStringLiteral("{35AD7E31-37A2-4255-BFE0-1CDCE9580F30}"),
        QStringLiteral("{A73CA40F-A155-43DE-9E74-D06A611E39BD}"), QStringLiteral("{B35D983E-90FE-467F-B4B9-33F9969B9693}"),
        QStringLiteral("{35D91252-D7F4-4C67-B693-713B250190E1}"), QStringLiteral("{02551773-3B9D-45D2-9BBC-7F7B93A5168E}"),
        QStringLiteral("{AF23F653-DEC3-4D77-92AC-7BE17D05C827}"), QStringLiteral("{E2AE41A4-0B71-482C-B9E6-2F7CEB644BCF}"),
        QStringLiteral("{5E7B41E1-8F7F-4D93-98A7-FE06B33C61F6}"),
    };
    // The unit is the grant found, not the group: each row adds the three unconditional rights
    // plus those tied to its own right. A showProject row leads to 1 + 3 = 4 inserts, a
    // networkUpdates row to 3 and a createUser row to 3 + 15 = 18.
    for (const TGrant &g : found) {
        const auto grant = [&](const char16_t *right) { KLDBGrantUsergroupRight(adc, g.group, QString::fromUtf16(right)); };
        if (g.right == showProject || g.right == editProject)
            grant(u"{C4745CB9-2539-4847-BDB0-518F444C3A2E}");
        if (g.right == startProject)
            grant(u"{834936B1-AF85-48F2-BAC2-A220D66339AF}");
        grant(u"{4AFD436E-0D99-4ECC-AFCA-E3430EFA01C9}");
        grant(u"{D322C1A9-56E8-47F2-99DE-01089BF7AD3A}");
        grant(u"{4917B0C9-6D30-4969-802F-D91EB5858A6F}");
        if (g.right == allProjects)
            grant(u"{14E24914-4A1A-48F6-8581-1728D2FDF88D}");
        if (g.right == groupProjects)
            grant(u"{F2A4C5D6-09FF-4067-BD22-A1E6E782EFDE}");
        if (g.right == createUser)
            for (const QString &right : createUserRights)
                KLDBGrantUsergroupRight(adc, g.group, right);
    }
}

} // namespace

// Takes a database to level 89; runStep supplies the connection, the server type and the flag to
// the lambda that holds the level's own work. Two orders must be kept: usersettings is created and
// filled before users.settings is dropped, and the password column gets its new width before
// hashes go in. Many steps first test for an existing table, column, row or hash, so a repeated
// level passes over what is already done.
bool KLDBPatchlevel89(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    // "Datensätze anlegen" comes before the passwords, not right before the rights catalogue.
    detail::TKLStepTail tail;
    tail.recordsText = false;
    return detail::runStep(connection, progress, errors, ignoreErrors, 89, 8,
                           [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
        const QList<TKLSchemaTable> &tables = detail::KLDBPatchlevel89Tables();
        const QString users = QStringLiteral("users");
        using C = TKLColumnClass;

        // 1. Columns of older tables.
        if (serverType == kldbtMSSQL)
            flag.run(TKLPatchMode::Counted, [&] {
                return PatchDBChangeFieldType(adc, QStringLiteral("projects"), QStringLiteral("comment"), typeOf(C::Memo),
                                              QString(), false, errors);
            });
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, QStringLiteral("todo"), QStringLiteral("textformat"), typeOf(C::Int),
                                   QStringLiteral("0"), false, false, errors, true);
        });
        PatchlevelProgressStep();
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, QStringLiteral("contacts"), QStringLiteral("salutation_individual"),
                                   typeOf(C::Varchar, 80), QString(), false, false, errors, true);
        });
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, QStringLiteral("contacts"), QStringLiteral("vatid"), typeOf(C::Varchar, 18),
                                   QString(), false, false, errors, true);
        });
        PatchlevelProgressStep();
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, QStringLiteral("times"), QStringLiteral("timezonebias"), typeOf(C::Int),
                                   QString(), false, false, errors, true);
        });
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBAddField(adc, QStringLiteral("times"), QStringLiteral("timezonename"), typeOf(C::Varchar, 32),
                                   QString(), false, false, errors, true);
        });
        PatchlevelProgressStep();

        // 2. The application-usage log.
        for (const char16_t *name : {u"applogapps", u"applog", u"apploggroups", u"applogusers"}) {
            const TKLSchemaTable &t = tableOf(tables, QString::fromUtf16(name));
            flag.run(TKLPatchMode::GuardedJoined, [&] { return createTableIfMissing(adc, t, !ignoreErrors, errors); });
        }

        // 3. Its default rows and the cancelled none group. The defaults come
        // first and the none group is then cancelled in place: the default list
        // holds the none key too, and a key that exists already must not be
        // inserted again (on SQLite a failed INSERT ends the level's transaction).
        runFreeLevels89to90("apploggroups", [&] { KLDBCreateDefaultApploggroups(adc, false); });
        runFreeLevels89to90("applogapps", [&] { KLDBCreateDefaultApplogapps(adc, false); });
        // The update acts only while storniert is null, so a repeated level keeps the first
        // cancellation time. The insert covers the case that no none row exists after the
        // defaults. The two value lists run in opposite order because each follows the question
        // marks of its own statement: name then key for the update, key then name for the insert.
        runFreeLevels89to90("none apploggroup", [&] {
            const QString none = kNoneGuid.toString();
            if (KLDBOpenSqlCheckCountAdc(
                    adc, QStringLiteral("select count(*) as anzahl from apploggroups where apploggroup_nr = '%1'").arg(none),
                    false))
                KLDBExecSQLValues(QStringLiteral("update apploggroups set groupname = ?, storniert = :now, "
                                                 "lastchange = :utcnow where apploggroup_nr = ? and storniert is null"),
                                  {QString(), none}, false, nullptr, adc);
            else
                KLDBExecSQLValues(QStringLiteral("INSERT INTO apploggroups (apploggroup_nr,groupname,storniert,"
                                                 "lastchange) VALUES(?,?,:now,:utcnow) "),
                                  {none, QString()}, false, nullptr, adc);
        });
        PatchlevelProgressStep();

        // 4. User photos.
        bool photosCreated = false;
        flag.run(TKLPatchMode::Gated, [&] {
            return createTableIfMissing(adc, tableOf(tables, QStringLiteral("userphotos")), false, errors,
                                        &photosCreated);
        });
        // CREATE INDEX fails when the index name is taken, so it runs only if this pass has made
        // the table. A table that was there before leaves photosCreated false.
        if (photosCreated)
            flag.run(TKLPatchMode::Joined, [&] {
                return KLDBExecSQLAdc(adc, QStringLiteral("CREATE INDEX UserphotosIndex ON userphotos (user_nr)"), true,
                                      errors);
            });
        runFreeLevels89to90("drop users.photo", [&] {
            if (PatchDBFieldExists(adc, users, QStringLiteral("photo")))
                PatchDBDropField(adc, users, QStringLiteral("photo"), errors);
        });
        PatchlevelProgressStep();

        // 5. REST API keys and their log.
        flag.run(TKLPatchMode::Gated,
                 [&] { return createTableIfMissing(adc, tableOf(tables, QStringLiteral("restapikeys")), false, errors); });
        PatchlevelProgressStep();
        flag.run(TKLPatchMode::Gated,
                 [&] { return createTableIfMissing(adc, tableOf(tables, QStringLiteral("restapilog")), false, errors); });
        // The count looks at the name alone, so a row named Basis prevents the insert whatever its
        // other columns hold. The insert fills only the key, the name, the comment and the two
        // times.
        runFreeLevels89to90("restapikey Basis", [&] {
            // One base key: a repeated level does not add a second one.
            if (KLDBOpenSqlCheckCountAdc(adc, QStringLiteral("select count(*) as anzahl from restapikeys where keyname = 'Basis'"),
                                         false))
                return;
            KLDBExecSQLValues(QStringLiteral("INSERT INTO restapikeys (restapikey_nr,keyname, comment, date_created,"
                                             "lastchange) VALUES(?,?,?,:now,:utcnow) "),
                              {NewGuidString(), QStringLiteral("Basis"),
                               QStringLiteral("Automatisch erzeugter Basisschlüssel")},
                              false, nullptr, adc);
        });
        PatchlevelProgressStep();

        // 6./7. Per-user settings in their own table.
        if (flag.CanContinue())
            PatchlevelProgressText(QStringLiteral("Konvertiere Benutzereinstellungen"), TKLPatchTextColour::Navy);
        flag.run(TKLPatchMode::Gated,
                 [&] { return createTableIfMissing(adc, tableOf(tables, QStringLiteral("usersettings")), false, errors); });
        // Settings are moved only while the flag still stands after the table step. Otherwise the
        // move and the drop are both left out, and the texts stay in users.settings for the next
        // attempt.
        if (flag.value()) {
            moveUserSettings(adc);
            // Must stay after moveUserSettings, which reads this column and takes its absence to
            // mean that nothing is left to move.
            runFreeLevels89to90("drop users.settings", [&] {
                if (PatchDBFieldExists(adc, users, QStringLiteral("settings")))
                    PatchDBDropField(adc, users, QStringLiteral("settings"), errors);
            });
        }
        PatchlevelProgressStep();

        // 8./9. Passwords become hashes.
        if (flag.CanContinue())
            PatchlevelProgressText(QStringLiteral("Datensätze anlegen"), TKLPatchTextColour::Navy);
        // Has to come before the hashing, since the hash is written into this same column. A
        // bcrypt string takes 60 characters, so 80 holds it whole; a hash cut short could not be
        // matched again.
        flag.run(TKLPatchMode::Counted, [&] {
            return PatchDBChangeFieldType(adc, users, QStringLiteral("password"), typeOf(C::Varchar, 80), QString(),
                                          false, errors);
        });
        // A write that fails leaves the level to be repeated; hashed rows are then skipped.
        flag.run(TKLPatchMode::Joined, [&] { return hashUserPasswords(adc, errors); });
        // Mind the spelling: passwort is a different column from password, which has just been
        // converted. The drop passes nullptr for the error list, so its errors are not collected
        // for the caller.
        runFreeLevels89to90("drop users.passwort", [&] {
            if (PatchDBFieldExists(adc, users, QStringLiteral("passwort")))
                PatchDBDropField(adc, users, QStringLiteral("passwort"), nullptr);
        });
        // 10. The frame: rights catalogue and patch log.
    }, tail);
}

// Takes a database to level 90 in two parts: the lambda given to runStep changes the schema, while
// the grants wait in tail.afterRights. Within the lambda the MySQL character sets come before the
// new columns, and users.activity_nr is filled only after it has been added.
bool KLDBPatchlevel90(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    // 6. Rights of the application-usage log, after the rights catalogue.
    detail::TKLStepTail tail;
    // The hook uses neither the server type nor the flag, so the outcome of the grants does not
    // enter the flag. It captures nothing and therefore does not depend on the locals of this
    // function.
    tail.afterRights = [](TKLADConnection *adc, int, TKLPatchStepFlag &) {
        runFreeLevels89to90("applog rights", [&] { grantApplogRights(adc); });
        PatchlevelProgressStep();
    };
    return detail::runStep(connection, progress, errors, ignoreErrors, 90, 7,
                           [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
        using C = TKLColumnClass;
        // Turns each plain column addition into one Counted step that reports to the caller's
        // error list. Leaving out def passes an empty string; the numeric columns hand in their
        // default as text, such as "0".
        const auto add = [&](const char *table, const char *column, const QString &type,
                             const QString &def = QString()) {
            flag.run(TKLPatchMode::Counted, [&] {
                return PatchDBAddField(adc, QLatin1String(table), QLatin1String(column), type, def, false, false,
                                       errors, true);
            });
        };
        const QString zero = QStringLiteral("0");

        // 1. MySQL and MariaDB: character set and the user-defined columns.
        if (serverType == kldbtMySQL) {
            // Comes before the new columns because this form of ALTER TABLE sets only the table's
            // default in MySQL: existing columns keep their character set, while text columns
            // added later without one of their own take the new default. utf8mb3 stores at most
            // three bytes per character, so emoji, for example, do not fit.
            runFreeLevels89to90("character sets", [&] {
                for (const char *t : {"projects", "invoices", "quotes"})
                    KLDBExecSQLAdc(adc,
                                   QStringLiteral("ALTER TABLE %1 CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci")
                                       .arg(QLatin1String(t)),
                                   false, nullptr);
                // Five columns, userdefined6 to userdefined10, on three tables make 15 type
                // changes. Their errors are not collected either, as nullptr is passed.
                for (int n = 6; n <= 10; ++n)
                    for (const char *t : {"invoices", "quotes", "projects"})
                        PatchDBChangeFieldType(adc, QLatin1String(t), QStringLiteral("userdefined%1").arg(n),
                                               typeOf(C::Varchar, 40), QString(), false, nullptr);
            });
        }

        // 2. Cash discount, e-invoicing, printing and bank columns.
        add("invoices", "skontopercentage", typeOf(C::Float), zero);
        add("invoices", "skontodays", typeOf(C::Int), zero);
        add("quotes", "skontopercentage", typeOf(C::Float), zero);
        add("quotes", "skontodays", typeOf(C::Int), zero);
        // An IBAN has at most 34 characters and a BIC 8 or 11, so both fit these widths when
        // stored without spaces.
        add("clients", "iban", typeOf(C::Varchar, 40));
        add("clients", "bic", typeOf(C::Varchar, 20));
        add("clients", "leitwegid", typeOf(C::Varchar, 25));
        add("clients", "creditorid", typeOf(C::Varchar, 20));
        add("invoices", "printcolumns", typeOf(C::Memo));
        add("quotes", "printcolumns", typeOf(C::Memo));
        add("invoices", "invoiceoutputtype", typeOf(C::Int), zero);
        add("clients", "invoiceoutputtype", typeOf(C::Int), zero);
        add("invoices", "xrechnungtype", typeOf(C::Int), zero);
        // The one integer column of this level that starts at 1 instead of 0, so a value of 1 does
        // not show that somebody chose it.
        add("invoices", "xrechnungversion", typeOf(C::Int), QStringLiteral("1"));
        add("invoices", "date_invoiceperiod_start", typeOf(C::Changetime));
        add("invoices", "date_invoiceperiod_end", typeOf(C::Changetime));
        add("invoiceitems", "itemposnumber", typeOf(C::Varchar, 20));
        add("quoteitems", "itemposnumber", typeOf(C::Varchar, 20));
        add("users", "activity_nr", typeOf(C::Guid));
        // The column was added without a default, so users without a value get the empty key. The
        // null filter leaves chosen activities alone and keeps a second pass from touching
        // lastchange again. Cancelled users are filled too, as storniert is not tested.
        runFreeLevels89to90("users.activity_nr", [&] {
            KLDBExecSQLAdc(adc,
                           QStringLiteral("update users set activity_nr=:emptyguid, lastchange=:utcnow where activity_nr is null "),
                           false, nullptr);
        });
        PatchlevelProgressStep();

        // 3.
        if (!PatchDBFieldExists(adc, QStringLiteral("apploggroups"), QStringLiteral("comment")))
            flag.run(TKLPatchMode::Counted, [&] {
                return PatchDBAddField(adc, QStringLiteral("apploggroups"), QStringLiteral("comment"), typeOf(C::Memo),
                                       QString(), false, false, nullptr, true);
            });
        PatchlevelProgressStep();
        add("projects", "tasksonly", typeOf(C::Int), zero);
        PatchlevelProgressStep();
        PatchlevelProgressStep();

        // 4. The e-mail store: created only when missing, so that mails of an
        // earlier attempt are never thrown away; the indexes of a table that
        // was there already are made quietly where missing.
        for (const TKLSchemaTable &t : detail::KLDBPatchlevel90Tables()) {
            // Declared inside the loop so that it starts as false for each table. createIndexes is
            // told through it whether the table is new; a value left over from the previous table
            // would make an old one look new.
            bool created = false;
            flag.run(TKLPatchMode::Gated, [&] { return createTableIfMissing(adc, t, false, errors, &created); });
            detail::createIndexes(adc, t, created, errors, flag, TKLPatchMode::Gated, TKLPatchMode::Free);
        }
        PatchlevelProgressStep();
        // 5. The frame: rights catalogue.
    }, tail);
}

} // namespace kl
