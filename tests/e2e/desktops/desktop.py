"""A desktop of one kind on private X servers, and the program's windows on it as the
X server and a screenshot show them.

Kinds (each started here and ended with stop()):
  none     an Xvfb screen without a window manager
  openbox  openbox, with the stand-in panel (a dock reserving the top 32 pixels)
  mutter   GNOME's mutter --x11 under a session bus of its own, with the stand-in panel
  kwin     KDE's kwin_x11 with its Breeze frames (kwin-style-breeze: without it KWin 5.27
           draws no frames), under a session bus of its own, with the stand-in panel
  xfwm     Xfce's xfwm4 under a session bus of its own, with the stand-in panel
  weston   a Wayland session: weston with its x11 backend (its output is a window on an
           Xvfb screen, so that pointer and keys sent to that screen reach weston as a
           seat's), its desktop shell and panel, and Xwayland; the program gets
           WAYLAND_DISPLAY and no QT_QPA_PLATFORM, as in a person's session.
  mutter-dual, kwin-dual
           mutter or KWin on a machine with two monitors: Xorg with the dummy video
           driver (dummy-dual.conf), DUMMY0 1280x800 at 0,0 and DUMMY1 1024x768 at
           1280,0, a stand-in panel on each. Xorg takes a configuration file of its own
           only when run as root.
The screen is 1280x800 (two monitors: 2304x800). Each kind keeps its homes, logs and
runtime folders under the work folder it is given."""
import os
import re
import signal
import subprocess
import time

WIDTH, HEIGHT = 1280, 800
KINDS = ('none', 'openbox', 'mutter', 'kwin', 'xfwm', 'weston', 'mutter-dual', 'kwin-dual')
PANEL_HEIGHT = 32
# The monitors of the two-monitor machine (x, y, width, height), as RandR names them.
DUAL_MONITORS = (('DUMMY0', (0, 0, 1280, 800)), ('DUMMY1', (1280, 0, 1024, 768)))


class DesktopError(Exception):
    pass


def wait_until(condition, timeout, step=0.2):
    """Polls condition() until it returns a true value (returned) or timeout seconds pass (None)."""
    end = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() >= end:
            return None
        time.sleep(step)


