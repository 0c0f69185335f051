#!/usr/bin/python3
"""Figures of the page in headless Chromium, each with its goal: the file's
size, the load to ready, a keystroke on a 99-character expression, Next's
handling at 10^3, 10^5 and 10^6 characters, and a paste of 10,000, 100,000
and 1,000,000 characters to the result on the next frame,
a file of 1,000,000 expressions against the native program's wall time, and
a --steps run of 200,000 expressions (about 1 GB of report) saved and held
byte for byte against the program's. Figures only: nothing fails on a slow
machine.

Usage: page_bench.py --page PAGE --program PROGRAM --generator GENERATE_INFIX
"""
import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

import page_driver  # noqa: E402


# Clicks the button named, 11 times a frame apart, and gives the time each
# click took to its handling's end and the page laid out, and the words of
# the step then shown.
STEP_HANDLING = """
const done = arguments[arguments.length - 1];
const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
(async () => {
  const times = [];
  await frame();
  for (let click = 0; click < 11; ++click) {
    const start = performance.now();
    document.getElementById(arguments[0]).click();
    void document.body.offsetHeight;
    times.push(performance.now() - start);
    await frame();
  }
  done([times, document.getElementById('position').textContent]);
})();"""


def verdict(met):
    return "met" if met else "NOT met"


