// The searches and display texts of the project, task, task-template, invoice
// and catalog-item pickers on every server: which rows a typed text finds,
// what the chosen key shows, and that odd input is searched literally while a
// text that is no key sends nothing.
#include "kl_projectpickerqueries.h"

#include "../../model/klentities_testkit.h"

#include <gtest/gtest.h>

#include <map>

using namespace kl;
using namespace kl::test;

namespace {

const QString kMuster = testKey(1);
const QString kBau = testKey(2);
const QString kUmbau = testKey(10);
const QString kPlanung = testKey(11);
const QString kIntern = testKey(12);
const QString kCancelledProject = testKey(13);
const QString kUserU = testKey(901);
const QString kMissing = testKey(99);
const QString kNotes = QStringLiteral("Noten \U0001D11E");

const QString kOffer = testKey(30);
const QString kOfferTemplate = testKey(33);
const QString kPaidInvoice = testKey(40);
const QString kOpenInvoice = testKey(41);
const QString kSupport = testKey(50);
const QString kMontage = testKey(51);
const QString kRetired = testKey(52);

QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

class ProjectPickerQueriesDbTest : public EntityDbTest {
protected:
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createLevelTables({QStringLiteral("clients"), QStringLiteral("projects"), QStringLiteral("userprojects"),
                           QStringLiteral("todo"), QStringLiteral("invoices"), QStringLiteral("catalogitems")});
        const QString client = QStringLiteral("insert into clients (client_nr, clientname) values (?, ?)");
        exec(client, {kMuster, QStringLiteral("Muster GmbH")});
        exec(client, {kBau, QStringLiteral("Bau AG")});
        exec(client, {kNoneKey, QVariant()});

        addProject(kUmbau, QStringLiteral("Umbau"), QStringLiteral("P-10"), kUmbau, kMuster, 0);
        addProject(kPlanung, QStringLiteral("Planung"), QStringLiteral("P-10.2"), kUmbau, kMuster, 100);
        addProject(kIntern, QStringLiteral("Intern"), QString(), kIntern, kNoneKey, 0);
        addProject(kCancelledProject, QStringLiteral("Phase storniert"), QString(), kCancelledProject, kBau, 0);
        exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {kCancelledProject});
        // One main project of Bau AG per state, and a few with odd names.
        int n = 20;
        for (int state : {0, 50, 100, 109, 110})
            addPhase(testKey(n++), QStringLiteral("Phase %1").arg(state), state);
        exec(QStringLiteral("update projects set projectnumber = '4711' where projectname = 'Phase 0'"));
        addPhase(testKey(n++), QStringLiteral("Phase archiviert"), 0);
        exec(QStringLiteral("update projects set archived = :now where projectname = 'Phase archiviert'"));
        addPhase(testKey(n++), QStringLiteral("Phase geheim"), 0);
        exec(QStringLiteral("update projects set securitylevel = 3 where projectname = 'Phase geheim'"));
        for (const QString &odd : {QStringLiteral("O'Brien Umbau"), QStringLiteral("Ausbau 100%"),
                                   QStringLiteral("a_b"), QStringLiteral("Klammer {x}")})
            addPhase(testKey(n++), odd, 0);
        // MariaDB's tables hold no character beyond the BMP.
        if (server() != TestServer::MariaDB)
            addPhase(testKey(n++), kNotes, 0);
        // U is assigned to Phase 0 and was to Phase 100.
        const QString assign = QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, "
                                              "storniert) values (?, ?, ?, %1)");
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
        exec(invoice.arg(no), {kPaidInvoice, QStringLiteral("Wartung März"), QStringLiteral("2024017"),
                               day(2025, 3, 12), day(2025, 3, 20)});
        exec(invoice.arg(no),
             {kOpenInvoice, QStringLiteral("Rohbau"), QStringLiteral("RE-10"), day(2025, 2, 3), QVariant()});
        exec(invoice.arg(now),
             {testKey(42), QStringLiteral("Rohbau storniert"), QStringLiteral("RE-11"), day(2025, 2, 4), QVariant()});

        const QString item = QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, "
                                            "active) values (?, ?, ?, ?)");
        exec(item, {kSupport, QStringLiteral("Support-Pauschale"), 7, 1});
        exec(item, {kMontage, QStringLiteral("Montage"), 0, 1});
        exec(item, {kRetired, QStringLiteral("Alt-Pauschale"), 8, 0});
    }

    void addProject(const QString &key, const QString &name, const QString &number, const QString &parent,
                    const QString &client, int state)
    {
        exec(QStringLiteral("insert into projects (project_nr, projectname, projectnumber, parent_project_nr, "
                            "client_nr, state) values (?, ?, ?, ?, ?, ?)"),
             {key, name, number.isEmpty() ? QVariant() : QVariant(number), parent, client, state});
        names[key] = name;
    }
    void addPhase(const QString &key, const QString &name, int state)
    {
        addProject(key, name, QString(), key, kBau, state);
    }
    QString keyOf(const QString &name) const
    {
        for (const auto &[key, n] : names)
            if (n == name)
                return key;
        return QString();
    }

    // The names of the projects the search finds, sorted.
    QStringList foundProjects(const TKLPickerKeySearch &search)
    {
        QStringList found;
        for (const QString &key : KLPickerSearchKeys(search))
            found << (names.count(key) ? names.at(key) : key);
        found.sort();
        return found;
    }

    void setAssignments(bool on) { KLSysConfiguration()->UseProjectAssignments = on; }
    void setLevel(int level)
    {
        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, level,
                          QString()});
    }

    std::map<QString, QString> names;
};

