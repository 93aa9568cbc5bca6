/*
 * Asks the X server, over the connection Qt already holds, what the window manager and its windows
 * publish about themselves. Each public question first gets that connection and checks that a
 * window manager runs, so off X11, or without one, the answer is false or empty. Names are then
 * turned into atoms, properties are read through those atoms, and a property's type is tested
 * before its data is used. Nothing is cached between calls: an answer is current, but costs round
 * trips to the server.
 */
#include "platform/window_manager.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace WindowManager {

namespace {

// xcb hands a reply over as malloc'd memory that the caller must free. The deleter is a function
// pointer, so a Reply is always built with &std::free beside the pointer.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The native interface is null when Qt runs on another platform than X11. The connection stays
// Qt's own and must not be closed here.
xcb_connection_t* connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Takes the root of the first screen only; rem is 0 when the setup lists no screen.
xcb_window_t rootWindow(xcb_connection_t* c) {
  const xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
  return roots.rem ? roots.data->root : XCB_NONE;
}

// With onlyIfExists, a name nobody has interned gives XCB_ATOM_NONE instead of a new atom, and so
// does a failed request. For a property that means no window can have it set.
xcb_atom_t atom(xcb_connection_t* c, const char* name, bool onlyIfExists) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, onlyIfExists, uint16_t(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window the window manager names on the root window; XCB_NONE when none
// runs.
xcb_window_t checkWindow(xcb_connection_t* c) {
  const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK", true);
  if (check == XCB_ATOM_NONE) return XCB_NONE;
  // Reads one window id from the property on the given window. The length 1 in the request counts
  // 4-byte units, while the length of the reply counts bytes, hence the test against 4.
  const auto supporting = [&](xcb_window_t on) -> xcb_window_t {
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, on, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    if (!property || property->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(property.get()) < 4)
      return XCB_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
  };
  const xcb_window_t manager = supporting(rootWindow(c));
  // The second read rules out a stale name. If the root names 0x400001, that window must carry the
  // same property with the value 0x400001; a window that is gone gives no reply, and so XCB_NONE.
  return manager != XCB_NONE && supporting(manager) == manager ? manager : XCB_NONE;
}

// The 32-bit values of a property of `type` on the window (at most
// `longest`); empty when it has none of that type.
QList<uint32_t> values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                       uint32_t longest = 1024) {
  QList<uint32_t> out;
  if (property == XCB_ATOM_NONE) return out;
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, longest), nullptr), &std::free);
  // When the property has another type, the server answers with the real type and no data; when it
  // is missing, the type is none. Both end here, as does a window that has gone.
  if (!reply || reply->type != type || reply->format != 32) return out;
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 12 bytes are 3 values.
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int k = 0; k < count; ++k) out.append(data[k]);
  return out;
}

// The X connection with a window manager running on it; nullptr otherwise.
xcb_connection_t* managedConnection() {
  xcb_connection_t* c = connection();
  return c && checkWindow(c) != XCB_NONE ? c : nullptr;
}

}  // namespace

bool running() {
  xcb_connection_t* c = connection();
  return c && checkWindow(c) != XCB_NONE;
}

