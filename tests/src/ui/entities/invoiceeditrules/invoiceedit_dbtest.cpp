// The invoice dialog's rules on every test server: what the opener presets,
// the defaults of a new invoice, the bases of a down-payment invoice, the
// items a quote hands over, the row as gathered, the checks before saving, the position
// question, the save in one transaction with its failure rolling everything
// back, and the prepayment button.

#include "invoiceedit_dbfixture.h"

#include "invoiceitemadd.h"
#include "invoiceitemlist.h"
#include "invoiceitemposting.h"
#include "kl_refusingtrigger.h"
#include "klitemchanged.h"

namespace kl::test {
namespace {

const QString kIeNew = invoiceEditKey(9, 1);

class InvoiceEditDb : public InvoiceEditDbTest {
protected:
    void SetUp() override
    {
        InvoiceEditDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitInvoice)
                broadcasts << QStringLiteral("%1 %2").arg(int(state)).arg(key.toUpper());
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        InvoiceEditDbTest::TearDown();
    }

    // The request as the dialog makes it: the list's lines posted by the
    // item posting, its questions asked before the transaction. Whether a
    // transaction was open at each step is recorded.
    TKLInvoiceSaveRequest request(const QString &proposed, const QStringList &items)
    {
        TKLInvoiceItemsEnv env;
        env.defaultVAT = 19;
        auto model = std::make_shared<TKLInvoiceItemListModel>(env);
        for (const QString &text : items)
            AddEmptyNodeItem(*model, {}, QString(), text, QString(), 19, 1, CurrencyFromDouble(10.0), 0);
        auto posting = std::make_shared<TKLInvoiceItemsPosting>();
        TKLInvoiceSaveRequest req;
        req.proposedNumber = proposed;
        req.prepareItems = [this, model, posting](TKLADConnection &adc, const QString &key) {
            openDuringQuestions = adc.InTransaction();
            *posting = InvoiceItemsPostingOf(*model, key);
            return PrepareInvoiceItemPosting(adc, *posting);
        };
        req.postItems = [this, model, posting](TKLADConnection &adc, const QString &) {
            openDuringPosting = adc.InTransaction();
            return PostInvoiceItemLines(adc, *posting).ok;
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
    bool openDuringQuestions = true;
    bool openDuringPosting = false;
};

// The opener's presets: a project's main contact is the recipient only as a
// billing address; the none key names no project; the client comes from the
// invoice, the quote or the project.
TEST_F(InvoiceEditDb, OpenerPresets)
{
    struct Case { QString invoice, client, project, quote, wantClient, wantProject, wantContact; };
    const QString none = kNoneGuid.toString();
    const QString zero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    for (const Case &c : {Case{{}, {}, kIeUmbau, {}, kIeKorn, kIeUmbau, {}},
                          Case{{}, {}, kIeFiliale, {}, kIeKorn, kIeFiliale, kIeBuchhaltung},
                          Case{{}, kIeSofort, none, {}, kIeSofort, {}, {}},
                          Case{{}, kIeSofort, zero, {}, kIeSofort, {}, {}},
                          Case{{}, {}, {}, kIeQuote, kIeKorn, {}, {}},
                          Case{kIeInvoice1, {}, {}, {}, kIeKorn, {}, {}}}) {
        const TKLInvoiceEditPresets p = KLInvoiceEditResolvePresets(c.invoice, c.client, c.project, c.quote, main);
        EXPECT_FALSE(p.isTemplate);
        EXPECT_EQ(p.client_nr, c.wantClient) << c.project.toStdString();
        EXPECT_EQ(p.project_nr, c.wantProject) << c.project.toStdString();
        EXPECT_EQ(p.contact_nr, c.wantContact) << c.project.toStdString();
    }
    // with the delivery address dropped the billing address is the recipient
    EXPECT_EQ(KLInvoiceEditRecipient(kIeKorn, false, main), kIeBuchhaltung);
    EXPECT_EQ(KLInvoiceEditRecipient(kIeSofort, false, main), kIeSofortAddress);
    EXPECT_TRUE(KLInvoiceEditRecipient(QStringLiteral("x' or '1'='1"), false, main).isEmpty());
}

// A new invoice: the next free number, today, the client's terms give the
// due date ("30 Tage" +30 days, no number: the invoice date), a new first
// down-payment invoice at position 1.
TEST_F(InvoiceEditDb, NewInvoiceDefaults)
{
    TKLInvoiceData r;
    KLInvoiceEditInitNew(r, kIeNew, kIeKorn, kNoneGuid.toString(), kIeBuchhaltung, false, main);
    EXPECT_EQ(r.invoicenumber, QStringLiteral("R-2024-002"));
    EXPECT_EQ(r.invoicedate.toQDate(), QDate(2024, 3, 14));
    EXPECT_EQ(r.date_due.toQDate(), QDate(2024, 4, 13));
    EXPECT_EQ(r.paymentterms, QStringLiteral("30 Tage netto"));
    EXPECT_TRUE(r.hasvat);
    EXPECT_EQ(r.project_nr, kNoneGuid.toString());
    EXPECT_EQ(r.invoicetype, 0);
    EXPECT_EQ(r.xrechnungversion, 2);
    EXPECT_EQ(r.templatename, QStringLiteral("KL_INVOICE"));
    EXPECT_EQ(r.creator_nr, kIeAnna);

    TKLInvoiceData s;
    KLInvoiceEditInitNew(s, kIeNew, kIeSofort, QString(), kIeSofortAddress, true, main);
    EXPECT_EQ(s.date_due.toQDate(), QDate(2024, 3, 14));
    EXPECT_EQ(s.invoicetype, 1);
    EXPECT_EQ(s.predecessor_orderpos, 1);
    EXPECT_EQ(storedCounter(), 2);
}

// The bases a down-payment invoice may continue: the live numbered first
// down-payment invoices of the client, without those a final invoice dated
// no later than the base closes, unless that final invoice is the one asking.
TEST_F(InvoiceEditDb, OpenBasesOfTheClient)
{
    const QString second = invoiceEditKey(9, 2);
    const QString closing = invoiceEditKey(9, 3);
    const QString base = QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, "
                                        "contact_nr, project_nr, invoicetype, predecessor_invoice_nr, "
                                        "predecessor_orderpos, total, istemplate, isreadonly, invoicedate, lastchange) "
                                        "values (?, ?, 'Basis', ?, ?, ?, ?, ?, 1, 0, 0, 0, ?, :utcnow)");
    exec(base, {second, QStringLiteral("R-2024-020"), kIeKorn, kIeBuchhaltung, kNoneGuid.toString(), 1, second,
                localAt(2024, 3, 5)});
    exec(base, {closing, QStringLiteral("R-2024-021"), kIeKorn, kIeBuchhaltung, kNoneGuid.toString(), 3, second,
                localAt(2024, 3, 5)});
    const auto numbers = [this](const QString &client, const QString &self) {
        QStringList out;
        for (const TKLInvoiceEditBase &b : KLInvoiceEditOpenBases(client, self, main))
            out << QStringLiteral("%1 %2").arg(b.invoicenumber, b.invoice_nr.toUpper());
        return out;
    };
    const QString first = QStringLiteral("R-2024-010 %1").arg(kIeBase.toUpper());
    const QString closed = QStringLiteral("R-2024-020 %1").arg(second.toUpper());
    struct Case { QString client, self; QStringList want; };
    for (const Case &c : {Case{kIeKorn, QString(), {first}}, Case{kIeKorn, kIeNew, {first}},
                          Case{kIeKorn, closing, {first, closed}}, Case{kIeSofort, QString(), {}},
                          Case{kNoneGuid.toString(), QString(), {}},
                          Case{QStringLiteral("x' or '1'='1"), QString(), {}}}) {
        SCOPED_TRACE(c.client.toStdString() + " " + c.self.toStdString());
        EXPECT_EQ(numbers(c.client, c.self), c.want);
    }
    // a cancelled base is no base
    exec(QStringLiteral("update invoices set storniert = ? where invoice_nr = ?"), {localAt(2024, 3, 11), kIeBase});
    EXPECT_TRUE(numbers(kIeKorn, QString()).isEmpty());
}

// The quote's live items in their order; a key that is none gives none.
TEST_F(InvoiceEditDb, QuoteItemKeysInOrder)
{
    const QString item = QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, orderpos, itemtext, itemtype, "
                                        "quantity, price, total, vat, vatpercentage) values (?, ?, ?, 'x', 0, 1, 1, 1, "
                                        "0, 19)");
    exec(item, {invoiceEditKey(7, 1), kIeQuote, 2});
    exec(item, {invoiceEditKey(7, 2), kIeQuote, 1});
    exec(item, {invoiceEditKey(7, 3), kIeQuote, 3});
    exec(QStringLiteral("update quoteitems set storniert = ? where quoteitem_nr = ?"),
         {localAt(2024, 3, 2), invoiceEditKey(7, 3)});
    QStringList keys;
    for (const QString &k : KLInvoiceEditQuoteItemKeys(kIeQuote, main))
        keys << k.toUpper();
    EXPECT_EQ(keys, (QStringList{invoiceEditKey(7, 2).toUpper(), invoiceEditKey(7, 1).toUpper()}));
    EXPECT_TRUE(KLInvoiceEditQuoteItemKeys(QStringLiteral("x' or '1'='1"), main).isEmpty());
    EXPECT_TRUE(KLInvoiceEditQuoteItemKeys(invoiceEditKey(6, 9), main).isEmpty());
}

// The checks stop the save with their message and write nothing.
TEST_F(InvoiceEditDb, ChecksStopTheSave)
{
    struct Case { std::function<void(TKLInvoiceData &)> change; const char *message; };
    const QList<Case> cases = {
        {[](TKLInvoiceData &r) { r.client_nr.clear(); }, "Bitte geben Sie erst noch einen Kunden an."},
        {[](TKLInvoiceData &r) { r.contact_nr = kNoneGuid.toString(); }, "Bitte geben Sie erst noch einen Empfänger an."},
        {[](TKLInvoiceData &r) {
             r.invoiceoutputtype = 3;
             r.xrechnungtype = 1;
             r.invoicetype = 3;
         },
         "Die Rechnungsart und der XRechnungs-Typ muss übereinstimmen. (Schlusssrechnung)"},
        {[](TKLInvoiceData &r) { r.invoicenumber = QStringLiteral(" R-2024-001 "); },
         "Die Rechnungsnummer \"R-2024-001\" wurde bereits vergeben. Bitte wählen Sie eine andere."},
        {[](TKLInvoiceData &r) {
             r.invoicetype = 2;
             r.predecessor_invoice_nr = kIeBase;
             r.predecessor_orderpos = 4;
         },
         "Es gibt bereits eine Schlussrechnung für diese Abschlagsrechnung."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        auto invoice = newInvoice(kIeNew, kIeKorn, kIeBuchhaltung);
        c.change(invoice->fields);
        notifier->messages.clear();
        const TKLInvoiceSaveResult result = KLInvoiceEditSave(*invoice, request(QStringLiteral("R-2024-002"), {}));
        EXPECT_FALSE(result.ok);
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(invoiceRows(kIeNew), 0);
        EXPECT_EQ(storedCounter(), 2);
        EXPECT_TRUE(broadcasts.isEmpty());
    }
}

// A further down-payment invoice at a position another one holds: "no"
// keeps the position as loaded and writes nothing; "yes" moves the other
// one and stores both in the one save.
TEST_F(InvoiceEditDb, TakenPositionAsksFirst)
{
    exec(QStringLiteral("update invoices set storniert = ? where invoice_nr = ?"), {localAt(2024, 3, 11), kIeFinal});
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        auto invoice = newInvoice(kIeNew, kIeKorn, kIeBuchhaltung);
        invoice->fields.invoicetype = 2;
        invoice->fields.predecessor_invoice_nr = kIeBase;
        invoice->fields.predecessor_orderpos = 2;
        TKLInvoiceSaveRequest req = request(QStringLiteral("R-2024-002"), {QStringLiteral("Fliesen")});
        req.loadedPosition = 3;
        notifier->messages.clear();
        notifier->answers = {answer};
        const TKLInvoiceSaveResult result = KLInvoiceEditSave(*invoice, req);
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages.first().text,
                  QStringLiteral("Es gibt bereits eine Position 2 in der Abschlagsrechnung. \r\n\r\nWollen Sie diese "
                                 "Abschlagsrechnung von Position 3 an der Stelle 2 einfügen?"));
        if (answer == mrNo) {
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.positionDeclined);
            EXPECT_EQ(invoice->fields.predecessor_orderpos, 3);
            EXPECT_EQ(invoiceRows(kIeNew), 0);
        } else {
            ASSERT_TRUE(result.ok) << notifier->texts().join(u'\n').toStdString();
            EXPECT_EQ(firstValue(QStringLiteral("select predecessor_orderpos from invoices where invoice_nr = :k"),
                                 {{QStringLiteral("k"), kIeNew}}),
                      QStringLiteral("2"));
            EXPECT_EQ(firstValue(QStringLiteral("select predecessor_orderpos from invoices where invoice_nr = :k"),
                                 {{QStringLiteral("k"), kIePartial}}),
                      QStringLiteral("3"));
        }
    }
}

