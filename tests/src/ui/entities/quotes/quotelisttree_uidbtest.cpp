// The quote list and the quote-template picker on the database of
// quotelist_testdb.h (10.06.2026): grouped by client the list shows one
// "Alpha" group for both clients of that name, "Beta" and the footer
// "Gesamt:" last, with the sums in the cells; a quote read again moves to
// its new client's group and the emptied group goes; grouped by month the
// March quotes share "März 2026"; a stored grouping of 20 reads as user field
// 10; without "Preise sichtbar" the amount columns are hidden and not
// offered. The picker lists templates only whatever the stored view says,
// searches numbers for digits and names for text, counts every node, and
// enables OK on a template only; with the invoice module off it does not open.

#include "quotelisttree.h"
#include "quotetemplatepicker.h"

#include "../quoterules/quotelist_testdb.h"

#include "kl_searchpicker.h"
#include "kl_toolbuttons.h"
#include "kl_testrights.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kl::test {
namespace {

class QuoteListTreeDb : public QuoteListDbTest {
protected:
    void SetUp() override
    {
        QuoteListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLGrantRightsForTest({quotetreerights::PricesVisible, quotetreerights::VisibleAll});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        KLSysConfiguration()->ModuleActiveInvoice = true;
    }
    void TearDown() override
    {
        KLClearUserRights();
        QuoteListDbTest::TearDown();
    }

    // A list of every client's quotes without templates, grouped as asked
    // (set after the user's stored view, which Initialize reads).
    std::unique_ptr<TqvKLTreeQuotes> newTree(TqvKLTreeQuoteGroupBy groupBy)
    {
        auto tree = std::make_unique<TqvKLTreeQuotes>();
        tree->SetDisplayDataWithoutMaster(true);
        tree->SessionProvider = [this] { return anna(); };
        tree->Initialize(0);
        tree->SetGroupBy(groupBy);
        tree->SetFilterTemplate(klftNoTemplates);
        return tree;
    }

    // "caption|children|total" of each root node.
    static QStringList roots(const TqvKLTreeQuotes &tree)
    {
        QStringList out;
        for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNextSibling(node))
            out << QStringLiteral("%1|%2|%3")
                       .arg(tree.NodeText(node, 0))
                       .arg(tree.ChildCount(node))
                       .arg(tree.NodeText(node, quotecol::Total));
        return out;
    }

    // Runs `act` on the modal dialog once it runs its own loop.
    static void whenModal(std::function<void(QWidget *)> act)
    {
        QTimer::singleShot(0, [act] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                whenModal(act);
                return;
            }
            act(dialog);
        });
    }

    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
};

TEST_F(QuoteListTreeDb, GroupsByClientWithSumsAndTheFooterAndKeepsOneQuoteCurrent)
{
    auto tree = newTree(klgbqClient);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(roots(*tree), (QStringList{QStringLiteral("Alpha|2|1.500,00 €"), QStringLiteral("Beta|1|200,00 €"),
                                         QStringLiteral("Gesamt:|0|1.700,00 €")}));
    EXPECT_EQ(tree->Count(), 3);
    EXPECT_EQ(tree->NodeText(tree->FindQuoteNode(qlQuote(1)), quotecol::TotalVAT), QStringLiteral("1.190,00 €"));
    EXPECT_EQ(tree->NodeText(tree->FindQuoteNode(qlQuote(2)), quotecol::State), QStringLiteral("Angenommen"));

    // the second "Alpha" quote now belongs to "Beta"
    exec(QStringLiteral("update quotes set client_nr = ? where quote_nr = ?"), {qlClient(3), qlQuote(2)});
    tree->AddQuoteEntry(qlQuote(2), true, false);
    EXPECT_EQ(roots(*tree), (QStringList{QStringLiteral("Alpha|1|1.000,00 €"), QStringLiteral("Beta|2|700,00 €"),
                                         QStringLiteral("Gesamt:|0|1.700,00 €")}));
    EXPECT_EQ(tree->SelectedQuote_Nr(), qlQuote(2));
    EXPECT_EQ(tree->SelectedObjecttext(), QStringLiteral("28.03.2026: [A-2023-2] Umbau (Beta)"));

    // deleted: it leaves the list, and its emptied group with it
    exec(QStringLiteral("update quotes set storniert = :now where quote_nr = ?"), {qlQuote(1)});
    tree->AddQuoteEntry(qlQuote(1), true, true);
    EXPECT_EQ(roots(*tree), (QStringList{QStringLiteral("Beta|2|700,00 €"), QStringLiteral("Gesamt:|0|700,00 €")}));
    EXPECT_EQ(tree->FindByNr(qlQuote(1)), nullptr);
    // an empty key selects nothing and keeps the focus
    const QString focused = tree->SelectedQuote_Nr();
    int changes = 0;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnSelectionChanged, [&] { ++changes; });
    tree->SetSelectedQuote_Nr(QString());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(tree->SelectedQuote_Nr(), focused);
}