const TKLPickerProjectDisplayOptions kDefaultOptions{dopShowClientname, dopShowParentProjectname,
                                                     dopShowProjectnumber, dopFilterByClient};

} // namespace

TEST_F(ProjectPickerQueriesDbTest, ProjectSearchFindsLiveProjectsInState0Or100To109WithinTheFilters)
{
    const QStringList phases = {QStringLiteral("Phase 0"), QStringLiteral("Phase 100"), QStringLiteral("Phase 109")};
    struct Case {
        const char *what;
        QString text;
        TKLProjectSearchFilter filter;
        bool assignments = false;
        int level = 0;
        QStringList found;
    };
    const TKLPickerProjectDisplayOptions mainOnly = kDefaultOptions + TKLPickerProjectDisplayOptions{dopMainprojectsOnly};
    const Case cases[] = {
        {"states 0, 100 to 109; not archived, cancelled or above the level", QStringLiteral("phase"), {}, false, 0,
         phases},
        {"the level lets the secret project through", QStringLiteral("Phase"), {}, false, 3,
         phases + QStringList{QStringLiteral("Phase geheim")}},
        {"the text's number is the project number", QStringLiteral("4711"), {}, false, 0, {QStringLiteral("Phase 0")}},
        {"#n looks for the number only", QStringLiteral("#4711"), {}, false, 0, {QStringLiteral("Phase 0")}},
        {"#x is a text", QStringLiteral("#x"), {}, false, 0, {}},
        {"brackets are dropped", QStringLiteral("[Plan]ung"), {}, false, 0, {QStringLiteral("Planung")}},
        {"assignments on: only U's live assignments", QStringLiteral("Phase"), {QString(), kUserU, QString(), {}},
         true, 0, {QStringLiteral("Phase 0")}},
        {"assignments on, all users", QStringLiteral("Phase"),
         {QString(), kUserU, QString(), {dopShowProjectsOfAllUsers}}, true, 0, phases},
        {"assignments off: the user does not narrow", QStringLiteral("Phase"), {QString(), kUserU, QString(), {}},
         false, 0, phases},
        {"the client narrows with dopFilterByClient", QString(), {QString(), QString(), kMuster, kDefaultOptions},
         false, 0, {QStringLiteral("Planung"), QStringLiteral("Umbau")}},
        {"the client alone does not narrow", QStringLiteral("Umbau"), {QString(), QString(), kMuster, {}}, false, 0,
         {QStringLiteral("O'Brien Umbau"), QStringLiteral("Umbau")}},
        {"main projects only", QString(), {QString(), QString(), kMuster, mainOnly}, false, 0,
         {QStringLiteral("Umbau")}},
        {"the filter SQL is added", QStringLiteral("Phase"),
         {QStringLiteral("p.projectnumber = '4711'"), QString(), QString(), {}}, false, 0, {QStringLiteral("Phase 0")}},
    };
    for (const Case &c : cases) {
        setAssignments(c.assignments);
        setLevel(c.level);
        EXPECT_EQ(foundProjects(KLProjectPickerSearch(c.text, c.filter)), c.found) << c.what;
    }
}

