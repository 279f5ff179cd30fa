#!/usr/bin/python3
"""The published web page, end to end in a real browser: Debian's chromium
headless, driven through chromium-driver by Selenium.

The example quest is published twice (a folder served from 127.0.0.1, and
one file opened from the disk). In each, the walkthrough is played through
the page's own controls and every screen is compared with what
morvane-tty shows for the same commands and seed: the boxes each command
opens, the play window it leaves, the menu and the character window. Then a
game is saved in the page, the page reloaded, the game loaded and played
on; a save downloaded from the page must be the very file morvane-tty
writes at the same point, and a file that morvane-tty saved is loaded into
the page. The page must also pass axe-core with no serious or critical
violation.

Usage: page_test.py --publish PROG --tty PROG --source DIR [--engine DIR]
"""

import argparse
import contextlib
import functools
import http.server
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

SEED = "7"
ARGS = None
COMPASS = ["n", "nw", "w", "sw", "s", "se", "e", "ne"]
# The save game scenario: the dice in the tavern (seeded), then the save
# step, answered with SAVE_NAME.
SAVE_NAME = "web-save"
BEFORE_SAVE = [("new", []), ("n", []), ("do 2", []), ("do 3", [SAVE_NAME])]
AFTER_LOAD = [("s", []), ("w", []), ("do 1", []), ("do 1", [])]


def walkthrough_commands(path):
    """The lines a player types: no comments, expectations or blank lines."""
    commands = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line and not line.startswith("#") and not line.startswith("expect"):
            commands.append(line)
    return commands


# ---- What the terminal shows ------------------------------------------

VIEW_START = "Location: "
BOX = re.compile(r"^(Message|Warning) \[(.*?)\]: (.*)$")


def screens_of(chunk):
    """The boxes and the last play window (or menu) in one command's output."""
    lines = chunk.split("\n")
    boxes = [line for line in lines if BOX.match(line)]
    view = None
    for i, line in enumerate(lines):
        if line.startswith(VIEW_START):
            end = i
            while not lines[end].startswith("Exits:"):
                end += 1
            view = "\n".join(lines[i:end + 1])
        if line == "Main Menu":
            view = "\n".join(lines[i:i + 3])
    quest = [line for line in lines if line.startswith("Quest: ") or line.startswith("Points: ")]
    return {"boxes": boxes, "view": view, "char": quest}


def run_tty(quest_dir, steps, options=()):
    """morvane-tty's screens after each step (a command and the answers its
    boxes take), for the seed. A step that shows no new play window or
    menu leaves the last one on the screen."""
    lines = [line for command, answers in steps for line in [command] + answers]
    result = subprocess.run([ARGS.tty, "--seed", SEED, *options, str(quest_dir), "main.txt"],
                            input=("\n".join(lines) + "\n").encode(), capture_output=True, check=True)
    output = result.stdout.decode("utf-8")
    chunks = []
    rest = output
    for line in lines:
        marker = re.search(r"^(?:menu> |> |.*\(yes/no\)> |Input \[.*?\]: .*> )" + re.escape(line) + "$",
                           rest, re.M)
        if marker is None:
            raise AssertionError("morvane-tty did not take " + line + " in:\n" + output)
        chunks.append(rest[:marker.start()])
        rest = rest[marker.end():]
    chunks.append(rest)
    # The first chunk is the menu at start-up; the screens of each step
    # follow its command and its answers.
    screens = []
    position = 1
    last_view = screens_of(chunks[0])["view"]
    for command, answers in steps:
        shown = screens_of("\n".join(chunks[position:position + 1 + len(answers)]))
        position += 1 + len(answers)
        last_view = shown["view"] or last_view
        shown["view"] = last_view
        screens.append(shown)
    return screens


# ---- What the page shows ----------------------------------------------

