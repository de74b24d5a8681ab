#pragma once
// Rich text of comments (reminders, tasks, time entries, notes, history)
// read as plain text.

#include <QString>

namespace kl {

// True when the text is an RTF document ("{\rtf").
bool KLIsRtfText(const QString &text);
// The plain text of an RTF document: groups of destinations and control
// words dropped, paragraphs and line breaks as LF, "\'hh" read in Windows-1252
// and "\uN" as the character N. A text that is no RTF comes back as it is.
QString KLRtfToPlainText(const QString &rtf);
// A stored comment as the lists, prints and exports show it: the plain text
// of a comment typed as rich text (any other as it is), without the blanks
// and line breaks at its ends.
QString KLCommentPlainText(const QString &stored);

} // namespace kl
