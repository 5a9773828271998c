#!/usr/bin/python3
"""Tarvel as a screen reader meets it: through the accessibility bus (AT-SPI).

Run inside a private D-Bus session:

    dbus-run-session -- python3 screen_reader_on_bus.py PATH/TO/tarvel

Starts an X server of its own (Xvfb, on a display that the server picks, so
that tests running side by side never meet), the accessibility bus and its
registry, turns the screen reader flag
on (as a reader does), starts the program on the xcb platform with settings
of its own, types "100000" in Saisie, then presses F6 and F7, chooses the
second VAT rate with the arrow keys, and makes the amount too large (the
error's box closed with Enter); it listens as a reader does to the focus and
to the description changes. Checks that Saisie's description holds the
result of the page shown after each step, its figures with a decimal comma;
that each announcement is one description change carrying its text; that the
radio item taking the focus carries the new VAT; that "aucun résultat" comes
once the error's box is closed; that every result panel has a description,
and that no tab bar lists a button that never shows. Prints what a reader
following the focus is told, in order.

Exits 77 (skipped) only when the accessibility bus cannot start here; any
other trouble fails.
"""

import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
PAUSE_S = 0.5  # the program's pause before it announces
# Generous: the machine may be busy with builds and other tests, and the
# program may run under AddressSanitizer. Every wait ends as soon as what it
# waits for has happened.
PATIENCE_S = 90
FIGURE = re.compile(r"^\s*-?\d+\.\d\d$")  # a panel's name: the figure as the window shows it

EXPECTED_AFTER = {
    "typing": "Droit proportionnel : 888,00 francs hors taxe",
    "F6": "Emoluments : 3178,00 francs hors taxe",
    "F7": "Calculs de TVA : taxe 182,93 francs, total 1070,93 francs toutes taxes comprises",
}
SECOND_VAT_RATE = "Calculs de TVA : taxe 48,84 francs, total 936,84 francs toutes taxes comprises"
NO_RESULT = "Calculs de TVA : aucun résultat"
TYPING_PAUSED = re.compile(r"^Droit proportionnel : \d+,\d\d francs hors taxe$")
RESULT_PANELS = 32  # Panel1..10, Res1, Panel15..32, Res2, Panel12, Panel13


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIPPED)


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
except (ImportError, ValueError) as error:
    fail("the AT-SPI client library for Python is missing (%s): run scripts/install-deps.sh" % error)


def start_x_server():
    """Starts Xvfb on a display it picks itself (-displayfd: no race with
    another X server starting at the same time) and returns it once the
    server accepts connections."""
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        fail("Xvfb is missing: run scripts/install-deps.sh")
    read_end, write_end = os.pipe()
    server = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    end = time.monotonic() + PATIENCE_S
    while not number.endswith(b"\n") and time.monotonic() < end:
        ready, _, _ = select.select([read_end], [], [], 1)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        server.kill()
        server.wait()
        fail("Xvfb did not start (status %s)" % server.poll())
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return server


def start_accessibility_bus():
    """Starts the accessibility bus (through its service on the session bus,
    told which display to serve) and tells the desktop that a screen reader
    runs, as a reader does."""
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        skip("no D-Bus session bus (run under dbus-run-session)")
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"DISPLAY": os.environ["DISPLAY"]},)),
                      None, Gio.DBusCallFlags.NONE, PATIENCE_S * 1000, None)
    try:
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, PATIENCE_S * 1000, None)
    except GLib.Error as error:
        skip("the accessibility bus cannot start: %s" % error.message)
    if not address.unpack()[0]:
        skip("the accessibility bus gave no address")
    for flag in ("IsEnabled", "ScreenReaderEnabled"):
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", flag, GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, PATIENCE_S * 1000, None)


