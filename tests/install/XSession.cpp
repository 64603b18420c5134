/*
 * Wraps one Xlib connection for the desktop-launch test. The constructor opens the display named
 * by DISPLAY and the destructor closes it; Open reports whether that worked, and the other methods
 * use the connection without checking it. MappedWindowTitled looks through the root window's
 * direct children and reads each one's _NET_WM_NAME through the private Property helper, and Pid
 * reads _NET_WM_PID through the same helper. Close sends the window manager's delete request, and
 * Screen copies the root window into a QImage. The Display is held as void* and cast back by X, so
 * the header names no Xlib type.
 */
#include "tests/install/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* X(void* display)
{
    // Brings the void* back to Xlib's type, since the header keeps Xlib out.
    return static_cast<Display*>(display);
}

}  // namespace

// XOpenDisplay(nullptr) uses DISPLAY and returns null when no server answers.
XSession::XSession() : m_display(XOpenDisplay(nullptr)) {}

XSession::~XSession()
{
    if (m_display)
        XCloseDisplay(X(m_display));
}

std::string XSession::Property(WindowId window, const char* name, unsigned long type) const
{
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string value;
    // Asks for at most 1024 items of the given type and leaves the property in place. When the
    // call fails or returns no data, the result is empty.
    if (XGetWindowProperty(X(m_display), window, XInternAtom(X(m_display), name, False), 0, 1024, False, type, &actual,
                           &format, &items, &remaining, &data) == Success && data) {
        // Xlib hands 32-bit items over as longs.
        const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        value.assign(reinterpret_cast<const char*>(data), items * unit);
    }
    // Freed on every path that got data back, not only after Success.
    if (data)
        XFree(data);
    return value;
}

bool XSession::Mapped(WindowId window) const
{
    XWindowAttributes attributes{};
    // IsViewable needs the window and all its ancestors mapped; a failed request counts as
    // unmapped.
    return XGetWindowAttributes(X(m_display), window, &attributes) && attributes.map_state == IsViewable;
}

std::optional<XSession::WindowId> XSession::MappedWindowTitled(const std::string& title) const
{
    Window root = DefaultRootWindow(X(m_display)), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<WindowId> found;
    const Atom utf8 = XInternAtom(X(m_display), "UTF8_STRING", False);
    if (XQueryTree(X(m_display), root, &root, &parent, &children, &count)) {
        // Only direct children of the root are searched, and the first one that matches wins. The
        // title is compared byte for byte with the UTF8_STRING value.
        for (unsigned i = 0; i < count && !found; ++i)
            if (Property(children[i], "_NET_WM_NAME", utf8) == title && Mapped(children[i]))
                found = children[i];
        if (children)
            XFree(children);
    }
    return found;
}

long XSession::Pid(WindowId window) const
{
    const std::string data = Property(window, "_NET_WM_PID", XA_CARDINAL);
    // The PID is the first long of the CARDINAL data. Fewer bytes than a long, including an absent
    // property, give -1.
    return data.size() >= sizeof(long) ? *reinterpret_cast<const long*>(data.data()) : -1;
}

void XSession::Close(WindowId window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // The WM_PROTOCOLS form with WM_DELETE_WINDOW in l[0] and a timestamp in l[1] is the request a
    // close button makes. An empty event mask delivers it to the client that created the window.
    event.xclient.message_type = XInternAtom(X(m_display), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(X(m_display), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(X(m_display), window, False, NoEventMask, &event);
    // Flushes so the request reaches the server before the method returns, since no later call is
    // sure to flush it.
    XFlush(X(m_display));
}

QImage XSession::Screen() const
{
    const Window root = DefaultRootWindow(X(m_display));
    XWindowAttributes attributes{};
    XGetWindowAttributes(X(m_display), root, &attributes);
    // Captures the whole root window. A failed capture returns a null QImage.
    XImage* shot = XGetImage(X(m_display), root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(XGetPixel(shot, x, y)));
    XDestroyImage(shot);
    return image;
}
