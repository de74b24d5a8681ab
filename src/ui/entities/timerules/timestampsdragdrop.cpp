// Drag and drop of time entries.

#include "timestampsdragdrop.h"

#include "guidkeys.h"

#include <QMimeData>

namespace kl {

namespace {

// Carries the keys of time entries through MIME data and decides what a drop on a node does.
// KLTimestampsDropAccepted judges node kind and grouping, while KLTimestampsDropAction judges the
// edit right and picks location or project and task, so a drop needs both answers. No function
// keeps state; each judges the record it is handed.
bool dropIsGroupNode(const TTimestampRec &rec)
{
    return rec.nodetype != nttsTimestamp && rec.nodetype != nttsTimestampTotal;
}

} // namespace

std::unique_ptr<QMimeData> KLTimestampsMimeData(const QStringList &times_nrs)
{
    QStringList keys;
    for (const QString &k : times_nrs)
        if (KLIsGuidKeyText(k))
            keys << k;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(KLTimestampsMimeType), keys.join(u'\n').toUtf8());
    return data;
}

QStringList KLTimestampsFromMimeData(const QMimeData *data)
{
    const QString type = QString::fromLatin1(KLTimestampsMimeType);
    if (!data || !data->hasFormat(type))
        return {};
    QStringList keys;
    // The keys are tested on reading as well, since the text is whatever the drag source put under
    // this type.
    for (const QString &k : QString::fromUtf8(data->data(type)).split(u'\n', Qt::SkipEmptyParts))
        if (KLIsGuidKeyText(k))
            keys << k;
    return keys;
}

bool KLTimestampsDragAllowed(const TTimestampRec *rec)
{
    return rec && rec->nodetype == nttsTimestamp && !rec->times_nr.isEmpty();
}

bool KLTimestampsDropAccepted(bool fromTimestampsList, const TTimestampRec *target,
                              TqvKLTreeTimestampsGroupBy groupBy)
{
    if (!fromTimestampsList || !target || !dropIsGroupNode(*target))
        return false;
    // A list grouped by date, comment or activity takes no drop, even on a group node.
    switch (groupBy) {
    case klgbtsProject:
    case klgbtsParentProject:
    case klgbtsTodo:
    case klgbtsLocation:
    case klgbtsClient: return true;
    default: return false;
    }
}

TKLTimestampsDrop KLTimestampsDropAction(bool fromTimestampsList, const TTimestampRec *target, bool mayEdit)
{
    TKLTimestampsDrop drop;
    if (!fromTimestampsList || !target || !mayEdit)
        return drop;
    if (target->nodetype == nttsLocation) {
        drop.kind = TKLTimestampsDrop::Location;
        drop.location = target->location;
        return drop;
    }
    drop.kind = TKLTimestampsDrop::Project;
    drop.project_nr = target->project_nr;
    drop.todo_nr = target->todo_nr;
    return drop;
}

// Node kinds without a case leave both strings as passed in, and the result tests those strings,
// so the caller passes them in empty.
bool GetDragAndDropInfos(const TTimestampRec *focused, QString &client_nr, QString &project_nr)
{
    if (!focused)
        return false;
    switch (focused->nodetype) {
    case nttsTimestamp:
    case nttsProjekt:
    case nttsTeilprojekt:
    case nttsTodo:
        client_nr = focused->client_nr;
        project_nr = focused->project_nr;
        break;
    case nttsClient: client_nr = focused->client_nr; break;
    default: break;
    }
    return !client_nr.isEmpty() || !project_nr.isEmpty();
}

} // namespace kl