def page_view(driver):
    """The play window (or the menu) in the terminal's words."""
    if driver.find_element(By.ID, "play").is_displayed():
        text = driver.execute_script("""
            const t = (id) => document.getElementById(id).textContent;
            const list = (id) => [...document.getElementById(id).options].map((o) => o.textContent);
            const exits = [...document.querySelectorAll('.compass button')]
                .filter((b) => !b.disabled).map((b) => b.getAttribute('aria-label'));
            return {caption: t('caption'), description: t('description'), status: t('status'),
                    actions: list('actions'), inventory: list('inventory'), exits: exits,
                    title: document.title};
        """)
        assert text["title"] == text["caption"], "the page's title follows the location"
        order = ["N", "NW", "W", "SW", "S", "SE", "E", "NE"]
        exits = sorted(text["exits"], key=order.index)
        lines = [VIEW_START + text["caption"]]
        if text["description"]:
            lines += ["  " + line for line in text["description"].split("\n")]
        for heading, entries in (("Actions:", text["actions"]), ("Inventory:", text["inventory"])):
            if entries:
                lines.append(heading)
                lines += ["  %d. %s" % (i + 1, entry) for i, entry in enumerate(entries)]
            else:
                lines.append(heading + " (none)")
        lines.append("Status: " + text["status"])
        lines.append("Exits:" + ("".join(" " + e.lower() for e in exits) if exits else " (none)"))
        return "\n".join(lines)
    if driver.find_element(By.ID, "menu").is_displayed():
        return "\n".join(["Main Menu", "Name: " + driver.find_element(By.ID, "lblName").text,
                          "Author: " + driver.find_element(By.ID, "lblAuthor").text])
    return None


def wait_idle(driver, answers, boxes, proposed=None):
    """Answers the boxes a command opens until the engine is done; the text
    each input box proposed goes into `proposed`. Returns "idle", or
    "storage-box" when the page reports a save it could not keep (left open)."""
    while True:
        state = driver.execute_script("""
            const open = document.querySelector('dialog[open]');
            if (open) return open.id;
            return document.body.hasAttribute('aria-busy') ? 'busy' : 'idle';""")
        if state in ("idle", "storage-box"):
            return state
        if state == "busy":
            time.sleep(0.01)
            continue
        if state == "message-box":
            box = driver.find_element(By.ID, "message-box")
            kind = "Warning" if "warning" in box.get_attribute("class") else "Message"
            title = driver.find_element(By.ID, "message-title").get_property("textContent")
            text = driver.find_element(By.ID, "message-text").get_property("textContent")
            boxes.append("%s [%s]: %s" % (kind, title, text))
            box.find_element(By.CSS_SELECTOR, "button[value=ok]").click()
        elif state == "input-box":
            field = driver.find_element(By.ID, "input-text")
            if proposed is not None:
                proposed.append(field.get_property("value"))
            field.clear()
            field.send_keys(answers.pop(0))
            driver.find_element(By.CSS_SELECTOR, "#input-box button[value=ok]").click()
        elif state == "question-box":
            value = "yes" if answers.pop(0).lower().startswith("y") else "no"
            driver.find_element(By.CSS_SELECTOR, "#question-box button[value=%s]" % value).click()
        else:
            raise AssertionError("an unexpected box is open: " + state)
        time.sleep(0.01)


def choose(driver, list_id, number):
    select = Select(driver.find_element(By.ID, list_id))
    select.select_by_index(number - 1)


def play(driver, command, answers):
    """One typed command as clicks on the page; its screens."""
    words = command.split()
    click = lambda id_: driver.find_element(By.ID, id_).click()
    menu = driver.find_element(By.ID, "menu").is_displayed()
    char = []
    if command == "new":
        click("menu-new")
    elif command == "load":
        click("menu-load")
    elif command == "quit":
        click("menu-quit" if menu else "play-quit")
    elif command in COMPASS:
        driver.find_element(By.CSS_SELECTOR, ".compass button[aria-label=%s]" % command.upper()).click()
    elif words[0] == "do":
        if len(words) > 1:
            choose(driver, "actions", int(words[1]))
        click("play-doit")
    elif words[0] == "look":
        choose(driver, "inventory", int(words[1]))
        click("play-look")
    elif command == "about":
        click("play-about")
    elif command == "undo":
        click("play-undo")
    elif command == "char":
        click("play-char")
        WebDriverWait(driver, 10).until(lambda d: d.find_element(By.ID, "char-box").is_displayed())
        char = ["Quest: " + driver.find_element(By.ID, "lblQuest").get_property("textContent"),
                "Points: " + driver.find_element(By.ID, "lblPoints").get_property("textContent")]
        driver.find_element(By.CSS_SELECTOR, "#char-box button[value=ok]").click()
    else:
        raise AssertionError("no control for " + command)
    boxes = []
    proposed = []
    state = wait_idle(driver, answers, boxes, proposed)
    return {"boxes": boxes, "view": page_view(driver), "char": char, "proposed": proposed,
            "state": state}


