#!/usr/bin/env python3
"""design_cycle_memory.py OUT PROGRAM ALBUM CYCLES [--wm] [--heaptrack] [--display N] [--pause S]

Memory kept by the designer per command, measured on the real program by real X
input (xdotool) under a private Xvfb: each cycle is 窗体设置 -> 主窗体 ->
窗体可移动 -> 确定, then 操作 -> 撤消上次操作 and 操作 -> 恢复上次操作, three
commands that each save sys.dat. The album is copied to OUT/album and opened in the designer.
Writes the program's RSS after every cycle to OUT/rss.tsv and ends with the
growth per command (a least-squares slope) after the first tenth of the run
and over its last third. --wm runs it under openbox; --heaptrack under
heaptrack (OUT/heaptrack.*); MALLOC_ARENA_MAX and the like pass through.
For example:
  bench/design_cycle_memory.py /tmp/cycle build/tessaly build/sample-album 430
"""
import os, sys, time, shutil, subprocess, threading, re, signal

args = sys.argv[1:]
wm = '--wm' in args; ht = '--heaptrack' in args
disp = 160
pause = 0.0
if '--display' in args: disp = int(args[args.index('--display') + 1])
if '--pause' in args: pause = float(args[args.index('--pause') + 1])
pos = [a for i, a in enumerate(args) if not a.startswith('--') and (i == 0 or args[i - 1] not in ('--display', '--pause'))]
out, program, source, cycles = pos[0], os.path.abspath(pos[1]), pos[2], int(pos[3])
os.makedirs(out, exist_ok=True)
album = os.path.join(out, 'album')
shutil.rmtree(album, ignore_errors=True)
shutil.copytree(source, album, symlinks=True)
sysdat = os.path.join(album, 'sys.dat')
# The copy opens in the designer.
with open(sysdat, 'rb') as f: project = f.read()
with open(sysdat, 'wb') as f: f.write(re.sub(rb'(?m)^(\[sys\]\r?\n)keep=true', rb'\1keep=false', project))
logf = open(os.path.join(out, 'drive.log'), 'a')
def log(*a):
    s = time.strftime('%H:%M:%S ') + ' '.join(str(x) for x in a)
    print(s, file=logf, flush=True)