bool declares(const char* hint) {
  xcb_connection_t* c = connection();
  if (!c || checkWindow(c) == XCB_NONE) return false;
  const xcb_atom_t supported = atom(c, "_NET_SUPPORTED", true);
  const xcb_atom_t wanted = atom(c, hint, true);
  if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE) return false;
  // At most 4096 atoms are read; a hint listed after those would count as not declared.
  const Reply<xcb_get_property_reply_t> property(
      xcb_get_property_reply(c, xcb_get_property(c, 0, rootWindow(c), supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
      &std::free);
  if (!property || property->type != XCB_ATOM_ATOM || property->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
  const int count = xcb_get_property_value_length(property.get()) / 4;
  for (int k = 0; k < count; ++k)
    if (atoms[k] == wanted) return true;
  return false;
}

// declares() is also false when no window manager runs, so running() has to be asked as well.
bool placesToolWindowsApart() { return running() && !declares("_NET_WM_WINDOW_TYPE_UTILITY"); }

QList<Strut> struts() {
  QList<Strut> out;
  xcb_connection_t* c = managedConnection();
  if (!c) return out;
  const xcb_window_t root = rootWindow(c);
  const xcb_atom_t partial = atom(c, "_NET_WM_STRUT_PARTIAL", true);
  const xcb_atom_t whole = atom(c, "_NET_WM_STRUT", true);
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
  // One of the two atoms is enough. A request with the missing one fails on the server, and read()
  // below turns that into an empty list.
  if (!screen || (partial == XCB_ATOM_NONE && whole == XCB_ATOM_NONE)) return out;
  const int width = screen->width_in_pixels, height = screen->height_in_pixels;
  // Every window's properties asked for at once, then read.
  const QList<uint32_t> clients = values(c, root, atom(c, "_NET_CLIENT_LIST", true), XCB_ATOM_WINDOW);
  // Sending all requests before waiting for the first reply saves a wait for each: 40 windows
  // would otherwise mean 80 round trips.
  QList<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
  for (const uint32_t client : clients)
    cookies.append({xcb_get_property(c, 0, client, partial, XCB_ATOM_CARDINAL, 0, 12),
                    xcb_get_property(c, 0, client, whole, XCB_ATOM_CARDINAL, 0, 4)});
  // Gives exactly `count` values or none, so the fixed indexes below stay within the list. A
  // window closed since the client list was read gives none.
  const auto read = [c](xcb_get_property_cookie_t cookie, int count) {
    QList<uint32_t> v;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply.get()) >= count * 4) {
      const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
      for (int k = 0; k < count; ++k) v.append(data[k]);
    }
    return v;
  };
  for (const auto& [partialCookie, wholeCookie] : cookies) {
    QList<uint32_t> v = read(partialCookie, 12);
    // Collected even when the partial strut is there, since xcb keeps a reply that nobody fetches.
    const QList<uint32_t> w = read(wholeCookie, 4);
    // The partial strut is the one to read where a window sets both.
    if (v.isEmpty() && !w.isEmpty())
      v = {w[0], w[1], w[2], w[3], 0, uint32_t(height - 1), 0, uint32_t(height - 1), 0, uint32_t(width - 1), 0,
           uint32_t(width - 1)};
    if (v.isEmpty()) continue;
    // left, right, top, bottom; then where each runs along its edge
    const auto along = [&](int e) { return int(v[5 + 2 * e]) - int(v[4 + 2 * e]) + 1; };
    // Both ends of a range are inclusive, hence the + 1 in along(). A top panel 32 high with v[8]
    // = 0 and v[9] = 1919 gives along(2) = 1920 and the strip (0, 0, 1920 x 32). Right and bottom
    // widths count inwards from the far edge of the whole X screen: a bottom strut of 40 on a
    // height of 1080 starts at 1040.
    if (v[0] > 0) out.append({Strut::Left, QRect(0, int(v[4]), int(v[0]), along(0))});
    if (v[1] > 0) out.append({Strut::Right, QRect(width - int(v[1]), int(v[6]), int(v[1]), along(1))});
    if (v[2] > 0) out.append({Strut::Top, QRect(int(v[8]), 0, along(2), int(v[2]))});
    if (v[3] > 0) out.append({Strut::Bottom, QRect(int(v[10]), height - int(v[3]), along(3), int(v[3]))});
  }
  return out;
}

QList<QRect> monitorWorkAreas() {
  QList<QRect> out;
  xcb_connection_t* c = managedConnection();
  if (!c) return out;
  const xcb_window_t root = rootWindow(c);
  const QList<uint32_t> desktop = values(c, root, atom(c, "_NET_CURRENT_DESKTOP", true), XCB_ATOM_CARDINAL, 1);
  // Desktop 0 stands in when the current desktop is not told.
  const QByteArray name = "_GTK_WORKAREAS_D" + QByteArray::number(desktop.isEmpty() ? 0 : desktop[0]);
  const QList<uint32_t> areas = values(c, root, atom(c, name.constData(), true), XCB_ATOM_CARDINAL);
  // Four values make one area: x, y, width, height. An incomplete group at the end is dropped, so
  // 9 values give two areas.
  for (int k = 0; k + 3 < areas.size(); k += 4)
    out.append(QRect(int(areas[k]), int(areas[k + 1]), int(areas[k + 2]), int(areas[k + 3])));
  return out;
}

QRect activeWindowGeometry() {
  xcb_connection_t* c = managedConnection();
  if (!c) return {};
  const xcb_window_t root = rootWindow(c);
  const QList<uint32_t> active = values(c, root, atom(c, "_NET_ACTIVE_WINDOW", true), XCB_ATOM_WINDOW, 1);
  if (active.isEmpty() || active[0] == XCB_NONE) return {};
  const xcb_window_t window = active[0];
  const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                 &std::free);
  // The geometry's own x and y are relative to the parent, which may be a frame of the window
  // manager, so the window's corner (0, 0) is translated to the root instead.
  const Reply<xcb_translate_coordinates_reply_t> at(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr), &std::free);
  // The window may close between the requests; either reply is then null.
  if (!geometry || !at) return {};
  return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

}  // namespace WindowManager
