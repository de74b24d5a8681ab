#pragma once
// What the choice of the project's currency looks up: the currencies of the
// project's own and of its inherited price list (from the price tables in
// memory) and the client's currency (from the database), gathered for the
// pure choice KLProjectCurrencyLcid of the field rules.

#include "klrecords_projects.h"
#include "projecteditfieldrules.h"

#include <QString>

namespace kl {

class TKLADConnection;

// The input of KLProjectCurrencyLcid for the record as the dialog holds it:
// a price list's currency is looked up only when the project bills from the
// price list, the client's only when a client is set; the user's currency
// format and currency come from the settings.
TKLProjectCurrencyInput KLProjectEditCurrencyInput(const TKLProjectData &rec, const QString &parentPricelist_id_nr,
                                                   const TKLProjectEditSettings &settings,
                                                   TKLADConnection *adc = nullptr);

// The project's currency: KLProjectCurrencyLcid over the input above.
int KLProjectEditCurrencyLcid(const TKLProjectData &rec, const QString &parentPricelist_id_nr,
                              const TKLProjectEditSettings &settings, TKLADConnection *adc = nullptr);

} // namespace kl
