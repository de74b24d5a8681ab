// The contact import on every server ("Alt GmbH" number 10 with reference
// "R10", Anna signed in): through the scripted source ten checked entries of
// which three match, an entry with a customer number, entries without a last
// name or unreadable, and the cancelling of imported contacts; then a folder
// of vCard files: the list newest first, a broken file named, the number
// written back into the file and found again, and a folder that is missing.

#include "clientimport_dbfixture.h"

#include "contactsource.h"
#include "contactsourcescripted.h"
#include "kl_testlocations.h"

#include <QDir>

namespace kl::test {
namespace {

// Each test here follows one path: a contact source is read into a list, contactsOf turns the rows
// into the import's input, KLImportContacts writes clients and contacts, and the tables are then
// compared as text through clientList(), row() and countOf(). The helpers only build input. The
// same source object goes to the reading and to the import, because the import can write numbers
// back into it.
class ContactImportDbTest : public ClientImportDbTest {
protected:
    // The first name is fixed, so an entry without a company is listed as "Nachname9, Vera". The
    // read state and the title keep their defaults; a test that needs an unreadable entry or a
    // salutation sets it afterwards on the returned copy.
    static TKLScriptedContact entry(const QString &company, const QString &last, const QString &city = QString(),
                                    const QString &customerId = QString(), double created = 0.0)
    {
        TKLScriptedContact e;
        e.contact.CompanyName = company;
        e.contact.Lastname = last;
        e.contact.Firstname = QStringLiteral("Vera");
        e.contact.City = city;
        e.contact.CustomerID = customerId;
        e.contact.created = TDateTime(created);
        return e;
    }
    // Most entries in these tests leave created at 0, a day far in the past. With any range around
    // today they would drop out of the list, so the tests that are not about dates read with this
    // filter.
    static TKLContactImportFilter everything()
    {
        TKLContactImportFilter f;
        f.range = klfdDateAll;
        return f;
    }
    // Takes every row, as if all were ticked, and keeps the order of the list. That order matters:
    // new clients get their numbers in the order in which the import meets the contacts.
    static QList<TKLContact> contactsOf(const TKLContactImportList &list)
    {
        QList<TKLContact> out;
        for (const TKLContactImportRow &r : list.rows)
            out << r.contact;
        return out;
    }
};

// Ten readable entries meet four clients. Three match by name and seven are new, numbered on from
// the highest existing number: 22 + 1 = 23 up to 22 + 7 = 29, not from Alt GmbH's 10.
TEST_F(ContactImportDbTest, TenEntriesThreeMatchingGiveSevenClientsNumberedFromTheHighest)
{
    // These three names match the first three companies below. "Nord AG" is spelled differently
    // there on purpose, to show that letter case does not separate them.
    addClient(QStringLiteral("{87100000-0000-4000-8000-000000000020}"), 20, QStringLiteral("Nord AG"));
    addClient(QStringLiteral("{87100000-0000-4000-8000-000000000021}"), 21, QStringLiteral("Süd AG"));
    addClient(QStringLiteral("{87100000-0000-4000-8000-000000000022}"), 22, QStringLiteral("West AG"));
    QList<TKLScriptedContact> entries;
    // Newest first: entry n was created on day 46000 + n.
    const QStringList companies{QStringLiteral("nord ag"), QStringLiteral("Süd AG"), QStringLiteral("West AG"),
                                QStringLiteral("A1"),      QStringLiteral("A2"),     QStringLiteral("A3"),
                                QStringLiteral("A4"),      QStringLiteral("A5"),     QStringLiteral("A6"),
                                QString()};
    // The creation day is 46010 - n, so index 0 gets 46010 and index 9 gets 46001. Newest first is
    // therefore the order of insertion, and the expected rows can be read straight from the
    // companies list.
    for (int n = 0; n < 10; ++n)
        entries << entry(companies.at(n), QStringLiteral("Nachname%1").arg(n), QStringLiteral("Kiel"), QString(),
                         46000.0 + 10 - n);
    // An entry without a last name leaves neither a row nor an error text; the row count of 10 and
    // the single item error below depend on that.
    TKLScriptedContact noLastName = entry(QStringLiteral("Verteiler"), QString());
    noLastName.read = TKLContactRead::NoLastName;
    // A failed entry is reported by its text alone. It must not spoil the rest: the list still
    // counts as read and the other rows stay.
    TKLScriptedContact broken;
    broken.read = TKLContactRead::Failed;
    broken.error = QStringLiteral("kaputt.vcf: unlesbar");
    entries << noLastName << broken;
    TKLScriptedContactSource source(entries);

    const TKLContactImportList list = KLReadContactImportList(source, everything(), Today());
    ASSERT_TRUE(list.read);
    ASSERT_EQ(list.rows.size(), 10);
    EXPECT_EQ(list.itemErrors, QStringList{QStringLiteral("kaputt.vcf: unlesbar")});
    // The last row has no company, so its caption comes from the person's name. The import uses
    // the same text as the client's name, seen below as number 29.
    EXPECT_EQ(list.rows.at(9).caption, u"Nachname9, Vera");
    EXPECT_EQ(KLContactImportListCaption(int(list.rows.size())), u"Kontakte (10)");

    // The true at the end asks for new client numbers to be written back into the source; the
    // checks on writtenIds() and the second read need it.
    const TKLContactImportResult r = KLImportContacts(source, contactsOf(list), true);
    EXPECT_EQ(KLContactImportResultText(r), u"Die Datensätze wurden importiert.\r\rNeu: 7\rGeändert: 3");
    // A matched client takes over the spelling of the entry: number 20 was added as "Nord AG" and
    // is now "nord ag". Client 10 matched nothing and stays as it was.
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 20 nord ag, 21 Süd AG, 22 West AG, 23 A1, 24 A2, 25 A3, 26 A4, 27 A5, "
                            u"28 A6, 29 Nachname9, Vera");
    // The new numbers went back into the entries (positions 4..10), none into the matched ones.
    EXPECT_EQ(source.writtenIds().keys(), (QList<int>{4, 5, 6, 7, 8, 9, 10}));
    // Positions count from 1, so position 4 is "A1", the first new client, with number 23.
    EXPECT_EQ(source.writtenIds().value(4), u"23");
    // A new client's reference is its own number as text. This is what lets the written number
    // find the client again in the next import.
    EXPECT_EQ(row(QStringLiteral("select clientreference from clients where clientid = 29")), u"29");

