// The lists the organisation dialogs embed. Until the department lists are
// part of the desktop the dialogs show none.
#include "wtorgdialogs.h"

namespace kl {

TWTOrgEmbeddedListMaker &WTDepartmentListMaker()
{
    static TWTOrgEmbeddedListMaker maker;
    return maker;
}

TWTOrgEmbeddedListMaker &WTDepartmentMembersMaker()
{
    static TWTOrgEmbeddedListMaker maker;
    return maker;
}

} // namespace kl
