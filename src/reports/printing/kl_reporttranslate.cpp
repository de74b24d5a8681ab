/*
 * Runs the memo texts of a report through KLTranslateBusinessTerms and writes the results back
 * into the report itself. The report-wide function walks the pages and leaves the finer exclusions
 * to the page function, which can also be called alone and therefore checks the translation state
 * again.
 */
#include "kl_reporttranslate.h"

#include "businessterms.h"

namespace kl {

using namespace report;

void KLTranslateReportBusinessTerms(TKLReport *report)
{
    if (!report || report->tag == 1 || !KLBusinessTranslationsActive())
        return;
    for (const auto &page : report->pages())
        KLTranslateReportPageBusinessTerms(*report, *page);
}

void KLTranslateReportPageBusinessTerms(const TKLReport &report, TKLPage &page)
{
    if (KLReportSameName(page.name, report.dataPageName) || page.tag == 1 || !KLBusinessTranslationsActive())
        return;
    for (const auto &band : page.bands()) {
        if (band->type() == TKLBandType::MasterData)
            continue;
        const auto &objects = band->objects();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            TKLReportObject &object = **it;
            if (!object.visible || object.tag == 1 || object.type() != TKLObjectType::Memo)
                continue;
            // The type test above is what makes this cast valid.
            auto &memo = static_cast<TKLMemo &>(object);
            memo.text = KLTranslateBusinessTerms(memo.text);
        }
    }
}

} // namespace kl
