// Contact and address texts read by key on every test server: address blocks,
// phones, e-mails, VAT and routing numbers, letter salutations and the
// contact sheet, with and without the optional columns.

#include "contacttexts.h"

#include "funcsdb_testtext.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;

namespace contacttexts_dbtest {

// Fills a clients and a contacts table with a few fixed rows and compares the texts that the
// lookups by key give back. The clients table is made in SetUp, while a test that needs contacts
// calls createContacts and then insertContacts, with the same flag both times, because the insert
// names the optional columns when the flag is set. The three contacts differ in what they leave
// out, so that fallbacks to the client, blank parts and free address blocks show up in the
// expected strings. Error boxes are collected in notifier, and an empty message list there is the
// proof that a lookup raised no database error.
const QString kMuster = QStringLiteral("{A1000000-0000-4000-8000-000000001001}");
const QString kBeispiel = QStringLiteral("{A1000000-0000-4000-8000-000000001002}");
const QString kFirma = QStringLiteral("{C3000000-0000-4000-8000-000000000001}");
const QString kPerson = QStringLiteral("{C3000000-0000-4000-8000-000000000002}");
const QString kTextual = QStringLiteral("{C3000000-0000-4000-8000-000000000003}");
// A well-formed key that is in neither table. It takes the path of a query that finds no row,
// unlike the malformed keys of the last test.
const QString kMissing = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");

// The CR LF, the double quotes and the "; " are all needed: the quotes are checked for their
// escape, and the "; " stays in the address routines but becomes a line break in the contact
// sheet.
const QString kTextualAddress =
    QStringLiteral("Beispiel AG\r\nz. Hd. \"Buchhaltung\"\r\nPostfach 9; 99999 Irgendwo");

using kl::test::str;

class ContacttextsDbTest : public test::MainDbTest {
protected:
    // Prepares the clients table alone. The contacts table is left to the tests because its
    // columns differ between them and one test needs it to be absent.
    void SetUp() override
    {
        // The base class must run first, since createTable and exec work on the database it sets
        // up.
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, not this one. Without
        // the return the statements below would still run on a server that is not available.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("clients"), {"client_nr varchar(38)", "clientname varchar(100)",
                                                "clientid integer", "vatid varchar(18)", "leitwegid varchar(40)"});
        const QString insertClient = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, vatid, leitwegid) values (?, ?, ?, ?, ?)");
        // The VAT number DE111 is also what a contact of this client gets when it has none of its
        // own.
        exec(insertClient, {kMuster, QStringLiteral("Muster GmbH"), 1001, QStringLiteral("DE111"),
                            QStringLiteral("04011000-1234512345-06")});
        // Both numbers are left out, so the fallback from contact to client has a case that finds
        // nothing.
        exec(insertClient, {kBeispiel, QStringLiteral("Beispiel AG"), 1002, QString(), QString()});
    }

    // The contacts table with every column, or without the optional ones
    // (state, clientnameaddress, salutation_individual).
    void createContacts(bool optionalColumns)
    {
        // The tests and the inserts address columns by name, so a new column can go anywhere in
        // this list.
        QStringList columns = {"contact_nr varchar(38)", "client_nr varchar(38)", "contacttype integer",
                               "description varchar(50)", "textualaddress varchar(400)", "salutation integer",
                               "title varchar(20)", "firstname varchar(50)", "name varchar(50)",
                               "address1 varchar(40)", "address2 varchar(40)", "zip varchar(10)",
                               "city varchar(40)", "country varchar(20)", "phone1 varchar(40)",
                               "phone2 varchar(40)", "mobile varchar(40)", "fax varchar(40)", "email1 varchar(80)",
                               "email2 varchar(80)", "website varchar(255)", "vatid varchar(18)"};
        if (optionalColumns)
            columns << "state varchar(40)" << "clientnameaddress varchar(100)"
                    << "salutation_individual varchar(200)";
        createTable(QStringLiteral("contacts"), columns);
    }

    // A row of the given column values; the other columns stay NULL.
    void insertContact(const QStringList &columns, const QVariantList &values)
    {
        // Builds one placeholder per column, so three columns give "?, ?, ?". The values must
        // match the columns in number and order. The column names go into the statement as plain
        // text, which is why they come from fixed lists.
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("insert into contacts (%1) values (%2)")
                 .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             values);
    }

    // The company address of Muster GmbH, a person with her own address name
    // and VAT number, and a contact of Beispiel AG with a free address block.
    void insertContacts(bool optionalColumns)
    {
        // This row has neither a vatid nor a clientnameaddress, which makes the address name and
        // the VAT number come from the client.
        QStringList firma = {"contact_nr", "client_nr", "contacttype", "description", "address1", "zip", "city",
                             "country", "phone1", "phone2", "mobile", "fax", "email1", "email2", "website"};
        QVariantList firmaValues = {kFirma, kMuster, 0, QStringLiteral("Zentrale"), QStringLiteral("Hauptstr. 1"),
                                    QStringLiteral("12345"), QStringLiteral("Berlin"), QStringLiteral("Deutschland"),
                                    QStringLiteral("030 1"), QStringLiteral("030 2"), QStringLiteral("0170 1"),
                                    QStringLiteral("030 9"), QStringLiteral("info@muster.de"),
                                    QStringLiteral("post@muster.de"), QStringLiteral("www.muster.de")};
        QStringList person = {"contact_nr", "client_nr", "contacttype", "firstname", "name", "salutation", "title",
                              "address1", "zip", "city", "email2", "vatid", "mobile"};
        // The salutation code 3 appears as "Frau" in the texts. The zip is empty while the city is
        // set, the mobile number is nothing but blanks, and only the second e-mail column is
        // filled: these are the edge cases the expected strings rely on.
        QVariantList personValues = {kPerson, kMuster, 4, QStringLiteral("Erika"), QStringLiteral("Mustermann"), 3,
                                     QStringLiteral("Dr."), QStringLiteral("Postfach 7"), QString(),
                                     QStringLiteral("Hamburg"), QStringLiteral("erika@muster.de"),
                                     QStringLiteral("DE999"), QStringLiteral("  ")};
        // There are no separate address fields here, so an address text can come from
        // textualaddress alone.
        QStringList textual = {"contact_nr", "client_nr", "contacttype", "firstname", "textualaddress"};
        QVariantList textualValues = {kTextual, kBeispiel, 1, QStringLiteral("Tom"), kTextualAddress};
        // Column and value are added in pairs. If only one of the two lists grew, the number of
        // placeholders would no longer match the number of values.
        if (optionalColumns) {
            firma << "state";
            firmaValues << QStringLiteral("BE");
            person << "clientnameaddress";
            personValues << QStringLiteral("Muster GmbH Einkauf");
            textual << "salutation_individual";
            textualValues << QStringLiteral("Hallo %%Firstname%%!");
        }
        insertContact(firma, firmaValues);
        insertContact(person, personValues);
        insertContact(textual, textualValues);
    }
};

