// The client dialog's save on every test server, on Wed 10.06.2026 10:00:
// the checks in their order (nothing written when one stops the save), the
// duplicate questions (only the name's when both match, none for a cancelled
// client), the number proposal of a new client and its save unchanged, a
// category toggled alone, a client write the server refuses after the
// categories (neither is kept), the right checked as the save runs, and
// texts with quotes, braces, percent signs and long comments stored as typed.
//
// The database: Anna (signed in); the clients "ACME" (no. 7) and "Beta"
// (no. 3), the cancelled client "Alt" (no. 20); the categories "Handel" and
// "Industrie".

#include "clientdialogrules.h"

#include "kl_qstringprint.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {
namespace {

QString clientDialogKey(int group, int n)
{
    return QStringLiteral("{C8%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

const QString kCdAnna = clientDialogKey(1, 1);
const QString kCdAcme = clientDialogKey(2, 1);
const QString kCdBeta = clientDialogKey(2, 2);
const QString kCdAlt = clientDialogKey(2, 3);
const QString kCdHandel = clientDialogKey(3, 1);
const QString kCdIndustrie = clientDialogKey(3, 2);

class ClientDialogDb : public PinnedFixtureDbTest {
protected:
    ClientDialogDb() : PinnedFixtureDbTest(QStringLiteral("ClientDialogDb"), localAt(2026, 6, 10, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kCdAnna, 2);
        KLGrantRightsForTest({clientdialogrights::ClientView, clientdialogrights::ClientEdit});
        userParams = std::make_unique<ScopedKLUserParams>(&userSettings);
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitClient && state == klicsUpdateAndKeepSelection)
                broadcasts << key.toUpper();
        });
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLClearOnItemChanged();
        userParams.reset();
        KLLoadUserRights({});
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kCdAnna});
        const QString clients = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, billingunit, "
            "lastchange) values (?, ?, ?, 1031, 0, 60, :utcnow)");
        exec(clients, {kCdAcme, QStringLiteral("ACME"), 7});
        exec(clients, {kCdBeta, QStringLiteral("Beta"), 3});
        exec(clients, {kCdAlt, QStringLiteral("Alt"), 20});
        exec(QStringLiteral("update clients set storniert = :now where client_nr = ?"), {kCdAlt});
        const QString categories = QStringLiteral(
            "insert into clientcategory (clientcategory_nr, categoryname, active, lastchange) values (?, ?, 1, :utcnow)");
        exec(categories, {kCdHandel, QStringLiteral("Handel")});
        exec(categories, {kCdIndustrie, QStringLiteral("Industrie")});
        return !HasFailure();
    }

    // The client as the dialog holds it after loading.
    std::unique_ptr<TKLObjectClientDB> load(const QString &key)
    {
        auto client = std::make_unique<TKLObjectClientDB>(main);
        EXPECT_EQ(client->ReadFromDB(key), 0);
        client->TakeSnapshot();
        return client;
    }

    // A new client as the dialog starts it.
    std::unique_ptr<TKLObjectClientDB> startNew(QString *key = nullptr)
    {
        auto client = std::make_unique<TKLObjectClientDB>(main);
        QString newKey;
        KLClientDialogInitNew(*client, newKey);
        if (key)
            *key = newKey;
        return client;
    }

    TKLClientSaveRequest categoryMarks(const QString &client_nr, const QStringList &ticked)
    {
        TKLClientSaveRequest request;
        request.categories = KLClientCategoryItems(client_nr, false);
        for (TKLClientCategoryItem &item : request.categories)
            item.checked = ticked.contains(item.key, Qt::CaseInsensitive);
        request.categoriesChanged = true;
        return request;
    }

    QString text(const QString &sql, const TKLBoundValues &values = {})
    {
        return KLModelFirstValue(main, sql, values);
    }
    int number(const QString &sql, const TKLBoundValues &values = {})
    {
        return int(KLModelFirstNumber(main, sql, values, -1));
    }
    QStringList committed() { return CommittedRows(db(), {QStringLiteral("clients"), QStringLiteral("clientclientcategory")}); }
    int liveLinks(const QString &client_nr)
    {
        return number(QStringLiteral("select count(*) from clientclientcategory where client_nr = :c and storniert is null"),
                      {{QStringLiteral("c"), client_nr}});
    }

    void refuseClientWrites(const QString &event, bool on)
    {
        const TRefusingTrigger trigger{QStringLiteral("kl_refuse_client_") + event, QStringLiteral("clients"), event,
                                       QString()};
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }

    TqvMemIniFile userSettings;
    std::unique_ptr<ScopedKLUserParams> userParams;
    QStringList broadcasts;
};

