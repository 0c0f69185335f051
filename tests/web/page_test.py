#!/usr/bin/python3
"""The page in headless Chromium, driven by Selenium from its file:// URL.

What it shows is held against the program and the C++ interface, run
natively: the result and the place at fault after each key typed, the step
rows of a table of expressions, and the run of every end-to-end fixture
file (and of each again as UTF-16), the saved report's bytes, message and
exit code; the keyboard steps the table; expressions of 10,000 and
1,000,000 characters; a second file chosen while one runs, and the same
file chosen again; a file of a million lines shows its progress while the
box goes on answering, and its last line is one action away; memory
running out gives 104; an engine that fails to load is said on the page.
The page teaches: stepping reveals the rows with the symbol at hand, each
step says why, the form's tree and value, the link that holds the
expression, errors shown as errors, one announcement a key, and axe-core
finds nothing in any state at 1280 and at 360 pixels. Nothing else is
written to the console and nothing is requested.

Usage: page_test.py --page PAGE --program PROGRAM --steps-json HELPER --fixtures DIR [--axe AXE.MIN.JS]
                    [--chromium PATH]
"""
import argparse
import base64
import hashlib
import json
import os
import re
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
from selenium.webdriver.support.ui import Select, WebDriverWait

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


# A stack or output cell as the page shows it: whole up to a line's
# capacity, else its end after an ellipsis.
SHOWN_CELL = 100


def shown(cell):
    return cell if len(cell) <= SHOWN_CELL else "\u2026" + cell[-(SHOWN_CELL - 1):]


# Every row of the step table, by scrolling it from the top: the table
# draws only the rows in view.
ALL_ROWS = """
    const done = arguments[arguments.length - 1];
    const region = document.getElementById('steps-region');
    const rows = new Map();
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    (async () => {
      region.scrollTop = 0;
      await frame();
      for (;;) {
        for (const row of region.querySelectorAll('tbody tr[data-index]')) {
          rows.set(Number(row.dataset.index), Array.from(row.cells, (cell) => cell.textContent));
        }
        if (region.scrollTop + region.clientHeight >= region.scrollHeight - 1) break;
        region.scrollTop += region.clientHeight / 2;
        await frame();
      }
      done(Array.from(rows.keys()).sort((a, b) => a - b).map((key) => [key, rows.get(key)]));
    })();"""

