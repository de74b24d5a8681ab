// The client list's display and commands without a window: the header, the
// cell texts of client, group and all-clients rows, the hints cut at 1,000
// characters, the view's order, the painting of strained and critical
// relationships, the command rules by rights and state, the context menu on
// the contact column, the toolbar's order and the view settings' grouping and
// date period, and the view settings written and read back.

#include "clientenabling.h"
#include "clientmenus.h"
#include "clientprint.h"
#include "clientscolumns.h"
#include "clientsviewsettings.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "klfuncs_text.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QMap>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Calls the client list's rule functions directly on records, filters and rights built in memory.
// client() gives the model client, cells() the text lookups a cell needs, and lookWith() the state
// by which commands are shown and enabled; the tests change the fields a case is about and compare
// the result. Menus and toolbar buttons are built from the same look as the single command rules,
// so both can be held against each other. The closing fixture sends view settings through an
// in-memory ini store and back. Captions and dates are compared as literal German texts.
const QString kClient = QStringLiteral("{7D600000-0000-4000-8000-000000000001}");
const QString kContactA = QStringLiteral("{7D600000-0000-4000-8000-0000000000A1}");
// The contact that is not the main one: client() names kContactA, so the contact menu can show one
// current and one selectable entry.
const QString kContactB = QStringLiteral("{7D600000-0000-4000-8000-0000000000B1}");

// Returns a new record on each call, so a test may change its copy freely. Some values are there
// to be converted: the comment holds a line break and the creation date a time of day, while no
// main workgroup is set, so that its cell has to show the replacement text.
TClientRec client()
{
    TClientRec r;
    r.Nodetype = ntclClient;
    r.client_nr = kClient;
    r.clientname = QStringLiteral("Müller & Söhne");
    r.clientid = 42;
    r.nodecomment = QStringLiteral("Erste Zeile\r\nzweite");
    r.Securitylevel = 2;
    r.currency_lcid = 1031;
    r.date_created = EncodeDate(2024, 3, 1) + EncodeTime(15, 30, 0);
    r.userdef3 = QStringLiteral("Feld drei");
    r.contactname = QStringLiteral("A. Albers");
    r.maincontact_nr = kContactA;
    r.Active = true;
    return r;
}

// The lookups are handed in as functions, so no database is needed to get a text. contactInfo puts
// the key it was asked for into its answer, which lets a hint show that the main contact was
// looked up. Any locale but 1031 has no symbol here.
TKLClientCellContext cells(bool workgroupMode = true)
{
    TKLClientCellContext c;
    c.workgroupModeActive = workgroupMode;
    c.securitylevelText = [](int level) { return QStringLiteral("Stufe %1").arg(level); };
    c.currencySymbol = [](int lcid) { return lcid == 1031 ? QStringLiteral("€") : QString(); };
    c.contactInfo = [](const QString &contact_nr) { return QStringLiteral("Tel. von ") + contact_nr; };
    return c;
}

TEST(ClientTreeDisplay, TheCellsOfAClientAGroupAndTheAllClientsRow)
{
    const TClientRec r = client();
    // The comment's line break vanishes without a blank in its place, so "Erste Zeile" and
    // "zweite" run together. The date drops its 15:30. The unset fourth user field gives an empty
    // text, not the single blank that other empty cells get.
    const struct {
        int column;
        QString text;
    } cases[] = {
        {klclClientId, QStringLiteral("42")},          {klclClientname, QStringLiteral("Müller & Söhne")},
        {klclComment, QStringLiteral("Erste Zeilezweite")}, {klclSecuritylevel, QStringLiteral("Stufe 2")},
        {klclMainworkgroup, QStringLiteral("< ohne >")}, {klclCurrency, QStringLiteral("€")},
        {klclDateCreated, QStringLiteral("01.03.2024")}, {KLClientUserdefColumn(3), QStringLiteral("Feld drei")},
        {KLClientUserdefColumn(4), QString()},          {klclContactname, QStringLiteral("A. Albers")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLClientCellText(r, c.column, 0, cells()), c.text) << c.column;
    // empty texts of the comment, level, date and contact show one blank; outside the workgroup mode no "< ohne >"
    TClientRec empty = r;
    empty.nodecomment.clear();
    empty.contactname.clear();
    empty.date_created = 0;
    for (const int column : {int(klclComment), int(klclDateCreated), int(klclContactname)})
        EXPECT_EQ(KLClientCellText(empty, column, 0, cells()), QStringLiteral(" ")) << column;
    // Same empty workgroup as in the table above, where the mode is on and "< ohne >" appears;
    // with the mode off the cell stays empty.
    EXPECT_EQ(KLClientCellText(empty, klclMainworkgroup, 0, cells(false)), QString());

    TClientRec group;
    group.Nodetype = ntclMastergroup;
    group.groupbytext = QStringLiteral("Bestand");
    TClientRec all;
    all.Nodetype = ntclAllClients;
    // The third argument names the column that carries the text of a group or all-clients row.
    // With first = 1, column 1 shows "Bestand" and column 3 nothing, so the text follows the
    // argument and is not tied to column 0.
    for (const int first : {0, 1}) {
        EXPECT_EQ(KLClientCellText(group, first, first, cells()), QStringLiteral("Bestand"));
        EXPECT_EQ(KLClientCellText(group, first + 2, first, cells()), QString());
        EXPECT_EQ(KLClientCellText(all, first, first, cells()), QStringLiteral("< Alle Kunden >"));
        EXPECT_EQ(KLClientCellText(all, first + 1, first, cells()), QString());
    }
}

TEST(ClientTreeDisplay, HintsTellTheRelationshipTheContactOrTheCommentCutAt1000Characters)
{
    TClientRec r = client();
    EXPECT_EQ(KLClientHint(r, klclContactname, cells()), QStringLiteral("Tel. von ") + kContactA);
    // Without a relationship state the name column falls back to the comment, here with its line
    // break intact, unlike in the cell.
    EXPECT_EQ(KLClientHint(r, klclClientname, cells()), r.nodecomment);
    // From here the name column tells the relationship instead of the comment: heading, then date
    // and state, a blank line and the relationship's own comment. The comment column must not be
    // affected by it.
    r.relationstate = 5;
    r.relationstatedate = EncodeDate(2024, 2, 29);
    r.relationcomment = QStringLiteral("Mahnung offen");
    EXPECT_EQ(KLClientHint(r, klclClientname, cells()),
              QStringLiteral("Kundenbeziehung\r\n29.02.2024 - Kritisch\r\n\r\nMahnung offen"));
    EXPECT_EQ(KLClientHint(r, klclComment, cells()), r.nodecomment);
    r.nodecomment = QString(1500, u'x');
    const QString cut = KLClientHint(r, klclComment, cells());
    // The dots count towards the limit: 997 characters of the comment and three dots make 1000.
    EXPECT_EQ(cut.size(), 1000);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("x...")));
}

