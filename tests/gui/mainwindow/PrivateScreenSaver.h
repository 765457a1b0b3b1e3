/*
 * Starts a private D-Bus session daemon, claims the screen-saver service name on it, and exports a
 * FakeScreenSaver whose slots record each Inhibit and UnInhibit call in a mutex-guarded log. The
 * fake object lives on its own thread, so it can answer while the calling thread blocks in its
 * call. A test checks Ready(), gets the program's connection from Client(), and reads the calls
 * back with Log(). The destructor drops both named connections, stops the thread, then ends the
 * daemon.
 */
#pragma once
// A private D-Bus daemon with a stand-in for the desktop's screen-saver service on it, the
// service answering on a thread of its own (the program's calls block their thread).

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList Log()
    {
        QMutexLocker lock(&m_mutex);
        return m_log;
    }
public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        QMutexLocker lock(&m_mutex);
        m_log << "Inhibit " + application + " " + reason;
        // Every Inhibit returns the same cookie, 42, so a test can expect the line "UnInhibit 42"
        // in the log.
        return 42;
    }
    void UnInhibit(uint cookie)
    {
        QMutexLocker lock(&m_mutex);
        m_log << "UnInhibit " + QString::number(cookie);
    }

private:
    QMutex m_mutex;
    QStringList m_log;
};

class PrivateScreenSaver {
public:
    static bool Available() { return !QStandardPaths::findExecutable("dbus-daemon").isEmpty(); }

    PrivateScreenSaver()
    {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        // If the daemon fails to start or prints no address within five seconds, m_ready stays
        // false and m_address stays empty.
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return;
        // With --print-address, the daemon writes its bus address as its first line of output.
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_thread.start();
        // Qt D-Bus calls an exported object's slots on that object's thread, so the calls are
        // answered here while the program's thread waits.
        m_saver.moveToThread(&m_thread);
        QDBusConnection service = QDBusConnection::connectToBus(m_address, "screensaver-service");
        m_ready = service.isConnected() && service.registerService("org.freedesktop.ScreenSaver") &&
                  service.registerObject("/org/freedesktop/ScreenSaver", &m_saver,
                                         QDBusConnection::ExportAllSlots);
    }
    ~PrivateScreenSaver()
    {
        QDBusConnection::disconnectFromBus("screensaver-client");
        QDBusConnection::disconnectFromBus("screensaver-service");
        m_thread.quit();
        m_thread.wait();
        // The expectation fails if the daemon has not exited within 30 seconds of terminate.
        m_daemon.terminate();
        EXPECT_TRUE(m_daemon.waitForFinished(30000)) << "the private D-Bus daemon did not end when asked; killed";
    }

    bool Ready() const { return m_ready; }
    // A connection for the program's side.
    QDBusConnection Client() const { return QDBusConnection::connectToBus(m_address, "screensaver-client"); }
    QStringList Log() { return m_saver.Log(); }

private:
    QProcess m_daemon;
    QString m_address;
    QThread m_thread;
    FakeScreenSaver m_saver;
    bool m_ready = false;
};