class Reader:
    """Listens as a screen reader does, and keeps what it would present:
    the focus, with the focused object's name and description, and the
    description changes of the focused object (a reader ignores those of
    other objects, and text or name changes of objects without the focus).
    It also keeps every description change, of any object, with the text it
    carries (None for an event without its text)."""

    def __init__(self):
        self.said = []          # what a reader following the focus is told, in order
        self.descriptions = []  # (object, text or None): every description change
        self.others = {}        # events on objects without the focus, by kind
        self.focus = None
        self._listeners = []
        for kind, handler in (("object:state-changed:focused", self._focused),
                              ("object:property-change:accessible-description", self._description),
                              ("object:property-change:accessible-name", self._other),
                              ("object:text-changed", self._other)):
            listener = Atspi.EventListener.new(handler)
            listener.register(kind)
            self._listeners.append(listener)

    def _focused(self, event):
        if event.detail1 != 1:
            return
        self.focus = event.source
        try:
            self.said.append("focus: %s (%s) -- %s" % (name_of(event.source), event.source.get_role_name(),
                                                       event.source.get_description() or ""))
        except GLib.Error:  # an object gone since (a box's button)
            self.said.append("focus: %s (gone)" % name_of(event.source))

    def _description(self, event):
        text = event.any_data if isinstance(event.any_data, str) else None
        self.descriptions.append((event.source, text))
        if self.focus is None or not same_object(event.source, self.focus):
            self._other(event)
        elif text is not None:
            self.said.append("description: %s" % text)
        else:
            # An event that carries a reference to the object instead of the
            # text (Qt 6.4's own): a reader that presents the data it is sent
            # presents that reference.
            self.others["description change without its text"] = \
                self.others.get("description change without its text", 0) + 1

    def announced(self):
        """The descriptions of the focused object that a reader presented."""
        return [line[len("description: "):] for line in self.said if line.startswith("description: ")]

    def descriptions_of(self, accessible):
        """The texts of every description change of `accessible`, in order."""
        return [text for source, text in self.descriptions if same_object(source, accessible)]

    def _other(self, event):
        if self.focus is not None and same_object(event.source, self.focus):
            return
        kind = ":".join(event.type.split(":")[1:3])
        self.others[kind] = self.others.get(kind, 0) + 1


def name_of(accessible):
    try:
        return accessible.get_name()
    except GLib.Error:
        return "?"


def same_object(a, b):
    # The client library keeps one object for each object of the program.
    return a == b


def run_events(seconds):
    """Lets the listeners receive what the program sends for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(what, condition, seconds=PATIENCE_S):
    """Waits for `condition`; `what` names it in the failure (a function
    gives its text at the moment of failing)."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        run_events(0.1)
    fail("timed out waiting for " + (what() if callable(what) else what))


def find_application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and name_of(application) == name:
            return application
    return None


def descendants(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=PATIENCE_S)


