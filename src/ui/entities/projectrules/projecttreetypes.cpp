/*
 * Copies one record of the project tree into the plain facts that the command rules read.
 */
#include "projecttreetypes.h"

namespace kl {

TKLProjectsNodeFacts KLProjectsNodeFactsOf(const TProjectRec &rec)
{
    TKLProjectsNodeFacts f;
    // A record in hand means a node is there; in a default-built struct exists stays false and
    // isProject(), isUser() and isClient() all say no.
    f.exists = true;
    f.nodetype = rec.Nodetype;
    f.project_nr = rec.project_nr;
    f.parent_project_nr = rec.parent_project_nr;
    f.client_nr = rec.client_nr;
    f.clientname = rec.clientname;
    f.clientactive = rec.clientactive;
    f.projectname = rec.projectname;
    f.projectnameoriginal = rec.projectnameoriginal;
    f.projectnumber = rec.projectnumber;
    f.parentprojectnumber = rec.parentprojectnumber;
    f.user_nr = rec.user_nr;
    f.username = rec.username;
    f.userproject_nr = rec.userproject_nr;
    f.incharge_nr = rec.incharge_nr;
    f.projectState = rec.projectstate;
    f.timeaccount = rec.Timeaccount;
    f.teamproject = rec.teamproject;
    // The cancellation is stored as a date; a day count of 0.0 means not cancelled.
    f.userCancelled = rec.storniertuser.days() != 0.0;
    f.subprojectorder = rec.subprojectorder;
    return f;
}

} // namespace kl
