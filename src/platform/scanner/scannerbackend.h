#pragma once
// Scanning one or more pages into images. A backend loads its library, lists
// the devices (sources) it finds and acquires pages from one of them; the
// scanning step around it reloads the backend, asks for the source when none
// is chosen yet (or when the user asks), keeps the chosen device's name in the
// user setting "SelectedSource" of section "TWAIN", and hands every acquired
// page on as a JPEG file (quality 80) in the private temporary folder whose
// name ends in "_klscanner.jpg".
//
// Two backends: SANE (the scanners of the machine) and a folder whose image
// files stand for the pages of one source (tests, demonstrations).

#include "kl_hook.h"
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kl {

// One device a backend offers.
struct TKLScannerSource {
    QString name;     // the backend's device name, kept in the user setting
    QString caption;  // vendor and model for the choice
};

class ScannerBackend {
public:
    virtual ~ScannerBackend();
    // Loads the library; false with a reason when there is none.
    virtual bool Load(QString &error) = 0;
    // Releases the library and every open device.
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;
    // The devices found now (empty when not loaded).
    virtual QList<TKLScannerSource> Sources() = 0;
    // Acquires the pages of the device, each handed to onPage in order. False
    // with a reason when the device cannot be opened or fails before a page.
    virtual bool Acquire(const QString &sourceName, const std::function<void(const QImage &)> &onPage,
                         QString &error) = 0;
};

// The scanners of the machine through SANE (sane_init to sane_exit between
// Load and Unload). Each acquire scans one page with the device's defaults.
std::unique_ptr<ScannerBackend> KLCreateSaneScanner();

// A folder as one source ("Ordner" + the folder's name): every image file in
// it (by name) is one page. Not loaded when the folder does not exist.
std::unique_ptr<ScannerBackend> KLCreateFolderScanner(const QString &folder);

// The backend the desktop scans with: the folder of the environment variable
// KL_SCANNER_FOLDER when set, else SANE.
using TKLScannerFactory = std::function<std::unique_ptr<ScannerBackend>()>;
std::unique_ptr<ScannerBackend> KLCreateScanner();
// Replaces the factory KLCreateScanner uses (empty: the default); returns the previous.
TKLScannerFactory KLSetScannerFactory(TKLScannerFactory factory);
// The factory in force; tests put a folder of pictures in (empty: the default).
TTestHookSlot<TKLScannerFactory> &KLScannerFactoryHook();

// The error shown when no backend or no device is found.
QString KLNoScannerText();

// Writes the page as JPEG (quality 80) to a new file "…_klscanner.jpg" in the
// private temporary folder, readable by the user only, registered for deletion
// at exit. The path; empty when it cannot be written.
QString KLSaveScannedPage(const QImage &page);

// The source to scan from: the device kept in "SelectedSource" when the
// backend still offers it and chooseAgain is off, else the choice among the
// sources ("Scanner wählen", one button per device); the choice is written
// back. False when there is no source or the choice is cancelled.
bool KLChooseScannerSource(ScannerBackend &backend, bool chooseAgain, void *owner, QString &sourceName);

// The whole scan: reloads the backend (the error box and false when it or any
// source is missing), chooses the source, acquires and hands each page's JPEG
// file to onPageFile (the callee deletes it). True when the device was
// started; the pages may be none.
bool KLScanPages(ScannerBackend &backend, bool chooseAgain, void *owner,
                 const std::function<void(const QString &file)> &onPageFile);

} // namespace kl
