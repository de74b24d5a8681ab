// Print option records, the contact word lists and the tree colours.

#include "printoptions.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(PrintOptionsTest, FreshInvoiceOptionsOnlyPreview)
{
    const TKLInvoicePrintOptions o;
    EXPECT_TRUE(o.preview);
    const bool others[] = {o.Edit,      o.SaveToDMS, o.SendByEmail,        o.SendToDATEV,
                           o.PDFExport, o.IsZugferd, o.PrintTimestampList, o.DirectPrint,
                           o.HasDiscount, o.HasDownpaymentPrice};
    for (bool flag : others)
        EXPECT_FALSE(flag);
    EXPECT_TRUE(o.templatename.isEmpty());
    EXPECT_TRUE(o.templatepath.isEmpty());
    EXPECT_EQ(o.slParameters, nullptr);
}

TEST(PrintOptionsTest, CopySharesTheParameterListAndLeavesItAlive)
{
    QStringList parameters{QStringLiteral("ShowPrices=1")};
    {
        TKLInvoicePrintOptions o;
        o.templatename = QStringLiteral("Rechnung");
        o.IsZugferd = true;
        o.slParameters = &parameters;
        const TKLInvoicePrintOptions copy = o;
        EXPECT_EQ(copy.templatename, QStringLiteral("Rechnung"));
        EXPECT_TRUE(copy.IsZugferd);
        EXPECT_EQ(copy.slParameters, &parameters);
        copy.slParameters->append(QStringLiteral("ShowVAT=0"));
    }
    // The records are gone; the list their filler owns is untouched by that.
    EXPECT_EQ(parameters, (QStringList{QStringLiteral("ShowPrices=1"), QStringLiteral("ShowVAT=0")}));
}

TEST(PrintOptionsTest, EmailSectionFollowsTheSuffix)
{
    TKLPrintOptions o;
    EXPECT_EQ(KLPrintOptionsEmailSection(o), QStringLiteral("EmailReport"));
    o.userconfigsection = QStringLiteral("Invoices");
    EXPECT_EQ(KLPrintOptionsEmailSection(o), QStringLiteral("EmailReport_Invoices"));
}

TEST(PrintOptionsTest, ContactWordLists)
{
    const QStringList contactTypes{QStringLiteral("Firmenanschrift"), QStringLiteral("Rechnungsadresse"),
                                   QStringLiteral("Lieferadresse"),   QStringLiteral("Geschäftsleitung"),
                                   QStringLiteral("Ansprechpartner"), QStringLiteral("Sekretariat"),
                                   QStringLiteral("Sonstiges"),       QStringLiteral("Leistungsempfänger")};
    ASSERT_EQ(int(KLContacttypeTexts().size()), contactTypes.size());
    for (int i = 0; i < contactTypes.size(); ++i)
        EXPECT_EQ(KLContacttypeTexts()[size_t(i)], contactTypes[i]) << i;

    const QStringList salutations{QString(), QStringLiteral("Firma"), QStringLiteral("Herr"), QStringLiteral("Frau"),
                                  QStringLiteral("Fräulein")};
    const QStringList shortSalutations{QString(), QStringLiteral("Firma"), QStringLiteral("Hr."),
                                       QStringLiteral("Fr."), QStringLiteral("Frl.")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(KLSalutationTexts()[size_t(i)], salutations[i]) << i;
        EXPECT_EQ(KLSalutationShortTexts()[size_t(i)], shortSalutations[i]) << i;
    }
    const QStringList titles{QString(), QStringLiteral("Dr."), QStringLiteral("Prof."), QStringLiteral("Prof. Dr.")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(KLTitleTexts()[size_t(i)], titles[i]) << i;
}

class TreeColorsTest : public ::testing::Test {
protected:
    void TearDown() override { KLChooseTreeColors(TKLVisualStyleInfo()); }
};

TEST_F(TreeColorsTest, DefaultsUntilAStyleIsChosen)
{
    EXPECT_EQ(KLTreeGradientColor(), RGBToColor(241, 241, 255));
    EXPECT_EQ(KLTreeAlternateRowColor(), RGBToColor(247, 247, 255));
}

TEST_F(TreeColorsTest, StyleDecidesTheAlternateRowColour)
{
    struct Case {
        bool active;
        const char *name;
        TColor treeViewColor;
        TColor alternate;
    };
    const Case cases[] = {
        {true, "Windows", RGBToColor(10, 20, 30), RGBToColor(247, 247, 255)},
        {true, "WINDOWS", RGBToColor(10, 20, 30), RGBToColor(247, 247, 255)},
        {false, "Carbon", RGBToColor(10, 20, 30), RGBToColor(247, 247, 255)},
        {true, "Carbon", RGBToColor(10, 20, 30), RGBToColor(2, 12, 22)},
        {true, "Carbon", RGBToColor(5, 200, 8), RGBToColor(0, 192, 0)},
    };
    for (const Case &c : cases) {
        TKLVisualStyleInfo style;
        style.active = c.active;
        style.name = QString::fromUtf8(c.name);
        style.treeViewColor = c.treeViewColor;
        KLChooseTreeColors(style);
        EXPECT_EQ(KLTreeAlternateRowColor(), c.alternate) << c.name << " active " << c.active;
        EXPECT_EQ(KLTreeGradientColor(), RGBToColor(241, 241, 255)) << c.name;
    }
}

} // namespace
} // namespace kl
