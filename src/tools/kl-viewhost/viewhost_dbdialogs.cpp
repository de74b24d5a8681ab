#include "viewhost_dbdialogs.h"

#include "kl_dblogin.h"
#include "kl_dbreconnect.h"
#include "kl_patchlevelprogress.h"
#include "kladconnection.h"
#include "patchdriver.h"

#include <QWidget>

namespace kl::viewhost {

QWidget *OpenPatchProgressWindow(const TViewhostContext &, QWidget *owner)
{
    // The window as it stands when a new database reached its level: the
    // last level done, its bar full, the outcome in green. The host's
    // database is not touched.
    auto *form = new TfrmPatchlevelProgress(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->opened(true);
    form->title(QStringLiteral("Erstellung Datenbank") + QLatin1Char(' ') +
                QStringLiteral("(Patchlevel %1)").arg(KLCurrentPatchlevel));
    form->level(KLCurrentPatchlevel);
    form->announce(4);
    for (int i = 1; i <= 4; ++i)
        form->step(i, 4);
    form->complete();
    form->text(QStringLiteral("Die Datenbank (PL %1) wurde erfolgreich erstellt.").arg(KLCurrentPatchlevel),
               TKLPatchTextColour::Green);
    // The window of a run has no close button; here it closes on Escape.
    return form;
}

QWidget *OpenDBLoginDialog(const TViewhostContext &, QWidget *owner)
{
    TKLADConnection *adc = KLDBMainConnection();
    QString user = adc ? adc->Username() : QString();
    QString password;
    ShowDBLogin(owner, user, password, adc);
    return nullptr;
}

QWidget *OpenDBReconnectDialog(const TViewhostContext &, QWidget *owner)
{
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return nullptr;
    // The host's connection stays up: the first attempt (after 5 s) reopens it.
    const bool before = adc->ReconnectActive();
    adc->SetReconnectActive(true);
    ShowDBReconnect(QStringLiteral("server closed the connection unexpectedly"), QString(), QString(), false, owner,
                    adc->ParamValue(QStringLiteral("Server")), adc);
    adc->SetReconnectActive(before);
    return nullptr;
}

} // namespace kl::viewhost
