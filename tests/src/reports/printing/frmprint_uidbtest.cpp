// The print dialog's recipients on every server: a contact's addresses fill
// the address field, a contact without one is told with its name; users'
// addresses are collected once each; the header opens the designer for a
// user who may edit templates.
#include "kl_frmprint.h"

#include "../../ui/trees/personpickers_testkit.h"
#include "configuration.h"
#include "kl_mrucombobox.h"
#include "kl_pickclient.h"
#include "kl_pickuser.h"
#include "kl_reportengine.h"
#include "kl_samplemodels.h"
#include "kluserparams.h"
#include "objectnames.h"
#include "qvmeminifile.h"
#include "reporttemplates.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;
using namespace kl::test::persons;

namespace {

// Runs the dialog against a test database, with a parameter store and a configuration set up for
// each test.
class PrintDialogRecipients : public PersonPickersDbTest {
protected:
    void SetUp() override
    {
        PersonPickersDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the setup here would go on without the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLConfigurationCreate();
        scopedStore = std::make_unique<ScopedKLUserParams>(&store);
        report::fixtures::KLSampleListModel(model);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp. The pointer is then still empty and
        // KLConfigurationFree comes without a create before it, so both calls must bear that.
        scopedStore.reset();
        KLConfigurationFree();
        PersonPickersDbTest::TearDown();
    }

    // An empty key stands for a call without a contact.
    TKLPrintOptions forContact(const QString &contactNr) const
    {
        TKLPrintOptions o;
        o.reporttitle = QStringLiteral("Zeiten");
        o.contact_nr = contactNr;
        return o;
    }

    // Declared before scopedStore, which points to it, so the store is destroyed later than its
    // user.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> scopedStore;
    report::TKLReport model;
    report::TKLReportEngine engine{model};
};

} // namespace

// Both contacts belong to kBau, so the contact picker is filtered to that client in either row. A
// contact with an address fills the field and leaves the configured file mode alone; one without
// an address causes a message and moves the dialog to the e-mail mode.
TEST_F(PrintDialogRecipients, AContactsAddressFillsTheFieldAndAContactWithoutOneIsTold)
{
    struct Case {
        QString contactNr;
        QString address;
        bool told;
    } cases[] = {
        {kZeller, QStringLiteral("anna@bau.example"), false},
        {kAdlerB, QString(), true},
    };
    for (const Case &c : cases) {
        // Cleared before the form is built, because the message already appears during
        // construction.
        notifier->messages.clear();
        KLConfiguration()->OutputMode = omFile;
        TFrmPrint form(nullptr, engine, forContact(c.contactNr));
        EXPECT_TRUE(form.rbClient->isChecked());
        EXPECT_EQ(form.pickContact->FilterClient_nr(), kBau);
        EXPECT_EQ(form.cbEmail->currentText(), c.address);
        if (!c.told) {
            EXPECT_TRUE(notifier->messages.isEmpty());
            EXPECT_EQ(form.bgOutput->checkedId(), int(pmFile));
            continue;
        }
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages.first().text,
                  QStringLiteral("Der Kontakt\r\n\r\n\"") + KLGetContactname(kAdlerB)
                      + QStringLiteral("\"\r\n\r\nhat keine E-Mail-Adresse."));
        // The expected text above takes the name from KLGetContactname. This line makes sure the
        // name is really in it, as an empty name on both sides would match too.
        EXPECT_TRUE(notifier->messages.first().text.contains(QStringLiteral("Adler")));
        EXPECT_EQ(notifier->messages.first().icon, QStringLiteral("icoInfo"));
        // Without an address the e-mail mode is chosen, to type one.
        EXPECT_EQ(form.bgOutput->checkedId(), int(pmEmail));
    }
}

// Placed between quotes in an SQL condition, this key would be true for every row and bring some
// contact's address into the field. The empty field shows that no contact was read.
TEST_F(PrintDialogRecipients, AKeyThatIsNoGuidReadsNoContact)
{
    TFrmPrint form(nullptr, engine, forContact(QStringLiteral("x' or '1'='1")));
    EXPECT_EQ(form.cbEmail->currentText(), QString());
}

TEST_F(PrintDialogRecipients, TheHeaderOpensTheDesignerOnlyWithTheTemplateRight)
{
    QStringList opened;
    const TKLReportDesigner saved = KLReportDesignerHook().set([&](void *, const QString &file) {
        opened << file;
        return true;
    });
    TKLPrintOptions o = forContact(QString());
    // The name comes with a folder and without an extension; the designer is handed a path ending
    // in "/Zeiten.klr".
    o.FileName = QStringLiteral("/nirgends/Zeiten");
    {
        TFrmPrint form(nullptr, engine, o);
        // The same form is clicked twice, first without the right and then with it, so the right
        // is looked up at the click and not fixed at construction.
        form.HeaderClick();
        EXPECT_TRUE(opened.isEmpty());
        // A single-user installation of the project-time side grants every right.
        KLSetSingleUser(true);
        // The setting outlives the form, so the earlier value is kept and put back after the
        // click.
        const bool projecttime = KLProjecttimeAvailable();
        KLSetProjecttimeAvailable(true);
        form.HeaderClick();
        KLSetProjecttimeAvailable(projecttime);
    }
    KLReportDesignerHook().set(saved);
    // Exactly one entry: the second click opened the designer, the first did not.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("/Zeiten.klr"))) << opened.first().toStdString();
}

TEST_F(PrintDialogRecipients, ChosenUsersGiveEachAddressOnceAndOneMessagePerUserWithoutOne)
{
    createTable(QStringLiteral("users"), {QStringLiteral("user_nr varchar(38)"), QStringLiteral("shortcut varchar(20)"),
                                          QStringLiteral("email varchar(200)")});
    const struct {
        int n;
        const char *shortcut;
        QVariant email;
    } users[] = {{1, "A", QStringLiteral("a@x.de")},
                 {2, "B", QStringLiteral("b@x.de")},
                 {3, "C", QStringLiteral("A@X.DE")},
                 {4, "D", QVariant()}};
    QStringList keys;
    for (const auto &u : users) {
        exec(QStringLiteral("insert into users (user_nr, shortcut, email) values (?, ?, ?)"),
             {testKey(300 + u.n), QString::fromLatin1(u.shortcut), u.email});
        keys << testKey(300 + u.n);
    }
    KLConfiguration()->OutputMode = omEmail;
    TFrmPrint form(nullptr, engine, forContact(QString()));
    form.rbUser->click();
    // Drops whatever the switch to the user picker may have reported, so that only messages about
    // the chosen users are counted.
    notifier->messages.clear();
    // The picker takes several keys in one string, separated by semicolons; setting them fills the
    // address field at once.
    form.pickUser->setUser_nr(keys.join(u';'));
    EXPECT_EQ(form.cbEmail->currentText(), QStringLiteral("a@x.de ; b@x.de"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Mitarbeiter \"D\" hat keine E-Mailadresse"));
    // Clicking "Kunde" without a contact leaves the field to the typed address.
    form.rbClient->click();
    EXPECT_EQ(form.cbEmail->currentText(), QStringLiteral("a@x.de ; b@x.de"));
    // The form is never shown, so isVisible() would be false for both pickers. isVisibleTo asks
    // whether they would appear if the form were shown.
    EXPECT_TRUE(form.pickContact->isVisibleTo(&form));
    EXPECT_FALSE(form.pickUser->isVisibleTo(&form));
}
