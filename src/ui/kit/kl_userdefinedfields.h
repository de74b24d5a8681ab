#pragma once
// The user-defined fields panel of an entity's edit dialog: one caption and
// one edit per field the company has switched on. A user with the right to
// create user-defined fields shows, hides and renames them through the
// context menu; the captions are stored per table for all users, and a change
// tells the open trees to refresh their column headers.

#include "kl_userdefinedfieldsrules.h"

#include <QScrollArea>
#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QVBoxLayout;

namespace kl {

class TqvKLLabelMessage;

enum TqvKLUserdefinedFieldsOption { klufNone };
using TqvKLUserdefinedFieldsOptions = unsigned; // bit set of TqvKLUserdefinedFieldsOption

// The kit's plain scroll box: no frame, scrolling as needed, the style's
// panel colour.
class TqvScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TqvScrollBox(QWidget *parent = nullptr);
};

class TqvKLUserdefinedFields : public QScrollArea {
    Q_OBJECT
public:
    explicit TqvKLUserdefinedFields(QWidget *parent = nullptr);

    TqvKLUserdefinedFieldsOptions Options() const { return FOptions; }
    // No option changes anything but re-applying the read-only state.
    void SetOptions(TqvKLUserdefinedFieldsOptions options);
    QString Tablename() const { return FTablename; }
    void SetTablename(const QString &table) { FTablename = table; }
    int FieldCount() const { return FFieldCount; }
    // 1 to 10; takes effect when the controls are built.
    void SetFieldCount(int count);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length) { FMaxLength = length; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);

    // The edit of field n (1..FieldCount), or none when it was not created.
    QLineEdit *GetUserFieldControl(int n);
    // The edit's text; empty when there is no edit.
    QString GetUserFieldValue(int n);
    // Sets the edit's text (nothing when there is no edit).
    void SetUserFieldValue(int n, const QString &text);
    // Reads the caption list of the table and shows the fields it switches on.
    void ReadUserdefFields();
    // Stores the current captions (only with the right); a changed list tells
    // the trees of the table's entity type to refresh their column headers.
    void WriteUserdefFields();
    // Re-applies the read-only state.
    void ReadSettings();
    void WriteSettings() {}

    // Opens the context menu at the screen position: without the right it
    // stays closed (false); with it the captions are read again first.
    bool OpenUserdefMenu(const QPoint &globalPos);
    // Shows or hides field n as a click in "Anzeigen" does.
    void ToggleField(int n, bool visible);
    // Asks for a new caption of field n; stores the list also after cancel.
    void RenameField(int n);

    // The caption label of field n, or none.
    QLabel *FieldLabel(int n) const;
    // Whether field n is switched on.
    bool FieldShown(int n) const;
    TqvKLLabelMessage *lbUserDefMessage = nullptr;
    QMenu *pmUserDef = nullptr;
    QMenu *miUserDefShow = nullptr;
    QMenu *miUserDefRename = nullptr;

Q_SIGNALS:
    // The text of a field edit changed (the edit is the sender).
    void OnFieldValueChanged(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void ApplyReadOnly();
    void RebuildMenus();
    void ShowField(int n, bool visible);
    bool HasRight() const;

    TqvKLUserdefinedFieldsOptions FOptions = 0;
    QString FTablename;
    int FFieldCount = KLUserdefMaxFields;
    bool FReadOnly = false;
    int FMaxLength = 80;
    std::array<QLabel *, KLUserdefMaxFields> arrLabels{};
    std::array<QLineEdit *, KLUserdefMaxFields> arrEdits{};
    QStringList slUserdef;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    bool NoEvents = false;
    bool Initialized = false;
    bool m_windowCreated = false;
};

} // namespace kl
