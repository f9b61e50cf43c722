#!/usr/bin/env python3
"""Measures what README's set-up commands cost, to refresh its first-run table.

  tools/first-run.py [--keep] [DIR]   as root: a bare Debian 12 made with debootstrap in DIR
                                      (build-chroot/ in the checkout), deleted after unless --keep
  tools/first-run.py --here           ./test.sh in this checkout as it is, phase by phase
  tools/first-run.py --plan           apt's figures for a bare Debian 12 without making one
                                      (needs debootstrap and this machine's package lists)

In the root it checks what run.sh and test.sh ask of a user with neither root nor sudo,
runs them as root, first run and again with nothing changed, then test.sh as that user in
a fresh copy, and prints the table and the raw figures. The phases are timed, and apt's
figures read, from the lines tools/setup.sh's lirn_phase writes to the file LIRN_PHASES
names, never from what the scripts print.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

CHECKOUT = os.path.realpath(os.path.join(os.path.dirname(__file__), '..'))
MARK = '.lirn-first-run'  # only a root this script made is ever removed
PHASES = '/tmp/lirn-phases'  # inside the root
APT_COMMAND = 'apt-get update && apt-get install -y --no-install-recommends '
SOURCES = """Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
"""
failures = []


def fail(text):
    failures.append(text)
    print(f'FAILED: {text}', file=sys.stderr)


def sh(*args, **kw):
    return subprocess.run(args, check=True, **kw)


def duration(s):
    if s is None:
        return '?'
    if s >= 60:
        return f'{int((s + 0.5) // 60)} min {int(s + 0.5) % 60} s'
    return f'{s:.0f} s' if s >= 10 else f'{s:.1f} s'


UNITS = {'B': 1, 'kB': 1e3, 'MB': 1e6, 'GB': 1e9, 'TB': 1e12}


def size_bytes(size):
    number, unit = size.split()
    return float(number.replace(',', '')) * UNITS[unit]


def mb(total):
    return f'{total / 1e6:,.0f} MB' if total >= 1e7 else f'{total / 1e6:.1f} MB'


def megabytes(sizes):
    """apt's sizes ("177 MB", "45.1 kB"), summed, in apt's own MB (10^6 bytes)."""
    sizes = [s for s in sizes if s]
    return mb(sum(size_bytes(s) for s in sizes)) if sizes else '?'


def packages(setup, *arrays):
    """The packages of those arrays of that tools/setup.sh."""
    return subprocess.run(['bash', '-c', 'source "$1" && shift && for a; do declare -n v=$a; echo "${v[*]}"; done', '_', setup,
                           *arrays], capture_output=True, text=True, check=True).stdout.split()


def plan():
    """apt's own plan for run.sh and then test.sh on a bare Debian 12, made without one: apt
    plans against a dpkg status that holds debootstrap's minbase packages alone, their
    stanzas from this machine's status or, where it lacks one, from the package lists."""
    work = tempfile.mkdtemp()
    try:
        debs = subprocess.run(['debootstrap', '--print-debs', '--variant=minbase', 'bookworm', f'{work}/root',
                               'http://deb.debian.org/debian'], capture_output=True, text=True, check=True).stdout.split()
        installed = {}
        for stanza in open('/var/lib/dpkg/status').read().split('\n\n'):
            fields = dict(line.split(': ', 1) for line in stanza.splitlines() if ': ' in line and not line[0].isspace())
            if fields.get('Status') == 'install ok installed':
                installed[fields['Package']] = stanza.strip()
        with open(f'{work}/status', 'w') as status:
            for name in debs:
                stanza = installed.get(name) or subprocess.run(
                    ['apt-cache', 'show', '--no-all-versions', name], capture_output=True, text=True,
                    check=True).stdout.strip().replace('\n', '\nStatus: install ok installed\n', 1)
                status.write(stanza + '\n\n')
        os.makedirs(f'{work}/archives/partial')
        apt = ['apt-get', '-o', f'Dir::State::status={work}/status', '-o', f'Dir::State::extended_states={work}/ext',
               '-o', f'Dir::Cache::archives={work}/archives', '--print-uris', 'install', '--no-install-recommends']
        setup = os.path.join(CHECKOUT, 'tools/setup.sh')
        run_packages = packages(setup, 'LIRN_RUN_PACKAGES')
        test_packages = packages(setup, 'LIRN_TEST_PACKAGES', 'LIRN_WEB_PACKAGES', 'LIRN_ENGINE_PACKAGES') + ['nodejs', 'npm']
        plans = []
        for names in (run_packages, run_packages + test_packages):
            said = subprocess.run(apt + names, capture_output=True, text=True, env=dict(os.environ, LC_ALL='C')).stdout
            read = subprocess.run(['bash', '-c', 'source "$1" && lirn_apt_plan', '_', setup], input=said,
                                  capture_output=True, text=True, check=True).stdout.rstrip('\n').split('\t')
            plans.append((int(read[0]), size_bytes(read[1]), size_bytes(read[2])))
        (count1, get1, disk1), (count2, get2, disk2) = plans
        print(f'./run.sh: {len(run_packages)} named, {count1} new packages, {mb(get1)} to download, {mb(disk1)} on disk')
        print(f'then ./test.sh: {len(test_packages)} more named, {count2 - count1} new packages, '
              f'{mb(get2 - get1)} to download, {mb(disk2 - disk1)} on disk')
        print(f'(apt planning against the {len(debs)} packages of debootstrap --variant=minbase bookworm; '
              'MB = 10^6 bytes, as apt counts)')
    finally:
        shutil.rmtree(work)
    return 0