TEST(ClientTreeDisplay, TheAllClientsRowStaysFirstAndOneDayIsOneDate)
{
    TClientRec all;
    all.Nodetype = ntclAllClients;
    TClientRec a = client();
    TClientRec b = client();
    // Same day as the other record but 08:00 against 15:30, so that a comparison including the
    // time would not give 0.
    b.date_created = EncodeDate(2024, 3, 1) + EncodeTime(8, 0, 0);
    b.clientid = 7;
    for (const bool descending : {false, true}) {
        // the view turns the order round when descending: the row stays first either way
        const int allFirst = KLCompareClientRecs(all, a, klclClientname, descending);
        // When descending, the comparison has to return a positive number for the all-clients row,
        // because the view negates it afterwards. Returning the same sign for both directions
        // would send the row to the end of a descending list.
        EXPECT_LT(descending ? -allFirst : allFirst, 0) << descending;
        // 0 although the client numbers are 42 and 7: an equal date is not decided by the number.
        EXPECT_EQ(KLCompareClientRecs(a, b, klclDateCreated, descending), 0);
    }
    // Both records carry the same contact name, so the positive result comes from 42 against 7.
    EXPECT_GT(KLCompareClientRecs(a, b, klclContactname, false), 0); // by number
    b.clientname = QStringLiteral("müller & söhne");
    // The names differ in upper and lower case alone, and the name column treats them as equal.
    EXPECT_EQ(KLCompareClientRecs(a, b, klclClientname, false), 0);
}

