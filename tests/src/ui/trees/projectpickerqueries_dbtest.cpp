// The searches and display texts of the project, task, task-template, invoice
// and catalog-item pickers on every server: which rows a typed text finds,
// what the chosen key shows, and that odd input is searched literally while a
// text that is no key sends nothing.
#include "kl_projectpickerqueries.h"

#include "projectpickerfixture.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

using ProjectPickerQueriesDbTest = ProjectPickerDbTest;

// Runs one table of text, filter, assignment switch and user level against the fixture's projects.
// Each row changes little from its neighbours, so a failing row points to the condition that
// broke.
TEST_F(ProjectPickerQueriesDbTest, ProjectSearchFindsLiveProjectsInState0Or100To109WithinTheFilters)
{
    // Phase 50 and Phase 110 exist as well but lie outside the accepted states. The order matches
    // the sorted result of foundProjects.
    const QStringList phases = {QStringLiteral("Phase 0"), QStringLiteral("Phase 100"), QStringLiteral("Phase 109")};
    struct Case {
        const char *what;
        QString text;
        TKLProjectSearchFilter filter;
        bool assignments = false;
        int level = 0;
        QStringList found;
    };
    // Umbau and Planung both belong to kMuster; with dopMainprojectsOnly added, Planung drops out
    // because its parent is Umbau.
    const TKLPickerProjectDisplayOptions mainOnly = kDefaultProjectOptions + TKLPickerProjectDisplayOptions{dopMainprojectsOnly};
    // The filter's fields are the extra SQL, the user key, the client key and the options. Two
    // rows search for kMuster: with dopFilterByClient an empty text gives just that client's
    // projects, while without the option "Umbau" also finds "O'Brien Umbau", which belongs to
    // kBau.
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
        {"the client narrows with dopFilterByClient", QString(), {QString(), QString(), kMuster, kDefaultProjectOptions},
         false, 0, {QStringLiteral("Planung"), QStringLiteral("Umbau")}},
        {"the client alone does not narrow", QStringLiteral("Umbau"), {QString(), QString(), kMuster, {}}, false, 0,
         {QStringLiteral("O'Brien Umbau"), QStringLiteral("Umbau")}},
        {"main projects only", QString(), {QString(), QString(), kMuster, mainOnly}, false, 0,
         {QStringLiteral("Umbau")}},
        {"the filter SQL is added", QStringLiteral("Phase"),
         {QStringLiteral("p.projectnumber = '4711'"), QString(), QString(), {}}, false, 0, {QStringLiteral("Phase 0")}},
    };
    // Both settings are written for every row, so a row can't inherit the switch or level of the
    // one before it.
    for (const Case &c : cases) {
        setAssignments(c.assignments);
        setLevel(c.level);
        EXPECT_EQ(foundProjects(KLProjectPickerSearch(c.text, c.filter)), c.found) << c.what;
    }
}