class Phases:
    """What lirn_phase wrote: (seconds since the start, name, fields)."""

    def __init__(self, path, t0):
        self.events = []
        if os.path.exists(path):
            with open(path) as f:
                for line in f:
                    stamp, name, *fields = line.rstrip('\n').split('\t')
                    self.events.append((float(stamp) - t0, name, fields))

    def at(self, name):
        return next((t for t, n, _ in self.events if n == name), None)

    def span(self, start, end):
        a, b = self.at(start) if start else 0.0, self.at(end)
        return None if a is None or b is None else b - a

    def apt(self):
        rows = [fields for _, n, fields in self.events if n == 'apt']
        return {'named': sum(int(r[0]) for r in rows), 'with': sum(int(r[1] or 0) for r in rows),
                'get': megabytes(r[2] for r in rows), 'disk': megabytes(r[3] for r in rows), 'rows': rows}


def run(command, phases_host, phases_env, window=False, label='', env=None):
    """Runs command, showing its output with the seconds since it started. With window, the
    run ends 3 s after run.sh's last phase, "window": its exec of build/ui/lirn, which must
    still be running then. Returns (exit status, Phases, seconds it took)."""
    if os.path.exists(phases_host):
        os.remove(phases_host)
    t0 = time.time()
    proc = subprocess.Popen(command(phases_env), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, errors='replace', start_new_session=True, env=env)
    print(f'--- {label}:')

    def show():
        for line in proc.stdout:
            print(f'  [{time.time() - t0:6.1f}] {line}', end='', flush=True)
    reader = threading.Thread(target=show)
    reader.start()
    alive = None
    deadline = t0 + 7200  # only against a hang
    if window:
        while proc.poll() is None and Phases(phases_host, t0).at('window') is None and time.time() < deadline:
            time.sleep(0.1)
        if proc.poll() is None:
            time.sleep(3)
            alive = proc.poll() is None
            os.killpg(proc.pid, signal.SIGTERM)
    try:
        status = proc.wait(timeout=max(deadline - time.time(), 1))
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        status = proc.wait()
        fail(f'{label}: still running after two hours; stopped it')
    took = time.time() - t0
    reader.join()
    phases = Phases(phases_host, t0)
    if window:
        up = phases.at('window')
        if up is None or not alive:
            fail(f'{label}: build/ui/lirn did not start, or did not stay up for 3 s (status {status})')
        else:
            print(f'  build/ui/lirn started after {up:.1f} s and was running 3 s later; stopped it')
    return status, phases, took


def test_phases(p):
    """test.sh's phases as lirn_phase marks them: the setup checks and installs, the build,
    the tests, each native then web."""
    return {'install': (p.span(None, 'build'), p.span('web-install', 'web-build')),
            'build': (p.span('build', 'native-tests'), p.span('web-build', 'web-tests')),
            'tests': (p.span('native-tests', 'web-install'), p.span('web-tests', 'end'))}


def both(pair):
    return None if None in pair else sum(pair)


