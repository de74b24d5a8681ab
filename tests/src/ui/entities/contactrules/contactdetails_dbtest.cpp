// A client's contact details on every test server (the database of
// contactdetails_testdb.h): the statement with its filters, searches that
// find quotes literally, the client number or reference, the card filters,
// the groups the cards fall into, the soft delete and the duplicate, and the
// rows of the printed list ordered by client name.

#include "contactshared.h"
#include "contactdetails_testdb.h"

#include "contactdetailsnodes.h"
#include "contactdetailsprint.h"
#include "contactdetailsquery.h"
#include "kl_sysutils.h"
#include "kladquery.h"

#include <algorithm>

namespace kl::test {
namespace {

using ContactDetailsDb = ContactDetailsDbTest;

// Takes the same way as the program: the filter becomes a statement with parameters, which is
// opened forward-only and turned into records. A contact number narrows the result to that one
// contact, still within the filter; forPrint asks for the printed list's form of the statement.
std::vector<TKLContactDetailsRow> readRows(const TKLContactDetailsFilter &f, const QString &contact_nr = QString(),
                                           bool forPrint = false)
{
    const TKLClientsStatement s = KLBuildContactDetailsSQL(f, KLCurrentClientsSession(), contact_nr, forPrint);
    std::unique_ptr<TKLADQuery> q = KLDBOpenSQLForward(s.sql, s.params, false);
    q->First();
    return KLReadContactDetailsRows(*q);
}

// The contact numbers of the rows in the order read (cdContact(n)).
QList<int> orderOf(const std::vector<TKLContactDetailsRow> &rows)
{
    // Turns keys into the small numbers the expectations use. The comparison ignores case, as
    // servers may return a GUID in either. A row whose key is none of the seven, such as a fresh
    // duplicate, is left out, so a test for it has to look at the rows themselves.
    QList<int> numbers;
    for (const TKLContactDetailsRow &row : rows)
        for (int n = 1; n <= 7; ++n)
            if (row.rec.contact_nr.compare(cdContact(n), Qt::CaseInsensitive) == 0)
                numbers << n;
    return numbers;
}

// The contact numbers of the rows (cdContact(n)), sorted.
QList<int> numbersOf(const TKLContactDetailsFilter &f)
{
    // Sorting takes the server's row order out of the comparison. Duplicates are kept on purpose:
    // a contact read twice would give {1, 1} and fail.
    QList<int> numbers = orderOf(readRows(f));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The starting filter of most tests: client 1 as master, with no search, state or grouping.
TKLContactDetailsFilter ofAnders()
{
    TKLContactDetailsFilter f;
    f.MasterClient_Nr = cdClient(1);
    return f;
}

TEST_F(ContactDetailsDb, TheMasterClientTheSearchFieldsAndTheCardFiltersNarrowTheContacts)
{
    EXPECT_EQ(numbersOf(ofAnders()), (QList<int>{1, 2, 3, 4})) << "the deleted one is left out";
    const struct {
        TqvKLTreeContactsSearchfield field;
        QString text;
        QList<int> found;
    } searches[] = {
        {klsfctContactname, QStringLiteral("O'Brien"), {2}},
        {klsfctContactname, QStringLiteral("MüL"), {1}},
        {klsfctContactname, QStringLiteral("' or '1'='1"), {}},
        {klsfctContactname, QStringLiteral("%"), {}},
        {klsfctStreet, QStringLiteral("hauptstr"), {1}},
        {klsfctStreet, QStringLiteral("lager"), {3}},
        {klsfctCity, QStringLiteral("stutt"), {1}},
        {klsfctZip, QStringLiteral("701"), {1}},
        {klsfctCountry, QStringLiteral("deutsch"), {1}},
        {klsfctEmail, QStringLiteral("ANDERS.DE"), {1}},
        {klsfctPhone, QStringLiteral("07111234"), {1}},
        {klsfctPhone, QStringLiteral("555"), {2}},
        {klsfctClientname, QStringLiteral("anders"), {1, 2, 3, 4}},
        {klsfctClientname, QStringLiteral("bauer"), {}},
        {klsfctClientId, QStringLiteral("fritz"), {4}},
        {klsfctUserdef, QStringLiteral("x"), {}},
    };
    for (const auto &s : searches) {
        // A new filter for each search, so no field or text is carried over from the one before.
        TKLContactDetailsFilter f = ofAnders();
        f.FilterSearchField = s.field;
        f.FilterText = s.text;
        EXPECT_EQ(numbersOf(f), s.found) << int(s.field) << ' ' << s.text.toStdString();
    }
    // The card filters work without a search text; here, too, contacts of other clients must not
    // appear.
    const struct {
        TqvKLTreeContactsFilterState state;
        QList<int> found;
    } states[] = {{klfsctBirthdayCard, {1}}, {klfsctChristmasCard, {4}}, {klfsctChristmasGift, {}}};
    for (const auto &s : states) {
        TKLContactDetailsFilter f = ofAnders();
        f.FilterState = s.state;
        EXPECT_EQ(numbersOf(f), s.found) << int(s.state);
    }
    // Several searches expect no rows, which a failing statement would deliver as well. The empty
    // message list tells the two apart.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

// The client filter accepts a number or a reference, matches either, and makes the search text
// irrelevant.
TEST_F(ContactDetailsDb, TheClientNumberOrReferenceComesBeforeTheSearchText)
{
    const struct {
        QString clientId;
        QList<int> found;
    } cases[] = {
        {QStringLiteral("123"), {1, 2, 3, 4, 6}},   // number 123 (Anders) or reference "123" (Bauer)
        {QStringLiteral("K-1"), {1, 2, 3, 4}},
        {QStringLiteral("4711"), {7}},
        {QStringLiteral("abc"), {}},
        {QStringLiteral("') or ('1'='1"), {}},
    };
    for (const auto &c : cases) {
        TKLContactDetailsFilter f;
        // No master client is set here, so this flag is what allows reading at all; it also lets
        // one search reach the contacts of several clients.
        f.DisplayDataWithoutMaster = true;
        f.FilterClientId = c.clientId;
        // If this text were applied as well, the first three cases would come back empty.
        f.FilterText = QStringLiteral("niemand");   // ignored
        EXPECT_EQ(numbersOf(f), c.found) << c.clientId.toStdString();
    }
    // without a master key and without the flag nothing is read; a key that is no GUID reads nothing either
    TKLContactDetailsFilter none;
    EXPECT_FALSE(KLContactDetailsCanRead(none));
    EXPECT_TRUE(numbersOf(none).isEmpty());
    // Such a key must not reach the database as a condition: the result is empty, not the contacts
    // of all clients.
    none.MasterClient_Nr = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(numbersOf(none).isEmpty());
    // one contact of the list, and a key that is no GUID for it
    EXPECT_EQ(readRows(ofAnders(), cdContact(2)).size(), 1u);
    EXPECT_TRUE(readRows(ofAnders(), QStringLiteral("kein Schlüssel")).empty());
}

TEST_F(ContactDetailsDb, TheGroupingOrdersTheRowsAlsoForOneContactAndWithoutAMaster)
{
    // by contact type: the empty type first, then by name within a type
    TKLContactDetailsFilter byType = ofAnders();
    byType.GroupBy = TqvKLTreeContactsGroupBy::klgbctContactType;
    // Contact 3 has no type and leads. Contact 2 (Geschäftsleitung) comes before contact 1
    // (Ansprechpartner), so the types don't follow the alphabet of their captions.
    EXPECT_EQ(orderOf(readRows(byType)), (QList<int>{3, 2, 4, 1}));
    // the one contact read again keeps the grouping; another client's contact is not read for this master
    EXPECT_EQ(orderOf(readRows(byType, cdContact(4))), QList<int>{4});
    // Contact 6 belongs to another client. Naming a contact narrows the master's rows and never
    // widens them.
    EXPECT_TRUE(readRows(byType, cdContact(6)).empty());
    // without a master: every client's live contacts, client by client and by name within one
    TKLContactDetailsFilter all;
    all.DisplayDataWithoutMaster = true;
    QList<int> order = orderOf(readRows(all));
    // Where a null name is sorted depends on the server, so contact 3 is only counted and then
    // taken out; the order of the other five is the same everywhere.
    EXPECT_EQ(order.count(3), 1) << "the contact without a name, first or last as the server sorts nulls";
    order.removeAll(3);
    EXPECT_EQ(order, (QList<int>{4, 1, 2, 6, 7}));
}

TEST_F(ContactDetailsDb, CardsFallIntoTheirGroupsWithTheirDetailLines)
{
    TKLContactDetailsFilter f = ofAnders();
    f.GroupBy = TqvKLTreeContactsGroupBy::klgbctDescription;
    QMap<QString, QStringList> groups;   // caption → display texts
    QString current;
    // A step carries a group only where a new one begins. The caption is therefore remembered and
    // used for the cards that follow until the next group turns up.
    for (const TKLContactDetailsStep &step : KLContactDetailsSteps(readRows(f), f.GroupBy)) {
        if (step.group)
            current = step.group->groupbytext;
        groups[current] << step.card.contact.nodetext;
    }
    // The map sorts its keys, so this proves which groups exist but not the order in which they
    // were delivered.
    EXPECT_EQ(groups.keys(), (QStringList{QStringLiteral("< ohne Pos./Abteilung >"), QStringLiteral("Einkauf")}));
    EXPECT_EQ(groups.value(QStringLiteral("Einkauf")),
              (QStringList{QStringLiteral("Herr Max Müller (Ansprechpartner)"),
                           QStringLiteral("Frau Eva O'Brien (Geschäftsleitung)")}))
        << "rows by name within the group";
    const std::vector<TKLContactDetailsRow> rows = readRows(ofAnders(), cdContact(1));
    // Stops before front() is taken from an empty vector.
    ASSERT_EQ(rows.size(), 1u);
    const std::optional<TKLContactDetailsCard> card = KLContactDetailsCardOf(rows.front(), TqvKLTreeContactsGroupBy::klgbctNone);
    ASSERT_TRUE(card);
    QStringList lines;
    for (const TContactRec &line : card->details)
        lines << line.nodetext + u'=' + line.nodetext2;
    // Only details with a value get a line: this contact gets a birthday card and has a line for
    // it, while the Christmas card it doesn't get leaves none.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Name=Einkauf / Herr Max Müller (Ansprechpartner)"),
                                  QStringLiteral("Anschrift=HAUPTSTR. 5\r\n70173 Stuttgart\r\nDeutschland"),
                                  QStringLiteral("Telefon=0711 1234"), QStringLiteral("E-Mail=max@anders.de"),
                                  QStringLiteral("Web=www.example.org"), QStringLiteral("Geburtstag=01.05.1980"),
                                  QStringLiteral("Geburtstagskarte:=Ja"), QStringLiteral("Kommentar=Ruft gern an")}));
    EXPECT_EQ(card->contact.clientname, QStringLiteral("Anders Bau"));
}

// The delete comes first and stays in force, so the duplicate is checked on a list that already
// lacks contact 2.
TEST_F(ContactDetailsDb, TheSoftDeleteStampsTheUserAndTheDuplicateIsACopyWithItsName)
{
    EXPECT_FALSE(KLContactDetailsDeleteInDB(QStringLiteral("' or 1=1 --")));
    ASSERT_TRUE(KLContactDetailsDeleteInDB(cdContact(2)));
    EXPECT_EQ(numbersOf(ofAnders()), (QList<int>{1, 3, 4}));
    std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select storniertvon_nr from contacts where contact_nr = :k"), {{QStringLiteral("k"), cdContact(2)}});
    // Both sides are put in upper case, since the spelling of a GUID can differ between servers.
    EXPECT_EQ(q->Fields(0).AsString().toUpper(), kCdCarla.toUpper());
    q = KLDBOpenSQL(QStringLiteral("select count(*) from contacts where storniert is null"));
    // Six contacts were live before, across all clients. Five now means that the update touched no
    // other row.
    EXPECT_EQ(q->Fields(0).AsInteger(), 5) << "only the one row";

    const std::vector<TKLContactDetailsRow> rows = readRows(ofAnders(), cdContact(1));
    ASSERT_EQ(rows.size(), 1u);
    const QString copy = KLContactCopy(KLContactDetailsCardOf(rows.front(), {})->contact.contact_nr);
    ASSERT_FALSE(copy.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    // The copy is found under the same master client, so it was attached to the client of its
    // original.
    const std::vector<TKLContactDetailsRow> copied = readRows(ofAnders(), copy);
    ASSERT_EQ(copied.size(), 1u);
    // The surname gets the suffix that tells copy and original apart; the fields checked after it
    // have to be taken over unchanged.
    EXPECT_EQ(copied.front().rec.lastname, QStringLiteral("Müller - Kopie"));
    EXPECT_EQ(copied.front().rec.address1, QStringLiteral("HAUPTSTR. 5"));
    EXPECT_EQ(copied.front().rec.website, QStringLiteral("www.example.org"));
    EXPECT_TRUE(copied.front().rec.send_card_birthday);
    EXPECT_EQ(DateToStr(copied.front().rec.birthday), QStringLiteral("01.05.1980"));
    // Dropping the copy takes it out of the list again, which the empty result for its key
    // confirms.
    EXPECT_TRUE(KLContactDropCopy(copy));
    EXPECT_TRUE(readRows(ofAnders(), copy).empty());
}

TEST_F(ContactDetailsDb, ThePrintReadsTheRowsByClientNameWithEachClientsRemark)
{
    TKLContactDetailsFilter f;
    f.DisplayDataWithoutMaster = true;
    // The last argument of readRows() asks for the printed form, whose rows are ordered by client
    // name.
    const TKLContactDetailsPrintModel m = KLContactDetailsPrintModelOf(readRows(f, QString(), true), false);
    QStringList clients;
    // Only a change of remark adds an entry, so the list shows runs of rows. A client whose rows
    // were torn apart would appear twice and fail the comparison.
    for (const TKLContactDetailsPrintRow &row : m.rows)
        if (clients.isEmpty() || clients.last() != row.remark)
            clients << row.remark;
    EXPECT_EQ(clients, (QStringList{QStringLiteral("Bemerkung Alpha"), QStringLiteral("Bemerkung Anders"),
                                    QStringLiteral("Bemerkung Bauer")}));
    EXPECT_TRUE(m.letterGroups);
    // All six live contacts are printed, including the one without a name.
    ASSERT_EQ(m.rows.size(), 6u);
    // The letter comes from the client's name, not the contact's: the rows begin with the clients
    // under A and end with Bauer under B.
    EXPECT_EQ(m.rows.front().letter, QStringLiteral("A"));
    EXPECT_EQ(m.rows.back().letter, QStringLiteral("B"));
    EXPECT_EQ(m.rows.front().cells.value(0), QStringLiteral("Ansprechpartner:"));
}

} // namespace
} // namespace kl::test
