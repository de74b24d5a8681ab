// The pages of the client dialog as tables: which page shows for module,
// right and registered list, the page the dialog opens on, the page kept per
// user, and the masters and filters each page's list gets.

#include "clientdialogpagerules.h"

#include "kl_clock.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

using namespace clientpagerights;

// The rights are char16_t constants while the input holds them as QString. Adding and removing
// both go through this conversion, so the keys match.
QString right(const char16_t *r) { return QString::fromUtf16(r); }

// Every module on, every page right held, every list registered.
TKLClientPageInput everything()
{
    // This is the baseline of the visibility tests: each case switches something off, so a page
    // that disappears can be traced to that one change.
    TKLClientPageInput in;
    in.ModuleNotes = in.ModuleTodo = in.ModuleHistory = in.ModuleDocuments = in.ModuleProjectItems =
        in.ModuleInvoice = in.ModuleTelephony = in.ModuleContingents = in.PatchlevelAbove94 = true;
    // ProjectListPrint and HistoryEdit are left out on purpose. They open their pages as
    // substitutes for the view rights, and the cases below add them one at a time.
    for (const char16_t *r : {ContactsView, NotesView, ProjectView, TodosView, TimesView, HistoryView, DocumentsView,
                              ProjectItemsView, InvoicesView, QuotesView, CallsView, ContingentsView})
        in.Rights.insert(right(r));
    // One bit stands for each page, with the page index as bit number. For 15 pages this is 32768
    // - 1 = 32767, which sets bits 0 to 14.
    in.Registered = (1u << klcpPageCount) - 1;
    return in;
}

TEST(ClientDialogPageRules, APageShowsWithItsModuleItsRightAndItsList)
{
    // The untouched baseline must show every page, otherwise the cases below would prove nothing.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(KLClientPagesVisible(everything()), (std::array<bool, klcpPageCount>{
                                                      true, true, true, true, true, true, true, true, true, true,
                                                      true, true, true, true, true}));
    struct Case {
        const char *trace;
        std::function<void(TKLClientPageInput &)> change;
        std::vector<int> hidden;  // the pages the change hides (all others stay)
    };
    // Contacts, telephony, Allgemein and Zusatz stay without a registered list, because they have
    // fields of their own to show. Without rights only Allgemein, Zusatz and the overview stay, so
    // the overview depends on its list but on no right.
    const Case cases[] = {
        {"nothing registered", [](TKLClientPageInput &in) { in.Registered = 0; },
         {klcpNotes, klcpProjects, klcpTodos, klcpTimes, klcpHistory, klcpDocuments, klcpProjectItems, klcpInvoices,
          klcpQuotes, klcpOverview, klcpContingents}},
        {"invoices not registered", [](TKLClientPageInput &in) { in.Registered &= ~(1u << klcpInvoices); },
         {klcpInvoices}},
        {"no rights", [](TKLClientPageInput &in) { in.Rights.clear(); },
         {klcpContacts, klcpNotes, klcpProjects, klcpTodos, klcpTimes, klcpHistory, klcpDocuments, klcpProjectItems,
          klcpInvoices, klcpQuotes, klcpCTI, klcpContingents}},
        {"projects by the print right alone",
         [](TKLClientPageInput &in) {
             // The view right has to go first, or the page would show because of it and the print
             // right would not be tested.
             in.Rights.remove(right(ProjectView));
             in.Rights.insert(right(ProjectListPrint));
         },
         {}},
        {"history by the edit right alone",
         [](TKLClientPageInput &in) {
             // The history page accepts either right in the same way, so exchanging one for the
             // other hides nothing.
             in.Rights.remove(right(HistoryView));
             in.Rights.insert(right(HistoryEdit));
         },
         {}},
        {"invoice module off", [](TKLClientPageInput &in) { in.ModuleInvoice = false; }, {klcpInvoices, klcpQuotes}},
        {"without Rechnungen anzeigen", [](TKLClientPageInput &in) { in.Rights.remove(right(InvoicesView)); },
         {klcpInvoices}},
        {"telephony off", [](TKLClientPageInput &in) { in.ModuleTelephony = false; }, {klcpCTI}},
        {"calls unregistered keep the telephony fields",
         [](TKLClientPageInput &in) { in.Registered &= ~(1u << klcpCTI); }, {}},
        {"contacts unregistered keep the main contact",
         [](TKLClientPageInput &in) { in.Registered &= ~(1u << klcpContacts); }, {}},
        {"notes module off", [](TKLClientPageInput &in) { in.ModuleNotes = false; }, {klcpNotes}},
        {"patch level 94", [](TKLClientPageInput &in) { in.PatchlevelAbove94 = false; }, {klcpContingents}},
        {"task, history, document, item modules off",
         [](TKLClientPageInput &in) {
             // Four switches are turned off together, and each must hide just its own page.
             in.ModuleTodo = in.ModuleHistory = in.ModuleDocuments = in.ModuleProjectItems = false;
         },
         {klcpTodos, klcpHistory, klcpDocuments, klcpProjectItems}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        // Every case starts from a fresh baseline, so the changes of one row do not carry over
        // into the next.
        TKLClientPageInput in = everything();
        c.change(in);
        const auto visible = KLClientPagesVisible(in);
        for (int p = 0; p < klcpPageCount; ++p) {
            SCOPED_TRACE(p);
            // A page must be visible exactly when it is missing from the hidden list. This also
            // catches a change that hides more pages than the row names.
            EXPECT_EQ(visible[std::size_t(p)], std::find(c.hidden.begin(), c.hidden.end(), p) == c.hidden.end());
        }
    }
}