// The arguments after the key are the separator, the switch that escapes double quotes and the
// switch that puts the names in front of the address.
TEST_F(ContacttextsDbTest, AddressBlocks)
{
    createContacts(true);
    insertContacts(true);
    // With the key alone the parts are joined by CR LF, without names, and the state stands on its
    // own line before the country.
    EXPECT_EQ(str(GetContactAddress(kFirma)), "Hauptstr. 1\r\n12345 Berlin\r\nBE\r\nDeutschland");
    EXPECT_EQ(str(GetContactAddress(kFirma, QStringLiteral(", "), false, true)),
              "Muster GmbH, Hauptstr. 1, 12345 Berlin, BE, Deutschland")
        << "without address name: the client's name";
    // clientnameaddress takes the place of the client's name, followed by salutation, title and
    // both names. The empty zip leaves its blank in front of the city, hence two blanks between
    // the last semicolon and Hamburg.
    EXPECT_EQ(str(GetContactAddress(kPerson, QStringLiteral("; "), false, true)),
              "Muster GmbH Einkauf; Frau Dr. Erika Mustermann; Postfach 7;  Hamburg");
    EXPECT_EQ(GetContactAddress(kTextual, QStringLiteral("; "), false, true), kTextualAddress)
        << "a free address block is returned as stored";
    // Each double quote gets a slash in front, so "Buchhaltung" in quotes comes back as
    // /"Buchhaltung/". The rest of the block is unchanged.
    EXPECT_EQ(str(GetContactAddress(kTextual, QStringLiteral("\r\n"), true, false)),
              "Beispiel AG\r\nz. Hd. /\"Buchhaltung/\"\r\nPostfach 9; 99999 Irgendwo");
    // A key without a row gives an empty text and no exception.
    EXPECT_EQ(GetContactAddress(kMissing), QString());
}

