// The print dialog's e-mail output on every test server: the report is
// written as PDF into the temporary folder, the e-mail dialog shows it, and
// on OK the mail carries it under the caller's name; the file is gone
// afterwards either way.
#include "kl_printrules.h"

#include "emailreport_testkit.h"
#include "kl_frmemailreport.h"
#include "kl_modalinput.h"
#include "kl_reportengine.h"
#include "kl_reporttools.h"
#include "kl_samplemodels.h"
#include "sysinfo.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;
using namespace kl::test;

namespace {

class PrintEmail : public EmailReportDbTest {
protected:
    // The output folder of the test: the same test runs at once for every
    // server and writes the same file name.
    QTemporaryDir outputFolder;

    void SetUp() override
    {
        EmailReportDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fixtures::KLSampleListModel(rep);
        engine.BindDataSet(fixtures::KLSampleListRows(30));
        KLCreateReportModule();
        startPeer();
    }
    void TearDown() override
    {
        KLFreeReportModule();
        EmailReportDbTest::TearDown();
    }
    // The request the dialog makes of the caller's file name "Bericht 2024.03".
    TKLPrintRequest emailRequest() const
    {
        TKLPrintRequest request;
        request.mode = pmEmail;
        request.outputFile =
            KLPrintSetExtension(outputFolder.filePath(QStringLiteral("Bericht 2024.03")), QStringLiteral(".pdf"));
        request.title = QStringLiteral("Zeiten");
        request.subject = QStringLiteral("Bericht");
        request.emailAddress = QStringLiteral("k@x.de");
        request.emailText = QStringLiteral("anbei der Bericht.");
        request.recipientClient = true;
        request.clientNr = kClientC;
        request.contactNr = kContactK;
        return request;
    }

    TKLReport rep;
    TKLReportEngine engine{rep};
};

} // namespace

TEST_F(PrintEmail, ThePdfGoesOutUnderTheCallersNameWithItsPointsOnceTheDialogIsConfirmed)
{
    const TKLPrintRequest request = emailRequest();
    int dialogs = 0;
    whenModal([&dialogs, this](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        ++dialogs;
        EXPECT_EQ(form->FileName, outputFolder.filePath(QStringLiteral("Bericht 2024.03.pdf")));
        EXPECT_TRUE(form->btnOk->isEnabled());
        form->btnOk->click();
    });
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFileInfo::exists(request.outputFile)) << "the attachment is deleted after sending";

    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("k@x.de")});
    EXPECT_EQ(header(mails[0].raw, "Subject"), QStringLiteral("Bericht"));
    const QByteArray pdf = RecordedAttachment(mails[0].raw, QStringLiteral("Bericht 2024.03.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << "attachment names: " << mails[0].raw.count("filename=");
}

TEST_F(PrintEmail, ACancelledDialogSendsNothingGivesFalseAndDeletesTheFile)
{
    const TKLPrintRequest request = emailRequest();
    whenModal([](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        form->btnCancel->click();
    });
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.isEmpty()) << "a cancel is no failure";
    EXPECT_FALSE(QFileInfo::exists(request.outputFile));
    EXPECT_TRUE(peer.mails().isEmpty());
}
