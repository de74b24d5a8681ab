// The quote dialog's save on every test server: a new quote shows the next
// number of the series and its first save takes it (a second save does not);
// a number another live quote uses is refused with nothing written, the
// quote's own number is none; the checks before saving; the state and lock
// rules as stored; a failing item or quote write rolls the whole save back
// and keeps the record as typed; texts as typed and texts the server cannot
// keep.

#include "quotedialog_dbfixture.h"

#include "kl_refusingtrigger.h"
#include "klitemchanged.h"
#include "numberseries.h"
#include "quoteitemposting.h"

namespace kl::test {
namespace {

const QString kQdNew = quoteDialogKey(9, 1);

// One item row of the quote, written on the save's connection.
struct TQdItem {
    QString text;
    double quantity;
    double price;
};

class QuoteDialogSaveDb : public QuoteDialogDbTest {
protected:
    void SetUp() override
    {
        QuoteDialogDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitQuote)
                broadcasts << QStringLiteral("%1 %2").arg(int(state)).arg(key.toUpper());
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        QuoteDialogDbTest::TearDown();
    }

    // The request of the dialog: the proposed number and the items posted.
    TKLQuoteSaveRequest request(const QString &proposed, const QList<TQdItem> &items = {})
    {
        TKLQuoteSaveRequest req;
        req.proposedNumber = proposed;
        // The dialog's item list posts through the item model.
        auto model = std::make_shared<TKLQuoteItemModel>();
        for (const TQdItem &item : items) {
            TQuoteItemValues v;
            v.quoteitem_nr = NewGuidString();
            v.itemtext = item.text;
            v.quantity = item.quantity;
            v.price = CurrencyFromDouble(item.price);
            v.vatpercentage = 19;
            model->Items().append(v);
        }
        model->RecalcGroupSum(true);
        req.postItems = [model](TKLADConnection &adc, const QString &quote_nr) {
            PostQuoteItems(adc, *model, quote_nr);
            return true;
        };
        return req;
    }

    void refuse(const QString &table, bool on)
    {
        const TRefusingTrigger trigger{QStringLiteral("kl_refuse_") + table, table, QStringLiteral("insert"), QString()};
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }

    QStringList broadcasts;
};

// A new quote shows the next free number (the cancelled "A-007" is free);
// its first save takes it from the series, the next new quote shows
// "A-008"; a second save leaves the series alone.
TEST_F(QuoteDialogSaveDb, FirstSaveTakesTheNumberOnce)
{
    auto quote = newQuote(kQdNew, kQdKorn, kQdKornContact);
    EXPECT_EQ(quote->fields.quotenumber, QStringLiteral("A-007"));
    EXPECT_EQ(storedCounter(), 7);

    const TKLQuoteSaveResult first = KLQuoteDialogSave(*quote, request(QStringLiteral("A-007"), {{"Brot", 2, 3.5}}));
    ASSERT_TRUE(first.ok) << notifier->texts().join(u'\n').toStdString();
    EXPECT_TRUE(first.numberTaken);
    EXPECT_EQ(quoteValue(kQdNew, QStringLiteral("quotenumber")), QStringLiteral("A-007"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from quoteitems where quote_nr = :k"),
                    {{QStringLiteral("k"), kQdNew}}),
              1);
    EXPECT_EQ(storedCounter(), 8);
    EXPECT_EQ(KLGetNextQuotenumber(main), QStringLiteral("A-008"));
    EXPECT_FALSE(quote->HasChanged());
    EXPECT_EQ(broadcasts, QStringList{QStringLiteral("4 ") + kQdNew.toUpper()});

    quote->fields.quotename = QStringLiteral("Brot und Kuchen");
    const TKLQuoteSaveResult second = KLQuoteDialogSave(*quote, request(QStringLiteral("A-007")));
    ASSERT_TRUE(second.ok);
    EXPECT_FALSE(second.numberTaken);
    EXPECT_EQ(storedCounter(), 8);
    EXPECT_EQ(quoteValue(kQdNew, QStringLiteral("quotename")), QStringLiteral("Brot und Kuchen"));
}

// A number typed over the proposed one is stored as typed and leaves the
// series alone.
TEST_F(QuoteDialogSaveDb, TypedNumberLeavesTheSeries)
{
    auto quote = newQuote(kQdNew, kQdKorn, kQdKornContact);
    quote->fields.quotenumber = QStringLiteral(" A-100 ");
    const TKLQuoteSaveResult result = KLQuoteDialogSave(*quote, request(QStringLiteral("A-007")));
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.numberTaken);
    EXPECT_EQ(quoteValue(kQdNew, QStringLiteral("quotenumber")), QStringLiteral("A-100"));
    EXPECT_EQ(storedCounter(), 7);
}