TEST_F(QuoteListTreeDb, MonthAndStateGroupsAndAStoredGroupingAboveTheLast)
{
    const struct {
        TqvKLTreeQuoteGroupBy groupBy;
        QStringList roots;
    } cases[] = {
        {klgbqMonthQuote, {"März 2026|2|1.500,00 €", "Juni 2026|1|200,00 €", "Gesamt:|0|1.700,00 €"}},
        {klgbqState, {"Angeboten|1|1.000,00 €", "Angenommen|1|500,00 €", "Abgelehnt|1|200,00 €", "Gesamt:|0|1.700,00 €"}},
    };
    for (const auto &c : cases) {
        auto tree = newTree(c.groupBy);
        ASSERT_TRUE(tree->Read());
        EXPECT_EQ(roots(*tree), c.roots) << int(c.groupBy);
    }
    // the stored view: "GroupBy" 20 is user field 10
    auto tree = newTree(klgbqNone);
    const QString section = tree->UserparamsSection(0);
    ASSERT_FALSE(section.isEmpty());
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant(20));
    KLWriteUserParam(section, QStringLiteral("FilterTemplate"), TVariant(int(klftOnlytemplates)));
    ASSERT_TRUE(tree->ReadUserparams(0));
    EXPECT_EQ(tree->GroupBy(), klgbqUserdef10);
    EXPECT_EQ(tree->FilterTemplate(), klftOnlytemplates);
    ASSERT_TRUE(tree->Read());
    // templates only: no footer
    EXPECT_EQ(tree->FooterRec(), nullptr);
    EXPECT_EQ(tree->Count(), 1);
}

// With all entries shown the templates stand in a section of their own;
// "Vorlage" of the grouping menu takes them out and puts them back, and the
// choice is kept for the user.
TEST_F(QuoteListTreeDb, TheTemplateEntryOfTheGroupingMenuSwitchesTheTemplateSection)
{
    auto tree = newTree(klgbqNone);
    tree->SetFilterTemplate(klftAllEntries);
    ASSERT_TRUE(tree->Read());
    const auto templateSections = [&] {
        int n = 0;
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            if (const TQuoteRec *rec = tree->FindByNr(TqvKLCustomTree::NodeKey(node)); !rec && tree->ChildCount(node) > 0)
                ++n;
        return n;
    };
    const auto vorlage = [&](TKLToolbuttonMenu &menu) -> QAction * {
        menu.clear();
        menu.Tag = int(pmcqGroupByOpenPopupmenu);
        tree->ClearMenu(&menu);
        for (QAction *a : menu.actions())
            if (a->text() == QStringLiteral("Vorlage"))
                return a;
        return nullptr;
    };
    EXPECT_GT(templateSections(), 0);
    EXPECT_TRUE(tree->GroupByTemplate());
    TKLToolbuttonMenu menu;
    QAction *entry = vorlage(menu);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(tree->GroupByTemplate());
    EXPECT_EQ(templateSections(), 0);
    // the template is listed among the quotes
    EXPECT_NE(tree->FindQuoteNode(qlQuote(4)), nullptr);
    EXPECT_EQ(tree->NodeParent(tree->FindQuoteNode(qlQuote(4))), nullptr);
    // kept as the list's view when it closes
    ASSERT_TRUE(tree->WriteUserparams(QString(), 0));
    EXPECT_EQ(KLReadUserParam(tree->UserparamsSection(0), QStringLiteral("GroupByTemplate"), TVariant(true)).toBool(),
              false);
    entry = vorlage(menu);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(tree->GroupByTemplate());
    EXPECT_GT(templateSections(), 0);
}

