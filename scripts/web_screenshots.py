#!/usr/bin/python3
"""Screenshots of a published page for the manual: the menu and the play
window at 360 and 1280 pixels wide, in the light and the dark scheme.

Usage: web_screenshots.py PAGE_DIR OUT_DIR   (PAGE_DIR from morvane-publish)
"""

import pathlib
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait


def main(page_dir, out_dir):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--hide-scrollbars", "--user-data-dir=" + tempfile.mkdtemp(prefix="morvane-shots-")):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    out = pathlib.Path(out_dir)
    url = (pathlib.Path(page_dir).resolve() / "index.html").as_uri() + "?seed=7"
    try:
        for scheme in ("light", "dark"):
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                   {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
            for width, height in ((360, 780), (1280, 800)):
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": 1,
                                        "mobile": width < 500})
                driver.get(url)
                WebDriverWait(driver, 60).until(
                    lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
                driver.save_screenshot(str(out / ("web-menu-%d-%s.png" % (width, scheme))))
                driver.find_element(By.ID, "menu-new").click()
                time.sleep(0.3)
                driver.find_element(By.CSS_SELECTOR, ".compass button[aria-label=W]").click()
                time.sleep(0.3)
                Select(driver.find_element(By.ID, "actions")).select_by_index(0)
                driver.find_element(By.ID, "play-doit").click()
                time.sleep(0.3)
                driver.save_screenshot(str(out / ("web-message-%d-%s.png" % (width, scheme))))
                driver.find_element(By.CSS_SELECTOR, "#message-box button").click()
                time.sleep(0.3)
                driver.save_screenshot(str(out / ("web-play-%d-%s.png" % (width, scheme))))
    finally:
        driver.quit()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
