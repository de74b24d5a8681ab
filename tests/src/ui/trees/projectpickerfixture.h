/*
 * Loads one fixed set of rows before each test and supplies the keys, names and switches the
 * picker tests compare against. SetUp writes clients, projects, assignments, tasks, invoices and
 * items in that order. addProject also records each project's name under its key, and keyOf and
 * foundProjects use that map to go between keys and readable names. The tests expect exact hit
 * lists, so a row added or changed here can alter the results of several of them.
 */
#pragma once
// The rows the tests of the project, task, template, invoice and catalog-item
// pickers search and show, on every server: two clients (and the none
// client), a main project with a sub-project, one project of Bau AG per state,
// archived, cancelled and secret projects, projects with odd names, an
// assignment, tasks and templates open and done, a paid and an unpaid invoice,
// active and inactive catalog items.

#include "kl_projectpickerqueries.h"

#include "../../model/klentities_testkit.h"

#include <map>

namespace kl::test {

inline const QString kMuster = testKey(1);
inline const QString kBau = testKey(2);
inline const QString kUmbau = testKey(10);
inline const QString kPlanung = testKey(11);
inline const QString kIntern = testKey(12);
inline const QString kCancelledProject = testKey(13);
inline const QString kUserU = testKey(901);
// No row is inserted under this key, so a lookup with it is well formed but finds nothing.
inline const QString kMissing = testKey(99);
// U+1D11E lies beyond the BMP and takes a surrogate pair in a QString.
inline const QString kNotes = QStringLiteral("Noten \U0001D11E");

// Keys need to differ only within one table: testKey(30) is this task and also the project
// "Klammer {x}", which gets the eleventh key counted from 20.
inline const QString kOffer = testKey(30);
inline const QString kOfferTemplate = testKey(33);
inline const QString kPaidInvoice = testKey(40);
inline const QString kOpenInvoice = testKey(41);
inline const QString kSupport = testKey(50);
inline const QString kMontage = testKey(51);
inline const QString kRetired = testKey(52);

// Midnight of the given day, wrapped for binding to a date column.
inline QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Tests get their rows through SetUp. A project inserted with a plain exec instead of addProject
// would be absent from names, and foundProjects would then list its key.
class ProjectPickerDbTest : public EntityDbTest {
protected:
    ProjectPickerDbTest()
    {
        needLevelTables({QStringLiteral("clients"), QStringLiteral("projects"), QStringLiteral("userprojects"),
                         QStringLiteral("todo"), QStringLiteral("invoices"), QStringLiteral("catalogitems")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or fatal failure in the base SetUp doesn't leave this function by itself, so
        // without the check the inserts would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString client = QStringLiteral("insert into clients (client_nr, clientname) values (?, ?)");
        exec(client, {kMuster, QStringLiteral("Muster GmbH")});
        exec(client, {kBau, QStringLiteral("Bau AG")});
        // The none client has a null name. kIntern belongs to it, which gives the display tests a
        // project with no client to show.
        exec(client, {kNoneKey, QVariant()});

        // A main project is its own parent: kUmbau points to kUmbau, while kPlanung points to
        // kUmbau and is therefore a sub-project.
        addProject(kUmbau, QStringLiteral("Umbau"), QStringLiteral("P-10"), kUmbau, kMuster, 0);
        addProject(kPlanung, QStringLiteral("Planung"), QStringLiteral("P-10.2"), kUmbau, kMuster, 100);
        addProject(kIntern, QStringLiteral("Intern"), QString(), kIntern, kNoneKey, 0);
        addProject(kCancelledProject, QStringLiteral("Phase storniert"), QString(), kCancelledProject, kBau, 0);
        exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {kCancelledProject});
        // One main project of Bau AG per state, and a few with odd names.
        int n = 20;
        // States 0 to 110 get testKey(20) to testKey(24). They lie on and just outside the limits
        // of the project search, which takes 0 and 100 to 109.
        for (int state : {0, 50, 100, 109, 110})
            addPhase(testKey(n++), QStringLiteral("Phase %1").arg(state), state);
        // These updates pick their row by its full name, so each must follow the insert, and the
        // name must belong to one project.
        exec(QStringLiteral("update projects set projectnumber = '4711' where projectname = 'Phase 0'"));
        addPhase(testKey(n++), QStringLiteral("Phase archiviert"), 0);
        exec(QStringLiteral("update projects set archived = :now where projectname = 'Phase archiviert'"));
        addPhase(testKey(n++), QStringLiteral("Phase geheim"), 0);
        // With setLevel(0) the search leaves this project out, with setLevel(3) it finds it.
        exec(QStringLiteral("update projects set securitylevel = 3 where projectname = 'Phase geheim'"));
        // These names hold characters with a meaning in SQL text, LIKE patterns or brace escapes,
        // so a search that doesn't treat them literally finds too much, too little or fails.
        for (const QString &odd : {QStringLiteral("O'Brien Umbau"), QStringLiteral("Ausbau 100%"),
                                   QStringLiteral("a_b"), QStringLiteral("Klammer {x}")})
            addPhase(testKey(n++), odd, 0);
        // MariaDB's tables hold no character beyond the BMP.
        if (server() != TestServer::MariaDB)
            addPhase(testKey(n++), kNotes, 0);
        // U is assigned to Phase 0 and was to Phase 100.
        const QString assign = QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, "
                                              "storniert) values (?, ?, ?, %1)");
        // keyOf depends on the phases having been added above. The second assignment is cancelled,
        // so a search by assignments must not return Phase 100.
        exec(assign.arg(QStringLiteral("NULL")), {testKey(60), keyOf(QStringLiteral("Phase 0")), kUserU});
        exec(assign.arg(QStringLiteral(":now")), {testKey(61), keyOf(QStringLiteral("Phase 100")), kUserU});

        const QString todo = QStringLiteral("insert into todo (todo_nr, project_nr, text, todonumber, istemplate, "
                                            "donedate, storniert) values (?, ?, ?, ?, ?, %1, %2)");
        const QString no = QStringLiteral("NULL"), now = QStringLiteral(":now");
        exec(todo.arg(no, no), {kOffer, kUmbau, QStringLiteral("Angebot schreiben"), 12, 0});
        exec(todo.arg(now, no), {testKey(31), kUmbau, QStringLiteral("Angebot prüfen"), 13, 0});
        exec(todo.arg(no, now), {testKey(32), kUmbau, QStringLiteral("Angebot storniert"), 15, 0});
        exec(todo.arg(no, no), {kOfferTemplate, kUmbau, QStringLiteral("Angebot Vorlage"), 14, 1});
        exec(todo.arg(now, no), {testKey(34), kUmbau, QStringLiteral("Angebot Vorlage erledigt"), 16, 1});

        const QString invoice = QStringLiteral("insert into invoices (invoice_nr, invoicename, invoicenumber, "
                                               "invoicedate, date_payed, storniert) values (?, ?, ?, ?, ?, %1)");
        // The fifth value is date_payed; a null there makes the invoice unpaid.
        exec(invoice.arg(no), {kPaidInvoice, QStringLiteral("Wartung März"), QStringLiteral("2024017"),
                               day(2025, 3, 12), day(2025, 3, 20)});
        exec(invoice.arg(no),
             {kOpenInvoice, QStringLiteral("Rohbau"), QStringLiteral("RE-10"), day(2025, 2, 3), QVariant()});
        exec(invoice.arg(now),
             {testKey(42), QStringLiteral("Rohbau storniert"), QStringLiteral("RE-11"), day(2025, 2, 4), QVariant()});

        const QString item = QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, "
                                            "active) values (?, ?, ?, ?)");
        exec(item, {kSupport, QStringLiteral("Support-Pauschale"), 7, 1});
        // Number 0 lets a test check that the display text drops the bracketed number.
        exec(item, {kMontage, QStringLiteral("Montage"), 0, 1});
        exec(item, {kRetired, QStringLiteral("Alt-Pauschale"), 8, 0});
    }