// Checks the full display text and the text without the client, which KLProjectPickerNameOnly
// builds from the names the first call has read, with no key passed to it.
TEST_F(ProjectPickerQueriesDbTest, ProjectDisplayTextsFollowTheOptionsAndKeepTheNames)
{
    struct Case {
        QString key;
        TKLPickerProjectDisplayOptions options;
        QString text;
        QString nameOnly;
    };
    // Planung under the defaults gives client, parent, then "[P-10.2] Planung"; dropping an option
    // drops its part. Umbau shows no parent because it is its own, and Intern shows neither client
    // nor number because it has none.
    const Case cases[] = {
        {kPlanung, kDefaultProjectOptions, QStringLiteral("Muster GmbH » Umbau » [P-10.2] Planung"),
         QStringLiteral("Umbau » [P-10.2] Planung")},
        {kUmbau, kDefaultProjectOptions, QStringLiteral("Muster GmbH » [P-10] Umbau"), QStringLiteral("[P-10] Umbau")},
        {kPlanung, {dopShowProjectnumber}, QStringLiteral("[P-10.2] Planung"), QStringLiteral("[P-10.2] Planung")},
        {kPlanung, {dopShowParentProjectname}, QStringLiteral("Umbau » Planung"), QStringLiteral("Umbau » Planung")},
        {kPlanung, {}, QStringLiteral("Planung"), QStringLiteral("Planung")},
        {kIntern, kDefaultProjectOptions, QStringLiteral("Intern"), QStringLiteral("Intern")},
    };
    for (const Case &c : cases) {
        // A new object per row, so names left from the previous project can't make the second
        // check pass.
        TKLProjectPickerNames read;
        EXPECT_EQ(KLProjectPickerDisplayText(c.key, c.options, &read), c.text);
        EXPECT_EQ(KLProjectPickerNameOnly(read, c.options), c.nameOnly) << c.text.toStdString();
    }

    // The structure receives keys as well as names, so a caller can learn the project's client and
    // parent from the same read.
    TKLProjectPickerNames planung;
    KLProjectPickerDisplayText(kPlanung, kDefaultProjectOptions, &planung);
    EXPECT_EQ(planung.client_nr, kMuster);
    EXPECT_EQ(planung.parent_project_nr, kUmbau);
    EXPECT_EQ(planung.clientname, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(planung.projectname, QStringLiteral("Planung"));
    EXPECT_EQ(planung.parent_projectname, QStringLiteral("Umbau"));
    EXPECT_EQ(planung.projectnumber, QStringLiteral("P-10.2"));
    // kIntern is stored with kNoneKey as its client, but the read hands back an empty key, so
    // callers don't have to test for both.
    TKLProjectPickerNames intern;
    KLProjectPickerDisplayText(kIntern, kDefaultProjectOptions, &intern);
    EXPECT_EQ(intern.client_nr, QString()) << "the none client reads as no client";
    EXPECT_EQ(intern.projectname, QStringLiteral("Intern"));
}

// Tells apart a key that names no live project, which gives the invalid text, and no key at all,
// which gives an empty text. A cancelled project counts as the first kind even though its row is
// still there.
TEST_F(ProjectPickerQueriesDbTest, AProjectKeyNamingNoLiveRowShowsTheInvalidTextAndAnAbsentKeyNothing)
{
    EXPECT_EQ(KLProjectPickerDisplayText(kMissing, kDefaultProjectOptions), QStringLiteral("< ungültiges Projekt >"));
    EXPECT_EQ(KLProjectPickerDisplayText(kCancelledProject, kDefaultProjectOptions),
              QStringLiteral("< ungültiges Projekt >"));
    TKLProjectPickerNames untouched;
    // A marker value: if the failed lookup wrote to the structure, "vorher" would be gone.
    untouched.projectname = QStringLiteral("vorher");
    EXPECT_EQ(KLReadProjectPickerNames(kMissing, untouched), TKLPickerLookup::Missing);
    EXPECT_EQ(untouched.projectname, QStringLiteral("vorher"));
    // A null string and kNoneKey both mean that nothing is chosen, so neither may produce the
    // invalid text.
    for (const QString &absent : {QString(), kNoneKey}) {
        EXPECT_EQ(KLReadProjectPickerNames(absent, untouched), TKLPickerLookup::NoKey);
        EXPECT_EQ(KLProjectPickerDisplayText(absent, kDefaultProjectOptions), QString());
    }
}

// Sends the same text through the task search and the template search. The fixture has five rows
// containing "Angebot", and each search may return just one: the row that is open, not cancelled
// and of its own kind.
TEST_F(ProjectPickerQueriesDbTest, TaskSearchesFindOpenTasksOrOpenTemplatesOnly)
{
    struct Case {
        QString text;
        QStringList tasks;
        QStringList templates;
    };
    // "#12", "[#12]" and "12" all reach task number 12. Number 13 is done and so isn't found, and
    // "#14" finds nothing even as a template although open template 14 exists: the template search
    // doesn't go by number.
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
    // The second argument is a further SQL condition. It excludes number 12, the one open task
    // that "Angebot" would find, so the result is empty.
    EXPECT_EQ(KLPickerSearchKeys(KLTodoPickerSearch(QStringLiteral("Angebot"), QStringLiteral("todonumber <> 12"))),
              QStringList());
}

// A missing task shows the invalid text, but a missing template shows nothing, and a template's
// text carries no number.
TEST_F(ProjectPickerQueriesDbTest, TaskDisplayTexts)
{
    EXPECT_EQ(KLTodoPickerDisplayText(kOffer), QStringLiteral("[12] Angebot schreiben"));
    EXPECT_EQ(KLTodoPickerDisplayText(kMissing), QStringLiteral("< ungültige Aufgabe >"));
    EXPECT_EQ(KLTodoPickerDisplayText(QString()), QString());
    EXPECT_EQ(KLTodoPickerDisplayText(kNoneKey), QString());
    EXPECT_EQ(KLTodoTemplatePickerDisplayText(kOfferTemplate), QStringLiteral("Angebot Vorlage"));
    EXPECT_EQ(KLTodoTemplatePickerDisplayText(kMissing), QString());
}

// The name matches in part, the number only as a whole, and the display text joins date, number
// and name.
TEST_F(ProjectPickerQueriesDbTest, InvoiceSearchComparesNameAndNumberAndDisplayShowsDateNumberName)
{
    struct Case {
        QString text;
        QStringList found;
    };
    // "re-10" finds RE-10 whatever the case and with or without brackets, but "re-1" finds
    // nothing, although it is the start of that number. "rohbau" would also fit the cancelled
    // invoice, which must stay out.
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

    // The flag is set while a list is being filtered. It makes no difference to a paid invoice,
    // but an unpaid one then gives an empty text.
    EXPECT_EQ(KLInvoicePickerDisplayText(kPaidInvoice, false), QStringLiteral("12.03.2025 2024017 Wartung März"));
    EXPECT_EQ(KLInvoicePickerDisplayText(kPaidInvoice, true), QStringLiteral("12.03.2025 2024017 Wartung März"));
    EXPECT_EQ(KLInvoicePickerDisplayText(kOpenInvoice, false), QStringLiteral("03.02.2025 RE-10 Rohbau"));
    EXPECT_EQ(KLInvoicePickerDisplayText(kOpenInvoice, true), QString()) << "unpaid, while filtering a list";
    EXPECT_EQ(KLInvoicePickerDisplayText(kMissing, false), QString());
}

// An inactive item is left out of the search but keeps its display text, so a record that already
// refers to it can still show it.
TEST_F(ProjectPickerQueriesDbTest, CatalogItemSearchFindsActiveItemsAndDisplayShowsTheNumber)
{
    struct Case {
        QString text;
        QStringList found;
    };
    // "pauschale" also fits Alt-Pauschale and "#8" is that item's number, but it is inactive, so
    // neither row may return it.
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
    // Montage has number 0, so the text is the bare name and not "[0] Montage".
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kMontage, true), QStringLiteral("Montage"));
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kRetired, false), QStringLiteral("[8] Alt-Pauschale"));
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kRetired, true), QString()) << "inactive, while filtering a list";
    EXPECT_EQ(KLCatalogItemPickerDisplayText(kMissing, false), QString());
}

