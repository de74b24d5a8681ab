// The command rules of the quote list over one quote per state: which state
// changes, conversions and the order confirmation each state allows; a
// template offers no state, conversion, order confirmation or reminder (in
// the rules and in the context menu); a group node has no key, so Ctrl+D and
// the other quote commands do nothing there; a read-only or disabled list
// runs nothing; the menus' radio entries follow the filters.

#include "quotecommandsmenus.h"
#include "quotecommandsstate.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

namespace qr = quotetreerights;

// A look in which rights, master client, selection and reminder module are all given, with one
// quote focused and selected. Tests take away or change single parts, so a command that drops out
// can be traced to that part.
TKLQuoteTreeLook lookAt(int state, bool istemplate = false)
{
    TKLQuoteTreeLook l;
    // Lists each right the tested commands may ask for. A command that needs a further right would
    // appear disabled in all the tables until the right is added here.
    for (const char16_t *right : {qr::Create, qr::Edit, qr::Delete, qr::View, qr::Print, qr::PricesVisible,
                                  qr::Export, qr::CreateInvoice, qr::CreateProject, qr::Reminder, qr::Project})
        l.rights.insert(QString::fromUtf16(right));
    l.filter.MasterClient_Nr = QStringLiteral("{93B10000-0000-4000-8000-000000000001}");
    l.hasStatement = true;
    l.nodeCount = 3;
    l.quoteCount = 1;
    l.selectedQuoteCount = 1;
    l.selectedNodeCount = 1;
    l.moduleReminders = true;
    TQuoteRec r;
    r.Nodetype = ntqQuote;
    r.quote_nr = QStringLiteral("{93B10000-0000-4000-8000-000000000010}");
    r.quotenumber = QStringLiteral("A-1");
    r.state = state;
    r.istemplate = istemplate;
    l.focused = r;
    return l;
}

// The commands of the list that are enabled among those named.
QString enabledOf(const TKLQuoteTreeLook &l, std::initializer_list<TqvKLTreeQuotePopupmenuCommand> commands)
{
    // Joins the numbers of the enabled commands in the order they were passed in, not sorted.
    // Expected texts therefore depend on both the enum values and the order of the list; no
    // enabled command gives an empty text.
    QStringList out;
    for (TqvKLTreeQuotePopupmenuCommand c : commands)
        if (KLQuoteTreeCheckEnabled(c, QString(), l))
            out << QString::number(int(c));
    return out.join(u',');
}

// In this order the numbers are 6 to 10 for the five state changes, 20 and 21 for the conversions,
// 22 for the order confirmation and 25 for the reminder.
const std::initializer_list<TqvKLTreeQuotePopupmenuCommand> kStateCommands{
    pmcqMarkProcessing, pmcqMarkSent, pmcqMarkAccepted, pmcqMarkDeclined, pmcqMarkFinished,
    pmcqConvertToInvoice, pmcqConvertToProject, pmcqPrintOrderConfirmation, pmcqReminderAdd};

// The export menu names the file it writes: the workbook is an .xlsx file.
TEST(QuoteCommandRules, TheExportMenuNamesTheWorkbookItWrites)
{
    TKLQuoteMenuContext c;
    c.look = lookAt(0);
    // With Excel in use the menu has its workbook entry. The old caption is checked as well, so
    // that the entry cannot appear under both names.
    c.look.useExcel = true;
    const TKLTreeMenu m = KLQuoteExportMenu(c);
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Excel (.xlsx)")));
    EXPECT_FALSE(KLMenuOffers(m, QStringLiteral("Excel (.xls)")));
}

