// The screen saver suspended over a held X connection, or its time-outs set
// to 0 and restored however the process ends.

#include "platform/system/ScreenSaverInhibit.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/system/EndingSignals.h"
#include "platform/system/XConnection.h"

namespace platform {
namespace {

bool HasSuspend(Display* display)
{
    int event = 0, error = 0, major = 0, minor = 0;
    return XScreenSaverQueryExtension(display, &event, &error) &&
           XScreenSaverQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 1));
}

// The X requests that write the time-outs back, built beforehand, so that a
// signal handler can send them with one write: Xlib itself may not be called
// there. They are the core SetScreenSaver request, DPMS's SetTimeouts when the
// server has DPMS, and GetInputFocus, whose reply shows that the server has
// handled the others. Xlib speaks the machine's own byte order.
struct RestoreRequests {
    unsigned char bytes[28];
    std::size_t size = 0;
    int fd = -1;

    void Put8(unsigned value) { bytes[size++] = static_cast<unsigned char>(value); }
    void Put16(unsigned value)
    {
        const auto word = static_cast<std::uint16_t>(value);
        std::memcpy(bytes + size, &word, sizeof word);
        size += sizeof word;
    }
};

RestoreRequests g_restore;

void BuildRestoreRequests(Display* display, const ScreenTimeouts& timeouts, int dpmsOpcode)
{
    int current = 0, interval = 0, blanking = 0, exposures = 0;
    XGetScreenSaver(display, &current, &interval, &blanking, &exposures);
    RestoreRequests requests;
    requests.Put8(107);  // SetScreenSaver
    requests.Put8(0);
    requests.Put16(3);
    requests.Put16(static_cast<unsigned>(timeouts.screenSaver));
    requests.Put16(static_cast<unsigned>(interval));
    requests.Put8(static_cast<unsigned>(blanking));
    requests.Put8(static_cast<unsigned>(exposures));
    requests.Put16(0);
    if (dpmsOpcode != 0) {
        requests.Put8(static_cast<unsigned>(dpmsOpcode));
        requests.Put8(3);  // DPMSSetTimeouts
        requests.Put16(3);
        requests.Put16(static_cast<unsigned>(timeouts.standby));
        requests.Put16(static_cast<unsigned>(timeouts.suspend));
        requests.Put16(static_cast<unsigned>(timeouts.off));
        requests.Put16(0);
    }
    requests.Put8(43);  // GetInputFocus
    requests.Put8(0);
    requests.Put16(1);
    requests.fd = ConnectionNumber(display);
    g_restore = requests;
}

// The ending action: async-signal-safe calls only. Waits a moment for the
// reply, so that the requests are handled before the connection closes.
void SendRestoreRequests()
{
    const RestoreRequests& requests = g_restore;
    if (::send(requests.fd, requests.bytes, requests.size, MSG_NOSIGNAL) != static_cast<ssize_t>(requests.size))
        return;
    unsigned char reply[32];
    for (int waits = 0; waits < 10; ++waits) {
        pollfd ready{requests.fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        if (::read(requests.fd, reply, sizeof reply) != static_cast<ssize_t>(sizeof reply) || reply[0] == 1)
            return;
    }
}

int DpmsOpcode(Display* display)
{
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display, "DPMS", &opcode, &event, &error) || !DPMSCapable(display))
        return 0;
    return opcode;
}

}  // namespace

ScreenSaverInhibit::ScreenSaverInhibit(const ScreenTimeouts& restoreTo)
    : m_connection(std::make_unique<XConnection>()), m_restoreTo(restoreTo)
{
    Display* display = m_connection->get();
    if (!display)
        return;
    if (HasSuspend(display)) {
        XScreenSaverSuspend(display, True);
        XSync(display, False);
        m_method = InhibitMethod::Suspend;
        return;
    }
    // The requests are built while the time-outs still hold their values, and
    // armed before they change, so that no moment is left uncovered.
    BuildRestoreRequests(display, restoreTo, DpmsOpcode(display));
    SetEndingAction(SendRestoreRequests);
    WriteScreenTimeouts(ScreenTimeouts{});
    m_method = InhibitMethod::Timeouts;
}

ScreenSaverInhibit::~ScreenSaverInhibit()
{
    Display* display = m_connection->get();
    if (m_method == InhibitMethod::Suspend) {
        XScreenSaverSuspend(display, False);
        XSync(display, False);
    } else if (m_method == InhibitMethod::Timeouts) {
        WriteScreenTimeouts(m_restoreTo);
        SetEndingAction(nullptr);
    }
}

}  // namespace platform
