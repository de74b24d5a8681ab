// The placeholders of the e-mail text, the invoice captions of the e-mail
// dialog and the stored text of a settings section, without a database.
#include "kl_emailreport.h"

#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "uencode64.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(EmailReportPlaceholders, EachIsFilledWhereverItStandsAndOnlyItsOwn)
{
    const struct {
        const char *text;
        const char *salutation;   // KLFillEmailSalutation
        const char *username;     // KLFillEmailUsername
        const char *contactname;  // KLFillEmailContactname
    } cases[] = {
        {"%%salutation%%,\r\nanbei", "Hallo Max,\r\nanbei", "%%salutation%%,\r\nanbei", "%%salutation%%,\r\nanbei"},
        {"%%SALUTATION%% und %%Salutation%%", "Hallo Max und Hallo Max", "%%SALUTATION%% und %%Salutation%%",
         "%%SALUTATION%% und %%Salutation%%"},
        {"Gruß %%UserName%%", "Gruß %%UserName%%", "Gruß Sven Sommer", "Gruß %%UserName%%"},
        {"An %CONTACTNAME%", "An %CONTACTNAME%", "An %CONTACTNAME%", "An Max Muster"},
        {"ohne", "ohne", "ohne", "ohne"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(KLFillEmailSalutation(text, QStringLiteral("Hallo Max")), QString::fromUtf8(c.salutation));
        EXPECT_EQ(KLFillEmailUsername(text, QStringLiteral("Sven Sommer")), QString::fromUtf8(c.username));
        EXPECT_EQ(KLFillEmailContactname(text, QStringLiteral("Max Muster")), QString::fromUtf8(c.contactname));
    }
}

TEST(EmailReportPlaceholders, InvoiceAttachmentsByNameOrXmlExtension)
{
    const struct {
        const char *file;
        bool invoice;
    } cases[] = {
        {"/tmp/RECHNUNG_R-0815.pdf", true},
        {"/tmp/Rechnung_2024.pdf", true},
        {"x.xml", true},
        {"/tmp/X.XML", true},
        {"/tmp/Rechnung 2024.pdf", false},
        {"/tmp/Bericht.pdf", false},
        {"/tmp/xml.pdf", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLIsInvoiceAttachment(QString::fromUtf8(c.file)), c.invoice) << c.file;
}

// The text goes Base64-encoded into "Emailbody" of "EmailReport" or of
// "EmailReport_" and the options' section, and comes back unchanged.
TEST(EmailReportStoredText, RoundTripPerSection)
{
    TqvMemIniFile ini;
    ScopedKLUserParams scoped(&ini);
    TKLCurrentUser user;
    user.userNr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
    KLSetCurrentUser(user);
    TKLPrintOptions plain;
    TKLPrintOptions invoices;
    invoices.userconfigsection = QStringLiteral("Invoice");
    const QString text = QStringLiteral("%%salutation%%,\r\nanbei die Rechnung für März.\r\n%%username%%");

    EXPECT_TRUE(KLReadEmailReportText(plain).isEmpty());
    KLWriteEmailReportText(invoices, text);
    EXPECT_EQ(ini.ReadString(QStringLiteral("EmailReport_Invoice"), QStringLiteral("Emailbody"), QString()),
              KLEncodeBase64(text));
    EXPECT_EQ(KLReadEmailReportText(invoices), text);
    EXPECT_TRUE(KLReadEmailReportText(plain).isEmpty());
    KLWriteEmailReportText(plain, QStringLiteral("kurz"));
    EXPECT_EQ(KLReadEmailReportText(plain), QStringLiteral("kurz"));
    EXPECT_EQ(KLReadEmailReportText(invoices), text);
    KLClearCurrentUser();
}

} // namespace
