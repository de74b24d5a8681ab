// The quote dialog offscreen on the database of quotedialog_dbfixture.h: a
// new quote shows and takes the next number; a taken number keeps the
// dialog open, modified and unwritten, also when asked on closing; the
// chosen state fills "Angenom. am"; a first print date locks the quote and
// its items; the convert buttons follow the state and the rows, "Rechnung
// erzeugen" calls the invoice opener and asks to finish the quote;
// "Projektstruktur erzeugen" makes a project of the items; a client without
// address asks before anything opens.

#include "qvKLRichViewEdit.h"
#include "kl_testspelling.h"
#include "../quoterules/quotedialog_dbfixture.h"

#include "cachereload.h"
#include "kl_collapsepanel.h"
#include "kl_inputevents.h"
#include "kl_modalinput.h"
#include "kl_mrucombobox.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_testspelling.h"
#include "klhelp.h"
#include "qvKLRichViewEdit.h"
#include "kl_reminderbutton.h"
#include "kl_pickercombos.h"
#include "kl_wizardheader.h"
#include "kl_refusingtrigger.h"
#include "kl_testlocations.h"
#include "klformpositions.h"
#include "klitemchanged.h"
#include "numberseries.h"
#include "quotedialog.h"
#include "quoteitemstree.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace kl::test {
namespace {

class QuoteDialogUi : public QuoteDialogDbTest {
protected:
    void SetUp() override
    {
        QuoteDialogDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            broadcasts << QStringLiteral("%1 %2 %3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
    }
    void TearDown() override
    {
        form.reset();
        KLQuoteInvoiceOpenerHook().set({});
        KLClearOnItemChanged();
        QuoteDialogDbTest::TearDown();
    }

    // The dialog as the opener prepares it, shown.
    TfrmQuoteEdit *open(QString key, const QString &client = QString())
    {
        form.reset(KLCreateQuoteEdit(nullptr, key, client));
        if (!form)
            return nullptr;
        form->show();
        QApplication::processEvents();
        openedKey = key;
        return form.get();
    }
    void chooseState(int state)
    {
        form->cbState->setCurrentIndex(form->cbState->findData(state));
        QApplication::processEvents();
    }
    // Adds a free item through the list's model, as the item commands do.
    void addItem(const QString &text, double quantity, double price)
    {
        TQuoteItemValues v;
        v.quoteitem_nr = NewGuidString();
        v.itemtext = text;
        v.quantity = quantity;
        v.price = CurrencyFromDouble(price);
        v.vatpercentage = 19;
        form->vtvQuoteItems->QuoteModel().Items().append(v);
        form->vtvQuoteItems->QuoteModel().RecalcGroupSum(true);
        form->vtvQuoteItems->SetQuoteItemsModified(true);
        form->Displaystatus();
    }

    std::unique_ptr<TfrmQuoteEdit> form;
    QString openedKey;
    QStringList broadcasts;
};

// A new quote shows "A-007"; OK takes it from the series and stores the
// quote with its items; the next new quote shows "A-008".
TEST_F(QuoteDialogUi, NewQuoteTakesTheNextNumber)
{
    ASSERT_NE(open(QString(), kQdKorn), nullptr);
    EXPECT_EQ(form->edQuoteNumber->text(), QStringLiteral("A-007"));
    EXPECT_EQ(form->cbRecepient->Contact_Nr().toUpper(), kQdKornContact.toUpper());
    addItem(QStringLiteral("Sahnetorte"), 2, 30);
    EXPECT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    ASSERT_TRUE(form->LastSave().ok) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(quoteValue(openedKey, QStringLiteral("quotenumber")), QStringLiteral("A-007"));
    EXPECT_EQ(quoteValue(openedKey, QStringLiteral("quotename")), QStringLiteral("Sahnetorte"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from quoteitems where quote_nr = :k"),
                    {{QStringLiteral("k"), openedKey}}),
              1);
    EXPECT_EQ(KLGetNextQuotenumber(main), QStringLiteral("A-008"));
    EXPECT_TRUE(broadcasts.contains(QStringLiteral("%1 %2 %3").arg(int(klitQuote)).arg(int(klicsUpdateAndKeepSelection)).arg(openedKey.toUpper())));
}

// The stored totals are the same whether or not the saving user holds
// "Preise sichtbar" (the right only hides the amounts).
TEST_F(QuoteDialogUi, StoredTotalsIndependentOfPriceRight)
{
    for (const bool prices : {true, false}) {
        SCOPED_TRACE(prices ? "with prices" : "without prices");
        if (prices)
            KLGrantRightsForTest({KLRightQuoteEdit, KLRightQuotesView, KLRightPricesVisibleQuote});
        else
            KLGrantRightsForTest({KLRightQuoteEdit, KLRightQuotesView});
        ASSERT_NE(open(QString(), kQdKorn), nullptr);
        EXPECT_EQ(form->vtvQuoteItems->Env().pricesVisible, prices);
        addItem(QStringLiteral("Sahnetorte"), 2, 30);
        form->edDiscountpercentage->setValue(10);
        form->btnSave->click();
        ASSERT_TRUE(form->LastSave().ok);
        const TKLQuoteData stored = storedQuote(openedKey);
        EXPECT_EQ(stored.totalbeforediscount.value, CurrencyFromDouble(60));
        EXPECT_EQ(stored.total.value, CurrencyFromDouble(54));
        EXPECT_EQ(stored.vat.value, CurrencyFromDouble(10.26));
        form.reset();
    }
}

// The page, the key hints and "Angebot drucken beim Schließen" are kept per
// user for the next dialog.
TEST_F(QuoteDialogUi, SettingsKeptPerUser)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    EXPECT_EQ(form->pcItems->currentIndex(), 0);
    EXPECT_TRUE(form->paKeyHints->isVisible());
    EXPECT_TRUE(form->chkbxPrintOnClose->isChecked());
    form->pcItems->setCurrentIndex(2);
    form->paKeyHints->hide();
    form->chkbxPrintOnClose->setChecked(false);
    form->reject();
    ASSERT_NE(open(kQdQuote3), nullptr);
    EXPECT_EQ(form->pcItems->currentIndex(), 2);
    EXPECT_FALSE(form->paKeyHints->isVisible());
    EXPECT_FALSE(form->chkbxPrintOnClose->isChecked());
}

// In a narrow dialog the key hints wrap onto a second line instead of
// being cut off at the dialog's edge.
TEST_F(QuoteDialogUi, KeyHintsWrapInANarrowDialog)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    form->resize(900, form->height());
    QApplication::processEvents();
    QLabel *hints = form->lbKeyHints;
    ASSERT_TRUE(hints->isVisible());
    const int needed = hints->heightForWidth(hints->width());
    EXPECT_GT(needed, hints->fontMetrics().lineSpacing() * 3 / 2);
    EXPECT_GE(hints->height(), needed);
}

