// The payment reminder dialog's rules without a database: typed fees, the
// state of the controls, the print date after an output, the start of
// "Erinnerung senden beim Schließen", the values going into the reminder, the
// three-way questions through the notifier and the hooks of the reminder
// letter and the invoice dialog.

#include "invoicereminderedit.h"

#include "kl_testsupport.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Runs tables of typed cases through the free functions behind the reminder dialog and compares
// each result field by field, without opening a window. Amounts are integers in ten-thousandths,
// so 75'000 is 7,50, and a date of 0 means that there is no date. The dates are fixed and handed
// in as arguments, so these rules never read the clock here. The last two tests swap in a
// recording notifier and their own hooks, and the hooks have to be put back before the test ends.
TDateTime day(int y, int m, int d) { return TDateTime::fromQDate(QDate(y, m, d)); }

TEST(InvoiceReminderEdit, ATypedFeeIsReadAsAnAmountOrKeepsTheFeeBefore)
{
    struct Case {
        const char *typed;
        Currency fee;
    };
    // The fee that must survive unreadable input. "zehn", "7,5x" and the negative "-3,00" all give
    // back these 5,00, while an empty text is a real entry and gives 0.
    const Currency before = 50'000;
    // Thousands points, blanks around the text and a euro sign are accepted. More than four
    // decimals are rounded, not cut: 3,14159 becomes 31'416, where cutting would give 31'415.
    const QList<Case> cases = {
        {"7,50", 75'000},     {"1.234,56", 12'345'600}, {" 12,5 € ", 125'000}, {"3,14159", 31'416},
        {"", 0},              {"zehn", before},         {"7,5x", before},       {"-3,00", before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(KLInvoiceReminderFeeFromText(QString::fromUtf8(c.typed), before), c.fee);
    }
    // The way back always shows two decimals, even for 0, and puts in the thousands point that
    // typing may leave out.
    EXPECT_EQ(KLInvoiceReminderAmountText(12'345'600), QStringLiteral("1.234,56"));
    EXPECT_EQ(KLInvoiceReminderAmountText(75'000), QStringLiteral("7,50"));
    EXPECT_EQ(KLInvoiceReminderAmountText(0), QStringLiteral("0,00"));
}

TEST(InvoiceReminderEdit, TheControlsFollowInvoiceDatesAndChanges)
{
    const QString invoice = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
    const QString client = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
    const TDateTime today = day(2026, 6, 10);
    using L = TKLInvoiceReminderDueLook;
    // The cases below are filled by position, so a field added or moved here shifts the values in
    // every row. Several neighbours are bool, and the compiler would not notice a swap.
    struct Case {
        const char *what;
        QString invoice;
        TDateTime due, sent;
        bool changed, followUpChanged, headerInfo;
        // expected
        bool ok, followUp, preview, clientEdit, glyph;
        L look;
        const char *cancel;
    };
    // OK needs a change and an invoice. Without a due date the follow-up reminder is off and the
    // date looks mandatory. Overdue needs a print date and a due date of today or earlier, so the
    // reminder that was never sent keeps the plain look although it was due on 1 June. The glyph
    // shows when there is an invoice whose details the header does not already show.
    const QList<Case> cases = {
        {"a new reminder due in 14 days, printed today", invoice, day(2026, 6, 24), today, true, false, false, true,
         true, true, true, true, L::Window, "Abbruch"},
        {"no due date", invoice, 0, today, true, false, false, true, false, true, true, true, L::Mandatory, "Abbruch"},
        {"sent and due today", invoice, today, today, false, false, true, false, true, true, true, false, L::Overdue,
         "Schließen"},
        {"sent and overdue", invoice, day(2026, 6, 1), day(2026, 5, 20), false, false, true, false, true, true, true,
         false, L::Overdue, "Schließen"},
        {"overdue but never sent", invoice, day(2026, 6, 1), 0, false, false, true, false, true, true, true, false,
         L::Window, "Schließen"},
        {"only the follow-up reminder changed", invoice, day(2026, 6, 24), 0, false, true, true, true, true, true, true,
         false, L::Window, "Abbruch"},
        {"no invoice chosen", QString(), day(2026, 6, 24), 0, true, false, false, false, true, false, false, false,
         L::Window, "Abbruch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLInvoiceReminderEditInput in;
        in.invoice_nr = c.invoice;
        // The client goes away together with the invoice, so the case without an invoice also
        // checks that editing the client is off.
        in.client_nr = c.invoice.isEmpty() ? QString() : client;
        in.date_due = c.due;
        in.date_sent = c.sent;
        in.today = today;
        in.changed = c.changed;
        in.followUpChanged = c.followUpChanged;
        in.headerShowsInfo = c.headerInfo;
        const TKLInvoiceReminderEditState s = KLInvoiceReminderEditControls(in);
        EXPECT_EQ(s.okEnabled, c.ok);
        // Saving has no expected column of its own: it must be enabled exactly when OK is. Editing
        // the invoice follows the preview in the same way.
        EXPECT_EQ(s.saveEnabled, c.ok);
        EXPECT_EQ(s.followUpEnabled, c.followUp);
        EXPECT_EQ(s.previewEnabled, c.preview);
        EXPECT_EQ(s.editInvoiceEnabled, c.preview);
        EXPECT_EQ(s.clientEditEnabled, c.clientEdit);
        EXPECT_EQ(s.headerGlyph, c.glyph);
        EXPECT_EQ(s.dueLook, c.look);
        // Either kind of change counts as modified, even where OK stays off. The case without an
        // invoice is modified and still cannot be saved, so its button reads "Abbruch" and not
        // "Schließen".
        EXPECT_EQ(s.modified, c.changed || c.followUpChanged);
        EXPECT_EQ(s.cancelCaption, QString::fromUtf8(c.cancel));
    }
}

TEST(InvoiceReminderEdit, AnOutputSetsThePrintDateAndAPrintSaves)
{
    using O = TKLInvoiceReminderOutput;
    const TDateTime today = day(2026, 6, 10);
    const TDateTime earlier = day(2026, 6, 1);
    struct Case {
        const char *what;
        O output;
        TDateTime sent;
        TDateTime after;
        bool save;
    };
    // A preview fills in a missing print date but keeps an existing one, and it does not save.
    // Print, PDF and e-mail overwrite an earlier date with today and ask for a save. The designer
    // leaves even an empty date empty.
    const QList<Case> cases = {
        {"a preview without print date", O::Preview, 0, today, false},
        {"a preview of a sent reminder", O::Preview, earlier, earlier, false},
        {"a print", O::Print, earlier, today, true},
        {"a PDF export", O::PdfExport, 0, today, true},
        {"an e-mail", O::Email, earlier, today, true},
        {"the designer", O::Design, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Passes noon of the day, today + 0.5, while the expected value is the whole day. A result
        // that kept the time of day would be off by 0.5 and fail.
        const TKLInvoiceReminderAfterOutput a = KLInvoiceReminderAfterOutput(c.output, c.sent, TDateTime(today + 0.5));
        EXPECT_EQ(double(a.date_sent), double(c.after));
        EXPECT_EQ(a.save, c.save);
    }
    // the box starts ticked only as last chosen and for a reminder without print date
    EXPECT_TRUE(KLInvoiceReminderPrintOnCloseAtStart(true, 0));
    // A reminder that already has a print date starts with the box unticked even if it was ticked
    // last time.
    EXPECT_FALSE(KLInvoiceReminderPrintOnCloseAtStart(true, today));
    EXPECT_FALSE(KLInvoiceReminderPrintOnCloseAtStart(false, 0));
}

TEST(InvoiceReminderEdit, TheValuesGoIntoTheReminderTrimmedAndWithinTheLevels)
{
    TKLInvoiceReminderData r;
    TKLInvoiceReminderEditValues v;
    v.invoice_nr = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
    // Only the end is trimmed. The two leading blanks and the inner line break stay, while the
    // blank after "bleibt" and the following line with just a blank and a tab are removed.
    v.comment = QStringLiteral("  Zweite Zeile\r\nbleibt \r\n \t\r\n");
    // Levels run from 0 to 3, one for each of the four captions checked below, so 7 is pulled down
    // to 3, "Letzte Mahnung".
    v.reminderlevel = 7;
    // This is 1,2345, with more decimals than the dialog shows. The stored value must still be
    // 12'345, so applying the values does not round the fee to cents.
    v.reminderfee = 12'345;
    v.templatename = QStringLiteral("KL_MAHNUNG");
    v.date_due = day(2026, 6, 24);
    KLInvoiceReminderApplyValues(r, v);
    EXPECT_EQ(r.comment, QStringLiteral("  Zweite Zeile\r\nbleibt"));
    EXPECT_EQ(r.reminderlevel, 3);
    EXPECT_EQ(r.reminderfee.value, 12'345);
    EXPECT_EQ(r.templatename, QStringLiteral("KL_MAHNUNG"));
    // Reads the reminder back into dialog values. They must match what was stored, not what was
    // typed, hence level 3 and the trimmed comment.
    const TKLInvoiceReminderEditValues back = KLInvoiceReminderValuesOf(r);
    EXPECT_EQ(back.comment, r.comment);
    EXPECT_EQ(back.reminderlevel, 3);
    EXPECT_EQ(double(back.date_due), double(v.date_due));
    EXPECT_EQ(KLInvoiceReminderLevelCaptions(),
              (QStringList{QStringLiteral("Zahlungserinnerung"), QStringLiteral("1.Mahnung"),
                           QStringLiteral("2.Mahnung"), QStringLiteral("Letzte Mahnung")}));
}

TEST(InvoiceReminderEdit, TheThreeWayQuestionsGoThroughTheNotifier)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    // The answers are used up in order, one per question: three for closing, then three for the
    // output. 100, 101 and 102 stand for the first, second and third button in the order of the
    // captions checked below.
    notifier->answers = {100, 101, 102, 100, 101, 102};
    EXPECT_EQ(KLInvoiceReminderAskOnClose(nullptr), TKLInvoiceReminderCloseAnswer::Save);
    EXPECT_EQ(KLInvoiceReminderAskOnClose(nullptr), TKLInvoiceReminderCloseAnswer::Back);
    EXPECT_EQ(KLInvoiceReminderAskOnClose(nullptr), TKLInvoiceReminderCloseAnswer::Discard);
    EXPECT_EQ(KLInvoiceReminderAskBeforeOutput(nullptr), TKLInvoiceReminderOutputAnswer::Save);
    EXPECT_EQ(KLInvoiceReminderAskBeforeOutput(nullptr), TKLInvoiceReminderOutputAnswer::Back);
    EXPECT_EQ(KLInvoiceReminderAskBeforeOutput(nullptr), TKLInvoiceReminderOutputAnswer::DontSave);
    // Stops here if a question is missing, because the lines below index into the list. Messages 0
    // to 2 are the questions on closing, and message 3 is the first one before an output.
    ASSERT_EQ(notifier->messages.size(), 6);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zahlungserinnerung speichern"));
    EXPECT_EQ(notifier->messages[0].buttonCaptions,
              (QStringList{QStringLiteral("&Speichern und schließen"), QStringLiteral("Zurück"),
                           QStringLiteral("Änderungen &verwerfen und schließen")}));
    EXPECT_TRUE(notifier->messages[3].text.startsWith(
        QStringLiteral("Um die Zahlungserinnerungsvorschau ansehen zu können, müssen Sie erst")));
    EXPECT_EQ(notifier->messages[3].buttonCaptions,
              (QStringList{QStringLiteral("&Speichern"), QStringLiteral("Zurück"), QStringLiteral("&Nicht speichern")}));
    // Escape (no button) is "Zurück"
    notifier->answers = {mrCancel};
    // Closing the question without a button must neither save nor discard, so it has to end up as
    // going back to the dialog.
    EXPECT_EQ(KLInvoiceReminderAskOnClose(nullptr), TKLInvoiceReminderCloseAnswer::Back);
}

TEST(InvoiceReminderEdit, TheLetterAndTheInvoiceDialogGoThroughTheirHooks)
{
    const QString key = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
    // nothing installed: no output, no invoice dialog
    EXPECT_FALSE(PrintInvoiceReminderReport(
        nullptr, KLInvoiceReminderPrintRequestFor(key, TKLInvoiceReminderOutput::Preview, QStringLiteral("KL_REMINDER"))));
    EXPECT_FALSE(KLInvoiceReminderOpenInvoice(nullptr, QStringLiteral("{7D000000-0000-4000-8000-000000000001}")));

    QList<TKLInvoiceReminderPrintRequest> asked;
    bool answer = true;
    // Setting a hook returns the one that was installed, which is kept to be restored. The lambda
    // refers to the local variables asked and answer, so it must not stay installed after this
    // test.
    const TKLInvoiceReminderReport before = KLPrintInvoiceReminderReportHook().set(
        [&](void *, const TKLInvoiceReminderPrintRequest &r) {
            asked << r;
            return answer;
        });
    EXPECT_TRUE(PrintInvoiceReminderReport(
        nullptr, KLInvoiceReminderPrintRequestFor(key, TKLInvoiceReminderOutput::PdfExport, QStringLiteral("KL_MAHNUNG"))));
    // With the hook now refusing, the call must return false. The two calls together show that the
    // caller gets the hook's own answer and not just whether a hook exists.
    answer = false;
    EXPECT_FALSE(PrintInvoiceReminderReport(
        nullptr, KLInvoiceReminderPrintRequestFor(key, TKLInvoiceReminderOutput::Design, QStringLiteral("KL_REMINDER"))));
    // Restored before the ASSERT below: a failing ASSERT leaves the function at once, and the hook
    // would then keep references to variables that are gone.
    KLPrintInvoiceReminderReportHook().set(before);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].invoicereminder_nr, key);
    EXPECT_EQ(asked[0].templatename, QStringLiteral("KL_MAHNUNG"));
    EXPECT_TRUE(asked[0].pdfExport);
    // Exactly one kind of output may be set in a request. The PDF export also offers the document
    // store, and the designer further down does not.
    EXPECT_FALSE(asked[0].preview || asked[0].email || asked[0].design);
    EXPECT_TRUE(asked[0].offerDocumentStore);
    EXPECT_TRUE(asked[1].design);
    EXPECT_FALSE(asked[1].offerDocumentStore);

    QString opened;
    // The hook receives the invoice key by reference and could change it. Here it only copies the
    // key, to show that it arrives unchanged.
    const TKLInvoiceEditOpener was = KLInvoiceReminderInvoiceEditHook().set([&](void *, QString &invoice) {
        opened = invoice;
        return true;
    });
    EXPECT_TRUE(KLInvoiceReminderOpenInvoice(nullptr, QStringLiteral("{7D000000-0000-4000-8000-000000000002}")));
    KLInvoiceReminderInvoiceEditHook().set(was);
    EXPECT_EQ(opened, QStringLiteral("{7D000000-0000-4000-8000-000000000002}"));
}

} // namespace
} // namespace kl::test
