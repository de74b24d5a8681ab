/*
 * Works out captions, hints and picture numbers for the tool buttons of both reporting trees from
 * the choices in the menu look. Each face carries the command number of its action in that tree,
 * and callers find a face again by this tag. Parts that stay unset leave the button as it is. The
 * times tree and the analysis tree differ in their group-by and sum-up texts and in the date
 * button.
 */
#include "reportingstatus.h"

#include "currencies.h"
#include "klfuncs_text.h"

namespace kl {

namespace {

using A = TKLReportingAction;

// True for the periods that contain today; any other date filter gets a different picture on the
// date button.
bool currentPeriod(TqvKLTreeFilterDate date)
{
    return date == klfdDateToday || date == klfdDateThisWeek || date == klfdDateThisMonth || date == klfdDateThisYear;
}

} // namespace

std::vector<TKLReportingButtonFace> KLReportingButtonFaces(const TKLReportingMenuLook &l)
{
    const bool times = l.tree == TKLReportingTree::Times;
    const auto tag = [&l](A action) { return KLReportingCommandNumber(l.tree, action); };
    const auto face = [&tag](A action, std::optional<int> image = std::nullopt) {
        TKLReportingButtonFace f;
        f.tag = tag(action);
        f.image = image;
        return f;
    };
    std::vector<TKLReportingButtonFace> faces;

    TKLReportingButtonFace group = face(A::GroupByDropDown);
    // 0 means no grouping; other values are cast to the enum of the tree at hand, so the same
    // number can mean different groupings.
    if (l.groupBy != 0) {
        const QString text =
            times ? KLReportingGroupByText(TqvKLTreeReportingGroupBy(l.groupBy), l.userfieldCaptions)
                  : KLReportingAnalyticsGroupByText(TqvKLTreeReportingAnalysisGroupBy(l.groupBy), l.userfieldCaptions);
        group.caption = QStringLiteral("G:") + text;
        group.image = 106;
    } else {
        group.caption = QStringLiteral("Gruppierung");
        group.image = 65;
    }
    group.hint = group.caption;
    faces.push_back(group);

    TKLReportingButtonFace sumUp = face(A::SumUpDropDown);
    sumUp.caption = QStringLiteral("S:")
                    + (times ? KLReportingSumupModeText(TqvKLTreeReportingSumUpMode(l.sumUpMode))
                             : KLReportingAnalyticsSumupModeText(TqvKLTreeReportingAnalysisSumUpMode(l.sumUpMode)));
    sumUp.hint = sumUp.caption;
    faces.push_back(sumUp);

    TKLReportingButtonFace currency = face(A::CurrencyDropDown);
    const bool currencySet = l.filterCurrency > 0;
    currency.caption = currencySet ? QStringLiteral("Währung (%1)").arg(GetCurrencySymbol(l.filterCurrency))
                                   : QStringLiteral("Währung");
    currency.hint = currency.caption;
    currency.image = KLGetCurrencyImageIndex(currencySet);
    faces.push_back(currency);

    TKLReportingButtonFace state = face(A::StateDropDown);
    // Three cases: no state chosen, state 0 alone, and everything else; {0, 3} falls into the
    // last.
    if (l.filterStatus.empty())
        state.image = 35;
    else if (l.filterStatus.count() == 1 && l.filterStatus.contains(0))
        state.image = 110;
    else
        state.image = 124;
    faces.push_back(state);

    TKLReportingButtonFace date = face(A::DateDropDown);
    date.image = l.filterDate == klfdDateAll ? 16 : (currentPeriod(l.filterDate) ? 109 : 123);
    if (!times) {
        // One of the states 3, 5 or 6 is enough to turn the date button to the end of recording,
        // so {0, 5} does it too. In the times tree caption and hint stay unset.
        const bool finished = l.filterStatus.contains(3) || l.filterStatus.contains(5) || l.filterStatus.contains(6);
        date.caption = finished ? QStringLiteral("Erfassungsende") : QStringLiteral("Projekt erstellt");
        date.hint = finished ? QStringLiteral("Filter auf das Erfassungsende des Projekts")
                             : QStringLiteral("Filter auf Datum der Projekterstellung");
    }
    faces.push_back(date);

    faces.push_back(face(A::ProjecttypeDropDown, l.filterProjectType_Nr.isEmpty() ? 99 : 121));
    faces.push_back(face(A::AccountModeDropDown, l.filterAccountMode != klfamAll ? 326 : 19));
    faces.push_back(face(A::TimestampStateDropDown, l.filterTimestampState != 0 ? 185 : 17));
    // Picture 267 needs both the mode for all and no single archive chosen.
    const bool archive = l.filterBookingArchive == klfbaAll && l.filterBookingArchive_Nr.isEmpty();
    faces.push_back(face(A::BookingArchiveDropDown, archive ? 267 : 268));
    return faces;
}

// The pointer leads into the caller's vector and is valid only while that vector lives unchanged.
const TKLReportingButtonFace *KLReportingFaceOf(const std::vector<TKLReportingButtonFace> &faces, int tag)
{
    for (const TKLReportingButtonFace &f : faces)
        if (f.tag == tag)
            return &f;
    return nullptr;
}

} // namespace kl
