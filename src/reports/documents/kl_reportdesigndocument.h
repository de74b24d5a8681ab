#pragma once
// A template opened for design: the report with its file, the modified mark
// and the edits the designer makes (bands and objects added, moved, resized,
// deleted, properties set), every position on the 0.1 cm grid. Saving is
// atomic: the file is either the old one or the new one, and a failed save
// keeps the changes and the mark.

#include "kl_reportmodel.h"
#include "kl_reportproperties.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace kl::report {

// The grid step of the designer: 0.1 cm in report pixels.
inline constexpr double KLDesignGridStep = KLReportPixelsPerCm / 10.0;
// A coordinate (report pixels) on the nearest grid line.
double KLDesignSnapToGrid(double pixels);

// The scale of the page canvas: the pages' width fits the width at hand,
// never drawn larger than they are (1 for no width).
double KLDesignCanvasScale(double available, double pagesWidth);

// The text a data field dropped on a band or memo gives: [ds."field"].
QString KLReportFieldDropText(const QString &dataSet, const QString &field);

// A function of the data panel: its name, declaration and description.
struct TKLDesignerFunction {
    QString name;
    QString declaration;
    QString description;
};
// The functions of the category in the order they were registered.
QList<TKLDesignerFunction> KLReportDesignerFunctions(const QString &category);

// The properties of the object, band, page or style of that name (in that
// order of search); empty with *found false when there is none.
TKLPropertyList KLDesignProperties(TKLReport &report, const QString &name, bool *found = nullptr);

class TKLReportEngine;
// Binds the data sets filled by code that nobody filled, empty with their
// declared fields, so a template prepares without its program.
void KLDesignBindEmptyDataSets(TKLReportEngine &engine);
// A copy of the report through its file form (scripts that run while a
// copy prepares leave the design alone). False with *error.
bool KLDesignCopyReport(const TKLReport &report, TKLReport &copy, const QString &sourceName,
                        QString *error = nullptr);
// Prepares a copy of the report once as the designer does, its data sets
// filled by code bound empty. False with *error naming what is at fault.
bool KLDesignPrepareReport(const TKLReport &report, QString *error = nullptr);

class TKLReportDesignDocument {
public:
    TKLReport &Report() { return m_report; }
    const TKLReport &Report() const { return m_report; }
    QString FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }

    // Loads the template; false with *error naming the file (the document is
    // then empty and unmodified).
    bool Load(const QString &fileName, QString *error = nullptr);
    // Writes the report to its file at once or not at all; clears the mark.
    // False with *error saying why: the changes and the mark stay.
    bool Save(QString *error = nullptr);
    bool SaveAs(const QString &fileName, QString *error = nullptr);

    // A new band of the type at the end of the page, named after its type.
    TKLBand *AddBand(TKLPage *page, TKLBandType type);
    // A new object of the type at the position (snapped) in the band, 2 × 0.5 cm.
    TKLReportObject *AddObject(TKLBand *band, TKLObjectType type, QPointF position);
    // Removes the page, band or object of that name; false when there is none.
    bool Delete(const QString &name);
    // Puts the object at the position / gives it the size, on the grid.
    void MoveObject(TKLReportObject *object, QPointF position);
    void ResizeObject(TKLReportObject *object, QSizeF size);
    void ResizeBand(TKLBand *band, double height);
    // Sets a property of the page, band, object or style of that name from
    // its text form; false with *error when the value does not fit.
    bool SetProperty(const QString &thing, const QString &property, const QString &text, QString *error = nullptr);
    // The script text; marks the document when it changes.
    void SetScript(const QString &script);

private:
    TKLReport m_report;
    QString m_fileName;
    bool m_modified = false;
};

} // namespace kl::report
