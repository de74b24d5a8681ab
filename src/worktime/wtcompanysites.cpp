/*
 * Loads the sites and their departments into a two-level owning list and finds them by key.
 * ReadFromDatabase reads the site rows and has each site read its own departments on the same
 * connection, one further query per site. A department is looked up through its site, and lookups
 * hand out plain pointers that die when the list is read again or cleared. The shared list starts
 * empty and is filled by an explicit read or by the first lookup.
 */
#include "wtcompanysites.h"

#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "wtrulereading.h"

namespace kl {

using namespace detail;

TWTCompanysites *gCompanysites = nullptr;

bool TWTCompanysite::ReadDepartmentsFromDatabase(bool forcereadall, TKLADConnection *adc)
{
    // The old departments are destroyed before the query, so a read that throws leaves the site
    // with none.
    Departments.clear();
    QString sql = QStringLiteral("select *  from departments dep  where dep.storniert is null and dep.companysite_nr = "
                                 ":sitenr and dep.active = 1 ");
    // The subquery is not tied to this site: a live employment at another site that names the
    // department keeps it in as well.
    if (!forcereadall)
        sql += QStringLiteral(" and department_nr in (select department_nr from employments where storniert is null) ");
    sql += QStringLiteral(" order by dep.departmentname");
    const std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQLParams(sql, {{QStringLiteral("sitenr"), companysite_nr}}, false, adc);
    // Rows gather in a local list and are moved in at the end, so a failure halfway never shows a
    // partial list.
    std::vector<std::unique_ptr<TWTDepartment>> read;
    for (q->First(); !q->Eof(); q->Next()) {
        auto d = std::make_unique<TWTDepartment>();
        d->companysite_nr = WTColumnText(*q, QStringLiteral("companysite_nr"));
        d->department_nr = WTColumnText(*q, QStringLiteral("department_nr"));
        d->departmentname = WTColumnText(*q, QStringLiteral("departmentname"));
        // Only active rows were read.
        d->active = true;
        read.push_back(std::move(d));
    }
    Departments = std::move(read);
    return true;
}

TWTDepartment *TWTCompanysite::FindDepartmentByNr(const QString &department_nr)
{
    for (const auto &d : Departments)
        if (KLSameKey(d->department_nr, department_nr) && KLSameKey(d->companysite_nr, companysite_nr) && d->active)
            return d.get();
    return nullptr;
}

bool TWTCompanysites::ReadFromDatabase(bool forcereadall, TKLADConnection *adc)
{
    Companysites.clear();
    QString sql = QStringLiteral("select *  from companysites where storniert is null and active = 1 ");
    if (!forcereadall)
        sql += QStringLiteral(
            " and companysite_nr in (select companysite_nr from employments where storniert is null) ");
    sql += QStringLiteral(" order by sitename");
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(sql, false, adc);
    std::vector<std::unique_ptr<TWTCompanysite>> read;
    for (q->First(); !q->Eof(); q->Next()) {
        auto s = std::make_unique<TWTCompanysite>();
        s->companysite_nr = WTColumnText(*q, QStringLiteral("companysite_nr"));
        s->sitename = WTColumnText(*q, QStringLiteral("sitename"));
        s->active = WTColumnIsOne(*q, QStringLiteral("active"));
        // The site's key has to be set by now, as the department query binds it.
        s->ReadDepartmentsFromDatabase(forcereadall, adc);
        read.push_back(std::move(s));
    }
    Companysites = std::move(read);
    return true;
}

TWTCompanysite *TWTCompanysites::FindCompanysiteByNr(const QString &companysite_nr)
{
    // If the read finds no site, the next lookup reads again; a filled list is not refreshed when
    // a key is missing from it.
    if (Companysites.empty())
        ReadFromDatabase(false);
    for (const auto &s : Companysites)
        if (KLSameKey(s->companysite_nr, companysite_nr) && s->active)
            return s.get();
    return nullptr;
}

TWTDepartment *TWTCompanysites::FindDepartmentByNr(const QString &companysite_nr, const QString &department_nr)
{
    TWTCompanysite *site = FindCompanysiteByNr(companysite_nr);
    return site ? site->FindDepartmentByNr(department_nr) : nullptr;
}

void WTCompanysitesCreate()
{
    if (!gCompanysites)
        gCompanysites = new TWTCompanysites;
}

void WTCompanysitesFree()
{
    delete gCompanysites;
    // Reset so that a later WTCompanysitesCreate makes a new list and a second call here deletes
    // nothing.
    gCompanysites = nullptr;
}

} // namespace kl