    // Read again, the written numbers match the clients by reference: nothing new.
    const TKLContactImportList again = KLReadContactImportList(source, everything(), Today());
    // Seven entries now carry a number and match by reference. The first three got none and match
    // by name again, so all ten count as changed.
    const TKLContactImportResult second = KLImportContacts(source, contactsOf(again), true);
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(second.changed, 10);
    // Eleven is Alt GmbH, the three added by hand and the seven imported; the second run must not
    // raise it.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clients where storniert is null")), 11);
}

// If an entry has a customer number, the reference alone decides, with exact letter case, and
// there is no falling back to the name. Only without a number is the name compared, and then case
// is ignored.
TEST_F(ContactImportDbTest, ACustomerNumberMatchesOnlyByReference)
{
    // The field clients holds the expected client list after the import. One client means the
    // entry matched number 10 and renamed it if the names differ; two mean that no match was found
    // and number 11 was created, even under the same name.
    const struct {
        const char *name;
        QString company;
        QString customerId;
        QString clients;
    } cases[] = {
        {"the reference of another name", QStringLiteral("Ganz Anders"), QStringLiteral("R10"),
         QStringLiteral("10 Ganz Anders")},
        {"the name with an unknown number", QStringLiteral("Alt GmbH"), QStringLiteral("R99"),
         QStringLiteral("10 Alt GmbH, 11 Alt GmbH")},
        {"the reference in another case", QStringLiteral("Alt GmbH"), QStringLiteral("r10"),
         QStringLiteral("10 Alt GmbH, 11 Alt GmbH")},
        {"no number: the name, case ignored", QStringLiteral("ALT GMBH"), QString(), QStringLiteral("10 ALT GMBH")},
    };
    for (const auto &c : cases) {
        // Each case must start from client 10 alone. A client 11 left by the case before would
        // push the next new one to 12 and could itself match by name.
        keepOnlyAlt();
        TKLScriptedContactSource source({entry(c.company, QStringLiteral("Meier"), QString(), c.customerId)});
        const TKLContactImportList list = KLReadContactImportList(source, everything(), Today());
        const TKLContactImportResult r = KLImportContacts(source, contactsOf(list), false);
        EXPECT_TRUE(r.failures.isEmpty()) << c.name;
        EXPECT_EQ(clientList(), c.clients) << c.name;
    }
}

// An import replaces the contacts that earlier imports left at the client, by marking them as
// cancelled, and leaves contacts entered by hand alone.
TEST_F(ContactImportDbTest, AReImportCancelsTheImportedContactsAndKeepsHandMadeOnes)
{
    TKLScriptedContactSource source({entry(QStringLiteral("Alt GmbH"), QStringLiteral("Meier"), QStringLiteral("Kiel"))});
    const TKLContactImportList list = KLReadContactImportList(source, everything(), Today());
    // The entry has no customer number and matches Alt GmbH by name, so it counts as changed and
    // the client gets its first imported contact.
    ASSERT_EQ(KLImportContacts(source, contactsOf(list), false).changed, 1);
    const QString hand = QStringLiteral("{84100000-0000-4000-8000-000000000001}");
    // With imported = 0 the contact counts as hand-made. That flag is what keeps it out of the
    // cancelling in the next import.
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, imported, active) values (?, ?, 'Hand', "
                        "0, 1)"),
         {hand, kCiAlt});
    // The same list goes in a second time without a new read; the replacing depends on what the
    // database holds, not on the source having changed.
    ASSERT_EQ(KLImportContacts(source, contactsOf(list), false).changed, 1);
    // Live: the hand-made one and the second import's; the first import's is cancelled, not deleted.
    EXPECT_EQ(row(QStringLiteral("select count(*) from contacts where client_nr = :k and storniert is null"),
                  {{QStringLiteral("k"), kCiAlt}}),
              u"2");
    // The cancelled row keeps its name and records the signed-in user, Anna, as the one who
    // cancelled it. Both sides are put in upper case so that the letter case in which a key comes
    // back does not matter.
    EXPECT_EQ(row(QStringLiteral("select count(*), min(name), min(storniertvon_nr) from contacts where client_nr = "
                                 ":k and storniert is not null"),
                  {{QStringLiteral("k"), kCiAlt}})
                  .toUpper(),
              (QStringLiteral("1|MEIER|") + kCiAnna).toUpper());
    EXPECT_EQ(row(QStringLiteral("select name from contacts where contact_nr = :k and storniert is null"),
                  {{QStringLiteral("k"), hand}}),
              u"Hand");
}