// The number of another live quote: the message, nothing written, the
// dialog open with its input and the modified mark; asked on closing, the
// answer "&Speichern und schließen" keeps it open the same way.
TEST_F(QuoteDialogUi, TakenNumberKeepsTheDialogOpen)
{
    ASSERT_NE(open(kQdQuote3), nullptr);
    form->edQuoteNumber->setText(QStringLiteral("A-005"));
    form->btnSave->click();
    EXPECT_FALSE(form->LastSave().ok);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Die Angebotsnummer \"A-005\" wurde bereits vergeben. Bitte wählen Sie eine andere."));
    EXPECT_EQ(quoteValue(kQdQuote3, QStringLiteral("quotenumber")), QStringLiteral("A-003"));
    EXPECT_EQ(form->edQuoteNumber->text(), QStringLiteral("A-005"));
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(form->btnCancel->text() == QStringLiteral("Abbruch"));

    notifier->messages.clear();
    notifier->answers = {100};  // "&Speichern und schließen"
    form->reject();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Angebot speichern"));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Angebotsnummer bereits vergeben"));
    EXPECT_EQ(quoteValue(kQdQuote3, QStringLiteral("quotenumber")), QStringLiteral("A-003"));
}

// A quote as stored opens unmodified: "Schließen", no mark.
// With the user's spell checking on, both texts of the quote are checked live.
TEST_F(QuoteDialogUi, BothTextsStartTheirSpelling)
{
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    ASSERT_NE(open(kQdQuote3), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(form->rvQuoteCommentBefore->LiveSpellingActive());
    EXPECT_TRUE(form->rvQuoteComment->LiveSpellingActive());
}

TEST_F(QuoteDialogUi, OpensUnmodified)
{
    exec(QStringLiteral("update quotes set date_reminder = ? where quote_nr = ?"), {localAt(2026, 6, 15), kQdQuote3});
    for (const QString &key : {kQdQuote3, kQdQuote5}) {
        ASSERT_NE(open(key), nullptr);
        EXPECT_FALSE(form->btnReminder->IsModified());
        EXPECT_FALSE(form->IsModified()) << form->Quote().UnmodifiedData.toStdString() << "\n"
                                         << form->Quote().ToJSONString().toStdString();
        EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Schließen"));
        EXPECT_FALSE(form->btnSave->isEnabled());
    }
    // A new quote closes untouched without a question.
    ASSERT_NE(open(QString(), kQdKorn), nullptr);
    EXPECT_FALSE(form->IsModified());
    EXPECT_TRUE(form->btnOk->isEnabled());
    notifier->messages.clear();
    form->reject();
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

// The view host's sample quote (a title, four items, one of them in per
// cent, a subtotal, 10 % discount) opens unmodified with its stored totals.
TEST_F(QuoteDialogUi, SampleQuoteOpensUnmodified)
{
    QFile file(testsSourcePath("/fixtures/quotes/quotedialog_demo.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        exec(line.trimmed().chopped(1));
    ASSERT_NE(open(QStringLiteral("{9A000000-0000-4000-8000-000000000010}")), nullptr);
    EXPECT_EQ(form->vtvQuoteItems->Count(), 6);
    EXPECT_EQ(form->vtvQuoteItems->TotalPrice(), CurrencyFromDouble(764.5));
    EXPECT_EQ(form->vtvQuoteItems->TotalPriceWithDiscount(), CurrencyFromDouble(688.05));
    EXPECT_FALSE(form->IsModified()) << form->Quote().UnmodifiedData.toStdString() << "\n"
                                     << form->Quote().ToJSONString().toStdString();
}

// On a screen of 1600 x 1000 the sample quote opens fully on the screen with
// every column of its items and the amount of "Gesamt:" in view.
TEST_F(QuoteDialogUi, OpensShowingItsColumnsAndTotals)
{
    KLGrantRightsForTest({KLRightQuoteEdit, KLRightQuotesView, KLRightPricesVisibleQuote});
    QFile file(testsSourcePath("/fixtures/quotes/quotedialog_demo.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        exec(line.trimmed().chopped(1));
    ScopedKLScreen screen(std::make_shared<TKLMonitorScreen>(
        QList<TKLMonitor>{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000), 96}}));
    ASSERT_NE(open(QStringLiteral("{9A000000-0000-4000-8000-000000000010}")), nullptr);
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(form->frameGeometry()));
    TqvKLTreeQuoteItems *list = form->vtvQuoteItems;
    QApplication::processEvents();
    EXPECT_LE(list->header()->length(), list->viewport()->width());
    PVirtualNode total = nullptr;
    for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
        for (int column = 0; column < list->ColumnCount(); ++column)
            if (list->IndexOfNode(n, column).data().toString() == QStringLiteral("Gesamt:"))
                total = n;
    ASSERT_NE(total, nullptr);
    const QModelIndex amount = list->IndexOfNode(total, qicTotal);
    EXPECT_EQ(amount.data().toString(), QStringLiteral("818,78"));
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(amount)));
}

// "Angenommen" fills an empty "Angenom. am" with today; saving "Abgelehnt"
// stores the declined date and clears "Erinnern ab".
TEST_F(QuoteDialogUi, StatesFillTheDates)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    form->edDueDate->setDate(EncodeDate(2026, 6, 20));
    chooseState(klqsAccepted);
    EXPECT_EQ(form->edDateAccepted->Date().days(), EncodeDate(2026, 6, 10).days());
    chooseState(klqsDeclined);
    EXPECT_EQ(form->edDateAccepted->Date().days(), 0.0);
    form->btnSave->click();
    ASSERT_TRUE(form->LastSave().ok);
    const TKLQuoteData stored = storedQuote(kQdQuote5);
    EXPECT_EQ(stored.date_declined.days(), EncodeDate(2026, 6, 10).days());
    EXPECT_EQ(stored.date_reminder.days(), 0.0);
    EXPECT_EQ(form->edDueDate->Date().days(), 0.0);
}