def main():
    parser = page_driver.arguments(argparse.ArgumentParser())
    parser.add_argument("--generator", required=True)
    page_driver.ARGS, rest = page_driver.readarguments(parser)
    if rest:
        parser.error("unrecognised arguments: %s" % " ".join(rest))
    args = page_driver.ARGS
    scratch = tempfile.mkdtemp(prefix="postfix-page-bench-")
    try:
        size = os.path.getsize(args.page)
        print("- page, size: %d bytes; goal at most 300000: %s" % (size, verdict(size <= 300000)))

        driver = page_driver.startbrowser(os.path.join(scratch, "profile"))
        try:
            loads = []
            for _ in range(5):
                driver.get("file://" + os.path.abspath(args.page))
                WebDriverWait(driver, 20, poll_frequency=0.01).until(
                    lambda d: d.find_element(By.TAG_NAME, "html").get_attribute("data-ready") == "true"
                )
                loads.append(driver.execute_script("return performance.getEntriesByName('postfix-ready')[0].startTime"))
            load = statistics.median(loads)
            print("- page, load to ready (median of 5): %.0f ms; goal at most 300: %s" % (load, verdict(load <= 300)))

            # The result shows at once, as the figures measure it.
            page_driver.releasetryfirst(driver)
            expression = ("a+b*(c-d)^e/" * 9)[:98]
            keystrokes = [
                driver.execute_async_script(
                    """
                const done = arguments[arguments.length - 1];
                const box = document.getElementById('expression');
                box.value = arguments[0];
                box.dispatchEvent(new Event('input'));
                requestAnimationFrame(() => {
                  // The work between the key and the frame: the engine's
                  // conversion, the page's update and its layout.
                  const start = performance.now();
                  box.value = arguments[0] + 'f';
                  box.dispatchEvent(new Event('input'));
                  void document.body.offsetHeight;
                  const spent = performance.now() - start;
                  requestAnimationFrame(() => done([spent, document.getElementById('result').textContent]));
                });""",
                    expression,
                )
                for _ in range(21)
            ]
            keystroke = statistics.median(time for time, _ in keystrokes)
            shown = all(result.startswith("Invalid") or "+" in result for _, result in keystrokes)
            print(
                "- page, a keystroke on a 99-character expression, to its result laid out for the next frame "
                "(median of 21): %.1f ms%s; goal at most 5: %s"
                % (keystroke, "" if shown else " (NO RESULT SHOWN)", verdict(keystroke <= 5 and shown))
            )

            # Next's handling, from the click to the page laid out, at a step
            # half-way through expressions of three sizes, opened from a link
            # as the page opens (trying first), the median of 11.
            for length in (1000, 100000, 1000000):
                expression = ("a+b*(c-d)^e/" * (length // 12 + 1))[: length - 1] + "f"
                page_driver.openpage(
                    driver, "#e=%s&step=%d&try=1" % (urllib.parse.quote(expression, safe=""), length // 2)
                )
                handled, place = driver.execute_async_script(STEP_HANDLING, "next")
                handling = statistics.median(handled)
                # Trying first, the position tells no count before the end.
                reached = place.startswith("Step %d, " % (length // 2 + 11))
                print(
                    "- page, Next at the middle step of a %d-character expression, its handling to the page laid "
                    "out (median of 11): %.1f ms%s; goal at most 16: %s"
                    % (
                        length,
                        handling,
                        "" if reached else " (THE STEP WAS NOT REACHED)",
                        verdict(handling <= 16 and reached),
                    )
                )
            page_driver.openpage(driver)
            page_driver.releasetryfirst(driver)

            for length, goal in ((10000, 50), (100000, 250), (1000000, 500)):
                pastes = [
                    driver.execute_async_script(
                        """
                    const done = arguments[arguments.length - 1];
                    const box = document.getElementById('expression');
                    box.value = 'a';
                    box.dispatchEvent(new Event('input'));
                    requestAnimationFrame(() => {
                      const start = performance.now();
                      box.value = arguments[0];
                      box.dispatchEvent(new Event('input'));
                      requestAnimationFrame(() => done([performance.now() - start,
                        document.getElementById('result').textContent.length]));
                    });""",
                        ("a+b*(c-d)^e/" * (length // 12 + 1))[: length - 1] + "f",
                    )
                    for _ in range(5)
                ]
                paste = statistics.median(time for time, _ in pastes)
                shown = all(size > 0 for _, size in pastes)
                print(
                    "- page, a paste of %d characters, to its result, mark and table on the next frame "
                    "(median of 5): %.0f ms%s; goal at most %d: %s"
                    % (length, paste, "" if shown else " (NO RESULT SHOWN)", goal, verdict(paste <= goal and shown))
                )

            folder = os.path.join(scratch, "million")
            os.makedirs(folder)
            path = os.path.join(folder, "infix.txt")
            with open(path, "wb") as file:
                subprocess.run([args.generator, "1000000", "20261223"], stdout=file, check=True)
            started = time.perf_counter()
            subprocess.run([os.path.abspath(args.program)], cwd=folder, stdout=subprocess.DEVNULL, check=True)
            native = time.perf_counter() - started
            started = time.perf_counter()
            page_driver.choosefile(driver, path)
            page_driver.waitforexit(driver, 300, poll=0.01)
            driven = time.perf_counter() - started
            # Where the page's time went, as the page measures it from the
            # file chosen to the exit and the report shown, each stage beside
            # the native program's whole time.
            stages = WebDriverWait(driver, 60, poll_frequency=0.05).until(
                lambda d: d.execute_script("return window.postfixPage.runstages()")
            )
            page = stages["whole"] / 1000
            print(
                "- page, a file of 1000000 expressions (%d bytes), the first run after the page opens, from the "
                "file chosen to its exit and report shown: %.2f s against %.2f s natively, %.2f times (%.2f s as "
                "the driver sees it, its own round trips counted); goal at most 1.5: %s"
                % (os.path.getsize(path), page, native, page / native, driven, verdict(page <= 1.5 * native))
            )
            named = (
                ("start", "the worker's wait for its engine"),
                ("read", "reading the file"),
                ("engine", "the engine's own run"),
                ("handed", "the parts handed to the page"),
                ("assembly", "the report's assembly"),
                ("shown", "the exit and first lines shown"),
            )
            rest = stages["whole"] - sum(stages[key] for key, _ in named)
            print(
                "- page, that run by stage, in seconds and against the native %.2f s: %s; the messages between, "
                "%.2f s (%.2f)"
                % (
                    native,
                    "; ".join(
                        "%s %.2f s (%.2f)" % (words, stages[key] / 1000, stages[key] / 1000 / native)
                        for key, words in named
                    ),
                    rest / 1000,
                    rest / 1000 / native,
                )
            )
            os.remove(path)

            # A --steps report of about 1 GB, saved by the page to a folder
            # and held against the program's.
            folder = os.path.join(scratch, "large")
            downloads = os.path.join(scratch, "downloads")
            os.makedirs(folder)
            os.makedirs(downloads)
            textbook = [
                expression + "+(v-w)"
                for expression in (
                    "((a+b)*(c-d)/e)^f^(g-h*i)+j*(k-l)/(m+n)^o-p*q+(r-s)/t",
                    "a+b*c-d/e^f^g*(h-i)+(j*k-l)/(m+n*o)^(p-q)-r*s+t/u-v",
                    "(a-b)^(c+d)*e/f-(g+h)*(i-j)^k/l+m*(n-o)^p^q-(r+s)/t*u",
                    "a*(b+c*(d-e^f)/g)-h^i^j+(k-l*m)/(n+o)-p*(q-r)/s^t+u",
                )
            ]
            path = os.path.join(folder, "infix.txt")
            with open(path, "w") as file:
                file.write("200000\n" + "".join(textbook[index % 4] + "\n" for index in range(200000)))
            expected = hashlib.sha256()
            size = 0
            started = time.perf_counter()
            with subprocess.Popen(
                [os.path.abspath(args.program), "--steps"], cwd=folder, stdout=subprocess.PIPE
            ) as program:
                for block in iter(lambda: program.stdout.read(1 << 20), b""):
                    expected.update(block)
                    size += len(block)
            native = time.perf_counter() - started
            driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
            started = time.perf_counter()
            page_driver.choosefile(driver, path, steps=True)
            exit_code = page_driver.waitforexit(driver, 600, poll=0.05)
            page = time.perf_counter() - started
            driver.find_element(By.ID, "save").click()
            saved = os.path.join(downloads, "report.txt")
            WebDriverWait(driver, 600, poll_frequency=0.2).until(
                lambda d: os.path.exists(saved)
                and os.path.getsize(saved) == size
                and not any(name.endswith(".crdownload") for name in os.listdir(downloads))
            )
            digest = hashlib.sha256()
            with open(saved, "rb") as file:
                for block in iter(lambda: file.read(1 << 20), b""):
                    digest.update(block)
            same = digest.digest() == expected.digest()
            print(
                "- page, a --steps run of 200000 expressions of about %d characters (%d bytes of report): "
                "exit %s after %.1f s against %.1f s natively; the saved report is %s; goal the same bytes: %s"
                % (
                    len(textbook[0]),
                    size,
                    exit_code,
                    page,
                    native,
                    "byte for byte the program's" if same else "NOT the program's",
                    verdict(same),
                )
            )
        finally:
            driver.quit()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
