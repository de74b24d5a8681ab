// The contact list's statement, nodes, export, cancellation and move on every
// test server (the database of contactlist_testdb.h): the filters with quotes
// matched literally, the client number and reference, the groupings with the
// duplicate check, the export of exactly the listed contacts (also a long
// list), and the writes, which refuse a key that is no GUID.

#include "contactlist_testdb.h"

#include "contactlistnodes.h"
#include "contactlistoutput.h"
#include "contactlistquery.h"
#include "contactshared.h"
#include "dbexec.h"
#include "guidtext.h"

#include <algorithm>

namespace kl::test {
namespace {

// Runs the contact list's filters, groupings, export and writes on a test database and compares
// the results with its known contacts. A filter and a session become a statement with parameters,
// the opened query is put on its first row and read into records, and KLContactListBlocks folds
// these into groups. Reads go through the session of dora(), who sees six contacts; a copy of it
// marked as built-in user sees a seventh. The last test changes stored rows, so there each check
// has to follow its write.
class ContactListDb : public ContactListDbTest {
protected:
    std::vector<TContactListRec> rowsOf(const TKLContactListFilter &f, const TKLClientsSession &s)
    {
        // The statement text refers to values held in st.params, so the two have to be passed on
        // together.
        const TKLContactListStatement st = KLBuildContactListSQL(f, s);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        return KLReadContactListRows(*q);
    }
    // "Lastname Firstname" of the rows read, sorted.
    QStringList namesOf(const TKLContactListFilter &f)
    {
        QStringList names;
        for (const TContactListRec &r : rowsOf(f, dora()))
            names << r.lastname + u' ' + r.firstname;
        // Sorting makes the filter tests independent of the order the server gives. Equal names
        // are kept, so the three "Müller Hans" still count as three rows.
        names.sort();
        return names;
    }
    // The contacts dora() may see under an empty filter. The three "Müller Hans" are different
    // contacts, one of Beta AG and two of Gamma KG. The names must be written in sorted order,
    // because namesOf sorts what it reads and the lists are compared item by item.
    static QStringList visible()
    {
        return {QStringLiteral("Albers Anna"),  QStringLiteral("Müller Hans"), QStringLiteral("Müller Hans"),
                QStringLiteral("Müller Hans"),  QStringLiteral("O'Brien Olaf"), QStringLiteral("Zander Zoe")};
    }
};

TEST_F(ContactListDb, FiltersNarrowTheListAsTheyShould)
{
    struct Case {
        const char *what;
        // Changes a fresh default filter, so no setting carries over from one case to the next.
        // The first case changes nothing and gives the baseline.
        std::function<void(TKLContactListFilter &)> set;
        QStringList names;
    };
    // Letters count from 1 for A to 26 for Z. Values below that range, here 0 and -3, mean no
    // letter and leave the full list instead of emptying it.
    const Case cases[] = {
        {"nothing", [](TKLContactListFilter &) {}, visible()},
        {"letter A", [](TKLContactListFilter &f) { f.FilterAlphabet = 1; }, {QStringLiteral("Albers Anna")}},
        {"letter Z", [](TKLContactListFilter &f) { f.FilterAlphabet = 26; }, {QStringLiteral("Zander Zoe")}},
        {"letter 0", [](TKLContactListFilter &f) { f.FilterAlphabet = 0; }, visible()},
        {"letter -3", [](TKLContactListFilter &f) { f.FilterAlphabet = -3; }, visible()},
        {"reference abc, search ignored",
         [](TKLContactListFilter &f) {
             // The client number field outranks the search text: "Zander" alone would find Zander
             // Zoe, yet both contacts of the client with reference "abc" come back. In the next
             // case "123" counts as a number or as a reference, and so it reaches two clients:
             // Beta AG with Müller and Zander, and Gamma KG with its two Müllers.
             f.FilterClientId = QStringLiteral("abc");
             f.FilterText = QStringLiteral("Zander");
         },
         {QStringLiteral("Albers Anna"), QStringLiteral("O'Brien Olaf")}},
        {"number 123 or reference 123",
         [](TKLContactListFilter &f) { f.FilterClientId = QStringLiteral("123"); },
         {QStringLiteral("Müller Hans"), QStringLiteral("Müller Hans"), QStringLiteral("Müller Hans"),
          QStringLiteral("Zander Zoe")}},
        {"user field 0 searches nothing",
         [](TKLContactListFilter &f) {
             // FilterUserField is left at its default here. Without a chosen user field the search
             // text is dropped, so the whole list stays although "Nord" was typed.
             f.FilterSearchField = klsfctUserdef;
             f.FilterText = QStringLiteral("Nord");
         },
         visible()},
        {"user field 3",
         [](TKLContactListFilter &f) {
             f.FilterSearchField = klsfctUserdef;
             // With a field number set, the same kind of search does narrow the list, down to one
             // contact.
             f.FilterUserField = 3;
             f.FilterText = QStringLiteral("nor");
         },
         {QStringLiteral("Zander Zoe")}},
        {"a quote matches literally",
         [](TKLContactListFilter &f) { f.FilterText = QStringLiteral("O'Brien"); }, {QStringLiteral("O'Brien Olaf")}},
        {"an injection finds nothing",
         [](TKLContactListFilter &f) { f.FilterText = QStringLiteral("' or '1'='1"); }, {}},
        {"street in either line",
         [](TKLContactListFilter &f) {
             f.FilterSearchField = klsfctStreet;
             f.FilterText = QStringLiteral("hauptstr");
         },
         {QStringLiteral("Albers Anna"), QStringLiteral("O'Brien Olaf")}},
        {"client name",
         [](TKLContactListFilter &f) {
             f.FilterSearchField = klsfctClientname;
             f.FilterText = QStringLiteral("gamma");
         },
         {QStringLiteral("Müller Hans"), QStringLiteral("Müller Hans")}},
        {"phone typed with blanks and slashes stripped from the columns",
         [](TKLContactListFilter &f) {
             // The typed digits carry no separators, so the stored number has to lose its own
             // before the comparison: "0221/1234" would be compared as "02211234".
             f.FilterSearchField = klsfctPhone;
             f.FilterText = QStringLiteral("02211234");
         },
         {QStringLiteral("Albers Anna")}},
        {"with an e-mail",
         [](TKLContactListFilter &f) { f.FilterStatus = klfsctlWithEmail; }, {QStringLiteral("Albers Anna")}},
        {"one master client",
         [](TKLContactListFilter &f) { f.MasterClient_Nr = kClBeta; },
         {QStringLiteral("Müller Hans"), QStringLiteral("Zander Zoe")}},
        {"a master that is no key reads nothing",
         [](TKLContactListFilter &f) { f.MasterClient_Nr = QStringLiteral("{x' or 1=1}"); }, visible()},
    };
    for (const Case &c : cases) {
        TKLContactListFilter f;
        c.set(f);
        EXPECT_EQ(namesOf(f), c.names) << c.what;
    }
    // Odd input, such as a letter out of range or a malformed master key, must be handled without
    // a message to the user. If one was sent, its text is printed.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(ContactListDb, TheListsOwnHeaderSortWithSearchGroupingMasterAndOneKey)
{
    // a new list sorts by its first column, the client name; "Client Name" per row in the order read
    struct Case {
        const char *what;
        std::function<void(TKLContactListFilter &)> set;
        // A key that is not empty limits the statement to that contact and works together with the
        // filter, not in place of it: the key of Zander with the text "Albers" finds nothing.
        QString key;
        // Unlike the sorted names of namesOf, these rows keep the order of the clients as read, so
        // the sorting done by the statement is what is tested.
        QStringList rows;
    };
    const QStringList everyone{QStringLiteral("Alpha GmbH Albers"),  QStringLiteral("Alpha GmbH O'Brien"),
                               QStringLiteral("Beta AG Müller"),     QStringLiteral("Beta AG Zander"),
                               QStringLiteral("Gamma KG Müller"),    QStringLiteral("Gamma KG Müller")};
    const Case cases[] = {
        {"nothing", [](TKLContactListFilter &) {}, QString(), everyone},
        {"by client", [](TKLContactListFilter &f) { f.GroupBy = klgbctClient; }, QString(), everyone},
        {"a name", [](TKLContactListFilter &f) { f.FilterText = QStringLiteral("zand"); }, QString(),
         {QStringLiteral("Beta AG Zander")}},
        {"a name by client",
         [](TKLContactListFilter &f) {
             f.FilterText = QStringLiteral("Müller");
             f.GroupBy = klgbctClient;
         },
         QString(), {QStringLiteral("Beta AG Müller"), QStringLiteral("Gamma KG Müller"), QStringLiteral("Gamma KG Müller")}},
        {"a name of one master",
         [](TKLContactListFilter &f) {
             // Search and master client are both applied: three contacts are named Müller, and one
             // of them belongs to Beta AG.
             f.FilterText = QStringLiteral("Müller");
             f.MasterClient_Nr = kClBeta;
         },
         QString(), {QStringLiteral("Beta AG Müller")}},
        {"one key with its name", [](TKLContactListFilter &f) { f.FilterText = QStringLiteral("Zander"); }, kCtZander,
         {QStringLiteral("Beta AG Zander")}},
        {"one key with another name", [](TKLContactListFilter &f) { f.FilterText = QStringLiteral("Albers"); },
         kCtZander, {}},
        {"one key by city", [](TKLContactListFilter &f) { f.GroupBy = klgbctCity; }, kCtZander,
         {QStringLiteral("Beta AG Zander")}},
    };
    for (const Case &c : cases) {
        TKLContactListFilter f;
        // Set ahead of the case's own changes, so each case combines its search, grouping, master
        // or key with the same sort by client.
        f.SortColumn = vtcctClientname;
        c.set(f);
        const TKLContactListStatement st = KLBuildContactListSQL(f, dora(), c.key);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        std::vector<TContactListRec> read = KLReadContactListRows(*q);
        // within one client the server may give either order
        std::stable_sort(read.begin(), read.end(), [](const TContactListRec &a, const TContactListRec &b) {
            return a.clientname == b.clientname && a.lastname < b.lastname;
        });
        QStringList rows;
        for (const TContactListRec &r : read)
            rows << r.clientname + u' ' + r.lastname;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    // by city the cities come in order, each city's contacts by client
    TKLContactListFilter city;
    city.SortColumn = vtcctClientname;
    city.GroupBy = klgbctCity;
    // Five of the six visible contacts have a city. The one without is left out, so its place in
    // the order stays open.
    QStringList cities;
    for (const TContactListRec &r : rowsOf(city, dora()))
        if (!r.city.isEmpty())
            cities << r.city + u' ' + r.clientname;
    EXPECT_EQ(cities, (QStringList{QStringLiteral("Berlin Beta AG"), QStringLiteral("Hamburg Beta AG"),
                                   QStringLiteral("Hamburg Gamma KG"), QStringLiteral("Hamburg Gamma KG"),
                                   QStringLiteral("Köln Alpha GmbH")}));
}

TEST_F(ContactListDb, TheSecurityLevelHidesAndTheAdministratorSeesAll)
{
    // The copy differs from dora() in the one flag set below, so the additional row can come from
    // nothing else.
    TKLClientsSession admin = dora();
    admin.builtInUser = true;
    const std::vector<TContactListRec> all = rowsOf(TKLContactListFilter(), admin);
    // The six contacts of visible() and Xander, whom dora() does not get.
    EXPECT_EQ(all.size(), size_t(7));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const TContactListRec &r) { return r.lastname == u"Xander"; }));
    // the one contact key: others stay out, and a key that is no key reads nothing
    const TKLContactListStatement one = KLBuildContactListSQL(TKLContactListFilter(), dora(), kCtZander);
    auto q = KLDBOpenSQLParams(one.sql, one.params, false, main);
    q->First();
    EXPECT_EQ(KLReadContactListRows(*q).size(), size_t(1));
    // A malformed contact key must empty the result. If it were ignored like a letter out of
    // range, all six contacts would come back. The statement still has to be valid, because it is
    // opened below.
    const TKLContactListStatement bad = KLBuildContactListSQL(TKLContactListFilter(), dora(), QStringLiteral("x'--"));
    auto none = KLDBOpenSQLParams(bad.sql, bad.params, false, main);
    none->First();
    EXPECT_TRUE(KLReadContactListRows(*none).empty());
}

TEST_F(ContactListDb, GroupsFollowTheStatementsOrder)
{
    // by city: the contact without one under "< ohne Ort >"
    TKLContactListFilter city;
    city.GroupBy = klgbctCity;
    // Each entry is the group's caption and its number of contacts, such as "Hamburg:3". The four
    // counts add up to the six visible contacts, so none is lost or listed twice. The captions are
    // sorted before the comparison, so the order of the groups is not tested here.
    QStringList captions;
    for (const TKLContactListBlock &b : KLContactListBlocks(rowsOf(city, dora()), city, {}))
        captions << QStringLiteral("%1:%2").arg(b.group->groupbytext).arg(b.contacts.size());
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("< ohne Ort >:1"), QStringLiteral("Berlin:1"),
                                     QStringLiteral("Hamburg:3"), QStringLiteral("Köln:1")}));
    // by client: one group per client with its colour
    TKLContactListFilter byClient;
    byClient.GroupBy = klgbctClient;
    const auto clients = KLContactListBlocks(rowsOf(byClient, dora()), byClient, {});
    ASSERT_EQ(clients.size(), size_t(3));
    // Reading index 0 relies on the groups coming in client order, although this filter sets no
    // sort column itself.
    EXPECT_EQ(clients[0].group->groupbytext, QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(clients[0].group->Nodetype, ntctClient);
    EXPECT_EQ(clients[0].group->nodecolor, 0x00FF00);
    // duplicates by name and phone: the two of "030 111" only
    TKLContactListFilter dup;
    dup.GroupBy = klgbctDuplicates;
    // A group holds contacts that agree in every chosen criterion, and a contact without a partner
    // forms no block. Of the three Müllers, the one of Beta AG and one of Gamma KG share "030
    // 111", so one group spans two clients. Its caption joins the shared values with a comma.
    dup.DuplicatesCriterias = {kldpctName, kldpctPhone};
    const auto groups = KLContactListBlocks(rowsOf(dup, dora()), dup, {});
    ASSERT_EQ(groups.size(), size_t(1));
    EXPECT_EQ(groups[0].group->groupbytext, QStringLiteral("Herr Müller Hans, 030 111"));
    QStringList keys;
    for (const TContactListRec &r : groups[0].contacts)
        keys << r.contact_nr;
    // Sorted because the order inside a group is open. The expected pair below must therefore
    // stand in key order.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{kCtMuellerBeta, kCtMuellerGamma}));
    // with the default criteria (client and name) the two of one client
    TKLContactListFilter byName;
    byName.GroupBy = klgbctDuplicates;
    // An empty set of criteria does not switch the check off but stands for client and name. The
    // Müller of Beta AG now drops out, the two of Gamma KG remain whatever their phone numbers,
    // and the caption begins with the client.
    byName.DuplicatesCriterias.clear();
    const auto sameClient = KLContactListBlocks(rowsOf(byName, dora()), byName, {});
    ASSERT_EQ(sameClient.size(), size_t(1));
    EXPECT_EQ(sameClient[0].group->groupbytext, QStringLiteral("Gamma KG, Herr Müller Hans"));
    EXPECT_EQ(sameClient[0].contacts.size(), size_t(2));
}

