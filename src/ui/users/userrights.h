#pragma once
// The rights the employee views and the rights-group list test.

#include <QLatin1StringView>

namespace kl {

inline constexpr QLatin1StringView kUserRightView{"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}"};      // "Mitarbeiter anzeigen"
inline constexpr QLatin1StringView kUserRightEdit{"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}"};      // "Mitarbeiter bearbeiten"
inline constexpr QLatin1StringView kUserRightNew{"{8E71043A-90D4-441F-861F-88914BFCF9DC}"};       // "Mitarbeiter anlegen"
inline constexpr QLatin1StringView kUserRightDelete{"{8A8496EC-D645-4C02-961E-9C3615C4435E}"};    // "Mitarbeiter löschen"
inline constexpr QLatin1StringView kUserRightPrices{"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"};    // "Preise sichtbar"
inline constexpr QLatin1StringView kUserRightAssignWorkgroups{"{6CEE49C1-32DE-4987-86F8-4A8E74B1EE38}"}; // "Mitarbeiter zu Arbeitsgruppen zuweisen"
inline constexpr QLatin1StringView kUserRightViewActivities{"{ABC06B2B-D45E-420B-9919-D3029262D38E}"};
inline constexpr QLatin1StringView kUserRightExport{"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}"};    // "Daten exportieren"
inline constexpr QLatin1StringView kUserRightReminderNew{"{ADFE6B6D-580F-4163-9205-0553000B2920}"}; // "Erinnerung anlegen"
inline constexpr QLatin1StringView kUserRightReminderEdit{"{1EFEA011-784C-4694-BFF7-92E665C83A2A}"}; // "Erinnerung bearbeiten"

// Record visibility of the employee list.
inline constexpr QLatin1StringView kUserVisibilityAll{"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}"};
inline constexpr QLatin1StringView kUserVisibilityWorkgroup{"{85A43101-D60E-4B08-A996-ABC35DB9455E}"};
inline constexpr QLatin1StringView kUserVisibilityInChargeOfProject{"{0CE26B79-C09D-4AD6-ABF3-45B8D33A41A8}"};
inline constexpr QLatin1StringView kUserVisibilityWorkgroupLeader{"{B1BBCAB7-B373-453E-BB8B-E89444225E91}"};
inline constexpr QLatin1StringView kUserVisibilitySupervisor{"{B9735C0F-372D-41DA-B224-2D7441985E65}"};

// Rights groups.
inline constexpr QLatin1StringView kUsergroupRightNew{"{56CD31B5-8016-41B4-9FBF-2CAC384840C7}"};    // "Rechtegruppe anlegen"
inline constexpr QLatin1StringView kUsergroupRightEdit{"{E4E46CBF-D592-4A42-B63B-16E5C79C1722}"};   // "Rechtegruppe bearbeiten"
inline constexpr QLatin1StringView kUsergroupRightDelete{"{CA2BD12C-DD1C-4602-B24A-8D880F3AE631}"}; // "Rechtegruppe löschen"
inline constexpr QLatin1StringView kUsergroupRightView{"{FF499BC2-B0E7-4003-B1C4-4C7ADD863341}"};   // "Rechtegruppen anzeigen"

// Fixed keys.
inline constexpr QLatin1StringView kUsergroupAllRights{"{D57E371C-56A4-4EA4-8C6F-069A0C94F217}"};   // "Alle Rechte"
inline constexpr QLatin1StringView kUsergroupDefaultFallback{"{2EF2AAD0-0D90-4011-BC50-6E4FDDC95F6D}"};
inline constexpr QLatin1StringView kRightAnonymizeUsers{"{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}"};  // "Mitarbeiter anonymisieren"
inline constexpr QLatin1StringView kDefaultPricegroup{"{09A384F6-B273-4D18-A575-C65984B09EB3}"};

} // namespace kl