// The checks before saving: each stops with its message and writes nothing.
TEST_F(QuoteDialogSaveDb, ChecksStopTheSave)
{
    struct Case {
        const char *name;
        QString quote;       // existing quote, or empty for a new one
        QString client;
        QString contact;
        QString number;
        int check;           // 0: saved
        QString caption;
        QString message;
    };
    const QString taken = QStringLiteral("Die Angebotsnummer \"A-005\" wurde bereits vergeben. Bitte wählen Sie eine andere.");
    const QList<Case> cases = {
        {"no client", {}, {}, {}, QStringLiteral("A-007"), 1, QStringLiteral("Eingabeprüfung"),
         QStringLiteral("Bitte geben Sie erst noch einen Kunden an.")},
        {"no recipient", {}, kQdKorn, {}, QStringLiteral("A-007"), 2, QStringLiteral("Eingabeprüfung"),
         QStringLiteral("Bitte geben Sie erst noch einen Empfänger an.")},
        {"number of another live quote", {}, kQdKorn, kQdKornContact, QStringLiteral("A-005"), 3,
         QStringLiteral("Angebotsnummer bereits vergeben"), taken},
        {"number of another quote, blanks around", kQdQuote3, {}, {}, QStringLiteral(" A-005 "), 3,
         QStringLiteral("Angebotsnummer bereits vergeben"),
         QStringLiteral("Die Angebotsnummer \" A-005 \" wurde bereits vergeben. Bitte wählen Sie eine andere.")},
        {"the quote's own number", kQdQuote5, {}, {}, QStringLiteral("A-005"), 0, {}, {}},
        {"a cancelled quote's number", {}, kQdKorn, kQdKornContact, QStringLiteral("A-007"), 0, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notifier->messages.clear();
        const QString before = firstValue(QStringLiteral("select count(*) from quotes")) +
                               QString::number(storedCounter());
        auto quote = c.quote.isEmpty() ? newQuote(NewGuidString(), c.client, c.contact) : load(c.quote);
        quote->fields.quotenumber = c.number;
        quote->fields.quotename = QStringLiteral("Geändert");
        const TKLQuoteData typed = quote->fields;
        const TKLQuoteSaveResult result = KLQuoteDialogSave(*quote, request(QStringLiteral("A-007")));
        EXPECT_EQ(result.check.check, c.check);
        EXPECT_EQ(result.ok, c.check == 0);
        if (c.check != 0) {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].caption, c.caption);
            EXPECT_EQ(notifier->messages[0].text, c.message);
            EXPECT_EQ(firstValue(QStringLiteral("select count(*) from quotes")) + QString::number(storedCounter()),
                      before);
            EXPECT_EQ(quote->fields.quotenumber, typed.quotenumber);
            EXPECT_TRUE(quote->HasChanged());
        } else {
            EXPECT_EQ(quoteValue(quote->fields.quote_nr, QStringLiteral("quotename")), QStringLiteral("Geändert"));
        }
    }
}

// A template saves with a subject alone: no client, recipient, number or
// dates, and the series stays.
TEST_F(QuoteDialogSaveDb, TemplateSavesWithSubjectOnly)
{
    auto quote = std::make_unique<TKLObjectQuoteDB>(main);
    quote->Clear();
    quote->fields.quote_nr = kQdNew;
    quote->fields.istemplate = true;
    quote->fields.quotename = QStringLiteral("Vorlage Hochzeitstorte");
    quote->TakeSnapshot();
    const TKLQuoteSaveResult result = KLQuoteDialogSave(*quote, request(QStringLiteral("A-007")));
    ASSERT_TRUE(result.ok) << notifier->texts().join(u'\n').toStdString();
    EXPECT_FALSE(result.numberTaken);
    EXPECT_EQ(quoteValue(kQdNew, QStringLiteral("istemplate")), QStringLiteral("1"));
    EXPECT_EQ(storedCounter(), 7);
    EXPECT_TRUE(KLIsQuoteTemplate(kQdNew, main));
}

