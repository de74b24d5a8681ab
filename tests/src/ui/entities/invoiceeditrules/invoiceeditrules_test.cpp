// The invoice dialog's rules without a database: the invoice type against
// the XRechnung type, the chain fields by type, the control state, the
// header title and the rules the save applies to the record.

#include "invoiceeditrules.h"

#include "conversions.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

const QString kSelf = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
const QString kBase = QStringLiteral("{7A000000-0000-4000-8000-000000000002}");
const QString kClient = QStringLiteral("{7A000000-0000-4000-8000-000000000003}");

TKLCurrency money(double amount) { return TKLCurrency{CurrencyFromDouble(amount)}; }

// Choosing a type: type 3 forces "Schlussrechnung"; "Teilrechnung" turns
// types 0 and 3 into 1 (after the first rule, so 3 stays 3).
TEST(InvoiceEditRules, TypeChosenAgainstXRechnungType)
{
    struct Case { int type, xtype, wantType, wantXtype; };
    for (const Case c : {Case{0, 1, 1, 1}, Case{3, 1, 3, 0}, Case{2, 1, 2, 1}, Case{0, 0, 0, 0}, Case{1, 0, 1, 0}}) {
        int type = c.type, xtype = c.xtype;
        KLInvoiceEditTypeChosen(type, xtype);
        EXPECT_EQ(type, c.wantType) << c.type << "/" << c.xtype;
        EXPECT_EQ(xtype, c.wantXtype) << c.type << "/" << c.xtype;
    }
}

// The XRechnung check's parameter for every type and XRechnung type; other
// output types are never checked.
TEST(InvoiceEditRules, XRechnungMismatch)
{
    struct Case { int output, type, xtype; const char *want; };
    for (const Case c : {Case{3, 3, 1, "Schlusssrechnung"}, Case{3, 1, 0, "Schlusssrechnung"},
                         Case{4, 2, 0, "Schlusssrechnung"}, Case{3, 0, 1, "Teilrechnung"}, Case{3, 0, 0, ""},
                         Case{3, 3, 0, ""}, Case{3, 1, 1, ""}, Case{4, 2, 1, ""}, Case{0, 3, 1, ""},
                         Case{1, 1, 0, ""}}) {
        TKLInvoiceData r;
        r.invoiceoutputtype = c.output;
        r.invoicetype = c.type;
        r.xrechnungtype = c.xtype;
        EXPECT_EQ(KLInvoiceEditXRechnungMismatch(r), QString::fromUtf8(c.want))
            << c.output << " " << c.type << " " << c.xtype;
    }
}

TEST(InvoiceEditRules, ChainFieldsByType)
{
    TKLInvoiceData r;
    r.invoice_nr = kSelf;
    r.invoicenumber = QStringLiteral("R-7");
    r.predecessor_orderpos = 4;
    r.invoicetype = 1;
    KLInvoiceEditApplyChain(r, kBase, QStringLiteral("R-1"), 3);
    EXPECT_EQ(r.predecessor_invoice_nr, kSelf);
    EXPECT_EQ(r.predecessor_invoicenumber, QStringLiteral("R-7"));
    EXPECT_EQ(r.predecessor_orderpos, 1);
    r.invoicetype = 2;
    KLInvoiceEditApplyChain(r, kBase, QStringLiteral("R-1"), 0);
    EXPECT_EQ(r.predecessor_invoice_nr, kBase);
    EXPECT_EQ(r.predecessor_invoicenumber, QStringLiteral("R-1"));
    EXPECT_EQ(r.predecessor_orderpos, 1);
    r.invoicetype = 0;
    r.predecessor_orderpos = 5;
    KLInvoiceEditApplyChain(r, kBase, QStringLiteral("R-1"), 3);
    EXPECT_TRUE(r.predecessor_invoice_nr.isEmpty());
    EXPECT_EQ(r.predecessor_orderpos, 5);
    // a locked invoice keeps its chain
    r.isreadonly = true;
    r.invoicetype = 2;
    KLInvoiceEditApplyChain(r, kBase, QStringLiteral("R-1"), 3);
    EXPECT_TRUE(r.predecessor_invoice_nr.isEmpty());
}

