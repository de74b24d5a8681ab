/*
 * Builds the rows that the list report and the Excel export share, and describes the columns of
 * the Excel sheet. One field table fixes the names and types, and WTPairsPrintRows fills each row
 * by position in that same order. WTPairsExportOptions then picks fields by name and gives them a
 * heading, a width and a format. A field that is renamed or moved therefore has to be changed in
 * the table, the row and the options together.
 */
#include "wtpairprint.h"

#include "kl_exportdataset.h"
#include "kl_exportoptions.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "wtstampbooking.h"
#include "wtincludes.h"

#include <QDateTime>

namespace kl {

namespace {

struct TPrintField {
    const char16_t *name;
    QMetaType::Type type;
};
// The order is binding: the values passed to AddRow in WTPairsPrintRows are matched to these
// entries by position. A new field needs its value at the same place there.
const TPrintField kPrintFields[] = {
    {u"worktimestamp_pair_nr", QMetaType::QString}, {u"worktimestamp_from_nr", QMetaType::QString},
    {u"worktimestamp_till_nr", QMetaType::QString}, {u"itemdate", QMetaType::QDateTime},
    {u"fromtime", QMetaType::QDateTime},            {u"tilltime", QMetaType::QDateTime},
    {u"comment", QMetaType::QString},               {u"duration", QMetaType::Double},
    {u"durationnopause", QMetaType::Double},        {u"stampmode", QMetaType::Int},
    {u"stampmodename", QMetaType::QString},         {u"isvirtual_from", QMetaType::Int},
    {u"isvirtual_till", QMetaType::Int},            {u"ismanualentry", QMetaType::Int},
    {u"user_nr", QMetaType::QString},               {u"username", QMetaType::QString},
    {u"workplacename", QMetaType::QString},         {u"workplace_nr", QMetaType::QString},
};

QVariant dateTimeValue(TDateTime value) { return QVariant(value.toQDateTime()); }

} // namespace

QStringList WTPairsPrintFieldNames()
{
    QStringList names;
    for (const TPrintField &f : kPrintFields)
        names << QString::fromUtf16(f.name);
    return names;
}

// The records are read here and not kept, so the pointers need to be valid during the call only.
// None of them may be null.
std::unique_ptr<TKLExportRows> WTPairsPrintRows(const std::vector<const TWorktimestampPairRec *> &pairs,
                                                bool byfromtime, const QString &masterusername)
{
    auto set = std::make_unique<TKLExportRows>();
    for (const TPrintField &f : kPrintFields)
        set->AddField(QString::fromUtf16(f.name), int(f.type));
    for (const TWorktimestampPairRec *r : pairs) {
        // A pause of 0.5 h has 0.5 in duration and 0 in durationnopause, so a sum over the second
        // field leaves pauses out without a filter.
        const bool pause = r->stampmode == wtsmPause;
        set->AddRow({r->worktimestamp_pair_nr, r->worktimestamp_from_Nr, r->worktimestamp_till_Nr,
                     dateTimeValue(r->itemdate), dateTimeValue(r->fromtime),
                     r->tilltime != 0 ? dateTimeValue(r->tilltime) : QVariant(),   // an open pair has no go yet
                     r->nodecomment, r->duration, pause ? 0.0 : r->duration, int(r->stampmode), r->stampmodename,
                     r->isvirtual_from ? 1 : 0, r->isvirtual_till ? 1 : 0, r->ismanualentry ? 1 : 0, r->user_nr,
                     r->username.isEmpty() ? masterusername : r->username, r->workplacename, QString()});
    }
    // Otherwise the rows keep the order of the vector, so that the caller's grouping is not torn
    // apart.
    if (byfromtime)
        set->SetActiveIndex(QStringLiteral("fromtime"));
    return set;
}

bool WTExportWithUsername()
{
    // Either condition alone drops the name column: with a single user, or when employees are to
    // stay anonymous.
    return !KLIsSingleUser() && !KLAnonymizeEmployees();
}

// Sets the general part of the options and leaves the columns alone; those are added by the caller
// afterwards.
void WTExportOptionsHead(TKLExportOptions &options, const QString &treeGUID, const QString &title,
                         TKLEXExportObject object, const QString &filename)
{
    options.sqlselect.clear();
    options.SettingsGUID = treeGUID;
    options.exporttitle = title;
    options.exportobject = object;
    options.exporttype = kletExcel;
    options.exportfilename = filename;
}

void WTPairsExportOptions(TKLExportOptions &options, const QString &treeGUID, bool withUsername)
{
    WTExportOptionsHead(options, treeGUID, QStringLiteral("Arbeitszeitstempel"), kleoWorktimestamps,
                        QStringLiteral("Arbeitszeitstempel"));
    options.AddColumn(QStringLiteral("ITEMDATE"), QStringLiteral("Datum"), true, false, 10, klftDate);
    options.AddColumn(QStringLiteral("FROMTIME"), QStringLiteral("Von"), true, false, 10, klftTime);
    options.AddColumn(QStringLiteral("TILLTIME"), QStringLiteral("Bis"), true, false, 10, klftTime);
    options.AddColumn(QStringLiteral("COMMENT"), QStringLiteral("Kommentar"), true, false, 20, klftString);
    // Pause pairs keep their hours in the rows but not in the sum, as in the list.
    TKLExportField &duration = options.AddColumn(QStringLiteral("DURATION"), QStringLiteral("Dauer"), true, true, 5, klftFloat);
    // Both settings are made before the next AddColumn, so it does not matter whether adding a
    // column moves the earlier ones.
    duration.SumSkipColumn = QStringLiteral("STAMPMODENAME");
    // WTPairRecOf fills stampmodename from the same function, so the texts match even if the
    // wording changes. With 8 h of work and a pause of 0.5 h the sum is 8.
    duration.SumSkipValue = GetStampmodeText(wtsmPause);
    options.AddColumn(QStringLiteral("STAMPMODENAME"), QStringLiteral("Art"), true, false, 5, klftString);
    options.AddColumn(QStringLiteral("ISMANUALENTRY"), QStringLiteral("Nachtrag"), true, false, 5, klftBoolean);
    options.AddColumn(QStringLiteral("WORKPLACENAME"), QStringLiteral("Arbeitsplatz"), true, false, 30, klftString);
    // Added last, so the columns before it keep their places whether or not the name is exported.
    if (withUsername)
        options.AddColumn(QStringLiteral("USERNAME"), QStringLiteral("Mitarbeiter"), true, false, 15, klftString);
}

} // namespace kl
