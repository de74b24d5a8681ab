// The memo-text tools and the report engine's language file of the report
// tools; the PDF export defaults and the report module live with the output.
#include "kl_reporttools.h"

#include "kl_reportproperties.h"
#include "qvlocalize.h"

namespace kl::report {

namespace {

inline constexpr int KLLangSpanish = 10;
inline constexpr int KLLangFrench = 12;

} // namespace

bool ReportSetMemoText(TKLReport &report, const QString &objectName, const QString &text)
{
    TKLReportObject *object = report.FindObject(objectName);
    return object && KLReportSetProperty(*object, QStringLiteral("Text"), TVariant(text));
}

bool ReportMemoTextContains(const TKLReport &report, const QString &objectName, const QString &text)
{
    const TKLReportObject *object = report.FindObject(objectName);
    TVariant value;
    if (!object || !KLReportGetProperty(*object, QStringLiteral("Text"), value))
        return false;
    return value.toString().toUpper().contains(text.toUpper());
}

QString LoadReportEngineLanguage()
{
    // No language resource loaded means the built-in German.
    const int id = CurrentLocalizationRuntime()->activeLanguageId();
    switch (id == 0 ? KLLangGerman : PrimaryLanguageOf(id)) {
    case KLLangGerman: return QStringLiteral("frgerman.frc");
    case KLLangSpanish: return QStringLiteral("frspanish.frc");
    case KLLangFrench: return QStringLiteral("frfrench.frc");
    default: return QStringLiteral("frenglish.frc");
    }
}

} // namespace kl::report
