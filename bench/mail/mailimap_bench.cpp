// The mail import's listing of a 5,000-mail folder on dovecot: our listing
// (UID SEARCH, then UID FETCH in batches of the flags, the arrival time, the
// size and the header fields shown) against the cheapest look at the folder, one
// UID FETCH 1:* (FLAGS), in the same run; the ratio is printed. Needs the
// dovecot-imapd package (its service is not used) and port 993 of 127.0.0.1
// free; run by hand: build/bench/kl_bench_mail.

#include "mailimap.h"

#include "curlsession.h"
#include "kl_dovecotpeer.h"
#include "mailftpsettings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kMails = 5000;

struct MailServer {
    QTemporaryDir dir;
    kl::test::DovecotPeer dovecot;
    QString error;

    MailServer()
    {
        const QString maildir = dir.filePath(QStringLiteral("Maildir"));
        for (const char *sub : {"cur", "new", "tmp"})
            QDir().mkpath(maildir + u'/' + QLatin1String(sub));
        for (int i = 0; i < kMails; ++i) {
            QFile file(QStringLiteral("%1/cur/%2.M%3.bench:2,%4").arg(maildir).arg(1700000000 + i * 60).arg(i)
                           .arg(i % 3 ? QStringLiteral("S") : QString()));
            if (!file.open(QIODevice::WriteOnly))
                break;
            file.write(QStringLiteral("From: Absender %1 <a%1@example.org>\r\nTo: buero@example.org\r\nSubject: "
                                      "Nachricht %1 zu #%2: Wartung\r\nDate: Tue, 14 Nov 2023 10:%3:00 +0100\r\n"
                                      "Message-ID: <m%1@example.org>\r\n\r\nText %1\r\n")
                           .arg(i)
                           .arg(2000 + i % 50)
                           .arg(i % 60, 2, 10, QLatin1Char('0'))
                           .toUtf8());
        }
        if (!dovecot.start(maildir, QStringLiteral("bench"), QStringLiteral("geheim"), 993))
            error = dovecot.error();
        else
            kl::KLSetTrustedCAFile(dovecot.ca().caFile);
    }
    kl::TKLMailSourceSettings account() const
    {
        return {kl::TKLMailSourceKind::Imap, QStringLiteral("Bench"), {}, QStringLiteral("127.0.0.1"), 993,
                QStringLiteral("bench"), kl::KLScramblePassword(QStringLiteral("geheim"))};
    }
};

// Made at the first benchmark, stopped (dovecot ended) at the end of main.
std::unique_ptr<MailServer> g_server;

MailServer &server()
{
    if (!g_server)
        g_server = std::make_unique<MailServer>();
    return *g_server;
}

void BM_ListFolderOfFiveThousand(benchmark::State &state)
{
    MailServer &s = server();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toStdString().c_str());
        return;
    }
    kl::TKLImapSource source(s.account());
    QList<kl::TKLMailInfo> mails;
    QString error;
    source.list(QStringLiteral("INBOX"), {}, mails, error); // logged in, folder open
    for (auto _ : state) {
        if (!source.list(QStringLiteral("INBOX"), {}, mails, error) || mails.size() != kMails) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["mails"] = double(mails.size());
}

void BM_FlagsOnlyOfFiveThousand(benchmark::State &state)
{
    MailServer &s = server();
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toStdString().c_str());
        return;
    }
    kl::TKLImapSource source(s.account());
    int count = 0;
    QString error;
    source.flagsOfAll(QStringLiteral("INBOX"), count, error);
    for (auto _ : state) {
        if (!source.flagsOfAll(QStringLiteral("INBOX"), count, error) || count != kMails) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["mails"] = double(count);
}

BENCHMARK(BM_ListFolderOfFiveThousand)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FlagsOnlyOfFiveThousand)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Prints each run and, at the end, the listing's time over the flags' time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const double perRun = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "BM_ListFolderOfFiveThousand")
                m_list = perRun;
            else if (run.run_name.function_name == "BM_FlagsOnlyOfFiveThousand")
                m_flags = perRun;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_list > 0 && m_flags > 0)
            std::printf("listing / FLAGS only: %.1f (%.1f ms against %.1f ms for %d mails)\n", m_list / m_flags, m_list,
                        m_flags, kMails);
    }

private:
    double m_list = 0, m_flags = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_server.reset();
    return 0;
}
