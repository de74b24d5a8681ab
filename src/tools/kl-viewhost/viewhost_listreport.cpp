/*
 * Reads the active users into memory, sorts them and hands them to the report engine as a grouped
 * five-column list. The query has no order of its own, so the sort decides both the sequence of
 * the groups and that of the names within them. The sorted users become a bound data set, and the
 * report's group and column expressions refer to its fields by name. The view function owns the
 * engine, has it filled first and passes it to the preview only when that succeeded.
 */
#include "viewhost_listreport.h"

#include "kl_listcollation.h"
#include "kl_listreport.h"
#include "kl_reportdata.h"
#include "viewhost_reportpreview.h"

#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace kl::viewhost {

using namespace report;

namespace {

// One printed row before sorting. Group and name are plain strings because the sort compares them;
// the other values stay variants as the query gave them.
struct TListedUser {
    QString group, name;
    TVariant shortcut, persnr, email;
};

} // namespace

bool BuildDemoUsersListReport(TKLReportEngine &engine, QString *error)
{
    TKLQueryDataSet users(QStringLiteral("users"),
                          QStringLiteral("select lastname, firstname, shortcut, persnr, email from users "
                                         "where storniert is null and active = 1"));
    // A query that does not open ends the build here, with the reason in *error and the engine not
    // yet touched.
    if (!users.Open(nullptr, error))
        return false;
    std::vector<TListedUser> listed;
    for (users.First(); !users.Eof(); users.Next()) {
        TVariant last, first;
        TListedUser u;
        users.Value(QStringLiteral("lastname"), last);
        users.Value(QStringLiteral("firstname"), first);
        users.Value(QStringLiteral("shortcut"), u.shortcut);
        users.Value(QStringLiteral("persnr"), u.persnr);
        users.Value(QStringLiteral("email"), u.email);
        const QString lastname = last.toString();
        // The group is the upper-case first letter: "berger" goes under "B". An empty last name
        // gives an empty group.
        u.group = lastname.left(1).toUpper();
        // "Berger" and "Anna" become "Berger, Anna"; without a first name the comma is left out
        // too and only "Berger" remains.
        u.name = first.toString().isEmpty() ? lastname : lastname + QStringLiteral(", ") + first.toString();
        listed.push_back(std::move(u));
    }
    // In the order of the lists, the groups too: a group's names stay together.
    const QCollator collator = KLListCollator();
    // Names count only when the groups compare equal. Being stable, the sort leaves users with
    // equal group and name in the order in which the query returned them.
    std::stable_sort(listed.begin(), listed.end(), [&collator](const TListedUser &a, const TListedUser &b) {
        const int group = collator.compare(a.group, b.group);
        return group != 0 ? group < 0 : collator.compare(a.name, b.name) < 0;
    });
    const QStringList fields{QStringLiteral("gruppe"), QStringLiteral("name"), QStringLiteral("shortcut"),
                             QStringLiteral("persnr"), QStringLiteral("email")};
    auto rows = std::make_shared<TKLBoundDataSet>(QString::fromUtf16(KLReportDataSetName), fields);
    // The values go in by position, so their order must follow the list in fields. The personnel
    // number is turned into text first.
    for (const TListedUser &u : listed)
        rows->AppendRow({TVariant(u.group), TVariant(u.name), u.shortcut, TVariant(u.persnr.toString()), u.email});

    TKLTreeListReport list;
    list.options.Initialize();
    list.options.reporttitle = QStringLiteral("Mitarbeiter");
    list.options.showheader = true;
    list.header.filter = QStringLiteral("alle aktiven Mitarbeiter");
    list.rows = rows;
    // The condition and the caption both use the field "gruppe" from the list above; renaming it
    // there means renaming it here and in the columns likewise.
    list.groupCondition = QStringLiteral("<sqlquery.\"gruppe\">");
    list.groupCaption = QStringLiteral("[sqlquery.\"gruppe\"]");
    list.columns = {
        {QStringLiteral("Name"), 6, QStringLiteral("[sqlquery.\"name\"]"), TKLHAlign::Left, {}, true, QStringLiteral("memName")},
        {QStringLiteral("Kürzel"), 2.5, QStringLiteral("[sqlquery.\"shortcut\"]"), TKLHAlign::Left, {}, false, QStringLiteral("memShortcut")},
        {QStringLiteral("Pers.-Nr."), 2.5, QStringLiteral("[sqlquery.\"persnr\"]"), TKLHAlign::Right, {}, false, QStringLiteral("memPersnr")},
        // keeps the right-aligned number and its header clear of the e-mail
        {QString(), 0.5, QString(), TKLHAlign::Left, {}, false, QStringLiteral("memGap")},
        {QStringLiteral("E-Mail"), 6, QStringLiteral("[sqlquery.\"email\"]"), TKLHAlign::Left, {}, false, QStringLiteral("memEmail")},
    };
    return KLBuildTreeListReport(engine, list, error);
}

TViewhostView CreateDemoUsersReportView(const TViewhostContext &context)
{
    // Shared ownership, because the engine filled here is handed on to the preview along with its
    // holder.
    auto held = std::make_shared<TPreviewedReport>();
    QString error;
    if (!BuildDemoUsersListReport(held->engine, &error)) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: the report cannot be built: ") << error << '\n';
        return {};
    }
    return ReportPreviewOf(context, held);
}

} // namespace kl::viewhost