def main():
    if len(sys.argv) != 2:
        fail("usage: screen_reader_on_bus.py PATH/TO/tarvel")
    program = sys.argv[1]
    if shutil.which("xdotool") is None:
        fail("xdotool is missing: run scripts/install-deps.sh")

    x_server = start_x_server()
    try:
        start_accessibility_bus()
        Atspi.init()
        reader = Reader()
        with tempfile.TemporaryDirectory() as home:
            environment = dict(os.environ, QT_QPA_PLATFORM="xcb", HOME=home, XDG_CONFIG_HOME=home,
                               XDG_RUNTIME_DIR=home, LANG="fr_FR.UTF-8")
            tarvel = subprocess.Popen([program], env=environment)
            try:
                check_program(reader, tarvel)
            finally:
                stop(tarvel)
    finally:
        stop(x_server)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=PATIENCE_S)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def focus_window(title_pattern):
    windows = wait_for("the window " + title_pattern, lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", title_pattern], capture_output=True, text=True).stdout.split())
    xdotool("windowfocus", "--sync", windows[0])


def check_program(reader, tarvel):
    application = wait_for("Tarvel on the accessibility bus", lambda: find_application("Tarvel"))
    focus_window("^Tarvel")
    wait_for("the focus in Saisie", lambda: reader.focus is not None and name_of(reader.focus) == "Somme :")
    saisie = reader.focus

    steps = []
    for step, keys in (("typing", ("type", "--delay", "60", "100000")), ("F6", ("key", "F6")), ("F7", ("key", "F7"))):
        xdotool(*keys)
        wait_for("the announcement after " + step, lambda: reader.announced()[-1:] == [EXPECTED_AFTER[step]])
        run_events(PAUSE_S * 2)  # anything said late, or twice
        steps.append((step, saisie.get_description()))

    # The second VAT rate chosen with the arrow keys: the item taking the
    # focus carries the new VAT.
    items = [a for a in descendants(application) if a.get_role() == Atspi.Role.RADIO_BUTTON
             and name_of(a).strip().endswith("%")]
    faults = []
    if len(items) != 5:
        faults.append("%d VAT rate items on the bus, not 5" % len(items))
    else:
        items[0].grab_focus()
        wait_for("the focus on the first VAT rate", lambda: reader.focus is not None
                 and same_object(reader.focus, items[0]))
        xdotool("key", "Down")
        wait_for("the second VAT rate's result", lambda: reader.focus is not None
                 and same_object(reader.focus, items[1]) and items[1].get_description() == SECOND_VAT_RATE)
        run_events(PAUSE_S * 2)
        if reader.descriptions_of(items[1]) != [SECOND_VAT_RATE]:
            faults.append("the second VAT rate's description changes were %r" % reader.descriptions_of(items[1]))
        saisie.grab_focus()
        wait_for("the focus back in Saisie", lambda: same_object(reader.focus, saisie))
        run_events(PAUSE_S * 2)

    # An amount too large (1e39, typed over the amount; no figures on the way
    # large enough for the fee notice): once its box is closed, Saisie says at
    # once that there is no result, though no window manager gives the window
    # the focus back.
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "60", "1e39")
    focus_window("^Calcul de Droit proportionnel")
    xdotool("key", "Return")
    wait_for("the box's closing", lambda: not subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Calcul de Droit proportionnel"],
        capture_output=True, text=True).stdout.split())
    wait_for(lambda: "no result in Saisie (it says %r; its changes %r)"
             % (saisie.get_description(), reader.descriptions_of(saisie)),
             lambda: saisie.get_description() == NO_RESULT, seconds=PAUSE_S * 4)
    run_events(PAUSE_S * 2)

    print("What a reader following the focus is told, in order:")
    for line in reader.said:
        print("  " + line)
    print("Saisie's description changes: %r" % reader.descriptions_of(saisie))
    print("Not presented by a reader (on objects without the focus, or without text): %s"
          % ", ".join("%d %s" % (n, kind) for kind, n in sorted(reader.others.items())))

    for step, description in steps:
        if description != EXPECTED_AFTER[step]:
            faults.append("after %s, Saisie's description is %r, not %r" % (step, description, EXPECTED_AFTER[step]))
    announced = reader.announced()
    # A typist who pauses hears the result so far: only a busy machine
    # holding a key back for the pause could make that happen here.
    while len(announced) > 3 and TYPING_PAUSED.match(announced[0]):
        print("NOTE: the typing paused long enough to announce %r" % announced.pop(0))
    if announced[:3] != [EXPECTED_AFTER[step] for step in ("typing", "F6", "F7")]:
        faults.append("the description changes of Saisie were %r" % announced)
    # One event per announcement, with its text: none without it, none twice.
    changes = reader.descriptions_of(saisie)
    if None in changes:
        faults.append("%d description changes of Saisie without their text" % changes.count(None))
    repeated = [a for a, b in zip(changes, changes[1:]) if a == b]
    if repeated:
        faults.append("description changes of Saisie sent twice: %r" % repeated)
    if NO_RESULT not in changes:
        faults.append("no description change of Saisie said %r" % NO_RESULT)

    panels = [a for a in descendants(application)
              if a.get_role() == Atspi.Role.LABEL and FIGURE.match(name_of(a) or "")]
    if len(panels) != RESULT_PANELS:
        faults.append("%d result panels on the bus, not %d" % (len(panels), RESULT_PANELS))
    bare = [name_of(p) for p in panels if not p.get_description()]
    if bare:
        faults.append("%d result panels without a description: %r" % (len(bare), bare))
    never_shown = [name_of(a) for a in descendants(application)
                   if name_of(a) in ("Scroll Left", "Scroll Right", "Défiler vers la gauche", "Défiler vers la droite")]
    if never_shown:
        faults.append("buttons that never show are in the tree: %r" % never_shown)

    if tarvel.poll() is not None:
        faults.append("the program ended early, with status %d" % tarvel.returncode)
    if faults:
        fail("; ".join(faults))
    print("PASS: Saisie's description followed the result, one event with its text each; the VAT rate item "
          "carried the new VAT; no result at once after the error's box; %d result panels, each with a description"
          % len(panels))


if __name__ == "__main__":
    main()
