// Old invoice templates brought up to date on load: the names of the oldest
// generation, the item procedures (prepared over item rows of every kind),
// the version steps with and without developer mode, and what a newer
// template keeps.

#include "kl_invoicetemplateupgrade.h"

#include "cmdline.h"
#include "kl_notifier.h"
#include "kl_reportdata.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using namespace kl::report;

namespace {

// The order matters: AppendRow in the test of the item procedures passes its values by position,
// so a field inserted here shifts the values there.
const QStringList kItemFields{QStringLiteral("itemtype"), QStringLiteral("itemposnumber"), QStringLiteral("itemtext"),
                              QStringLiteral("comment"), QStringLiteral("pricesum")};

// The width of 60 matches the steps of 60 in which the callers advance left, so neighbouring cells
// touch without overlapping. The memo is returned for callers that want to set more, such as a
// frame.
TKLMemo *addMemo(TKLBand &band, const QString &name, const QString &text, double left)
{
    auto *memo = band.add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->left = left;
    memo->width = 60;
    memo->height = 18;
    return memo;
}

// A template of the oldest generation (page tag 5) as a file: the item cells
// Memo22 .. Memo28 and Memo2, header values, column headers, an old script.
class InvoiceTemplateUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLRegisterReportFunctions();
        // Developer mode is global and decides whether the upgrade asks. It is switched off before
        // and after each test, so the one test that turns it on does not influence the others.
        SetDeveloperMode(false);
    }
    void TearDown() override { SetDeveloperMode(false); }

    // The old template written to a file and loaded from it, as a print loads it.
    void loadOld(int tag, const QString &script, bool withItemtext = false)
    {
        // The template is built in a local report and reaches the member only through the file, so
        // the upgrade works on what saving and loading preserve.
        TKLReport old;
        TKLDataSetDef def;
        def.name = QStringLiteral("sqlInvoiceItems");
        def.fields = kItemFields;
        old.dataSets << def;
        TKLPage *page = old.addPage(QStringLiteral("Page1"));
        // The tag of the page is the version of the template; the upgrade reads it and writes the
        // new one back.
        page->tag = tag;
        TKLBand *head = page->addBand(TKLBandType::PageHeader, QStringLiteral("ghColumns"));
        addMemo(*head, QStringLiteral("Memo6"), QStringLiteral("R-1"), 0);
        addMemo(*head, QStringLiteral("Memo15"), QStringLiteral("Datum"), 60);
        addMemo(*head, QStringLiteral("Memo17"), QStringLiteral("Text"), 120);
        // The spelling of the band's name is significant: its event procedure is looked for as
        // this name plus "OnBeforePrint".
        TKLBand *items = page->addBand(TKLBandType::MasterData, QStringLiteral("ddInvoiceitems"));
        items->dataSetName = def.name;
        items->height = 20;
        const char *cells[] = {"Memo22", "Memo23", "Memo24", "Memo25", "Memo26", "Memo27", "Memo28", "Memo2"};
        double left = 0;
        // Two cells show a field, the others a plain "x". An expression found in one of those
        // after the upgrade must therefore come from the upgrade.
        for (const char *cell : cells) {
            addMemo(*items, QString::fromLatin1(cell),
                    QString::fromLatin1(cell) == u"Memo24" ? QStringLiteral("[sqlInvoiceItems.\"itemtext\"]")
                    : QString::fromLatin1(cell) == u"Memo28" ? QStringLiteral("[sqlInvoiceItems.\"pricesum\"]")
                                                              : QStringLiteral("x"),
                    left);
            left += 60;
        }
        // This cell already has the newer name and stands behind the eight old ones. Its presence
        // is what keeps the item cells from being renamed.
        if (withItemtext)
            addMemo(*items, QStringLiteral("memItemtext"), QStringLiteral("[sqlInvoiceItems.\"itemtext\"]"), left);
        old.script = script;
        QString error;
        ASSERT_TRUE(KLReportSaveToFile(old, file(), &error)) << error.toStdString();
        ASSERT_TRUE(KLReportLoadFromFile(report, file(), &error)) << error.toStdString();
    }
    QString file() const { return dir.filePath(QStringLiteral("Alt.klr")); }
    // Gives null both for an unknown name and for an object that is not a memo. A test that reads
    // through the result without a check relies on the name being there.
    TKLMemo *memo(const char *name) { return dynamic_cast<TKLMemo *>(report.FindObject(QString::fromLatin1(name))); }
    // The texts in the order in which they were raised, so a test can compare the sequence of
    // questions at once.
    QStringList questions() const
    {
        QStringList texts;
        for (const TNotification &m : notifier->messages)
            texts << m.text;
        return texts;
    }

    QTemporaryDir dir;
    TKLReport report;
    // Built from a reference to report, so report has to stay declared before it. Members are
    // destroyed in reverse order, which takes the engine away first.
    TKLReportEngine engine{report};
    std::shared_ptr<kl::test::RecordingNotifier> notifier = std::make_shared<kl::test::RecordingNotifier>();
    // Takes the notifier declared above and must follow it for the same reason.
    ScopedNotifier scopedNotifier{notifier};
};