// Typed quotes, wildcards and braces must be matched as plain characters. Taken as a pattern, "%"
// would return every project in an accepted state instead of just "Ausbau 100%", and "_" would do
// much the same.
TEST_F(ProjectPickerQueriesDbTest, OddTypedTextIsSearchedLiterallyInEveryKind)
{
    struct Case {
        QString text;
        QStringList projects;
    };
    // The clef row depends on the server: where the fixture didn't insert kNotes, keyOf is empty
    // and no hit is expected. The last row is 10000 characters long and must simply find nothing.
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
    // The failure text is cut to 20 characters because of that long row.
    for (const Case &c : cases) {
        EXPECT_EQ(foundProjects(KLProjectPickerSearch(c.text, {})), c.projects) << c.text.left(20).toStdString();
        // The other kinds have no such rows: the text runs without error and finds nothing.
        EXPECT_EQ(KLPickerSearchKeys(KLTodoPickerSearch(c.text, QString())), QStringList());
        EXPECT_EQ(KLPickerSearchKeys(KLTodoTemplatePickerSearch(c.text, QString())), QStringList());
        EXPECT_EQ(KLPickerSearchKeys(KLInvoicePickerSearch(c.text, QString())), QStringList());
        EXPECT_EQ(KLPickerSearchKeys(KLCatalogItemPickerSearch(c.text, QString())), QStringList());
    }
    // An empty result alone could hide a query that failed, so the test also requires that no
    // message was raised.
    EXPECT_TRUE(notifier->texts().isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

// A malformed key must be recognised before the database is asked, which is why the statements are
// counted and not just the texts compared.
TEST_F(ProjectPickerQueriesDbTest, ATextThatIsNoKeySendsNoQuery)
{
    // The last value is the valid key kUmbau with a blank at the end; it is not trimmed into a key
    // but treated as none.
    for (const QString &bad : {QStringLiteral("abc"), QStringLiteral("{bad}"), QStringLiteral("' or 1=1 --"),
                               QString(kUmbau + u' ')}) {
        const std::string what = bad.toStdString();
        QString text;
        // The lambda stores its result in text, so one call yields both the statement count and
        // the display text.
        EXPECT_EQ(statementsOf([&] { text = KLProjectPickerDisplayText(bad, kDefaultProjectOptions); }), 0) << what;
        EXPECT_EQ(text, QStringLiteral("< ungültiges Projekt >")) << what;
        EXPECT_EQ(statementsOf([&] { text = KLTodoPickerDisplayText(bad); }), 0) << what;
        // The outcome differs by kind: project and task show their invalid text, as for a
        // well-formed key without a row, while template, invoice and catalog item show nothing.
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
            const TKLPickerSearch search = KLProjectPickerSearch(QStringLiteral("Phase"), filter);
            // An unusable filter marks the search as not valid instead of being dropped, which
            // would widen the result to projects the filter should keep out.
            EXPECT_FALSE(search.valid) << what;
            QStringList keys;
            // Running the invalid search is allowed: it returns no keys and sends no statement.
            EXPECT_EQ(statementsOf([&] { keys = KLPickerSearchKeys(search); }), 0) << what;
            EXPECT_TRUE(keys.isEmpty()) << what;
        }
    }
}

} // namespace
} // namespace kl::test