class InvoiceEditState : public ::testing::Test {
protected:
    InvoiceEditState()
    {
        in.rightEdit = true;
        in.rightReminder = true;
        in.moduleReminders = true;
        in.today = EncodeDate(2024, 3, 14);
        in.r.invoice_nr = kSelf;
        in.r.client_nr = kClient;
        in.r.contact_nr = kBase;
        in.r.invoicenumber = QStringLiteral("R-2024-007");
        in.r.invoicedate = EncodeDate(2024, 3, 14);
    }
    TKLInvoiceEditStateInput in;
};

// A final invoice in a chain with another final invoice: base and position
// disabled, "Art" grey, the type combo usable.
TEST(InvoiceEditRules, HelpTopicOfThePageShown)
{
    const struct {
        const char *page;
        bool neverSaved;
        const char *topic;
    } cases[] = {
        {"tsItems", false, "invoice_edit.htm"},
        {"tsItems", true, "invoice_new.htm"},
        {"tsTextBefore", true, "invoice_edit_text_before.htm"},
        {"tsTextAfter", false, "invoice_edit_text_after.htm"},
        {"tsUserdefined", true, "invoice_edit_userdefined_fields.htm"},
        {"tsNotes", false, "invoice_edit.htm"},
        {"tsERechnung", true, "invoice_new.htm"},
        {"", false, "invoice_edit.htm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLInvoiceEditHelpTopic(QString::fromLatin1(c.page), c.neverSaved), QString::fromLatin1(c.topic))
            << c.page << " " << c.neverSaved;
}

TEST_F(InvoiceEditState, ClosedChainKeepsTheTypeSelectable)
{
    in.r.invoicetype = 3;
    in.r.predecessor_invoice_nr = kBase;
    in.baseChosen = true;
    in.hasFinalPartial = true;
    const TKLInvoiceEditState s = KLInvoiceEditControlState(in);
    EXPECT_TRUE(s.predecessorVisible);
    EXPECT_FALSE(s.predecessorEnabled);
    EXPECT_FALSE(s.typeLabelEnabled);
    EXPECT_TRUE(s.typePanelEnabled);
    EXPECT_TRUE(s.getPrepaidEnabled);
    in.hasFinalPartial = false;
    EXPECT_TRUE(KLInvoiceEditControlState(in).predecessorEnabled);
    EXPECT_TRUE(KLInvoiceEditControlState(in).typeLabelEnabled);
}

// The panels by output type.
TEST_F(InvoiceEditState, PanelsByOutputType)
{
    struct Case { int output; bool xtype, version, reference; };
    for (const Case c : {Case{0, false, false, false}, Case{1, false, false, true}, Case{2, false, false, false},
                         Case{3, true, true, false}, Case{4, true, false, false}}) {
        in.r.invoiceoutputtype = c.output;
        const TKLInvoiceEditState s = KLInvoiceEditControlState(in);
        EXPECT_EQ(s.xrechnungTypeVisible, c.xtype) << c.output;
        EXPECT_EQ(s.xrechnungVersionVisible, c.version) << c.output;
        EXPECT_EQ(s.referenceVisible, c.reference) << c.output;
    }
}

// Locked: the main panel and the items are fixed, the head dates and the
// type stay editable, the notes too; without the right nothing is editable.
TEST_F(InvoiceEditState, LockAndRight)
{
    in.locked = true;
    TKLInvoiceEditState s = KLInvoiceEditControlState(in);
    EXPECT_FALSE(s.mainEnabled);
    EXPECT_TRUE(s.itemsReadOnly);
    EXPECT_TRUE(s.headDatesEnabled);
    EXPECT_TRUE(s.typePanelEnabled);
    EXPECT_FALSE(s.notesReadOnly);
    EXPECT_FALSE(s.reminderEnabled);
    EXPECT_EQ(s.lockHint, QStringLiteral("Rechnung ist schreibgeschützt"));
    in.rightEdit = false;
    s = KLInvoiceEditControlState(in);
    EXPECT_FALSE(s.lockEnabled);
    EXPECT_FALSE(s.headDatesEnabled);
    EXPECT_FALSE(s.typePanelEnabled);
    EXPECT_TRUE(s.notesReadOnly);
    EXPECT_FALSE(s.okEnabled);
}

// The buttons: OK and save need a change, the right, a number and a date
// (a template only a subject); paid and overdue states by amounts and dates.
TEST_F(InvoiceEditState, ButtonsAndColours)
{
    EXPECT_FALSE(KLInvoiceEditControlState(in).okEnabled);
    in.modified = true;
    TKLInvoiceEditState s = KLInvoiceEditControlState(in);
    EXPECT_TRUE(s.okEnabled);
    EXPECT_TRUE(s.saveEnabled);
    in.r.invoicenumber = QStringLiteral("  ");
    s = KLInvoiceEditControlState(in);
    EXPECT_FALSE(s.okEnabled);
    EXPECT_TRUE(s.numberMissing);
    in.isTemplate = true;
    in.r.invoicename = QStringLiteral("Wartung");
    s = KLInvoiceEditControlState(in);
    EXPECT_TRUE(s.okEnabled);
    EXPECT_FALSE(s.numberMissing);
    EXPECT_FALSE(s.zuordnungVisible);
    EXPECT_FALSE(s.lockVisible);
    EXPECT_FALSE(s.reminderVisible);
    in.isTemplate = false;

    in.itemsTotal = money(119.0);
    in.r.payment_received = money(50.0);
    in.r.date_due = EncodeDate(2024, 3, 14);
    in.r.date_printed = EncodeDate(2024, 3, 1);
    s = KLInvoiceEditControlState(in);
    EXPECT_TRUE(s.receivedShort);
    EXPECT_TRUE(s.markAsPaidEnabled);
    EXPECT_TRUE(s.dueOverdue);
    EXPECT_TRUE(s.sendReminderEnabled);
    in.r.payment_received = money(118.995);
    s = KLInvoiceEditControlState(in);
    EXPECT_FALSE(s.receivedShort);
    EXPECT_FALSE(s.markAsPaidEnabled);
    in.r.date_payed = EncodeDate(2024, 3, 10);
    EXPECT_FALSE(KLInvoiceEditControlState(in).dueOverdue);
}

TEST(InvoiceEditRules, Title)
{
    const QString t = QStringLiteral("Rechnung bearbeiten");
    EXPECT_EQ(KLInvoiceEditTitle(t, false, false), t);
    EXPECT_EQ(KLInvoiceEditTitle(t, true, true), t + QStringLiteral(" - (Rechnung ist schreibgeschützt) (*)"));
    EXPECT_EQ(KLInvoiceEditTitle(KLInvoiceEditTitle(t, true, true), false, true), t + QStringLiteral(" (*)"));
}

// The save's rules: a first print or else a first paid date locks; a
// received amount covering the total (within 0.009) dates the payment today
// without locking; a locked invoice as loaded is left as it is.
TEST(InvoiceEditRules, SaveRulesLockAndPaidDate)
{
    const TDateTime today = EncodeDate(2024, 3, 14);
    TKLInvoiceData stored;
    TKLInvoiceData r;
    r.payment_received = money(119.0);
    KLInvoiceEditApplySaveRules(r, stored, money(119.004), today);
    EXPECT_EQ(r.date_payed.toQDate(), QDate(2024, 3, 14));
    EXPECT_FALSE(r.isreadonly);

    r = {};
    r.payment_received = money(118.98);
    KLInvoiceEditApplySaveRules(r, stored, money(119.0), today);
    EXPECT_EQ(r.date_payed.days(), 0.0);

    r = {};
    r.date_printed = today;
    KLInvoiceEditApplySaveRules(r, stored, money(0), today);
    EXPECT_TRUE(r.isreadonly);

    r = {};
    r.date_payed = today;
    KLInvoiceEditApplySaveRules(r, stored, money(0), today);
    EXPECT_TRUE(r.isreadonly);

    stored.isreadonly = true;
    r = {};
    r.date_printed = today;
    KLInvoiceEditApplySaveRules(r, stored, money(0), today);
    EXPECT_FALSE(r.isreadonly);
}

TEST(InvoiceEditRules, SubjectFromItem)
{
    EXPECT_EQ(KLInvoiceEditSubjectFromItem(QStringLiteral("Wartung\\r Heizung ")), QStringLiteral("Wartung Heizung"));
}

} // namespace
} // namespace kl