# The bytes that Save offers, as base64, caught where the page makes their
# address; or, with arguments[0], their SHA-256 and size alone. The name
# that the page gives the download is kept in window.savedName.
SAVED_REPORT = """
    const done = arguments[arguments.length - 1];
    const digestOnly = arguments[0];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      HTMLAnchorElement.prototype.click = click;
      window.savedName = this.download;
      click.call(this);
    };
    const original = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      URL.createObjectURL = original;
      blob.arrayBuffer().then(async (buffer) => {
        if (digestOnly) {
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
          done([Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join(''), buffer.byteLength]);
          return;
        }
        const bytes = new Uint8Array(buffer);
        let text = '';
        for (let at = 0; at < bytes.length; at += 8192) {
          text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
        }
        done(btoa(text));
      });
      return original.call(URL, blob);
    };
    document.getElementById('save').click();"""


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
        self.settled()

    # The rank walk, the tree and the value follow the result by a frame.
    def settled(self, driver=None):
        WebDriverWait(driver or self.driver, 10).until(
            lambda driver: driver.find_element(By.TAG_NAME, "html").get_attribute("data-settled") == "true")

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

    def last(self):
        self.element("last").click()

    def test_step_rows_are_the_data_interfaces(self):
        expressions = ["a", "a+b*c-d", "a^b^c", "(a+b*c)", "a+b)", "(a+b", ")", "", "a b", "a%b", "\u00e9",
                       "()", "a+*b", "a" + "+a" * 60, "((((((((((((((a", "(" * 130 + "a", "a" + "+a" * 70]
        for expression, expected in zip(expressions, nativesteps(expressions)):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                self.last()
                rows = self.driver.execute_async_script(ALL_ROWS)
                self.assertEqual(list(range(len(expected["steps"]))), [index for index, _ in rows])
                self.assertEqual([[symbol, shown(stack), shown(output), action, why]
                                  for symbol, stack, output, action, why in expected["steps"]],
                                 [cells for _, cells in rows])
                self.assertEqual(expected["verdict"], self.element("verdict").get_attribute("textContent"))
                walk = [item.get_attribute("textContent")
                        for item in self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li")]
                self.assertEqual(["%s %d" % (character, rank) for character, rank in expected["rank"]], walk)

    def test_the_keyboard_steps_the_table(self):
        self.typeinto("a+b*c")
        region = self.element("steps-region")
        region.click()
        current = lambda: int(self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                              .get_attribute("data-index"))
        region.send_keys(Keys.HOME)
        self.assertEqual(0, current())
        self.assertTrue(self.element("announce").get_attribute("textContent").startswith("Step 1 of 6,"))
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
        self.assertTrue(self.element("announce").get_attribute("textContent").startswith("Step 6 of 6,"))
        region.send_keys(Keys.HOME)
        region.send_keys(Keys.SPACE)
        self.assertEqual("true", self.element("play").get_attribute("aria-pressed"))
        region.send_keys(Keys.SPACE)
        self.assertEqual("false", self.element("play").get_attribute("aria-pressed"))

    def test_every_control_is_labelled_and_the_page_reads_at_360_pixels(self):
        for control in self.driver.find_elements(By.CSS_SELECTOR, "input, button"):
            identifier = control.get_attribute("id")
            labelled = (control.tag_name == "button" and control.get_attribute("textContent").strip()) or \
                control.get_attribute("aria-label") or \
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
        # maximum by conversions held: the box's conversion then says so,
        # and a run gives the program's 104 and its message, which the
        # usage text names. Let go, the memory serves a run again.
        path = os.path.join(ARGS.fixtures, "sample.txt")
        with open(path, "rb") as sample:
            data = list(sample.read())
        box, exit_code, message, again = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const bytes = new Uint8Array(arguments[0]);
            const source = document.getElementById('engine-source').textContent;
            const create = new Function(source + '\\nreturn createEngine;')();
            let at = 0;
            create({
              readInput(into) {
                const taken = Math.min(into.length, bytes.length - at);
                into.set(bytes.subarray(at, at + taken));
                at += taken;
                return taken;
              },
              writeOutput() { return 1; },
              onProgress() {},
            }).then((engine) => {
              const held = [];
              const name = new TextEncoder().encode('sample.txt');
              let box = '';
              // Ever shorter expressions, each held until one finds no
              // room, fill the memory up to a few bytes.
              for (let length = 1 << 22; length >= 4; length >>= 1) {
                const expression = new Uint8Array(length).fill(40);
                for (;;) {
                  const conversion = engine.convert(expression);
                  held.push(conversion);
                  const result = conversion.summary().result;
                  if (result.includes('Out of memory')) { box = box || result; break; }
                }
              }
              const run = engine.runInWorker(name, false);
              for (const conversion of held) conversion.delete();
              at = 0;
              done([box, run.exitCode, run.errors, engine.runInWorker(name, false).exitCode]);
            });""", data)
        native = subprocess.run([ARGS.program, "--help"], capture_output=True).stdout.decode()
        self.assertIn("104  memory ran out", native)
        self.assertEqual("\nFATAL ERROR!\nOut of memory.", box)
        self.assertEqual(104, exit_code)
        self.assertEqual("\nFATAL ERROR!\nOut of memory.", message)
        self.assertEqual(0, again)

    def choose(self, path, steps=False):
        checkbox = self.element("file-steps")
        if checkbox.is_selected() != steps:
            checkbox.click()
        self.driver.execute_script("document.getElementById('exit').removeAttribute('data-exit')")
        self.element("file").send_keys(path)

    def finished(self, seconds=60):
        WebDriverWait(self.driver, seconds).until(
            lambda driver: driver.find_element(By.ID, "exit").get_attribute("data-exit") is not None)

    # The run's saved report, standard error and exit code.
    def runpage(self, path, steps=False):
        self.choose(path, steps)
        self.finished()
        return self.savedrun()

    def runnative(self, path, steps=False):
        run = subprocess.run([ARGS.program, *(["--steps"] if steps else []), os.path.basename(path)],
                             cwd=os.path.dirname(path), capture_output=True)
        return run.stdout, decoded(run.stderr), run.returncode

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
            million.write("1000000\n" + "a+b*(c-d)^e\n" * 999999 + "a+b)\n")
        self.typeinto("a")
        self.driver.execute_script("""
            window.progressSeen = [];
            new MutationObserver(() => { window.progressSeen.push(Number(document.getElementById('progress').value)); })
              .observe(document.getElementById('progress'), {attributes: true});""")
        # The run is held where the test sees it under way, its file read,
        # while the box answers.
        self.driver.execute_script("window.postfixPage.holdruns(true)")
        self.choose(path)
        self.element("expression").send_keys("+b")
        self.assertEqual("ab+", self.element("result").text)
        self.assertIsNone(self.element("exit").get_attribute("data-exit"), "the run ended before the box answered")
        self.assertEqual("running", self.element("exit").text)
        self.driver.execute_script("window.postfixPage.holdruns(false)")
        self.finished(120)
        self.assertEqual("0", self.element("exit").get_attribute("data-exit"))
        # The bar moved through the reading and the writing, up to its end.
        seen = self.driver.execute_script("return window.progressSeen")
        self.assertTrue(any(0 < part < 1 / 3 for part in seen), seen)
        self.assertTrue(any(2 / 3 < part < 1 for part in seen), seen)
        self.assertEqual(seen, sorted(seen))
        self.assertEqual("100%", self.element("progress-text").text)
        # The saved report is the program's; its last line is one action
        # away.
        report = self.runnative(path)[0]
        digest, size = self.driver.execute_async_script(SAVED_REPORT, True)
        self.assertEqual((hashlib.sha256(report).hexdigest(), len(report)), (digest, size))
        self.assertEqual(str(len(report)), self.element("report").get_attribute("data-bytes"))
        self.element("report-end").click()
        WebDriverWait(self.driver, 10).until(lambda driver: self.element("report").get_attribute("textContent")
                                             .endswith("999999 - Invalid Expression; Missing at least one "
                                                       "'(' parenthesis."))
        lines = report.decode().split("\n")
        self.assertEqual("\n".join(lines[-30:]), self.element("report").get_attribute("textContent"))
        self.assertEqual(str(len(lines) - 29), self.element("report-line").get_attribute("value"))
        self.assertEqual("lines %d to %d of %d" % (len(lines) - 29, len(lines), len(lines)),
                         self.element("report-lines").text)
        # The wheel moves three lines a notch.
        self.driver.execute_script("""document.getElementById('report').dispatchEvent(
            new WheelEvent('wheel', {deltaY: -100, cancelable: true}))""")
        WebDriverWait(self.driver, 10).until(
            lambda driver: self.element("report-line").get_attribute("value") == str(len(lines) - 32))
        self.assertEqual("\n".join(lines[-33:-3]), self.element("report").get_attribute("textContent"))
        # And any line, by its number.
        line = self.element("report-line")
        line.send_keys(Keys.CONTROL, "a")
        line.send_keys("1000010\n")
        WebDriverWait(self.driver, 10).until(lambda driver: self.element("report").get_attribute("textContent")
                                             .startswith(lines[1000009] + "\n"))
        self.assertEqual("\n".join(lines[1000009:1000039]), self.element("report").get_attribute("textContent"))

    def test_a_file_chosen_while_another_runs_ends_that_run(self):
        million = os.path.join(self.scratch, "second-million.txt")
        with open(million, "w") as file:
            file.write("1000000\n" + "a+b*(c-d)^e\n" * 1000000)
        sample = os.path.join(ARGS.fixtures, "sample.txt")
        self.choose(million, steps=True)
        self.choose(sample)
        self.finished()
        expected = self.runnative(sample)
        self.assertEqual(expected, self.savedrun())
        # The first run, stopped, never comes back over the second's.
        time.sleep(3)
        self.assertEqual(expected, self.savedrun())

    def savedrun(self):
        saved = base64.b64decode(self.driver.execute_async_script(SAVED_REPORT, False))
        self.assertEqual("report.txt", self.driver.execute_script("return window.savedName"))
        return (saved, self.element("errors").get_attribute("textContent"),
                int(self.element("exit").get_attribute("data-exit")))

    def test_the_same_file_chosen_again_runs_again(self):
        path = os.path.join(self.scratch, "again.txt")
        with open(path, "w") as file:
            file.write("1\na+b\n")
        self.assertEqual(self.runnative(path), self.runpage(path))
        with open(path, "w") as file:
            file.write("2\n(a\nb*c\n")
        self.assertEqual(self.runnative(path), self.runpage(path))

    # The box takes any length: a paste as a user pastes it, at once.
    def paste(self, text):
        self.driver.execute_script("""
            const box = document.getElementById('expression');
            box.value = arguments[0];
            box.dispatchEvent(new Event('input'));""", text)
        self.settled()

    def test_long_expressions_convert_whole(self):
        for length in (10000, 1000000):
            with self.subTest(length=length):
                chain = "a" + "+a" * (length // 2)
                self.paste(chain)
                self.assertEqual("aa" + "+a" * (length // 2 - 1) + "+", self.element("result").get_attribute("textContent"))
                count = len(chain) + 1
                self.last()
                self.assertTrue(self.element("position").get_attribute("textContent").startswith(
                    "Step %d of %d, end at the end: pop + to the output." % (count, count)))
                last = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                self.assertEqual(str(count - 1), last.get_attribute("data-index"))
                self.assertEqual(["end", "", shown("aa" + "+a" * (length // 2 - 1) + "+"), "pop + to the output",
                                  "at the end every operator still waiting goes to the output, top first"],
                                 [cell.get_attribute("textContent") for cell in last.find_elements(By.TAG_NAME, "td")])
                nested = "(" * (length // 2) + "a" + ")" * (length // 2)
                self.paste(nested)
                self.assertEqual("a", self.element("result").get_attribute("textContent"))
                # The first step of the deepest is reached from the end.
                self.element("first").click()
                first = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                self.assertEqual("0", first.get_attribute("data-index"))
                self.assertEqual(["(", "(", "", "push (", "a ( opens a group: it waits on the stack for its )"],
                                 [cell.get_attribute("textContent") for cell in first.find_elements(By.TAG_NAME, "td")])

    def cells(self, table):
        return [[cell.get_attribute("textContent") for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in self.driver.find_elements(By.CSS_SELECTOR, "#%s tbody tr[data-index]" % table)]

    def test_stepping_reveals_each_row_and_the_symbol_at_hand(self):
        self.typeinto("a+b*c")
        at_hand = lambda: self.driver.find_element(By.CSS_SELECTOR, "#at-hand mark").get_attribute("textContent")
        text = lambda identifier: self.element(identifier).get_attribute("textContent")
        self.assertEqual([["a", "", "a", "to the output",
                           "an operand goes straight to the output, in the order it comes"]], self.cells("steps"))
        self.assertEqual("a", at_hand())
        self.assertEqual("Step 1 of 6, a at character 1: to the output. Why: an operand goes straight to the output, "
                         "in the order it comes.", text("position"))
        for step, (symbol, output, stack) in enumerate([("+", "a", ["+"]), ("b", "ab", ["+"]), ("*", "ab", ["*", "+"]),
                                                         ("c", "abc", ["*", "+"])], start=1):
            self.element("next").click()
            self.assertEqual(step + 1, len(self.cells("steps")))
            self.assertEqual(symbol, at_hand())
            self.assertEqual(output, text("output-view"))
            self.assertEqual(stack, [item.text for item in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view li")])
            if symbol == "*":
                self.assertIn("* binds tighter than + below it, so + waits", text("position"))
        # The end is marked after the last character, and every row stands.
        self.element("next").click()
        self.assertEqual("\u00a0", at_hand())
        self.assertEqual(6, len(self.cells("steps")))
        self.element("first").click()
        self.assertEqual(1, len(self.cells("steps")))
        # Asked for, the whole table shows from the first step on.
        self.element("whole").click()
        self.assertEqual("true", self.element("whole").get_attribute("aria-pressed"))
        self.assertEqual(6, len(self.cells("steps")))
        self.typeinto("a^b")
        self.assertEqual(4, len(self.cells("steps")))
        self.element("whole").click()
        self.assertEqual(1, len(self.cells("steps")))

    # The tree's drawn symbols, in the document's order, and its count of
    # trees, for a table of expressions.
    def test_the_table_ends_at_its_last_row_and_the_walk_shows_in_parts(self):
        self.paste("a" + "+a" * 400)
        self.last()
        bottom = self.driver.execute_script("""
            const region = document.getElementById('steps-region');
            region.scrollTop = region.scrollHeight;
            const rows = region.querySelectorAll('tbody tr[data-index]');
            const last = rows[rows.length - 1];
            return [Number(last.dataset.index), Math.round(last.getBoundingClientRect().bottom -
                    region.getBoundingClientRect().top + region.scrollTop), region.scrollHeight];""")
        self.assertEqual(801, bottom[0])
        self.assertLessEqual(abs(bottom[1] - bottom[2]), 2, bottom)
        # The rank walk shows 200 characters, more on asking, and 200 again
        # for the next expression.
        walk = lambda: len(self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li"))
        self.assertEqual(200, walk())
        self.element("rank-more").click()
        self.assertEqual(400, walk())
        self.paste("b" + "+b" * 400)
        self.assertEqual(200, walk())
        self.assertEqual("Show more of the walk (601 characters left)", self.element("rank-more").text)

    def test_the_tree_of_the_form(self):
        cases = [("a+b*c", "abc*+", "1"), ("(a+b)^c^d", "ab+cd^^", "1"), ("(a+b)c", "ab+c", "2"),
                 ("a+*b", "ab*", "0"), ("+", "", "0"), ("a+b)", "", "0"), ("()", "", "0"), ("ab", "ab", "2")]
        for expression, symbols, roots in cases:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                tree = self.element("tree")
                drawn = [mark.get_attribute("data-symbol")
                         for mark in tree.find_elements(By.CSS_SELECTOR, "[data-symbol]")]
                self.assertEqual(list(symbols), drawn)
                self.assertEqual(roots, tree.get_attribute("data-roots"))
        self.assertIn("rank", self.element("tree-caption").text)

    # Each operator stands above its two operands, the left one to its left
    # and the right one to its right, joined to each by a line; the drawing
    # holds every node.
    def test_the_tree_is_laid_out(self):
        for expression in ("a+b", "(a+b)*(c-d)^e", "a^b^c+d", "(a+b)c"):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                nodes, lines, width, height = self.driver.execute_script("""
                    const tree = document.getElementById('tree');
                    const nodes = Array.from(tree.querySelectorAll('[data-symbol]'), (mark) => {
                      const circle = mark.querySelector('circle');
                      return [mark.getAttribute('data-symbol'), Number(circle.getAttribute('cx')),
                              Number(circle.getAttribute('cy')), Number(circle.getAttribute('r'))];
                    });
                    const lines = Array.from(tree.querySelectorAll('line'), (line) =>
                      ['x1', 'y1', 'x2', 'y2'].map((name) => Number(line.getAttribute(name))));
                    return [nodes, lines, Number(tree.getAttribute('width')), Number(tree.getAttribute('height'))];""")
                # Rebuild each operator's operands from the form's order.
                waiting = []
                joined = set((x1, y1, x2, y2) for x1, y1, x2, y2 in lines)
                for symbol, x, y, radius in nodes:
                    self.assertTrue(radius <= x <= width - radius and radius <= y <= height - radius, symbol)
                    if symbol.isalnum():
                        waiting.append((x, y))
                        continue
                    right = waiting.pop()
                    left = waiting.pop()
                    self.assertLess(left[0], x)
                    self.assertLess(x, right[0])
                    self.assertLess(y, left[1])
                    self.assertLess(y, right[1])
                    self.assertIn((x, y) + left, joined)
                    self.assertIn((x, y) + right, joined)
                    waiting.append((x, y))
                self.assertEqual(len(nodes) - len(waiting), len(lines))
                # The drawing is as large as its nodes, no larger.
                self.assertEqual(width, max(x for _, x, _, _ in nodes) + nodes[0][3] + 3)
                self.assertEqual(height, max(y for _, _, y, _ in nodes) + 22)

    def setletter(self, letter, value):
        field = self.driver.find_element(By.CSS_SELECTOR, "#values input[data-letter='%s']" % letter)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(value)

    def test_the_value_of_the_form(self):
        value = self.element("value")
        self.typeinto("a+b*c")
        self.setletter("a", "2")
        self.setletter("b", "3")
        self.setletter("c", "2")
        self.assertEqual("8", value.get_attribute("data-value"))
        self.assertIsNone(value.get_attribute("data-error"))
        self.assertEqual([["a", "2", "a is 2"], ["b", "3  2", "b is 3"], ["c", "2  3  2", "c is 2"],
                          ["*", "6  2", "3 * 2 = 6"], ["+", "8", "2 + 6 = 8"]], self.cells("evaluation"))
        # A box for each letter of the form, the ends of both ranges among
        # them, each once.
        self.typeinto("a+z*A-Z/z")
        self.assertEqual(["a", "z", "A", "Z"], [field.get_attribute("data-letter") for field in
                                                self.driver.find_elements(By.CSS_SELECTOR, "#values input")])
        # JavaScript's arithmetic: a capital apart from its small letter,
        # digits as their values, ^ as Math.pow.
        self.typeinto("A/a+2^b")
        self.setletter("A", "1")
        self.setletter("a", "3")
        self.assertEqual(self.driver.execute_script("return String(1 / 3 + Math.pow(2, 3))"),
                         value.get_attribute("data-value"))
        for expression, error in [("a/(b-b)", "no value: a division by zero at step 5"),
                                  ("a+*b", "no value: the form is not well formed; at step 4, + finds fewer than two "
                                           "values"),
                                  ("(a)b", "no value: the form is not well formed; at its end more than one value is "
                                           "left, not one"),
                                  ("a+b)", "no value: there is no form, the expression has an error")]:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                self.assertIsNone(value.get_attribute("data-value"))
                self.assertEqual(error, value.get_attribute("data-error"))

    def test_the_address_holds_the_expression_and_the_values(self):
        self.typeinto("x^y")
        self.setletter("x", "2")
        self.setletter("y", "10")
        WebDriverWait(self.driver, 5).until(
            lambda driver: driver.execute_script("return location.hash") == "#e=x%5Ey&x=2&y=10")
        driver = startbrowser(os.path.join(self.scratch, "link-profile"))
        try:
            driver.get("file://" + os.path.abspath(ARGS.page) + "#e=" + "(p%2Bq)%5E2" + "&p=1&q=2")
            WebDriverWait(driver, 20).until(
                lambda d: d.find_element(By.TAG_NAME, "html").get_attribute("data-ready") == "true")
            self.settled(driver)
            self.assertEqual("(p+q)^2", driver.find_element(By.ID, "expression").get_attribute("value"))
            self.assertEqual("9", driver.find_element(By.ID, "value").get_attribute("data-value"))
            self.assertEqual("pq+2^", driver.find_element(By.ID, "result").text)
        finally:
            driver.quit()

    def test_an_error_is_shown_as_one_and_an_empty_box_invites(self):
        result = self.element("result")
        self.typeinto("a+b)")
        self.assertEqual("true", result.get_attribute("data-error"))
        self.assertEqual("Error:", self.element("result-label").text)
        self.typeinto("a+*b")
        self.assertEqual("false", result.get_attribute("data-error"))
        self.assertEqual("ab*+ ... NOT WELL-FORMED", result.text)
        self.typeinto("")
        self.assertEqual("false", result.get_attribute("data-error"))
        self.assertEqual("", result.text)
        self.assertIn("Type an infix expression", self.element("result-note").text)
        # An example picked is typed into the box.
        Select(self.element("examples")).select_by_value("(a+b")
        self.assertEqual("(a+b", self.element("expression").get_attribute("value"))
        self.assertEqual("Invalid Expression; Missing at least one ')' parenthesis.", result.text)

    def test_one_announcement_for_each_key(self):
        self.typeinto("a+b")
        self.driver.execute_script("""
            window.announced = [];
            for (const region of document.querySelectorAll('[aria-live], [role=status], [role=alert]')) {
              new MutationObserver(() => window.announced.push(region.id + ': ' + region.textContent))
                .observe(region, {childList: true, characterData: true, subtree: true});
            }""")
        self.element("expression").send_keys(")")
        self.element("steps-region").send_keys(Keys.ARROW_RIGHT)
        time.sleep(0.2)
        announced = self.driver.execute_script("return window.announced")
        self.assertEqual(["announce: Error: Invalid Expression; Missing at least one '(' parenthesis. The mark is at "
                          "character 4.",
                          "announce: " + self.element("position").get_attribute("textContent")], announced)

    def test_the_current_row_stays_in_view_at_360_pixels(self):
        self.driver.set_window_size(360, 740)
        try:
            self.typeinto("((a+b)*(c-d))/e^f^g-h*i+j")
            for _ in range(18):
                self.element("steps-region").send_keys(Keys.ARROW_RIGHT)
                row = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                top, bottom, height = self.driver.execute_script(
                    "const box = arguments[0].getBoundingClientRect(); return [box.top, box.bottom, innerHeight]", row)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(bottom, height)
            self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"),
                                 self.driver.execute_script("return innerWidth"))
        finally:
            self.driver.set_window_size(1200, 900)

    def axe(self):
        with open(ARGS.axe) as script:
            self.driver.execute_script(script.read())
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa',
                                                               'best-practice']}})
              .then((results) => done(results.violations.map((violation) =>
                violation.id + ': ' + violation.nodes.map((node) => node.target.join(' ')).join(', '))));""")

    def test_axe_finds_nothing_in_any_state(self):
        if not ARGS.axe:
            self.skipTest("axe-core is not installed")
        sample = os.path.join(ARGS.fixtures, "sample.txt")
        for width, height in ((1280, 800), (360, 740)):
            self.driver.set_window_size(width, height)
            try:
                self.driver.get("file://" + os.path.abspath(ARGS.page))
                WebDriverWait(self.driver, 20).until(
                    lambda driver: driver.find_element(By.TAG_NAME, "html").get_attribute("data-ready") == "true")
                self.assertEqual([], self.axe(), "first load at %d" % width)
                self.typeinto("a+b)")
                self.assertEqual([], self.axe(), "an error at %d" % width)
                self.typeinto("(a+b)*c^d")
                self.element("next").click()
                self.element("next").click()
                self.assertEqual([], self.axe(), "mid-step at %d" % width)
                self.runpage(sample)
                self.assertEqual([], self.axe(), "a file's report at %d" % width)
            finally:
                self.driver.set_window_size(1200, 900)

    # Expressions holding what a slip in the page's data could corrupt:
    # a backslash, a double quote, control bytes, DEL, bytes beyond ASCII.
    AWKWARD = ["a\\b", "a\"b", "\"", "a\x01b", "\x1f", "a\x7fb", "\u00e9+a", "a+\u20ac", "x\U0001F600y", "(a\\"]

    def test_every_byte_reaches_the_page_as_the_engine_gives_it(self):
        for expression, expected in zip(self.AWKWARD, nativesteps(self.AWKWARD)):
            with self.subTest(expression=expression):
                self.paste(expression)
                self.assertEqual(expected["result"], self.element("result").get_attribute("textContent"))
                self.assertEqual(str(expected["error"]).lower(), self.element("result").get_attribute("data-error"))
                self.last()
                rows = self.driver.execute_async_script(ALL_ROWS)
                self.assertEqual([[symbol, shown(stack), shown(output), action, why]
                                  for symbol, stack, output, action, why in expected["steps"]],
                                 [cells for _, cells in rows])
        # And in a file's report, byte for byte.
        path = os.path.join(self.scratch, "awkward.txt")
        with open(path, "wb") as file:
            file.write(("%d\n" % len(self.AWKWARD) + "".join(line + "\n" for line in self.AWKWARD)).encode("utf-8"))
        self.assertEqual(self.runnative(path), self.runpage(path))

    def test_markup_stays_text(self):
        markup = ["<img src=x onerror=alert(1)>", "&amp;", "</pre>", "<b>a</b>"]
        count = lambda: self.driver.execute_script("return document.querySelectorAll('img, b, main pre').length")
        before = count()
        for expression in markup:
            with self.subTest(expression=expression):
                self.paste(expression)
                self.assertEqual(expression, self.element("marked").get_attribute("textContent"))
                self.last()
                self.assertEqual(expression[0], self.cells("steps")[0][0])
                self.assertEqual(before, count())
        path = os.path.join(self.scratch, "<b>markup<i>.txt")
        with open(path, "w") as file:
            file.write("%d\n" % len(markup) + "".join(line + "\n" for line in markup))
        self.runpage(path)
        report = self.element("report").get_attribute("textContent")
        for expression in markup:
            self.assertIn(expression.lower(), report)
        self.assertEqual(before, count())
        # A file's name stands in its messages as text too.
        empty = os.path.join(self.scratch, "<img src=y>.txt")
        open(empty, "w").close()
        _, errors, exit_code = self.runpage(empty)
        self.assertEqual(101, exit_code)
        self.assertIn("'<img src=y>.txt'", errors)
        self.assertEqual(before, count())

    # Each exit code with the words that the README gives it.
    def test_every_exit_code_is_said_with_its_meaning(self):
        with open(ARGS.readme) as readme:
            usage = readme.read().split("Exit status:\n", 1)[1].split("\n\n", 1)[0]
            meanings = dict(re.findall(r"^  (\d+) +(.+)$", usage, re.MULTILINE))
        self.assertEqual({"0", "2", "100", "101", "102", "103", "104"}, set(meanings))
        said = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const source = document.getElementById('engine-source').textContent;
            new Function(source + '\\nreturn createEngine;')()().then((engine) =>
              done([0, 100, 101, 102, 103, 104].map((code) => [String(code), engine.exitMeaning(code)])));""")
        self.assertEqual({code: meanings[code] for code, _ in said}, dict(said))
        runs = [("1\na\n", 0), ("", 101), ("3\na\n", 102)]
        for content, code in runs:
            path = os.path.join(self.scratch, "exit-%d.txt" % code)
            with open(path, "w") as file:
                file.write(content)
            self.runpage(path)
            self.assertEqual("%d: %s" % (code, meanings[str(code)]), self.element("exit").text)

    def test_the_mark_takes_one_character_at_each_utf16_edge(self):
        cases = [("a\uffff", "\uffff"), ("a\U00010000b", "\U00010000"), ("\ud800a", "\ud800"),
                 ("ab\udc00", "\udc00"), ("a\ud7ffb", "\ud7ff")]
        for expression, marked in cases:
            with self.subTest(expression=repr(expression)):
                # Lone surrogates cannot cross to the browser as text: the
                # expression goes as its UTF-16 units, the mark comes back so.
                units = lambda text: list(text.encode("utf-16-le", "surrogatepass"))
                mark = self.driver.execute_script("""
                    const bytes = arguments[0];
                    let text = '';
                    for (let at = 0; at < bytes.length; at += 2) text += String.fromCharCode(bytes[at] | bytes[at + 1] << 8);
                    const box = document.getElementById('expression');
                    box.value = text;
                    box.dispatchEvent(new Event('input'));
                    const marked = document.querySelector('#marked mark').textContent;
                    return Array.from(marked, (character) => character.codePointAt(0));""", units(expression))
                self.assertEqual([ord(character) for character in marked], mark)

    def test_the_step_counter_and_play_stop_at_their_ends(self):
        self.typeinto("a*b")
        count = 4
        self.assertTrue(self.element("position").text.startswith("Step 1 of %d," % count))
        self.driver.execute_script("document.getElementById('speed').value = 10; "
                                   "document.getElementById('speed').dispatchEvent(new Event('input'))")
        self.driver.execute_script("""
            window.played = [];
            new MutationObserver(() => window.played.push(document.getElementById('announce').textContent))
              .observe(document.getElementById('announce'), {childList: true, characterData: true, subtree: true});""")
        self.element("play").click()
        WebDriverWait(self.driver, 5).until(
            lambda driver: self.element("position").text.startswith("Step %d of %d," % (count, count)))
        # Each step played is told.
        self.assertEqual(["Step %d of %d," % (step, count) for step in range(2, count + 1)],
                         [words[:len("Step 1 of 4,")] for words in self.driver.execute_script("return window.played")])
        WebDriverWait(self.driver, 2).until(lambda driver: self.element("play").text == "Play")
        self.assertEqual("false", self.element("play").get_attribute("aria-pressed"))
        # No timer is left: the steps stay where they stopped.
        self.element("first").click()
        time.sleep(0.5)
        self.assertTrue(self.element("position").text.startswith("Step 1 of %d," % count))

    def test_copy_buttons_copy_the_link_and_the_form(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": "file://", "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.typeinto("a+b*c")
        read = lambda: self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText().then(done, (error) => done('unreadable: ' + error));""")
        self.element("copy-postfix").click()
        WebDriverWait(self.driver, 5).until(lambda driver: self.element("copy-status").text != "")
        self.assertEqual("The postfix form copied.", self.element("copy-status").text)
        self.assertEqual("abc*+", read())
        self.element("copy-link").click()
        WebDriverWait(self.driver, 5).until(lambda driver: self.element("copy-status").text == "The link copied.")
        self.assertTrue(read().endswith("#e=a%2Bb*c&a=2&b=3&c=2"), read())

    def test_an_engine_that_fails_to_load_is_said(self):
        driver = startbrowser(os.path.join(self.scratch, "failing-profile"))
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
                WebAssembly.instantiate = () => Promise.reject(new Error('no WebAssembly here'));"""})
            driver.get("file://" + os.path.abspath(ARGS.page))
            status = driver.find_element(By.ID, "status")
            WebDriverWait(driver, 20).until(lambda _: status.is_displayed())
            self.assertTrue(status.text.startswith("The engine could not start: "), status.text)
        finally:
            driver.quit()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--steps-json", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--readme", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                         "README.md"))
    parser.add_argument("--axe", default="", help="axe-core's axe.min.js; without it the accessibility checks skip")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver", default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