// The replacing of imported contacts also works within one run. The first entry creates client 11,
// the second finds it by name and its contact takes the place of the first one's.
TEST_F(ContactImportDbTest, TwoEntriesOfOneCompanyLeaveTheSecondsContactAndNoDataNoContact)
{
    TKLScriptedContact first = entry(QStringLiteral("Nord AG"), QStringLiteral("Meier"), QStringLiteral("Kiel"));
    TKLScriptedContact second = entry(QStringLiteral("nord ag"), QStringLiteral("Berg"), QStringLiteral("Bonn"));
    // Only company and names are filled here, no city and no title. That is enough for a client
    // but not for a contact.
    TKLScriptedContact bare = entry(QStringLiteral("Leer GmbH"), QStringLiteral("Ohne"));
    // The titles become the salutation codes checked below: "Herr" gives 2 and "frau" gives 3,
    // here in lower case to show that case is ignored.
    first.contact.Title = QStringLiteral("Herr");
    second.contact.Title = QStringLiteral("frau");
    TKLScriptedContactSource source({first, second, bare});
    const TKLContactImportList list = KLReadContactImportList(source, everything(), Today());
    const TKLContactImportResult r = KLImportContacts(source, contactsOf(list), false);
    // Added are Nord AG and Leer GmbH; changed is the second Nord entry, which meets the client
    // created a moment before.
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 nord ag, 12 Leer GmbH");
    EXPECT_EQ(row(QStringLiteral("select count(*), min(c.name), min(c.city), min(c.salutation) from contacts c, clients "
                                 "k where c.client_nr = k.client_nr and k.clientid = 11 and c.storniert is null")),
              u"1|Berg|Bonn|3");
    EXPECT_EQ(row(QStringLiteral("select count(*), min(c.name), min(c.salutation) from contacts c, clients k where "
                                 "c.client_nr = k.client_nr and k.clientid = 11 and c.storniert is not null")),
              u"1|Meier|2");
    // There is no condition on storniert, so not even a cancelled contact may exist for client 12.
    EXPECT_EQ(row(QStringLiteral("select count(*) from contacts c, clients k where c.client_nr = k.client_nr and "
                                 "k.clientid = 12")),
              u"0");
}

