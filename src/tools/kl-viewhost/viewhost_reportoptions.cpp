// The report options dialog and the user-defined fields panel of kl-viewhost.
#include "viewhost_reportoptions.h"

#include "kl_reportoptionsdialog.h"
#include "kl_userdefinedfields.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

namespace kl::viewhost {

namespace {

void tellChoices(bool ok, const TKLReportOptions &o)
{
    QTextStream out(stdout);
    if (!ok) {
        out << "Abgebrochen\n";
        return;
    }
    out << "OK: Titel \"" << o.reporttitle << "\", Vorlage \"" << o.templatename << "\", Ausrichtung "
        << int(o.orientation) << ", Reportkopf " << int(o.showheader) << ", Schriftgröße " << int(o.fontsize) << '\n';
}

// kl-viewhost signs in without the desktop's start-up: the system settings
// (default templates, report folder) are read here, and the sign-in counts as
// one of the project-time side, whose rights the panel asks for.
void readSystemSettings()
{
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ReadConfig(true);
    KLSetProjecttimeAvailable(true);
}

} // namespace

QWidget *OpenReportOptions(const TViewhostContext &, QWidget *owner)
{
    readSystemSettings();
    TKLReportOptions o;
    o.reporttitle = QStringLiteral("Zeitübersicht");
    o.hideshowheaderusername = false;
    o.hideshowheaderprojectname = false;
    o.hideshowheaderdaterange = false;
    o.showheader = true;
    o.canchangefontsize = true;
    o.daterangedisplaymodecanchange = true;
    o.arrOptionalParameter[0] = QStringLiteral("Pausen drucken");
    o.arrOptionalParameter[1] = QStringLiteral("Summen je Projekt");
    o.arrOptionalParameter[2] = QStringLiteral("_intern");
    tellChoices(ShowReportOptions(owner, QStringLiteral("viewhost_Zeiten"), o), o);
    return nullptr;
}

QWidget *OpenInvoiceReportOptions(const TViewhostContext &, QWidget *owner)
{
    readSystemSettings();
    TKLReportOptions o;
    o.dialogtype = dtInvoice;
    tellChoices(ShowReportOptions(owner, QStringLiteral("viewhost_Rechnung"), o), o);
    return nullptr;
}

TViewhostView CreateUserdefinedFieldsView(const TViewhostContext &)
{
    readSystemSettings();
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Benutzerdefinierte Felder (Kunden)"));
    auto *layout = new QVBoxLayout(window.get());
    auto *panel = new TqvKLUserdefinedFields(window.get());
    panel->setObjectName(QStringLiteral("qvUserdefinedFields"));
    panel->SetTablename(QStringLiteral("clients"));
    layout->addWidget(panel);
    window->resize(320, 360);
    return {std::move(window), {}};
}

} // namespace kl::viewhost