class Browser:
    def __init__(self, downloads):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        self.profile = tempfile.mkdtemp(prefix="morvane-chromium-")
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--user-data-dir=" + self.profile, "--window-size=1280,900"):
            options.add_argument(flag)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})

    def open(self, url):
        self.driver.get(url)
        WebDriverWait(self.driver, 60).until(
            lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


@contextlib.contextmanager
def served(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/index.html" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class PageTest:
    """The checks, for one way of opening the page (mixed into a TestCase)."""

    single_file = False

    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="morvane-web-test-"))
        cls.quest = cls.work / "lantern"
        shutil.copytree(pathlib.Path(ARGS.source) / "examples" / "lantern", cls.quest)
        cls.out = cls.work / "page"
        publish = [ARGS.publish, str(cls.quest), "main.txt", "-o", str(cls.out)]
        if cls.single_file:
            publish.append("--single-file")
        if ARGS.engine:
            publish += ["--engine", ARGS.engine]
        subprocess.run(publish, check=True, capture_output=True)
        cls.downloads = cls.work / "downloads"
        cls.downloads.mkdir()
        cls.browser = Browser(str(cls.downloads))
        cls.stack = contextlib.ExitStack()
        if cls.single_file:
            cls.url = (cls.out / "index.html").as_uri()
            assert sorted(p.name for p in cls.out.iterdir()) == ["index.html"]
        else:
            cls.url = cls.stack.enter_context(served(cls.out))
        cls.url += "?seed=" + SEED

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.stack.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.driver = self.browser.driver
        self.browser.open(self.url)
        self.driver.execute_script("localStorage.clear()")
        self.browser.open(self.url)

    def assertSameScreens(self, steps, expected, got):
        self.assertEqual(len(steps), len(got))
        for (command, _), want, have in zip(steps, expected, got):
            self.assertEqual(want["boxes"], have["boxes"], "boxes after " + command)
            self.assertEqual(want["view"], have["view"], "screen after " + command)
            self.assertEqual(want["char"], have["char"], "character window after " + command)

    def play_all(self, steps):
        return [play(self.driver, command, list(answers)) for command, answers in steps]

    def test_walkthrough_plays_as_in_the_terminal(self):
        steps = [(command, []) for command in walkthrough_commands(self.quest / "walkthrough.txt")]
        expected = run_tty(self.quest, steps)
        # The walkthrough ends with Quit in the menu, which ends the
        # terminal's program and closes the page's game.
        self.assertEqual(("quit", []), steps[-1])
        steps = steps[:-1]
        got = self.play_all(steps)
        play(self.driver, "quit", [])
        self.assertTrue(self.driver.find_element(By.ID, "ended").is_displayed())
        self.assertSameScreens(steps, expected, got)
        self.assertTrue(any(s["boxes"] for s in got), "the walkthrough opened no box")
        self.assertTrue(any(s["char"] for s in got), "the walkthrough opened no character window")

    def test_translation_chosen_on_the_page_plays_as_in_the_terminal(self):
        """The language choice of the menu starts the page afresh in the
        Russian translation, whose walkthrough plays as morvane-tty --lang
        plays it; the original comes back the same way. The choice names
        the language in its own words."""
        choice = Select(self.driver.find_element(By.ID, "menu-language"))
        self.assertEqual(["Original", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439"],
                         [option.text for option in choice.options])
        choice.select_by_value("ru")
        WebDriverWait(self.driver, 60).until(
            lambda d: "lang=ru" in d.current_url
            and d.execute_script("return document.body.dataset.ready === 'true'"))
        self.assertEqual("\u041f\u043e\u0441\u043b\u0435\u0434\u043d\u0438\u0439 \u0444\u043e\u043d\u0430\u0440\u044c",
                         self.driver.find_element(By.ID, "lblName").get_property("textContent"))
        walkthrough = self.quest / "translations" / "walkthrough-ru.txt"
        steps = [(command, []) for command in walkthrough_commands(walkthrough)][:-1]
        expected = run_tty(self.quest, steps, ["--lang", "ru"])
        self.assertSameScreens(steps, expected, self.play_all(steps))
        Select(self.driver.find_element(By.ID, "menu-language")).select_by_value("")
        WebDriverWait(self.driver, 60).until(
            lambda d: "lang=" not in d.current_url
            and d.execute_script("return document.body.dataset.ready === 'true'"))
        self.assertEqual("The Last Lantern",
                         self.driver.find_element(By.ID, "lblName").get_property("textContent"))

    def tty_save(self, name):
        """morvane-tty's screens and saved file for the save scenario: the
        steps before the save, the load (its screen is the fifth), then the
        steps after it."""
        steps = BEFORE_SAVE[:-1] + [(BEFORE_SAVE[-1][0], [name]), ("quit", []), ("load", [name])] + AFTER_LOAD
        screens = run_tty(self.quest, steps)
        return screens[:4], screens[5], screens[6:], (self.quest / name).read_bytes()

    def test_saved_game_survives_a_reload_and_matches_the_terminal(self):
        before, loaded_view, after, tty_bytes = self.tty_save("tty-save")
        os.remove(self.quest / "tty-save")
        self.assertSameScreens(BEFORE_SAVE, before, self.play_all(BEFORE_SAVE))
        self.browser.open(self.url)  # the page again, from the start
        loaded = play(self.driver, "load", [SAVE_NAME])
        self.assertEqual([], loaded["boxes"])
        self.assertEqual([SAVE_NAME], loaded["proposed"], "Load Game proposes the newest save")
        self.assertEqual(loaded_view["view"], loaded["view"], "the loaded game")
        self.assertSameScreens(AFTER_LOAD, after, self.play_all(AFTER_LOAD))

        # The save downloaded from the page is the terminal's own file.
        play(self.driver, "quit", [])
        self.driver.find_element(By.ID, "menu-saves").click()
        # The saved game's map is kept beside it, but only saves are offered.
        self.assertIn(SAVE_NAME + ".map", self.driver.execute_script(
            "const key = Object.keys(localStorage).find((k) => k.endsWith(':saves'));"
            "return Object.keys(JSON.parse(localStorage.getItem(key)))"))
        links = self.driver.find_elements(By.CSS_SELECTOR, "#saves-list a")
        self.assertEqual(["Download " + SAVE_NAME], [link.text for link in links])
        self.driver.find_element(By.LINK_TEXT, "Download " + SAVE_NAME).click()
        target = self.downloads / SAVE_NAME
        WebDriverWait(self.driver, 20).until(lambda d: target.exists() and target.stat().st_size > 0)
        self.driver.find_element(By.CSS_SELECTOR, "#saves-box button[value=ok]").click()
        self.assertEqual(tty_bytes, target.read_bytes())
        shutil.copy(target, self.quest / "downloaded")
        in_tty = run_tty(self.quest, [("load", ["downloaded"])])
        self.assertEqual(loaded_view["view"], in_tty[0]["view"], "the downloaded save in morvane-tty")

    def test_refused_save_is_reported_and_downloadable(self):
        name = "refused-save"
        steps = BEFORE_SAVE[:-1] + [(BEFORE_SAVE[-1][0], [name])]
        run_tty(self.quest, steps)
        tty_bytes = (self.quest / name).read_bytes()
        os.remove(self.quest / name)
        # The browser's storage is full.
        self.driver.execute_script("""
            Storage.prototype.setItem = function () {
                throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
            };""")
        got = self.play_all(steps)
        self.assertEqual(["idle"] * 3 + ["storage-box"], [s["state"] for s in got])
        box = self.driver.find_element(By.ID, "storage-box")
        self.assertEqual("alertdialog", box.get_attribute("role"))
        self.assertIn("refused to keep the saved game", box.text)
        links = box.find_elements(By.CSS_SELECTOR, "a")
        self.assertEqual(["Download " + name], [link.text for link in links])
        links[0].click()
        target = self.downloads / name
        WebDriverWait(self.driver, 20).until(lambda d: target.exists() and target.stat().st_size > 0)
        self.assertEqual(tty_bytes, target.read_bytes())
        box.find_element(By.CSS_SELECTOR, "button[value=ok]").click()
        # Reported once: the next command does not ask again.
        self.assertEqual("idle", play(self.driver, "s", [])["state"])

    def test_screen_reader_hears_the_new_location(self):
        play(self.driver, "new", [])
        moved = play(self.driver, "w", [])
        caption = self.driver.find_element(By.ID, "caption").get_property("textContent")
        description = self.driver.find_element(By.ID, "description").get_property("textContent")
        self.assertIn(caption, moved["view"])
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}
        props = lambda node: {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        name = lambda node: node.get("name", {}).get("value", "")

        def live(node):
            while node:
                if props(node).get("live") == "polite":
                    return True
                node = by_id.get(node.get("parentId"))
            return False

        spoken = " ".join(name(node) for node in nodes if live(node) and not node.get("ignored"))
        self.assertIn(caption, spoken)
        self.assertIn(description.split("\n")[0], spoken)
        # The closed exits are read as unavailable, with why.
        buttons = {name(node): node for node in nodes
                   if node.get("role", {}).get("value") == "button" and not node.get("ignored")}
        closed = [b.get_attribute("aria-label") for b in
                  self.driver.find_elements(By.CSS_SELECTOR, ".compass button") if not b.is_enabled()]
        self.assertTrue(closed)
        for exit_name in closed:
            self.assertTrue(props(buttons[exit_name]).get("disabled"), exit_name)
            self.assertEqual("No exit", buttons[exit_name].get("description", {}).get("value"))

    def test_terminal_save_loads_from_a_file(self):
        _, loaded_view, _, _ = self.tty_save("from-terminal")
        upload = self.driver.find_element(By.ID, "menu-load-file")
        upload.send_keys(str(self.quest / "from-terminal"))
        WebDriverWait(self.driver, 10).until(lambda d: d.find_element(By.ID, "play").is_displayed())
        boxes = []
        wait_idle(self.driver, [], boxes)
        self.assertEqual([], boxes)
        self.assertEqual(loaded_view["view"], page_view(self.driver))

    def test_undo_by_key_and_button(self):
        play(self.driver, "new", [])
        start = page_view(self.driver)
        play(self.driver, "w", [])
        moved = page_view(self.driver)
        self.assertNotEqual(start, moved)
        self.driver.find_element(By.TAG_NAME, "body").send_keys("\ue009z")  # Ctrl+Z
        wait_idle(self.driver, [], [])
        self.assertEqual(start, page_view(self.driver))
        play(self.driver, "w", [])
        play(self.driver, "undo", [])
        self.assertEqual(start, page_view(self.driver))

    def test_notes_keep_what_was_typed(self):
        play(self.driver, "new", [])
        typed = "Bram knows the keeper.\nThe key is <b>brass</b> & heavy."
        for answer in ("ok", "cancel"):
            self.driver.find_element(By.ID, "play-notes").click()
            WebDriverWait(self.driver, 10).until(lambda d: d.find_element(By.ID, "notes-box").is_displayed())
            notes = self.driver.find_element(By.ID, "notes-text")
            self.assertEqual("" if answer == "ok" else typed, notes.get_property("value"))
            notes.send_keys(typed if answer == "ok" else " (not kept)")
            self.driver.find_element(By.CSS_SELECTOR, "#notes-box button[value=%s]" % answer).click()
            wait_idle(self.driver, [], [])
        self.driver.find_element(By.ID, "play-notes").click()
        WebDriverWait(self.driver, 10).until(lambda d: d.find_element(By.ID, "notes-box").is_displayed())
        self.assertEqual(typed, self.driver.find_element(By.ID, "notes-text").get_property("value"))

    def test_played_by_keyboard_alone(self):
        expected = run_tty(self.quest, [("new", []), ("do 1", []), ("w", [])])
        keys = lambda *typed: ActionChains(self.driver).send_keys(*typed).perform()
        self.assertEqual("menu-new", self.driver.switch_to.active_element.get_attribute("id"))
        keys(Keys.ENTER)
        wait_idle(self.driver, [], [])
        self.assertEqual(expected[0]["view"], page_view(self.driver))
        self.assertEqual("actions", self.driver.switch_to.active_element.get_attribute("id"))
        keys(Keys.ARROW_DOWN, Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda d: d.find_element(By.ID, "message-box").is_displayed())
        text = self.driver.find_element(By.ID, "message-text").get_property("textContent")
        self.assertEqual(expected[1]["boxes"], ["Message [MORVANE]: " + text])
        keys(Keys.ENTER)  # OK has the focus
        wait_idle(self.driver, [], [])
        self.assertEqual(expected[1]["view"], page_view(self.driver))
        keys(Keys.NUMPAD4)  # the keypad's west
        wait_idle(self.driver, [], [])
        self.assertEqual(expected[2]["view"], page_view(self.driver))

    def test_no_serious_accessibility_violation(self):
        axe = pathlib.Path(ARGS.axe).read_text(encoding="utf-8")
        for command in ("none", "new", "do 1", "char"):
            if command != "none":
                play(self.driver, command, [])
            if command == "char":
                self.driver.find_element(By.ID, "play-char").click()
            self.driver.execute_script(axe)
            result = self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "axe.run(document).then((r) => done(r.violations.map((v) => [v.id, v.impact,"
                " v.nodes.map((n) => n.target.join(' '))])));")
            serious = [v for v in result if v[1] in ("serious", "critical")]
            self.assertEqual([], serious, "after " + command)


