// A stand-in for a desktop's panel where the window manager has none of its
// own: a dock window across the top of the screen (or of one monitor) that
// reserves its strip (_NET_WM_STRUT, _NET_WM_STRUT_PARTIAL), dark grey
// (0x303030) with a light label. A window manager keeps maximised windows
// below it; a full-screen window covers it.
//   e2e_panel [HEIGHT [X WIDTH]]   (32 pixels high across the whole screen by
//                                   default), on $DISPLAY, until it is ended
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <cstring>

static void set_cardinals(Display *d, Window w, const char *name, const long *values, int count) {
  XChangeProperty(d, w, XInternAtom(d, name, False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(values), count);
}

int main(int argc, char **argv) {
  const int height = argc > 1 ? std::atoi(argv[1]) : 32;
  Display *d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const int screen = DefaultScreen(d);
  const int x = argc > 3 ? std::atoi(argv[2]) : 0;
  const int width = argc > 3 ? std::atoi(argv[3]) : DisplayWidth(d, screen);
  XSetWindowAttributes attributes;
  attributes.background_pixel = 0x303030;
  attributes.event_mask = ExposureMask;
  Window w = XCreateWindow(d, RootWindow(d, screen), x, 0, unsigned(width), unsigned(height), 0, CopyFromParent,
                           InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(&dock), 1);
  // left, right, top, bottom, then the start and end of each strip
  const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, x, x + width - 1, 0, 0};
  set_cardinals(d, w, "_NET_WM_STRUT", strut, 4);
  set_cardinals(d, w, "_NET_WM_STRUT_PARTIAL", strut, 12);
  const long all_desktops = 0xFFFFFFFF;
  set_cardinals(d, w, "_NET_WM_DESKTOP", &all_desktops, 1);
  XStoreName(d, w, "stand-in panel");
  XSizeHints hints;
  hints.flags = PPosition | PSize | PMinSize | PMaxSize;
  hints.x = x;
  hints.y = 0;
  hints.width = hints.min_width = hints.max_width = width;
  hints.height = hints.min_height = hints.max_height = height;
  XSetWMNormalHints(d, w, &hints);
  XMapWindow(d, w);
  GC gc = XCreateGC(d, w, 0, nullptr);
  XSetForeground(d, gc, 0xE0E0E0);
  const char *label = "PANEL (stand-in, reserves the top strip)";
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == Expose) XDrawString(d, w, gc, 12, height / 2 + 4, label, int(std::strlen(label)));
  }
}
