// The print template combo over a report folder of ".klr" files: the default
// filter lists the invoice templates, another filter the quotes; "Einfach"
// reads back as no template; a wanted name that is missing leaves it on the
// first entry; its own rebuild happens while NoEvents is set; a second combo
// takes the names from the cache until it is told to reload them.
#include "kl_printtemplatecombo.h"

#include "../reporttemplatesfixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Builds combos over the template folder of the base fixture and reads their entries for
// comparison.
class PrintTemplateCombo : public ReportTemplateFolderTest {
protected:
    static QStringList entries(const QComboBox &combo)
    {
        // The entries keep the order of the combo, so the comparisons also check the sorting.
        QStringList list;
        for (int i = 0; i < combo.count(); ++i)
            list << combo.itemText(i);
        return list;
    }
    // A combo on the folder, its list read afresh.
    std::unique_ptr<TqvKLPrintTemplateCombo> combo(const QString &filter, bool simple, bool reload = true)
    {
        auto c = std::make_unique<TqvKLPrintTemplateCombo>();
        // A null filter leaves the combo's default in place, while an empty one is set and lists
        // all templates.
        if (!filter.isNull())
            c->SetFilter(filter);
        // Filter, "Einfach" and folder are set before ReadTemplates, which builds the list from
        // them.
        c->SetAddItemSimple(simple);
        c->SetReportpath(dir.path());
        c->ReadTemplates(QString(), reload);
        return c;
    }
};

TEST_F(PrintTemplateCombo, TheFilterChoosesTheTemplatesListed)
{
    struct Case {
        QString filter;   // null: the default
        QStringList entries;
    };
    // A semicolon separates several patterns, and a name is listed when one of them fits. The
    // empty literal in the last case is not null, so it does replace the default filter.
    const QList<Case> cases = {
        {QString(), {QStringLiteral("KL_INVOICE")}},
        {QStringLiteral("*QUOTE*"), {QStringLiteral("KL_QUOTE")}},
        {QStringLiteral("*REMINDER*;*MAHNUNG*"), {QStringLiteral("KL_REMINDER")}},
        {QStringLiteral(""), {QStringLiteral("KL_INVOICE"), QStringLiteral("KL_QUOTE"), QStringLiteral("KL_REMINDER")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        const auto box = combo(c.filter, false);
        EXPECT_EQ(entries(*box), c.entries);
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(box->Templatename(), c.entries.first());
        EXPECT_EQ(box->toolTip(), c.entries.first());
        EXPECT_FALSE(box->isEditable());
    }
}

TEST_F(PrintTemplateCombo, EinfachReadsBackAsNoTemplate)
{
    // "Einfach" takes index 0 and moves the templates down by one, so KL_QUOTE is at 2.
    const auto box = combo(QStringLiteral("*INVOICE*;*QUOTE*"), true);
    ASSERT_EQ(entries(*box), (QStringList{QStringLiteral("Einfach"), QStringLiteral("KL_INVOICE"),
                                          QStringLiteral("KL_QUOTE")}));
    box->setCurrentIndex(0);
    EXPECT_EQ(box->Templatename(), QString());
    EXPECT_EQ(box->toolTip(), QStringLiteral("Einfach"));

    struct Case {
        const char *what;
        QString name;
        int index;
        QString readBack;
    };
    // A name that is not listed gives index -1 but still reads back as it was set, so a template
    // missing from the folder is not lost. "kl_quote" counts as missing too, because of its lower
    // case.
    const QList<Case> cases = {
        {"a listed name", QStringLiteral("KL_QUOTE"), 2, QStringLiteral("KL_QUOTE")},
        {"case counts", QStringLiteral("kl_quote"), -1, QStringLiteral("kl_quote")},
        {"a missing name is kept as wanted", QStringLiteral("KL_FEHLT"), -1, QStringLiteral("KL_FEHLT")},
        {"empty: the first entry", QString(), 0, QString()},
    };
    // All cases run on the same combo. The empty name therefore has to bring the index back from
    // -1 to 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box->SetTemplatename(c.name);
        EXPECT_EQ(box->currentIndex(), c.index);
        EXPECT_EQ(box->Templatename(), c.readBack);
        EXPECT_EQ(box->toolTip(), c.index >= 0 ? box->itemText(c.index) : QString());
    }
}

TEST_F(PrintTemplateCombo, AMissingWantedNameLeavesTheFirstEntryAndTheRebuildRaisesNoEvents)
{
    TqvKLPrintTemplateCombo box;
    box.SetFilter(QString());
    box.SetReportpath(dir.path());
    QList<bool> duringChanges;
    // Notes the state of NoEvents at each index change, which is what a handler of the program
    // would find.
    QObject::connect(&box, qOverload<int>(&QComboBox::currentIndexChanged), &box,
                     [&] { duringChanges << box.NoEvents; });
    box.ReadTemplates(QStringLiteral("KL_REMINDER"), true);
    EXPECT_EQ(box.currentText(), QStringLiteral("KL_REMINDER"));
    // Without this check the next one would also pass if no change had been signalled at all.
    ASSERT_FALSE(duringChanges.isEmpty());
    EXPECT_FALSE(duringChanges.contains(false));
    EXPECT_FALSE(box.NoEvents);

    box.ReadTemplates(QStringLiteral("KL_MAHNUNG_ALT"), false);
    // True although the name is missing: the first entry gets selected instead. Unlike
    // SetTemplatename, this does not keep the missing name, and Templatename gives KL_INVOICE.
    EXPECT_TRUE(box.SelectTemplate(QStringLiteral("KL_MAHNUNG_ALT")));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.Templatename(), QStringLiteral("KL_INVOICE"));
    EXPECT_EQ(box.FindTemplateIndexByName(QStringLiteral("KL_QUOTE")), 1);
    EXPECT_EQ(box.FindTemplateIndexByName(QStringLiteral("KL_MAHNUNG_ALT")), -1);
}

TEST_F(PrintTemplateCombo, ASecondComboTakesTheCachedNamesUntilTheReload)
{
    // The first combo reads the folder and so fills the cache before the new file is added.
    const auto first = combo(QString(), false);
    add({QStringLiteral("Rechnung_kurz.klr")});
    const auto second = combo(QString(), false, false);
    EXPECT_EQ(entries(*second), QStringList{QStringLiteral("KL_INVOICE")});
    second->ReadTemplates(QString(), true);
    // The new name passes the default filter, so only the cache kept it out of the list before.
    EXPECT_EQ(entries(*second), (QStringList{QStringLiteral("KL_INVOICE"), QStringLiteral("Rechnung_kurz")}));
}

TEST_F(PrintTemplateCombo, AnEmptyFolderGivesAnEmptyList)
{
    // A folder of its own, because the one of the fixture holds templates.
    QTemporaryDir empty;
    TqvKLPrintTemplateCombo box;
    box.SetReportpath(empty.path());
    box.ReadTemplates(QStringLiteral("KL_INVOICE"), true);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentIndex(), -1);
    // With no entry to fall back on, the wanted name is kept and still reads back.
    EXPECT_EQ(box.Templatename(), QStringLiteral("KL_INVOICE"));
    EXPECT_EQ(box.toolTip(), QString());
}

} // namespace
} // namespace kl::test
