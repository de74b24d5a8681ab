// The project progress question of kl-viewhost.
#include "viewhost_projectprogress.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_checkprojectprogress.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "kltransaction.h"

#include <exception>
#include <optional>

namespace kl::viewhost {

namespace {

// The sample project shown on a database without projects: it lives only in a
// transaction that is rolled back once the question is answered.
const QString kSampleProjectNr = QStringLiteral("{3C8E2A71-5D4B-4F19-8B6E-2A7D9C1E0F52}");

QString firstLiveProject()
{
    // An error in the query counts the same as no live project: the result is empty, and the
    // caller goes on to its sample project.
    try {
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select project_nr from projects where storniert is null order by projectname"), {}, false);
        if (q && !q->Eof())
            return q->Fields(0).AsString();
    } catch (const std::exception &) {
    }
    return {};
}

} // namespace

QWidget *OpenProjectProgressDialog(const TViewhostContext &context, QWidget *owner)
{
    // A key that does not have the form of a GUID is passed over without a message, and the first
    // live project is taken.
    QString key = KLIsGuidKeyText(context.key) ? context.key : firstLiveProject();
    std::optional<TKLTransaction> sample;
    if (key.isEmpty()) {
        TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
        if (!adc)
            return nullptr;
        try {
            // The transaction begins before the insert and on the same connection, so that the
            // rollback below covers the row.
            sample.emplace(*adc);
            // The three question marks take the list below in order, so the project's number goes
            // in twice and the row is its own parent. With 200 of 240 estimated minutes needed,
            // about 83 percent of the time is used against a progress of 50.
            KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, state, "
                                             "accountmode, minutesneeded, minutesestimated, progress, progressmode, "
                                             "user_nr, lastchange) values (?, ?, ?, 0, 1, 200, 240, 50, 1, :kluser_nr, :utcnow)"),
                              {kSampleProjectNr, kSampleProjectNr, QStringLiteral("Beispielprojekt")}, adc);
            key = kSampleProjectNr;
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("kl-viewhost: sample project: ") + QString::fromUtf8(e.what()));
            return nullptr;
        }
    }
    ShowCheckProjectProgress(owner, key);
    // The optional is filled just for the sample. For a project from the database nothing is
    // rolled back here.
    if (sample)
        sample->rollback();
    return nullptr;
}

} // namespace kl::viewhost