TEST(ClientTreeDisplay, AStrainedOrCriticalRelationshipColoursTheWholeRowACheckedOtherOneIsTinted)
{
    const TqvKLTreeClientsColumns available = KLClientDefaultColumns;
    // State 4 or 5 sets the gradient, and the check mark then adds no tint: a checked row in state
    // 4 still has no blend. The tint appears for the checked row in state 1, which has no
    // gradient.
    const struct {
        int state;
        bool checked;
        std::optional<quint32> gradient;
        std::optional<quint32> blend;
    } cases[] = {
        {4, false, KLClientTenseColor, std::nullopt},   {4, true, KLClientTenseColor, std::nullopt},
        {5, true, KLClientCriticalColor, std::nullopt}, {1, true, std::nullopt, KLClientCheckedColor},
        {0, false, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        TClientRec r = client();
        r.relationstate = c.state;
        // Each column is asked, since the colour has to cover the whole row; a rule that painted
        // just the name cell would fail at the other columns. As the expected values are
        // optionals, a colour where none belongs fails too.
        for (int column = 0; column < KLClientColumnCount; ++column) {
            const TKLClientCellPaint p = KLClientCellPaint(r, column, c.checked, false, available, false, true);
            EXPECT_EQ(p.gradient, c.gradient) << c.state << " column " << column;
            EXPECT_EQ(p.blend, c.blend) << c.state << " column " << column;
        }
    }
    TClientRec inactive = client();
    inactive.Active = false;
    // Inactive shows in the text colour, a separate value from the gradient and blend checked
    // above.
    EXPECT_EQ(KLClientCellPaint(inactive, 1, false, false, available, false, true).textColor, KLClientInactiveTextColor);
    TClientRec group;
    group.Nodetype = ntclMastergroup;
    const TKLClientCellPaint g = KLClientCellPaint(group, 0, false, false, available, false, true);
    EXPECT_TRUE(g.bold);
    EXPECT_EQ(g.textColor, KLClientGroupTextColor);
}

// A look at a list with a focused client and the given rights.
TKLClientTreeLook lookWith(std::initializer_list<const char16_t *> rights)
{
    TKLClientTreeLook look;
    for (const char16_t *right : rights)
        look.rights.insert(QString::fromUtf16(right));
    look.focused = client();
    // A statement and three rows stand for a loaded list, and a client is focused. Cases built
    // from this look therefore differ by their rights until a test changes something else.
    look.hasStatement = true;
    look.rowCount = 3;
    return look;
}

TEST(ClientTreeDisplay, CommandsAreShownAndEnabledByRightsAndState)
{
    namespace r = clienttreerights;
    // Shown and enabled are two separate answers. Saving a selection with nothing checked is shown
    // but disabled, while writing an invoice without the price right is hidden although its
    // enabling rule says yes. A caller that wants to know whether a command is on offer has to ask
    // both.
    const struct {
        const char *what;
        TqvKLTreeClientsPopupmenuCommand command;
        TKLClientTreeLook look;
        bool shown;
        bool enabled;
    } cases[] = {
        {"new with both rights", pmcclNew, lookWith({r::New, r::Edit}), true, true},
        {"new without the right to create", pmcclNew, lookWith({r::Edit}), false, false},
        {"edit with view", pmcclEdit, lookWith({r::View}), true, true},
        {"delete without right", pmcclDelete, lookWith({r::View}), false, false},
        {"print", pmcclPrint, lookWith({r::View}), true, true},
        {"save selection, none checked", pmcclClientSelectionSave, lookWith({r::SelectionCreate}), true, false},
        {"invoice without prices", pmcclWriteInvoice, lookWith({r::InvoiceNew}), false, true},
        {"uncheck none checked", pmcclUnCheckAll, lookWith({}), true, false},
        {"export", pmcclExportToCSV, lookWith({r::Export}), true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KLClientTreeCheckVisible(c.command, QString(), c.look), c.shown) << c.what;
        EXPECT_EQ(KLClientTreeCheckEnabled(c.command, QString(), c.look), c.enabled) << c.what;
    }
    // read-only, the all-clients row, a disabled parent
    TKLClientTreeLook look = lookWith({r::View, r::Edit, r::New, r::Delete});
    // The look holds the rights to view, edit, create and delete, so each refusal below comes from
    // the one state just changed. Each state is put back before the next is set; leaving readOnly
    // on would hide whether the all-clients row refuses by itself.
    look.readOnly = true;
    EXPECT_FALSE(KLClientTreeCheckEnabled(pmcclNew, QString(), look));
    EXPECT_FALSE(KLClientTreeCheckEnabled(pmcclDelete, QString(), look));
    look.readOnly = false;
    look.focused->Nodetype = ntclAllClients;
    EXPECT_FALSE(KLClientTreeCheckEnabled(pmcclEdit, QString(), look));
    EXPECT_FALSE(KLClientTreeCheckEnabled(pmcclDelete, QString(), look));
    look.focused = client();
    // Refresh is refused as well, although it changes no record: a disabled parent stops even this
    // command.
    look.controlChainEnabled = false;
    EXPECT_FALSE(KLClientTreeCheckEnabled(pmcclRefresh, QString(), look));
    // Text typed or pasted over several lines gives a name from its first line alone.
    EXPECT_EQ(KLClientNameFromTypedText(QStringLiteral("Neu GmbH\r\nZeile 2")), QStringLiteral("Neu GmbH"));
}

TEST(ClientTreeDisplay, EveryCommandIsShownByItsRuleWithoutRightsAndReadOnlyWithAll)
{
    namespace r = clienttreerights;
    // no rights, no modules, the list's default options
    const TKLClientTreeLook none = lookWith({});
    // The numbers are positions in TqvKLTreeClientsPopupmenuCommand. Inserting a command in the
    // middle of that enumeration shifts all that follow, and both sets in this test have to be
    // renumbered with it.
    const QSet<int> shownWithout{8,  15, 16, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 38, 39, 40, 41,
                                 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 57, 61, 62, 63, 67, 71};
    // every right, module and option, read-only: what changes records goes
    TKLClientTreeLook all = lookWith({r::New, r::Edit, r::Delete, r::View, r::SeeWithoutProjects, r::SelectionView,
                                      r::SelectionCreate, r::SelectionDelete, r::NoteNew, r::StatusReportMail,
                                      r::PricesVisible, r::InvoiceNew, r::QuoteNew, r::Export, r::Import,
                                      r::ReminderNew, r::ProjectNew, r::ProjectNewMain, r::ProjectStart});
    all.moduleNotes = all.moduleInvoices = all.moduleReminders = all.quickStartActive = true;
    all.rootHasChildren = true;
    all.treeOptions.include(klopShowButtonRefresh);
    // Runs over the whole enumeration, so an option added later is switched on here without a
    // change to the test.
    for (int o = 0; o < EnumCount<TqvKLTreeClientsOptionExt>; ++o)
        all.filter.OptionsExt.include(TqvKLTreeClientsOptionExt(o));
    all.readOnly = true;
    // Lists what is hidden, the reverse of the set above. The two are independent: 62 is in both,
    // so it is shown without any right and yet goes when the list is read-only, while 0 is hidden
    // in both looks.
    const QSet<int> hiddenReadOnly{0, 1, 2, 21, 53, 54, 55, 56, 58, 59, 62, 68, 69};
    // A command added to the enumeration is checked at once. Until it is entered in the sets, the
    // test expects it hidden without rights and shown in the read-only look.
    for (int command = 0; command < EnumCount<TqvKLTreeClientsPopupmenuCommand>; ++command) {
        const auto c = TqvKLTreeClientsPopupmenuCommand(command);
        EXPECT_EQ(KLClientTreeCheckVisible(c, QString(), none), shownWithout.contains(command)) << command;
        EXPECT_EQ(KLClientTreeCheckVisible(c, QString(), all), !hiddenReadOnly.contains(command)) << command;
    }
}

TEST(ClientTreeDisplay, InvoicesAndQuotesNeedPricesVisibleEvenWithTheInvoiceModule)
{
    namespace r = clienttreerights;
    // rights is a view of an array that the braces create. That array lives as long as cases
    // because the list is initialised directly inside the aggregate; a copy of the list kept
    // beyond cases would point to nothing. lookWith copies the rights into its set.
    const struct {
        const char *what;
        std::initializer_list<const char16_t *> rights;
        bool module;
        bool invoiceShown;
        bool quoteShown;
    } cases[] = {
        {"module on, no prices", {r::InvoiceNew, r::QuoteNew}, true, false, false},
        {"prices, module off", {r::PricesVisible, r::InvoiceNew, r::QuoteNew}, false, false, false},
        {"prices and module", {r::PricesVisible, r::InvoiceNew, r::QuoteNew}, true, true, true},
        {"prices, module, only quotes", {r::PricesVisible, r::QuoteNew}, true, false, true},
    };
    // The price right and the module are both required, and then each kind needs its own right:
    // with prices, module and QuoteNew but no InvoiceNew, the two quote commands are shown and the
    // four invoice commands are not.
    for (const auto &c : cases) {
        TKLClientTreeLook look = lookWith(c.rights);
        look.moduleInvoices = c.module;
        for (const TqvKLTreeClientsPopupmenuCommand invoice :
             {pmcclWriteInvoice, pmcclWriteInvoiceOpenProjectItems, pmcclWriteInvoiceDateRange,
              pmcclWriteInvoiceFromTemplate})
            EXPECT_EQ(KLClientTreeCheckVisible(invoice, QString(), look), c.invoiceShown) << c.what << " " << int(invoice);
        for (const TqvKLTreeClientsPopupmenuCommand quote : {pmcclWriteQuote, pmcclWriteQuoteFromTemplate})
            EXPECT_EQ(KLClientTreeCheckVisible(quote, QString(), look), c.quoteShown) << c.what << " " << int(quote);
        // the drop-down buttons follow "Preise sichtbar" alone
        const bool prices = look.holds(r::PricesVisible);
        // With prices but the module off, the button is shown although its invoice and quote
        // commands are hidden. The button rule must not be derived from the visibility of the
        // entries below it.
        EXPECT_EQ(KLClientTreeButtonVisible(pmcclWriteInvoiceOpenPopupMenu, look), prices) << c.what;
        EXPECT_EQ(KLClientTreeButtonVisible(pmcclWriteQuoteOpenPopupMenu, look), prices) << c.what;
        TKLClientToolbarLayoutInput in;
        // The finished toolbar is checked against the same value, so the visible flag of a button
        // cannot drift away from KLClientTreeButtonVisible.
        for (const TKLClientToolbutton &b : KLClientToolbuttons(in, look))
            if (b.tag == pmcclWriteInvoiceOpenPopupMenu || b.tag == pmcclWriteQuoteOpenPopupMenu)
                EXPECT_EQ(b.visible, prices) << c.what;
    }
}

TEST(ClientTreeDisplay, ImportsAndTheValueChoicesCheckTheirRightsWhenTheyRun)
{
    namespace r = clienttreerights;
    // Holding the right is not enough when the list is read-only: the Outlook import with Import
    // and the main workgroup with Edit are both refused for that reason alone.
    const struct {
        const char *what;
        TqvKLTreeClientsPopupmenuCommand command;
        std::initializer_list<const char16_t *> rights;
        bool readOnly;
        bool enabled;
    } cases[] = {
        {"CSV import with the right", pmcclImportCSV, {r::Import}, false, true},
        {"CSV import without it", pmcclImportCSV, {r::Export}, false, false},
        {"vCard import without it", pmcclImportVCF, {}, false, false},
        {"Outlook import read-only", pmcclImportOutlook, {r::Import}, true, false},
        {"main contact with the right to edit", pmcclSetMaincontact, {r::Edit}, false, true},
        {"main contact without it", pmcclSetMaincontact, {r::View}, false, false},
        {"main workgroup read-only", pmcclSetMainWorkgroup, {r::Edit}, true, false},
    };
    for (const auto &c : cases) {
        TKLClientTreeLook look = lookWith(c.rights);
        look.readOnly = c.readOnly;
        EXPECT_EQ(KLClientTreeCheckEnabled(c.command, QString(), look), c.enabled) << c.what;
    }
    // the all-clients row names no client to set a value for
    TKLClientTreeLook look = lookWith({r::Edit});
    // Edit is held and the list is writable, so the kind of the focused row is the sole reason for
    // the refusal.
    look.focused->Nodetype = ntclAllClients;
    EXPECT_FALSE(KLClientTreeCheckEnabled(pmcclSetMaincontact, QString(), look));
}

TEST(ClientTreeDisplay, TheCurrencyMenuListsEachSymbolOnceWithItsLocale)
{
    TKLClientMenuContext c;
    c.look = lookWith({});
    // The filter in force decides the tick: 1033 marks the dollar entry, and the entry for all
    // currencies stays unticked.
    c.look.filter.FilterCurrency = 1033;
    c.toolbarShowsCaptions = false; // the first entry repeats the button's name
    c.currencies = [] {
        return std::vector<TKLClientMenuRow>{{QStringLiteral("1033"), QStringLiteral("$")},
                                             {QStringLiteral("1031"), QStringLiteral("€")}};
    };
    const TKLTreeMenu menu = KLClientTreeDropdownMenu(pmcclFilterCurrencyOpenPopupMenu, c);
    QStringList captions;
    // Each entry becomes caption=data with a star when ticked, so one comparison covers order,
    // data and tick. The heading and the entry for all currencies carry no data and end in the
    // equals sign; the currencies keep the order in which the callback gave them.
    for (const TKLTreeMenuItem &i : menu)
        if (!i.isSeparator())
            captions << i.caption + u'=' + i.data + (i.checked ? QStringLiteral("*") : QString());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Filter auf Währung="), QStringLiteral("Alle Anzeigen="),
                                     QStringLiteral("$=1033*"), QStringLiteral("€=1031")}));
}

