// The dialog "E-Mailreport senden" offscreen on every test server: what it
// proposes, its captions for invoices, OK only with address and subject, the
// recipient kind and the addresses it fills in, the stored text with its
// placeholders, the text phrase switch, and the mail that leaves after OK.
#include "kl_emailreport.h"
#include "kl_frmemailreport.h"
#include "kl_emailtextedit.h"

#include "emailreport_testkit.h"
#include "kl_modalinput.h"
#include "kl_mrucombobox.h"
#include "kl_pickclient.h"
#include "kl_pickuser.h"
#include "kl_wizardheader.h"
#include "klincludes.h"
#include "kluserparams.h"
#include "objectnames.h"
#include "uencode64.h"

#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kUserA = testKey(201), kUserB = testKey(202), kUserC = testKey(203), kUserD = testKey(204);

class EmailReportDialogDbTest : public EmailReportDbTest {
protected:
    void SetUp() override
    {
        EmailReportDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString insertUser =
            QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, email, loginmode) "
                           "values (?, ?, ?, ?, ?, 0)");
        exec(insertUser, {kUserA, QStringLiteral("Anna"), QStringLiteral("Alt"), QStringLiteral("AA"),
                          QStringLiteral("a@x.de")});
        exec(insertUser, {kUserB, QStringLiteral("Bert"), QStringLiteral("Berg"), QStringLiteral("BB"),
                          QStringLiteral("b@x.de")});
        exec(insertUser, {kUserC, QStringLiteral("Cora"), QStringLiteral("Car"), QStringLiteral("CC"),
                          QStringLiteral("A@X.DE")});
        exec(insertUser, {kUserD, QStringLiteral("Dirk"), QStringLiteral("Dorn"), QStringLiteral("DD"), QVariant()});
    }

    // Runs the dialog for the options; `act` sees the form while it is shown.
    bool runDialog(TKLPrintOptions &options, const std::function<void(TFrmEmailReport *)> &act)
    {
        whenShown([act](QWidget *dialog) {
            auto *form = qobject_cast<TFrmEmailReport *>(dialog);
            ASSERT_NE(form, nullptr);
            act(form);
        });
        return ShowEmailReportDialog(nullptr, options);
    }

    static void clickInto(QWidget *widget)
    {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
};