// A new invoice's save takes the number from the series and stores the row
// with its items; the questions come with no transaction open, the posting
// inside it. A paid-in-full amount dates the payment today without locking.
TEST_F(InvoiceEditDb, SaveTakesTheNumberAndStoresTheItems)
{
    auto invoice = newInvoice(kIeNew, kIeKorn, kIeBuchhaltung);
    invoice->fields.payment_received = TKLCurrency{CurrencyFromDouble(23.80)};
    TKLInvoiceSaveRequest req = request(QStringLiteral("R-2024-002"), {QStringLiteral("Brot"), QStringLiteral("Salz")});
    req.firstItemText = QStringLiteral("Brot\\r");
    req.itemsTotal = TKLCurrency{CurrencyFromDouble(23.795)};
    const TKLInvoiceSaveResult result = KLInvoiceEditSave(*invoice, req);
    ASSERT_TRUE(result.ok) << notifier->texts().join(u'\n').toStdString();
    EXPECT_TRUE(result.numberTaken);
    EXPECT_FALSE(openDuringQuestions);
    EXPECT_TRUE(openDuringPosting);
    EXPECT_EQ(storedCounter(), 3);
    EXPECT_EQ(invoiceRows(kIeNew), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from invoiceitems where invoice_nr = :k and storniert is null"),
                    {{QStringLiteral("k"), kIeNew}}),
              2);
    const auto stored = load(kIeNew);
    EXPECT_EQ(stored->fields.invoicenumber, QStringLiteral("R-2024-002"));
    EXPECT_EQ(stored->fields.invoicename, QStringLiteral("Brot"));
    EXPECT_EQ(stored->fields.date_payed.toQDate(), QDate(2024, 3, 14));
    EXPECT_FALSE(stored->fields.isreadonly);
    EXPECT_FALSE(invoice->HasChanged());
    EXPECT_EQ(broadcasts, QStringList{QStringLiteral("4 %1").arg(kIeNew.toUpper())});

    // a second save takes no number
    invoice->fields.invoicename = QStringLiteral("Brot und Salz");
    ASSERT_TRUE(KLInvoiceEditSave(*invoice, request(QStringLiteral("R-2024-002"), {})).ok);
    EXPECT_EQ(storedCounter(), 3);
}