TEST(ClientTreeDisplay, TheStatusMenuOffersEveryStateWithItsNumberTheCurrentOneTicked)
{
    TKLClientMenuContext c;
    c.look = lookWith({});
    c.look.filter.FilterState = klfsclChristmascardlist;
    c.toolbarShowsCaptions = false;
    const TKLTreeMenu menu = KLClientTreeDropdownMenu(pmcclFilterStatusOpenPopupmenu, c);
    QStringList entries;
    QList<int> states;
    for (const TKLTreeMenuItem &i : menu) {
        // Entries with a negative command trigger nothing, such as the heading, and have no state
        // to collect. The heading is checked by itself at the end.
        if (i.isSeparator() || i.command < 0)
            continue;
        EXPECT_EQ(i.command, int(pmcclFilterState)) << i.caption.toStdString();
        // One shared radio group makes the states exclude each other, as the list has a single
        // state filter.
        EXPECT_EQ(i.radioGroup, 1);
        // A leading bar marks an entry that starts a new section and a star the ticked one, so
        // that the grouping of the menu is compared along with its order.
        entries << (i.separatorBefore ? QStringLiteral("| ") : QString()) + i.caption + (i.checked ? QStringLiteral("*") : QString());
        states << i.data.toInt();
    }
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Alle anzeigen"), QStringLiteral("| Aktive"), QStringLiteral("Inaktive"),
                                    QStringLiteral("| Mit Projekten"), QStringLiteral("Mit offenen Projekten"),
                                    QStringLiteral("Mit offenen Aufgaben"), QStringLiteral("Mit nicht abgerechneten Zeiten"),
                                    QStringLiteral("Mit offenen Projektleistungen"), QStringLiteral("Mit offenen Angeboten"),
                                    QStringLiteral("Mit offenen Rechnungen"),
                                    QStringLiteral("| Geburtstagskarten (nächster Monat)"), QStringLiteral("Weihnachtskarten*"),
                                    QStringLiteral("Weihnachtsgeschenke")}));
    // every state once
    QList<int> sorted = states;
    // Sorted because the menu need not follow the order of the enumeration. Comparing with 0 up to
    // klfsclChristmasgiftlist then finds a missing state as well as one offered twice; a state
    // added behind that last one needs a new upper bound here.
    std::sort(sorted.begin(), sorted.end());
    QList<int> all;
    for (int n = 0; n <= int(klfsclChristmasgiftlist); ++n)
        all << n;
    EXPECT_EQ(sorted, all);
    // the heading that repeats the button's name while it shows no caption
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().caption, QStringLiteral("Statusfilter"));
}