    void addProject(const QString &key, const QString &name, const QString &number, const QString &parent,
                    const QString &client, int state)
    {
        // An empty number goes in as SQL null rather than as an empty string.
        exec(QStringLiteral("insert into projects (project_nr, projectname, projectnumber, parent_project_nr, "
                            "client_nr, state) values (?, ?, ?, ?, ?, ?)"),
             {key, name, number.isEmpty() ? QVariant() : QVariant(number), parent, client, state});
        names[key] = name;
    }
    void addPhase(const QString &key, const QString &name, int state)
    {
        addProject(key, name, QString(), key, kBau, state);
    }
    // Searches names by value and returns a null string if the name is absent, as kNotes is on
    // MariaDB.
    QString keyOf(const QString &name) const
    {
        for (const auto &[key, n] : names)
            if (n == name)
                return key;
        return QString();
    }

    // The names of the projects the search finds, sorted.
    QStringList foundProjects(const TKLPickerSearch &search)
    {
        QStringList found;
        // A key that is not in names is listed as it is, so an unexpected row shows in the failure
        // message instead of making at() throw.
        for (const QString &key : KLPickerSearchKeys(search))
            found << (names.count(key) ? names.at(key) : key);
        // Sorting makes the result independent of the query's order. Expected lists must be in
        // code-unit order, with digits before letters: "Phase 109" comes before "Phase geheim".
        found.sort();
        return found;
    }

    // The configuration object is shared, so a test sets this right before the search that depends
    // on it.
    void setAssignments(bool on) { KLSysConfiguration()->UseProjectAssignments = on; }
    void setLevel(int level)
    {
        // Sets user S again with another level; the keys and names stay the same.
        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, level,
                          QString(), QString()});
    }

    std::map<QString, QString> names;
};

// As dopFilterByClient is among the defaults, a search filter built from them narrows to its
// client key.
inline const TKLPickerProjectDisplayOptions kDefaultProjectOptions{dopShowClientname, dopShowParentProjectname,
                                                                  dopShowProjectnumber, dopFilterByClient};

} // namespace kl::test
