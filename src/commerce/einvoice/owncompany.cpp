/*
 * Copies the company fields of the system settings into one value struct and builds the sender
 * line from such a struct. The overloads without that argument fetch the process's settings and
 * pass them on.
 */
#include "owncompany.h"

#include "sysconfiguration.h"

#include <QStringList>

namespace kl {

TEInvoiceCompany KLOwnCompany(const TSysConfiguration &sys)
{
    TEInvoiceCompany c;
    c.name = sys.company_name;
    c.address1 = sys.company_address1;
    c.zip = sys.company_zip;
    c.city = sys.company_city;
    c.country = sys.company_country;
    c.vatid = sys.company_vatid;
    c.iban = sys.company_iban;
    c.bic = sys.company_bic;
    c.contactname = sys.company_contactname;
    c.phone = sys.company_phone;
    c.email = sys.company_email;
    return c;
}

TEInvoiceCompany KLOwnCompany()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? KLOwnCompany(*sys) : TEInvoiceCompany();
}

QString KLOwnCompanySenderLine(const TEInvoiceCompany &company)
{
    const QString name = company.name.simplified();
    if (name.isEmpty())
        return QString();
    // The trim covers a missing half: without a postcode " Hamburg" becomes "Hamburg", and with
    // neither the part is empty and drops out below, so no separator is left dangling.
    QStringList parts{name, company.address1.simplified(),
                      QString(company.zip.simplified() + u' ' + company.city.simplified()).trimmed()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString KLOwnCompanySenderLine() { return KLOwnCompanySenderLine(KLOwnCompany()); }

} // namespace kl
