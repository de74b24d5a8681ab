#pragma once
// The white header band of the edit dialogs and wizards (bold title, wrapped
// explanation, icon), its variant with the created/changed info of a database
// object, that info grid itself, and the coloured side panel of dialogs.

#include "kl_graphics.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

namespace kl {

enum TqvIcontyp { itInfo, itWarning, itHint, itInfoSmall, itWarningSmall, itHintSmall, itNone };
enum TqvSeparatorPos { spTop, spBottom, spNone };
enum TqvWizardHeaderGlyphPos { gpLeft, gpRight };

// The PNG resource of an icon type ("PNGINFO" ...); empty for itNone.
QString WizardHeaderIconResource(TqvIcontyp typ);

class TqvWizardheader : public QFrame {
    Q_OBJECT
public:
    explicit TqvWizardheader(QWidget *parent = nullptr);

    TqvIcontyp Typ() const { return m_typ; }
    void SetTyp(TqvIcontyp typ);
    QString Titel() const { return m_titel; }
    void SetTitel(const QString &titel);
    QStringList Text() const { return m_text; }
    void SetText(const QStringList &lines);
    TqvSeparatorPos Separator() const { return m_separator; }
    void SetSeparator(TqvSeparatorPos pos);
    const QPixmap &Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap &glyph);
    TqvWizardHeaderGlyphPos GlyphPos() const { return m_glyphPos; }
    void SetGlyphPos(TqvWizardHeaderGlyphPos pos);
    int GlyphOffset() const { return m_glyphOffset; }
    void SetGlyphOffset(int offset);
    bool GlyphShow() const { return m_glyphShow; }
    void SetGlyphShow(bool on);
    bool ShowTitel() const { return m_showTitel; }
    void SetShowTitel(bool on);
    bool ShowText() const { return m_showText; }
    void SetShowText(bool on);
    QColor TitelFontColor() const { return m_titelColor; }
    void SetTitelFontColor(const QColor &color);
    QColor TextFontColor() const { return m_textColor; }
    void SetTextFontColor(const QColor &color);

    // The inner controls, for the dialogs that place things beside them.
    QLabel *TitleLabel() const { return m_title; }
    QLabel *TextLabel() const { return m_textLabel; }
    QLabel *ImageControl() const { return m_image; }   // nil while no icon is shown

    // The height the title and the wrapped text need at a width (at least
    // the minimum height); a layout gives the header that height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    // Lays out title, text and image and sets the height.
    virtual void relayout();

private:
    // Places title, text and image at the width (with `apply`) and returns the height they need.
    int layoutFor(int width, bool apply) const;
    void refresh();
    void showTypeIcon();
    void createImage(const QPixmap &picture);
    void freeImage();
    void applyFonts();

    TqvIcontyp m_typ = itNone;
    QString m_titel = QStringLiteral("Titel");
    QStringList m_text{QStringLiteral("Text")};
    TqvSeparatorPos m_separator = spBottom;
    QPixmap m_glyph;
    TqvWizardHeaderGlyphPos m_glyphPos = gpRight;
    int m_glyphOffset = 8;
    bool m_glyphShow = true, m_showTitel = true, m_showText = true;
    QColor m_titelColor, m_textColor;
    QWidget *m_inner;
    QLabel *m_title, *m_textLabel;
    QLabel *m_image = nullptr;
    bool m_inLayout = false;
};

// The created/changed grid: "Erstellt:" date name / "Geändert:" date name; the
// names column only in multi-user installations.
class TqvKLObjectInfoCreated : public QWidget {
    Q_OBJECT
public:
    explicit TqvKLObjectInfoCreated(QWidget *parent = nullptr);

    double DateCreated = 0, LastChange = 0;
    QString CreatedBy, LastChangeBy;
    QString CreatedBy_Nr() const { return m_createdByNr; }
    void SetCreatedBy_Nr(const QString &userNr);
    QString LastChangeBy_Nr() const { return m_lastChangeByNr; }
    void SetLastChangeBy_Nr(const QString &userNr);

    void AssignValues(double dateCreated, const QString &createdByNr, double lastChange,
                      const QString &lastChangeByNr);
    // Fills the labels and sizes the columns.
    void Displaystatus();

    bool HasNamesColumn() const { return m_names; }
    // Grid order: "Erstellt:", date, name, "Geändert:", date, name (names only with the column).
    QList<QLabel *> Labels() const { return m_labels; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void placeLabels();
    // The labels are disabled (greyed) but drawn readable on the panel's colour.
    void applyGreyText();

    bool m_names;
    bool m_constructed = false;
    QString m_createdByNr, m_lastChangeByNr;
    QList<QLabel *> m_labels;
    int m_colWidths[3] = {0, 0, 0};
};

// The header band with the object info at its right edge.
class TqvKLWizardHeader : public TqvWizardheader {
    Q_OBJECT
public:
    explicit TqvKLWizardHeader(QWidget *parent = nullptr);

    bool ShowObjectInfoCreated() const { return m_showInfo; }
    void SetShowObjectInfoCreated(bool on);
    void AssignValues(double dateCreated, const QString &createdByNr, double lastChange,
                      const QString &lastChangeByNr);
    TqvKLObjectInfoCreated *ObjectInfo() const { return m_info; }

protected:
    void relayout() override;

private:
    void placeInfo();

    bool m_showInfo = false;
    TqvKLObjectInfoCreated *m_info = nullptr;
};

// The coloured panel with a picture at the side of some dialogs: a gradient
// from Color to Color scaled by GradientFactor, the glyph centred 16 pixels
// below the top, a raised edge.
class TqvDialogPanel : public QFrame {
    Q_OBJECT
public:
    explicit TqvDialogPanel(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TGradientType Gradient() const { return m_gradient; }
    void SetGradient(TGradientType gradient);
    double GradientFactor() const { return m_factor; }
    void SetGradientFactor(double factor);
    const QImage &Glyph() const { return m_glyph; }
    void SetGlyph(const QImage &glyph);
    // Where the glyph goes: centred, 16 pixels below the top of the drawing area.
    QPoint GlyphPos() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_color = 0xE6A17F;
    TGradientType m_gradient = gtTheme;
    double m_factor = 0.5;
    QImage m_glyph;
};

} // namespace kl