TEST(ClientDialogPageRules, TheDialogOpensOnAPageThatIsShown)
{
    const auto all = KLClientPagesVisible(everything());
    TKLClientPageInput bare = everything();
    bare.Rights.clear();
    bare.Registered = 0;
    const auto baseOnly = KLClientPagesVisible(bare);  // Allgemein and Zusatz
    struct Case {
        const char *trace;
        // The rows refer to the two arrays above instead of copying them, so both must outlive the
        // table.
        const std::array<bool, klcpPageCount> &visible;
        bool isNew;
        int requested, stored, page;
    };
    // A requested page comes first, even for a new client; -1 means that none was requested.
    // Without a request a new client ignores the stored page and opens on Kontakte, while a stored
    // client uses it. If the page found is hidden or out of range, the dialog falls back to a
    // shown one: Kontakte when all pages show, Allgemein when only Allgemein and Zusatz do.
    const Case cases[] = {
        {"a new client on Kontakte", all, true, -1, klcpInvoices, klcpContacts},
        {"a new client without contacts", baseOnly, true, -1, klcpInvoices, klcpGeneral},
        {"a stored client on its page", all, false, -1, klcpInvoices, klcpInvoices},
        {"a stored page now hidden", baseOnly, false, -1, klcpInvoices, klcpGeneral},
        {"a stored page out of range", all, false, -1, 99, klcpContacts},
        {"a requested page", all, false, klcpTimes, klcpInvoices, klcpTimes},
        {"a requested page for a new client", all, true, klcpAdditional, klcpInvoices, klcpAdditional},
        {"a requested hidden page", baseOnly, false, klcpTimes, klcpInvoices, klcpGeneral},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(KLClientOpeningPage(c.visible, c.isNew, c.requested, c.stored), c.page);
    }
}

TEST(ClientDialogPageRules, ThePageIsKeptPerUserUnderBothKeys)
{
    // The user parameters go to an ini file in memory. The scope object below must stay a named
    // variable, since a temporary would end with its own statement.
    TqvMemIniFile store;
    const ScopedKLUserParams params(&store);
    TKLCurrentUser user;
    user.userNr = QStringLiteral("{C1000000-0000-4000-8000-000000000004}");
    KLSetCurrentUser(user);
    // The destructor signs the user out however the test ends. It is declared after the parameter
    // scope and so runs before it, while the store is still in place.
    struct SignOut {
        ~SignOut() { KLClearCurrentUser(); }
    } signOut;
    const QString section = QString::fromUtf16(KLClientDialogSection);
    EXPECT_EQ(KLClientDialogStoredPage(), int(klcpGeneral));
    // Only the second key is set here, so the page must be read from it as long as
    // "ActivePageIndex" is missing. Once both exist, "ActivePageIndex" wins.
    KLWriteUserParam(section, QStringLiteral("pcMainActivePage"), TVariant(int(klcpTimes)));
    EXPECT_EQ(KLClientDialogStoredPage(), int(klcpTimes));
    KLWriteUserParam(section, QStringLiteral("ActivePageIndex"), TVariant(int(klcpInvoices)));
    EXPECT_EQ(KLClientDialogStoredPage(), int(klcpInvoices));
    // Storing must write both keys, so that a reader of either one finds the same page.
    KLClientDialogStorePage(klcpQuotes);
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("ActivePageIndex"), TVariant(0)).toInt(), int(klcpQuotes));
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("pcMainActivePage"), TVariant(0)).toInt(), int(klcpQuotes));
    // A negative index leads to Allgemein, not to the other key, which still holds the quotes page
    // at this point.
    KLWriteUserParam(section, QStringLiteral("ActivePageIndex"), TVariant(-3));
    EXPECT_EQ(KLClientDialogStoredPage(), int(klcpGeneral));

    // Without a stored value the first entry, "< Alle >" for the invoices, is chosen. Index 5 is
    // the last of the six invoice states and is kept, while 7 is beyond the item states and reads
    // back as 0.
    EXPECT_EQ(KLClientDialogStoredStateIndex(klcpInvoices), 0);
    KLClientDialogStoreStateIndex(klcpInvoices, 5);
    KLClientDialogStoreStateIndex(klcpProjectItems, 7);  // beyond the four states
    EXPECT_EQ(KLClientDialogStoredStateIndex(klcpInvoices), 5);
    EXPECT_EQ(KLClientDialogStoredStateIndex(klcpProjectItems), 0);
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("cbFilterInvoiceState"), TVariant(0)).toInt(), 5);
}