// A print date on a never-printed quote locks it on saving: the head is
// disabled, the items read-only, the title says so.
TEST_F(QuoteDialogUi, FirstPrintDateLocks)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    EXPECT_FALSE(form->vtvQuoteItems->GetReadOnly());
    form->edPrintdate->setDate(EncodeDate(2026, 6, 10));
    form->btnSave->click();
    ASSERT_TRUE(form->LastSave().ok);
    EXPECT_EQ(quoteValue(kQdQuote5, QStringLiteral("isreadonly")), QStringLiteral("1"));
    EXPECT_TRUE(form->btnLock->isChecked());
    EXPECT_TRUE(form->vtvQuoteItems->GetReadOnly());
    EXPECT_FALSE(form->edQuotename->isEnabled());
    EXPECT_TRUE(form->dialogheader->Titel().endsWith(QStringLiteral(" - (Angebot ist Schreibgeschützt)")));
}

// "Rechnung erzeugen" by state and rows; clicked, it calls the invoice
// opener with the quote, then "Wollen Sie das Angebot abschließen?" (yes:
// accepted today and "Abgeschlossen").
TEST_F(QuoteDialogUi, ConvertToInvoice)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    EXPECT_FALSE(form->btnConvertToInvoice->isEnabled());   // no items
    addItem(QStringLiteral("Torte"), 1, 50);
    struct Case {
        int state;
        bool enabled;
    };
    for (const Case &c : {Case{klqsInProgress, false}, Case{klqsDeclined, false}, Case{klqsOffered, true},
                          Case{klqsAccepted, true}, Case{klqsFinished, true}}) {
        SCOPED_TRACE(c.state);
        chooseState(c.state);
        EXPECT_EQ(form->btnConvertToInvoice->isEnabled(), c.enabled);
    }
    chooseState(klqsOffered);
    form->btnSave->click();
    ASSERT_TRUE(form->LastSave().ok);
    QStringList opened;
    KLQuoteInvoiceOpenerHook().set([&](QWidget *, QString &, const QString &client, const QString &quote) {
        opened << client.toUpper() + u' ' + quote.toUpper();
        return true;
    });
    notifier->messages.clear();
    notifier->answers = {mrYes};
    form->btnConvertToInvoice->click();
    EXPECT_EQ(opened, QStringList{kQdKorn.toUpper() + u' ' + kQdQuote5.toUpper()});
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie das Angebot abschließen?"));
    EXPECT_EQ(form->cbState->currentData().toInt(), int(klqsFinished));
    EXPECT_EQ(form->edDateAccepted->Date().days(), EncodeDate(2026, 6, 10).days());
}

