// Closing the window: a running measurement is stopped, the link and the recording files
// are closed, the link's threads end, the settings are saved. From the first step on, no
// notification of the link is handled any more. The recording files are finished by their
// own threads (VelquinDlgFiles.cpp).
#include <QApplication>
#include <QCloseEvent>

#include "mainwindow/VelquinDlg.h"

void CVelquinDlg::closeEvent(QCloseEvent* event)
{
    if (m_released) {
        event->accept();
        return;
    }
    m_bClosing = 1;
    if (m_nMode == kModeMeasuring) {
        // The reply to the stop command is not awaited.
        StopMeasurement();
        CloseMeasurement();
    }
    // After Stop, with its reply still to come, the recording files are still open.
    m_waveLog.Close();
    // A recording still being written, or held because it could not be, is not given up
    // without the user's word; until then the window goes on, so that the user can wait,
    // make room or pick another folder.
    if (!MayCloseWithRecordings()) {
        m_bClosing = 0;
        event->ignore();
        return;
    }
    m_bCloseWaits = false;
    ReleaseResources();
    SaveSavedFileSettings();
    event->accept();
}

void CVelquinDlg::ReleaseResources()
{
    if (m_released)
        return;
    m_released = true;
    // Deleting the façade closes the port and waits for the link's threads, so nothing can
    // post to this window afterwards; what they posted before is dropped.
    m_pWaveIo.reset();
    QCoreApplication::removePostedEvents(this, CReceiverEvent::EventType());
    ReleaseReviewFile();
    if (m_services.screenSaver)
        m_services.screenSaver->Release();
}

CVelquinDlg::~CVelquinDlg()
{
    qApp->removeEventFilter(this);
    m_waveLog.SetReportSink(nullptr);
    m_bClosing = 1;
    m_waveLog.Close();
    ReleaseResources();
}
