// Captions of user-defined fields on every test server: saving a caption list
// into its userfields row, loading the lists and asking for captions.

#include "userfieldcaptions.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// Tests the path of a caption list from saving through its userfields row to the loaded list and
// the caption shown for a field number. The stored text and the loaded list are separate states: a
// save changes the first, and a loader carries it into the second. For that reason the fixture
// frees the loaded lists before and after each test.
class UserfieldCaptionsDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // Stops here when the base fixture skipped or failed, as the table below needs a working
        // connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Lets the saved lastchange be compared with NowUtc() for equality.
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 30), Qt::UTC)));
        // The lists outlive a single test, and one left loaded would hide the first-use loading
        // checked below.
        KLFreeUserfieldCaptionLists();
        createTable(QStringLiteral("userfields"), {"userfield_nr varchar(38) not null primary key",
                                                   "tablename varchar(40)", "fields varchar(2000)",
                                                   "lastchange DT"});
    }
    void TearDown() override
    {
        KLFreeUserfieldCaptionLists();
        clock.reset();
        MainDbTest::TearDown();
    }

    int rowCount()
    {
        // A count without grouping returns exactly one row, even for an empty table, so no Eof
        // check is needed.
        auto q = KLDBOpenSQL(QStringLiteral("select count(*) from userfields"));
        return q->Fields(0).AsInteger();
    }

    std::unique_ptr<ScopedClock> clock;
};