// What the dialog gathers reaches the row: the list's print columns, an
// order number with the client's terms or (as an invoice made from a quote
// without terms) neither; a standard invoice saved again unchanged keeps its
// row and gives up the none key as its base.
TEST_F(InvoiceEditDb, StoredRowHoldsWhatWasGathered)
{
    TKLInvoiceItemsEnv env;
    env.defaultVAT = 19;
    const QString columns = TKLInvoiceItemListModel(env).GetPrintColumnSettingsAsString();
    ASSERT_FALSE(columns.isEmpty());
    const auto gather = [&columns](TKLInvoiceData &r) {
        r.printcolumns = columns;
        KLInvoiceEditApplyChain(r, QString(), QString(), r.predecessor_orderpos);
    };
    struct Case { QString order, terms; };
    int n = 0;
    for (const Case &c : {Case{QStringLiteral("B-77"), QStringLiteral("30 Tage netto")}, Case{QString(), QString()}}) {
        SCOPED_TRACE(c.order.toStdString());
        const QString key = invoiceEditKey(9, 10 + n++);
        auto invoice = newInvoice(key, kIeKorn, kIeBuchhaltung);
        invoice->fields.invoicename = QStringLiteral("Theke");
        invoice->fields.ordernumber = c.order;
        invoice->fields.paymentterms = c.terms;
        gather(invoice->fields);
        ASSERT_TRUE(KLInvoiceEditSave(*invoice, request(invoice->fields.invoicenumber, {})).ok)
            << notifier->texts().join(u'\n').toStdString();
        const auto stored = load(key);
        EXPECT_EQ(stored->fields.invoicename, QStringLiteral("Theke"));
        EXPECT_EQ(stored->fields.ordernumber, c.order);
        EXPECT_EQ(stored->fields.paymentterms, c.terms);
        EXPECT_EQ(stored->fields.printcolumns, columns);
    }
    EXPECT_EQ(storedCounter(), 4);

    auto invoice = load(kIeInvoice1);
    ASSERT_EQ(invoice->fields.predecessor_invoice_nr.toUpper(), kNoneGuid.toString().toUpper());
    gather(invoice->fields);
    ASSERT_TRUE(KLInvoiceEditSave(*invoice, request(QString(), {})).ok) << notifier->texts().join(u'\n').toStdString();
    EXPECT_FALSE(invoice->HasChanged());
    const auto stored = load(kIeInvoice1);
    EXPECT_EQ(stored->fields.invoicename, QStringLiteral("Brötchen"));
    EXPECT_EQ(stored->fields.invoicenumber, QStringLiteral("R-2024-001"));
    EXPECT_EQ(stored->fields.total.value, CurrencyFromDouble(10.0));
    EXPECT_EQ(stored->fields.printcolumns, columns);
    EXPECT_FALSE(IsGUIDSet(stored->fields.predecessor_invoice_nr));
    EXPECT_EQ(storedCounter(), 4);
}