TEST_F(ContactListDb, TheExportHoldsExactlyTheListedContactsAlsoForALongList)
{
    TKLContactListFilter searched;
    searched.FilterText = QStringLiteral("Müller");
    const TKLContactListStatement st = KLBuildContactListSQL(searched, dora());
    // The keys come from running the list's own statement, so the export is built from what the
    // list shows and not from the filter a second time.
    const QStringList keys = KLContactListKeysOfStatement(st.sql, st.params);
    ASSERT_EQ(keys.size(), 3);
    const TKLContactListExportStatement ex = KLContactListExportStatement(keys);
    auto q = KLDBOpenSQLParams(ex.sql, ex.params, false, main);
    QStringList exported;
    for (q->First(); !q->Eof(); q->Next())
        exported << q->FieldByName(QStringLiteral("contact_nr")).AsString().toUpper();
    exported.sort();
    QStringList expected;
    for (const QString &k : keys)
        expected << k.toUpper();
    expected.sort();
    EXPECT_EQ(exported, expected);
    EXPECT_FALSE(ex.sql.contains(kCtMuellerBeta, Qt::CaseInsensitive)) << "keys are bound, never pasted";
    // 1,500 contacts: the keys go in IN lists of at most 500, on every server
    QList<QVariantList> rows;
    // The counter is padded to twelve digits, so 7 ends in "000000000007" and each key is a
    // well-formed GUID of its own. The shared word "Masse" lets the search below find exactly
    // these rows.
    for (int i = 0; i < 1500; ++i)
        rows.append({QStringLiteral("{83A50000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')), kClGamma,
                     QStringLiteral("Masse %1").arg(i), kClDora});
    ASSERT_TRUE(KLDBExecSQLRepeatedParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, "
                                                         "creator_nr, active, imported) values (?, ?, ?, ?, 1, 0)"),
                                          rows, main));
    TKLContactListFilter mass;
    mass.FilterText = QStringLiteral("Masse");
    const TKLContactListStatement all = KLBuildContactListSQL(mass, dora());
    const QStringList many = KLContactListKeysOfStatement(all.sql, all.params);
    // Asserted before the export is built, so that a short list is not mistaken for a loss in the
    // export.
    ASSERT_EQ(many.size(), 1500);
    // 1,500 keys at 500 each need at least three IN lists. The count below shows that no key is
    // lost or read twice where one list ends and the next begins.
    const TKLContactListExportStatement big = KLContactListExportStatement(many);
    auto bq = KLDBOpenSQLParams(big.sql, big.params, false, main);
    int n = 0;
    for (bq->First(); !bq->Eof(); bq->Next())
        ++n;
    EXPECT_EQ(n, 1500);
}