// Neither an address nor a contact: the last recipient is proposed, and the
// recipient kind follows "EmailRecepientClient".
TEST_F(EmailReportDialogDbTest, WithoutAddressOrContactTheLastRecipientIsProposed)
{
    KLWriteUserParam(QStringLiteral("EmailReport"), QStringLiteral("Recepient"), QStringLiteral("last@x.de"));
    for (const bool client : {false, true}) {
        SCOPED_TRACE(client);
        KLWriteUserParam(QStringLiteral("EmailReport"), QStringLiteral("EmailRecepientClient"), client);
        TKLPrintOptions options;
        options.emailsubject = QStringLiteral("Bericht");
        const bool ok = runDialog(options, [client](TFrmEmailReport *form) {
            EXPECT_EQ(form->cbEmail->currentText(), QStringLiteral("last@x.de"));
            EXPECT_EQ(form->rbClient->isChecked(), client);
            EXPECT_EQ(form->rbUser->isChecked(), !client);
            EXPECT_EQ(form->pickContact->isVisible(), client);
            EXPECT_EQ(form->pickUser->isVisible(), !client);
            EXPECT_TRUE(form->btnOk->isEnabled());
            EXPECT_EQ(form->btnHelp->toolTip(), QStringLiteral("email_report.htm"));
            EXPECT_EQ(form->dialogheader->Titel(), QStringLiteral("E-Mailtext bearbeiten"));
            form->btnCancel->click();
        });
        EXPECT_FALSE(ok);
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(EmailReportDialogDbTest, InvoicesGetTheirCaptionsAndOnlyExistingFilesAreShown)
{
    const struct {
        QString file;
        bool exists;
        QString button, caption;
    } cases[] = {
        {QStringLiteral("RECHNUNG_R-0815.pdf"), true, QStringLiteral("Rechnung anzeigen"),
         QStringLiteral("Rechnung per E-Mail senden")},
        {QStringLiteral("x.xml"), true, QStringLiteral("Rechnung anzeigen"), QStringLiteral("Rechnung per E-Mail senden")},
        {QStringLiteral("Bericht.pdf"), true, QStringLiteral("Bericht &anzeigen"), QStringLiteral("E-Mailreport senden")},
        {QStringLiteral("weg.pdf"), false, QStringLiteral("Bericht &anzeigen"), QStringLiteral("E-Mailreport senden")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        TKLPrintOptions options;
        options.emailrecepient = QStringLiteral("k@x.de");
        options.emailsubject = QStringLiteral("Rechnung");
        options.FileName = c.exists ? file(c.file, "%PDF-1.4\n") : m_files.filePath(c.file);
        runDialog(options, [&c](TFrmEmailReport *form) {
            EXPECT_EQ(form->btnShow->text(), c.button);
            EXPECT_EQ(form->windowTitle(), c.caption);
            EXPECT_EQ(form->paAttachment->isVisible(), c.exists);
            EXPECT_EQ(form->btnShow->isEnabled(), c.exists);
            EXPECT_EQ(form->btnShow->toolTip(), c.file);
            EXPECT_TRUE(form->lbAttachment->text().endsWith(c.file));
            form->btnCancel->click();
        });
    }
}

TEST_F(EmailReportDialogDbTest, OkNeedsAddressAndSubject)
{
    const struct {
        QString address, subject;
        bool enabled;
    } cases[] = {
        {QStringLiteral("k@x.de"), QStringLiteral("Bericht"), true},
        {QString(), QStringLiteral("Bericht"), false},
        {QStringLiteral("k@x.de"), QString(), false},
        {QStringLiteral("  "), QStringLiteral("Bericht"), false},
        {QString(), QString(), false},
    };
    TKLPrintOptions options;
    options.emailrecepient = QStringLiteral("k@x.de");
    options.emailsubject = QStringLiteral("Bericht");
    runDialog(options, [&cases](TFrmEmailReport *form) {
        for (const auto &c : cases) {
            form->cbEmail->setCurrentText(c.address);
            form->cbSubject->setCurrentText(c.subject);
            EXPECT_EQ(form->btnOk->isEnabled(), c.enabled)
                << c.address.toStdString() << " / " << c.subject.toStdString();
        }
        // A disabled OK closes nothing, also when clicked from code.
        form->btnOkClick();
        EXPECT_TRUE(form->isVisible());
        form->btnCancel->click();
    });
}

// A client filter together with users: "Mitarbeiter" is chosen and the
// users' addresses, each once, fill the address box; a user without one is named.
TEST_F(EmailReportDialogDbTest, ClientFilterWithUsersChoosesTheUsers)
{
    TKLPrintOptions options;
    options.client_nr = kClientC;
    options.emailrecepient = QStringLiteral("vorher@x.de");
    options.user_nr = QStringList{kUserA, kUserB, kUserC, kUserD}.join(u';');
    options.emailsubject = QStringLiteral("Bericht");
    runDialog(options, [](TFrmEmailReport *form) {
        EXPECT_TRUE(form->rbUser->isChecked());
        EXPECT_FALSE(form->rbClient->isChecked());
        EXPECT_TRUE(form->pickUser->isVisible());
        EXPECT_FALSE(form->pickContact->isVisible());
        EXPECT_EQ(form->pickContact->FilterClient_nr(), kClientC);
        EXPECT_EQ(form->cbEmail->currentText(), QStringLiteral("a@x.de ; b@x.de"));
        form->btnCancel->click();
    });
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Mitarbeiter \"DD\" hat keine E-Mailadresse"));
}

// Choosing "Kunde" with a contact without address informs and keeps the address.
TEST_F(EmailReportDialogDbTest, AContactWithoutAddressInforms)
{
    TKLPrintOptions options;
    options.contact_nr = kContactN;
    options.emailrecepient = QStringLiteral("vorher@x.de");
    options.emailsubject = QStringLiteral("Bericht");
    runDialog(options, [](TFrmEmailReport *form) {
        EXPECT_TRUE(form->rbClient->isChecked());
        EXPECT_EQ(form->pickContact->contact_nr(), kContactN);
        EXPECT_EQ(form->pickContact->FilterClient_nr(), kClientC);
        EXPECT_EQ(form->cbEmail->currentText(), QStringLiteral("vorher@x.de"));
        form->btnCancel->click();
    });
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text.toStdString(),
              "Der Kontakt\r\n\r\n\"Frau Nina Ohne\"\r\n\r\nhat keine E-Mail-Adresse.");
}

