// The invoice item list's own per-user settings: stored values and what the
// list makes of them (cut to their last member, a text that is no number as
// the default, the open-time preview off after reading), and what it writes.

#include "invoiceitemlist.h"

#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test::invoiceitemsettings {
namespace {

// Checks the round trip of the invoice list's settings between a model and an in-memory ini file.
// A test puts text values into the section, KLInvoiceItemsReadSettings turns them into model
// fields, and KLInvoiceItemsWriteSettings puts them back as text. Both functions get only the
// model and the section name; the ini file reaches them through the user parameter scope that the
// fixture sets up.
const QString kSection = QStringLiteral("TreeOptions_{0D5B6E35-5E0A-4B7C-9C0E-6C1C7A0E3F11}");

class InvoiceItemSettings : public ::testing::Test {
protected:
    void store(const QString &key, const QString &value) { ini.WriteString(kSection, key, value); }
    QString stored(const QString &key) const { return ini.ReadString(kSection, key, QStringLiteral("<none>")); }

    ScopedCurrentUser user{QStringLiteral("{11111111-2222-3333-4444-555555555555}")};
    // Has to stand before scope, which takes its address: members are built in this order and
    // destroyed in reverse, so the file outlives the scope that points to it.
    TqvMemIniFile ini;
    ScopedKLUserParams scope{&ini};
};

TEST_F(InvoiceItemSettings, StoredValuesAreReadCutAndWrittenBack)
{
    // stored goes in, the middle fields are what the model must hold after reading, and written is
    // what must be in the section after writing. Keys missing from written are not checked, such
    // as GroupByCategory in the second case.
    struct Case {
        const char *what;
        QList<QPair<const char *, const char *>> stored;
        TqvKLTreeFilterDate filterDate;
        TqvKLTreeInvoiceItemsGroupBy groupBy;
        bool byCategory;
        TqvKLTreeFilterDate openTimesDate;
        TqvKLTreeReportingSumUpMode sumUp;
        bool byUser;
        bool printList;
        QList<QPair<const char *, const char *>> written;
    };
    // A value past the end is cut, not reset: GroupBy 7 becomes 3 and OpenTimesSumUpMode 40
    // becomes 17, and the cut values are what gets written back.
    const Case cases[] = {
        {"nothing stored: the defaults",
         {},
         klfdDateAll, klgbiiNone, false, klfdDateAll, klsurpClient, true, false,
         {{"FilterDate", "0"}, {"GroupBy", "0"}, {"OpenTimesSumUpMode", "0"}, {"PrintTimestampList", "0"}}},
        {"every key stored",
         {{"FilterDate", "5"}, {"GroupBy", "2"}, {"GroupByCategory", "1"}, {"OpenTimesDate", "6"},
          {"OpenTimesSumUpMode", "9"}, {"OpenTimesSumUpByUser", "0"}, {"PrintTimestampList", "1"}},
         klfdDateThisMonth, klgbiiInvoice, true, klfdDateLastMonth, klsurpUser, false, true,
         {{"FilterDate", "5"}, {"GroupBy", "2"}, {"OpenTimesDate", "6"}, {"OpenTimesSumUpMode", "9"},
          {"PrintTimestampList", "1"}}},
        {"above the last member: cut",
         {{"GroupBy", "7"}, {"OpenTimesSumUpMode", "40"}},
         klfdDateAll, klgbiiMonth, false, klfdDateAll, klsurpWorkprocess, true, false,
         {{"GroupBy", "3"}, {"OpenTimesSumUpMode", "17"}}},
        {"no number: the default",
         {{"GroupBy", "Monat"}, {"OpenTimesSumUpMode", "x"}},
         klfdDateAll, klgbiiNone, false, klfdDateAll, klsurpClient, true, false,
         {{"GroupBy", "0"}, {"OpenTimesSumUpMode", "0"}}},
    };
    for (const Case &c : cases) {
        ini.ClearSectionUserParam(kSection);
        for (const auto &[key, value] : c.stored)
            store(QString::fromLatin1(key), QString::fromLatin1(value));
        TKLInvoiceItemListModel m;
        // Switched on before reading, so the check below proves that reading turns the open-time
        // preview off while the VAT option is kept.
        m.SetOptionsExt({kloeiiShowVAT, kloeiiShowOpenTimestamps});
        m.OpenTimesSumUpMode = klsurpProject;   // the constructor's; reading replaces it
        KLInvoiceItemsReadSettings(m, kSection);
        EXPECT_EQ(m.FilterDate(), c.filterDate) << c.what;
        EXPECT_EQ(m.GroupBy, c.groupBy) << c.what;
        EXPECT_EQ(m.GroupByCategory, c.byCategory) << c.what;
        EXPECT_EQ(m.OpenTimesDate(), c.openTimesDate) << c.what;
        EXPECT_EQ(m.OpenTimesSumUpMode, c.sumUp) << c.what;
        EXPECT_EQ(m.OpenTimesSumUpByUser, c.byUser) << c.what;
        EXPECT_EQ(m.OptionsExt().contains(kloeiiPrintTimestamplist), c.printList) << c.what;
        EXPECT_FALSE(m.OptionsExt().contains(kloeiiShowOpenTimestamps)) << c.what;
        EXPECT_TRUE(m.OptionsExt().contains(kloeiiShowVAT)) << c.what;
        // Cleared a second time so that the values compared below can only come from the write,
        // not from what was stored for reading.
        ini.ClearSectionUserParam(kSection);
        KLInvoiceItemsWriteSettings(m, kSection);
        for (const auto &[key, value] : c.written)
            EXPECT_EQ(stored(QString::fromLatin1(key)), QString::fromLatin1(value)) << c.what << " " << key;
    }
}

TEST_F(InvoiceItemSettings, AMonthFilterSetsItsRange)
{
    store(QStringLiteral("FilterDate"), QStringLiteral("5"));
    TKLInvoiceItemListModel m;
    KLInvoiceItemsReadSettings(m, kSection);
    EXPECT_EQ(m.FilterDate(), klfdDateThisMonth);
    // The month depends on the day of the run, so only the shape of the range is checked: a start
    // that is set and an end after it.
    EXPECT_NE(double(m.FilterDateFrom), 0.0);
    EXPECT_GT(double(m.FilterDateTill), double(m.FilterDateFrom));
}

} // namespace
} // namespace kl::test::invoiceitemsettings