// The dialog's save before a print with a new subject stores the subject
// and what it gathered; the save after the print stores the print date.
TEST_F(InvoiceEditDb, SaveBeforeAndAfterAPrintStoresTheSubjectThenThePrintDate)
{
    TKLInvoiceItemsEnv env;
    env.defaultVAT = 19;
    auto invoice = load(kIeInvoice1);
    ASSERT_EQ(double(invoice->fields.date_printed), 0.0);
    invoice->fields.invoicename = QStringLiteral("Brötchen frisch");
    invoice->fields.printcolumns = TKLInvoiceItemListModel(env).GetPrintColumnSettingsAsString();
    KLInvoiceEditApplyChain(invoice->fields, QString(), QString(), invoice->fields.predecessor_orderpos);
    ASSERT_TRUE(KLInvoiceEditSave(*invoice, request(QString(), {})).ok) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(load(kIeInvoice1)->fields.invoicename, QStringLiteral("Brötchen frisch"));
    EXPECT_EQ(firstValue(QStringLiteral("select date_printed from invoices where invoice_nr = :k"),
                         {{QStringLiteral("k"), kIeInvoice1}}),
              QStringLiteral("<null>"));

    const TDateTime today = TDateTime::fromQDate(QDate(2024, 3, 14));
    invoice->fields.date_printed = today;
    ASSERT_TRUE(KLInvoiceEditSave(*invoice, request(QString(), {})).ok) << notifier->texts().join(u'\n').toStdString();
    const auto stored = load(kIeInvoice1);
    EXPECT_EQ(double(stored->fields.date_printed), double(today));
    EXPECT_EQ(stored->fields.invoicename, QStringLiteral("Brötchen frisch"));
    EXPECT_EQ(storedCounter(), 2);
}