// The first failing check stops the save with its message; nothing is written.
TEST_F(ClientDialogDb, EachCheckStopsTheSaveWithItsMessageAndNothingIsWritten)
{
    struct Case {
        const char *name;
        const char *number;
        TKLClientSaveStop stop;
        const char *focus;
        const char *caption;
        const char *message;
    };
    const Case cases[] = {
        {"  ", "8", TKLClientSaveStop::NameEmpty, "edClientname", "Pflichteingabe",
         "Bitte geben Sie erst einen Kundennamen ein."},
        {"Neu", " ", TKLClientSaveStop::NumberEmpty, "edClientid", "Pflichteingabe",
         "Bitte geben Sie erst eine Kundennummer ein."},
        {"Neu", "0", TKLClientSaveStop::NumberInvalid, "edClientid", "Eingabeprüfung",
         "Kundennummern <= 0 sind nicht zulässig."},
        {"Neu", "-5", TKLClientSaveStop::NumberInvalid, "edClientid", "Eingabeprüfung",
         "Kundennummern <= 0 sind nicht zulässig."},
        {"Neu", "12a", TKLClientSaveStop::NumberInvalid, "edClientid", "Eingabeprüfung",
         "Kundennummern <= 0 sind nicht zulässig."},
        // the empty name comes first
        {"", "0", TKLClientSaveStop::NameEmpty, "edClientname", "Pflichteingabe",
         "Bitte geben Sie erst einen Kundennamen ein."},
    };
    const QStringList before = committed();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.number);
        notifier->messages.clear();
        auto client = startNew();
        client->fields.clientname = QString::fromUtf8(c.name);
        const TKLClientSaveOutcome outcome = KLClientDialogRunSave(nullptr, *client, QString::fromUtf8(c.number),
                                                                   categoryMarks(client->fields.client_nr, {kCdHandel}));
        EXPECT_EQ(outcome.check.stop, c.stop);
        EXPECT_EQ(outcome.check.focus, QString::fromUtf8(c.focus));
        EXPECT_FALSE(outcome.ok());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages.first().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(notifier->messages.first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(committed(), before);
        EXPECT_EQ(client->fields.lastchange, TDateTime(0));
    }
    EXPECT_TRUE(broadcasts.isEmpty());
}