// The list's print commands go to the quote print: a preview dates a
// never-printed quote today without saving; printing saves, which locks it.
TEST_F(QuoteDialogUi, PrintCommandsDateAndSave)
{
    QList<TKLQuotePrintRequest> printed;
    KLPrintQuoteReportHook().set([&](QWidget *, const TKLQuotePrintRequest &request) {
        printed << request;
        return true;
    });
    ASSERT_NE(open(kQdQuote5), nullptr);
    // the test's report folder holds no quote template: the opener said so
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Druckvorlage gefunden"));
    notifier->messages.clear();
    form->vtvQuoteItems->ExecutePopupmenuCommand(pmcqiPreviewQuote);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].preview);
    EXPECT_EQ(printed[0].quote_nr.toUpper(), kQdQuote5.toUpper());
    EXPECT_EQ(form->edPrintdate->Date().days(), EncodeDate(2026, 6, 10).days());
    EXPECT_EQ(quoteValue(kQdQuote5, QStringLiteral("date_printed")), QStringLiteral("<null>"));

    EXPECT_TRUE(form->IsModified());
    notifier->answers = {100};  // "&Speichern" before printing
    form->vtvQuoteItems->ExecutePopupmenuCommand(pmcqiPrintQuote);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_FALSE(printed[1].preview);
    EXPECT_EQ(printed[1].printColumns, form->vtvQuoteItems->GenerateColumnParams());
    EXPECT_FALSE(printed[1].printColumns.isEmpty());
    EXPECT_TRUE(form->LastSave().ok) << notifier->texts().join(u'\n').toStdString();
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Angebot speichern"));
    EXPECT_TRUE(form->btnLock->isChecked());
    EXPECT_EQ(quoteValue(kQdQuote5, QStringLiteral("date_printed")).left(10), QStringLiteral("2026-06-10"));
    EXPECT_EQ(quoteValue(kQdQuote5, QStringLiteral("isreadonly")), QStringLiteral("1"));
    EXPECT_FALSE(form->IsModified());
    KLPrintQuoteReportHook().set({});
}