// The progress callback runs before each entry and its result decides whether that entry is still
// imported. What was imported before the stop remains.
TEST_F(ContactImportDbTest, ACancelledProgressStopsBeforeTheNextEntry)
{
    TKLScriptedContactSource source({entry(QStringLiteral("Eins AG"), QStringLiteral("A")),
                                     entry(QStringLiteral("Zwei AG"), QStringLiteral("B"))});
    const TKLContactImportList list = KLReadContactImportList(source, everything(), Today());
    QStringList shown;
    // The index counts from 0, hence the + 1 in the text. True is returned for index 0 only, so
    // the second entry is announced but not written.
    const TKLContactImportResult r = KLImportContacts(source, contactsOf(list), false,
                                                      [&](int index, int total, const QString &name) {
                                                          shown << QStringLiteral("%1/%2 %3").arg(index + 1).arg(total).arg(name);
                                                          return index == 0;
                                                      });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1/2 Eins AG"), QStringLiteral("2/2 Zwei AG")}));
    // Eins AG keeps its number 11; cancelling does not undo finished entries.
    EXPECT_EQ(clientList(), u"10 Alt GmbH, 11 Eins AG");
}

TEST_F(ContactImportDbTest, AVCardFolderIsListedNewestFirstAndGetsTheNumbersBack)
{
    // The cards are copied because the import writes numbers into the files. Working on the
    // fixtures themselves would change the input of later runs.
    const QDir fixtures(testsSourcePath("/fixtures/clients/vcards"));
    const QString folder = dir.filePath(QStringLiteral("kontakte"));
    // QFile::copy does not create folders, so the target must exist first.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &name : fixtures.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fixtures.filePath(name), folder + u'/' + name)) << name.toStdString();
    // And a card that breaks off before its end.
    ASSERT_TRUE(QFile::copy(testsSourcePath("/fixtures/clients/vcards-broken/kaputt.vcf"), folder + u"/kaputt.vcf"));
    TKLVCardContactSource source(folder);

    const TKLContactImportList list = KLReadContactImportList(source, everything(), Today());
    // One unreadable card does not make the folder unreadable: read stays true and the card turns
    // up in itemErrors.
    ASSERT_TRUE(list.read) << list.error.toStdString();
    QStringList captions;
    for (const TKLContactImportRow &r : list.rows)
        captions << r.caption;
    // "verteiler.vcf" has no last name; "kaputt.vcf" is named with its error.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Schulz, Sabine"), QStringLiteral("Müller, Hans"),
                                     QStringLiteral("Berg, Ole")}));
    ASSERT_EQ(list.itemErrors.size(), 1);
    EXPECT_TRUE(list.itemErrors.at(0).contains(u"kaputt.vcf")) << list.itemErrors.at(0).toStdString();
    // A reference into list.rows, valid as long as the list is neither changed nor destroyed.
    const TKLContact &hans = list.rows.at(1).contact;
    EXPECT_EQ(QStringList({hans.CompanyName, hans.Department, hans.JobTitle, hans.Title, hans.Phone1, hans.Phone2,
                           hans.Mobile, hans.Fax, hans.Website, hans.Email1, hans.Street, hans.City, hans.ZIP,
                           hans.Country, hans.CreationTime}),
              (QStringList{QStringLiteral("Müller Bau"), QStringLiteral("Einkauf"), QStringLiteral("Leiter"),
                           QStringLiteral("Herr"), QStringLiteral("030 111"), QStringLiteral("030 222"),
                           QStringLiteral("0171 333"), QStringLiteral("030 444"), QStringLiteral("https://mueller.example"),
                           QStringLiteral("hans@mueller.example"), QStringLiteral("Bauweg 1"), QStringLiteral("Berlin"),
                           QStringLiteral("10115"), QStringLiteral("Deutschland"), QStringLiteral("01.03.2026 09:30")}));

    // New numbers follow the list, so Schulz gets 11 and Müller Bau 12. Berg's card carries the
    // reference R10 and therefore renames client 10 to "Berg Handel".
    const TKLContactImportResult r = KLImportContacts(source, contactsOf(list), true);
    EXPECT_EQ(r.added, 2);     // Schulz and Müller Bau
    EXPECT_EQ(r.changed, 1);   // Berg carries R10
    EXPECT_TRUE(r.writeBackErrors.isEmpty()) << r.writeBackErrors.join(u'\n').toStdString();
    EXPECT_EQ(clientList(), u"10 Berg Handel, 11 Schulz Consult, 12 Müller Bau");
    EXPECT_EQ(row(QStringLiteral("select c.salutation, c.phone1, c.fax, c.mobile, c.website from contacts c, clients k "
                                 "where c.client_nr = k.client_nr and k.clientid = 12")),
              u"2|030 111|030 444|0171 333|https://mueller.example");

    // The files carry the numbers now: a second read finds them and adds nothing.
    TKLVCardContactSource again(folder);
    // A new source object reads the folder afresh, so the numbers can only come from the files and
    // not from the first object's memory.
    const TKLContactImportList reread = KLReadContactImportList(again, everything(), Today());
    ASSERT_EQ(reread.rows.size(), 3);
    EXPECT_EQ(reread.rows.at(1).contact.CustomerID, u"12");
    const TKLContactImportResult second = KLImportContacts(again, contactsOf(reread), true);
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(second.changed, 3);

    // A date range keeps the cards created in it: March 2026 holds Müller and Schulz.
    TKLContactImportFilter march;
    // The user-defined range takes its limits from from and till. Müller's card dates from 1 March
    // 09:30, so the first day itself counts; Berg, the oldest, falls outside.
    march.range = klfdDateUserdefined;
    march.from = EncodeDate(2026, 3, 1);
    march.till = EncodeDate(2026, 3, 31);
    EXPECT_EQ(KLReadContactImportList(again, march, Today()).rows.size(), 2);
}

// An unreachable source is told through read and error, with no rows. The client list stays as it
// was.
TEST_F(ContactImportDbTest, AMissingSourceShowsWhyAndImportsNothing)
{
    // Creating a source on a missing folder does not fail yet; the error appears when the list is
    // read.
    TKLVCardContactSource missing(dir.filePath(QStringLiteral("gibt-es-nicht")));
    const TKLContactImportList list = KLReadContactImportList(missing, everything(), Today());
    EXPECT_FALSE(list.read);
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_TRUE(list.error.startsWith(u"Die Kontaktquelle ist nicht erreichbar.")) << list.error.toStdString();
    // An empty path means that no source is configured. The result is then a null pointer, which a
    // caller has to check before reading, and the text gives the missing setting as the reason.
    KLSetContactSourcePath(QString());
    EXPECT_EQ(KLConfiguredContactSource(), nullptr);
    EXPECT_TRUE(KLContactSourceUnreachableText(QString()).contains(u"kein Kontaktordner eingestellt"));
    EXPECT_EQ(clientList(), u"10 Alt GmbH");
}

} // namespace
} // namespace kl::test
