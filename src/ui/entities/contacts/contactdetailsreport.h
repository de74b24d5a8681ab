#pragma once
// The printed list of a client's contact details on the report engine: the
// six columns over the rows of the print model, a header per first letter
// of the client name without a master client, a line after each client's
// rows and that client's remark below it when it is not blank.

#include "contactdetailsprint.h"
#include "kl_reportengine.h"
#include "reportoptions.h"

#include <QString>

#include <memory>

namespace kl {

struct TKLContactDetailsReportInput {
    TKLReportOptions options;
    QString clientname;   // the header's client (with a master client)
    std::shared_ptr<const TKLContactDetailsPrintModel> model;
};

// False with *error when there is nothing to print or the template fails.
bool KLBuildContactDetailsReport(report::TKLReportEngine &engine, const TKLContactDetailsReportInput &input,
                                 QString *error);

} // namespace kl
