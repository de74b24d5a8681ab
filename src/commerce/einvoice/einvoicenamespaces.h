#pragma once
// The XML namespaces of the two e-invoice syntaxes, as their standards fix
// them (a receiver matches them character for character). The writers and
// the rule checks of the tests take them from here.

namespace kl {

// UBL 2.1 (XRechnung)
inline constexpr char KLEInvoiceNsUblInvoice[] = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
inline constexpr char KLEInvoiceNsUblCac[] = "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
inline constexpr char KLEInvoiceNsUblCbc[] = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
// UN/CEFACT CII D16B (ZUGFeRD)
inline constexpr char KLEInvoiceNsCiiRsm[] = "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
inline constexpr char KLEInvoiceNsCiiRam[] =
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100";
inline constexpr char KLEInvoiceNsCiiUdt[] = "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100";
inline constexpr char KLEInvoiceNsCiiQdt[] = "urn:un:unece:uncefact:data:standard:QualifiedDataType:100";

} // namespace kl