// "Projektstruktur erzeugen": a main project with one sub-project per item,
// opened for editing and broadcast.
TEST_F(QuoteDialogUi, ConvertToProject)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    addItem(QStringLiteral("Boden"), 1, 10);
    addItem(QStringLiteral("Füllung"), 1, 20);
    form->btnSave->click();
    ASSERT_TRUE(form->LastSave().ok);
    ASSERT_TRUE(form->btnConvertToProject->isEnabled());
    const int before = count(QStringLiteral("select count(*) from projects"));
    broadcasts.clear();
    form->btnConvertToProject->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects")), before + 3);
    const QString main = firstValue(QStringLiteral("select project_nr from projects where project_nr = parent_project_nr "
                                                   "and client_nr = :c"),
                                    {{QStringLiteral("c"), kQdKorn}});
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where parent_project_nr = :m and project_nr <> :m"),
                    {{QStringLiteral("m"), main}}),
              2);
    EXPECT_EQ(broadcasts.size(), 3) << broadcasts.join(u'\n').toStdString();
}

// An item write the server refuses: no quote row, the series as it was,
// the dialog open with its number, its item and the modified mark; once the
// fault is gone the same dialog saves.
TEST_F(QuoteDialogUi, RefusedItemWriteKeepsEverything)
{
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_quoteitems"), QStringLiteral("quoteitems"),
                                   QStringLiteral("insert"), QString()};
    ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, true).isEmpty());
    ASSERT_NE(open(QString(), kQdKorn), nullptr);
    addItem(QStringLiteral("Obstkuchen"), 4, 12.5);
    form->btnOk->click();
    EXPECT_FALSE(form->LastSave().ok);
    EXPECT_TRUE(form->LastSave().itemsFailed);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) from quotes where quote_nr = :k"), {{QStringLiteral("k"), openedKey}}),
              0);
    EXPECT_EQ(storedCounter(), 7);
    EXPECT_EQ(form->edQuoteNumber->text(), QStringLiteral("A-007"));
    EXPECT_EQ(form->vtvQuoteItems->Count(), 1);
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(form->dialogheader->Titel().endsWith(QStringLiteral(" (*)")));

    ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, false).isEmpty());
    form->btnSave->click();
    ASSERT_TRUE(form->LastSave().ok) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(quoteValue(openedKey, QStringLiteral("quotenumber")), QStringLiteral("A-007"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from quoteitems where quote_nr = :k"),
                    {{QStringLiteral("k"), openedKey}}),
              1);
    EXPECT_EQ(storedCounter(), 8);
}

