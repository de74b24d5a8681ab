// The clipboard text of invoice items read with German settings: the fields
// of a line, which lines are valid, the units and the texts around pasting.

#include "invoiceitemadd.h"

#include "klentity.h"
#include "kl_sysutils.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Lines of tab-separated fields go through the parser one by one, and each row states whether the
// line counts and what its fields become. Parsing and the separate validity check have to agree on
// every row, since one fills the items and the other decides whether there is something to paste.
// The later tests feed whole texts, where invalid lines are passed over without stopping the rest.
// Nothing is shared between tests, so each row stands for itself.
struct ClipboardCase {
    const char *name;
    QString line;
    bool valid;
    QString date;         // dd.mm.yyyy of a valid line
    double quantity;
    Currency price;
    QString unit_nr;
    QString unitname;
};

// "h" and "Std" both lead to this key. An unknown spelling such as "stk" does not make the line
// invalid: it gets the none key and an empty unit name.
const QString kHours = QString::fromUtf16(KLClipboardUnitHours);
const QString kPieces = QString::fromUtf16(KLClipboardUnitPieces);

class ClipboardLine : public testing::TestWithParam<ClipboardCase> {};

TEST_P(ClipboardLine, ReadsTheFields)
{
    const ClipboardCase &c = GetParam();
    const TKLClipboardInvoiceItem item = ParseClipboardInvoiceItem(c.line);
    EXPECT_EQ(item.valid, c.valid);
    EXPECT_EQ(IsValidClipboardInvoiceItem(c.line), c.valid);
    // Rows for refused lines leave their other fields unset, so there is nothing to compare.
    if (!c.valid)
        return;
    EXPECT_EQ(DateToStr(item.itemdate), c.date);
    // The comma is the decimal sign: "2,5" gives 2.5. A sign is kept, so "-1" stays a valid
    // quantity.
    EXPECT_DOUBLE_EQ(item.quantity, c.quantity);
    // Prices are held in ten-thousandths: "0,25" gives 2500, and "1.234,50 €" gives 12345000, with
    // the dot as thousands separator and the currency sign passed over. A missing price is 0, but
    // a lone "-" refuses the line.
    EXPECT_EQ(item.price, c.price);
    EXPECT_EQ(item.itemunit_nr, c.unit_nr);
    EXPECT_EQ(item.itemunitname, c.unitname);
}

// The function at the end makes each case name part of the test's name, so names have to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardLine,
    testing::Values(
        ClipboardCase{"hours", QStringLiteral("12.03.2024\tBeratung\t2,5\t80\th"), true, QStringLiteral("12.03.2024"),
                      2.5, 800000, kHours, QStringLiteral("Stunden")},
        ClipboardCase{"std", QStringLiteral("12.03.2024\tBeratung\t1\t10,50\tStd\r"), true,
                      QStringLiteral("12.03.2024"), 1, 105000, kHours, QStringLiteral("Stunden")},
        ClipboardCase{"pieces", QStringLiteral("01.02.2024\tSchrauben\t100\t0,25\tStück"), true,
                      QStringLiteral("01.02.2024"), 100, 2500, kPieces, QStringLiteral("Stück")},
        ClipboardCase{"lowerCaseUnit", QStringLiteral("12.03.2024\tBeratung\t2\t80\tstk"), true,
                      QStringLiteral("12.03.2024"), 2, 800000, KLNoneKeyText(), QString()},
        ClipboardCase{"noPrice", QStringLiteral("12.03.2024\tBeratung\t3"), true, QStringLiteral("12.03.2024"), 3, 0,
                      KLNoneKeyText(), QString()},
        ClipboardCase{"thousands", QStringLiteral("12.03.2024\tAnlage\t1\t1.234,50 €"), true,
                      QStringLiteral("12.03.2024"), 1, 12345000, KLNoneKeyText(), QString()},
        ClipboardCase{"negative", QStringLiteral("12.03.2024\tGutschrift\t-1\t50"), true,
                      QStringLiteral("12.03.2024"), -1, 500000, KLNoneKeyText(), QString()},
        ClipboardCase{"noQuantity", QStringLiteral("12.03.2024\tBeratung\t\t80"), false},
        ClipboardCase{"quantityWithoutDigits", QStringLiteral("12.03.2024\tBeratung\tzwei\t80"), false},
        ClipboardCase{"loneMinus", QStringLiteral("12.03.2024\tBeratung\t-\t80"), false},
        ClipboardCase{"priceLoneMinus", QStringLiteral("12.03.2024\tBeratung\t1\t-"), false},
        ClipboardCase{"heading", QStringLiteral("Datum\tBeschreibung\tAnzahl\tPreis"), false},
        ClipboardCase{"noText", QStringLiteral("12.03.2024\t\t1\t80"), false},
        ClipboardCase{"noDate", QStringLiteral("99.99.2024\tBeratung\t1\t80"), false},
        ClipboardCase{"empty", QString(), false}),
    [](const testing::TestParamInfo<ClipboardCase> &info) { return std::string(info.param.name); });

// Of four lines the heading and the one without a quantity drop out, which leaves 2. The line
// after the bad one still has to be found.
TEST(ClipboardText, CountsTheValidLinesInOrder)
{
    const QString text = QStringLiteral("Datum\tBeschreibung\tAnzahl\tPreis\r\n"
                                        "12.03.2024\tBeratung\t2,5\t80\th\r\n"
                                        "13.03.2024\tOhne Menge\t\t80\r\n"
                                        "14.03.2024\tMontage\t1\t120\r\n");
    EXPECT_TRUE(HasValidClipboardInvoiceItem(text));
    EXPECT_EQ(CountClipboardInvoiceItems(text), 2);
    const QList<TKLClipboardInvoiceItem> valid = ValidClipboardInvoiceItems(text);
    ASSERT_EQ(valid.size(), 2);
    EXPECT_EQ(valid[0].text, QStringLiteral("Beratung"));
    EXPECT_EQ(valid[1].text, QStringLiteral("Montage"));

    // A heading followed by an empty line holds nothing to paste.
    EXPECT_FALSE(HasValidClipboardInvoiceItem(QStringLiteral("Datum\tBeschreibung\r\n\r\n")));
    EXPECT_EQ(CountClipboardInvoiceItems(QString()), 0);
}

TEST(ClipboardText, Messages)
{
    EXPECT_EQ(KLClipboardPasteQuestion(1), QStringLiteral("Wollen Sie 1 Rechnungsposten aus der Zwischenablage einfügen?"));
    // Only the beginning is compared; the description of the format after "Format:" may change
    // freely.
    EXPECT_TRUE(KLClipboardNoItemsMessage().startsWith(
        QStringLiteral("Es wurden keine gültigen Rechnungsposten in der Zwischenablage gefunden.\r\n\r\nFormat:")));
}

} // namespace
} // namespace kl