TEST(ClientTreeDisplay, TheFilterButtonsShowTheFiltersInForce)
{
    // Turns the list into a map from button to image. A button missing from the list reads as 0
    // through value(), which fails against the image numbers expected below.
    const auto images = [](const TKLClientsFilter &f, TqvKLTreeClientsGroupBy groupBy) {
        QMap<int, int> byTag;
        for (const TKLClientButtonImage &b : KLClientFilterButtonImages(f, groupBy))
            byTag[b.tag] = b.image;
        return byTag;
    };
    TKLClientsFilter none;
    const QMap<int, int> plain = images(none, klgbclNone);
    EXPECT_EQ(plain.value(pmcclOptionsOpenPopupMenu), 172);
    EXPECT_EQ(plain.value(pmcclGroupByOpenPopupmenu), 65);
    EXPECT_EQ(plain.value(pmcclFilterDateOpenPopupmenu), 16);
    EXPECT_EQ(plain.value(pmcclFilterCurrencyOpenPopupMenu), KLGetCurrencyImageIndex(false));
    TKLClientsFilter all;
    all.FilterProjectAssignments = klfsasProjectsAssigned;
    all.FilterDate = klfdDateLastMonth;
    all.FilterCurrency = 1031;
    // The grouping is passed beside the filter and not read from it: all.GroupBy is never set
    // here, yet the grouping button changes from 65 to 106.
    const QMap<int, int> filtered = images(all, klgbclCategory);
    EXPECT_EQ(filtered.value(pmcclOptionsOpenPopupMenu), 269);
    EXPECT_EQ(filtered.value(pmcclGroupByOpenPopupmenu), 106);
    EXPECT_EQ(filtered.value(pmcclFilterDateOpenPopupmenu), 123);
    EXPECT_EQ(filtered.value(pmcclFilterCurrencyOpenPopupMenu), KLGetCurrencyImageIndex(true));
    // Keeps the two currency checks meaningful: if both states had the same image, they would pass
    // without the filter being looked at.
    EXPECT_NE(KLGetCurrencyImageIndex(true), KLGetCurrencyImageIndex(false));
    // The date button tells periods apart, not just set from unset: last month gives 123, this
    // week 109.
    all.FilterDate = klfdDateThisWeek;
    EXPECT_EQ(images(all, klgbclNone).value(pmcclFilterDateOpenPopupmenu), 109);
}