TEST_F(QuoteListTreeDb, TheBroadcastReadsAQuoteAgainSelectsItOrRemovesIt)
{
    auto tree = newTree(klgbqClient);
    tree->show();
    ASSERT_TRUE(tree->Read(qlQuote(3)));
    exec(QStringLiteral("update quotes set total = 250 where quote_nr = ?"), {qlQuote(1)});
    const struct {
        TKLItemChangedState state;
        QString key;
        QStringList selected; // the selected quotes afterwards
        int count;
    } cases[] = {
        // read again and focused, the selection kept
        {klicsUpdateAndKeepSelection, qlQuote(1), {qlQuote(3), qlQuote(1)}, 3},
        // read again, the selection cleared, the quote selected
        {klicsUpdateAndSelect, qlQuote(2), {qlQuote(2)}, 3},
        {klicsDelete, qlQuote(2), {}, 2},
        // a handled broadcast changes nothing
        {klicsHandled, qlQuote(3), {}, 2},
    };
    for (const auto &c : cases) {
        TKLItemChangedState state = c.state;
        tree->ItemChanged(klitQuote, state, c.key, QString(), nullptr);
        QStringList selected = tree->SelectedListQuote_Nr().split(u';', Qt::SkipEmptyParts);
        QStringList expected = c.selected;
        selected.sort();
        expected.sort();
        if (c.state != klicsDelete && c.state != klicsHandled) {
            EXPECT_EQ(selected, expected) << int(c.state);
            EXPECT_EQ(tree->SelectedQuote_Nr(), c.key) << int(c.state);
        }
        EXPECT_EQ(tree->Count(), c.count) << int(c.state);
    }
    EXPECT_EQ(tree->FindQuoteNode(qlQuote(2)), nullptr);
    EXPECT_EQ(tree->NodeText(tree->FindQuoteNode(qlQuote(1)), quotecol::Total), QStringLiteral("250,00 €"));
    TKLItemChangedState other = klicsDelete;
    tree->ItemChanged(klitInvoice, other, qlQuote(1), QString(), nullptr);
    EXPECT_NE(tree->FindQuoteNode(qlQuote(1)), nullptr);
}

TEST_F(QuoteListTreeDb, WithoutPricesVisibleTheAmountColumnsAreHiddenAndNotOffered)
{
    for (const bool prices : {true, false}) {
        if (prices)
            KLGrantRightsForTest({quotetreerights::PricesVisible});
        else
            KLGrantRightsForTest({});
        auto tree = newTree(klgbqNone);
        tree->SetColumnsAvailable(TqvKLTreeQuotesColumns::all());
        for (TqvKLTreeQuotesColumn member : KLQuotePriceColumns().members()) {
            const int column = KLQuoteColumnIndex(member);
            EXPECT_EQ(tree->ColumnVisible(column), prices) << column;
            TAddPopupItemType offered = apNormal;
            tree->pmAddHeaderPopupItem(nullptr, column, offered);
            EXPECT_EQ(offered == apNormal, prices) << column;
        }
        EXPECT_TRUE(tree->ColumnVisible(quotecol::Quotename));
        // once the stored view is read, they leave the offered columns too
        ASSERT_TRUE(tree->ReadUserparams(0));
        EXPECT_EQ(tree->ColumnsAvailable().contains(klqcTotal), prices);
    }
}

class QuoteTemplatePickerDb : public QuoteListTreeDb {
protected:
    void SetUp() override
    {
        QuoteListTreeDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertQuote({.n = 30, .client = 1, .name = QStringLiteral("Heizung"), .number = QStringLiteral("V-2023"),
                     .state = 0, .istemplate = 1});
        insertQuote({.n = 31, .client = 3, .name = QStringLiteral("Wartungsvertrag"), .number = QStringLiteral("V-7"),
                     .state = 1, .istemplate = 1});
    }
    // The picker as its opener prepares it, not shown.
    std::unique_ptr<TFrmQVKLPickerQuoteTemplate> picker(const QString &search, const QString &key = {})
    {
        auto dialog = std::make_unique<TFrmQVKLPickerQuoteTemplate>(nullptr);
        dialog->vtvQuotes->SessionProvider = [this] { return anna(); };
        TKLQuoteTemplatePickerArgs args;
        args.quote_nr = key;
        args.searchText = search;
        dialog->Preset(args);
        dialog->Prepare();
        return dialog;
    }
};