xvfb = subprocess.Popen(['Xvfb', ':%d' % disp, '-screen', '0', '1280x1024x24', '-dpi', '96', '-nolisten', 'tcp'],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
xenv = dict(os.environ, DISPLAY=':%d' % disp)
for _ in range(50):
    if os.path.exists('/tmp/.X11-unix/X%d' % disp): break
    time.sleep(0.1)
wmp = None
if wm:
    wmp = subprocess.Popen(['openbox'], env=dict(xenv, HOME=out), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(1)
env = dict(xenv, QT_QPA_PLATFORM='xcb', TESSALY_ALBUM=album, XDG_CONFIG_HOME=os.path.join(out, 'config'),
           XDG_DATA_HOME=os.path.join(out, 'data'))
env.pop('DBUS_SESSION_BUS_ADDRESS', None)
cmd = [program]
if ht: cmd = ['heaptrack', '-o', os.path.join(out, 'heaptrack'), program]
plog = open(os.path.join(out, 'program.log'), 'wb')
prog = subprocess.Popen(cmd, env=env, stdout=plog, stderr=subprocess.STDOUT, cwd=out, start_new_session=True)
stop = threading.Event()

def x(*a):
    return subprocess.run(['xdotool', *a], env=xenv, capture_output=True, text=True).stdout

def windows():
    rows = {}
    for wid in x('search', '--onlyvisible', '--name', '.').split():
        name = x('getwindowname', wid).strip()
        g = x('getwindowgeometry', wid)
        m = re.search(r'Position: (-?\d+),(-?\d+).*?Geometry: (\d+)x(\d+)', g, re.S)
        if m: rows[wid] = (name, int(m.group(1)), int(m.group(2)), int(m.group(3)), int(m.group(4)))
    return rows

def focuser():
    seen = set()
    while not stop.is_set():
        for wid in x('search', '--onlyvisible', '--name', '.').split():
            if wid not in seen:
                seen.add(wid); x('windowfocus', wid)
        stop.wait(0.3)

def pid_of():
    if not ht: return prog.pid
    # the program under heaptrack: a child of the heaptrack shell
    for _ in range(100):
        r = subprocess.run(['pgrep', '-s', str(prog.pid), '-x', 'tessaly'], capture_output=True, text=True).stdout.split()
        if r: return int(r[0])
        time.sleep(0.2)
    return None

def rss(pid):
    try:
        for l in open('/proc/%d/status' % pid):
            if l.startswith('VmRSS:'): return int(l.split()[1])
    except OSError: return -1

def sid():
    try:
        st = os.stat(sysdat); return (st.st_ino, st.st_mtime_ns, st.st_size)
    except OSError: return None

def click(px, py):
    x('mousemove', str(px), str(py), 'sleep', '0.08', 'click', '1')

def find(rows, pat):
    return [(w, r) for w, r in rows.items() if re.search(pat, r[0])]

def wait_for(pred, timeout=10, step=0.1):
    t = time.time()
    while time.time() - t < timeout:
        v = pred()
        if v: return v
        time.sleep(step)
    return None

pid = None
try:
    if not wm: threading.Thread(target=focuser, daemon=True).start()
    pid = pid_of()
    bar = wait_for(lambda: find(windows(), '^Quillmere'), timeout=120, step=0.5)
    if not bar: log('no designer'); sys.exit(1)
    time.sleep(3)
    tsv = open(os.path.join(out, 'rss.tsv'), 'a')
    print('cycle\tseconds\trss_kb\tfailures', file=tsv, flush=True)
    t0 = time.time(); failures = 0
    print('0\t0\t%d\t0' % rss(pid), file=tsv, flush=True)
    for n in range(1, cycles + 1):
        if prog.poll() is not None: log('program ended rc', prog.returncode); break
        rows = windows()
        b = find(rows, '^Quillmere')
        if not b:
            log('cycle', n, 'no bar', rows); failures += 1; x('key', 'Escape'); time.sleep(1); continue
        _, (nm, bx, by, bw, bh) = b[0]
        # 1. 窗体设置 -> 主窗体 -> 窗体可移动 -> 确定
        s0 = sid()
        click(bx + 195, by + 10); time.sleep(0.35)
        click(bx + 222, by + 76)
        dlg = wait_for(lambda: find(windows(), '^窗体设置$'), timeout=10, step=0.15)
        if not dlg:
            log('cycle', n, 'no dialog'); failures += 1; x('key', 'Escape'); time.sleep(1); continue
        _, (nm, dx, dy, dw, dh) = dlg[0]
        time.sleep(0.3)
        click(dx + 31, dy + 315); time.sleep(0.2)
        click(dx + 312, dy + 446)
        if not wait_for(lambda: sid() != s0 and not find(windows(), '^窗体设置$'), timeout=10):
            log('cycle', n, 'settings: no save or dialog stays'); failures += 1
        time.sleep(0.3 + pause)
        # 2. 撤消
        s0 = sid()
        click(bx + 52, by + 10); time.sleep(0.35)
        click(bx + 110, by + 33)
        if not wait_for(lambda: sid() != s0, timeout=10): log('cycle', n, 'undo: no save'); failures += 1
        time.sleep(0.3 + pause)
        # 3. 恢复
        s0 = sid()
        click(bx + 52, by + 10); time.sleep(0.35)
        click(bx + 110, by + 54)
        if not wait_for(lambda: sid() != s0, timeout=10): log('cycle', n, 'redo: no save'); failures += 1
        time.sleep(0.3 + pause)
        print('%d\t%.1f\t%d\t%d' % (n, time.time() - t0, rss(pid), failures), file=tsv, flush=True)
finally:
    stop.set()
    log('ending')
    try:
        if ht and pid: os.kill(pid, signal.SIGTERM)
        else: os.killpg(prog.pid, signal.SIGTERM)
    except OSError: pass
    try: prog.wait(timeout=120)
    except subprocess.TimeoutExpired:
        os.killpg(prog.pid, signal.SIGKILL); prog.wait()
    if wmp:
        os.killpg(wmp.pid, signal.SIGTERM); wmp.wait()
    xvfb.terminate(); xvfb.wait()


def summary(path):
    rows = []
    for line in open(path).read().split('\n')[1:]:
        if line.strip():
            c, s, r, f = line.split('\t')
            rows.append((int(c), float(s), int(r), int(f)))
    if len(rows) < 10: return
    def slope(part):
        xs = [p[0] for p in part]; ys = [p[2] for p in part]
        mx = sum(xs) / len(xs); my = sum(ys) / len(ys)
        return sum((a - mx) * (b - my) for a, b in zip(xs, ys)) / sum((a - mx) ** 2 for a in xs)
    n = len(rows)
    print('%d cycles, %d failed steps; RSS %d kB at the start, %d kB at the end' % (
        rows[-1][0], rows[-1][3], rows[0][2], rows[-1][2]))
    print('kept per command: %.2f kB after the first tenth, %.2f kB over the last third' % (
        slope(rows[n // 10:]) / 3, slope(rows[2 * n // 3:]) / 3))

summary(os.path.join(out, 'rss.tsv'))
