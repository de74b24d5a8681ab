#pragma once
// A price table for the edit of a time entry: the table "Standard" (valid
// since 2020) with the price group "Beratung" at 100,00 per 30 minutes, and
// Alpha taking its rates from it; the price tables are loaded into the
// process for the lifetime of the object, the module is switched on.

#include "timeentrydialogs_testdb.h"

#include "../../../model/pricetables_testkit.h"

#include <functional>

namespace kl::test {

inline const QString kEditPricetable = QStringLiteral("{76000000-0000-4000-8000-000000000640}");
inline const QString kEditPricegroup = QStringLiteral("{76000000-0000-4000-8000-000000000641}");

class TimeEditPricetable {
public:
    // `exec` runs a statement with its values on the test connection.
    TimeEditPricetable(const std::function<void(const QString &, const QVariantList &)> &exec, TKLADConnection *main,
                       TSysConfiguration *sys)
        : m_sys(sys), m_savedModule(sys->ModuleActivePricetables)
    {
        exec(QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, "
                                            "active, dayfactorsactive, discountpercentage, currency_lcid, "
                                            "date_valid_from) values (?, ?, 'Standard', 1, 0, 0, 1031, ?)"),
                             {kEditPricetable, kEditPricetable, EncodeDate(2020, 1, 1).toQDateTime()});
        exec(QStringLiteral("insert into pricegroups (pricegroup_nr, pricegroupname, pricegroupid, "
                                            "active) values (?, 'Beratung', 1, 1)"),
                             {kEditPricegroup});
        exec(QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, "
                                            "pricegroup_nr, priceperunit, billingunit, priceperday, "
                                            "fulltimestampmode) values (?, ?, ?, {e 100.00}, 30, 0, -1)"),
                             {QStringLiteral("{76000000-0000-4000-8000-000000000642}"), kEditPricetable,
                              kEditPricegroup});
        exec(QStringLiteral("update projects set getpricefrom = 4, pricetable_id_nr = ? where project_nr = ?"),
            {kEditPricetable, kAlpha});
        loaded = ReloadPricetables(main);
        sys->ModuleActivePricetables = true;
    }
    ~TimeEditPricetable() { m_sys->ModuleActivePricetables = m_savedModule; }

    bool loaded = false;

private:
    ScopedProcessPricetables m_process;
    TSysConfiguration *m_sys;
    bool m_savedModule;
};

} // namespace kl::test
