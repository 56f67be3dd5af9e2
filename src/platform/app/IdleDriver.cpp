#include "IdleDriver.h"

#include "Application.h"
#include "platform/system/Error.h"
#include "platform/widgets/FrameAlarm.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace Platform {
namespace {

// How it works: just before the dispatcher blocks it emits aboutToBlock; we
// then post one low-priority idle event, unless one is pending or the handler
// is disarmed. The idle event runs a pass and disarms the handler; a pass
// that cleared done sets the frame alarm, which re-arms it at the next frame,
// or re-arms it at once when a tick asked for that. Any other event but
// painting re-arms it. A zero-interval timer would do the same job but burns
// a whole core even when nothing is due.
class IdleDriver final : public QObject {
public:
    IdleDriver()
        : m_idleEventType(static_cast<QEvent::Type>(QEvent::registerEventType()))
        , m_nextFrame(nullptr, [this] { Arm(); })
    {
        qApp->installEventFilter(this);
        ConnectDispatcher();
    }

    void SetHandler(IdleHandler handler)
    {
        m_handler = std::move(handler);
        Arm();
    }

    void Hold() { ++m_holds; }
    void Release()
    {
        if (--m_holds == 0)
            Arm();
    }
    void RequestPassAtOnce() { m_atOnce = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type != m_idleEventType && type != QEvent::UpdateRequest && type != QEvent::Paint)
            m_armed = true;
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent* event) override
    {
        if (event->type() != m_idleEventType)
            return QObject::event(event);
        m_pending = false;
        RunPass();
        return true;
    }

private:
    void ConnectDispatcher()
    {
        auto* dispatcher = QAbstractEventDispatcher::instance(thread());
        if (dispatcher != nullptr)
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleDriver::AboutToBlock);
    }

    void Arm()
    {
        m_armed = true;
        if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
            dispatcher->wakeUp();
    }

    void AboutToBlock()
    {
        if (!m_armed || m_pending || m_holds > 0 || !m_handler)
            return;
        m_pending = true;
        QCoreApplication::postEvent(this, new QEvent(m_idleEventType), Qt::LowEventPriority);
    }

    void RunPass()
    {
        if (m_holds > 0 || Terminated())
            return;
        bool done = true;
        m_atOnce = false;
        try {
            m_handler(done);
        } catch (const Error& error) {
            ReportError(error.Message());
        } catch (const std::exception& error) {
            ReportError(QString::fromStdString(error.what()));
        }
        m_armed = !done && m_atOnce;
        if (!done && !m_atOnce)
            m_nextFrame.Request();
    }

    const QEvent::Type m_idleEventType;
    IdleHandler m_handler;
    bool m_armed = true;
    bool m_pending = false;
    bool m_atOnce = false;
    int m_holds = 0;
    FrameAlarm m_nextFrame;
};

IdleDriver& Driver()
{
    static IdleDriver* driver = new IdleDriver; // lives as long as the application
    return *driver;
}

} // namespace

void SetIdleHandler(IdleHandler handler) { Driver().SetHandler(std::move(handler)); }

IdleHold::IdleHold() { Driver().Hold(); }

IdleHold::~IdleHold() { Driver().Release(); }

void RequestPassAtOnce() { Driver().RequestPassAtOnce(); }

} // namespace Platform
