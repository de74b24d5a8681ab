#pragma once
// The most-recently-used combo box: it remembers the texts the user entered
// last (e-mail addresses, subjects, titles, payment terms, ...) in the user's
// settings, one list per section, keys "1".."n" with the most recent first,
// and offers them in its drop-down list; users without a list of their own see
// preset texts. Several controls may share a section.
//
// The list rules are plain functions below; the combo box applies them.

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace kl {

class TqvMemIniFile;

// ---- the list rules

// The preset texts of the sections the forms use ("MRUTitles": "Dr.",
// "Prof.", "Prof. Dr."; ...); none for other sections.
QStringList KLMRUDefaultItemStrings(const QString &section);
// The most entries kept: the set count, or the drop-down count when it is 0.
int KLMRUMaxItemCount(int maxItemCount, int dropDownCount);
// The remembered list as the store holds it: the section's values in key
// order, duplicates (case ignored) dropped, at most maxCount; the presets
// while the section gives none. Without a store or section: the presets.
QStringList KLMRUReadList(const TqvMemIniFile *store, const QString &section, int maxCount,
                          const QStringList &presets);
// Puts the text first unless the list holds it already (case ignored) and
// cuts the list to maxCount; true when the list changed.
bool KLMRUPutFirst(QStringList &list, const QString &text, int maxCount);
// The entries the drop-down list shows: those whose trimmed text is not empty.
QStringList KLMRUShownItems(const QStringList &list);
// The section of a state's own list: the section's part before its first "_"
// plus "_" plus the state ("MRUTaskStateComment" and 6: "MRUTaskStateComment_6").
QString KLMRUStateSection(const QString &section, int state);

// ---- the combo box

class TqvKLMRUComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TqvKLMRUComboBox(QWidget *parent = nullptr);

    // Fills the drop-down list from the store (see KLMRUReadList); unless
    // initonly, a missing store shows "ERROR: Userparams are empty" and leaves
    // the list empty. True when the list was filled.
    bool Open(bool initonly = false);
    // Empties the drop-down list (only while the store exists).
    void Close();
    // Puts the current text at the head of the list and, with writeToUserParams,
    // of the section; a text already listed (case ignored) changes nothing.
    void SaveTextToMRU(bool writeToUserParams);
    // Replaces the remembered list by the text's lines and rewrites the section.
    void SetItemStrings(const QString &text);
    // Lets the user edit the list as text (a memo dialog "Liste"); true on OK.
    bool EditList(const QString &title, bool canSort);

    bool HandleKLUserparams() const { return m_handleUserParams; }
    void SetHandleKLUserparams(bool value) { m_handleUserParams = value; }
    int MaxItemCount() const { return KLMRUMaxItemCount(m_maxItemCount, maxVisibleItems()); }
    void SetMaxItemCount(int count) { m_maxItemCount = count; }
    QString Section() const { return m_section; }
    // A section of the forms' table brings its preset texts along.
    void SetSection(const QString &section);
    QStringList DefaultItemStrings() const { return m_defaults; }
    void SetDefaultItemStrings(const QStringList &strings) { m_defaults = strings; }
    // The remembered texts, most recent first.
    QStringList Remembered() const { return m_list; }

    // While set, OnChange is not passed on.
    bool noEvents = false;

Q_SIGNALS:
    void OnChange();

protected:
    void showPopup() override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void enterPressed();
    void rebuild();

    QString m_section;
    int m_maxItemCount = 0;
    bool m_handleUserParams = true;
    QStringList m_list;
    QStringList m_defaults;
};

} // namespace kl