class ServedFolder(PageTest, unittest.TestCase):
    single_file = False


class SingleFileFromDisk(PageTest, unittest.TestCase):
    single_file = True


class QuestTextShownAsWritten(unittest.TestCase):
    """A quest in an 8-bit code page shows as letters, and text that looks
    like markup shows as written."""

    def test_code_page_letters_and_markup(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="morvane-web-text-"))
        try:
            main = (pathlib.Path(ARGS.source) / "tests" / "fixtures" / "cp1251" / "main.txt").read_bytes()
            title = "Ворота <b>bold</b> &amp; <img src=x onerror=\"document.title='hacked'\">"
            main = main.replace(b"Title=" + "Ворота".encode("cp1251"), b"Title=" + title.encode("cp1251"))
            (work / "quest").mkdir()
            (work / "quest" / "main.txt").write_bytes(main)
            publish = [ARGS.publish, str(work / "quest"), "main.txt", "-o", str(work / "page"), "--force"]
            if ARGS.engine:
                publish += ["--engine", ARGS.engine]
            subprocess.run(publish, check=True, capture_output=True)
            browser = Browser(str(work))
            try:
                with served(work / "page") as url:
                    browser.open(url)
                    driver = browser.driver
                    self.assertEqual("Старый замок", driver.find_element(By.ID, "lblName").text)
                    self.assertEqual("Иван", driver.find_element(By.ID, "lblAuthor").text)
                    play(driver, "new", [])
                    caption = driver.find_element(By.ID, "caption")
                    self.assertEqual(title, caption.get_property("textContent"))
                    self.assertEqual(0, len(caption.find_elements(By.CSS_SELECTOR, "*")))
                    self.assertEqual(title, driver.title)
                    actions = Select(driver.find_element(By.ID, "actions")).options
                    self.assertEqual(["Постучать", "Открыть дверь"], [a.text for a in actions])
            finally:
                browser.close()
        finally:
            shutil.rmtree(work, ignore_errors=True)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--publish", required=True)
    parser.add_argument("--tty", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--axe", required=True)
    parser.add_argument("--engine")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