// The procedure is named after a band MasterData1, which the template does not have. It is thus no
// item procedure of the template's own, and the upgrade may replace the script.
const QString kOldScript = QStringLiteral("procedure MasterData1OnBeforePrint\n"
                                          "Memo22.Visible := <sqlInvoiceItems.\"itemtype\"> = 0\n"
                                          "end\n");

TEST_F(InvoiceTemplateUpgrade, TheOldestGenerationGetsItsNamesStylesAndVersionWithoutAQuestion)
{
    // Tag 5 lies below both version steps, 8 and 10, so a single upgrade runs through the two of
    // them.
    loadOld(5, kOldScript);
    UpgradeInvoiceTemplate(nullptr, engine, file());
    // Old and new name of each object. The loop checks both sides, since a copy under the new name
    // would leave the old object behind.
    const char *renamed[][2] = {{"Memo22", "memItemDate"},  {"Memo23", "memItemPos"},  {"Memo24", "memItemtext"},
                                {"Memo25", "memQuantity"},  {"Memo26", "memPrice"},    {"Memo27", "memVATPrice"},
                                {"Memo28", "memPriceSum"},  {"Memo2", "memVATPercentage"},
                                {"Memo6", "memInvoiceNumber"}, {"Memo15", "memItemDateCol"}, {"Memo17", "memItemtextCol"}};
    for (const auto &r : renamed) {
        EXPECT_EQ(report.FindObject(QString::fromLatin1(r[0])), nullptr) << r[0];
        EXPECT_NE(report.FindObject(QString::fromLatin1(r[1])), nullptr) << r[1];
    }
    // style 2: the item cells get a silver bottom line and hide zeros
    TKLMemo *vat = memo("memVATPercentage");
    // Stops the test before the pointer is used if the renaming failed.
    ASSERT_NE(vat, nullptr);
    EXPECT_EQ(vat->frame.lines, kflBottom);
    EXPECT_EQ(vat->frame.color, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(vat->hideZeros);
    // style 0: header values lose their frame; style 1: column headers are filled
    EXPECT_EQ(memo("memInvoiceNumber")->frame.lines, kflNone);
    EXPECT_EQ(memo("memItemDateCol")->fill, QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(report.FindPage(QStringLiteral("Page1"))->tag, 10);
    // The cell held "x" before, so the position field shows that the step to version 8 has run.
    EXPECT_TRUE(memo("memItemPos")->text.contains(QStringLiteral("itemposnumber")));
    // the old script is replaced by the program's item procedures
    EXPECT_FALSE(report.script.contains(QStringLiteral("MasterData1OnBeforePrint")));
    // A procedure in the script runs only if an event names it, so the handlers of the band and of
    // the page are checked apart from the script.
    EXPECT_EQ(report.FindBand(QStringLiteral("ddInvoiceitems"))->events.value(QStringLiteral("OnBeforePrint")),
              QStringLiteral("ddInvoiceitemsOnBeforePrint"));
    EXPECT_EQ(report.FindPage(QStringLiteral("Page1"))->events.value(QStringLiteral("OnBeforePrint")),
              QStringLiteral("Page1OnBeforePrint"));
    EXPECT_TRUE(notifier->messages.isEmpty()) << "a normal installation is not asked";
}

TEST_F(InvoiceTemplateUpgrade, TheItemProceduresCountPartialPaymentsLikeItems)
{
    loadOld(5, kOldScript);
    UpgradeInvoiceTemplate(nullptr, engine, file());
    auto rows = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlInvoiceItems"), kItemFields);
    // The values follow kItemFields: kind, own position text, item text, comment, price sum.
    rows->AppendRow({0, QString(), QStringLiteral("Beratung"), QString(), 100});
    rows->AppendRow({2, QString(), QStringLiteral("Titel"), QString(), 0});
    rows->AppendRow({6, QString(), QStringLiteral("Abschlag"), QString(), -50});
    rows->AppendRow({1, QString(), QStringLiteral("Trenner"), QString(), 0});
    rows->AppendRow({0, QStringLiteral("7a"), QStringLiteral("Montage"), QString(), 30});
    // The set is bound under the name that the template's data set has, so the item band runs over
    // these five rows.
    engine.BindDataSet(rows);
    QString error;
    // Preparing runs the new procedures, which proves that they work on the renamed cells and not
    // just that their text was put in.
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    QStringList positions, texts, sums;
    for (const TKLPreparedPage &page : engine.Prepared().pages)
        for (const TKLPreparedItem &item : page.items) {
            if (item.objectName == u"memItemPos")
                positions << item.text;
            else if (item.objectName == u"memItemtext")
                texts << item.text;
            else if (item.objectName == u"memPriceSum")
                sums << item.text;
        }
    // "Beratung" is 1, the title takes no number, the partial payment is 2, the separator again
    // none, and "Montage" prints its own "7a" instead of 3. The title and the separator contribute
    // no empty entry either.
    EXPECT_EQ(positions, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7a")}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Beratung"), QStringLiteral("Titel"), QStringLiteral("Abschlag"),
                                  QStringLiteral("Montage")}))
        << "the separator shows no text";
    // The three are 100, -50 and 30; the rows of the title and the separator add none.
    EXPECT_EQ(sums.size(), 3) << "sums of the items and the partial payment only";
}

