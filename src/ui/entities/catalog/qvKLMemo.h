#pragma once
// The plain memo of the dialogs with text phrases: a phrase's shortcut
// followed by the space bar (while "Automatisches Einfügen aktiv" is on) or F4
// is replaced by the phrase's text; the context menu inserts any phrase of the
// memo's group, opens the phrase picker and inserts the user's name, today's
// date or the time. The word finder, the shortcut lookup and the menu's
// phrases are those of the rich-text field (kl_richtextphrases.h).

#include "kl_richtextphrases.h"

#include <QPlainTextEdit>

class QMenu;

namespace kl {

class TqvKLMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TqvKLMemo(QWidget *parent = nullptr);

    KLTextphraseGroupID TextphrasesGroupID() const { return m_group; }
    // A new group forgets the shortcuts read for the old one.
    void SetTextphrasesGroupID(KLTextphraseGroupID group);
    bool TextphraseVariables = true;          // "Benutzername", "Datum", "Uhrzeit" in the menu
    bool TextphrasesAutoCorrect = true;       // the space bar expands
    bool TextphrasesAutoCorrectInMenu = true; // the menu shows "Automatisches Einfügen aktiv"
    bool TextphrasesActive() const { return m_active; }
    // Phrases count as on only when asked and the main connection is there.
    void SetTextphrasesActive(bool active);
    // While the memo has not the focus its selection is not shown (on at first).
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool hide);

    // The owner's switches are set: with a signed-in user the space bar
    // follows the user's stored choice (off until switched on), and without
    // "Textbausteine anzeigen" phrases are off altogether.
    void Loaded();

    // Stores the text (empty: the whole memo) as a new own phrase of the
    // memo's group; the new key, empty when nothing was stored.
    QString AddTextphrase(const QString &text = QString());
    bool LoadFromFile(const QString &fileName);
    bool SaveToFile(const QString &fileName) const;
    // The lines sorted without regard to case.
    void Sort();
    // Replaces the selection by the text, the caret after it.
    void InsertText(const QString &text);

    // The context menu as a popup builds it (owned by the caller); the
    // standard menu of a plain edit while phrases are off.
    QMenu *CreateContextMenu();
    // The shortcuts read so far (read on the first expansion, then kept).
    const TKLTextphraseCache &ShortcutCache() const { return m_cache; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Expands the shortcut at the caret for the key; true when the key is swallowed.
    bool expandAtCaret(bool space);
    void runMenuEntry(int command, const QString &phraseKey);

    KLTextphraseGroupID m_group = kltpGeneral;
    bool m_active = false;
    bool m_hideSelection = false;
    TKLTextphraseCache m_cache;
};

// Makes the phrase memo the memo of the memo input dialog and of the e-mail
// report dialog, and lets the memo dialog store its text as a phrase
// (KLAddTextphrase). The desktop start-up and the view host call it once.
void KLInstallTextphraseMemo();

} // namespace kl
