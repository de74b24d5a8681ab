#pragma once
// Opens a page of the program's help: from the online help address when one is
// set, otherwise from the compiled help file through a replaceable help viewer.
// A developer holding Ctrl gets the link on the clipboard.

#include "kl_hook.h"
#include <QString>

#include <functional>
#include <memory>

namespace kl {

// The program's help system; the desktop main window creates one, the service has none.
struct TKLHelpSystem {
    QString HelpFile;           // compiled help file
    QString WindowDefinition;   // window definition inside the help file
    int Mode = 0;               // display mode handed to the help viewer
    QString URLBase;            // online help address; set: topics open from there
};

// The process-wide help system; none until the desktop sets one.
std::shared_ptr<TKLHelpSystem> KLHelpSystem();
// Installs the help system (nullptr removes it); returns the previous one.
std::shared_ptr<TKLHelpSystem> KLSetHelpSystem(std::shared_ptr<TKLHelpSystem> help);

// Shows a topic of a compiled help file; the result is the viewer's.
using THelpViewer = std::function<int(const QString &helpFile, const QString &windowDefinition, int mode,
                                      const QString &topic)>;
// Installs the viewer (empty: the default, which logs the request and returns 0);
// returns the previous one. There is no compiled-help reader on this platform.
THelpViewer SetHelpViewer(THelpViewer viewer);
// The slot behind it (tests stand in here).
TTestHookSlot<THelpViewer> &KLHelpViewerHook();

// Shows the topic of a numeric help context (a dialog's HelpContext) of the
// compiled help file; the result is the viewer's. A viewer may throw when the
// help file cannot show the topic.
using THelpContextViewer = std::function<int(const QString &helpFile, int context)>;
// Installs the context viewer (empty: the default, which logs the request and
// returns 0); returns the previous one.
THelpContextViewer SetHelpContextViewer(THelpContextViewer viewer);
// The slot behind it (tests stand in here).
TTestHookSlot<THelpContextViewer> &KLHelpContextViewerHook();

// The developer note shown when no help system exists.
inline constexpr char16_t KLHelpNotInitializedText[] =
    u"Hinweis für den Entwickler: Das Hilfesystem wurde noch nicht initialisiert.";

// Opens the topic ("selector_project.htm"): -1 (after the developer note)
// without a help system; 0 after handing URL base + topic to the desktop;
// else the help viewer's result. With Ctrl held the link goes to the clipboard,
// the program comes to the front and a message names file and link.
int ShowHelpTopic(const TKLHelpSystem *help, const QString &topic);
// ShowHelpTopic with the process-wide help system.
int ShowHelpTopic(const QString &topic);
// Opens the topic of the help context with the process-wide help system: -1
// (after the developer note) without one, else the context viewer's result.
int ShowHelpContext(int context);

} // namespace kl
