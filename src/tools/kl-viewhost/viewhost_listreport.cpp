#include "viewhost_listreport.h"

#include "kl_listreport.h"
#include "kl_reportdata.h"
#include "viewhost_reportpreview.h"

#include <QTextStream>
#include <QWidget>

namespace kl::viewhost {

using namespace report;

bool BuildDemoUsersListReport(TKLReportEngine &engine, QString *error)
{
    TKLQueryDataSet users(QStringLiteral("users"),
                          QStringLiteral("select lastname, firstname, shortcut, persnr, email from users "
                                         "where storniert is null order by lastname, firstname"));
    if (!users.Open(nullptr, error))
        return false;
    const QStringList fields{QStringLiteral("gruppe"), QStringLiteral("name"), QStringLiteral("shortcut"),
                             QStringLiteral("persnr"), QStringLiteral("email")};
    auto rows = std::make_shared<TKLBoundDataSet>(QString::fromUtf16(KLReportDataSetName), fields);
    for (users.First(); !users.Eof(); users.Next()) {
        TVariant last, first, shortcut, persnr, email;
        users.Value(QStringLiteral("lastname"), last);
        users.Value(QStringLiteral("firstname"), first);
        users.Value(QStringLiteral("shortcut"), shortcut);
        users.Value(QStringLiteral("persnr"), persnr);
        users.Value(QStringLiteral("email"), email);
        const QString lastname = last.toString();
        const QString name = first.toString().isEmpty() ? lastname : lastname + QStringLiteral(", ") + first.toString();
        rows->AppendRow({TVariant(lastname.left(1).toUpper()), TVariant(name), shortcut, TVariant(persnr.toString()),
                         email});
    }

    TKLTreeListReport list;
    list.options.Initialize();
    list.options.reporttitle = QStringLiteral("Mitarbeiter");
    list.options.showheader = true;
    list.header.filter = QStringLiteral("alle aktiven Mitarbeiter");
    list.rows = rows;
    list.groupCondition = QStringLiteral("<sqlquery.\"gruppe\">");
    list.groupCaption = QStringLiteral("[sqlquery.\"gruppe\"]");
    list.columns = {
        {QStringLiteral("Name"), 6, QStringLiteral("[sqlquery.\"name\"]"), TKLHAlign::Left, {}, true, QStringLiteral("memName")},
        {QStringLiteral("Kürzel"), 2.5, QStringLiteral("[sqlquery.\"shortcut\"]"), TKLHAlign::Left, {}, false, QStringLiteral("memShortcut")},
        {QStringLiteral("Pers.-Nr."), 2.5, QStringLiteral("[sqlquery.\"persnr\"]"), TKLHAlign::Right, {}, false, QStringLiteral("memPersnr")},
        {QStringLiteral("E-Mail"), 6, QStringLiteral("[sqlquery.\"email\"]"), TKLHAlign::Left, {}, false, QStringLiteral("memEmail")},
    };
    return KLBuildTreeListReport(engine, list, error);
}

TViewhostView CreateDemoUsersReportView(const TViewhostContext &context)
{
    auto held = std::make_shared<TPreviewedReport>();
    QString error;
    if (!BuildDemoUsersListReport(held->engine, &error)) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: the report cannot be built: ") << error << '\n';
        return {};
    }
    return ReportPreviewOf(context, held);
}

} // namespace kl::viewhost
