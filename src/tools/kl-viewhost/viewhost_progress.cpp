// The progress window with a sample batch.
#include "viewhost_progress.h"

#include "kl_progress.h"

#include <QTimer>

namespace kl::viewhost {

namespace {
constexpr int kProjects = 40;

QString projectLine(int n)
{
    return QStringLiteral("Projekt %1 von %2").arg(n).arg(kProjects);
}
} // namespace

QWidget *OpenProgressWindow(const TViewhostContext &, QWidget *owner)
{
    // The owner frees the progress, and the progress its window.
    TQVKLProgress *progress =
        CreateQVKLProgress(QStringLiteral("Fortschritt"), piGears, kProjects, 0, true, owner, false, 460).release();
    progress->setParent(owner);
    progress->SetHeader(QStringLiteral("Projektsummen werden abgeglichen"));
    progress->SetShowHeader(true);
    progress->SetPauseButton(true);
    progress->SetMinimizeButton(true);
    progress->SetDetailsButton(true);
    progress->SetSubVisible(true);
    progress->SetShowProgressbarSub(true);
    progress->SetShowDuration(true);
    progress->SetShowDetails(true);
    progress->DelayBeforeClose = 300;
    progress->Show(false);

    // Lines that need no new layout first; the second line last, because its
    // layout lets the window draw (and a picture be taken) at once.
    progress->SetText(projectLine(14));
    progress->SetPosition(14);
    progress->SetSubText(QStringLiteral("Zeiteinträge"));
    progress->SetSubMax(250);
    progress->SetSubPosition(180);
    for (int n = 1; n <= 13; ++n)
        progress->AddDetail(QStringLiteral("Projekt %1\tSumme geändert").arg(n), n % 4 != 0);
    progress->SetText2(QStringLiteral("Kunde: Müller & Söhne GmbH"));

    // A person trying it sees the batch run on, pause and cancel.
    auto *timer = new QTimer(progress);
    timer->setInterval(250);
    int n = 14;
    QObject::connect(timer, &QTimer::timeout, progress, [progress, timer, n]() mutable {
        if (progress->IsPausing())
            return;
        if (progress->Canceled() || n >= kProjects) {
            timer->stop();
            progress->Close();
            return;
        }
        ++n;
        progress->SetText(projectLine(n));
        progress->SetPosition(n);
        progress->SetSubPosition((n * 37) % 250);
        progress->AddDetail(QStringLiteral("Projekt %1\tSumme geändert").arg(n), true);
    });
    timer->start();
    return progress->Form();
}

} // namespace kl::viewhost
