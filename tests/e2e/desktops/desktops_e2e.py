#!/usr/bin/env python3
"""The program on one desktop (desktop.py: none, openbox, mutter, kwin, xfwm, weston, and mutter
and KWin on two monitors), as a person uses it there, checked on what the X server and screenshots
show:
 - play: the sample album's main window shows and has the focus; a click on 夏天 changes what it
   shows; Alt+F4 ends the program;
 - design: the designer bar is mapped, above the album window and drawn; the album window has the
   focus; the pointer at the screen's left edge slides the palette in, within the desktop's work
   area (below a panel), and out again; a click on the design backdrop leaves it below the album
   window and the bar and without the focus; 窗体设置 -> 主窗体 (clicked on the bar's menu) opens
   the window settings dialog with the focus; 窗体可移动 and 确定 write the project file and give
   the focus back to the album window; where a window manager runs, a photo opened beside the
   designer (`tessaly <photo>`, a second process) comes in front full screen with the keys, no
   window of the designer over it, and Escape ends it; Alt+F4 ends the designer;
 - viewer: `tessaly <photo>` covers the whole screen, the panel too (full-screen state where a
   window manager runs), with the focus; its control bar is drawn above it at the bottom centre of
   the screen; Space, Space and BackSpace step through the folder's photos; where a window
   manager runs, the control bar's 最小化 and an activation bring it back the same; its ">"
   clicked shows the next photo; Escape ends it;
 - on two monitors, screens: the viewer opened with the pointer on the second monitor covers that
   monitor, its control bar at that monitor's bottom centre; moved by the window manager to the
   first monitor (as a pager asks: _NET_WM_FULLSCREEN_MONITORS) it covers that one, the bar
   follows and the photo is centred there again;
 - on two monitors, layout: the designer with the second monitor primary: the backdrop lies on
   the album window's monitor, the palette and the designer bar within that monitor's work area,
   the palette slides in at its left edge.
What a desktop does not allow is said where it is left out (weston activates no window on
request, and has the viewer draw its control bar inside itself).
  desktops_e2e.py KIND --program TESSALY --album SAMPLE_ALBUM --panel PANEL [--out FOLDER]
Screenshots and the desktop's logs of a failing step go to FOLDER (default: the work folder)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, DesktopError, end, wait_until  # noqa: E402

BAR = 'TessalyXP'
MAIN = 'tessaly'
BACKDROP = '装饰窗体'
PALETTE = '控件窗体'
SETTINGS = '窗体设置'
VIEWER = '图像浏览器'
CONTROL_BAR = '控制栏'
PHOTO_COLOURS = [(176, 58, 46), (46, 106, 176), (70, 150, 60)]
PHOTO_SIZE = (1600, 1000)
# The control bar's size and where its buttons are (最小化, ">").
CONTROL_BAR_SIZE = (513, 25)
CONTROL_BAR_MINIMISE = (28, 12)
CONTROL_BAR_NEXT = (452, 12)


class StepFailed(Exception):
    pass


class Run:
    def __init__(self, desk, kind, out, sample):
        self.desk, self.kind, self.out, self.sample = desk, kind, out, sample
        self.step = ''
        self.shots = 0
        self.p = None

    def log(self, message):
        print('[%s %s] %s' % (self.kind, self.step, message), flush=True)

    def shot(self, tag):
        self.shots += 1
        return self.desk.shot(os.path.join(self.out, '%s-%s-%d-%s.png' % (self.kind, self.step, self.shots, tag)))

    def fail(self, message):
        self.shot('failed')
        windows = ['%s %dx%d at %d,%d level %d %s' % (w['name'], w['w'], w['h'], w['x'], w['y'], w['level'],
                                                      ','.join(sorted(w['state'])))
                   for w in self.desk.windows()]
        raise StepFailed('%s\n    windows: %s\n    focus: %s' % (message, windows, hex(self.desk.focus())))

    def check(self, condition, message):
        if not condition:
            self.fail(message)

    def alive(self):
        if self.p and self.p.poll() is not None:
            self.fail('the program ended (rc %s): %s' % (self.p.returncode, self.program_log()))
        return True

    def program_log(self):
        try:
            return open(os.path.join(self.rundir, 'program.log'), errors='replace').read()[-800:]
        except OSError:
            return ''

    def window(self, name, w=None, h=None, exact=False):
        for c in self.desk.windows():
            if (c['name'] == name if exact else name in c['name']) and (w is None or c['w'] == w) and \
                    (h is None or c['h'] == h):
                return c
        return None

    def wait_window(self, name, timeout=40, **kw):
        found = wait_until(lambda: self.alive() and self.window(name, **kw), timeout, 0.3)
        self.check(found, 'no window %r after %d s' % (name, timeout))
        return found

    def main_window(self):
        return self.window(MAIN, 640, 480, exact=True)

    def wait_focus(self, name, timeout=10, **kw):
        def focused():
            self.alive()
            w = self.window(name, **kw)
            return w if w and self.desk.focus() == w['id'] else None
        found = wait_until(focused, timeout, 0.3)
        self.check(found, 'the focus is not on %r' % name)
        return found

    def launch(self, tag, album, args=()):
        self.rundir = os.path.join(self.desk.work, tag)
        os.makedirs(self.rundir, exist_ok=True)
        self.p = self.desk.launch(self.rundir, album, args)

    def album(self, tag, design=False):
        album = os.path.join(self.desk.work, tag, 'album')
        shutil.rmtree(album, ignore_errors=True)
        shutil.copytree(self.sample, album)
        if design:
            path = os.path.join(album, 'sys.dat')
            data = open(path, 'rb').read()
            open(path, 'wb').write(data.replace(b'keep=true\r\n', b'keep=false\r\n', 1))
        return album

    def ends(self, what, timeout=10):
        if wait_until(lambda: self.p.poll() is not None, timeout) is None:
            self.fail('%s did not end the program' % what)
        self.p = None

    def crop(self, path, rect):
        data = self.desk.pixels(path)
        x0, y0, w, h = rect
        width = self.desk.width
        return b''.join(data[(y * width + x0) * 3:(y * width + x0 + w) * 3] for y in range(y0, y0 + h))

    def photos(self):
        """Three photos in a folder (a colour each, their number and a black mark at the centre)."""
        folder = os.path.join(self.desk.work, 'photos')
        if os.path.exists(os.path.join(folder, 'photo3.jpg')):
            return folder
        os.makedirs(folder, exist_ok=True)
        w, h = PHOTO_SIZE
        for n, (r, g, b) in enumerate(PHOTO_COLOURS, 1):
            subprocess.run(['convert', '-size', '%dx%d' % PHOTO_SIZE, 'xc:rgb(%d,%d,%d)' % (r, g, b), '-gravity',
                            'center', '-pointsize', '240', '-fill', 'white', '-annotate', '+0+200', str(n),
                            '-fill', 'black', '-draw', 'rectangle %d,%d %d,%d' % (w // 2 - 12, h // 2 - 12,
                                                                               w // 2 + 12, h // 2 + 12),
                            '-quality', '92', os.path.join(folder, 'photo%d.jpg' % n)], check=True, timeout=60)
        return folder

    # ---- play

    def play(self):
        self.launch('play', self.album('play'))
        main = self.wait_window(MAIN, 45, w=640, h=480, exact=True)
        self.wait_focus(MAIN, w=640, h=480, exact=True)
        time.sleep(1.5)  # the start's pictures
        main = self.main_window()
        rect = (main['x'], main['y'], 640, 480)
        before = self.crop(self.shot('main'), rect)
        self.log('main window at %d,%d' % (main['x'], main['y']))
        self.desk.click(main['x'] + 66, main['y'] + 102)  # 夏天
        changed = wait_until(lambda: self.crop(self.desk.shot(os.path.join(self.rundir, 's.png')), rect) != before, 15, 0.5)
        self.shot('summer')
        self.check(changed, 'a click on 夏天 changed nothing in the main window')
        self.wait_focus(MAIN, w=640, h=480, exact=True)
        self.desk.key('alt+F4')
        self.ends('Alt+F4 on the played album')

    # ---- design

    def design(self):
        album = self.album('design', design=True)
        sysdat = os.path.join(album, 'sys.dat')
        self.launch('design', album)
        self.wait_window(BAR, 45)
        main = self.wait_window(MAIN, 45, w=640, h=480, exact=True)
        self.wait_focus(MAIN, w=640, h=480, exact=True)
        time.sleep(1)
        bar, main = self.window(BAR), self.main_window()
        shot = self.shot('start')
        self.check('HIDDEN' not in bar['state'], 'the designer bar is hidden: %s' % bar['state'])
        self.check(bar['level'] > main['level'], 'the designer bar is below the album window')
        self.check(0 <= bar['x'] and bar['x'] + bar['w'] <= self.desk.width and 0 <= bar['y'] < self.desk.height,
                   'the designer bar is off the screen at %d,%d' % (bar['x'], bar['y']))
        # its menu strip, light grey, where the X server has it
        strip = self.desk.mean(shot, (bar['x'] + 4, bar['y'] + 4, bar['w'] - 8, 14))
        self.check(strip > 150, 'the designer bar is not drawn at its place (mean %.0f)' % strip)

        # the palette slides in at the left edge, within the work area, and out again
        palette = self.window(PALETTE)
        self.check(palette, 'no palette')
        area = self.desk.work_area()
        self.check(palette['y'] >= area[1] and palette['y'] + palette['h'] <= area[1] + area[3],
                   'the palette (%d..%d) leaves the work area %s' % (palette['y'], palette['y'] + palette['h'], area))
        y = palette['y'] + palette['h'] // 2
        self.desk.move(0, y)
        slid = wait_until(lambda: self.palette_at(-10), 5)
        shot = self.shot('palette')
        self.check(slid, 'the palette did not slide in: %s' % self.window(PALETTE))
        shown = self.desk.mean(shot, (2, y - 60, 80, 120))
        self.check(shown > 100, 'the palette that slid in does not show (mean %.0f)' % shown)
        self.desk.move(700, 720)
        self.check(wait_until(lambda: self.palette_at(-103), 8), 'the palette did not slide out')

        # a click on the backdrop beside the album's windows
        backdrop = self.window(BACKDROP)
        self.check(backdrop, 'no design backdrop')
        main = self.main_window()
        caption = (main['x'] + 300, main['y'] + 12)
        colour = self.desk.colour(self.shot('before-backdrop'), *caption)
        self.desk.click(self.desk.width - 40, self.desk.height - 40)
        time.sleep(1.5)

        def behind():
            b, m, d = self.window(BACKDROP), self.main_window(), self.window(BAR)
            return b and m and d and self.desk.focus() == m['id'] and m['level'] > b['level'] and \
                d['level'] > b['level']
        settled = wait_until(behind, 8)
        shot = self.shot('backdrop')
        self.check(settled, 'after a click on the backdrop it is above the album window or the bar, or has the '
                            'focus')
        now = self.desk.colour(shot, *caption)
        self.check(max(abs(a - b) for a, b in zip(now, colour)) < 40,
                   'after a click on the backdrop the album window does not show: %s, was %s' % (now, colour))

        # 窗体设置 -> 主窗体 on the bar's menu: the window settings dialog
        cango = self.cango(sysdat)
        for _ in range(3):
            bar = self.window(BAR)
            self.desk.click(bar['x'] + 195, bar['y'] + 9)
            menu = wait_until(lambda: next((w for w in self.desk.windows() if w['type'] == 'DROPDOWN_MENU'), None), 5)
            self.shot('menu')
            if not menu:
                continue
            if (menu['x'], menu['y']) != (bar['x'] + 166, bar['y'] + 22):
                self.log('the menu dropped at %d,%d, not below its title' % (menu['x'], menu['y']))
            self.desk.click(menu['x'] + 46, menu['y'] + 55)  # 主窗体, the third item
            if wait_until(lambda: self.window(SETTINGS, exact=True), 5):
                break
            self.desk.key('Escape')
        dialog = self.wait_window(SETTINGS, 5, exact=True)
        self.wait_focus(SETTINGS, exact=True)
        self.shot('dialog')
        self.desk.click(dialog['x'] + 31, dialog['y'] + 315)  # 窗体可移动
        time.sleep(0.4)
        self.desk.click(dialog['x'] + 312, dialog['y'] + 446)  # 确定
        self.check(wait_until(lambda: not self.window(SETTINGS, exact=True), 8), '确定 did not close the dialog')
        self.wait_focus(MAIN, w=640, h=480, exact=True)
        self.shot('after-dialog')
        self.check(wait_until(lambda: self.cango(sysdat) not in (None, cango), 5),
                   '确定 did not write 窗体可移动: [form3] cango %s' % self.cango(sysdat))

        if self.desk.kind not in ('none', 'weston'):
            self.viewer_beside_designer()

        self.desk.move(self.desk.width - 40, self.desk.height - 40)
        self.desk.key('alt+F4')
        self.ends('Alt+F4 on the design album window')

    def viewer_beside_designer(self):
        """A photo opened while the designer has the keys (a second process, as a file manager or
        xdg-open starts it): in front, full screen, with the keys; Escape ends it."""
        rundir = os.path.join(self.desk.work, 'beside')
        os.makedirs(rundir, exist_ok=True)
        viewer = self.desk.launch(rundir, os.path.join(self.desk.work, 'no-album'),
                                  [os.path.join(self.photos(), 'photo1.jpg')])
        try:
            def in_front():
                v = self.window(VIEWER, exact=True)
                if not v or 'FULLSCREEN' not in v['state'] or self.desk.focus() != v['id']:
                    return None
                above = [w['name'] for w in self.desk.windows() if w['level'] > v['level'] and w['name'] != CONTROL_BAR]
                return v if not above else None
            found = wait_until(in_front, 20)
            shot = self.shot('beside')
            self.check(found, 'a photo opened beside the designer is not in front, full screen, with the keys')
            monitor = self.desk.monitor_of((found['x'], found['y'], found['w'], found['h']))
            # nothing of the designer over it: its left column shows the photo (not the palette's)
            self.check(wait_until(lambda: self.shows_photo(self.desk.shot(shot), 0, monitor, [(0, 300), (0, 500)]),
                                  5, 0.5), 'a window of the designer shows over the photo opened beside it')
            self.desk.key('Escape')
            self.check(wait_until(lambda: viewer.poll() is not None, 10), 'Escape did not end the viewer')
            self.wait_focus(MAIN, w=640, h=480, exact=True)
        finally:
            end(viewer)

    def palette_at(self, x):
        palette = self.window(PALETTE)
        return palette and palette['x'] == x

    @staticmethod
    def cango(path):
        try:
            text = open(path, 'rb').read().decode('gbk')
        except (OSError, UnicodeDecodeError):
            return None
        section = text.split('[form3]\r\n', 1)[-1].split('\r\n[', 1)[0]
        for line in section.split('\r\n'):
            if line.startswith('cango='):
                return line[len('cango='):]
        return None

    # ---- viewer

    def viewer(self):
        self.launch('viewer', os.path.join(self.desk.work, 'no-album'), [os.path.join(self.photos(), 'photo1.jpg')])
        self.wait_window(VIEWER, 30, exact=True)
        self.wait_bar()
        self.wait_focus(VIEWER, exact=True)
        monitor = self.desk.monitors[0]
        self.covers_screen(0, 'at the start', monitor)

        for keys, n in (('space', 1), ('space', 2), ('BackSpace', 1)):
            self.desk.key(keys)
            self.shows_photo_now(n, keys, monitor)

        if self.desk.kind not in ('none', 'weston'):
            # 最小化 on the control bar minimises the program; activated again, the viewer covers the screen
            bar = self.window(CONTROL_BAR, exact=True)
            self.desk.click(bar['x'] + CONTROL_BAR_MINIMISE[0], bar['y'] + CONTROL_BAR_MINIMISE[1])
            def minimised():
                viewer = self.window(VIEWER, exact=True)
                return not viewer or 'HIDDEN' in viewer['state']
            self.check(wait_until(minimised, 8), '最小化 left the viewer shown')
            viewer_id = int(self.desk.run('xdotool', 'search', '--name', '^' + VIEWER + '$').split()[0])
            self.desk.run('xdotool', 'windowactivate', str(viewer_id))
            self.wait_window(VIEWER, 10, exact=True)
            self.wait_bar()
            self.wait_focus(VIEWER, exact=True)
            self.covers_screen(1, 'activated again', monitor)
        # ">" on the control bar: the next photo, and the keys stay with the viewer
        x, y = self.bar_place(monitor)
        self.desk.click(x + CONTROL_BAR_NEXT[0], y + CONTROL_BAR_NEXT[1])
        self.shows_photo_now(2, 'next', monitor)
        self.wait_focus(VIEWER, exact=True)
        self.desk.key('Escape')
        self.ends('Escape in the viewer')

    # ---- two monitors

    def screens(self):
        first, second = self.desk.monitors
        self.desk.move(second[0] + second[2] // 2, second[1] + second[3] // 2)
        self.launch('screens', os.path.join(self.desk.work, 'no-album'), [os.path.join(self.photos(), 'photo1.jpg')])
        self.wait_window(VIEWER, 30, exact=True)
        self.wait_bar()
        self.wait_focus(VIEWER, exact=True)
        self.covers_screen(0, 'opened with the pointer on the second monitor', second)
        # The window manager moves it to the first monitor, as a pager asks it to.
        viewer = self.window(VIEWER, exact=True)
        self.desk.client_message(viewer['id'], '_NET_WM_FULLSCREEN_MONITORS', [0, 0, 0, 0, 1])
        self.covers_screen(0, 'moved to the first monitor', first)
        # drawn at its own size, the photo's centre at the monitor's centre
        centre = (first[0] + first[2] // 2, first[1] + first[3] // 2)
        marked = wait_until(lambda: max(self.desk.colour(self.desk.shot(os.path.join(self.rundir, 's.png')), *centre))
                            < 60, 8, 0.5)
        self.shot('moved')
        self.check(marked, 'the photo is not centred on the monitor the viewer was moved to')
        self.desk.key('Escape')
        self.ends('Escape in the viewer')

    def layout(self):
        first, second = self.desk.monitors
        self.desk.run('xrandr', '--output', 'DUMMY1', '--primary')
        try:
            self.launch('layout', self.album('layout', design=True))
            self.wait_window(BAR, 45)
            self.wait_window(MAIN, 45, w=640, h=480, exact=True)
            self.wait_focus(MAIN, w=640, h=480, exact=True)
            time.sleep(1)
            self.shot('start')
            main, backdrop, bar = self.main_window(), self.window(BACKDROP), self.window(BAR)
            monitor = self.desk.monitor_of((main['x'], main['y'], main['w'], main['h']))
            self.log('album window at %d,%d on monitor %s' % (main['x'], main['y'], monitor))
            area = self.desk.monitor_work_area(monitor)
            self.check(backdrop and (backdrop['x'], backdrop['y'], backdrop['w'], backdrop['h']) == area,
                       'the backdrop %s does not fill the work area %s of the album window\'s monitor' %
                       (backdrop and (backdrop['x'], backdrop['y'], backdrop['w'], backdrop['h']), area))
            self.check(area[0] <= bar['x'] and bar['x'] + bar['w'] <= area[0] + area[2] and
                       area[1] <= bar['y'] and bar['y'] + bar['h'] <= area[1] + area[3],
                       'the designer bar at %d,%d leaves the work area %s' % (bar['x'], bar['y'], area))
            palette = self.window(PALETTE)
            self.check(palette['y'] == area[1] and palette['h'] == area[3],
                       'the palette (%d..%d) does not run down the work area %s' %
                       (palette['y'], palette['y'] + palette['h'], area))
            self.desk.move(area[0], palette['y'] + palette['h'] // 2)
            slid = wait_until(lambda: self.palette_at(area[0] - 10), 5)
            self.shot('palette')
            self.check(slid, 'the palette did not slide in at the work area\'s left edge: %s' % self.window(PALETTE))
            self.desk.move(area[0] + 700, area[1] + 600)
            self.check(wait_until(lambda: self.palette_at(area[0] - 103), 8), 'the palette did not slide out')
            self.desk.key('alt+F4')
            self.ends('Alt+F4 on the design album window')
        finally:
            self.desk.run('xrandr', '--output', 'DUMMY0', '--primary')

    # ---- the viewer's control bar and photos

    def bar_place(self, monitor):
        """Where the control bar stands: the bottom centre of the monitor."""
        x, y, w, h = monitor
        return x + (w - CONTROL_BAR_SIZE[0]) // 2, y + h - CONTROL_BAR_SIZE[1] - 8

    def bar_inside(self):
        """weston keeps a window that floats over another below a full-screen one: the viewer
        draws its control bar inside itself, no window of the X server's."""
        return self.desk.kind == 'weston'

    def wait_bar(self):
        if not self.bar_inside():
            self.wait_window(CONTROL_BAR, 10, exact=True)

    def shows_photo_now(self, n, what, monitor):
        shown = wait_until(lambda: self.shows_photo(self.desk.shot(os.path.join(self.rundir, 's.png')), n, monitor),
                           10, 0.5)
        self.shot(what)
        if not shown:
            # A compositing window manager on a loaded machine (mutter on Xvfb) may keep
            # showing an old frame of the viewer: what the window itself shows then.
            viewer = self.window(VIEWER, exact=True)
            own = os.path.join(self.rundir, 'viewer-window.png')
            subprocess.run(['import', '-window', hex(viewer['id']), own], capture_output=True, timeout=30,
                           env=dict(os.environ, DISPLAY=self.desk.display))
            self.check(self.shows_photo(own, n, (0, 0, monitor[2], monitor[3]), width=monitor[2]),
                       '%s did not show photo %d' % (what, n + 1))
            self.log('%s: the viewer window shows photo %d; the screen still showed an older frame' % (what, n + 1))

    def shows_photo(self, path, n, monitor, points=None, width=None):
        """Whether the screenshot (or an image `width` wide) shows photo n on the monitor, at
        points (relative to the monitor) near its edges."""
        data = self.desk.pixels(path)
        width = width or self.desk.width
        x0, y0, w, h = monitor
        if len(data) < (y0 + h) * width * 3:
            return False
        want = PHOTO_COLOURS[n]
        points = points or ((20, 10), (w - 20, 10), (20, h // 2))

        def colour(x, y):
            i = ((y0 + y) * width + x0 + x) * 3
            return tuple(data[i:i + 3])
        return all(max(abs(a - b) for a, b in zip(colour(x, y), want)) < 40 for x, y in points)

    def covers_screen(self, n, when, monitor):
        x0, y0, mw, mh = monitor

        def covering():
            v, b = self.window(VIEWER, exact=True), self.window(CONTROL_BAR, exact=True)
            if not v or 'HIDDEN' in v['state'] or (not self.bar_inside() and (not b or 'HIDDEN' in b['state'])):
                return None
            if self.desk.kind != 'none' and 'FULLSCREEN' not in v['state']:
                return None
            if (v['x'], v['y'], v['w'], v['h']) != monitor:
                return None
            return (v, b) if self.bar_inside() or b['level'] > v['level'] else None
        found = wait_until(covering, 8)
        self.check(found, 'the viewer does not cover the monitor %s in the full-screen state %s' % (monitor, when))
        viewer, bar = found
        x, y = self.bar_place(monitor)
        if bar:
            # the bar follows the viewer once the viewer's monitor changed
            def bar_placed():
                b = self.window(CONTROL_BAR, exact=True)
                return b if b and abs(b['x'] - x) <= 1 and b['y'] == y else None
            bar = wait_until(bar_placed, 8) or self.window(CONTROL_BAR, exact=True) or bar
        shot = self.shot('viewer')
        # the photo over the whole monitor, the panel's strip too
        self.check(wait_until(lambda: self.shows_photo(self.desk.shot(shot), n, monitor), 8, 0.5),
                   'the monitor does not show the photo all over %s' % when)
        if bar:
            self.check(abs(bar['x'] - x) <= 1 and bar['y'] == y,
                       'the control bar is at %d,%d, not at the bottom centre %d,%d %s' % (bar['x'], bar['y'], x, y,
                                                                                          when))
        # drawn there on the screen
        drawn = self.desk.mean(shot, (x + 60, y + 4, CONTROL_BAR_SIZE[0] - 120, CONTROL_BAR_SIZE[1] - 8))
        photo = sum(PHOTO_COLOURS[n]) / 3
        self.check(abs(drawn - photo) > 25, 'the control bar is not drawn at the bottom centre %s' % when)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('kind')
    parser.add_argument('--program', required=True)
    parser.add_argument('--album', required=True)
    parser.add_argument('--panel', required=True)
    parser.add_argument('--out')
    parser.add_argument('--steps')
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix='tessaly-%s-' % args.kind)
    out = os.path.abspath(args.out or work)
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.startswith(args.kind + '-'):
            os.remove(os.path.join(out, old))
    Desktop.program = os.path.abspath(args.program)
    desk = Desktop(args.kind, work, os.path.abspath(args.panel))
    failed = []
    try:
        desk.start()
        run = Run(desk, args.kind, out, os.path.abspath(args.album))
        steps = args.steps or ('screens,layout' if desk.dual else 'play,design,viewer')
        for step in steps.split(','):
            run.step = step
            started = time.time()
            try:
                getattr(run, step)()
                run.log('passed in %.1f s' % (time.time() - started))
            except StepFailed as e:
                failed.append(step)
                run.log('FAILED: %s' % e)
            finally:
                if run.p:
                    end(run.p)
                    run.p = None
    except DesktopError as e:
        failed.append('desktop')
        print('[%s] the desktop did not start: %s' % (args.kind, e), flush=True)
    except Exception:
        failed.append('error')
        traceback.print_exc()
    finally:
        desk.stop()
        if failed:
            for folder, _, names in os.walk(work):
                for name in names:
                    if name.endswith(('.log', '.out')):
                        path = os.path.join(folder, name)
                        tag = os.path.relpath(path, work).replace(os.sep, '-')
                        shutil.copy(path, os.path.join(out, '%s-%s' % (args.kind, tag)))
        if out != work:
            shutil.rmtree(work, ignore_errors=True)
    print('%s: %s' % (args.kind, 'failed: ' + ', '.join(failed) if failed else 'all steps passed'), flush=True)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