// A quote is never offered the state it already has: 7 is absent for the offered quote, 8 for the
// accepted one and 6 for the one in processing. The template row uses state 0 like the first row,
// so its empty result comes from the template flag alone.
TEST(QuoteCommandRules, EachStateAllowsItsChangesConversionsAndConfirmation)
{
    const struct {
        const char *name;
        int state;
        bool istemplate;
        const char *enabled;   // among 6..10, 20, 21, 22, 25
    } cases[] = {
        {"offered", 0, false, "6,8,9,10,20,21,22,25"},
        {"accepted", 1, false, "6,7,9,10,20,21,22,25"},
        {"declined: accept again, not decline or finish", 2, false, "6,7,8,21,25"},
        {"finished: an invoice, no acceptance", 3, false, "6,7,20,21,25"},
        {"in processing: no order confirmation", 4, false, "7,8,21,25"},
        {"a template", 0, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(enabledOf(lookAt(c.state, c.istemplate), kStateCommands), QString::fromLatin1(c.enabled));
    }
}

TEST(QuoteCommandRules, NoKeyNoRightReadOnlyOrDisabledRunsNothing)
{
    // a group node focused: no key, so Ctrl+D (and every quote command) does nothing
    TKLQuoteTreeLook group = lookAt(0);
    // Turns the focused quote into a client node without a key. The node counts stay, which is why
    // the list report can still run while the quote commands cannot.
    group.focused->Nodetype = ntqClient;
    group.focused->quote_nr.clear();
    group.selectedQuoteCount = 0;
    EXPECT_FALSE(KLQuoteTreeCheckEnabled(pmcqDuplicate, QString(), group));
    EXPECT_EQ(enabledOf(group, kStateCommands), QString());
    EXPECT_EQ(enabledOf(group, {pmcqEdit, pmcqDelete, pmcqPreview, pmcqPrintQuote}), QString());
    // the list report needs only a read with nodes
    EXPECT_TRUE(KLQuoteTreeCheckEnabled(pmcqPrint, QString(), group));

    // Each change breaks one condition. Read-only leaves just preview and print (3, 4), and
    // missing prices remove exactly those two. Without a master client a new quote (0) is
    // impossible, but duplicating (19) still works. With two quotes selected, edit, preview,
    // accept and duplicate drop out, while new, delete and print remain.
    const struct {
        const char *name;
        std::function<void(TKLQuoteTreeLook &)> change;
        const char *enabled;   // among 0, 1, 2, 3, 4, 8, 19
    } cases[] = {
        {"all", [](TKLQuoteTreeLook &) {}, "0,1,2,3,4,8,19"},
        {"read-only", [](TKLQuoteTreeLook &l) { l.readOnly = true; }, "3,4"},
        {"disabled parent", [](TKLQuoteTreeLook &l) { l.controlChainEnabled = false; }, ""},
        {"no prices", [](TKLQuoteTreeLook &l) { l.rights.remove(QString::fromUtf16(qr::PricesVisible)); },
         "0,1,2,8,19"},
        {"no master", [](TKLQuoteTreeLook &l) { l.filter.MasterClient_Nr.clear(); }, "1,2,3,4,8,19"},
        {"two selected", [](TKLQuoteTreeLook &l) { l.selectedQuoteCount = 2; }, "0,2,4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so changes do not add up. State 4 is used because it allows
        // accepting, which makes command 8 a usable probe.
        TKLQuoteTreeLook l = lookAt(4);
        c.change(l);
        EXPECT_EQ(enabledOf(l, {pmcqNew, pmcqEdit, pmcqDelete, pmcqPreview, pmcqPrintQuote, pmcqMarkAccepted,
                                pmcqDuplicate}),
                  QString::fromLatin1(c.enabled));
    }
}

TEST(QuoteCommandRules, TheContextMenuOfATemplateHasNoStatesConversionsConfirmationOrReminder)
{
    // Captions are compared whole, with the shortcut after the tab where the entry has one.
    const char *const quoteOnly[] = {"Status setzen", "Rechnung erzeugen", "Projektstruktur erzeugen",
                                     "Auftragsbestätigung drucken", "Erinnerung hinzufügen\tStrg+R"};
    // Runs the plain quote too: there the same captions must be found, so a misspelt caption
    // cannot pass as an entry missing from the template's menu.
    for (const bool istemplate : {false, true}) {
        SCOPED_TRACE(istemplate);
        TKLQuoteMenuContext c;
        c.look = lookAt(4, istemplate);
        const TKLTreeMenu menu = KLQuotePopupMenu(c);
        for (const char *caption : quoteOnly)
            EXPECT_EQ(KLMenuOffers(menu, QString::fromUtf8(caption)), !istemplate) << caption;
        // Duplicating is offered for quotes and templates alike.
        EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("Angebot duplizieren\tStrg+D")));
    }
    // in processing the order confirmation is offered but cannot run
    TKLQuoteMenuContext c;
    c.look = lookAt(4);
    const TKLTreeMenuItem *confirmation = KLFindMenuItem(KLQuotePopupMenu(c), QStringLiteral("Auftragsbestätigung drucken"));
    ASSERT_NE(confirmation, nullptr);
    EXPECT_FALSE(confirmation->enabled);
    const TKLTreeMenuItem *accept = KLFindMenuItem(KLQuotePopupMenu(c), QStringLiteral("Angenommen"));
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->enabled);
    // without a toolbar the state filter joins the menu, checked at the filter
    c.hasToolbar = false;
    // The filter is set to declined while the focused quote is in processing, so a check mark at
    // declined can come from the filter but not from the quote.
    c.look.filter.FilterQuoteState = klqfsDeclined;
    const TKLTreeMenu menu = KLQuotePopupMenu(c);
    ASSERT_TRUE(KLMenuOffers(menu, QStringLiteral("Statusfilter")));
    const TKLTreeMenuItem *declined = KLFindMenuItem(menu, QStringLiteral("Abgelehnt"));
    // A search by caption does not tell which submenu the entry belongs to, so the entry is looked
    // up among the children of the state filter. The pointer leads into menu, which must outlive
    // it.
    const TKLTreeMenuItem *filterDeclined = nullptr;
    for (const TKLTreeMenuItem &item : menu)
        if (item.caption == u"Statusfilter")
            for (const TKLTreeMenuItem &child : item.children)
                if (child.caption == u"Abgelehnt")
                    filterDeclined = &child;
    ASSERT_NE(declined, nullptr);
    ASSERT_NE(filterDeclined, nullptr);
    EXPECT_TRUE(filterDeclined->checked);
    // The command number shows that the entry sets the filter and does not change the quote's
    // state.
    EXPECT_EQ(filterDeclined->command, int(pmcqFilterStatusDeclined));
}