TEST(ClientDialogPageRules, EachListGetsTheClientAndTheFiltersOfItsPage)
{
    const QString client = QStringLiteral("{C1000000-0000-4000-8000-000000000001}");
    const QString main = QStringLiteral("{C1000000-0000-4000-8000-000000000002}");
    const QString sub = QStringLiteral("{C1000000-0000-4000-8000-000000000003}");
    const QString anna = QStringLiteral("{C1000000-0000-4000-8000-000000000004}");
    const QString bert = QStringLiteral("{C1000000-0000-4000-8000-000000000005}");
    const TDateTime from = TDateTime::fromQDate(QDate(2026, 5, 1));
    const TDateTime till = TDateTime::fromQDate(QDate(2026, 5, 31));
    // The picked user and the current user differ, so the result shows which of them was used. The
    // search text contains a percent sign and quotes, because it must reach the list unchanged.
    const auto input = [&](const QString &project, const QString &parent, bool others, int state) {
        TKLClientPageFilterInput in;
        in.Client_Nr = client;
        in.SearchText = QStringLiteral("50% 'x'");
        in.DateFrom = from;
        in.DateTill = till;
        in.StateIndex = state;
        in.Project_Nr = project;
        in.ProjectParent_Nr = parent;
        in.PickedUser_Nr = bert;
        in.CurrentUser_Nr = anna;
        in.MaySeeOthers = others;
        return in;
    };
    // This builds the expected result. A filter the page does not use is written out as empty
    // text, date 0 or state 0, so a value passed on by mistake fails the row.
    const auto binding = [&](const QString &project, const QString &parent, const QString &user, const char *text,
                             bool range, int state) {
        TKLClientPageBinding b;
        b.MasterClient_Nr = client;
        b.MasterProject_Nr = project;
        b.MasterParentProject_Nr = parent;
        b.FilterUser_Nr = user;
        b.SearchText = QString::fromUtf8(text);
        b.DateFrom = range ? from : TDateTime(0);
        b.DateTill = range ? till : TDateTime(0);
        b.StatusFilter = state;
        return b;
    };
    const char *text = "50% 'x'";
    struct Case {
        const char *trace;
        TKLClientDialogPage page;
        TKLClientPageFilterInput in;
        TKLClientPageBinding out;
    };
    // On the times page a sub-project goes in as master project, but a main project goes in as
    // master parent project, so that its sub-projects are included. A project that names itself as
    // parent counts as a main project. The invoices always take the chosen project as master
    // project. Without the right to see others, times and history use the current user, while the
    // items keep the picked one. States are limited to the page's list: 9 becomes 3 for the items,
    // and -1 becomes 0 for the invoices.
    const Case cases[] = {
        {"contacts: client and text", klcpContacts, input(sub, main, true, 3), binding({}, {}, {}, text, false, 0)},
        {"notes: text and range", klcpNotes, input(sub, main, true, 3), binding({}, {}, {}, text, true, 0)},
        {"projects: client and name", klcpProjects, input(sub, main, true, 0), binding({}, {}, {}, text, false, 0)},
        {"tasks: text and creation range", klcpTodos, input(sub, main, true, 0), binding({}, {}, {}, text, true, 0)},
        {"times: a sub-project as master project", klcpTimes, input(sub, main, true, 0),
         binding(sub, {}, bert, text, true, 0)},
        {"times: a main project with its sub-projects", klcpTimes, input(main, {}, true, 0),
         binding({}, main, bert, text, true, 0)},
        {"times: a main project naming itself", klcpTimes, input(main, main, true, 0),
         binding({}, main, bert, text, true, 0)},
        {"times: no project, own entries only", klcpTimes, input({}, {}, false, 0),
         binding({}, {}, anna, text, true, 0)},
        {"history: own entries only", klcpHistory, input(sub, main, false, 0), binding({}, {}, anna, text, true, 0)},
        {"history: the chosen user", klcpHistory, input(sub, main, true, 0), binding({}, {}, bert, text, true, 0)},
        {"documents: the file type", klcpDocuments, input(sub, main, true, 4), binding({}, {}, {}, text, true, 4)},
        {"items: project, user and state", klcpProjectItems, input(sub, main, false, 2),
         binding(sub, {}, bert, text, true, 2)},
        {"items: a state beyond the list", klcpProjectItems, input({}, {}, false, 9),
         binding({}, {}, bert, text, true, 3)},
        {"invoices: project and state", klcpInvoices, input(main, {}, true, 5), binding(main, {}, {}, text, true, 5)},
        {"invoices: a negative state", klcpInvoices, input({}, {}, true, -1), binding({}, {}, {}, text, true, 0)},
        {"quotes: the client alone", klcpQuotes, input(sub, main, true, 3), binding({}, {}, {}, "", false, 0)},
        {"calls: the client alone", klcpCTI, input(sub, main, true, 3), binding({}, {}, {}, "", false, 0)},
        {"overview: the client alone", klcpOverview, input(sub, main, true, 3), binding({}, {}, {}, "", false, 0)},
        {"contingents: as the notes", klcpContingents, input(sub, main, true, 3), binding({}, {}, {}, text, true, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(KLClientPageBinding(c.page, c.in), c.out);
    }
}

TEST(ClientDialogPageRules, TheDatesFollowTheListsOwnPeriod)
{
    const TDateTime from = TDateTime::fromQDate(QDate(2026, 6, 1));
    const TDateTime till = TDateTime::fromQDate(QDate(2026, 6, 30));
    struct Case {
        TqvKLTreeFilterDate kind;
        TKLClientPageDates dates;
    };
    // The loop passes the same two days for every kind. "All" and "user defined" must drop them
    // and return 0, while a period keeps them: the last 7 days still return 1 to 30 June, so days
    // that are already known are not calculated again.
    const Case cases[] = {
        {klfdDateAll, {true, false, false, 0, 0}},
        {klfdDateUserdefined, {false, true, false, 0, 0}},
        {klfdDateThisMonth, {false, false, true, from, till}},
        {klfdDateLast7Days, {false, false, true, from, till}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(KLClientPageDatesOfListFilter({c.kind, from, till, 2}), c.dates);
    }
    // a period without its days yet: counted from today (Wed 10.06.2026)
    const ScopedClock pinned(std::make_shared<FixedClock>(QDateTime(QDate(2026, 6, 10), QTime(10, 0))));
    EXPECT_EQ(KLClientPageDatesOfListFilter({klfdDateThisMonth, 0, 0, -1}),
              (TKLClientPageDates{false, false, true, from, till}));
    // The week runs from Monday to Sunday, so Wednesday 10 June gives 8 to 14 June.
    EXPECT_EQ(KLClientPageDatesOfListFilter({klfdDateThisWeek, 0, 0, -1}),
              (TKLClientPageDates{false, false, true, TDateTime::fromQDate(QDate(2026, 6, 8)),
                                  TDateTime::fromQDate(QDate(2026, 6, 14))}));
}

TEST(ClientDialogPageRules, TheListsHaveTheirSettingsKeysAndStates)
{
    // The settings of a list are found by this key, so it must stay the same. Contingents share
    // the key of the notes and therefore their settings, and a page without a list has an empty
    // key.
    EXPECT_EQ(KLClientPageTreeGUID(klcpInvoices), QStringLiteral("{734BB7A8-F9EE-4DAF-89D0-E5D5ADBDF244}"));
    EXPECT_EQ(KLClientPageTreeGUID(klcpContingents), KLClientPageTreeGUID(klcpNotes));
    EXPECT_EQ(KLClientPageTreeGUID(klcpGeneral), QString());
    EXPECT_EQ(KLClientPageObjectName(klcpContacts), QStringLiteral("Kontakte/Adressen"));
    EXPECT_EQ(KLClientPageObjectName(klcpHistory), QStringLiteral("Einträge"));
    // The order matters because the state filter is stored and passed on as an index into this
    // list: 5 means "Gedruckt". An entry inserted in the middle would shift the meaning of the
    // stored values.
    EXPECT_EQ(KLClientPageStateItems(klcpInvoices),
              (QStringList{QStringLiteral("< Alle >"), QStringLiteral("Offene"), QStringLiteral("Fällige"),
                           QStringLiteral("Bezahlte"), QStringLiteral("Nicht gedruckt"), QStringLiteral("Gedruckt")}));
    // Four entries make 3 the highest index, which is the limit applied to the item state in the
    // binding test.
    EXPECT_EQ(KLClientPageStateItems(klcpProjectItems).size(), 4);
    EXPECT_EQ(KLClientPageStateItems(klcpDocuments).value(2), QStringLiteral("Datensafe (nicht editierbar)"));
    EXPECT_TRUE(KLClientPageStateItems(klcpQuotes).isEmpty());
}

} // namespace
} // namespace kl::test
