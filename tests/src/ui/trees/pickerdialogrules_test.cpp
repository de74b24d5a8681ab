// The picker dialogs' rules without widgets: invoice search filters, number
// texts, template filter, client filter, "Neu" buttons, owner, chosen client,
// count line.

#include "kl_pickerdialogrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Two different clients, so a result shows which argument it came from.
const QString kClientA = QStringLiteral("{0A000000-0000-4000-8000-000000000001}");
const QString kClientB = QStringLiteral("{0B000000-0000-4000-8000-000000000002}");
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");   // the none key

} // namespace

// A typed text ends up in exactly one of the two filters, or in neither when it is blank; both
// fields are checked so that a number cannot also filter as text.
TEST(PickerDialogRules, InvoiceSearchFiltersByNumberOrText)
{
    struct Case {
        const char *typed;
        QString number;
        QString text;
    };
    // Outer blanks are cut from a number: " 42 " filters as "42". One letter moves the whole input
    // to the text filter, while "12,5" and "-3" still count as numbers.
    const Case cases[] = {
        {"2024017", QStringLiteral("2024017"), QString()},
        {"12a", QString(), QStringLiteral("12a")},
        {" 42 ", QStringLiteral("42"), QString()},
        {"12,5", QStringLiteral("12,5"), QString()},
        {"-3", QStringLiteral("-3"), QString()},
        {"R-2024", QString(), QStringLiteral("R-2024")},
        {"O'Hara 100%", QString(), QStringLiteral("O'Hara 100%")},
        {"", QString(), QString()},
        {"   ", QString(), QString()},
    };
    for (const Case &c : cases) {
        const TKLInvoiceSearchFilters f = KLInvoiceSearchFilters(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.invoiceNumber, c.number) << c.typed;
        EXPECT_EQ(f.text, c.text) << c.typed;
    }
}

TEST(PickerDialogRules, NumericTextFollowsTheGermanSettings)
{
    // The comma is the decimal sign. Blanks around a number are accepted (" 8 "), a blank inside
    // it is not ("1 2"), and an empty text is no number.
    const std::pair<const char *, bool> cases[] = {
        {"2024017", true}, {"0", true}, {"12,5", true}, {"-7", true}, {" 8 ", true},
        {"12a", false}, {"", false}, {"#12", false}, {"1 2", false}, {"zwölf", false},
    };
    // The texts are decoded from UTF-8 because "zwölf" goes beyond ASCII.
    for (const auto &[text, numeric] : cases)
        EXPECT_EQ(KLIsNumericText(QString::fromUtf8(text)), numeric) << text;
}

TEST(PickerDialogRules, TemplateFilterFromTheOptions)
{
    // Over 0 to 3 only the bit worth 2 decides: 1 gives the same filter as 0, and 3 the same as 2.
    EXPECT_EQ(KLInvoicePickerTemplateFilter(0), klftNoTemplates);
    EXPECT_EQ(KLInvoicePickerTemplateFilter(1), klftNoTemplates);
    EXPECT_EQ(KLInvoicePickerTemplateFilter(2), klftOnlytemplates);
    EXPECT_EQ(KLInvoicePickerTemplateFilter(3), klftOnlytemplates);
}

// The filter shows when the module flag is on and either doctFilterByClient is set or a real
// client is given; the none key counts as no client.
TEST(PickerDialogRules, ContactClientFilterShowsAndEnables)
{
    struct Case {
        TKLPickerContactDisplayOptions options;
        QString client;
        // Overrules the rest: the last row has both the option and a client, yet stays hidden.
        bool module;
        bool visible;
    };
    const Case cases[] = {
        {{doctFilterByClient}, QString(), true, true},
        {{}, kClientA, true, true},
        {{}, QString(), true, false},
        {{}, kNone, true, false},
        {{doctShowClientname}, kNone, true, false},
        {{doctFilterByClient}, kClientA, false, false},
    };
    // The rows have no names, so a failure prints the index counted from 0; 3 is the none key
    // without options.
    int row = 0;
    for (const Case &c : cases)
        EXPECT_EQ(KLContactPickerClientFilterVisible(c.options, c.client, c.module), c.visible) << row++;

    // Enabling is stricter than showing: a client alone shows the filter, but only
    // doctFilterByClient together with a true second argument enables it.
    EXPECT_TRUE(KLContactPickerClientFilterEnabled({doctFilterByClient}, true));
    EXPECT_FALSE(KLContactPickerClientFilterEnabled({doctFilterByClient}, false));
    EXPECT_FALSE(KLContactPickerClientFilterEnabled({doctShowClientname}, true));
}