TEST_F(InvoiceTemplateUpgrade, DeveloperModeAsksForEachVersion)
{
    // The first answer belongs to version 8, the second to version 10. Refusing 8 and accepting 10
    // gives tag 10 without the position expression: the later step does not make up for the
    // earlier one. Refusing both leaves the tag at 5.
    const struct {
        QList<int> answers;
        int tag;
        bool positionExpression;
    } cases[] = {
        {{mrNo, mrYes}, 10, false},
        {{mrYes, mrNo}, 8, true},
        {{mrNo, mrNo}, 5, false},
        {{mrYes, mrYes}, 10, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        // The rounds share one fixture, so the report and the recorded messages of the previous
        // round are cleared before the answers are set.
        report.Clear();
        notifier->messages.clear();
        notifier->answers = c.answers;
        SetDeveloperMode(true);
        loadOld(5, kOldScript);
        UpgradeInvoiceTemplate(nullptr, engine, file());
        // Both questions are expected in each case, so a refusal of version 8 does not end the
        // upgrade.
        EXPECT_EQ(questions(), (QStringList{KLInvoiceTemplateVersionQuestion(8), KLInvoiceTemplateVersionQuestion(10)}));
        EXPECT_EQ(notifier->messages.value(0).caption, QStringLiteral("Vorlage aktualisieren"));
        EXPECT_EQ(report.FindPage(QStringLiteral("Page1"))->tag, c.tag);
        EXPECT_EQ(memo("memItemPos")->text.contains(QStringLiteral("itemposnumber")), c.positionExpression);
    }
    EXPECT_EQ(KLInvoiceTemplateVersionQuestion(8),
              QStringLiteral("Die verwendete Vorlage muss auf die Version 8 aktualisiert werden.\r\n\r\n"
                             "Wollen Sie die Aktualisierung jetzt vornehmen?"));
}

TEST_F(InvoiceTemplateUpgrade, ATemplateWithItsItemTextKeepsTheNamesOfItsCells)
{
    // With tag 10 no version step is due. What still runs is the renaming, and that goes group by
    // group.
    loadOld(10, kOldScript, true);
    UpgradeInvoiceTemplate(nullptr, engine, file());
    EXPECT_NE(report.FindObject(QStringLiteral("Memo22")), nullptr);
    EXPECT_NE(report.FindObject(QStringLiteral("Memo28")), nullptr);
    // The style comes with the renaming, so a cell that keeps its old name also keeps its missing
    // frame.
    EXPECT_EQ(memo("Memo22")->frame.lines, kflNone) << "its style stays too";
    EXPECT_NE(report.FindObject(QStringLiteral("memInvoiceNumber")), nullptr) << "other groups are renamed";
    EXPECT_EQ(report.FindPage(QStringLiteral("Page1"))->tag, 10);
}

TEST_F(InvoiceTemplateUpgrade, ATemplateWithItsOwnItemProcedureKeepsScriptAndEvents)
{
    // Unlike kOldScript this procedure bears the name of the band, which marks it as the
    // template's own. The lower-case data set name differs from the one in the template and has to
    // be recognised all the same.
    const QString own = QStringLiteral("procedure ddInvoiceitemsOnBeforePrint\n"
                                       "Memo22.Visible := <sqlinvoiceitems.\"itemtype\"> = 0\n"
                                       "Memo23.Visible := <sqlinvoiceitems.\"itemtype\"> <> 0\n"
                                       "end\n");
    // In the first case "= 0" widens to "= 0 or = 6", and "<> 0" narrows to "<> 0 and <> 6", so
    // that kind 6 is treated like kind 0 in both directions. In the second a mere comment with
    // "itemtype = 6" is enough to leave the script as it is, and at version 10 nothing is
    // rewritten.
    const struct {
        int tag;
        QString script;
        QString expected;
    } cases[] = {
        // version 9: partial payments join the item kinds in the template's own lines
        {9, own,
         QStringLiteral("procedure ddInvoiceitemsOnBeforePrint\n"
                        "Memo22.Visible := ((<sqlinvoiceitems.\"itemtype\"> = 0) or (<sqlinvoiceitems.\"itemtype\"> = 6))\n"
                        "Memo23.Visible := ((<sqlinvoiceitems.\"itemtype\"> <> 0) and (<sqlinvoiceitems.\"itemtype\"> <> 6))\n"
                        "end\n")},
        // a script that knows them already only gets the version
        {9, own + QStringLiteral("// (itemtype = 6)\n"), own + QStringLiteral("// (itemtype = 6)\n")},
        {10, own, own},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        report.Clear();
        loadOld(c.tag, c.script);
        UpgradeInvoiceTemplate(nullptr, engine, file());
        EXPECT_EQ(report.script, c.expected);
        // The procedure is in the script, but the template did not attach it, and the upgrade
        // leaves that as it finds it.
        EXPECT_TRUE(report.FindBand(QStringLiteral("ddInvoiceitems"))->events.isEmpty()) << "no handler attached";
        EXPECT_EQ(report.FindPage(QStringLiteral("Page1"))->tag, 10);
        QString error;
        TKLScript parsed;
        // The rewriting works on the text of the script, so parsing the result shows that the
        // added brackets and operators still form a valid one.
        EXPECT_TRUE(TKLScript::Parse(report.script, parsed, &error)) << error.toStdString();
    }
}

TEST(RenameTemplateObject, NothingHappensWithoutTheOldNameOrWithTheNewOne)
{
    TKLReport report;
    TKLBand *band = report.addPage(QStringLiteral("Page1"))->addBand(TKLBandType::MasterData, QStringLiteral("b"));
    addMemo(*band, QStringLiteral("Memo1"), QString(), 0);
    addMemo(*band, QStringLiteral("memTaken"), QString(), 60);
    // A full frame is set so that a style applied by the renaming would be visible in the last
    // check.
    addMemo(*band, QStringLiteral("Memo2"), QString(), 120)->frame.lines = kflAll;
    // Without the old name nothing is created under the new one.
    RenameTemplateObject(report, QStringLiteral("Memo9"), QStringLiteral("memNew"), ktsItem);
    EXPECT_EQ(report.FindObject(QStringLiteral("memNew")), nullptr);
    // Names have to stay unique: if the new one is taken, the object keeps its old name.
    RenameTemplateObject(report, QStringLiteral("Memo1"), QStringLiteral("memTaken"), ktsItem);
    EXPECT_NE(report.FindObject(QStringLiteral("Memo1")), nullptr);
    RenameTemplateObject(report, QStringLiteral("Memo2"), QStringLiteral("memTotalLabel"), ktsNameOnly);
    ASSERT_NE(report.FindObject(QStringLiteral("memTotalLabel")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("memTotalLabel"))->frame.lines, kflAll) << "style 5: the name only";
}

} // namespace
