#pragma once
// How the suite names users: composing a display name from its parts, looking
// names up by key, anonymous names, and the texts naming rights groups and a
// user's workgroups. A missing row or an invalid key gives an empty text.

#include <QString>

namespace kl {

class TKLADQuery;

// The display name from its parts (anonymous while names are hidden and the
// key is not the current user's; nickname instead of the name when set;
// " [persnr]" appended outside single-user installations).
QString KLBuildUsername(const QString &firstname, const QString &lastname, const QString &title,
                        const QString &nickname, int persnr, const QString &userNr, bool shortFirstname,
                        bool lastnameFirst);
// The display name from the current row of the dataset, reading the named fields.
QString KLBuildUsernameFromDataset(TKLADQuery &dataset, bool withPersnr, bool shortFirstname,
                                   const QString &fieldUserNr = QStringLiteral("user_nr"),
                                   const QString &fieldFirstname = QStringLiteral("firstname"),
                                   const QString &fieldLastname = QStringLiteral("lastname"),
                                   const QString &fieldTitle = QStringLiteral("title"),
                                   const QString &fieldNickname = QStringLiteral("nickname"),
                                   const QString &fieldPersnr = QStringLiteral("persnr"));
// word (empty: "Mitarbeiter"), a blank and 'A' + index (negative: a random letter).
QString KLGetAnonymousUsername(const QString &word = QString(), int index = -1);
// The names of the users of a key or a ";" list, joined by ","; "KLADMIN" for a
// built-in system user. Database errors show "Datenbankfehler" and raise.
QString KLGetUsername(const QString &userNrs, bool withPersnr = false, bool shortFirstname = false,
                      bool withNickname = true);
// The display name from the user cache.
QString KLGetUsernameCached(const QString &userNr, bool shortFirstname = false, bool withPersnr = false,
                            bool lastnameFirst = false);
// groupname of the rights group, trimmed.
QString KLGetUsergroupname(const QString &usergroupNr);
// groupname of the workgroup (workgroup mode only).
QString KLGetWorkgroupname(const QString &workgroupNr);
// The user's workgroups as text (empty user: the current user).
QString KLGetUserWorkgroupsText(const QString &userNr = QString(), bool shorten = false, bool multiLine = false,
                                bool leadOnly = false, bool brackets = false);
// The translated caption followed by the current user's workgroups.
QString KLAppendUserWorkgroups(const QString &caption);

} // namespace kl
