#!/usr/bin/python3
"""The demo wizard as a screen reader meets it on the accessibility bus: find
the program and its window by name, list the controls, press buttons through
their actions, hear the focus move into the next page, type into the edit
through the Text interface and see Next become enabled.

Usage: walk_demo.py PROGRAM (with DISPLAY and the session bus set)."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Vexmora Wizards Demo"
events = []


def heard(event):
    events.append(event)


def pump(until, what, seconds=20):
    """Runs the event loop until until() holds; fails naming what was awaited."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        result = until()
        if result:
            return result
        time.sleep(0.02)
    sys.exit(f"FAIL: never {what}")


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def find(node, role, name):
    """The first descendant with this role and name (depth first)."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == role and child.name == name:
            return child
        found = find(child, role, name)
        if found:
            return found
    return None


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name == APP:
            return child
    return None


def window(name):
    application = app()
    if not application:
        return None
    for i in range(application.childCount):
        child = application.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def listing(node, depth=0):
    lines = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        marks = sorted(states(child) & {"focused", "enabled", "checked", "is default", "modal", "editable"})
        lines.append(f"{'  ' * depth}{child.getRoleName()} {child.name!r} {' '.join(marks)}")
        lines += listing(child, depth + 1)
    return lines


def press(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        sys.exit(f"FAIL: {node.getRoleName()} {node.name!r} has no action {action} (only {names})")
    actions.doAction(names.index(action))


def expect(condition, message):
    if not condition:
        sys.exit(f"FAIL: {message}")


def ancestors(node):
    names = []
    while node is not None:
        names.append((node.getRoleName(), node.name))
        node = node.parent
    return names


def main():
    pyatspi.Registry.registerEventListener(heard, "object:state-changed", "object:property-change:accessible-name",
                                           "object:text-changed", "object:children-changed")
    program = subprocess.Popen([sys.argv[1], "--display", "x11"])
    try:
        walk(program)
    finally:
        if program.poll() is None:
            program.kill()
        program.wait()


def walk(program):
    main_form = pump(lambda: window(APP), f"saw the application {APP!r} with its window")
    expect(main_form.getRoleName() == "frame", f"the main form is a {main_form.getRoleName()}, not a frame")
    print("\n".join(listing(main_form)))
    start = find(main_form, "push button", "Start Wizard")
    expect(start and {"focused", "is default", "enabled", "focusable"} <= states(start),
           "Start Wizard is not a focused default button")

    press(start, "click")
    step = "Wizard: - Demo wizard - Step 1"
    wizard = pump(lambda: window(step), f"saw the wizard {step!r}")
    expect(wizard.getRoleName() == "dialog" and "modal" in states(wizard), "the wizard is no modal dialog")
    print("\n".join(listing(wizard)))
    expect(find(wizard, "panel", "Demo wizard - Step 1"), "the first page is no panel named by its title")
    next_button = find(wizard, "push button", "Next >")
    expect(next_button is not None, "no Next > button")
    extents = next_button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    expect(extents.width > 0 and extents.height > 0, f"Next > has no extents: {extents}")

    def focus_event():
        for event in events:
            if event.type == "object:state-changed:focused" and event.detail1 == 1:
                return event.source
        return None

    # The wizard opened with the focus on Next: that is heard first.
    pump(lambda: focus_event() == next_button, "heard the focus go to Next > as the wizard opened")
    events.clear()
    press(next_button, "click")
    focus_in_page = focus_event

    focused = pump(focus_in_page, "heard the focus move after Next")
    path = ancestors(focused)
    print("focus:", path)
    expect(("panel", "Demo wizard - Step 2") in path, f"the focus did not move into the page Step 2: {path}")
    expect(focused.getRoleName() == "text", f"the focus went to a {focused.getRoleName()}, not the edit")
    expect("enabled" not in states(next_button), "Next is enabled before 123 is typed")

    text = focused.queryText()
    editable = focused.queryEditableText()
    editable.deleteText(0, text.characterCount)
    editable.insertText(0, "123", 3)
    pump(lambda: text.getText(0, -1) == "123", "saw the edit hold 123")
    pump(lambda: "enabled" in states(next_button), "saw Next become enabled")
    expect(any(e.type.startswith("object:text-changed:insert") and e.source == focused for e in events),
           "no text-changed event for the edit")
    expect(any(e.type == "object:state-changed:enabled" and e.detail1 == 1 and e.source == next_button
               for e in events), "no state-changed:enabled event for Next")

    press(next_button, "click")
    pump(lambda: window("Wizard: - Demo wizard - Finish"), "saw the finish page")
    print("The demo wizard was walked through the accessibility bus.")
    wizard = window("Wizard: - Demo wizard - Finish")
    press(find(wizard, "push button", "Cancel"), "click")
    pump(lambda: window("Wizard: - Demo wizard - Finish") is None, "saw the wizard close")
    press(find(main_form, "push button", "Close"), "click")
    pump(lambda: program.poll() is not None, "saw the program end")
    expect(program.returncode == 0, f"the program ended with {program.returncode}")


if __name__ == "__main__":
    main()
