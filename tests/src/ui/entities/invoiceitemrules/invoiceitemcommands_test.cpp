// The commands of the invoice item list without widgets: what a read-only
// list and a list without the edit right offer, the output buttons per
// output type, pasting only with valid clipboard lines, the enabled state of
// moving, deleting and merging, the toolbar's codes, and the settings
// commands (grouping, open-time sum-up and period) with their menus.

#include "invoiceitemadd.h"
#include "invoiceitemcommands.h"

#include "kl_testsupport.h"

#include <gtest/gtest.h>

namespace kl::test::invoiceitemcommands {
namespace {

// The rules for commands are asked directly, with a model that holds the lines and settings and a
// state that holds what a widget would know: focus, selection, rights and clipboard. The fixture
// fills the model with three lines and focuses the middle one; a test changes one of the two
// inputs and asks again for buttons, menus or toolbar codes. Setting commands work the other way
// round: they change the model and return flags for what the caller has to read anew. Menus are
// built from the model and state of that moment, so they have to be built again after a change.
QString key(int n)
{
    return QStringLiteral("{9E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

class InvoiceItemCommands : public testing::Test {
protected:
    TKLInvoiceItemListModel model;
    TKLInvoiceItemsCommandState state;

    void SetUp() override
    {
        // Pasting is refused without a master invoice, so the tests need one from the start.
        model.MasterInvoice_Nr = key(999);
        for (int n = 1; n <= 3; ++n)
            AddEmptyNodeItem(model, TKLInvoiceItemWhere(), key(n), QStringLiteral("Posten %1").arg(n), QString(), 19,
                             1, 100000, TDateTime(45365));
        // Comes after the lines are added, since focus() looks up the position of an existing
        // line. The middle one can move both ways.
        focus(2);
    }
    // Also sets the selection back to one line, so a test that wants more has to set selectedCount
    // after this call. The state keeps a position and not a key; it does not follow a line that
    // moves.
    void focus(int n)
    {
        state.focused = model.PosOfNr(key(n));
        state.selectedCount = 1;
    }
    void setEdit(bool mayEdit)
    {
        // The environment is changed on a copy and set back whole, which keeps its other values.
        TKLInvoiceItemsEnv env = model.Env();
        env.mayEdit = mayEdit;
        model.SetEnv(env);
    }
    // Enabled and visible are separate answers: an output button can stay in sight while it cannot
    // be used. Both read the model and state as they are at the call.
    bool enabled(int code) const { return InvoiceItemsCheckEnabled(model, code, state); }
    bool visible(int code) const { return InvoiceItemsCheckVisible(model, code, state); }
};

// The read-only flag lies in the state, the edit right in the model's environment. Either one
// alone has to take away editing in the popup menu, the visible buttons and the enabled commands
// alike.
TEST_F(InvoiceItemCommands, ReadOnlyOrWithoutEditRightOffersNoEditing)
{
    struct Case {
        const char *what;
        bool readOnly;
        bool mayEdit;
        bool editing;
    };
    const Case cases[] = {
        {"writable", false, true, true},
        {"read-only", true, true, false},
        {"without edit right", false, false, false},
    };
    for (const Case &c : cases) {
        // Both inputs are set in every round, so no row inherits the lock of the one before.
        state.readOnly = c.readOnly;
        setEdit(c.mayEdit);
        const TKLTreeMenu popup = KLInvoiceItemsPopupMenu(model, state);
        // Captions are matched in full, with the "&" and the shortcut after the tab.
        for (const char *caption : {"Einfügen", "&Löschen", "Nach Oben\tStrg+O", "Rechnungsposten duplizieren",
                                    "Kommentar zu Rechnungsposten bearbeiten\tStrg+K"})
            EXPECT_EQ(KLMenuOffers(popup, QString::fromUtf8(caption)), c.editing) << c.what << " " << caption;
        for (int code : {pmciiNewOpenPopupmenu, pmciiDelete, pmciiOrderPosUp, pmciiOrderPosDown})
            EXPECT_EQ(visible(code), c.editing) << c.what << " " << code;
        for (int code : {pmciiNew, pmciiDelete, pmciiDuplicate})
            EXPECT_EQ(enabled(code), c.editing) << c.what << " " << code;
        // viewing and output stay
        EXPECT_TRUE(visible(pmciiPreviewInvoice)) << c.what;
        EXPECT_TRUE(enabled(pmciiPreviewInvoice)) << c.what;
    }
}

// XRechnung is plain XML, so printing and PDF go and only the XML button is left. ZUGFeRD can be
// printed, but has its own export in place of the PDF button.
TEST_F(InvoiceItemCommands, OutputButtonsFollowTheOutputType)
{
    struct Case {
        TKLInvoiceOutputType type;
        bool print, xml, pdf, zugferd;
    };
    const Case cases[] = {
        {kliotPrint, true, false, true, false},
        {kliotXRechnung, false, true, false, false},
        {kliotZugferd, true, false, false, true},
        {kliotSwissInvoice, true, false, true, false},
    };
    for (const Case &c : cases) {
        model.Setinvoiceoutputtype(c.type);
        EXPECT_EQ(visible(pmciiPrintInvoice), c.print) << int(c.type);
        EXPECT_EQ(visible(pmciiXRechnungExportInvoice), c.xml) << int(c.type);
        EXPECT_EQ(visible(pmciiPDFExportInvoice), c.pdf) << int(c.type);
        EXPECT_EQ(visible(pmciiZugferdExportInvoice), c.zugferd) << int(c.type);
        EXPECT_EQ(enabled(pmciiXRechnungExportInvoice), c.xml) << int(c.type);
        EXPECT_EQ(enabled(pmciiPrintInvoice), c.type != kliotXRechnung) << int(c.type);
    }
    // without the print right the print button goes, the preview stays
    state.env.rightPrint = false;
    // The first row showed the print button for this type, so its absence now comes from the
    // missing right alone.
    model.Setinvoiceoutputtype(kliotPrint);
    EXPECT_FALSE(visible(pmciiPrintInvoice));
    EXPECT_TRUE(visible(pmciiPreviewInvoice));
    // a list not read yet prints nothing
    state.hasRead = false;
    EXPECT_FALSE(enabled(pmciiPreviewInvoice));
}

TEST_F(InvoiceItemCommands, PastingNeedsAValidClipboardLine)
{
    struct Case {
        const char *text;
        bool enabled;
    };
    // The third row has the right number of fields, but "xx" is no date and "abc" no quantity:
    // tabs alone do not make a line valid.
    const Case cases[] = {
        {"", false},
        {"nur ein Satz ohne Felder", false},
        {"xx\tBeratung\tabc\t10", false},
        {"14.03.2024\tBeratung\t2,5\t80,00", true},
    };
    for (const Case &c : cases) {
        // The rules see only this flag, not the text, so the test fills it with the same check
        // that decides about pasting.
        state.clipboardHasItems = HasValidClipboardInvoiceItem(QString::fromUtf8(c.text));
        EXPECT_EQ(enabled(pmciiNewFromClipboard), c.enabled) << c.text;
        const TKLTreeMenuItem *paste = KLFindMenuItem(KLInvoiceItemsNewMenu(model, state),
                                                      QStringLiteral("Einfügen aus Zwischenablage"));
        ASSERT_NE(paste, nullptr);
        EXPECT_EQ(paste->enabled, c.enabled) << c.text;
    }
    // without a master nothing is pasted either
    state.clipboardHasItems = true;
    model.MasterInvoice_Nr.clear();
    EXPECT_FALSE(enabled(pmciiNewFromClipboard));
}

TEST_F(InvoiceItemCommands, MovingDeletingAndMergingFollowTheLines)
{
    TInvoiceItemRec *second = model.FindByNr(key(2));
    ASSERT_NE(second, nullptr);
    struct Case {
        const char *what;
        int focused;
        int selected;
        bool up, down, del, merge;
    };
    // Moving depends on the focused line: the first has none above, the last none below it to
    // change places with. Merging depends on the number selected, so the middle line offers it
    // with 2 and not with 1.
    const Case cases[] = {
        {"first line", 1, 1, false, true, true, false},
        {"middle line", 2, 1, true, true, true, false},
        {"last line (before the sums)", 3, 1, true, false, true, false},
        {"two selected", 2, 2, true, true, true, true},
    };
    for (const Case &c : cases) {
        focus(c.focused);
        // Set after focus(), which would put it back to 1.
        state.selectedCount = c.selected;
        EXPECT_EQ(enabled(pmciiOrderPosUp), c.up) << c.what;
        EXPECT_EQ(enabled(pmciiOrderPosDown), c.down) << c.what;
        EXPECT_EQ(enabled(pmciiDelete), c.del) << c.what;
        EXPECT_EQ(enabled(pmciiMerge), c.merge) << c.what;
    }
    // a deleted line neither moves nor is deleted again; a disabled list runs nothing
    focus(2);
    // The pointer leads to the line inside the model, so the rules see the mark at once, with the
    // focus unchanged.
    second->nodedeleted = true;
    EXPECT_FALSE(enabled(pmciiOrderPosUp));
    EXPECT_FALSE(enabled(pmciiDelete));
    // Taken back, so that the disabled list is the only cause for the checks that follow.
    second->nodedeleted = false;
    // This goes beyond editing: even grouping, which only changes the view, is off.
    state.enabled = false;
    EXPECT_FALSE(enabled(pmciiAddComment));
    EXPECT_FALSE(enabled(pmciiGroupByNone));
}

TEST_F(InvoiceItemCommands, ToolbarCodesFollowRightsAndOptions)
{
    const QList<int> all = InvoiceItemsAvailableToolbarCommands(model, state);
    for (int code : {int(pmciiNewOpenPopupmenu), int(pmciiEditDateRange), int(pmciiDelete), int(pmciiPrintInvoice),
                     int(pmciiPrintOptionsOpenPopupMenu), int(pmciiGroupByOpenPopupmenu)})
        EXPECT_TRUE(all.contains(code)) << code;
    EXPECT_FALSE(all.contains(pmciiSendToDatev));
    state.env.datevEmail = true;
    // Takes out the delete code although the list is writable, which is why readOnly is set to
    // false as well.
    state.disabledDelete = true;
    state.readOnly = false;
    const QList<int> some = InvoiceItemsAvailableToolbarCommands(model, state);
    EXPECT_TRUE(some.contains(pmciiSendToDatev));
    EXPECT_FALSE(some.contains(pmciiDelete));
    state.readOnly = true;
    const QList<int> readOnly = InvoiceItemsAvailableToolbarCommands(model, state);
    EXPECT_FALSE(readOnly.contains(pmciiNewOpenPopupmenu));
    EXPECT_TRUE(readOnly.contains(pmciiPreviewInvoice));
    // every tag of the toolbar is one of the codes, the new button last
    const QList<TKLInvoiceItemsTool> &tools = KLInvoiceItemsToolbar();
    // The list is then read by index, so the size has to hold first. A tool added or moved needs
    // its new count and place here too.
    ASSERT_EQ(tools.size(), 24);
    EXPECT_EQ(tools.back().tag, int(pmciiNewOpenPopupmenu));
    EXPECT_EQ(tools[4].caption, QStringLiteral("XML-Export"));
}

TEST_F(InvoiceItemCommands, GroupingByInvoiceIsCheckedAndOrdersByInvoice)
{
    // Adding lines may have marked the model, so the mark is cleared to show that the command sets
    // it.
    model.SetModified(false);
    const TKLInvoiceItemsSettingCommand done = InvoiceItemsRunSettingCommand(model, pmciiGroupByInvoice, state.focused);
    // The command changes only the model; reread tells the caller to load the lines again.
    EXPECT_TRUE(done.handled);
    EXPECT_TRUE(done.reread);
    EXPECT_TRUE(model.IsModified());
    // Lines of one invoice have to follow each other to form a group, so the grouping field leads
    // the order.
    EXPECT_TRUE(KLInvoiceItemsSQLSortOrder(model).startsWith(QStringLiteral("ii.invoice_nr")));
    const TKLTreeMenu menu = KLInvoiceItemsDropdownMenu(pmciiGroupByOpenPopupmenu, model, state);
    for (const char *caption : {"Keine", "Projekt", "Rechnung", "Monat/Jahr"}) {
        const TKLTreeMenuItem *e = KLFindMenuItem(menu, QString::fromUtf8(caption));
        ASSERT_NE(e, nullptr) << caption;
        // Exactly one of the four is checked. The QByteArray makes this a comparison of the text,
        // not of two pointers.
        EXPECT_EQ(e->checked, QByteArray(caption) == "Rechnung") << caption;
        EXPECT_EQ(e->radioGroup, 2);
    }
    // the category entry switches on, then off
    EXPECT_EQ(KLFindMenuItem(menu, QStringLiteral("Kategorie"))->command, int(pmciiGroupByCategoryOn));
    // The entry carries the command for the opposite of the present state, so a menu built after
    // this run offers switching off.
    InvoiceItemsRunSettingCommand(model, pmciiGroupByCategoryOn, state.focused);
    EXPECT_EQ(KLFindMenuItem(KLInvoiceItemsGroupByMenu(model, state), QStringLiteral("Kategorie"))->command,
              int(pmciiGroupByCategoryOff));
    // codes without an action are not handled here
    EXPECT_FALSE(InvoiceItemsRunSettingCommand(model, pmciiPrintInvoice, state.focused).handled);
}

TEST_F(InvoiceItemCommands, OpenTimeSumUpAndPeriodCommands)
{
    struct Case {
        const char *data;
        TqvKLTreeReportingSumUpMode mode;
    };
    // The mode arrives as a number in text form: "9" is by user, "13" by activity. A text that is
    // no number falls back to the client, and as "x" follows "13", the mode has to change for that
    // rather than stay.
    for (const Case &c : {Case{"9", klsurpUser}, Case{"13", klsurpActivity}, Case{"x", klsurpClient},
                          Case{"-4", klsurpClient}}) {
        const auto done = InvoiceItemsRunSettingCommand(model, pmciiSetOpenTimesSumUpMode, state.focused,
                                                        QString::fromUtf8(c.data));
        // Only the preview of open times is read again, not the invoice lines.
        EXPECT_TRUE(done.rereadOpenTimes);
        EXPECT_EQ(model.OpenTimesSumUpMode, c.mode) << c.data;
    }
    state.env.singleUser = true;
    const TKLTreeMenu single = KLInvoiceItemsOpenTimesSumUpMenu(model, state);
    // Tidying changes the menu it is given, so it works on a copy.
    TKLTreeMenu tidy = single;
    KLTidyTreeMenu(tidy);
    EXPECT_FALSE(KLMenuOffers(tidy, QStringLiteral("Mitarbeiter")));
    EXPECT_FALSE(KLMenuOffers(tidy, QStringLiteral("Mitarbeiter (Zusatz)")));
    // Still the mode which the last round of the loop left in the model.
    EXPECT_TRUE(KLFindMenuItem(tidy, QStringLiteral("Kunde"))->checked);

    // A period has its own flag, apart from the one for the sum-up mode; the model holds the new
    // period when the call returns.
    const auto period = InvoiceItemsRunSettingCommand(model, pmciiOpenTimesDateLastMonth, state.focused);
    EXPECT_TRUE(period.filterDateChanged);
    EXPECT_EQ(model.OpenTimesDate(), klfdDateLastMonth);
    EXPECT_TRUE(KLFindMenuItem(KLInvoiceItemsOpenTimesDateMenu(model, state), QStringLiteral("Letzter Monat"))->checked);
    EXPECT_EQ(KLInvoiceItemsOpenTimesDateImage(klfdDateLastMonth), 123);
    EXPECT_EQ(KLInvoiceItemsOpenTimesDateImage(klfdDateThisWeek), 109);
    EXPECT_EQ(KLInvoiceItemsOpenTimesDateImage(klfdDateAll), 16);
    // the period and sum-up buttons need the open-time preview shown
    EXPECT_FALSE(enabled(pmciiOpenTimesDateOpenPopupmenu));
    // The preview is off at the start, so one toggle shows it. The button follows the model; the
    // state has not changed between the two checks.
    InvoiceItemsRunSettingCommand(model, pmciiShowOpenTimesToggle, state.focused);
    EXPECT_TRUE(enabled(pmciiOpenTimesDateOpenPopupmenu));
}

} // namespace
} // namespace kl::test::invoiceitemcommands