TEST_F(UserfieldCaptionsDbTest, SaveWritesOneRowPerKind)
{
    // Covers a plain caption, one with underscores and an empty one at the end.
    const QStringList captions{QStringLiteral("Branche"), QStringLiteral("_Intern_Nr"), QString()};
    ASSERT_TRUE(KLSaveUserfields(captions, QStringLiteral("userfields"), main));
    {
        // The inner block releases this dataset before the next save writes to the same table.
        auto q = KLDBOpenSQL(QStringLiteral("select * from userfields"));
        ASSERT_FALSE(q->Eof());
        // The list name "userfields" stands for the clients, so the row carries that table name
        // and not the list name.
        EXPECT_EQ(q->FieldByName(QStringLiteral("tablename")).AsString(), QStringLiteral("clients"));
        EXPECT_TRUE(KLIsGuidKeyText(q->FieldByName(QStringLiteral("userfield_nr")).AsString()));
        // The captions are joined with CR LF. The empty third one leaves the line break at the
        // end, and the underscores are stored unchanged.
        EXPECT_EQ(q->FieldByName(QStringLiteral("fields")).AsString(), QStringLiteral("Branche\r\n_Intern_Nr\r\n"));
        EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("lastchange")).AsDateTime(), NowUtc()) << "UTC now";
    }

    // Saving again edits the same row.
    ASSERT_TRUE(KLSaveUserfields({QStringLiteral("Region")}, QStringLiteral("userfields"), main));
    // The row is found by its kind, so a second save replaces the text and adds no row.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(KLGetUserfieldsText(QStringLiteral("userfields")), QStringLiteral("Region"));

    ASSERT_TRUE(KLSaveUserfields({QStringLiteral("Abteilung")}, QStringLiteral("userfields_contacts"), main));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(KLGetUserfieldsText(QStringLiteral("userfields_contacts"), main), QStringLiteral("Abteilung"));
    EXPECT_EQ(KLGetUserfieldsText(QStringLiteral("userfields_quotes")), QString()) << "no row";
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserfieldCaptionsDbTest, LoadersAndFieldNames)
{
    exec(QStringLiteral("insert into userfields (userfield_nr, tablename, fields) values (?, ?, ?)"),
         {NewGuidString(), QStringLiteral("projects"), QStringLiteral("Bauherr\r\n_Kostenstelle\r\n\r\nOrt")});

    // First use loads the list.
    EXPECT_FALSE(KLUserfieldCaptionListLoaded(TKLUserfieldKind::Projects));
    EXPECT_EQ(KLGetUserDefFieldnameProjects(1), QStringLiteral("Bauherr"));
    EXPECT_TRUE(KLUserfieldCaptionListLoaded(TKLUserfieldKind::Projects));
    // The stored "_Kostenstelle" loses its underscore when it is read as a caption.
    EXPECT_EQ(KLGetUserDefFieldnameProjects(2), QStringLiteral("Kostenstelle"));
    // An empty line within the list gets a numbered default name, while number 5, beyond the four
    // lines, gives an empty text.
    EXPECT_EQ(KLGetUserDefFieldnameProjects(3), QStringLiteral("Benutzerdefiniert 3"));
    EXPECT_EQ(KLGetUserDefFieldnameProjects(5), QString());
    EXPECT_EQ(KLGetUserDefFieldnameClients(1), QString()) << "no row: an empty list";

    // The lists are not refreshed by a save, only by the loader.
    ASSERT_TRUE(KLSaveUserfields({QStringLiteral("Architekt")}, QStringLiteral("userfields_projects"), main));
    // Still the old caption, although the row already holds "Architekt".
    EXPECT_EQ(KLGetUserDefFieldnameProjects(1), QStringLiteral("Bauherr"));
    QString text;
    // Reads the row again, hands its text to the caller and replaces the loaded list in the same
    // call.
    ASSERT_TRUE(KLReadUserfieldsProjects(text));
    EXPECT_EQ(text, QStringLiteral("Architekt"));
    EXPECT_EQ(KLGetUserDefFieldnameProjects(1), QStringLiteral("Architekt"));
    EXPECT_EQ(KLUserfieldCaptionList(TKLUserfieldKind::Projects), QStringList{QStringLiteral("Architekt")});

    // Pairs each loader with its kind so that one loop can test them; Projects is missing because
    // it was tested above.
    const struct {
        bool (*read)(QString &);
        TKLUserfieldKind kind;
    } loaders[] = {
        {KLReadUserfieldsClients, TKLUserfieldKind::Clients},
        {KLReadUserfieldsContacts, TKLUserfieldKind::Contacts},
        {KLReadUserfieldsInvoices, TKLUserfieldKind::Invoices},
        {KLReadUserfieldsQuotes, TKLUserfieldKind::Quotes},
        {KLReadUserfieldsProjectitems, TKLUserfieldKind::Projectitems},
        {KLReadUserfieldsTodos, TKLUserfieldKind::Todos},
    };
    for (const auto &l : loaders) {
        // Each kind saves a text containing its own list name, so a loader that read the row of
        // another kind would be noticed.
        ASSERT_TRUE(KLSaveUserfields({QStringLiteral("Feld ") + KLUserfieldsListName(l.kind)},
                                     KLUserfieldsListName(l.kind), main));
        QString loaded;
        ASSERT_TRUE(l.read(loaded));
        EXPECT_EQ(loaded, QStringLiteral("Feld ") + KLUserfieldsListName(l.kind));
        // The loaded text keeps its underscores but the caption drops them: "Feld
        // userfields_invoices" becomes "Feld userfieldsinvoices".
        EXPECT_EQ(KLGetUserfieldCaption(KLUserfieldCaptionList(l.kind), 1),
                  QStringLiteral("Feld ") + KLUserfieldsListName(l.kind).remove(u'_'));
    }
    EXPECT_EQ(KLGetUserDefFieldnameInvoices(1), QStringLiteral("Feld userfieldsinvoices"));
    EXPECT_EQ(KLGetUserDefFieldnameQuotes(1), QStringLiteral("Feld userfieldsquotes"));
    EXPECT_EQ(KLGetUserDefFieldnameContacts(1), QStringLiteral("Feld userfieldscontacts"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserfieldCaptionsDbTest, FailedSaveShowsTheBoxAndRaises)
{
    // Succeeds first, so the failure below can come only from the dropped table and not from the
    // list name.
    ASSERT_TRUE(KLSaveUserfields({QStringLiteral("Alt")}, QStringLiteral("userfields_todos"), main));
    exec(QStringLiteral("drop table userfields"));
    EXPECT_ANY_THROW(KLSaveUserfields({QStringLiteral("Neu")}, QStringLiteral("userfields_todos"), main));
    // The error is both shown and raised. A caller that adds its own message would therefore show
    // a second box.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
}

} // namespace