TEST_F(ProjectPickerQueriesDbTest, ProjectDisplayTextsFollowTheOptionsAndKeepTheNames)
{
    struct Case {
        QString key;
        TKLPickerProjectDisplayOptions options;
        QString text;
        QString nameOnly;
    };
    const Case cases[] = {
        {kPlanung, kDefaultOptions, QStringLiteral("Muster GmbH » Umbau » [P-10.2] Planung"),
         QStringLiteral("Umbau » [P-10.2] Planung")},
        {kUmbau, kDefaultOptions, QStringLiteral("Muster GmbH » [P-10] Umbau"), QStringLiteral("[P-10] Umbau")},
        {kPlanung, {dopShowProjectnumber}, QStringLiteral("[P-10.2] Planung"), QStringLiteral("[P-10.2] Planung")},
        {kPlanung, {dopShowParentProjectname}, QStringLiteral("Umbau » Planung"), QStringLiteral("Umbau » Planung")},
        {kPlanung, {}, QStringLiteral("Planung"), QStringLiteral("Planung")},
        {kIntern, kDefaultOptions, QStringLiteral("Intern"), QStringLiteral("Intern")},
    };
    for (const Case &c : cases) {
        TKLProjectPickerNames read;
        EXPECT_EQ(KLProjectPickerDisplayText(c.key, c.options, &read), c.text);
        EXPECT_EQ(KLProjectPickerNameOnly(read, c.options), c.nameOnly) << c.text.toStdString();
    }

    TKLProjectPickerNames planung;
    KLProjectPickerDisplayText(kPlanung, kDefaultOptions, &planung);
    EXPECT_EQ(planung.client_nr, kMuster);
    EXPECT_EQ(planung.parent_project_nr, kUmbau);
    EXPECT_EQ(planung.clientname, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(planung.projectname, QStringLiteral("Planung"));
    EXPECT_EQ(planung.parent_projectname, QStringLiteral("Umbau"));
    EXPECT_EQ(planung.projectnumber, QStringLiteral("P-10.2"));
    TKLProjectPickerNames intern;
    KLProjectPickerDisplayText(kIntern, kDefaultOptions, &intern);
    EXPECT_EQ(intern.client_nr, QString()) << "the none client reads as no client";
    EXPECT_EQ(intern.projectname, QStringLiteral("Intern"));
}

TEST_F(ProjectPickerQueriesDbTest, AProjectKeyNamingNoLiveRowShowsTheInvalidTextAndAnAbsentKeyNothing)
{
    EXPECT_EQ(KLProjectPickerDisplayText(kMissing, kDefaultOptions), QStringLiteral("< ungültiges Projekt >"));
    EXPECT_EQ(KLProjectPickerDisplayText(kCancelledProject, kDefaultOptions),
              QStringLiteral("< ungültiges Projekt >"));
    TKLProjectPickerNames untouched;
    untouched.projectname = QStringLiteral("vorher");
    EXPECT_EQ(KLReadProjectPickerNames(kMissing, untouched), TKLPickerLookup::Missing);
    EXPECT_EQ(untouched.projectname, QStringLiteral("vorher"));
    for (const QString &absent : {QString(), kNoneKey}) {
        EXPECT_EQ(KLReadProjectPickerNames(absent, untouched), TKLPickerLookup::NoKey);
        EXPECT_EQ(KLProjectPickerDisplayText(absent, kDefaultOptions), QString());
    }
}

TEST_F(ProjectPickerQueriesDbTest, TaskSearchesFindOpenTasksOrOpenTemplatesOnly)
{
    struct Case {
        QString text;
        QStringList tasks;
        QStringList templates;
    };
    const Case cases[] = {
        {QStringLiteral("angebot"), {kOffer}, {kOfferTemplate}},
        {QStringLiteral("#12"), {kOffer}, {}},
        {QStringLiteral("[#12]"), {kOffer}, {}},
        {QStringLiteral("12"), {kOffer}, {}},
        {QStringLiteral("#13"), {}, {}},
        {QStringLiteral("#14"), {}, {}},
        {QStringLiteral("Vorlage"), {}, {kOfferTemplate}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLPickerSearchKeys(KLTodoPickerSearch(c.text, QString())), c.tasks) << c.text.toStdString();
        EXPECT_EQ(KLPickerSearchKeys(KLTodoTemplatePickerSearch(c.text, QString())), c.templates)
            << c.text.toStdString();
    }
    EXPECT_EQ(KLPickerSearchKeys(KLTodoPickerSearch(QStringLiteral("Angebot"), QStringLiteral("todonumber <> 12"))),
              QStringList());
}

TEST_F(ProjectPickerQueriesDbTest, TaskDisplayTexts)
{
    EXPECT_EQ(KLTodoPickerDisplayText(kOffer), QStringLiteral("[12] Angebot schreiben"));
    EXPECT_EQ(KLTodoPickerDisplayText(kMissing), QStringLiteral("< ungültige Aufgabe >"));
    EXPECT_EQ(KLTodoPickerDisplayText(QString()), QString());
    EXPECT_EQ(KLTodoPickerDisplayText(kNoneKey), QString());
    EXPECT_EQ(KLTodoTemplatePickerDisplayText(kOfferTemplate), QStringLiteral("Angebot Vorlage"));
    EXPECT_EQ(KLTodoTemplatePickerDisplayText(kMissing), QString());
}

TEST_F(ProjectPickerQueriesDbTest, InvoiceSearchComparesNameAndNumberAndDisplayShowsDateNumberName)
{
    struct Case {
        QString text;
        QStringList found;
    };
    const Case cases[] = {
        {QStringLiteral("2024017"), {kPaidInvoice}},
        {QStringLiteral("#2024017"), {kPaidInvoice}},
        {QStringLiteral("re-10"), {kOpenInvoice}},
        {QStringLiteral("[re-10]"), {kOpenInvoice}},
        {QStringLiteral("re-1"), {}},
        {QStringLiteral("wart"), {kPaidInvoice}},
        {QStringLiteral("rohbau"), {kOpenInvoice}},
        {QStringLiteral("#x"), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLPickerSearchKeys(KLInvoicePickerSearch(c.text, QString())), c.found) << c.text.toStdString();

    EXPECT_EQ(KLInvoicePickerDisplayText(kPaidInvoice, false), QStringLiteral("12.03.2025 2024017 Wartung März"));
    EXPECT_EQ(KLInvoicePickerDisplayText(kPaidInvoice, true), QStringLiteral("12.03.2025 2024017 Wartung März"));
    EXPECT_EQ(KLInvoicePickerDisplayText(kOpenInvoice, false), QStringLiteral("03.02.2025 RE-10 Rohbau"));
    EXPECT_EQ(KLInvoicePickerDisplayText(kOpenInvoice, true), QString()) << "unpaid, while filtering a list";
    EXPECT_EQ(KLInvoicePickerDisplayText(kMissing, false), QString());
}

TEST_F(ProjectPickerQueriesDbTest, CatalogItemSearchFindsActiveItemsAndDisplayShowsTheNumber)
{
    struct Case {
        QString text;
        QStringList found;
    };
    const Case cases[] = {
        {QStringLiteral("pauschale"), {kSupport}},
        {QStringLiteral("#7"), {kSupport}},
        {QStringLiteral("7"), {kSupport}},
        {QStringLiteral("#8"), {}},
        {QStringLiteral("[Mon]tage"), {kMontage}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLPickerSearchKeys(KLCatalogItemPickerSearch(c.text, QString())), c.found) << c.text.toStdString();

    EXPECT_EQ(KLCatalogItemPickerDisplayText(kSupport, false), QStringLiteral("[7] Support-Pauschale"));
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kMontage, true), QStringLiteral("Montage"));
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kRetired, false), QStringLiteral("[8] Alt-Pauschale"));
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kRetired, true), QString()) << "inactive, while filtering a list";
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kMissing, false), QString());
}

