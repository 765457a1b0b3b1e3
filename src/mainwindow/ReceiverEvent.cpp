/*
 * Receiver notifications and recording reports travel as Qt events posted to a target object; each
 * event class carries its data by value and has one event type of its own, which the window checks
 * in event().
 */
#include "mainwindow/ReceiverEvent.h"

#include <QCoreApplication>

CReceiverEvent::CReceiverEvent(int code, std::uint32_t generation)
    : QEvent(EventType()), m_code(code), m_generation(generation)
{
}

QEvent::Type CReceiverEvent::EventType()
{
    // Registered once, on the first call, which C++ makes thread-safe; every later event of this
    // class reuses that same type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void CWindowLinkSink::Post(int code, std::uint32_t generation)
{
    // Default priority only: events of one receiver and one priority arrive in posting order.
    QCoreApplication::postEvent(m_target, new CReceiverEvent(code, generation));
}

CRecordingEvent::CRecordingEvent(const sRecordingReport& report) : QEvent(EventType()), m_report(report)
{
}

QEvent::Type CRecordingEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostRecordingReport(QObject* target, const sRecordingReport& report)
{
    // The event queue takes ownership of the event and deletes it once it is delivered or dropped.
    QCoreApplication::postEvent(target, new CRecordingEvent(report));
}
