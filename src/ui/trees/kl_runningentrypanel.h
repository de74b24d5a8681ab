#pragma once
// A small panel on the signed-in user's running time entry: a list of the
// projects he can start, Start, Pause (Weiter while paused) and Stop, and the
// status texts and the latest time entry, read again after every action.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace kl {

class TKLRunningEntryPanel : public QWidget {
public:
    explicit TKLRunningEntryPanel(QWidget *parent = nullptr);

    // Fills the project list, reads the status and selects the running project.
    void ReadData();
    // Reads the status record and the latest entry and shows them.
    void Refresh();

    // The actions of the buttons (on the project chosen in the list).
    bool StartClick();
    bool PauseClick();
    bool StopClick();

    QComboBox *cbProject = nullptr;
    QPushButton *btnStart = nullptr, *btnPause = nullptr, *btnStop = nullptr;
    QLabel *lbProject = nullptr, *lbTask = nullptr, *lbSince = nullptr, *lbRunning = nullptr, *lbPause = nullptr,
           *lbPausedSince = nullptr, *lbToday = nullptr, *lbWeek = nullptr, *lbMonth = nullptr, *lbLatest = nullptr;
};

} // namespace kl