TEST(ClientTreeDisplay, ThePrintTakesTheShownColumnsByPositionAndOnlyClientRows)
{
    // number hidden, the name moved behind the comment
    QList<int> positions(KLClientColumnCount, -1);
    // Indexed by column, with the place in the view as the value and -1 for a hidden column.
    // Comment 1, name 2 and date 3 therefore print in that order, whatever the columns' own
    // numbers are.
    positions[klclClientname] = 2;
    positions[klclComment] = 1;
    positions[klclDateCreated] = 3;
    QStringList captions;
    for (int c = 0; c < KLClientColumnCount; ++c)
        captions << QStringLiteral("Spalte %1").arg(c);
    const QList<TKLClientPrintColumn> columns = KLClientListPrintColumns(positions, captions);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].column, int(klclComment));
    EXPECT_EQ(columns[1].column, int(klclClientname));
    // The name stays the main text even when it is not the first printed column.
    EXPECT_TRUE(columns[1].mainText);
    // Captions are looked up by column number, not by place: the date is printed third but takes
    // caption 6.
    EXPECT_EQ(columns[2].caption, QStringLiteral("Spalte 6"));

    const TClientRec a = client();
    TClientRec group;
    group.Nodetype = ntclMastergroup;
    // Each record comes with the text of its group. The group's own row is dropped, and its name
    // survives as the first field of the client's row.
    const std::shared_ptr<TKLExportRows> rows =
        KLClientListPrintRows({{&group, QString()}, {&a, QStringLiteral("Bestand")}}, columns, cells());
    ASSERT_EQ(rows->RecordCount(), 1);
    rows->First();
    // Field 0 is the group text, so printed column n is found in field n + 1: the comment,
    // columns[0], is field 1.
    EXPECT_EQ(rows->AsString(0), QStringLiteral("Bestand"));
    EXPECT_EQ(rows->AsString(1), QStringLiteral("Erste Zeilezweite"));
    EXPECT_EQ(rows->AsString(2), QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(rows->AsString(3), QStringLiteral("01.03.2024"));
    // Three columns stay upright and six turn the page, so the change lies above three and at six
    // at the latest.
    EXPECT_EQ(KLClientListPrintOptions(QString(), 3).orientation, poPortrait);
    EXPECT_EQ(KLClientListPrintOptions(QString(), 6).orientation, poLandscape);
}