// A new quote for a client without address asks for one; no: nothing opens.
TEST_F(QuoteDialogUi, ClientWithoutAddressAsks)
{
    notifier->answers = {mrNo};
    EXPECT_EQ(open(QString(), kQdLeer), nullptr);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Kundenanschrift"));
}

// The assignment closes under its caption and opens so again for the user.
TEST_F(QuoteDialogUi, TheAssignmentClosesUnderItsCaptionAndStaysSo)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    EXPECT_TRUE(form->cbClient->isVisible());
    EXPECT_EQ(form->paZuordnung->CaptionButton()->text(), QStringLiteral("Zuordnung"));
    form->paZuordnung->CaptionButton()->click();
    EXPECT_FALSE(form->cbClient->isVisible());
    EXPECT_TRUE(form->paZuordnung->CaptionButton()->isVisible());
    form->reject();
    ASSERT_NE(open(kQdQuote3), nullptr);
    EXPECT_TRUE(form->paZuordnung->Collapsed());
    EXPECT_FALSE(form->cbClient->isVisible());
    test::keyClick(form->paZuordnung->CaptionButton(), Qt::Key_Space);
    EXPECT_TRUE(form->cbClient->isVisible());
    form->reject();
    ASSERT_NE(open(kQdQuote5), nullptr);
    EXPECT_FALSE(form->paZuordnung->Collapsed());
}

// The delivery terms offer what the user typed last, first, and the
// button beside them edits that list.
TEST_F(QuoteDialogUi, DeliveryTermsOfferTheLastTypedAndTheirListIsEdited)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    EXPECT_EQ(form->cbDeliveryTerms->Remembered(),
              (QStringList{QStringLiteral("4 Wochen nach Auftragseingang"), QStringLiteral("siehe Bemerkung")}));
    QLineEdit *edit = form->cbDeliveryTerms->lineEdit();
    edit->setFocus();
    edit->selectAll();
    for (const QChar ch : QStringLiteral("ab Lager"))
        test::keyClick(edit, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
    test::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form->cbDeliveryTerms->Remembered().value(0), QStringLiteral("ab Lager"));
    form->reject();
    ASSERT_NE(open(kQdQuote3), nullptr);
    QStringList offered;
    for (int i = 0; i < form->cbDeliveryTerms->count(); ++i)
        offered << form->cbDeliveryTerms->itemText(i);
    EXPECT_EQ(offered.value(0), QStringLiteral("ab Lager"));
    ASSERT_TRUE(form->btnEditTermsOfPayment->isVisible());
    whenModal([](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Lieferbedingungen"));
        child<QPlainTextEdit>(dialog, "Memo")->setPlainText(QStringLiteral("sofort\n6 Wochen"));
        click(dialog, "btnOk");
    });
    form->btnEditTermsOfPayment->click();
    EXPECT_EQ(form->cbDeliveryTerms->Remembered(), (QStringList{QStringLiteral("sofort"), QStringLiteral("6 Wochen")}));
}

