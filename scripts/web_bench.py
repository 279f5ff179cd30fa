#!/usr/bin/python3
"""Figures of the published page: its size (as written and gzip-compressed),
the time from opening it to the main menu, and the time of one compass
command in the page against morvane-tty on the same quest.

Usage: web_bench.py PUBLISH TTY QUEST_DIR MAIN_FILE WALK
  WALK: morvane-tty input ("new", then compass commands), as bench/make_quest
  writes it.
"""

import contextlib
import functools
import gzip
import http.server
import pathlib
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield "http://127.0.0.1:%d/index.html" % server.server_address[1]
    finally:
        server.shutdown()


def sizes(folder):
    files = [p for p in pathlib.Path(folder).rglob("*") if p.is_file()]
    raw = sum(p.stat().st_size for p in files)
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    return raw, packed


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + tempfile.mkdtemp(prefix="morvane-bench-")):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def page_figures(driver, url, moves):
    opening = []
    for _ in range(5):
        driver.get(url)
        WebDriverWait(driver, 120).until(lambda d: d.execute_script("return document.body.dataset.ready"))
        opening.append(float(driver.execute_script("return document.body.dataset.readyMs")))
    driver.find_element(By.ID, "menu-new").click()
    WebDriverWait(driver, 60).until(lambda d: d.find_element(By.ID, "play").is_displayed())
    times = []
    draws = []
    for move in moves:
        driver.find_element(By.CSS_SELECTOR, ".compass button[aria-label=%s]" % move.upper()).click()
        WebDriverWait(driver, 60).until(
            lambda d: d.execute_script("return !document.body.hasAttribute('aria-busy')"))
        times.append(float(driver.execute_script("return document.body.dataset.commandMs")))
        draws.append(float(driver.execute_script("return document.body.dataset.drawMs")))
    return statistics.median(opening), statistics.median(times), statistics.median(draws)


def tty_command_ms(tty, quest, main, moves):
    def run(lines):
        started = time.perf_counter()
        subprocess.run([tty, "--seed", "7", quest, main], input=("\n".join(lines) + "\n").encode(),
                       stdout=subprocess.DEVNULL, check=True)
        return time.perf_counter() - started
    base = min(run(["new"]) for _ in range(3))
    whole = min(run(["new"] + moves) for _ in range(3))
    return (whole - base) / len(moves) * 1000


def main(publish, tty, quest, main_file, walk):
    moves = [line.strip() for line in pathlib.Path(walk).read_text().splitlines()
             if line.strip() in ("n", "ne", "e", "se", "s", "sw", "w", "nw")]
    work = pathlib.Path(tempfile.mkdtemp(prefix="morvane-bench-page-"))
    subprocess.run([publish, quest, main_file, "-o", str(work / "folder")], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([publish, quest, main_file, "-o", str(work / "single"), "--single-file"], check=True,
                   stdout=subprocess.DEVNULL)
    for kind in ("folder", "single"):
        raw, packed = sizes(work / kind)
        print("%-6s published size: %8.0f KiB, %8.0f KiB gzip-compressed" % (kind, raw / 1024, packed / 1024))
    driver = browser()
    try:
        with served(str(work / "folder")) as url:
            opening, command, drawing = page_figures(driver, url + "?seed=7", moves)
    finally:
        driver.quit()
    print("page: %.0f ms from opening to the menu (median of 5)" % opening)
    print("page: %.2f ms per compass command (median of %d), of which %.2f ms drawing the page"
          % (command, len(moves), drawing))
    print("morvane-tty: %.2f ms per compass command (mean of %d)" % (tty_command_ms(tty, quest, main_file, moves),
                                                                     len(moves)))


if __name__ == "__main__":
    main(*sys.argv[1:6])