// A failing item or invoice write rolls the whole save back: no invoice row,
// no items, the counter as it was, no broadcast; the record keeps what was
// typed and stays modified; the next save after the fault stores it.
TEST_F(InvoiceEditDb, FailingWriteRollsAllBack)
{
    for (const QString &table : {QStringLiteral("invoiceitems"), QStringLiteral("invoices")}) {
        SCOPED_TRACE(table.toStdString());
        auto invoice = newInvoice(kIeNew, kIeKorn, kIeBuchhaltung);
        invoice->fields.invoicename = QStringLiteral("Kuchen");
        const QString typed = invoice->ToJSONString();
        refuse(table, true);
        const TKLInvoiceSaveResult result =
            KLInvoiceEditSave(*invoice, request(QStringLiteral("R-2024-002"), {QStringLiteral("Kuchen")}));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.itemsFailed, table == QStringLiteral("invoiceitems"));
        EXPECT_EQ(invoiceRows(kIeNew), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from invoiceitems")), 0);
        EXPECT_EQ(storedCounter(), 2);
        EXPECT_EQ(invoice->ToJSONString(), typed);
        EXPECT_TRUE(invoice->HasChanged());
        EXPECT_TRUE(broadcasts.isEmpty());
        refuse(table, false);

        ASSERT_TRUE(KLInvoiceEditSave(*invoice, request(QStringLiteral("R-2024-002"), {QStringLiteral("Kuchen")})).ok)
            << notifier->texts().join(u'\n').toStdString();
        EXPECT_EQ(storedCounter(), 3);
        exec(QStringLiteral("delete from invoiceitems"));
        exec(QStringLiteral("delete from invoices where invoice_nr = ?"), {kIeNew});
        exec(QStringLiteral("update {id system} set invoice_next_number = 2"));
        broadcasts.clear();
    }
}