// The save's state and lock rules as stored, and the subject an empty one
// takes from the first item.
TEST_F(QuoteDialogSaveDb, StatesDatesAndLockAsStored)
{
    struct Case {
        const char *name;
        QString quote;
        int state;
        bool printNow;
        QString accepted, declined, reminder;   // stored dates afterwards ("<null>" for none)
        QString readonly;
    };
    const QString today = QStringLiteral("10.06.2026");
    const QList<Case> cases = {
        {"declined", kQdQuote5, klqsDeclined, false, QStringLiteral("<null>"), today, QStringLiteral("<null>"),
         QStringLiteral("0")},
        {"accepted", kQdQuote5, klqsAccepted, false, today, QStringLiteral("<null>"), QStringLiteral("20.06.2026"),
         QStringLiteral("0")},
        {"finished locks", kQdQuote5, klqsFinished, false, QStringLiteral("<null>"), QStringLiteral("<null>"),
         QStringLiteral("<null>"), QStringLiteral("1")},
        {"first print date locks", kQdQuote5, klqsInProgress, true, QStringLiteral("<null>"),
         QStringLiteral("<null>"), QStringLiteral("20.06.2026"), QStringLiteral("1")},
        {"an offered quote accepted locks", kQdQuote3, klqsAccepted, false, today, QStringLiteral("<null>"),
         QStringLiteral("20.06.2026"), QStringLiteral("1")},
        {"an offered quote back in progress stays open", kQdQuote3, klqsInProgress, false,
         QStringLiteral("<null>"), QStringLiteral("<null>"), QStringLiteral("20.06.2026"), QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update quotes set date_reminder = ?, isreadonly = 0, date_printed = null where quote_nr = ?"),
             {localAt(2026, 6, 20), c.quote});
        auto quote = load(c.quote);
        quote->fields.state = c.state;
        if (c.printNow)
            quote->fields.date_printed = Today();
        ASSERT_TRUE(KLQuoteDialogSave(*quote, request(QString())).ok) << notifier->texts().join(u'\n').toStdString();
        const TKLQuoteData stored = storedQuote(c.quote);
        const auto day = [](TDateTime value) {
            return value.days() == 0.0 ? QStringLiteral("<null>") : DateToStr(value);
        };
        EXPECT_EQ(day(stored.date_accepted), c.accepted);
        EXPECT_EQ(day(stored.date_declined), c.declined);
        EXPECT_EQ(day(stored.date_reminder), c.reminder);
        EXPECT_EQ(quoteValue(c.quote, QStringLiteral("isreadonly")), c.readonly);
        exec(QStringLiteral("update quotes set state = ?, date_accepted = null, date_declined = null where quote_nr = ?"),
             {c.quote == kQdQuote3 ? 0 : 4, c.quote});
    }
}

TEST_F(QuoteDialogSaveDb, EmptySubjectTakesTheFirstItemText)
{
    auto quote = newQuote(kQdNew, kQdKorn, kQdKornContact);
    TKLQuoteSaveRequest req = request(QStringLiteral("A-007"));
    req.firstItemText = QStringLiteral("Hochzeitstorte\\r drei Etagen");
    ASSERT_TRUE(KLQuoteDialogSave(*quote, req).ok);
    EXPECT_EQ(quoteValue(kQdNew, QStringLiteral("quotename")), QStringLiteral("Hochzeitstorte drei Etagen"));
}

// A failing item write or quote write rolls the whole save back: no quote
// row, no items, the series at its old value; the record keeps what was
// typed, stays new and modified; the next save after the fault stores it.
TEST_F(QuoteDialogSaveDb, FailingWriteRollsAllBack)
{
    for (const QString &table : {QStringLiteral("quoteitems"), QStringLiteral("quotes")}) {
        SCOPED_TRACE(table.toStdString());
        auto quote = newQuote(kQdNew, kQdKorn, kQdKornContact);
        quote->fields.quotename = QStringLiteral("Kuchenbuffet");
        const TKLQuoteData typed = quote->fields;
        refuse(table, true);
        const TKLQuoteSaveResult result =
            KLQuoteDialogSave(*quote, request(QStringLiteral("A-007"), {{"Kuchen", 10, 2.5}, {"Kaffee", 1, 30}}));
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.itemsFailed, table == QStringLiteral("quoteitems"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from quotes where quote_nr = :k"),
                        {{QStringLiteral("k"), kQdNew}}),
                  0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from quoteitems")), 0);
        EXPECT_EQ(storedCounter(), 7);
        TKLObjectQuoteDB typedQuote(main);
        typedQuote.fields = typed;
        EXPECT_EQ(quote->ToJSONString(), typedQuote.ToJSONString());
        EXPECT_EQ(quote->fields.lastchange.days(), 0.0);
        EXPECT_TRUE(quote->HasChanged());
        EXPECT_TRUE(broadcasts.isEmpty());
        refuse(table, false);

        const TKLQuoteSaveResult again =
            KLQuoteDialogSave(*quote, request(QStringLiteral("A-007"), {{"Kuchen", 10, 2.5}}));
        ASSERT_TRUE(again.ok) << notifier->texts().join(u'\n').toStdString();
        EXPECT_EQ(storedCounter(), 8);
        EXPECT_EQ(count(QStringLiteral("select count(*) from quoteitems where quote_nr = :k"),
                        {{QStringLiteral("k"), kQdNew}}),
                  1);
        exec(QStringLiteral("delete from quoteitems"));
        exec(QStringLiteral("delete from quotes where quote_nr = ?"), {kQdNew});
        exec(QStringLiteral("update {id system} set quote_next_number = 7"));
        broadcasts.clear();
    }
}

