#pragma once
// The reminder button of the edit dialogs: a small drop-down button beside a
// due date that shows whether the edited object has a live reminder (bell on
// or off), lets the user switch it off or choose a lead time, and writes,
// updates or cancels the reminder row when the owner saves its own record
// (WriteToDB). Without the right to create or edit reminders it is disabled.

#include "kl_qvbutton.h"
#include "kl_reminderrules.h"

#include <QImage>

#include <functional>

namespace kl {

// The bell of the button, size x size, on or off (crossed out), in the look
// of the GUI mode (0 classic, 1 modern, 2 coloured).
QImage KLDrawReminderBell(bool on, int guiMode, int size = 16);

class TqvKLButtonReminder : public TqvCustomButton {
    Q_OBJECT
public:
    explicit TqvKLButtonReminder(QWidget *parent = nullptr);

    // Signalling written to the row (default 1).
    int Action() const { return m_state.Action; }
    void setAction(int value) { m_state.Action = value; }
    // Written as the row's comment instead of `comment` when not empty.
    QString Purpose() const { return m_state.Purpose; }
    void setPurpose(const QString &value) { m_state.Purpose = value; }
    QString Tablename() const { return m_state.Tablename; }
    void setTablename(const QString &value) { m_state.Tablename = value; }
    // "An"/"Aus" beside the bell (default off).
    bool ShowCaption() const { return m_showCaption; }
    void setShowCaption(bool on);
    // Which reminder of the object the button handles (default 1).
    int ID() const { return m_state.ID; }
    void setID(int value) { m_state.ID = value; }

    // A new key loads its row (LoadReminder).
    QString reminder_nr() const { return m_state.reminder_nr; }
    void setReminder_nr(const QString &value);
    // Stores the key and loads the object's live reminder `ID` when it has one.
    QString object_nr() const { return m_state.object_nr; }
    void setObject_nr(const QString &value);
    // Empty: the current user.
    QString user_nr() const { return m_state.user_nr; }
    void setUser_nr(const QString &value) { m_state.user_nr = value; }
    QString objecttext() const { return m_state.objecttext; }
    void setObjecttext(const QString &value) { m_state.objecttext = value; }
    QString comment() const { return m_state.comment; }
    void setComment(const QString &value) { m_state.comment = value; }
    // The owner sets it from its own date.
    TDateTime date_due() const { return m_state.date_due; }
    void setDate_due(TDateTime value) { m_state.date_due = value; }
    // A day fraction.
    TDateTime leadtime() const { return m_state.leadtime; }
    void setLeadtime(TDateTime value);
    bool active() const { return m_state.active; }
    void setActive(bool on);
    // Lead time or active flag differ from the values last loaded or written.
    bool IsModified() const { return m_state.IsModified(); }

    // Reads the row of the key; true when it is live (the button then shows
    // it). The look is brought up to date either way.
    bool LoadReminder(const QString &key);
    // Saves the reminder when the owner saves (see KLWriteButtonReminder).
    bool WriteToDB();
    // Caption, bell and hint of the state; disabled without the reminder rights.
    void UpdateLook();

    // Fired after every choice in the drop-down list.
    std::function<void(QObject *sender)> OnClick;

protected:
    void DoPopup(QObject *sender) override;
    void DoPopupClick(TqvMenuItem *item) override;

private:
    TKLButtonReminderState m_state;
    bool m_showCaption = false;
};

} // namespace kl