def here():
    phases = os.path.join(tempfile.mkdtemp(), 'phases')
    status, p, took = run(lambda _: ['./test.sh'], phases, None, label=f'./test.sh in {CHECKOUT}',
                          env=dict(os.environ, LIRN_PHASES=phases))
    shutil.rmtree(os.path.dirname(phases))
    names = ['build', 'native-tests', 'web-install', 'web-build', 'web-tests', 'end']
    print(f'\n./test.sh: status {status}, {took:.1f} s in all')
    start = 0.0
    for what, end in zip(['setup checks', 'build', 'native ctest', 'web setup checks', 'tools/web.sh',
                          'web ctest'], names):
        t = p.at(end)
        print(f'  {what:18} {"?" if t is None else f"{t - start:6.1f} s"}')
        start = t if t is not None else start
    return status


def in_root(root, keep):
    logs = tempfile.mkdtemp()
    head = subprocess.run(['git', '-C', CHECKOUT, 'rev-parse', 'HEAD'], capture_output=True, text=True).stdout.strip()
    print(f'Measuring the first run of {CHECKOUT} at {head[:12]} on {os.cpu_count()} cores '
          f'(load {" ".join(open("/proc/loadavg").read().split()[:3])})')

    def mounts():
        return sorted((line.split()[1] for line in open('/proc/self/mounts')
                       if line.split()[1].startswith(root + '/')), reverse=True)

    def stop_leftovers():
        pids = [int(p) for p in os.listdir('/proc') if p.isdigit()
                and os.path.realpath(f'/proc/{p}/root') == root and int(p) != os.getpid()]
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in pids:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            time.sleep(2 if pids else 0)

    def remove_root():
        stop_leftovers()
        for m in mounts():
            if subprocess.run(['umount', m]).returncode:
                sh('umount', '-l', m)
        if mounts():
            sys.exit(f'tools/first-run.py: still mounted under {root}, not removing it')
        sh('rm', '-rf', '--one-file-system', root)

    if os.path.exists(root):
        if not os.path.exists(os.path.join(root, MARK)):
            sys.exit(f'tools/first-run.py: {root} exists and was not made by this script; remove it or name another')
        remove_root()
    if not shutil.which('debootstrap'):
        print('Installing debootstrap on this machine')
        sh('apt-get', 'update', '-qq')
        sh('apt-get', 'install', '-y', '-qq', '--no-install-recommends', 'debootstrap', stdout=subprocess.DEVNULL)
    os.makedirs(root)
    open(os.path.join(root, MARK), 'w').close()
    try:
        t = time.time()
        log = os.path.join(logs, 'debootstrap.log')
        with open(log, 'w') as out:
            if subprocess.run(['debootstrap', '--variant=minbase', 'bookworm', root, 'http://deb.debian.org/debian'],
                              stdout=out, stderr=out).returncode:
                sys.stderr.writelines(open(log).readlines()[-40:])
                sys.exit('tools/first-run.py: debootstrap failed (its log ends above)')
        print(f'debootstrap --variant=minbase bookworm: {duration(time.time() - t)}')
        # apt, Qt and the tests want /proc; Chromium /dev/shm and /sys; dpkg and the tests terminals.
        sh('mount', '-t', 'proc', 'proc', f'{root}/proc')
        sh('mount', '-t', 'sysfs', '-o', 'ro', 'sysfs', f'{root}/sys')
        sh('mount', '-t', 'devpts', '-o', 'newinstance,ptmxmode=0666,mode=620,gid=5', 'devpts', f'{root}/dev/pts')
        sh('mount', '-t', 'tmpfs', '-o', 'mode=1777', 'tmpfs', f'{root}/dev/shm')
        shutil.copy('/etc/resolv.conf', f'{root}/etc/resolv.conf')
        if os.path.exists(f'{root}/etc/apt/sources.list'):
            os.remove(f'{root}/etc/apt/sources.list')
        with open(f'{root}/etc/apt/sources.list.d/debian.sources', 'w') as f:
            f.write(SOURCES)  # the suites an installed Debian 12 has, not only debootstrap's one
        # No services started by package scripts: nothing would stop them.
        with open(f'{root}/usr/sbin/policy-rc.d', 'w') as f:
            f.write('#!/bin/sh\nexit 101\n')
        os.chmod(f'{root}/usr/sbin/policy-rc.d', 0o755)
        extra = []
        ca = os.environ.get('NODE_EXTRA_CA_CERTS')
        if ca and os.path.isfile(ca):  # behind a TLS-inspecting proxy, for npm in the root
            shutil.copy(ca, f'{root}/etc/first-run-node-ca.crt')
            extra = ['NODE_EXTRA_CA_CERTS=/etc/first-run-node-ca.crt']
        sh('chroot', root, 'useradd', '--create-home', '--shell', '/bin/bash', 'u')
        uid, gid = (int(subprocess.run(['chroot', root, 'id', flag, 'u'], capture_output=True, text=True).stdout)
                    for flag in ('-u', '-g'))

        def copy(name):  # the committed tree as /home/u/NAME, owned by u
            archive = subprocess.Popen(['git', '-C', CHECKOUT, 'archive', f'--prefix={name}/', 'HEAD'],
                                       stdout=subprocess.PIPE)
            sh('tar', '-x', '-C', f'{root}/home/u', stdin=archive.stdout)
            archive.wait()
            sh('chown', '-R', f'{uid}:{gid}', f'{root}/home/u/{name}')
        copy('lirn')

        def as_who(user, directory, script):
            def command(phases):
                who = ([f'--userspec={uid}:{gid}', f'--groups={gid}'] if user else [])
                home = '/home/u' if user else '/root'
                return ['chroot', *who, root, 'env', '-i', f'HOME={home}', f'USER={"u" if user else "root"}',
                        'PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin', 'LANG=C.UTF-8',
                        *extra, *([f'LIRN_PHASES={phases}'] if phases else []), 'bash', '-c',
                        f'cd {directory} && exec {script}']
            return command
        host_phases = root + PHASES

        setup = f'{root}/home/u/lirn/tools/setup.sh'
        run_packages = packages(setup, 'LIRN_RUN_PACKAGES')
        test_packages = run_packages + packages(setup, 'LIRN_TEST_PACKAGES', 'LIRN_WEB_PACKAGES', 'LIRN_ENGINE_PACKAGES')
        if subprocess.run(['chroot', root, 'sh', '-c', 'command -v node && command -v npm'],
                          capture_output=True).returncode:
            test_packages += ['nodejs', 'npm']

        print('\n== As u, with nothing installed')
        asked = {}
        for script, expected in (('./run.sh', run_packages), ('./test.sh', test_packages)):
            out = subprocess.run(as_who(True, '/home/u/lirn', script)(None), capture_output=True, text=True)
            text = out.stdout + out.stderr
            print(f'--- {script} as u, exit status {out.returncode}:')
            print(''.join(f'  | {line}\n' for line in text.splitlines()), end='')
            commands = [line.strip() for line in text.splitlines() if APT_COMMAND in line]
            asked[script] = commands[0] if commands else ''
            lacking = [p for p in expected if p not in asked[script][len(APT_COMMAND):].split()]
            if out.returncode != 1 or not re.search(r'^Missing: ', text, re.M) or len(commands) != 1 or lacking:
                fail(f'{script} as u: status {out.returncode}, {len(commands)} apt-get commands, lacking {lacking}')

        def size(path):
            path = f'{root}/home/u/lirn/{path}'
            return subprocess.run(['du', '-sh', path], capture_output=True, text=True).stdout.split()[0] \
                if os.path.isdir(path) else '?'
        print('\n== ./run.sh as root, first run')
        _, run1, _ = run(as_who(False, '/home/u/lirn', './run.sh -platform offscreen'), host_phases, PHASES,
                         window=True, label='./run.sh -platform offscreen as root')
        stop_leftovers()
        build_after_run = size('build')
        print('\n== ./test.sh as root, first run after run.sh')
        status, test1, test1_took = run(as_who(False, '/home/u/lirn', './test.sh'), host_phases, PHASES,
                                        label='./test.sh as root')
        stop_leftovers()
        ended = test1.events and test1.events[-1][1] == 'end' and test1.events[-1][2] == ['0']
        if status or not ended:
            fail(f'./test.sh as root: status {status}, not every test passed')
        sizes = {d: size(d) for d in ('build', 'build-web', 'web/node_modules')}
        print('\n== Again with nothing changed')
        _, run2, _ = run(as_who(False, '/home/u/lirn', './run.sh -platform offscreen'), host_phases, PHASES,
                         window=True, label='./run.sh -platform offscreen as root, again')
        stop_leftovers()
        status2, test2, test2_took = run(as_who(False, '/home/u/lirn', './test.sh'), host_phases, PHASES,
                                         label='./test.sh as root, again')
        stop_leftovers()
        print('\n== As u once everything is installed, in a fresh copy (/home/u/lirn-user)')
        copy('lirn-user')
        status3, user, user_took = run(as_who(True, '/home/u/lirn-user', './test.sh'), host_phases, PHASES,
                                       label='./test.sh as u')
        stop_leftovers()
        if status3 or user.apt()['rows']:
            fail(f'./test.sh as u in a fresh copy: status {status3}, installs {user.apt()["rows"]}')

        a1, a2 = run1.apt(), test1.apt()
        t = test_phases(test1)
        print('\n== Figures\n')
        print('| command | packages installed | download | disk | time | build/ |')
        print('|---|---|---|---|---|---|')
        print(f'| `./run.sh` | {a1["named"]} named, {a1["with"]} with their dependencies | {a1["get"]} | {a1["disk"]} | '
              f'{duration(run1.at("build"))} to install, {duration(run1.span("build", "window"))} to build | '
              f'{build_after_run} |')
        print(f'| then `./test.sh` | {a2["named"]} more named, {a2["with"]} with dependencies | {a2["get"]} | '
              f'{a2["disk"]} | {duration(both(t["install"]))} to install, {duration(both(t["build"]))} to build, '
              f'{duration(both(t["tests"]))} of tests | {sizes["build"]} |')
        print("\nDownload and disk are apt's own figures, summed (MB = 10^6 bytes).")
        for name, apt in (('./run.sh', a1), ('then ./test.sh', a2)):
            for row in apt['rows']:
                print(f'{name}: apt: {row[0]} named, {row[1]} new packages, {row[2]} to download, {row[3]} on disk')
        print('  sizes: ' + '  '.join(f'{d} {s}' for d, s in sizes.items()))
        print(f"  test.sh's phases: install {duration(t['install'][0])} native + {duration(t['install'][1])} web; "
              f"build {duration(t['build'][0])} native + {duration(t['build'][1])} web (em++, npm ci); "
              f"tests {duration(t['tests'][0])} native + {duration(t['tests'][1])} web; all {duration(test1_took)}")
        t2 = test_phases(test2)
        print(f'Unchanged: ./run.sh {duration(run2.at("window"))} before the window starts; ./test.sh '
              f'{duration(test2_took)} (tests {duration(t2["tests"][0])} native + {duration(t2["tests"][1])} web), '
              f'status {status2}')
        print(f'As u in a fresh copy after installation: ./test.sh status {status3}, {duration(user_took)}')
        print(f'Asked of u with nothing installed:\n  ./run.sh:  {asked["./run.sh"]}\n  ./test.sh: {asked["./test.sh"]}')
        print(f'Machine: {os.cpu_count()} cores, load now {" ".join(open("/proc/loadavg").read().split()[:3])}')
    finally:
        stop_leftovers()
        for m in mounts():
            subprocess.run(['umount', '-l', m])
        if keep:
            print(f'Kept the root in {root} (nothing is mounted in it now).')
        else:
            remove_root()
            print(f'Removed the root {root}.')
        shutil.rmtree(logs)
    if failures:
        print('\nFailed:\n' + ''.join(f'  {f}\n' for f in failures), end='')
    return 1 if failures else 0


def main(args):
    if '-h' in args or '--help' in args:
        print(__doc__.strip())
        return 0
    if args == ['--here']:
        os.chdir(CHECKOUT)
        return here()
    if args == ['--plan']:
        return plan()
    keep = '--keep' in args
    rest = [a for a in args if a != '--keep']
    if len(rest) > 1 or any(a.startswith('-') for a in rest):
        print('usage: tools/first-run.py [--keep] [DIR] | --here | --plan', file=sys.stderr)
        return 2
    if os.getuid() != 0:
        print('tools/first-run.py: run it as root (it makes a root with debootstrap and mounts into it)',
              file=sys.stderr)
        return 1
    os.environ['LC_ALL'] = 'C'
    root = os.path.realpath(rest[0] if rest else os.path.join(CHECKOUT, 'build-chroot'))
    if root == '/':
        return 2
    return in_root(root, keep)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
