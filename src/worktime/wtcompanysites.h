#pragma once
// Company sites and their departments as the employments see them: the
// process-wide list gCompanysites holds the active sites with their active
// departments, by default only those that a live employment names, so that
// reading the employments can link each one to its site and department.

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;

class TWTDepartment {
public:
    QString department_nr;
    QString departmentname;
    QString companysite_nr;
    QString holidaycalendar_nr;   // not filled by the reader
    bool active = false;
};

class TWTCompanysite {
public:
    TWTCompanysite() = default;
    TWTCompanysite(const TWTCompanysite &) = delete;
    TWTCompanysite &operator=(const TWTCompanysite &) = delete;

    // Replaces Departments with the site's live active departments on the
    // connection (none: the main connection); unless `forcereadall`, only
    // those a live employment names. Reading errors propagate.
    bool ReadDepartmentsFromDatabase(bool forcereadall = false, TKLADConnection *adc = nullptr);

    // The first active department of this site with the key; nothing otherwise.
    TWTDepartment *FindDepartmentByNr(const QString &department_nr);

    QString companysite_nr;
    QString holidaycalendar_nr;   // not filled by the reader
    QString sitename;
    QString calendarname;         // not filled by the reader
    bool active = false;
    // Owning, by department name.
    std::vector<std::unique_ptr<TWTDepartment>> Departments;
};

class TWTCompanysites {
public:
    TWTCompanysites() = default;
    TWTCompanysites(const TWTCompanysites &) = delete;
    TWTCompanysites &operator=(const TWTCompanysites &) = delete;

    // Replaces the list with the live active sites, each with its departments,
    // on the connection (none: the main connection); unless `forcereadall`,
    // only the sites and departments that a live employment names. Reading
    // errors propagate; the list is then empty. True when read.
    bool ReadFromDatabase(bool forcereadall = false, TKLADConnection *adc = nullptr);

    // The first active site with the key; the list is read from the main
    // connection (employments' sites only) first when it is empty.
    TWTCompanysite *FindCompanysiteByNr(const QString &companysite_nr);

    // The department through its site (FindCompanysiteByNr, then the site's
    // FindDepartmentByNr); nothing when either is missing.
    TWTDepartment *FindDepartmentByNr(const QString &companysite_nr, const QString &department_nr);

    void Clear() { Companysites.clear(); }
    int Count() const { return int(Companysites.size()); }

    // Owning, by site name; employments keep plain pointers into it until the next read.
    std::vector<std::unique_ptr<TWTCompanysite>> Companysites;
};

// The process-wide list; none outside WTCompanysitesCreate / WTCompanysitesFree.
extern TWTCompanysites *gCompanysites;

// Creates gCompanysites (empty; a second call does nothing).
void WTCompanysitesCreate();
// Frees gCompanysites and sets it to none.
void WTCompanysitesFree();

} // namespace kl