// Both texts of the quote start their spelling when the dialog shows.
TEST_F(QuoteDialogUi, TheTextsStartTheirSpelling)
{
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    ASSERT_NE(open(kQdQuote5), nullptr);
    for (TqvKLRichViewEdit *text : {form->rvQuoteCommentBefore, form->rvQuoteComment}) {
        EXPECT_TRUE(text->SpellCheckerIsInitialized()) << text->objectName().toStdString();
        EXPECT_TRUE(text->LiveSpellingActive()) << text->objectName().toStdString();
    }
}

// Without a quote template in the report folder the opener says where one
// is to lie, and the dialog opens all the same.
TEST_F(QuoteDialogUi, WithoutATemplateTheOpenerNamesTheReportFolderAndWithOneSaysNothing)
{
    QTemporaryDir reports;
    sys->ReportPath = reports.path();
    sys->ReportPathNotFound = false;
    KLReadReportTemplates(reports.path());
    ASSERT_NE(open(kQdQuote5), nullptr);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Druckvorlage gefunden"));
    EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("Es wurde keine Druckvorlage gefunden.")));
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("(KL_QUOTE.fr3)")));
    EXPECT_TRUE(notifier->messages[0].text.contains(reports.path())) << notifier->messages[0].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    form->reject();
    // a quote template in the folder: nothing to say
    QFile file(reports.filePath(QStringLiteral("KL_QUOTE.klr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    KLReadReportTemplates(reports.path());
    notifier->messages.clear();
    notifier->answers = {102};   // a question on closing: discard
    ASSERT_NE(open(kQdQuote3), nullptr);
    for (const TNotification &n : notifier->messages)
        EXPECT_NE(n.caption, QStringLiteral("Keine Druckvorlage gefunden"));
}

// F1 opens the help page of the page shown.
TEST_F(QuoteDialogUi, HelpOpensThePageOfThePageShown)
{
    auto help = std::make_shared<TKLHelpSystem>();
    help->HelpFile = QStringLiteral("zeit.chm");
    const auto savedHelp = KLSetHelpSystem(help);
    QStringList topics;
    const THelpViewer savedViewer = SetHelpViewer([&topics](const QString &, const QString &, int, const QString &t) {
        topics << t;
        return 0;
    });
    ASSERT_NE(open(kQdQuote5), nullptr);
    ASSERT_TRUE(form->btnHelp->isVisible());
    for (int page : {0, 1, 2, 3}) {
        form->pcItems->setCurrentIndex(page);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &f1);
        QKeyEvent f1up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &f1up);
    }
    topics.removeDuplicates();
    EXPECT_EQ(topics, (QStringList{QStringLiteral("quote_edit.htm"), QStringLiteral("quote_edit_text_before.htm"),
                                   QStringLiteral("quote_edit_text_after.htm"),
                                   QStringLiteral("quote_edit_userdefined_fields.htm")}));
    SetHelpViewer(savedViewer);
    KLSetHelpSystem(savedHelp);
}

// The columns the list shows are stored with the quote, so that the quote
// list prints them as the dialog does.
TEST_F(QuoteDialogUi, TheShownColumnsAreStoredForThePrint)
{
    ASSERT_NE(open(kQdQuote5), nullptr);
    EXPECT_FALSE(form->IsModified());
    form->vtvQuoteItems->setColumnHidden(qicDiscountPercent, true);
    addItem(QStringLiteral("Sahnetorte"), 1, 30);
    form->btnSave->click();
    ASSERT_TRUE(form->LastSave().ok) << notifier->texts().join(u'\n').toStdString();
    const QString stored = quoteValue(kQdQuote5, QStringLiteral("printcolumns"));
    EXPECT_TRUE(stored.contains(QStringLiteral("memDiscountCol_Visible=false"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("memItemTextCol_Visible=true"))) << stored.toStdString();
    TQuoteRec rec;
    rec.printcolumns = stored;
    EXPECT_EQ(KLQuotePrintColumns(rec), form->vtvQuoteItems->GenerateColumnParams());
}

} // namespace
} // namespace kl::test