class Desktop:
    def __init__(self, kind, work, panel=None):
        if kind not in KINDS:
            raise DesktopError('unknown desktop %r' % kind)
        self.kind = kind
        self.wm = kind.split('-')[0]
        self.dual = kind.endswith('-dual')
        self.monitors = [m for _, m in DUAL_MONITORS] if self.dual else [(0, 0, WIDTH, HEIGHT)]
        self.width = max(x + w for x, _, w, _ in self.monitors)
        self.height = max(y + h for _, y, _, h in self.monitors)
        self.work = work
        self.panel = panel
        self.processes = []
        self.display = None        # the X server the program's windows are on
        self.screen_display = None  # the screen a person looks at: pointer, keys, screenshots
        self.wayland = None         # weston: (socket name, runtime folder)

    # ---- starting and ending

    def spawn(self, args, env, log):
        out = open(os.path.join(self.work, log), 'w')
        p = subprocess.Popen(args, env=env, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                             start_new_session=True)
        self.processes.append(p)
        return p

    def home(self, name):
        """Private HOME and XDG folders for a desktop program; the environment for it."""
        base = os.path.join(self.work, name)
        env = {k: v for k, v in os.environ.items()
               if k not in ('DBUS_SESSION_BUS_ADDRESS', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'KDE_FULL_SESSION',
                            'XDG_SESSION_TYPE', 'XDG_CURRENT_DESKTOP')}
        for sub in ('home', 'config', 'cache', 'data', 'run'):
            os.makedirs(os.path.join(base, sub), exist_ok=True)
        os.chmod(os.path.join(base, 'run'), 0o700)
        env.update(HOME=os.path.join(base, 'home'), XDG_CONFIG_HOME=os.path.join(base, 'config'),
                   XDG_CACHE_HOME=os.path.join(base, 'cache'), XDG_DATA_HOME=os.path.join(base, 'data'),
                   XDG_RUNTIME_DIR=os.path.join(base, 'run'))
        return env

    def display_number(self, read, write):
        """What an X server started with -displayfd wrote on the pipe (within 30 s), stripped."""
        os.close(write)
        number = b''
        end = time.time() + 30
        while not number.endswith(b'\n') and time.time() < end:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        return number.strip()

    def xvfb(self):
        """A new Xvfb screen on a free display; its name (':N')."""
        read, write = os.pipe()
        out = open(os.path.join(self.work, 'xvfb-%d.log' % len(self.processes)), 'w')
        p = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '%dx%dx24' % (WIDTH, HEIGHT),
                              '-nolisten', 'tcp', '-noreset'], pass_fds=(write,), stdout=out,
                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(p)
        number = self.display_number(read, write)
        if not number.isdigit():
            raise DesktopError('Xvfb named no display')
        return ':' + number.decode()

    def xorg(self):
        """Xorg with the dummy driver, its two monitors side by side; its name (':N')."""
        read, write = os.pipe()
        out = open(os.path.join(self.work, 'xorg-out.log'), 'w')
        config = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'dummy-dual.conf')
        p = subprocess.Popen(['Xorg', '-displayfd', str(write), '-config', config, '-noreset', '-nolisten', 'tcp',
                              '-novtswitch', '-sharevts', '-logfile', os.path.join(self.work, 'xorg.log')],
                             pass_fds=(write,), stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                             start_new_session=True)
        self.processes.append(p)
        number = self.display_number(read, write)
        if not number.isdigit():
            raise DesktopError('Xorg with the dummy driver did not start (it takes its configuration only '
                               'from root): %s' % self.log_tail('xorg-out.log'))
        self.display = ':' + number.decode()
        self.arrange_monitors()
        return self.display

    def arrange_monitors(self):
        """DUMMY0 1280x800 at 0,0 and DUMMY1 1024x768 right of it (a window manager that sets
        each output to its preferred mode may have changed it: mutter)."""
        self.run('xrandr', '--addmode', 'DUMMY1', '1024x768')
        self.run('xrandr', '--output', 'DUMMY0', '--mode', '1280x800', '--pos', '0x0', '--primary',
                 '--output', 'DUMMY1', '--mode', '1024x768', '--right-of', 'DUMMY0')
        if not wait_until(lambda: self.randr_monitors() == [m for _, m in DUAL_MONITORS], 10):
            raise DesktopError('the monitors are %s' % self.randr_monitors())

    def randr_monitors(self):
        """The monitors RandR reports: [(x, y, width, height)] in its order."""
        found = []
        for line in self.run('xrandr', '--listmonitors').splitlines()[1:]:
            m = re.search(r'(\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)', line)
            if m:
                found.append((int(m.group(3)), int(m.group(4)), int(m.group(1)), int(m.group(2))))
        return found

    def monitor_of(self, rect):
        """The monitor (x, y, w, h) holding the centre of a rectangle (x, y, w, h)."""
        cx, cy = rect[0] + rect[2] // 2, rect[1] + rect[3] // 2
        for m in self.monitors:
            if m[0] <= cx < m[0] + m[2] and m[1] <= cy < m[1] + m[3]:
                return m
        return None

    def start(self):
        self.display = self.screen_display = None
        if self.kind == 'weston':
            self.start_weston()
        else:
            self.display = self.screen_display = self.xorg() if self.dual else self.xvfb()
            starts = {'openbox': ['openbox', '--sm-disable'],
                      'mutter': ['dbus-run-session', '--', 'mutter', '--x11', '--replace', '--sm-disable'],
                      'kwin': ['dbus-run-session', '--', 'kwin_x11', '--replace'],
                      'xfwm': ['dbus-run-session', '--', 'xfwm4', '--replace']}
            if self.wm in starts:
                env = self.home('wm')
                env['DISPLAY'] = self.display
                if self.wm == 'kwin':
                    # KWin's own Breeze frames; Qt's X11 platform for KWin itself
                    with open(os.path.join(env['XDG_CONFIG_HOME'], 'kwinrc'), 'w') as f:
                        f.write('[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n')
                    env['QT_QPA_PLATFORM'] = 'xcb'
                # On a loaded machine a window manager may end before it takes the screen: it is
                # started again.
                for attempt in (1, 2, 3):
                    wm = self.spawn(starts[self.wm], env, 'wm-%d.log' % attempt)
                    if wait_until(lambda: self.window_manager_runs() or wm.poll() is not None, 60) and \
                            self.window_manager_runs():
                        break
                    if wm.poll() is None:
                        os.killpg(wm.pid, signal.SIGTERM)
                        wm.wait(5)
                else:
                    raise DesktopError('%s did not take the screen: %s' % (self.kind, self.log_tail('wm-3.log')))
                if self.dual:
                    self.arrange_monitors()
                # The panel, one on each monitor; on a loaded machine a window manager that has
                # just taken the screen may miss it: it is started once more.
                env = dict(os.environ, DISPLAY=self.display)
                for attempt in (1, 2):
                    panels = [self.spawn([self.panel, str(PANEL_HEIGHT)] +
                                         ([str(x), str(w)] if self.dual else []), env, 'panel-%d.log' % n)
                              for n, (x, _, w, _) in enumerate(self.monitors)]
                    if wait_until(lambda: self.work_area()[1] == PANEL_HEIGHT, 20 * attempt):
                        break
                    for panel in panels:
                        os.killpg(panel.pid, signal.SIGTERM)
                        panel.wait(5)
                else:
                    raise DesktopError('the work area %s does not leave out the panel; clients %s' % (
                        self.work_area(), self.root_property('_NET_CLIENT_LIST').strip()))
        return self

    def start_weston(self):
        self.screen_display = self.xvfb()
        env = self.home('weston')
        env['DISPLAY'] = self.screen_display
        ini = os.path.join(self.work, 'weston.ini')
        with open(ini, 'w') as f:
            f.write('[core]\nxwayland=true\nidle-time=0\n\n[shell]\nlocking=false\npanel-position=top\n')
        socket = 'wayland-tessaly-%d' % os.getpid()
        log = os.path.join(self.work, 'weston.log')
        self.spawn(['weston', '--config=' + ini, '--backend=x11-backend.so', '--use-pixman', '--xwayland',
                    '--width=%d' % WIDTH, '--height=%d' % HEIGHT, '--socket=' + socket, '--log=' + log],
                   env, 'weston.out')
        self.wayland = (socket, env['XDG_RUNTIME_DIR'])

        def xwayland():
            try:
                found = re.findall(r'xserver listening on display (:\d+)', open(log).read())
            except OSError:
                return None
            return found[-1] if found else None
        self.display = wait_until(xwayland, 60)
        if not self.display:
            raise DesktopError('weston started no Xwayland: %s' % self.log_tail('weston.out'))
        # The desktop shell's panel drawn (a dark strip at the top of the screen).
        if not wait_until(lambda: self.mean(self.shot(os.path.join(self.work, 'weston-up.png')),
                                            (0, 0, WIDTH, PANEL_HEIGHT)) > 5, 60):
            raise DesktopError('weston drew no panel')
        # The x11 backend moves weston's pointer by the relative motion of the screen's:
        # clamped once at two opposite corners, it then follows the screen's pointer.
        self.xdotool('mousemove', '0', '0', 'sleep', '0.2', 'mousemove', str(WIDTH - 1), str(HEIGHT - 1),
                     'sleep', '0.2')

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self.processes):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait(5)
        self.processes = []

    def log_tail(self, name, size=1500):
        try:
            return open(os.path.join(self.work, name), errors='replace').read()[-size:]
        except OSError as e:
            return str(e)

    # ---- the X server

    def run(self, *args, display=None, timeout=20):
        env = dict(os.environ, DISPLAY=display or self.display)
        try:
            return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout,
                                  errors='replace').stdout
        except subprocess.TimeoutExpired:
            return ''

    def root_property(self, name):
        return self.run('xprop', '-root', '-notype', name)

    def window_manager_runs(self):
        out = self.root_property('_NET_SUPPORTING_WM_CHECK')
        m = re.search(r'window id # (0x[0-9a-f]+)', out)
        return bool(m) and m.group(1) in self.run('xprop', '-id', m.group(1), '-notype', '_NET_SUPPORTING_WM_CHECK')

    def work_area(self):
        """(x, y, width, height) of _NET_WORKAREA, or the whole screen where there is none."""
        m = re.search(r'= (\d+), (\d+), (\d+), (\d+)', self.root_property('_NET_WORKAREA'))
        return tuple(int(v) for v in m.groups()) if m else (0, 0, self.width, self.height)

    def monitor_work_area(self, monitor):
        """A monitor's work area (x, y, width, height): below its panel where it has one."""
        x, y, w, h = monitor
        return (x, y + PANEL_HEIGHT, w, h - PANEL_HEIGHT) if self.kind not in ('none', 'weston') else monitor

    def client_message(self, window, message, values):
        """A client message about a window to the window manager (as a pager sends one)."""
        ClientMessage.send(self.display, window, message, values)

    def windows(self):
        """The program's viewable client windows that have a name, top first: dicts with id (int),
        name, x, y, w, h (on the X screen), level (the place of their top-level window in the
        X server's stacking, higher above), state (set of _NET_WM_STATE names), type,
        override (override-redirect), frame (_NET_FRAME_EXTENTS or None)."""
        tree = self.run('xwininfo', '-root', '-tree')
        lines = []
        for line in tree.splitlines():
            m = re.match(r'^(\s+)(0x[0-9a-f]+) (?:"(.*?)"|\(has no name\)):? \((.*?)\)\s+\d+x\d+[+-]-?\d+[+-]-?\d+'
                         r'\s+\+(-?\d+)\+(-?\d+)\s*$', line)
            size = re.search(r'\s(\d+)x(\d+)[+-]', line)
            if m and size:
                lines.append((len(m.group(1)), int(m.group(2), 16), m.group(3) or '', m.group(4),
                              int(size.group(1)), int(size.group(2)), int(m.group(5)), int(m.group(6))))
        top_depth = min((l[0] for l in lines), default=0)
        count = sum(1 for l in lines if l[0] == top_depth)
        result, level, index = [], 0, -1
        for depth, wid, name, cls, w, h, x, y in lines:
            if depth == top_depth:
                index += 1
                level = count - index  # xwininfo lists the top-level windows top first
            if not name or '"tessaly"' not in cls or name.startswith('Qt Selection Owner'):
                continue
            info = self.run('xwininfo', '-id', hex(wid))
            if 'Map State: IsViewable' not in info:
                continue
            props = self.run('xprop', '-id', hex(wid), '-notype', '_NET_WM_STATE', '_NET_WM_WINDOW_TYPE',
                             '_NET_FRAME_EXTENTS')
            state = re.search(r'_NET_WM_STATE = (.*)', props)
            kind = re.search(r'_NET_WM_WINDOW_TYPE = (.*)', props)
            frame = re.search(r'_NET_FRAME_EXTENTS = (\d+), (\d+), (\d+), (\d+)', props)
            result.append(dict(
                id=wid, name=name, x=x, y=y, w=w, h=h, level=level,
                state={s.strip().replace('_NET_WM_STATE_', '') for s in state.group(1).split(',')} if state else set(),
                type=kind.group(1).split(',')[0].replace('_NET_WM_WINDOW_TYPE_', '') if kind else '',
                override='Override Redirect State: yes' in info,
                frame=tuple(int(v) for v in frame.groups()) if frame else None))
        return result

    def focus(self):
        """The X server's input focus (a window id; 0 for none or the root)."""
        out = self.run('xdotool', 'getwindowfocus', '-f').strip()
        return int(out) if out.isdigit() else 0

    # ---- a person's pointer and keys, and the screen

    def xdotool(self, *args):
        return self.run('xdotool', *args, display=self.screen_display)

    def move(self, x, y):
        self.xdotool('mousemove', str(x), str(y))

    def click(self, x, y, button=1):
        self.xdotool('mousemove', str(x), str(y), 'sleep', '0.15', 'click', str(button))

    def key(self, keys):
        self.xdotool('key', keys)

    def shot(self, path):
        subprocess.run(['import', '-window', 'root', path], env=dict(os.environ, DISPLAY=self.screen_display),
                       capture_output=True, timeout=30)
        return path

    @staticmethod
    def pixels(path):
        """The screenshot's RGB bytes, width x height of the screen."""
        return subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True, timeout=30).stdout

    def colour(self, path, x, y, data=None):
        data = data or self.pixels(path)
        i = (y * self.width + x) * 3
        return tuple(data[i:i + 3])

    def mean(self, path, rect, data=None):
        """Mean brightness (0..255) of a rectangle (x, y, w, h) of the screenshot."""
        data = data or self.pixels(path)
        x0, y0, w, h = rect
        total = n = 0
        for y in range(max(0, y0), min(self.height, y0 + h)):
            row = data[(y * self.width + max(0, x0)) * 3:(y * self.width + min(self.width, x0 + w)) * 3]
            total += sum(row)
            n += len(row)
        return total / n if n else 0

    # ---- the program

    def launch(self, rundir, album, args=()):
        """Starts the program on the album with a home and settings of its own; returns its process."""
        env = self.home(os.path.relpath(rundir, self.work))
        env.update(DISPLAY=self.display, TESSALY_ALBUM=album)
        if self.kind == 'weston':
            env.update(WAYLAND_DISPLAY=self.wayland[0], XDG_RUNTIME_DIR=self.wayland[1])
        else:
            env['QT_QPA_PLATFORM'] = 'xcb'
        out = open(os.path.join(rundir, 'program.log'), 'w')
        p = subprocess.Popen([self.program] + list(args), env=env, stdout=out, stderr=subprocess.STDOUT,
                             stdin=subprocess.DEVNULL, cwd=rundir, start_new_session=True)
        self.processes.append(p)
        return p

    program = None


