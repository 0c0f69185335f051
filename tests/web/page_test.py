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
running out gives 104; an engine that fails to load is said on the page;
nothing else is written to the console and nothing is requested.

Usage: page_test.py --page PAGE --program PROGRAM --steps-json HELPER --fixtures DIR [--chromium PATH]
"""
import argparse
import base64
import hashlib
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
# address; or, with arguments[0], their SHA-256 and size alone.
SAVED_REPORT = """
    const done = arguments[arguments.length - 1];
    const digestOnly = arguments[0];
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
                       "()", "a+*b", "a" + "+a" * 60, "((((((((((((((a", "(" * 130 + "a", "a" + "+a" * 70]
        for expression, expected in zip(expressions, nativesteps(expressions)):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                rows = self.driver.execute_async_script(ALL_ROWS)
                self.assertEqual(list(range(len(expected["steps"]))), [index for index, _ in rows])
                self.assertEqual([[symbol, shown(stack), shown(output), action]
                                  for symbol, stack, output, action in expected["steps"]],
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
              const run = engine.runFile(name, false);
              for (const conversion of held) conversion.delete();
              at = 0;
              done([box, run.exitCode, run.errors, engine.runFile(name, false).exitCode]);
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
        self.choose(path)
        self.element("expression").send_keys("+b")
        self.assertEqual("ab+", self.element("result").text)
        self.assertIsNone(self.element("exit").get_attribute("data-exit"), "the run ended before the box answered")
        self.finished(120)
        self.assertEqual("0", self.element("exit").get_attribute("data-exit"))
        # The bar moved through the reading and the writing, up to its end.
        seen = self.driver.execute_script("return window.progressSeen")
        self.assertTrue(any(0 < part < 1 / 3 for part in seen), seen)
        self.assertTrue(any(2 / 3 < part < 1 for part in seen), seen)
        self.assertEqual(seen, sorted(seen))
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

    def test_long_expressions_convert_whole(self):
        for length in (10000, 1000000):
            with self.subTest(length=length):
                chain = "a" + "+a" * (length // 2)
                self.paste(chain)
                self.assertEqual("aa" + "+a" * (length // 2 - 1) + "+", self.element("result").get_attribute("textContent"))
                count = len(chain) + 1
                self.assertEqual("Step %d of %d: end, pop + to the output" % (count, count),
                                 self.element("position").get_attribute("textContent"))
                last = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                self.assertEqual(str(count - 1), last.get_attribute("data-index"))
                self.assertEqual(["end", "", shown("aa" + "+a" * (length // 2 - 1) + "+"), "pop + to the output"],
                                 [cell.get_attribute("textContent") for cell in last.find_elements(By.TAG_NAME, "td")])
                nested = "(" * (length // 2) + "a" + ")" * (length // 2)
                self.paste(nested)
                self.assertEqual("a", self.element("result").get_attribute("textContent"))
                # The first step of the deepest is reached from the end.
                self.element("first").click()
                first = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                self.assertEqual("0", first.get_attribute("data-index"))
                self.assertEqual(["(", "(", "", "push ("],
                                 [cell.get_attribute("textContent") for cell in first.find_elements(By.TAG_NAME, "td")])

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
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver", default=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
