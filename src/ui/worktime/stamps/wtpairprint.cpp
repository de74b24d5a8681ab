#include "wtpairprint.h"

#include "kl_exportdataset.h"
#include "wtincludes.h"

#include <QDateTime>

namespace kl {

namespace {

struct TPrintField {
    const char16_t *name;
    QMetaType::Type type;
};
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

std::unique_ptr<TKLExportRows> WTPairsPrintRows(const std::vector<const TWorktimestampPairRec *> &pairs,
                                                bool byfromtime, const QString &masterusername)
{
    auto set = std::make_unique<TKLExportRows>();
    for (const TPrintField &f : kPrintFields)
        set->AddField(QString::fromUtf16(f.name), int(f.type));
    for (const TWorktimestampPairRec *r : pairs) {
        const bool pause = r->stampmode == wtsmPause;
        set->AddRow({r->worktimestamp_pair_nr, r->worktimestamp_from_Nr, r->worktimestamp_till_Nr,
                     dateTimeValue(r->itemdate), dateTimeValue(r->fromtime), dateTimeValue(r->tilltime),
                     r->nodecomment, r->duration, pause ? 0.0 : r->duration, int(r->stampmode), r->stampmodename,
                     r->isvirtual_from ? 1 : 0, r->isvirtual_till ? 1 : 0, r->ismanualentry ? 1 : 0, r->user_nr,
                     r->username.isEmpty() ? masterusername : r->username, r->workplacename, QString()});
    }
    if (byfromtime)
        set->SetActiveIndex(QStringLiteral("fromtime"));
    return set;
}

} // namespace kl