// OK stores the text with "%CONTACTNAME%" unfilled (Base64 in "Emailbody" of
// the options' section) and the recipient, and the mail carries the name.
TEST_F(EmailReportDialogDbTest, OkStoresTheTextUnfilledAndTheMailCarriesTheContactsName)
{
    startPeer();
    TKLPrintOptions options;
    options.contact_nr = kContactK;
    options.emailsubject = QStringLiteral("Bericht");
    options.emailbody = QStringLiteral("Für %CONTACTNAME%:\r\nanbei der Bericht.");
    options.userconfigsection = QStringLiteral("Projekt");
    whenShown([](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->rbClient->isChecked());
        EXPECT_EQ(form->cbEmail->currentText(), QStringLiteral("k@x.de"));
        form->btnOk->click();
    });
    EXPECT_TRUE(ShowEmailReport(nullptr, options, true));

    const QString name = QStringLiteral("Herr Max Muster");
    EXPECT_EQ(KLReadUserParam(QStringLiteral("EmailReport_Projekt"), QStringLiteral("Emailbody"), QString()).toString(),
              KLEncodeBase64(QStringLiteral("Für %CONTACTNAME%:\r\nanbei der Bericht.")));
    EXPECT_EQ(KLReadUserParam(QStringLiteral("EmailReport"), QStringLiteral("Recepient"), QString()).toString(),
              QStringLiteral("k@x.de"));
    EXPECT_EQ(options.emailbody, QStringLiteral("Für ") + name + QStringLiteral(":\r\nanbei der Bericht."));
    EXPECT_EQ(options.contact_nr, kContactK);
    EXPECT_EQ(options.client_nr, kClientC);
    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("k@x.de")});
    EXPECT_TRUE(body(mails[0].raw).startsWith(QStringLiteral("Für ") + name + QStringLiteral(":\r\n")))
        << body(mails[0].raw).toStdString();
}

// A stored text is loaded when the caller gives none: shown with all three
// placeholders, sent with all three filled.
TEST_F(EmailReportDialogDbTest, AStoredTextIsShownUnfilledAndSentFilled)
{
    startPeer();
    const QString stored = QStringLiteral("%%salutation%%,\r\nfür %CONTACTNAME%.\r\n%%username%%");
    KLWriteEmailReportText(TKLPrintOptions(), stored);
    TKLPrintOptions options;
    options.contact_nr = kContactK;
    options.emailsubject = QStringLiteral("Bericht");
    whenShown([stored](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->memText->toPlainText(), QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        form->btnOk->click();
    });
    EXPECT_TRUE(ShowEmailReport(nullptr, options, true));
    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    const QString text = body(mails[0].raw);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Guten Tag Herr Muster,\r\nfür Herr Max Muster.\r\nSven Sommer")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u'%'));
}

// "Als Textbaustein aufnehmen" shows only with the right; ticked, OK adds the
// text to the e-mail phrases.
TEST_F(EmailReportDialogDbTest, TheTextPhraseSwitchNeedsTheRight)
{
    createLevelTables({QStringLiteral("textphrases")});
    TKLPrintOptions options;
    options.emailrecepient = QStringLiteral("k@x.de");
    options.emailsubject = QStringLiteral("Bericht");
    options.emailbody = QStringLiteral("Ein Baustein");
    runDialog(options, [](TFrmEmailReport *form) {
        EXPECT_FALSE(form->chkbxAddTextphrase->isVisible());
        form->btnCancel->click();
    });

    KLSetSingleUser(true);   // every right
    const bool projecttime = KLProjecttimeAvailable();
    KLSetProjecttimeAvailable(true);
    runDialog(options, [](TFrmEmailReport *form) {
        EXPECT_TRUE(form->chkbxAddTextphrase->isVisible());
        form->chkbxAddTextphrase->setChecked(true);
        form->btnOk->click();
    });
    KLSetProjecttimeAvailable(projecttime);
    EXPECT_EQ(value(QStringLiteral("select count(*) from textphrases where textphrase = :txt and groupid = :grp"),
                    {{QStringLiteral("txt"), QStringLiteral("Ein Baustein")}, {QStringLiteral("grp"), int(kltpEmail)}})
                  .toInt(),
              1);
}

