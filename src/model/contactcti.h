#pragma once
// The dialable forms of contact phone numbers kept in contacts.cti_phone for the
// telephony lookup: each number normalized, with and without the own area code,
// international and without the own country code, each form enclosed in "|".

#include <QString>

namespace kl {

class TKLADConnection;

// The own country code: the telephony location's "Country" value under
// HKEY_LOCAL_MACHINE (empty when missing).
QString GetOwnCountryCode();
// The own area code: the telephony location's "AreaCode" value (empty when missing).
QString GetOwnAreaCode();

// The forms of a normalized number n (only "+" and digits) with the own country
// code c and area code a; a form that needs an empty code leaves n as it is.
// With the area code: a + n when n begins neither with "0" nor with "+".
QString PhoneAddAreaCode(const QString &n, const QString &a);
// International: "+" + c + the number with area code, its leading zeros dropped
// (n itself when it already begins with "+").
QString PhoneToInternational(const QString &n, const QString &c, const QString &a);
// n begins with "+" + c or "00" + c.
bool PhoneHasOwnCountryCode(const QString &n, const QString &c);
// Without the own country code: its prefix removed and "0" put in front unless
// the rest begins with "0"; n when it is not of the own country.
QString PhoneStripCountryCode(const QString &n, const QString &c);
// Without the own area code: n without a leading a.
QString PhoneStripAreaCode(const QString &n, const QString &a);
// Without country code, then without area code.
QString PhoneStripCountryAndAreaCode(const QString &n, const QString &c, const QString &a);
// A leading "00" replaced by "+".
QString InternationalPrefixToPlus(const QString &n);

// The cti_phone text of the three numbers with the given own country and area
// code (either may be empty: forms that need it are left out).
QString BuildContactCTIPhones(const QString &phone1, const QString &phone2, const QString &mobile,
                              const QString &countryCode, const QString &areaCode);
// The same with the own codes of this computer.
QString BuildContactCTIPhones(const QString &phone1, const QString &phone2, const QString &mobile);

// Rewrites cti_phone (and lastchange) of every live contact with a phone number
// whose stored text differs from the built one; nothing when the table has no
// column cti_phone. No connection: the main connection. Always true.
bool RebuildContactCTIPhones(TKLADConnection *adc = nullptr);
// The same under the name the schema patch steps use.
bool FillContactCtiPhones(TKLADConnection *adc = nullptr);

} // namespace kl
