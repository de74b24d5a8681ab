#pragma once
// The report template designer: the object tree, the page canvas in cm with
// its 0.1 cm grid (select, move, resize, add and delete bands and objects),
// the typed property grid, variables and styles, the data panel (data sets
// and fields, variables, the functions with declaration and description;
// a dragged field drops [ds."field"]), the script as plain text and the
// preview. The title carries the modified mark; closing with changes asks
// whether to save them.

#include "kl_reportdesigndocument.h"

#include <QDialog>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QAction;

namespace kl::report {

class TKLDesignCanvas;

class TfrmReportDesigner : public QDialog {
    Q_OBJECT
public:
    TfrmReportDesigner(QWidget *owner, TKLReportDesignDocument &document);
    ~TfrmReportDesigner() override;

    TKLReportDesignDocument &document() { return m_document; }

    // The page, band, object or style shown in the property grid ("" none).
    QString selected() const { return m_selected; }
    void select(const QString &name);
    // Builds tree, canvas, data panel, variables and styles anew from the report.
    void refresh();
    // Saves; a failure is told with its reason and the changes stay.
    bool saveDocument();
    void preview();
    void addBand(int bandType);
    void addObject(int objectType);
    void deleteSelected();
    // A field, variable or function text dropped at a scene position.
    void dropText(const QString &text, QPointF scenePos);
    void objectMoved(const QString &name, QPointF position, QSizeF size);

    QToolBar *tbMain = nullptr;
    QAction *actSave = nullptr;
    QAction *actPreview = nullptr;
    QAction *actDelete = nullptr;
    QTreeWidget *tvObjects = nullptr;
    TKLDesignCanvas *canvas = nullptr;
    QTableWidget *grdProperties = nullptr;
    QTreeWidget *tvData = nullptr;
    QTabWidget *pcMain = nullptr;
    QPlainTextEdit *memScript = nullptr;
    QTableWidget *grdVariables = nullptr;
    QListWidget *lstStyles = nullptr;
    QLabel *lbStatus = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void fillObjectTree();
    void fillData();
    void fillVariables();
    void fillStyles();
    void fillProperties();
    void setPropertyText(const QString &property, const QString &text);
    void variablesEdited();
    void updateTitle();

    TKLReportDesignDocument &m_document;
    QGraphicsScene *m_scene = nullptr;
    QString m_selected;
    bool m_filling = false;
};

// The page canvas: bands stacked with their captions, objects on them.
class TKLDesignCanvas : public QWidget {
    Q_OBJECT
public:
    TKLDesignCanvas(TfrmReportDesigner *designer, QGraphicsScene *scene);
    QGraphicsView *view() const { return m_view; }
    // Draws the pages of the report anew and marks the selected item.
    void rebuild(TKLReport &report, const QString &selected);
    // The scene rectangle of a band or object (empty when not shown).
    QRectF itemRect(const QString &name) const;
    // The band under a scene position (null on none) and the position in it.
    TKLBand *bandAt(QPointF scenePos, QPointF *inBand = nullptr) const;

private:
    TfrmReportDesigner *m_designer;
    QGraphicsScene *m_scene;
    QGraphicsView *m_view;
    QList<QPair<TKLBand *, QRectF>> m_bands;
};

// The question before a designer with changes closes; true when it may
// close: no changes, "no", or "yes" and saved. A failed save is told with
// its reason and keeps the designer open with its changes.
bool KLDesignerMayClose(void *owner, TKLReportDesignDocument &document);

} // namespace kl::report
