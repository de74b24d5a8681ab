#pragma once
// Filling the process-wide lookup caches from the database (contact e-mails,
// workgroup names, price tables, report templates; the user cache is in
// usercache.h), the folder of the report templates, and the images of the
// task, note and item categories (as colours; the desktop paints them).
//
// Every reload reads first and swaps the new contents in under the caches'
// lock: readers on other threads never see a partly filled cache, and a
// failing read leaves the cache as it was.

#include "klfuncs_misc.h"
#include "kl_hook.h"

#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;
class TKLPricetables;

// Reloads the contact e-mail cache (address -> contact, client, email1) from
// the live, active contacts with an address, in the order of email1, email2;
// a later contact with the same address replaces an earlier one. False when
// the cache does not exist.
bool KLReadContactEmails(TKLADConnection *adc = nullptr);
// Reloads the workgroup-name cache from the live workgroups when the workgroup
// mode is in use; false (cache unchanged) when it is not or the cache does not exist.
bool KLReadWorkgroupCache(TKLADConnection *adc = nullptr);

// ReadFromDatabase of the process-wide price tables, which the business layer
// installs here (the price-table engine lives above this library).
using TKLPricetablesReader = std::function<bool(TKLPricetables &pricetables, TKLADConnection *adc)>;
THookSlot<TKLPricetablesReader> &KLPricetablesReader();
// The reader's result; false without price tables or reader.
bool KLReadPricetables(TKLADConnection *adc = nullptr);

// Reloads the report-template list from the "*.klr" files of the folder (not
// its sub-folders; empty: GetReportPath), in the order found; entry i holds the
// file name without folder and extension. False when the list does not exist.
bool KLReadReportTemplates(const QString &folder = QString());
// The report template folder with a trailing separator: the configured
// ReportPath when it is reachable (2,000 ms) and not marked as not found;
// otherwise the program folder's "Reports", the program's documents folder, or
// the program folder, the first that exists.
QString GetReportPath();

// The images of the live, active task categories (todocategory) in the order
// of categoryname; the list is cleared first. Image index = position.
void KLFillTodoCategoryImages(TKLCategoryImageList &images);
// The same for the live note categories whose active is 1 or empty.
void KLFillNoteCategoryImages(TKLCategoryImageList &images);
// The same for all live item categories, in the order of itemcategoryname.
void KLFillItemCategoryImages(TKLCategoryImageList &images);

} // namespace kl