// A name another live client has is asked about first; the number is asked
// about only when the name found nobody. A cancelled client counts for neither.
TEST_F(ClientDialogDb, OnlyTheFirstDuplicateIsAskedAndCancelledClientsCountForNeither)
{
    struct Case {
        const char *name;
        const char *number;
        int answer; // mrYes or mrNo, for the one question asked
        bool nameAsked;
        bool numberAsked;
        bool saved;
    };
    const Case cases[] = {
        {"ACME", "3", mrNo, true, false, false},    // both match: only the name question
        {"ACME", "3", mrYes, true, false, true},    // Yes: saved without the number question
        {"Gamma", "3", mrNo, false, true, false},   // the number of Beta
        {"Gamma", "3", mrYes, false, true, true},
        {"Alt", "20", mrNo, false, false, true},    // name and number of the cancelled client
        {"acme x", "8", mrNo, false, false, true},  // neither
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.number + (c.answer == mrYes ? " yes" : " no"));
        notifier->messages.clear();
        notifier->answers = {c.answer};
        broadcasts.clear();
        const QStringList before = committed();
        auto client = startNew();
        client->fields.clientname = QString::fromUtf8(c.name);
        ASSERT_TRUE(KLClientNumberFromText(QString::fromUtf8(c.number), client->fields.clientid));
        const TKLClientSaveOutcome outcome =
            KLClientDialogRunSave(nullptr, *client, QString::fromUtf8(c.number), TKLClientSaveRequest{});
        EXPECT_EQ(outcome.check.nameQuestionAsked, c.nameAsked);
        EXPECT_EQ(outcome.check.numberQuestionAsked, c.numberAsked);
        EXPECT_EQ(outcome.ok(), c.saved);
        const int asked = (c.nameAsked ? 1 : 0) + (c.numberAsked ? 1 : 0);
        ASSERT_EQ(notifier->messages.size(), asked);
        if (c.nameAsked) {
            EXPECT_EQ(notifier->messages.first().text,
                      QStringLiteral("Es ist bereits ein anderer Kunde mit dem Namen \"ACME\" in der Datenbank "
                                     "vorhanden.\r\rWollen Sie den in Bearbeitung befindlichen Kunden trotzdem unter "
                                     "diesem Namen speichern?"));
            EXPECT_EQ(notifier->messages.first().dontAskAgainKey, QString::fromUtf16(KLClientNameDuplicateQuestionKey));
        }
        if (c.numberAsked) {
            EXPECT_EQ(notifier->messages.first().text,
                      QStringLiteral("Es ist bereits ein anderer Kunde mit der Kundennummer \"3\" in der Datenbank "
                                     "vorhanden.\r\rWollen Sie den in Bearbeitung befindlichen Kunden trotzdem unter "
                                     "dieser Kundennummer speichern?"));
            EXPECT_EQ(notifier->messages.first().dontAskAgainKey,
                      QString::fromUtf16(KLClientNumberDuplicateQuestionKey));
        }
        if (asked)
            EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Kunde bereits vorhanden"));
        const QString stored = text(QStringLiteral("select clientname from clients where client_nr = :k"),
                                    {{QStringLiteral("k"), client->fields.client_nr}});
        if (c.saved) {
            EXPECT_EQ(stored, QString::fromUtf8(c.name));
            EXPECT_EQ(broadcasts, QStringList{client->fields.client_nr.toUpper()});
            EXPECT_FALSE(client->HasChanged());
        } else {
            EXPECT_EQ(committed(), before);
            EXPECT_TRUE(broadcasts.isEmpty());
        }
    }
}

// A new client is proposed the highest live number plus 1 (cancelled clients
// left out, 1 when no live client is left) and can be saved as proposed; the
// next new client starts with the VAT flag, unit and price of the last one saved.
TEST_F(ClientDialogDb, ANewClientGetsTheNextLiveNumberAndSavesUnchanged)
{
    QString key;
    auto client = startNew(&key);
    EXPECT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(client->fields.client_nr, key);
    EXPECT_EQ(client->fields.clientid, 8);
    EXPECT_EQ(client->fields.billingunit, 60);
    EXPECT_TRUE(client->fields.hasvat);
    EXPECT_EQ(client->fields.creator_nr, kCdAnna);
    EXPECT_EQ(client->fields.datecreated, TDateTime::fromQDate(QDate(2026, 6, 10)));
    EXPECT_FALSE(client->HasChanged());

    // unchanged but never saved: the save writes it
    client->fields.clientname = QStringLiteral("Neu");
    client->TakeSnapshot();
    client->fields.hasvat = false;
    client->fields.billingunit = 15;
    client->fields.priceperbillingunit.value = 125000;
    client->TakeSnapshot();
    const TKLClientSaveOutcome outcome = KLClientDialogRunSave(nullptr, *client, QStringLiteral("8"), {});
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.save.clientWritten);
    EXPECT_FALSE(outcome.save.categoriesWritten);
    EXPECT_EQ(number(QStringLiteral("select clientid from clients where client_nr = :k"), {{QStringLiteral("k"), key}}), 8);
    EXPECT_NE(client->fields.lastchange, TDateTime(0));
    EXPECT_TRUE(notifier->messages.isEmpty());

    auto next = startNew();
    EXPECT_EQ(next->fields.clientid, 9);
    EXPECT_FALSE(next->fields.hasvat);
    EXPECT_EQ(next->fields.billingunit, 15);
    EXPECT_EQ(next->fields.priceperbillingunit.value, 125000);

    exec(QStringLiteral("update clients set storniert = :now where storniert is null"), {});
    EXPECT_EQ(startNew()->fields.clientid, 1);
    EXPECT_EQ(KLClientDialogNextClientid(main), 1);
}

