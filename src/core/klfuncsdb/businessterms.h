#pragma once
// Business-term translation: installations in other trades call clients,
// projects, tasks, project items, employees and workgroups by other words.
// This first cut passes every text through unchanged (the suite's own words,
// which is also the behaviour while no translation is switched on); the
// translation tables come with the business-term module.

#include <QString>

namespace kl {

// The text with the suite's business terms replaced by the installation's words.
QString KLTranslateBusinessTerms(const QString &text);

} // namespace kl
