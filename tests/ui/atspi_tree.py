#!/usr/bin/env python3
"""The real lirn as a screen reader meets it: on the AT-SPI bus, driven by the keyboard alone.

    atspi_tree.py LIRN LIRN_CHECK BUS_LAUNCHER

Runs itself again under Xvfb and a private D-Bus session, starts the accessibility bus,
then lirn, and reads from the bus what Orca would read: the window, every control, the
check's message box, the entry line's description after a failing check and after a right
one with a note, and the About box. Keys go in through the X server (xdotool), as a user's do.

Exit 77 (a skip) when the session bus or the accessibility bus cannot start; with CI=true
that is a failure. On any failure the AT-SPI tree as read is printed.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
CAPTION = "Lirn - tilsyn av skriveregler"
ENTRY = "2·((x+1))=5"
PLACES = "Tegn 3–4 og 8–9."  # where ENTRY's doubled parentheses stand, as checker/render.cpp words it
HINT = "Fjern det ene parentesparet: skriv (x+1), ikke ((x+1))."  # what R20 tells a student
EXPLANATION = "To parentespar står rundt det samme: ett par er nok."  # R20's message in a student's words
SUGGESTION = "Forslag: 2·(x+1)=5 (Ctrl+.)"  # the window's line for ENTRY's safe mend
# A right entry whose "/" a student may read as division, and what the window notes of it.
NOTED = "x/4=3"
NOTE = "I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4."
# Lirn once more, in Nynorsk: an entry whose mend is only likely, and the window's line for it.
NYNORSK_ENTRY = "2·(x+1=4"
NYNORSK_SUGGESTION = "Forslag: 2·(x+1)=4 – sjekk at det var dette du meinte (Ctrl+.)"
NYNORSK_TAB_ORDER = [
    ("text", "Likning"),
    ("push button", "Tilse skriveregler"),
    ("push button", "pluss"),
    ("push button", "minus"),
    ("push button", "gongeteikn"),
]

# The controls in tab order, Edit1 and then Button1 to Button22: the symbol keys by
# the names ui/Unit1.cpp's kKeypad gives them, the others by their captions.
TAB_ORDER = [
    ("text", "Likning"),
    ("push button", "Tilse skriveregler"),
    ("push button", "pluss"),
    ("push button", "minus"),
    ("push button", "gangetegn"),
    ("push button", "delingstegn"),
    ("push button", "opphøying"),
    ("push button", "omvendt opphøying"),
    ("push button", "likhetstegn"),
    *[("push button", digit) for digit in "123456789"],
    ("push button", "desimaltegn"),
    ("push button", "0"),
    ("push button", "Om"),
    ("push button", "venstreparentes"),
    ("push button", "høyreparentes"),
]
ABOUT_TEXTS = [
    "Lirn - tilsyn av skriveregler. 1. utgave.",
    "© 2026 Lirn-utviklerne",
    "Fri programvare under MIT-lisensen.",
]


class Failure(Exception):
    pass


class BusDown(Exception):
    pass


class InFlux(Exception):
    """The tree changed while it was read: a child that was counted is not there (yet)."""


def in_ci():
    return os.environ.get("CI", "").lower() == "true"


def cannot_start(reason):
    if in_ci():
        print(f"FAIL: {reason} (CI=true: this test may not be skipped there)")
        return 1
    print(f"SKIP: {reason}")
    return SKIP


def have_atspi():
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError) as error:
        print(f"FAIL: no AT-SPI for Python ({error}); tools/setup.sh installs gir1.2-atspi-2.0 and python3-gi")
        return False
    return True


def outer(argv):
    if not have_atspi():
        return 1
    for tool in ("Xvfb", "dbus-run-session", "xdotool"):
        if not shutil.which(tool):
            print(f"FAIL: {tool} is missing; tools/setup.sh installs it")
            return 1
    probe = subprocess.run(["dbus-run-session", "--", "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        return cannot_start(f"the D-Bus session bus cannot start: {probe.stderr.strip()}")
    env = {key: value for key, value in os.environ.items() if key != "QT_QPA_PLATFORM"}
    env["LIRN_ATSPI_INNER"] = "1"
    # An X server of its own, which picks a free display itself: the tests run side by side.
    own_x_server = os.path.join(os.path.dirname(os.path.abspath(__file__)), "own_x_server.sh")
    command = [own_x_server, "1024x300x24",
               "dbus-run-session", "--", sys.executable, os.path.abspath(__file__), *argv]
    return subprocess.run(command, env=env).returncode


def wait_for(what, probe, timeout=20):
    """probe's first true answer. A bus object that goes away while read, or a tree met while a
    window is built or a box closes, counts as no answer."""
    from gi.repository import GLib

    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            answer = probe()
            if answer:
                return answer
            last = None
        except (GLib.Error, InFlux) as error:
            last = error
        if time.monotonic() > deadline:
            raise Failure(f"waited {timeout} s in vain for {what}" + (f", last: {last}" if last else ""))
        time.sleep(0.05)


class Node:
    """One accessible object as read from the bus, and all below it."""

    def __init__(self, accessible):
        from gi.repository import Atspi

        accessible.clear_cache()
        self.role = accessible.get_role_name()
        self.name = accessible.get_name()
        self.description = accessible.get_description()
        self.states = {state.value_nick for state in accessible.get_state_set().get_states()}
        self.text = None
        if "Text" in accessible.get_interfaces():
            self.text = Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))
        self.children = []
        for i in range(accessible.get_child_count()):
            # A child counted but not there when asked for (a box closing, a window still
            # being built) comes back as None.
            child = accessible.get_child_at_index(i)
            if child is None:
                raise InFlux(f"child {i} of {self.role} {self.name!r} was not there as the tree was read")
            self.children.append(Node(child))

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def lines(self, depth=0):
        line = f"{'  ' * depth}{self.role} {json.dumps(self.name, ensure_ascii=False)}"
        if self.text is not None:
            line += f" text={json.dumps(self.text, ensure_ascii=False)}"
        if self.description:
            line += f" description={json.dumps(self.description, ensure_ascii=False)}"
        line += f" [{', '.join(sorted(self.states))}]"
        yield line
        for child in self.children:
            yield from child.lines(depth + 1)

    def __str__(self):
        return "\n".join(self.lines())


def expect(what, want, got):
    if want != got:
        raise Failure(f"{what}: got {got!r}, want {want!r}")


class Session:
    def __init__(self, lirn, launcher):
        self.lirn, self.launcher = lirn, launcher
        self.processes = []
        self.app = None
        self.runtime = tempfile.mkdtemp(prefix="lirn-atspi-")
        self.lirn_log = open(os.path.join(self.runtime, "lirn.log"), "w+")

    def start_bus(self):
        from gi.repository import Atspi, Gio, GLib

        launcher = subprocess.Popen([self.launcher, "--launch-immediately"])
        self.processes.append(launcher)
        session = Gio.bus_get_sync(Gio.BusType.SESSION)

        def address():
            if launcher.poll() is not None:
                raise BusDown(f"{self.launcher} ended with status {launcher.returncode}")
            try:
                reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                          GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
            except GLib.Error:
                return None
            return reply.unpack()[0]

        try:
            wait_for("the accessibility bus", address, timeout=15)
        except Failure as failure:
            raise BusDown(str(failure)) from None
        Atspi.init()
        self.desktop = Atspi.get_desktop(0)
        try:
            wait_for("the AT-SPI registry", lambda: self.desktop.get_child_count() >= 0, timeout=15)
        except Failure as failure:
            raise BusDown(str(failure)) from None

    def start_lirn(self, *arguments):
        """lirn with the arguments, in a locale that names no language Lirn speaks."""
        from gi.repository import Atspi

        env = {key: value for key, value in os.environ.items()
               if key not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
        env.update(LANG="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   XDG_RUNTIME_DIR=self.runtime)
        lirn = subprocess.Popen([self.lirn, *arguments], env=env, stdout=self.lirn_log, stderr=subprocess.STDOUT)
        self.processes.append(lirn)

        def application():
            if lirn.poll() is not None:
                raise Failure(f"lirn ended with status {lirn.returncode}")
            for i in range(self.desktop.get_child_count()):
                app = self.desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == lirn.pid and app.get_child_count() > 0:
                    return app
            return None

        self.app = wait_for("lirn on the bus", application)
        self.app.set_cache_mask(Atspi.Cache.NONE)  # states change under us: read them anew every time
        return lirn

    def stop_lirn(self, lirn):
        lirn.terminate()
        lirn.wait(10)
        self.app = None

    def tree(self):
        """The whole tree as read at one time; outside wait_for it may meet a tree in flux."""
        return Node(self.app)

    def settled_tree(self):
        return wait_for("the tree to hold still while read", self.tree)

    def windows(self):
        return self.tree().children

    def window(self, role, name):
        found = [w for w in self.windows() if w.role == role and w.name == name and "showing" in w.states]
        return found[0] if len(found) == 1 else None

    def wait_focus(self, role, name):
        """The one focused control once it is this one, and its window active."""

        def on_it():
            tree = self.tree()
            # Qt calls the message box's row of buttons focused too, beside its OK.
            focused = [n for n in tree.walk() if "focused" in n.states and n.role not in ("panel", "filler")]
            active = [w for w in tree.children if "active" in w.states]
            if [(n.role, n.name) for n in focused] != [(role, name)] or len(active) != 1:
                return None
            return focused[0], active[0]

        return wait_for(f"the keyboard on {role} {name!r}", on_it)

    def wait_entry(self, text):
        def typed():
            entry = self.entry()
            return entry if entry.text == text else None

        return wait_for(f"the entry line to read {text!r}", typed)

    def entry(self):
        main = self.window("frame", CAPTION)
        entries = [c for c in main.children if c.role == "text"] if main else []
        if len(entries) != 1:
            raise Failure(f"no one entry line in a frame {CAPTION!r}")
        return entries[0]

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.lirn_log.seek(0)
        return self.lirn_log.read()


def checker_message(lirn_check, entry):
    """What lirn-check says of the entry: the message the box must show, not typed out here."""
    answer = subprocess.run([lirn_check, "--format=json", entry], capture_output=True, text=True)
    return json.loads(answer.stdout)["message"]


def check_and_close(session, message):
    """Enter checks; the box, its one text the message, is closed with Enter; the entry line again."""
    session.keys("Return")
    session.wait_focus("push button", "OK")
    box = wait_for("the message box", lambda: session.window("alert", "Feilmelding"))
    expect("texts in the box", [message], [n.name for n in box.walk() if n.role == "label" and n.name])
    session.keys("Return")
    wait_for("the message box to go", lambda: not any(w.role == "alert" for w in session.windows()))
    entry, _ = session.wait_focus("text", "Likning")
    return entry


def run(session, message, verdict):
    # The window and its controls, with the keyboard in the entry line from the start. Lirn
    # is on the bus while its window is still being built: the keyboard in the entry line
    # says it is done.
    entry, _ = session.wait_focus("text", "Likning")
    tree = session.settled_tree()
    print(f"At start:\n{tree}\n")
    expect("application name", "Lirn", tree.name)
    expect("windows", [("frame", CAPTION)], [(w.role, w.name) for w in tree.children])
    controls = tree.children[0].children
    expect("controls (role, name)", sorted(TAB_ORDER), sorted((c.role, c.name) for c in controls))
    expect("entry line description", "", entry.description)

    # Tab goes round every control in order, back to the entry line.
    for role, name in TAB_ORDER[1:] + TAB_ORDER[:1]:
        session.keys("Tab")
        session.wait_focus(role, name)

    # The entry typed, its "·" from the keypad: Tab to the key, Space, and the keyboard is back.
    session.type(ENTRY[0])
    session.wait_entry(ENTRY[0])
    for role, name in TAB_ORDER[1:5]:
        session.keys("Tab")
        session.wait_focus(role, name)
    session.keys("space")
    session.wait_focus("text", "Likning")
    session.type(ENTRY[2:])
    session.wait_entry(ENTRY)

    # Enter checks: the box is an alert captioned "Feilmelding" with the message and OK.
    for close_key in ("Return", "Escape"):
        session.keys("Return")
        session.wait_focus("push button", "OK")
        box = wait_for("the message box", lambda: session.window("alert", "Feilmelding"))
        print(f"The message box, to be closed with {close_key}:\n{box}\n")
        texts = [n.name for n in box.walk() if n.role == "label" and n.name]
        expect("texts in the box", [message], texts)
        expect("buttons in the box", ["OK"], [n.name for n in box.walk() if n.role == "push button"])
        session.keys(close_key)
        wait_for("the message box to go", lambda: not any(w.role == "alert" for w in session.windows()))
        entry, _ = session.wait_focus("text", "Likning")
        expect(f"entry line after {close_key}", ENTRY, entry.text)
        expect(f"entry line description after {close_key}", f"{message} {PLACES} {EXPLANATION} {HINT} {SUGGESTION}",
               entry.description)

    # The verdict says nothing of "/", the description does: it is a power here.
    session.keys("ctrl+a")
    session.type(NOTED)
    session.wait_entry(NOTED)
    entry = check_and_close(session, verdict)
    expect(f"entry line description after {NOTED}", f"{verdict} {NOTE}", entry.description)

    # Shift+Tab to "Om", Space: a dialog "Om" with its three texts, the keyboard on "Lukk".
    for role, name in reversed(TAB_ORDER[-3:]):
        session.keys("shift+Tab")
        session.wait_focus(role, name)
    session.keys("space")
    session.wait_focus("push button", "Lukk")
    about = wait_for("the About box", lambda: session.window("dialog", "Om"))
    print(f"The About box:\n{about}\n")
    expect("texts in the About box", ABOUT_TEXTS, [n.name for n in about.walk() if n.role == "label"])
    expect("buttons in the About box", ["Lukk"], [n.name for n in about.walk() if n.role == "push button"])
    session.keys("space")
    wait_for("the About box to go", lambda: not any(w.name == "Om" for w in session.windows()))
    session.wait_focus("text", "Likning")
    print(f"At the end:\n{session.settled_tree()}")


def run_nynorsk(session, message):
    # The keypad's "·" has its Nynorsk name on the way to it.
    session.wait_focus("text", "Likning")
    session.type(NYNORSK_ENTRY[0])
    session.wait_entry(NYNORSK_ENTRY[0])
    for role, name in NYNORSK_TAB_ORDER[1:]:
        session.keys("Tab")
        session.wait_focus(role, name)
    session.keys("space")
    session.wait_focus("text", "Likning")
    session.type(NYNORSK_ENTRY[2:])
    session.wait_entry(NYNORSK_ENTRY)

    # The box as in Bokmål; the description the message, the help and the suggestion in Nynorsk.
    entry = check_and_close(session, message)
    # The checker's words between them are its own tests' to check.
    if not entry.description.startswith(f"{message} ") or not entry.description.endswith(f" {NYNORSK_SUGGESTION}"):
        raise Failure(f"entry line description in Nynorsk: got {entry.description!r}, want {message!r} first "
                      f"and {NYNORSK_SUGGESTION!r} last")
    print(f"In Nynorsk:\n{session.settled_tree()}")


def inner(argv):
    if not have_atspi():
        return 1
    lirn, lirn_check, launcher = argv
    message = checker_message(lirn_check, ENTRY)
    verdict = checker_message(lirn_check, NOTED)
    nynorsk_message = checker_message(lirn_check, NYNORSK_ENTRY)
    session = Session(lirn, launcher)
    status = 0
    try:
        session.start_bus()
        lirn = session.start_lirn()
        run(session, message, verdict)
        session.stop_lirn(lirn)
        session.start_lirn("--lang=nn")
        run_nynorsk(session, nynorsk_message)
        print("\nOK: read from the bus as above")
    except BusDown as down:
        status = cannot_start(f"the AT-SPI bus cannot start: {down}")
    except Exception as failure:  # every fault, Failure or not, gets the tree printed
        print(f"\nFAIL: {failure}")
        if session.app is not None:
            try:
                print(f"The AT-SPI tree as read now:\n{session.tree()}")
            except Exception as error:
                print(f"(the tree could not be read: {error})")
        status = 1
    finally:
        log = session.stop()
        shutil.rmtree(session.runtime, ignore_errors=True)
    if status == 1 and log.strip():
        print(f"lirn's output:\n{log}")
    return status


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) != 3:
        sys.exit(__doc__)
    sys.exit(inner(args) if os.environ.get("LIRN_ATSPI_INNER") else outer(args))