TEST_F(ContactListDb, CancellingMovingAndCopyingWriteOnlyForKeys)
{
    // a key that is no GUID runs no statement
    EXPECT_FALSE(KLContactListCancelContact(QStringLiteral("x' or 1=1 --")));
    // A move checks both keys: here the target client is malformed, in the next call the contact.
    EXPECT_FALSE(KLContactListMoveContact(kCtZander, QStringLiteral("not a key")));
    EXPECT_FALSE(KLContactListMoveContact(QStringLiteral("1"), kClAlpha));
    // Reads one field straight from the table, past the list's filters. A missing row and an empty
    // field both give an empty string, so a check for emptiness proves a deletion only if the
    // field was filled before. The column name is pasted into the statement and has to be a fixed
    // name from this test, while the key is bound.
    const auto stored = [this](const QString &key, const char *column) {
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from contacts where contact_nr = :k").arg(QLatin1String(column)),
                                   {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    };
    // Cancelling keeps the row and marks it with the time and the user, which is why both fields
    // can still be read afterwards.
    ASSERT_TRUE(KLContactListCancelContact(kCtZander));
    EXPECT_EQ(stored(kCtZander, "storniertvon_nr").toUpper(), kClDora.toUpper());
    EXPECT_FALSE(stored(kCtZander, "storniert").isEmpty());
    ASSERT_TRUE(KLContactListMoveContact(kCtAlbers, kClGamma));
    EXPECT_EQ(stored(kCtAlbers, "client_nr").toUpper(), kClGamma.toUpper());
    // a copy of the same client with " - Kopie", and a copy dropped leaves no row
    const QString copy = KLContactCopy(kCtOBrien);
    // The copy's new key is returned, and an empty string means that nothing was copied, as for
    // the key "none" at the end. The reads below depend on this key.
    ASSERT_FALSE(copy.isEmpty());
    // The name was chosen with an apostrophe, so this also shows that a quote survives the
    // copying.
    EXPECT_EQ(stored(copy, "name"), QStringLiteral("O'Brien - Kopie"));
    EXPECT_EQ(stored(copy, "client_nr").toUpper(), kClAlpha.toUpper());
    EXPECT_TRUE(KLContactDropCopy(copy));
    // The name was just read as filled, so an empty result now means that the row is gone.
    EXPECT_TRUE(stored(copy, "name").isEmpty());
    EXPECT_TRUE(KLContactCopy(QStringLiteral("none")).isEmpty());
}

} // namespace
} // namespace kl::test