// Toggling only a category stores the marks and leaves the client row alone;
// saving again unchanged writes nothing at all.
TEST_F(ClientDialogDb, TogglingOnlyACategoryWritesTheLinksAndNoClientRow)
{
    auto client = load(kCdAcme);
    const QString clientRow = CommittedRows(db(), {QStringLiteral("clients")}).join(u'\n');
    TKLClientSaveOutcome outcome =
        KLClientDialogRunSave(nullptr, *client, QStringLiteral("7"), categoryMarks(kCdAcme, {kCdIndustrie}));
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.save.categoriesWritten);
    EXPECT_FALSE(outcome.save.clientWritten);
    EXPECT_EQ(CommittedRows(db(), {QStringLiteral("clients")}).join(u'\n'), clientRow);
    EXPECT_EQ(liveLinks(kCdAcme), 1);
    EXPECT_EQ(text(QStringLiteral("select clientcategory_nr from clientclientcategory where client_nr = :c"),
                   {{QStringLiteral("c"), kCdAcme}}).toUpper(),
              kCdIndustrie.toUpper());
    EXPECT_EQ(broadcasts, QStringList{kCdAcme.toUpper()});

    // unticked again: the link is cancelled, the client still untouched
    outcome = KLClientDialogRunSave(nullptr, *client, QStringLiteral("7"), categoryMarks(kCdAcme, {}));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(liveLinks(kCdAcme), 0);
    EXPECT_EQ(CommittedRows(db(), {QStringLiteral("clients")}).join(u'\n'), clientRow);

    const QStringList before = committed();
    outcome = KLClientDialogRunSave(nullptr, *client, QStringLiteral("7"), {});
    ASSERT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome.save.clientWritten);
    EXPECT_EQ(committed(), before);
}

// The server refuses the client's row after the category marks went in: the
// transaction takes the marks back, the object keeps what was typed (a new
// client stays never saved) and nothing is broadcast.
TEST_F(ClientDialogDb, AClientWriteRefusedAfterTheCategoriesLeavesNoCategoryRows)
{
    struct Case {
        const char *event;
        bool isNew;
    };
    for (const Case &c : {Case{"update", false}, Case{"insert", true}}) {
        SCOPED_TRACE(c.event);
        const QStringList before = committed();
        refuseClientWrites(QString::fromUtf8(c.event), true);
        if (HasFatalFailure())
            return;
        notifier->messages.clear();
        broadcasts.clear();
        auto client = c.isNew ? startNew() : load(kCdAcme);
        client->fields.clientname = QStringLiteral("ACME Neu");
        client->fields.info = QStringLiteral("wichtig");
        const TKLClientData typed = client->fields;
        const TKLClientSaveOutcome outcome =
            KLClientDialogRunSave(nullptr, *client, QString::number(client->fields.clientid),
                                  categoryMarks(client->fields.client_nr, {kCdHandel, kCdIndustrie}));
        EXPECT_FALSE(outcome.ok());
        EXPECT_TRUE(outcome.check.passed());
        EXPECT_FALSE(outcome.save.ok);
        EXPECT_EQ(committed(), before);
        EXPECT_EQ(liveLinks(client->fields.client_nr), 0);
        EXPECT_EQ(client->fields.clientname, typed.clientname);
        EXPECT_EQ(client->fields.info, typed.info);
        EXPECT_EQ(client->fields.lastchange, typed.lastchange);
        EXPECT_TRUE(client->HasChanged());
        EXPECT_TRUE(broadcasts.isEmpty());
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
        refuseClientWrites(QString::fromUtf8(c.event), false);

        // the same save goes through once the server takes it
        const TKLClientSaveOutcome again =
            KLClientDialogRunSave(nullptr, *client, QString::number(client->fields.clientid),
                                  categoryMarks(client->fields.client_nr, {kCdHandel, kCdIndustrie}));
        EXPECT_TRUE(again.ok());
        EXPECT_EQ(liveLinks(client->fields.client_nr), 2);
        exec(QStringLiteral("delete from clientclientcategory"), {});
        exec(QStringLiteral("update clients set clientname = 'ACME' where client_nr = ?"), {kCdAcme});
        exec(QStringLiteral("delete from clients where clientname = 'ACME Neu'"), {});
    }
}

