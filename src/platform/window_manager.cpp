#include "platform/window_manager.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace WindowManager {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
  const xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
  return roots.rem ? roots.data->root : XCB_NONE;
}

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
  const auto supporting = [&](xcb_window_t on) -> xcb_window_t {
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, on, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    if (!property || property->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(property.get()) < 4)
      return XCB_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
  };
  const xcb_window_t manager = supporting(rootWindow(c));
  return manager != XCB_NONE && supporting(manager) == manager ? manager : XCB_NONE;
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

}  // namespace WindowManager
