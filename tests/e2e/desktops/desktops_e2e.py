#!/usr/bin/env python3
"""The program on one desktop (desktop.py: none, openbox, mutter, kwin, xfwm, weston), as a person
uses it there, checked on what the X server and screenshots show:
 - play: the sample album's main window shows and has the focus; a click on 夏天 changes what it
   shows; Alt+F4 ends the program;
 - design: the designer bar is mapped, above the album window and drawn; the album window has the
   focus; the pointer at the screen's left edge slides the palette in, within the desktop's work
   area (below a panel), and out again; a click on the design backdrop leaves it below the album
   window and the bar and without the focus; 窗体设置 -> 主窗体 (clicked on the bar's menu) opens
   the window settings dialog with the focus; 窗体可移动 and 确定 write the project file and give
   the focus back to the album window; Alt+F4 ends the designer;
 - viewer: `tessaly <photo>` covers the whole screen, the panel too (full-screen state where a
   window manager runs), with the focus; its control bar is drawn above it at the bottom centre of
   the screen; Space, Space and BackSpace step through the folder's photos; where a window
   manager runs, the control bar's 最小化 and an activation bring it back the same; Escape ends it.
What a desktop does not allow is said where it is left out (weston places a window that floats
over another itself, and activates no window on request).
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
from desktop import Desktop, DesktopError, HEIGHT, WIDTH, end, wait_until  # noqa: E402

BAR = 'TessalyXP'
MAIN = 'tessaly'
BACKDROP = '装饰窗体'
PALETTE = '控件窗体'
SETTINGS = '窗体设置'
VIEWER = '图像浏览器'
CONTROL_BAR = '控制栏'
PHOTO_COLOURS = [(176, 58, 46), (46, 106, 176), (70, 150, 60)]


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
        return b''.join(data[(y * WIDTH + x0) * 3:(y * WIDTH + x0 + w) * 3] for y in range(y0, y0 + h))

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
        self.check(0 <= bar['x'] and bar['x'] + bar['w'] <= WIDTH and 0 <= bar['y'] < HEIGHT,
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
        self.desk.click(WIDTH - 40, HEIGHT - 40)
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

        self.desk.move(WIDTH - 40, HEIGHT - 40)
        self.desk.key('alt+F4')
        self.ends('Alt+F4 on the design album window')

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
        photos = os.path.join(self.desk.work, 'photos')
        os.makedirs(photos, exist_ok=True)
        for n, (r, g, b) in enumerate(PHOTO_COLOURS, 1):
            subprocess.run(['convert', '-size', '1600x1000', 'xc:rgb(%d,%d,%d)' % (r, g, b), '-gravity', 'center',
                            '-pointsize', '240', '-fill', 'white', '-annotate', '0', str(n), '-quality', '92',
                            os.path.join(photos, 'photo%d.jpg' % n)], check=True, timeout=60)
        self.launch('viewer', os.path.join(self.desk.work, 'no-album'), [os.path.join(photos, 'photo1.jpg')])
        self.wait_window(VIEWER, 30, exact=True)
        self.wait_window(CONTROL_BAR, 10, exact=True)
        self.wait_focus(VIEWER, exact=True)
        self.covers_screen(0, 'at the start')

        for keys, n in (('space', 1), ('space', 2), ('BackSpace', 1)):
            self.desk.key(keys)
            shown = wait_until(lambda: self.shows_photo(self.desk.shot(os.path.join(self.rundir, 's.png')), n), 10, 0.5)
            self.shot(keys)
            if not shown:
                # A compositing window manager on a loaded machine (mutter on Xvfb) may keep
                # showing an old frame of the viewer: what the window itself shows then.
                viewer = self.window(VIEWER, exact=True)
                own = os.path.join(self.rundir, 'viewer-window.png')
                subprocess.run(['import', '-window', hex(viewer['id']), own], capture_output=True, timeout=30,
                               env=dict(os.environ, DISPLAY=self.desk.display))
                self.check(self.shows_photo(own, n), '%s did not show photo %d' % (keys, n + 1))
                self.log('%s: the viewer window shows photo %d; the screen still showed an older frame'
                         % (keys, n + 1))

        if self.desk.kind not in ('none', 'weston'):
            # 最小化 on the control bar minimises the program; activated again, the viewer covers the screen
            bar = self.window(CONTROL_BAR, exact=True)
            self.desk.click(bar['x'] + 28, bar['y'] + 12)
            def minimised():
                viewer = self.window(VIEWER, exact=True)
                return not viewer or 'HIDDEN' in viewer['state']
            self.check(wait_until(minimised, 8), '最小化 left the viewer shown')
            viewer_id = int(self.desk.run('xdotool', 'search', '--name', '^' + VIEWER + '$').split()[0])
            self.desk.run('xdotool', 'windowactivate', str(viewer_id))
            self.wait_window(VIEWER, 10, exact=True)
            self.wait_window(CONTROL_BAR, 10, exact=True)
            self.wait_focus(VIEWER, exact=True)
            self.covers_screen(1, 'activated again')
        self.desk.key('Escape')
        self.ends('Escape in the viewer')

    def shows_photo(self, path, n):
        data = self.desk.pixels(path)
        if len(data) < WIDTH * HEIGHT * 3:
            return False
        want = PHOTO_COLOURS[n]
        return all(max(abs(a - b) for a, b in zip(self.desk.colour(path, x, y, data), want)) < 40
                   for x, y in ((20, 10), (WIDTH - 20, 10), (20, HEIGHT // 2)))

    def covers_screen(self, n, when):
        def covering():
            v, b = self.window(VIEWER, exact=True), self.window(CONTROL_BAR, exact=True)
            if not v or not b or 'HIDDEN' in v['state'] or 'HIDDEN' in b['state']:
                return None
            if self.desk.kind != 'none' and 'FULLSCREEN' not in v['state']:
                return None
            return (v['x'], v['y'], v['w'], v['h']) == (0, 0, WIDTH, HEIGHT) and b['level'] > v['level'] and (v, b)
        found = wait_until(covering, 8)
        shot = self.shot('viewer')
        self.check(found, 'the viewer does not cover the screen in the full-screen state %s' % when)
        viewer, bar = found
        # the photo over the whole screen, the panel's strip too
        self.check(wait_until(lambda: self.shows_photo(self.desk.shot(shot), n), 8, 0.5),
                   'the screen does not show the photo all over %s' % when)
        if self.desk.kind == 'weston':
            # weston places a window that floats over another itself
            self.log('control bar: the X server has it at %d,%d' % (bar['x'], bar['y']))
            return
        self.check(abs(bar['x'] - (WIDTH - bar['w']) // 2) <= 1 and bar['y'] == HEIGHT - bar['h'] - 8,
                   'the control bar is at %d,%d, not at the bottom centre %s' % (bar['x'], bar['y'], when))
        drawn = self.desk.mean(shot, (bar['x'] + 60, bar['y'] + 4, bar['w'] - 120, bar['h'] - 8))
        photo = sum(PHOTO_COLOURS[n]) / 3
        self.check(abs(drawn - photo) > 25, 'the control bar is not drawn at its place %s' % when)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('kind')
    parser.add_argument('--program', required=True)
    parser.add_argument('--album', required=True)
    parser.add_argument('--panel', required=True)
    parser.add_argument('--out')
    parser.add_argument('--steps', default='play,design,viewer')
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
        for step in args.steps.split(','):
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