// The functions return whether the command belongs to their group and, if so, write the matching
// value to the last argument. After a false result the value is not looked at.
TEST(QuoteCommandRules, CommandsSetTheirGroupingAndFilters)
{
    TqvKLTreeQuoteGroupBy g{};
    // The number of the user-defined field comes as text: "10" is accepted, "11" lies beyond the
    // last field and is refused.
    EXPECT_TRUE(KLQuoteGroupByOfCommand(pmcqGroupByUserdef, QStringLiteral("10"), g));
    EXPECT_EQ(g, klgbqUserdef10);
    EXPECT_FALSE(KLQuoteGroupByOfCommand(pmcqGroupByUserdef, QStringLiteral("11"), g));
    // This command has no quote grouping, so it is refused even though it carries a grouping name.
    EXPECT_FALSE(KLQuoteGroupByOfCommand(pmcqGroupByMonthDue, QString(), g));
    EXPECT_TRUE(KLQuoteGroupByOfCommand(pmcqGroupByState, QString(), g));
    EXPECT_EQ(g, klgbqState);
    TqvKLTreeFilterDate d{};
    EXPECT_TRUE(KLQuoteFilterDateOfCommand(pmcqFilterDateLastQuarter, d));
    EXPECT_EQ(d, klfdDateLastQuarter);
    EXPECT_TRUE(KLQuoteFilterDateOfCommand(pmcqFilterDateUserdefined, d));
    EXPECT_EQ(d, klfdDateUserdefined);
    // Opening the filter's menu is a command of the same family but chooses no date range.
    EXPECT_FALSE(KLQuoteFilterDateOfCommand(pmcqFilterDateOpenPopupmenu, d));
    TqvKLTreeQuoteFilterState s{};
    EXPECT_TRUE(KLQuoteFilterStateOfCommand(pmcqFilterStatusProcessing, s));
    EXPECT_EQ(s, klqfsProcessing);
    EXPECT_TRUE(KLQuoteFilterStateOfCommand(pmcqFilterStatusSent, s));
    EXPECT_EQ(s, klqfsSent);
    TqvKLTreeFilterTemplate t{};
    // The toggle depends on the current filter, passed as second argument: from templates only it
    // goes to no templates, from all entries to templates only.
    EXPECT_TRUE(KLQuoteFilterTemplateOfCommand(pmcqFilterByTemplateToggle, klftOnlytemplates, t));
    EXPECT_EQ(t, klftNoTemplates);
    EXPECT_TRUE(KLQuoteFilterTemplateOfCommand(pmcqFilterByTemplateToggle, klftAllEntries, t));
    EXPECT_EQ(t, klftOnlytemplates);
}

} // namespace
} // namespace kl