class ClientMessage:
    """A client message sent to the root window through Xlib (ctypes): what a pager or a
    task bar asks the window manager for."""
    _lib = None

    @classmethod
    def send(cls, display, window, message, values):
        import ctypes
        import ctypes.util
        if cls._lib is None:
            lib = ctypes.cdll.LoadLibrary(ctypes.util.find_library('X11'))
            lib.XOpenDisplay.restype = ctypes.c_void_p
            lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
            lib.XInternAtom.restype = ctypes.c_ulong
            lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
            lib.XDefaultRootWindow.restype = ctypes.c_ulong
            lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
            lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
            lib.XFlush.argtypes = [ctypes.c_void_p]
            lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
            cls._lib = lib

        class Message(ctypes.Structure):
            _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                        ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                        ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [('message', Message), ('pad', ctypes.c_long * 24)]

        lib = cls._lib
        d = lib.XOpenDisplay(display.encode())
        if not d:
            raise DesktopError('cannot open %s' % display)
        event = Event()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = lib.XInternAtom(d, message.encode(), 0)
        event.message.format = 32
        for i, v in enumerate(values):
            event.message.data[i] = v
        substructure = (1 << 19) | (1 << 20)
        lib.XSendEvent(d, lib.XDefaultRootWindow(d), 0, substructure, ctypes.byref(event))
        lib.XFlush(d)
        lib.XCloseDisplay(d)


def end(p, grace=3):
    """Ends a program started by launch() (its own process group)."""
    if p.poll() is not None:
        return p.returncode
    try:
        os.killpg(p.pid, signal.SIGTERM)
        return p.wait(grace)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        return p.wait(5)
    except ProcessLookupError:
        return p.wait(5)
