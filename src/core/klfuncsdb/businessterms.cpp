/*
 * Hands every text back unchanged, sharing its data without copying characters.
 */
#include "businessterms.h"

namespace kl {

QString KLTranslateBusinessTerms(const QString &text)
{
    return text;
}

} // namespace kl