TEST_F(ProjectPickerQueriesDbTest, OddTypedTextIsSearchedLiterallyInEveryKind)
{
    struct Case {
        QString text;
        QStringList projects;
    };
    const Case cases[] = {
        {QStringLiteral("O'Brien"), {QStringLiteral("O'Brien Umbau")}},
        {QStringLiteral("%"), {QStringLiteral("Ausbau 100%")}},
        {QStringLiteral("_"), {QStringLiteral("a_b")}},
        {QStringLiteral("{x}"), {QStringLiteral("Klammer {x}")}},
        {QStringLiteral("}"), {QStringLiteral("Klammer {x}")}},
        {QStringLiteral("\U0001D11E"), keyOf(kNotes).isEmpty() ? QStringList() : QStringList{kNotes}},
        {QStringLiteral("' or 1=1 --"), {}},
        {QString(10000, u'x'), {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(foundProjects(KLProjectPickerSearch(c.text, {})), c.projects) << c.text.left(20).toStdString();
        // The other kinds have no such rows: the text runs without error and finds nothing.
        EXPECT_EQ(KLPickerSearchKeys(KLTodoPickerSearch(c.text, QString())), QStringList());
        EXPECT_EQ(KLPickerSearchKeys(KLTodoTemplatePickerSearch(c.text, QString())), QStringList());
        EXPECT_EQ(KLPickerSearchKeys(KLInvoicePickerSearch(c.text, QString())), QStringList());
        EXPECT_EQ(KLPickerSearchKeys(KLCatalogItemPickerSearch(c.text, QString())), QStringList());
    }
    EXPECT_TRUE(notifier->texts().isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(ProjectPickerQueriesDbTest, ATextThatIsNoKeySendsNoQuery)
{
    for (const QString &bad : {QStringLiteral("abc"), QStringLiteral("{bad}"), QStringLiteral("' or 1=1 --"),
                               QString(kUmbau + u' ')}) {
        const std::string what = bad.toStdString();
        QString text;
        EXPECT_EQ(statementsOf([&] { text = KLProjectPickerDisplayText(bad, kDefaultOptions); }), 0) << what;
        EXPECT_EQ(text, QStringLiteral("< ungültiges Projekt >")) << what;
        EXPECT_EQ(statementsOf([&] { text = KLTodoPickerDisplayText(bad); }), 0) << what;
        EXPECT_EQ(text, QStringLiteral("< ungültige Aufgabe >")) << what;
        EXPECT_EQ(statementsOf([&] { text = KLTodoTemplatePickerDisplayText(bad); }), 0) << what;
        EXPECT_EQ(text, QString()) << what;
        EXPECT_EQ(statementsOf([&] { text = KLInvoicePickerDisplayText(bad, false); }), 0) << what;
        EXPECT_EQ(text, QString()) << what;
        EXPECT_EQ(statementsOf([&] { text = KLCatalogItemPickerDisplayText(bad, false); }), 0) << what;
        EXPECT_EQ(text, QString()) << what;

        // A filter key that is no key: the search is not usable and asks nothing.
        setAssignments(true);
        for (const TKLProjectSearchFilter &filter :
             {TKLProjectSearchFilter{QString(), bad, QString(), {}},
              TKLProjectSearchFilter{QString(), QString(), bad, {dopFilterByClient}}}) {
            const TKLPickerKeySearch search = KLProjectPickerSearch(QStringLiteral("Phase"), filter);
            EXPECT_FALSE(search.usable) << what;
            QStringList keys;
            EXPECT_EQ(statementsOf([&] { keys = KLPickerSearchKeys(search); }), 0) << what;
            EXPECT_TRUE(keys.isEmpty()) << what;
        }
    }
}