// A stored client changed in the dialog is written whole, stamped, broadcast
// once, and counts as unchanged afterwards; texts filling their edit limits
// fit their columns.
TEST_F(ClientDialogDb, AChangedStoredClientIsWrittenAndBroadcast)
{
    struct Field {
        const char *column;
        QString TKLClientData::*member;
    };
    const Field fields[] = {{"clientname", &TKLClientData::clientname},   {"vatid", &TKLClientData::vatid},
                            {"clientreference", &TKLClientData::clientreference},
                            {"keywords", &TKLClientData::keywords},       {"iban", &TKLClientData::iban},
                            {"bic", &TKLClientData::bic},                 {"leitwegid", &TKLClientData::leitwegid},
                            {"creditorid", &TKLClientData::creditorid}};
    auto client = load(kCdAcme);
    for (const Field &f : fields)
        client->fields.*f.member = QString(KLClientDialogTextLimit(f.column), QChar(u'9'));
    const TKLClientSaveOutcome outcome = KLClientDialogRunSave(nullptr, *client, QStringLiteral("7"), {});
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.save.clientWritten);
    EXPECT_FALSE(client->HasChanged());
    EXPECT_EQ(client->fields.lastchangeby_nr, kCdAnna);
    for (const Field &f : fields) {
        SCOPED_TRACE(f.column);
        EXPECT_EQ(text(QStringLiteral("select %1 from clients where client_nr = :k").arg(QLatin1String(f.column)),
                       {{QStringLiteral("k"), kCdAcme}}),
                  QString(KLClientDialogTextLimit(f.column), QChar(u'9')));
    }
    EXPECT_EQ(broadcasts, QStringList{kCdAcme.toUpper()});
}

// Without "Kunde bearbeiten" at the time of the save nothing is written.
TEST_F(ClientDialogDb, ASaveWithoutTheEditRightWritesNothing)
{
    KLGrantRightsForTest({clientdialogrights::ClientView});
    const QStringList before = committed();
    auto client = load(kCdAcme);
    client->fields.clientname = QStringLiteral("ACME 2");
    const TKLClientSaveOutcome outcome =
        KLClientDialogRunSave(nullptr, *client, QStringLiteral("7"), categoryMarks(kCdAcme, {kCdHandel}));
    EXPECT_TRUE(outcome.check.passed());
    EXPECT_TRUE(outcome.save.refused);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(committed(), before);
    EXPECT_TRUE(broadcasts.isEmpty());
}

// Quotes, braces, percent signs and texts at their column lengths are stored
// as typed, a comment of 10,000 characters too; the duplicate check binds the
// name, so a quote in it is no SQL.
TEST_F(ClientDialogDb, AwkwardTextsAreStoredAsTyped)
{
    const QString awkward = QStringLiteral("O'Brien {AG} 100% \"Nord\"; --");
    auto client = startNew();
    client->fields.clientname = awkward;
    client->fields.info = QString(10000, QLatin1Char('x')) + QStringLiteral("'{%}");
    client->fields.relationcomment = QStringLiteral("a\r\nb ' %");
    struct Field {
        const char *column;
        QString TKLClientData::*member;
    };
    const Field fields[] = {{"clientreference", &TKLClientData::clientreference}, {"vatid", &TKLClientData::vatid},
                            {"keywords", &TKLClientData::keywords},               {"paymentterms", &TKLClientData::paymentterms},
                            {"iban", &TKLClientData::iban},                       {"bic", &TKLClientData::bic},
                            {"leitwegid", &TKLClientData::leitwegid},             {"creditorid", &TKLClientData::creditorid}};
    for (const Field &f : fields)
        client->fields.*f.member = QString(KLClientDialogTextLimit(f.column) - 1, QChar(u'ü')) + u'\'';
    const TKLClientSaveOutcome outcome = KLClientDialogRunSave(nullptr, *client, QStringLiteral("8"), {});
    ASSERT_TRUE(outcome.ok());
    TKLObjectClientDB stored(main);
    ASSERT_EQ(stored.ReadFromDB(client->fields.client_nr), 0);
    EXPECT_EQ(stored.fields.clientname, awkward);
    EXPECT_EQ(stored.fields.info, client->fields.info);
    EXPECT_EQ(stored.fields.relationcomment, client->fields.relationcomment);
    for (const Field &f : fields) {
        SCOPED_TRACE(f.column);
        EXPECT_EQ(stored.fields.*f.member, client->fields.*f.member);
    }
    // a second client of that name: the question names it as typed
    auto second = startNew();
    second->fields.clientname = awkward;
    notifier->answers = {mrNo};
    const TKLClientSaveOutcome refused = KLClientDialogRunSave(nullptr, *second, QStringLiteral("9"), {});
    EXPECT_EQ(refused.check.stop, TKLClientSaveStop::NameDuplicate);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.first().text.contains(u'"' + awkward + u'"'));
}