// A click into the read-only text opens the e-mail text editor; its OK
// replaces the text, its cancel keeps it.
TEST_F(EmailReportDialogDbTest, AClickIntoTheTextOpensTheEditor)
{
    bool accept = true;
    int calls = 0;
    const TKLEmailTextEditHook saved = KLShowEmailTextEditHook().set([&](QWidget *, QString &text) {
        ++calls;
        if (accept)
            text += QStringLiteral(" und mehr");
        return accept;
    });
    TKLPrintOptions options;
    options.emailrecepient = QStringLiteral("k@x.de");
    options.emailsubject = QStringLiteral("Bericht");
    options.emailbody = QStringLiteral("Text");
    runDialog(options, [&](TFrmEmailReport *form) {
        EXPECT_TRUE(form->memText->isReadOnly());
        clickInto(form->memText->viewport());
        EXPECT_EQ(form->memText->toPlainText(), QStringLiteral("Text und mehr"));
        accept = false;
        clickInto(form->memText->viewport());
        EXPECT_EQ(form->memText->toPlainText(), QStringLiteral("Text und mehr"));
        form->btnOk->click();
    });
    KLShowEmailTextEditHook().set(saved);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(options.emailbody, QStringLiteral("Text und mehr"));
}

// Without an editor of the host's the click opens the e-mail text editor:
// its "&Ok" takes the edited text into the dialog, Escape keeps the text.
TEST_F(EmailReportDialogDbTest, AClickIntoTheTextOpensTheEmailTextEditor)
{
    const TKLEmailTextEditHook saved = KLShowEmailTextEditHook().set(nullptr);
    TKLPrintOptions options;
    options.emailrecepient = QStringLiteral("k@x.de");
    options.emailsubject = QStringLiteral("Bericht");
    options.emailbody = QStringLiteral("Text");
    int opened = 0;
    runDialog(options, [&](TFrmEmailReport *form) {
        const auto editWith = [&](const std::function<void(TFrmEmailtextEdit *)> &leave) {
            whenShown([&, leave](QWidget *dialog) {
                auto *editor = qobject_cast<TFrmEmailtextEdit *>(dialog);
                ASSERT_NE(editor, nullptr);
                ++opened;
                EXPECT_EQ(editor->memText->toPlainText(), form->memText->toPlainText());
                editor->memText->moveCursor(QTextCursor::End);
                editor->memText->insertPlainText(QStringLiteral(" und mehr"));
                leave(editor);
            });
            clickInto(form->memText->viewport());
        };
        editWith([](TFrmEmailtextEdit *editor) { editor->btnOk->click(); });
        EXPECT_EQ(form->memText->toPlainText(), QStringLiteral("Text und mehr"));
        editWith([](TFrmEmailtextEdit *editor) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor->memText, &escape);
        });
        EXPECT_EQ(form->memText->toPlainText(), QStringLiteral("Text und mehr"));
        form->btnOk->click();
    });
    KLShowEmailTextEditHook().set(saved);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(options.emailbody, QStringLiteral("Text und mehr"));
}

} // namespace

namespace {

// Ctrl+Enter presses OK while it is enabled; Escape presses "Abbruch".
TEST_F(EmailReportDialogDbTest, CtrlEnterSendsAndEscapeCancels)
{
    const struct {
        const char *name;
        QString subject;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool result;
    } cases[] = {
        {"Ctrl+Enter", QStringLiteral("Bericht"), Qt::Key_Return, Qt::ControlModifier, true},
        {"Ctrl+Enter without subject", QString(), Qt::Key_Return, Qt::ControlModifier, false},
        {"Escape", QStringLiteral("Bericht"), Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TKLPrintOptions options;
        options.emailrecepient = QStringLiteral("k@x.de");
        options.emailsubject = c.subject;
        options.emailbody = QStringLiteral("Text");
        const bool ok = runDialog(options, [&c](TFrmEmailReport *form) {
            QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
            QApplication::sendEvent(form->memText, &press);
            if (form->isVisible())   // nothing happened: leave by "Abbruch"
                form->btnCancel->click();
        });
        EXPECT_EQ(ok, c.result);
    }
}

} // namespace
