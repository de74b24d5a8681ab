#pragma once
// Popup menu, menu item with spare data fields and the combo box whose entries
// carry an integer or an object.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStringList>

#include <functional>

namespace kl {

class TKLImageList;

// Menu styles kept as settings; the menu draws as a standard popup menu.
enum TqvMenuStyle { msStandard, msOwnerDraw, msBtnLowered, msBtnRaised, msOffice, msXP, msItemPainter };

// Image margin and image size of a popup menu: stored settings only.
struct TqvImageMargin {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TqvMenuImageSize {
    int Height = 0, Width = 0;
};

class TqvPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TqvPopupMenu(QWidget *parent = nullptr);

    QString TagStr;
    TqvMenuStyle Style = msStandard;
    bool ShowCheckMarks = false;
    TqvImageMargin ImageMargin;
    TqvMenuImageSize ImageSize;

    // The list the items' pictures come from (not owned): a TqvMenuItem shows
    // the picture of its ImageIndex, also when added later; none without a list.
    TKLImageList *Images() const { return m_images; }
    void SetImages(TKLImageList *images);

protected:
    void actionEvent(QActionEvent *event) override;

private:
    TKLImageList *m_images = nullptr;
};

// A menu item with data fields for its owner; it adds no behaviour.
class TqvMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TqvMenuItem(QObject *parent = nullptr);

    int Tag = 0;
    int ImageIndex = -1;
    int ItemType = 0;
    QString guid_nr, guid1, guid2, guid3, guid4;
    QString string1, string2, string3, string4;
    QObject *Pointer1 = nullptr, *Pointer2 = nullptr;   // not owned
    bool Boolean1 = false, Boolean2 = false;
    int Integer1 = 0, Integer2 = 0;
    float Float1 = 0, Float2 = 0;
    double Datum1 = 0, Datum2 = 0;
};

// The entry the type-ahead of TqvComboBoxEx selects when `typed` is pressed:
// the first entry after `current` whose first character equals the typed
// character in upper case; -1 when none follows (the search does not wrap).
int ComboTypeAheadIndex(const QStringList &items, int current, QChar typed);

// A combo box whose entries are found by the integer or object they carry.
class TqvComboBoxEx : public QComboBox {
    Q_OBJECT
public:
    explicit TqvComboBoxEx(QWidget *parent = nullptr);

    void AddItemObject(const QString &text, QObject *object);
    void AddItemInteger(const QString &text, qint64 value);

    // Selects the last entry carrying the object (or integer); false and the
    // selection kept when none does.
    bool SetIndexByObject(QObject *object);
    bool SetIndexByObject(qint64 value);
    QObject *GetObjectOfIndex(int index) const;
    qint64 GetIntegerObjectOfIndex(int index) const;
    QObject *GetObjectOfItemIndex() const;
    qint64 GetIntegerObjectOfItemIndex() const;
    qint64 GetAsInteger() const;
    qint64 AsInteger() const { return GetAsInteger(); }
    void SetAsInteger(qint64 value) { SetIndexByObject(value); }
    void SetItemIndexSafe(int index);

    // The list the entries' pictures come from (not owned); an entry shows the
    // picture of its image index (-1: none).
    TKLImageList *Images() const { return m_images; }
    void SetImages(TKLImageList *images);
    int ItemImageIndex(int index) const;
    void SetItemImageIndex(int index, int imageIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool selectLastWith(qint64 raw);
    void showImage(int index);

    TKLImageList *m_images = nullptr;
};

} // namespace kl