// A page change of a client never saved asks to save it first and is allowed
// only when the client is saved afterwards.
TEST_F(ClientDialogDb, APageChangeOfANewClientAsksToSaveFirst)
{
    struct Case {
        bool neverSaved, visible, noEvents;
        int answer;
        bool saves; // what the save answers
        bool asked, allowed, saveRan;
    };
    const Case cases[] = {
        {true, true, false, mrYes, true, true, true, true},
        {true, true, false, mrYes, false, true, false, true},
        {true, true, false, mrNo, true, true, false, false},
        {false, true, false, mrNo, false, false, true, false},
        {true, false, false, mrNo, false, false, true, false},
        {true, true, true, mrNo, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.neverSaved << c.visible << c.noEvents << c.answer << c.saves);
        notifier->messages.clear();
        notifier->answers = {c.answer};
        bool saveRan = false;
        const bool allowed = KLClientDialogPageChangeAllowed(nullptr, c.neverSaved, c.visible, c.noEvents, [&] {
            saveRan = true;
            return c.saves;
        });
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(saveRan, c.saveRan);
        EXPECT_EQ(notifier->messages.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Änderungen speichern"));
            EXPECT_EQ(notifier->messages.first().dontAskAgainKey, QString::fromUtf16(KLClientPageChangeQuestionKey));
        }
    }
}

// The category buttons write at once: a new category under the name typed
// (quotes and all), a renamed one; cancel or a blank name writes nothing.
TEST_F(ClientDialogDb, TheCategoryButtonsWriteTheNameTypedAtOnce)
{
    const QStringList before = CommittedRows(db(), {QStringLiteral("clientcategory")});
    notifier->textEntries = {QStringLiteral("   ")};
    EXPECT_FALSE(KLClientDialogNewCategory(nullptr));
    EXPECT_FALSE(KLClientDialogNewCategory(nullptr)); // cancelled: no entry left
    EXPECT_EQ(CommittedRows(db(), {QStringLiteral("clientcategory")}), before);
    ASSERT_EQ(notifier->textQueries.size(), 2);
    EXPECT_EQ(notifier->textQueries.first().caption, QStringLiteral("Neue Kategorie anlegen"));
    EXPECT_EQ(notifier->textQueries.first().label, QStringLiteral("Bezeichnung"));
    EXPECT_EQ(notifier->startTexts.first(), QStringLiteral("Neue Kategorie"));

    const QString awkward = QStringLiteral("Groß-'Handel' {50%}");
    notifier->textEntries = {awkward};
    ASSERT_TRUE(KLClientDialogNewCategory(nullptr));
    const QList<TKLClientCategoryItem> items = KLClientCategoryItems(kCdAcme, false);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.first().name, awkward); // sorted by name: "Groß..." before "Handel"

    notifier->textEntries = {QStringLiteral("Industrie & Bau")};
    ASSERT_TRUE(KLClientDialogRenameCategory(nullptr, kCdIndustrie));
    EXPECT_EQ(notifier->textQueries.last().caption, QStringLiteral("Kategorie ändern"));
    EXPECT_EQ(notifier->startTexts.last(), QStringLiteral("Industrie"));
    EXPECT_EQ(text(QStringLiteral("select categoryname from clientcategory where clientcategory_nr = :k"),
                   {{QStringLiteral("k"), kCdIndustrie}}),
              QStringLiteral("Industrie & Bau"));
    EXPECT_FALSE(KLClientDialogRenameCategory(nullptr, QStringLiteral("x' or 1=1 --")));
}

} // namespace
} // namespace kl::test
