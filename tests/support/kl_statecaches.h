#pragma once
// Puts task and project states into the state caches of a test (the caches
// must exist: KLFuncsInitialize).
#include "klfuncs_startup.h"

#include <QString>

namespace kl::test {

inline void addCachedTaskstate(quint32 id, const QString &name, int orderpos, bool active, int icon = 0)
{
    TKLTaskstateRec rec;
    rec.taskstate_id = id;
    rec.taskstatename = name;
    rec.orderpos = orderpos;
    rec.Active = active;
    rec.icon = icon;
    KLCaches().TaskStates.insert(id, rec);
}

inline void addCachedProjectstate(quint32 id, const QString &name, bool active)
{
    TKLProjectstateRec rec;
    rec.projectstate_id = id;
    rec.projectstatename = name;
    rec.Active = active;
    KLCaches().ProjectStates.insert(id, rec);
}

} // namespace kl::test