TEST(ClientTreeDisplay, TheContactColumnOffersTheMainContactOnlyToWhoMayEdit)
{
    namespace r = clienttreerights;
    TKLClientMenuContext c;
    c.popupColumn = klclContactname;
    // The callback supplies the contacts, so the menu is built without a database. It ignores the
    // client's key and offers the current main contact and one other.
    c.mainContacts = [](const QString &) {
        return std::vector<TKLClientMenuRow>{{kContactA, QStringLiteral("A. Albers")},
                                             {kContactB, QStringLiteral("B. Berger")}};
    };
    c.look = lookWith({r::View, r::Edit});
    TKLTreeMenu menu = KLClientTreePopupMenu(c);
    // Exactly the two contacts: on this column the choice replaces the general menu and is not
    // added to it. The assertion also guards the access to menu[0] and menu[1].
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, QStringLiteral("A. Albers"));
    EXPECT_TRUE(menu[0].checked);
    EXPECT_FALSE(menu[0].enabled); // the current one, one client selected
    EXPECT_TRUE(menu[1].enabled);
    EXPECT_EQ(menu[1].data, kContactB);
    // The entry carries the contact's key as data along with the command, so running it needs no
    // second lookup by caption.
    EXPECT_EQ(menu[1].command, int(pmcclSetMaincontact));
    // without the right to edit: the general menu, "Öffnen" for "Bearbeiten"
    c.look = lookWith({r::View});
    // The popup column is still the contact column. The missing right to edit alone brings back
    // the general menu, so such a user is not left with contacts that cannot be chosen.
    menu = KLClientTreePopupMenu(c);
    EXPECT_EQ(menu.front().caption, QStringLiteral("&Öffnen"));
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("A. Albers")));
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("Liste &drucken\tStrg+P")));
}

TEST(ClientTreeDisplay, TheToolbarReadsFromNewToHelpAndAFilterToolbarOfItsOwnHasNoFilterSeparator)
{
    namespace r = clienttreerights;
    const TKLClientTreeLook look = lookWith({r::View, r::Edit, r::New, r::Delete});
    TKLClientToolbarLayoutInput in;
    QStringList order;
    std::vector<TKLClientToolbutton> buttons = KLClientToolbuttons(in, look);
    // Separators are left out because their caption holds an internal name such as sepFilter,
    // which would break the comparison of visible captions.
    for (const TKLClientToolbutton &b : buttons)
        if (b.kind != TKLTreeButtonKind::Separator)
            order << b.caption;
    EXPECT_EQ(order.mid(0, 4), (QStringList{QStringLiteral("Neu"), QStringLiteral("Löschen"),
                                            QStringLiteral("Bearbeiten"), QStringLiteral("Drucken")}));
    // Help is checked as the last button and not by an index, so buttons may be added in the
    // middle without touching this test.
    EXPECT_EQ(order.last(), QStringLiteral("Hilfe"));
    const auto hasSeparator = [](const std::vector<TKLClientToolbutton> &list, const QString &name) {
        return std::any_of(list.begin(), list.end(), [&](const TKLClientToolbutton &b) {
            return b.kind == TKLTreeButtonKind::Separator && b.caption == name;
        });
    };
    EXPECT_TRUE(hasSeparator(buttons, QStringLiteral("sepFilter")));
    // With a filter toolbar of its own the filter buttons no longer share a bar with the commands,
    // so nothing needs separating, and the grouping button is assigned to the filter side.
    in.filterToolbarIsMain = false;
    buttons = KLClientToolbuttons(in, look);
    EXPECT_FALSE(hasSeparator(buttons, QStringLiteral("sepFilter")));
    for (const TKLClientToolbutton &b : buttons)
        if (b.tag == pmcclGroupByOpenPopupmenu)
            EXPECT_EQ(b.side, TKLClientToolbarSide::Filter);
    // without "Preise sichtbar" no invoice button is shown
    for (const TKLClientToolbutton &b : buttons)
        if (b.tag == pmcclWriteInvoiceOpenPopupMenu)
            EXPECT_FALSE(b.visible);
}