TEST_F(ContacttextsDbTest, PhonesEmailsTypesAndNumbers)
{
    createContacts(true);
    insertContacts(true);
    EXPECT_EQ(str(GetContactPhones(kFirma)), "030 1 / 030 2 / (M) 0170 1");
    EXPECT_EQ(GetContactPhones(kPerson), QString()) << "a blank mobile number is no number";
    EXPECT_EQ(str(GetContactEmails(kFirma)), "info@muster.de ; post@muster.de");
    EXPECT_EQ(str(GetContactEmails(kPerson)), "erika@muster.de");

    // The routines below read the current row of an open query instead of looking up a key. The
    // query stays in q, and q.get() only lends it to them.
    auto q = KLDBOpenSQLParams(QStringLiteral("select * from contacts where contact_nr = :p_key"),
                               {{QStringLiteral("p_key"), kFirma}});
    // Stops the test when the row is missing, because the texts below are read from the current
    // record.
    ASSERT_FALSE(q->Eof());
    // The flag limits the text to one address: with true the second e-mail is dropped, with false
    // both are joined by " ; ".
    EXPECT_EQ(str(GetEmailsText(q.get(), true)), "info@muster.de");
    EXPECT_EQ(str(GetEmailsText(q.get(), false)), "info@muster.de ; post@muster.de");
    EXPECT_EQ(str(GetContactAddressText(q.get(), QStringLiteral(" | "), false, false)),
              "Hauptstr. 1 | 12345 Berlin | BE | Deutschland");

    EXPECT_EQ(GetContactType(kFirma), 0);
    EXPECT_EQ(GetContactType(kPerson), 4);
    // 255 means that no type was found. 0 could not serve for this, as it is the real type of
    // kFirma. An empty key gets the same answer as an unknown one.
    EXPECT_EQ(GetContactType(kMissing), 255);
    EXPECT_EQ(GetContactType(QString()), 255);

    EXPECT_EQ(str(GetClientVatId(kMuster)), "DE111");
    EXPECT_EQ(str(GetClientLeitwegId(kMuster)), "04011000-1234512345-06");
    EXPECT_EQ(str(GetContactVatId(kPerson)), "DE999");
    EXPECT_EQ(str(GetContactVatId(kFirma)), "DE111") << "none of its own: the client's";
    // Neither the contact nor its client Beispiel AG has a VAT number, so the fallback ends with
    // an empty text.
    EXPECT_EQ(GetContactVatId(kTextual), QString());
    EXPECT_EQ(GetContactVatId(kMissing), QString());
    // The unknown and empty keys above count as ordinary answers and must not have produced an
    // error box.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ContacttextsDbTest, Salutations)
{
    createContacts(true);
    insertContacts(true);
    // This pattern applies to contacts without one of their own. The placeholders are found in any
    // letter case: NAME becomes "Frau Dr. Erika Mustermann", firstname becomes "Erika", and
    // LastName keeps salutation and title, giving "Frau Dr. Mustermann".
    KLSysConfiguration()->salutation =
        QStringLiteral("Sehr geehrte(r) %%NAME%%, liebe %%firstname%% (%%LastName%%)");
    EXPECT_EQ(str(GetContactSalutationText(kPerson)),
              "Sehr geehrte(r) Frau Dr. Erika Mustermann, liebe Erika (Frau Dr. Mustermann)");
    EXPECT_EQ(str(GetContactSalutationText(kTextual)), "Hallo Tom!") << "the contact's own pattern";
    EXPECT_EQ(GetContactSalutationText(kMissing), QString());
    // A pattern without placeholders comes back unchanged, here for a contact that has no person's
    // name.
    KLSysConfiguration()->salutation = QStringLiteral("Guten Tag");
    EXPECT_EQ(str(GetContactSalutationText(kFirma)), "Guten Tag");
}

TEST_F(ContacttextsDbTest, ContactSheet)
{
    createContacts(true);
    insertContacts(true);
    // The sheet opens with the caption of the contact type, here type 0. Blank lines part the
    // sections, but fax and e-mail follow each other directly.
    EXPECT_EQ(str(GetContactInfoText(kFirma)),
              "Firmenanschrift\r\n\r\nBezeichnung: Zentrale\r\n\r\nHauptstr. 1\r\n12345 Berlin\r\nBE\r\nDeutschland"
              "\r\n\r\nTelefon: 030 1 / 030 2 / (M) 0170 1\r\n\r\nFax: 030 9\r\n"
              "E-Mail: info@muster.de ; post@muster.de\r\n\r\nWeb: www.muster.de");
    // Sections without content leave no label behind: the blank mobile number yields no Telefon
    // line. The blank in front of Hamburg again comes from the empty zip.
    EXPECT_EQ(str(GetContactInfoText(kPerson)), "Postfach 7\r\n Hamburg\r\n\r\nE-Mail: erika@muster.de");
    // The sheet turns the "; " inside the stored block into a line break, so "Postfach 9; 99999
    // Irgendwo" fills two lines.
    EXPECT_EQ(str(GetContactInfoText(kTextual)),
              "Beispiel AG\r\nz. Hd. \"Buchhaltung\"\r\nPostfach 9\r\n99999 Irgendwo");
    EXPECT_EQ(GetContactInfoText(kMissing), QString());
}

TEST_F(ContacttextsDbTest, WithoutTheOptionalColumns)
{
    // Both calls need the same flag. With false here and true below, the inserts would name
    // columns that do not exist.
    createContacts(false);
    insertContacts(false);
    // The state has no column to come from, so its line drops out without leaving a gap before the
    // country.
    EXPECT_EQ(str(GetContactAddress(kFirma)), "Hauptstr. 1\r\n12345 Berlin\r\nDeutschland");
    // Without clientnameaddress the name falls back to clients.clientname, "Muster GmbH" instead
    // of "Muster GmbH Einkauf".
    EXPECT_EQ(str(GetContactAddress(kPerson, QStringLiteral("; "), false, true)),
              "Muster GmbH; Frau Dr. Erika Mustermann; Postfach 7;  Hamburg");
    // The contact cannot carry its own pattern now, so the system-wide one is used. Only the first
    // name is filled, and the full name is then "Tom" without extra blanks.
    KLSysConfiguration()->salutation = QStringLiteral("Hallo %%name%%");
    EXPECT_EQ(str(GetContactSalutationText(kTextual)), "Hallo Tom");
}

TEST_F(ContacttextsDbTest, InvalidKeysRunNoQueryAndErrorsAreShownAndRaised)
{
    exec(QStringLiteral("drop table clients"));
    // No contacts or clients table: a query would fail and show the error box.
    const QString bad[] = {QStringLiteral("' or 1=1 --"), QStringLiteral("{A1B2C3D4-0000-0000-0000-00000000000G}"),
                           kMissing + u' ', QStringLiteral("{11111111-1111-1111-1111-111111111111}")};
    // The keys are an SQL fragment, a key with the non-hex digit G, a valid key with a trailing
    // blank, and a well-shaped key of repeated ones that is refused as well.
    for (const QString &key : bad) {
        EXPECT_EQ(GetContactEmails(key), QString()) << str(key);
        EXPECT_EQ(GetContactPhones(key), QString()) << str(key);
        EXPECT_EQ(GetContactAddress(key, QStringLiteral("\r\n"), false, true), QString()) << str(key);
        EXPECT_EQ(GetContactType(key), 255) << str(key);
        EXPECT_EQ(GetClientVatId(key), QString()) << str(key);
        EXPECT_EQ(GetClientLeitwegId(key), QString()) << str(key);
        EXPECT_EQ(GetContactVatId(key), QString()) << str(key);
        EXPECT_EQ(GetContactSalutationText(key), QString()) << str(key);
        EXPECT_EQ(GetContactInfoText(key), QString()) << str(key);
    }
    // This is the real check of the loop: with the tables gone, a query would have left a message
    // here, so the empty answers came from the key test.
    EXPECT_TRUE(notifier->messages.isEmpty());

    // kFirma passes the key test, so this call does reach the database and fails on the absent
    // table. The failure must be both raised to the caller and shown to the user.
    EXPECT_ANY_THROW(GetContactAddress(kFirma));
    // Has to be an ASSERT, because first() must not be called on an empty list.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(str(notifier->messages.first().caption), "Datenbankfehler");
}

} // namespace contacttexts_dbtest