// Quotes, braces, per cent signs, text beyond the BMP and long text are
// stored as typed; on MariaDB text beyond the BMP is refused before
// anything is written.
TEST_F(QuoteDialogSaveDb, TextsAsTyped)
{
    const QString longText = QString(10000, u'x');
    const QList<QString> texts = {QStringLiteral("'; drop table quotes; --"), QStringLiteral("{%s} 100 % \"Torte\""),
                                  QStringLiteral("Kuchen 🎂 mit Kerzen"), longText};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(30).toStdString());
        notifier->messages.clear();
        auto quote = load(kQdQuote5);
        quote->fields.quotename = text.left(80);
        quote->fields.quotecomment = text;
        quote->fields.userdefined1 = text.left(80);
        const QString storedName = quoteValue(kQdQuote5, QStringLiteral("quotename"));
        const bool refused = server() == TestServer::MariaDB && text.contains(QStringLiteral("🎂"));
        const TKLQuoteSaveResult result = KLQuoteDialogSave(*quote, request(QString()));
        EXPECT_EQ(result.ok, !refused);
        if (refused) {
            EXPECT_EQ(result.check.check, 4);
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text,
                      QStringLiteral("Der Text enthält Zeichen, die die Datenbank nicht speichern kann."));
            EXPECT_EQ(quoteValue(kQdQuote5, QStringLiteral("quotename")), storedName);
        } else {
            const TKLQuoteData stored = storedQuote(kQdQuote5);
            EXPECT_EQ(stored.quotename, text.left(80));
            EXPECT_EQ(stored.quotecomment, text);
            EXPECT_EQ(stored.userdefined1, text.left(80));
        }
    }
}

// The items' texts are checked with the quote's: on MariaDB an item text
// beyond the BMP stops the save before anything is written.
TEST_F(QuoteDialogSaveDb, ItemTextsCheckedBeforeWriting)
{
    auto quote = newQuote(kQdNew, kQdKorn, kQdKornContact);
    TKLQuoteSaveRequest req = request(QStringLiteral("A-007"), {{"Torte 🎂", 1, 40}});
    req.extraTexts = {QStringLiteral("Torte 🎂")};
    const TKLQuoteSaveResult result = KLQuoteDialogSave(*quote, req);
    const bool refused = server() == TestServer::MariaDB;
    EXPECT_EQ(result.ok, !refused);
    EXPECT_EQ(result.check.check, refused ? 4 : 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from quotes where quote_nr = :k"), {{QStringLiteral("k"), kQdNew}}),
              refused ? 0 : 1);
    EXPECT_EQ(storedCounter(), refused ? 7 : 8);
    if (!refused)
        EXPECT_EQ(firstValue(QStringLiteral("select itemtext from quoteitems where quote_nr = :k"),
                             {{QStringLiteral("k"), kQdNew}}),
                  QStringLiteral("Torte 🎂"));
}

// Without "Angebot bearbeiten" nothing is saved.
TEST_F(QuoteDialogSaveDb, WithoutTheRightNothingIsSaved)
{
    KLGrantRightsForTest({KLRightQuotesView});
    auto quote = load(kQdQuote5);
    quote->fields.quotename = QStringLiteral("Geändert");
    const TKLQuoteSaveResult result = KLQuoteDialogSave(*quote, request(QString()));
    EXPECT_TRUE(result.refused);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(quoteValue(kQdQuote5, QStringLiteral("quotename")), QStringLiteral("Torten"));
}

// The reminder gets "[number] date subject (client)" after a save.
TEST_F(QuoteDialogSaveDb, ReminderTextAfterTheSave)
{
    auto quote = load(kQdQuote5);
    QString text;
    TKLQuoteSaveRequest req = request(QString());
    req.writeReminder = [&](const QString &objectText) { text = objectText; };
    ASSERT_TRUE(KLQuoteDialogSave(*quote, req).ok);
    EXPECT_EQ(text, QStringLiteral("[A-005] 01.06.2026 Torten (Bäckerei Korn)"));
}

} // namespace
} // namespace kl::test