TEST(ClientTreeDisplay, ViewSettingsGroupByWorkgroupOnlyInTheWorkgroupModeAndSetTheDatePeriod)
{
    TKLClientsSession off;
    TKLClientsSession on;
    on.workgroupModeActive = true;
    on.workgroupMode = klwmSingleworkgroup;
    TKLClientsViewSettings stored;
    stored.GroupBy = klgbclWorkgroup;
    stored.FilterDate = klfdDateThisMonth;
    // The day is passed in, so the result does not depend on the clock: 14 March 2024 with the
    // period "this month" gives 1 to 31 March.
    const TDateTime today = EncodeDate(2024, 3, 14);
    TKLClientsFilter f;
    KLApplyClientsViewSettings(stored, off, today, f);
    // The stored grouping by workgroup is turned into none while the mode is off, but the date
    // period from the same settings is still applied.
    EXPECT_EQ(f.GroupBy, klgbclNone);
    EXPECT_EQ(f.FilterDate, klfdDateThisMonth);
    EXPECT_EQ(f.FilterDateFrom, EncodeDate(2024, 3, 1));
    // Compared by day, since the end of a period may carry a time of day.
    EXPECT_EQ(DateOf(f.FilterDateTill), EncodeDate(2024, 3, 31));
    // Applied to the filter that has just been reduced to no grouping. The stored settings were
    // left untouched, so the workgroup grouping comes back once the mode is on.
    KLApplyClientsViewSettings(stored, on, today, f);
    EXPECT_EQ(f.GroupBy, klgbclWorkgroup);
    EXPECT_EQ(KLClientsGroupByText(klgbclWorkgroup, {}), QStringLiteral("Hauptarbeitsgruppe"));
    EXPECT_EQ(KLClientGroupByButtonCaption(klgbclCategory, QStringLiteral("Kategorie")), QStringLiteral("G:Kategorie"));
    // outside the workgroup mode the workgroup column goes
    KLNarrowClientColumns(f, false);
    // The column has to leave both sets: if it went from the visible ones alone, it would still
    // count as available.
    EXPECT_FALSE(f.ColumnsAvailable.contains(klclMainworkgroup));
    EXPECT_FALSE(f.VisibleColumns.contains(klclMainworkgroup));
    TKLClientsSession rights;
    rights.visibleInChargeOfProject = true;
    EXPECT_EQ(KLClientsVisibilityFromRights(rights), klvmInChargeOfProject);
    // Both rights are now held, and the workgroup outranks being in charge of a project. The order
    // in which the rights are tested matters, since the earlier one is still set.
    rights.visibleWorkgroup = true;
    EXPECT_EQ(KLClientsVisibilityFromRights(rights), klvmWorkgroup);
}

} // namespace
} // namespace kl::test

namespace kl::test {
namespace {

// Gives each test its own user and an empty in-memory store in place of the user parameters. The
// order of the members counts: scoped takes the address of store, so store has to be built before
// it and, as members are destroyed in reverse, outlives it. Tests write and read under the same
// section, and the settings pass through the store as they would between two sessions.
class ClientsViewSettingsStore : public ::testing::Test {
protected:
    ScopedCurrentUser user{QStringLiteral("{7DA00000-0000-4000-8000-000000000001}")};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    const QString section = QStringLiteral("TreeOptions_{7DA00000-0000-4000-8000-0000000000F1}");
};

TEST_F(ClientsViewSettingsStore, WhatIsWrittenReadsBackTheDatesOnlyForTheUserDefinedPeriod)
{
    TKLClientsViewSettings w;
    w.FilterProjectAssignments = klfsasProjectsAssigned;
    w.FilterCurrency = 1033;
    w.GroupBy = KLClientGroupByUserdef(2);
    w.FilterDate = klfdDateUserdefined;
    w.FilterDateFrom = EncodeDate(2024, 1, 5);
    w.FilterDateTill = EncodeDate(2024, 2, 6);
    KLWriteClientsViewSettings(section, w);
    // Stands for the dates the list has at the moment of reading. Its 2020 start date must lose
    // against the stored one while the period is user-defined, and win for any other.
    TKLClientsViewSettings current;
    current.FilterDateFrom = EncodeDate(2020, 1, 1);
    TKLClientsViewSettings r = KLReadClientsViewSettings(section, current);
    EXPECT_EQ(r.FilterProjectAssignments, klfsasProjectsAssigned);
    EXPECT_EQ(r.FilterCurrency, 1033);
    EXPECT_EQ(r.GroupBy, KLClientGroupByUserdef(2));
    EXPECT_EQ(r.FilterDate, klfdDateUserdefined);
    EXPECT_EQ(r.FilterDateFrom, EncodeDate(2024, 1, 5));
    EXPECT_EQ(r.FilterDateTill, EncodeDate(2024, 2, 6));
    // another period keeps the list's current dates; a stored grouping out of range reads as none
    w.FilterDate = klfdDateLastYear;
    // w still holds 5 January 2024 as its start when it is written with the period "last year".
    // The read has to return 1 January 2020 from current, which shows that the old user-defined
    // dates do not come back.
    KLWriteClientsViewSettings(section, w);
    // Written straight into the store after the settings, which would otherwise overwrite it. 99
    // matches no grouping, and reading has to fall back to none instead of passing the number on.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), 99);
    r = KLReadClientsViewSettings(section, current);
    EXPECT_EQ(r.FilterDate, klfdDateLastYear);
    EXPECT_EQ(r.FilterDateFrom, EncodeDate(2020, 1, 1));
    EXPECT_EQ(r.GroupBy, klgbclNone);
}

} // namespace
} // namespace kl::test
