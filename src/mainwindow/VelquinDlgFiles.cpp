// The recording files' side of the window. Each recording's own thread writes its files and
// reports a failure once, and again when the recording is written whole or held. A failure of
// the running recording ends the measurement with its error box; one of a recording that was
// closed before shows its box by itself, never as a failure of the measurement running now.
// Closing the window waits a moment for files still being written, and asks before a
// recording that is not saved is given up. While recordings are being finished the window
// looks at them every second, since a medium that stops answering cannot say so: one whose
// medium has not answered for a while goes to the folder picked for it meanwhile.
#include <QTimer>

#include "mainwindow/VelquinDlg.h"
#include "resources/MainWindowTexts.h"

namespace {

// How long a close waits for the files still being written before it asks.
constexpr int kCloseWaitMs = 1000;
// How often the window looks at the recordings being finished.
constexpr int kFilesWatchMs = 1000;

}  // namespace

void CVelquinDlg::OnRecordingReport(const sRecordingReport& report)
{
    if (report.error != 0 && !m_bClosing) {
        if (report.recording == m_waveLog.OpenRecording()) {
            if (m_nMode == kModeMeasuring)
                StopMeasurement();
            CloseMeasurement(report.error);
        } else {
            ShowError(report.error);
        }
        // Tried again once the user has closed the box, so that one who made room or moved
        // away what stood in the folder's place meanwhile keeps the recording.
        m_waveLog.RetryHeld();
    }
    UpdateStatusBar();
    if (m_bCloseWaits && !m_waveLog.IsFinishing())
        close();
}

QString CVelquinDlg::RecordingFilesText()
{
    if (!m_waveLog.IsFinishing())
        return {};
    WatchRecordingFiles();
    return QString::fromUtf8(m_waveLog.IsHeld() ? kTextFilesHeld : kTextFilesBeingWritten);
}

void CVelquinDlg::WatchRecordingFiles()
{
    if (!m_filesWatch) {
        m_filesWatch = new QTimer(this);
        m_filesWatch->setInterval(kFilesWatchMs);
        connect(m_filesWatch, &QTimer::timeout, this, [this] {
            m_waveLog.TakeOverStuck();
            if (!m_waveLog.IsFinishing())
                m_filesWatch->stop();
        });
    }
    if (!m_filesWatch->isActive())
        m_filesWatch->start();
}

bool CVelquinDlg::MayCloseWithRecordings()
{
    if (!m_waveLog.IsFinishing())
        return true;
    // Files still being written get a moment: the close comes again once they are on the
    // disk, or when the moment is over.
    if (!m_bCloseWaits && !m_waveLog.IsHeld()) {
        m_bCloseWaits = true;
        QTimer::singleShot(kCloseWaitMs, this, [this] {
            if (m_bCloseWaits)
                close();
        });
        UpdateStatusBar();
        return false;
    }
    m_bCloseWaits = false;
    if (Prompt(QString::fromUtf8(kTextConfirmGiveUpRecording), ePromptButtons::YesNo, ePromptIcon::Question)
        != IDYES)
        return false;
    m_waveLog.GiveUp();
    return true;
}