// A saved invoice made from a quote closes the quote (state 3, locked).
TEST_F(InvoiceEditDb, SaveClosesTheSourceQuote)
{
    auto invoice = newInvoice(kIeNew, kIeKorn, kIeBuchhaltung);
    TKLInvoiceSaveRequest req = request(QStringLiteral("R-2024-002"), {});
    req.source_quote_nr = kIeQuote;
    ASSERT_TRUE(KLInvoiceEditSave(*invoice, req).ok);
    EXPECT_EQ(firstValue(QStringLiteral("select state from quotes where quote_nr = :k"), {{QStringLiteral("k"), kIeQuote}}),
              QStringLiteral("3"));
    EXPECT_EQ(firstValue(QStringLiteral("select isreadonly from quotes where quote_nr = :k"),
                         {{QStringLiteral("k"), kIeQuote}}),
              QStringLiteral("1"));
}

// The prepayment button: the chain's down payments, or while the list
// subtracts them as lines the warning and no change.
TEST_F(InvoiceEditDb, PrepaymentsOfTheChain)
{
    const auto final = load(kIeFinal);
    const std::optional<TKLCurrency> sum = KLInvoiceEditPrepaid(final->fields, false, main);
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(sum->value, CurrencyFromDouble(150.0));
    EXPECT_TRUE(notifier->messages.isEmpty());

    EXPECT_FALSE(KLInvoiceEditPrepaid(final->fields, true, main).has_value());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Die Abschlagszahlungen sind bereits als Positionen dieser Schlussrechnung abgezogen. "
                             "Die Vorauszahlungen wurden nicht geändert."));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Abschlagszahlungen berechnen"));

    EXPECT_TRUE(KLInvoiceEditHasFinalPartial(load(kIePartial)->fields, main));
    EXPECT_FALSE(KLInvoiceEditHasFinalPartial(final->fields, main));
}

// "Übernehmen" fills only the empty e-invoice fields: from the invoice, its
// project, client, recipient and the company settings.
TEST_F(InvoiceEditDb, ERechnungFieldsFilledWhereEmpty)
{
    exec(QStringLiteral("update clients set leitwegid = '04011000-1234512345-06' where client_nr = ?"), {kIeKorn});
    exec(QStringLiteral("update contacts set phone1 = '0711 1', mobile = '0171 2', email1 = 'buch@korn.de' "
                        "where contact_nr = ?"),
         {kIeBuchhaltung});
    exec(QStringLiteral("update projects set projectnumber = 'P-7' where project_nr = ?"), {kIeFiliale});
    sys->company_name = QStringLiteral("Muster & Söhne");
    sys->company_vatid = QStringLiteral("DE123");
    sys->company_iban = QStringLiteral("DE02120300000000202051");
    sys->company_bic = QStringLiteral("BYLADEM1001");
    auto invoice = load(kIeInvoice1);
    TKLInvoiceData &r = invoice->fields;
    r.project_nr = kIeFiliale;
    r.ordernumber = QStringLiteral("B-1");
    r.date_due = EncodeDate(2024, 4, 1);
    TKLERechnungData e;
    e.order_number_BT13 = QStringLiteral("schon da");
    KLInvoiceEditFillERechnung(r, e, main);
    EXPECT_EQ(e.invoice_number_BT1, QStringLiteral("R-2024-001"));
    EXPECT_EQ(e.invoice_issue_date_BT2.toQDate(), QDate(2024, 3, 1));
    EXPECT_EQ(e.invoice_due_date_BT9.toQDate(), QDate(2024, 4, 1));
    EXPECT_EQ(e.order_number_BT13, QStringLiteral("schon da"));
    EXPECT_EQ(e.project_number_BT11, QStringLiteral("P-7"));
    EXPECT_FALSE(e.project_name_BT11_0.isEmpty());
    EXPECT_EQ(e.buyer_reference_BT10, QStringLiteral("04011000-1234512345-06"));
    EXPECT_EQ(e.buyer_phone_number_BT57, QStringLiteral("0711 1, 0171 2"));
    EXPECT_EQ(e.buyer_contact_email_BT58, QStringLiteral("buch@korn.de"));
    EXPECT_EQ(e.seller_trading_name_BT28, QStringLiteral("Muster & Söhne"));
    EXPECT_EQ(e.seller_id_BT32, QStringLiteral("DE123"));
    EXPECT_EQ(e.payment_account_id_BT84, QStringLiteral("DE02120300000000202051"));
    EXPECT_EQ(e.bic_BT86, QStringLiteral("BYLADEM1001"));
}

} // namespace
} // namespace kl::test