TEST(PickerDialogRules, NewButtonOnlyWithTheRightInTheDesktopProgram)
{
    const QString desktop = KLDesktopProgramName();
    // Must hold for the last check below: were the desktop name empty, an empty program name would
    // match it.
    EXPECT_FALSE(desktop.isEmpty());
    EXPECT_TRUE(KLPickerNewButtonVisible(true, desktop));
    // The program name is compared without regard to case.
    EXPECT_TRUE(KLPickerNewButtonVisible(true, desktop.toUpper()));
    EXPECT_FALSE(KLPickerNewButtonVisible(false, desktop));
    EXPECT_FALSE(KLPickerNewButtonVisible(true, QStringLiteral("trees_tests")));
    EXPECT_FALSE(KLPickerNewButtonVisible(true, QString()));
}

TEST(PickerDialogRules, TaskPickerFromTheTimePanelHasNoOwner)
{
    EXPECT_FALSE(KLTodoPickerTakesOwner(QStringLiteral("TfrmTimepanel")));
    // Begins like the name above except for the case of one letter, so a match on the beginning
    // that ignores case would fail here.
    EXPECT_TRUE(KLTodoPickerTakesOwner(QStringLiteral("TfrmTimePanelWide")));
    EXPECT_TRUE(KLTodoPickerTakesOwner(QStringLiteral("QDialog")));
    // An unknown form, given as an empty name, keeps the owner.
    EXPECT_TRUE(KLTodoPickerTakesOwner(QString()));
}

TEST(PickerDialogRules, ChosenContactBringsItsOwnClient)
{
    // The first client wins whenever it is a real key, even against a different second one; the
    // second steps in only when the first is empty or the none key.
    EXPECT_EQ(KLContactPickerChosenClient(kClientB, kClientA), kClientB);
    EXPECT_EQ(KLContactPickerChosenClient(kClientB, QString()), kClientB);
    EXPECT_EQ(KLContactPickerChosenClient(QString(), kClientA), kClientA);
    EXPECT_EQ(KLContactPickerChosenClient(kNone, kClientA), kClientA);
}

TEST(PickerDialogRules, CountLineAndTexts)
{
    EXPECT_EQ(KLPickerDialogCountText(klpdWorkgroup, 3), QStringLiteral("Gefundene Arbeitsgruppen: 3"));
    // The noun stays plural for a count of 1.
    EXPECT_EQ(KLPickerDialogCountText(klpdContact, 1), QStringLiteral("Gefundene Kontakte: 1"));
    EXPECT_EQ(KLPickerDialogCountText(klpdTodo, 12), QStringLiteral("Gefundene Aufgaben: 12"));
    EXPECT_EQ(KLPickerDialogCountText(klpdInvoice, 0), QStringLiteral("Gefundene Rechnungen: 0"));
    EXPECT_EQ(KLPickerDialogCountText(klpdTextphrase, 2), QStringLiteral("Gefundene Textbausteine: 2"));
    // The database tests read stored filters under these section names, so renaming one would cut
    // users off from the values saved before.
    EXPECT_EQ(KLPickerDialogSection(klpdTextphrase), QStringLiteral("dialog_FrmQVKLPickerTextphrase"));
    EXPECT_EQ(KLPickerDialogTexts(klpdTextphrase).newHint, QStringLiteral("Neuen Textbaustein anlegen"));
    // A text exists for a count of 0 too, as with the invoices above, but the line is hidden then.
    EXPECT_FALSE(KLPickerDialogCountVisible(0));
    EXPECT_TRUE(KLPickerDialogCountVisible(1));
    EXPECT_EQ(KLPickerDialogSection(klpdTodo), QStringLiteral("dialog_FrmQVKLPickerTodo"));
    EXPECT_EQ(KLPickerDialogSection(klpdInvoice), QStringLiteral("dialog_FrmQVKLPickerInvoice"));
    EXPECT_EQ(KLPickerDialogTexts(klpdContact).newCaption, QStringLiteral("Neu"));
    // In Qt the & marks the N as the shortcut letter; the contact dialog's caption has none, so
    // the two texts are not interchangeable.
    EXPECT_EQ(KLPickerDialogTexts(klpdTodo).newCaption, QStringLiteral("&Neu"));
    EXPECT_TRUE(KLPickerDialogTexts(klpdWorkgroup).newCaption.isEmpty());
    EXPECT_TRUE(KLPickerDialogTexts(klpdInvoice).newCaption.isEmpty());
}
