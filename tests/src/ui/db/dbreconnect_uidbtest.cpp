// The reconnect dialog on a test database: when it shows at all, its first
// wait and an unreachable server; the attempt's statements are sent on every
// server by the connection layer's tests.

#include "dbreconnect_dbfixture.h"

using namespace kl;
using namespace kl::test;

TEST_F(ReconnectDialog, ShowsNothingWithTheSwitchOffOrWhileAnotherIsOpen)
{
    int shown = 0;
    // Starts as true, so the later check for false also proves that the inner call ran and was
    // refused.
    bool nested = true;
    // Set up before the first call: a dialog that appeared with the switch off would be counted
    // and ended instead of blocking the test. The callback runs from the poll timer inside the
    // open dialog's event loop, so its own ShowDBReconnect call meets a dialog already on screen
    // and has to return at once.
    watch([&](TfrmKLDBReconnect *d) {
        ++shown;
        nested = ShowDBReconnect(QStringLiteral("zweiter"), {}, {}, true, nullptr, {}, adc.get());
        d->btnTerminate->click();
    });
    adc->SetReconnectActive(false);
    EXPECT_FALSE(ShowDBReconnect(QStringLiteral("aus"), {}, {}, true, nullptr, {}, adc.get()));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(terminations, 0);

    // "Beenden" ends the program: the dialog answers false.
    adc->SetReconnectActive(true);
    EXPECT_FALSE(ShowDBReconnect(QStringLiteral("an"), {}, {}, false, nullptr, {}, adc.get()));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(KLDBReconnectDialogShown());
}

// No timings file is set here, so the dialog's own defaults apply. The wait is announced in whole
// seconds: 100 ms reads as 0, 5000 ms as 5.
TEST_F(ReconnectDialog, TheFirstWaitDependsOnWhoOpenedTheDialog)
{
    // Opened on a lost connection the first attempt follows after 100 ms,
    // else after 5 s; in both cases the memo announces the wait first.
    struct Case {
        bool areconnect;
        QString announcement;
    };
    const Case cases[] = {
        {true, QStringLiteral("Teste Verbindung erneut in 0 Sekunden ...")},
        {false, QStringLiteral("Teste Verbindung erneut in 5 Sekunden ...")},
    };
    for (const Case &c : cases) {
        QStringList first;
        QString title, text;
        // Remains -1 as long as no attempt is seen, which is the expected result when the dialog
        // is ended during its wait.
        qint64 attemptAfter = -1;
        QElapsedTimer sinceShown;
        QMetaObject::Connection seen;
        watch([&](TfrmKLDBReconnect *d) {
            // The timer fires every 20 ms, but this block runs once, on the first tick that finds
            // the dialog. That is normally well before the attempt at 100 ms, so the memo still
            // holds the announcement.
            if (first.isEmpty()) {
                first = memoLines(d);
                title = d->header->Titel();
                text = d->header->Text().join(u' ');
                // The start of the attempt is taken from the memo's change signal, which is finer
                // than the 20 ms poll. With d as context the connection ends with the dialog.
                QObject::connect(d->memo, &QPlainTextEdit::textChanged, d, [&, d] {
                    if (attemptAfter < 0 && d->memo->toPlainText().contains(QStringLiteral("Verbindung wird hergestellt")))
                        attemptAfter = sinceShown.elapsed();
                });
                // Ends the dialog instead of sitting out the 5 s, so this case sees no attempt and
                // gets false.
                if (!c.areconnect)
                    d->btnTerminate->click();
            }
        });
        // Started before the call, so the time to open the dialog is included. The lower bound of
        // 90 tolerates a timer firing slightly early, and the upper bound of 1500 leaves room for
        // a slow machine while staying far below 5 s.
        sinceShown.start();
        const bool reopened = ShowDBReconnect(QStringLiteral("Verbindung verloren"), {}, {}, c.areconnect, nullptr, {}, adc.get());
        poll.stop();
        // watch() adds a connection on every call. Without this the first case's callback would
        // run again in the second case, with references to locals that no longer exist.
        QObject::disconnect(&poll, nullptr, nullptr, nullptr);
        EXPECT_EQ(first, QStringList({QStringLiteral("14:05:09: Verbindung verloren"), QStringLiteral(" "), c.announcement}));
        EXPECT_EQ(title, QStringLiteral("Datenbankverbindung unterbrochen"));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Verbindung zur Datenbank wurde getrennt.")));
        if (c.areconnect) {
            EXPECT_TRUE(reopened);
            EXPECT_GE(attemptAfter, 90);
            EXPECT_LT(attemptAfter, 1500);
            EXPECT_TRUE(adc->Connected());
            EXPECT_FALSE(adc->ConnectionLost);
        } else {
            EXPECT_FALSE(reopened);
            EXPECT_EQ(attemptAfter, -1);
        }
    }
}

TEST_F(ReconnectDialog, AnUnreachableServerIsReportedAndTheNextAttemptAnnounced)
{
    // The first attempt comes after 10 ms. The 3000 ms until the next one appear below as "3
    // Sekunden".
    timings({QStringLiteral("InitialDelay=10"), QStringLiteral("ReconnectDelay=3000")});
    QStringList during, after;
    watch([&](TfrmKLDBReconnect *d) {
        const QString memo = d->memo->toPlainText();
        if (during.isEmpty() && memo.contains(QStringLiteral("Prüfe Serververfügbarkeit")))
            during = memoLines(d);
        // The text alone is not enough: the click waits until the button panel is visible as well.
        // The first line compared below is the failure message, so the lines of the check have
        // been replaced by then.
        if (memo.contains(QStringLiteral("Server nicht erreichbar")) && d->paButtons->isVisible()) {
            after = memoLines(d);
            d->btnTerminate->click();
        }
    });
    // The top-level domain .invalid is reserved and does not resolve, so the server check fails
    // without depending on a real host.
    EXPECT_FALSE(ShowDBReconnect(QStringLiteral("weg"), QStringLiteral("Titel"), QStringLiteral("Text"), true, nullptr,
                                 QStringLiteral("host.invalid"), adc.get()));
    EXPECT_EQ(during, QStringList({QStringLiteral("14:05:09: Verbindung wird hergestellt. Bitte warten ..."), QStringLiteral(" "),
                                   QStringLiteral("14:05:09: Prüfe Serververfügbarkeit unter: host.invalid")}));
    EXPECT_EQ(after, QStringList({QStringLiteral("14:05:09: Server nicht erreichbar: host.invalid"), QStringLiteral(" "),
                                  QStringLiteral("Teste Verbindung erneut in 3 Sekunden ...")}));
    EXPECT_EQ(terminations, 1);
}