TEST_F(QuoteTemplatePickerDb, SearchesNumbersForDigitsAndNamesForTextAndCountsEveryNode)
{
    const struct {
        QString search;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("2023"), {qlQuote(30)}},
        {QStringLiteral("Wartung"), {qlQuote(4), qlQuote(31)}},
        {QString(), {qlQuote(4), qlQuote(30), qlQuote(31)}},
    };
    for (const auto &c : cases) {
        auto dialog = picker(c.search);
        QStringList keys = dialog->vtvQuotes->QuoteKeys();
        keys.sort();
        EXPECT_EQ(keys, c.keys) << c.search.toStdString();
        EXPECT_EQ(dialog->lbCount->text(), QStringLiteral("Gefundene Vorlagen: %1").arg(c.keys.size()));
        EXPECT_FALSE(dialog->lbCount->isHidden());
    }
    // nothing found: no count line, OK off
    auto none = picker(QStringLiteral("gibt es nicht"));
    EXPECT_TRUE(none->lbCount->isHidden());
    EXPECT_FALSE(none->btnOk->isEnabled());
}

TEST_F(QuoteTemplatePickerDb, GroupedByStateTheCountHoldsTheGroupsAndOkNeedsATemplate)
{
    // the picker's own stored view groups by state and lists no templates
    {
        TqvKLTreeQuotes settings;
        settings.SetTreeGUID(QString::fromUtf16(KLQuoteTemplatePickerTreeGuid));
        const QString section = settings.UserparamsSection(0);
        ASSERT_FALSE(section.isEmpty());
        KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant(int(klgbqState)));
        KLWriteUserParam(section, QStringLiteral("FilterTemplate"), TVariant(int(klftNoTemplates)));
    }
    auto dialog = picker(QString(), qlQuote(31));
    TqvKLTreeQuotes *list = dialog->vtvQuotes;
    EXPECT_EQ(list->GroupBy(), klgbqState);
    EXPECT_EQ(list->Count(), 3);             // templates still
    // three states, three templates, no footer
    EXPECT_EQ(dialog->lbCount->text(), QStringLiteral("Gefundene Vorlagen: 6"));
    EXPECT_EQ(list->SelectedQuote_Nr(), qlQuote(31));
    EXPECT_TRUE(dialog->btnOk->isEnabled());
    // a group focused: OK off
    PVirtualNode group = list->GetFirst();
    ASSERT_NE(TqvKLTreeQuotes::Rec(group), nullptr);
    ASSERT_NE(TqvKLTreeQuotes::Rec(group)->Nodetype, ntqQuote);
    list->ClearSelection();
    list->SetFocusedNode(group);
    list->SetSelected(group, true);
    EXPECT_FALSE(dialog->btnOk->isEnabled());
}

TEST_F(QuoteTemplatePickerDb, TheOpenerGivesTheChosenKeyKeepsItOnCancelAndNeedsTheInvoiceModule)
{
    // OK on the preset template
    QString key = qlQuote(30);
    whenModal([](QWidget *dialog) {
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });
    EXPECT_TRUE(ShowQuoteTemplatePicker(nullptr, key, QString(), QStringLiteral("Vorlage für Beta")));
    EXPECT_EQ(key, qlQuote(30));

    // cancelled: the key stays
    key = qlQuote(31);
    whenModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    EXPECT_FALSE(ShowQuoteTemplatePicker(nullptr, key));
    EXPECT_EQ(key, qlQuote(31));

    // the invoice module off: the message and no dialog
    KLSysConfiguration()->ModuleActiveInvoice = false;
    notifier->messages.clear();
    EXPECT_FALSE(ShowQuoteTemplatePicker(nullptr, key));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Die Rechnungsverwaltung ist auf dieser Konfiguration nicht aktiv."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(key, qlQuote(31));
}

} // namespace
} // namespace kl::test
