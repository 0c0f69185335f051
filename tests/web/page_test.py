#!/usr/bin/python3
"""The page in headless Chromium, driven by Selenium from its file:// URL.

What it shows is held against the program and the data interface, run
natively: the result and the place at fault after each key typed, the step
rows of a table of expressions, and the run of every end-to-end fixture
file (and of each again as UTF-16), report, message and exit code; the
keyboard steps the table; a file of a million lines shows its progress
while the box goes on answering; nothing is written to the console and
nothing is requested.

Usage: page_test.py --page PAGE --program PROGRAM --steps-json HELPER --fixtures DIR [--chromium PATH]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ARGS = None


def startbrowser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = ARGS.chromium
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        # Chromium refuses to start as root inside its sandbox.
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(options=options, service=Service(executable_path=ARGS.chromedriver))


def nativesteps(expressions):
    lines = subprocess.run([ARGS.steps_json, *expressions], check=True, capture_output=True).stdout
    return [json.loads(line) for line in lines.decode("utf-8").splitlines()]


def decoded(data):
    return data.decode("utf-8", errors="replace")


def utf16(text, big_endian):
    return (b"\xfe\xff" + text.encode("utf-16-be")) if big_endian else (b"\xff\xfe" + text.encode("utf-16-le"))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="postfix-page-test-")
        cls.driver = startbrowser(os.path.join(cls.scratch, "profile"))
        cls.driver.get("file://" + os.path.abspath(ARGS.page))
        WebDriverWait(cls.driver, 20).until(
            lambda driver: driver.find_element(By.TAG_NAME, "html").get_attribute("data-ready") == "true")

    @classmethod
    def tearDownClass(cls):
        logs = cls.driver.get_log("browser")
        requests = cls.driver.execute_script("return performance.getEntriesByType('resource').length")
        cls.driver.quit()
        shutil.rmtree(cls.scratch, ignore_errors=True)
        # Checked here, after every test has used the page.
        if logs:
            raise AssertionError("the console got messages: %r" % logs)
        if requests:
            raise AssertionError("the page requested %d resources" % requests)

    def element(self, identifier):
        return self.driver.find_element(By.ID, identifier)

    # Empties the box as a user does, by keys, which the page hears, and
    # types `text`.
    def typeinto(self, text):
        box = self.element("expression")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.BACKSPACE)
        box.send_keys(text)

    def test_each_key_gives_the_result_and_the_place(self):
        self.typeinto("")
        box = self.element("expression")
        typed = ""
        for key in "(A+b)*c^^d)":
            box.send_keys(key)
            typed += key
            expected = nativesteps([typed])[0]
            result = self.element("result")
            self.assertEqual(expected["result"], result.text, typed)
            position = result.get_attribute("data-position")
            self.assertEqual(None if expected["position"] < 0 else str(expected["position"]), position, typed)

    def test_the_place_at_fault_is_marked(self):
        # The expression, and the text before the mark and in it.
        cases = [("a+b)", "a+b", ")"), ("a%b", "a", "%"), ("\u00e9+a", "", "\u00e9"), ("(\u00e9", "(", "\u00e9"),
                 ("x\U0001F600", "x", "\U0001F600"), ("a+", "a+", "\u00a0"), ("a++b", "a+", "+")]
        for expression, before, marked in cases:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                mark = self.driver.find_element(By.CSS_SELECTOR, "#marked mark")
                self.assertEqual(marked, mark.get_attribute("textContent"))
                whole = self.element("marked").get_attribute("textContent")
                self.assertEqual(before, whole[:len(before)])
                self.assertEqual(expression, whole[:len(expression)] if marked != "\u00a0" else whole[:-1])

    def test_step_rows_are_the_data_interfaces(self):
        expressions = ["a", "a+b*c-d", "a^b^c", "(a+b*c)", "a+b)", "(a+b", ")", "", "a b", "a%b", "\u00e9",
                       "()", "a+*b", "a" + "+a" * 60, "((((((((((((((a"]
        for expression, expected in zip(expressions, nativesteps(expressions)):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                rows = self.driver.find_elements(By.CSS_SELECTOR, "#steps tbody tr")
                shown = [[cell.get_attribute("textContent") for cell in row.find_elements(By.TAG_NAME, "td")]
                         for row in rows]
                self.assertEqual([[step[0], step[2], step[3], step[6]] for step in expected["steps"]], shown)
                self.assertEqual(expected["verdict"], self.element("verdict").get_attribute("textContent"))
                walk = [item.get_attribute("textContent")
                        for item in self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li")]
                self.assertEqual(["%s %d" % (character, rank) for character, rank in expected["rank"]], walk)

    def test_the_keyboard_steps_the_table(self):
        self.typeinto("a+b*c")
        region = self.element("steps-region")
        region.click()
        current = lambda: [row.get_attribute("aria-current") for row in
                           self.driver.find_elements(By.CSS_SELECTOR, "#steps tbody tr")].index("step")
        region.send_keys(Keys.HOME)
        self.assertEqual(0, current())
        region.send_keys(Keys.ARROW_RIGHT)
        region.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(2, current())
        region.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(1, current())
        stack = lambda: [item.text for item in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view li")]
        self.assertEqual(["+"], stack())
        region.send_keys(Keys.ARROW_RIGHT)
        region.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(["*", "+"], stack())  # the top first
        region.send_keys(Keys.END)
        self.assertEqual(5, current())
        region.send_keys(Keys.HOME)
        region.send_keys(Keys.SPACE)
        self.assertEqual("true", self.element("play").get_attribute("aria-pressed"))
        region.send_keys(Keys.SPACE)
        self.assertEqual("false", self.element("play").get_attribute("aria-pressed"))

    def test_every_control_is_labelled_and_the_page_reads_at_360_pixels(self):
        for control in self.driver.find_elements(By.CSS_SELECTOR, "input, button"):
            identifier = control.get_attribute("id")
            labelled = (control.tag_name == "button" and control.text.strip()) or control.get_attribute("aria-label") or \
                self.driver.find_elements(By.CSS_SELECTOR, "label[for='%s']" % identifier) or \
                self.driver.execute_script("return arguments[0].closest('label') !== null", control)
            self.assertTrue(labelled, identifier)
        self.driver.set_window_size(360, 800)
        try:
            self.typeinto("((a+b)*(c-d))/e^f^g")
            width = self.driver.execute_script("return document.documentElement.scrollWidth")
            inner = self.driver.execute_script("return window.innerWidth")
            self.assertLessEqual(width, inner)
        finally:
            self.driver.set_window_size(1200, 900)

    def test_memory_running_out_gives_104(self):
        # An engine of the page's own, its memory taken up to the page's
        # maximum, then a run: the program's 104 and its message, which the
        # usage text names.
        path = os.path.join(ARGS.fixtures, "sample.txt")
        with open(path, "rb") as sample:
            data = list(sample.read())
        exit_code, message = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const source = document.getElementById('engine-source').textContent;
            const create = new Function(source + '\\nreturn createEngine;')();
            create().then((engine) => {
              const bytes = new Uint8Array(arguments[0]);
              const at = engine._malloc(bytes.length);
              engine.HEAPU8.set(bytes, at);
              const name = engine._malloc(16);
              engine.stringToUTF8('sample.txt', name, 16);
              // Room is left for the run's record and streams, not for its
              // buffers.
              for (let size = 1 << 26; size >= 1 << 14; ) {
                if (!engine._malloc(size)) size >>= 1;
              }
              const run = engine._pagerun(name, at, bytes.length, 0);
              done([engine._pagerunexit(run),
                    engine.UTF8ToString(engine._pagerunerrors(run), engine._pagerunerrorssize(run))]);
            });""", data)
        native = subprocess.run([ARGS.program, "--help"], capture_output=True).stdout.decode()
        self.assertIn("104  memory ran out", native)
        self.assertEqual(104, exit_code)
        self.assertEqual("\nFATAL ERROR!\nOut of memory.", message)

    def runpage(self, path, steps=False):
        checkbox = self.element("file-steps")
        if checkbox.is_selected() != steps:
            checkbox.click()
        self.driver.execute_script("document.getElementById('exit').removeAttribute('data-exit')")
        self.element("file").send_keys(path)
        WebDriverWait(self.driver, 60).until(
            lambda driver: driver.find_element(By.ID, "exit").get_attribute("data-exit") is not None)
        self.driver.execute_script("document.getElementById('file').value = ''")
        return (self.element("report").get_attribute("textContent"),
                self.element("errors").get_attribute("textContent"),
                int(self.element("exit").get_attribute("data-exit")))

    def runnative(self, path, steps=False):
        run = subprocess.run([ARGS.program, *(["--steps"] if steps else []), os.path.basename(path)],
                             cwd=os.path.dirname(path), capture_output=True)
        return decoded(run.stdout), decoded(run.stderr), run.returncode

    def test_files_run_as_the_program_runs_them(self):
        files = []
        for name in sorted(os.listdir(ARGS.fixtures)):
            if name.endswith(".txt"):
                files.append(os.path.join(ARGS.fixtures, name))
                with open(files[-1], "rb") as fixture:
                    data = fixture.read()
                try:
                    text = data.decode("utf-8")
                except UnicodeDecodeError:
                    continue
                for big_endian in (False, True):
                    folder = os.path.join(self.scratch, "utf-16-be" if big_endian else "utf-16-le")
                    os.makedirs(folder, exist_ok=True)
                    files.append(os.path.join(folder, name))
                    with open(files[-1], "wb") as converted:
                        converted.write(utf16(text, big_endian))
        for path in files:
            for steps in ((False, True) if path.endswith("sample.txt") else (False,)):
                with self.subTest(file=path, steps=steps):
                    self.assertEqual(self.runnative(path, steps), self.runpage(path, steps))

    def test_a_million_lines_show_their_progress_while_the_box_answers(self):
        path = os.path.join(self.scratch, "million.txt")
        with open(path, "w") as million:
            million.write("1000000\n" + "a+b*(c-d)^e\n" * 1000000)
        self.typeinto("a")
        self.driver.execute_script("""
            window.progressSeen = 0;
            new MutationObserver(() => { window.progressSeen = Math.max(window.progressSeen,
                Number(document.getElementById('progress').value)); })
              .observe(document.getElementById('progress'), {attributes: true});
            document.getElementById('exit').removeAttribute('data-exit');""")
        self.element("file").send_keys(path)
        self.element("expression").send_keys("+b")
        self.assertEqual("ab+", self.element("result").text)
        self.assertIsNone(self.element("exit").get_attribute("data-exit"), "the run ended before the box answered")
        WebDriverWait(self.driver, 120).until(
            lambda driver: driver.find_element(By.ID, "exit").get_attribute("data-exit") is not None)
        self.assertEqual("0", self.element("exit").get_attribute("data-exit"))
        self.assertGreater(self.driver.execute_script("return window.progressSeen"), 0)
        # The report is shown as far as a reader goes, and counted whole.
        report = self.runnative(path)[0].encode("utf-8")
        shown = self.element("report").get_attribute("textContent").encode("utf-8")
        self.assertGreater(len(shown), 0)
        self.assertTrue(report.startswith(shown))
        self.assertEqual(str(len(report)), self.element("report").get_attribute("data-bytes"))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--steps-json", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver", default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
