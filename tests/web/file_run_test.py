#!/usr/bin/python3
"""A file's run in each browser engine, held against the program's: every
end-to-end fixture (and each again as UTF-16), the saved report's bytes,
standard error and exit code; each exit code said with its meaning; a
million lines show their progress while the box answers, the run held
where the test sees it; a second file chosen while one runs, and the same
file chosen again; memory running out gives 104.
"""
import hashlib
import os
import re
import subprocess

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import page_driver
from page_driver import PageCase, openpage, releasetryfirst, runnative, utf16, WAIT_SECONDS


class FileRunTest(PageCase):
    def test_files_run_as_the_program_runs_them(self):
        files = []
        for name in sorted(os.listdir(page_driver.ARGS.fixtures)):
            if name.endswith(".txt"):
                files.append(os.path.join(page_driver.ARGS.fixtures, name))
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
            for steps in (False, True) if path.endswith("sample.txt") else (False,):
                with self.subTest(file=path, steps=steps):
                    expected = runnative(path, steps)
                    self.assertEqual(expected, self.runpage(path, steps))
                    # The report shows from its first line once the run ends,
                    # and the run's stages, as the page measures them, are
                    # times that add up to no more than the whole.
                    lines = expected[0].decode("utf-8", errors="replace").split("\n")
                    shown = min(len(lines), self.constants["REPORT_LINES"])
                    WebDriverWait(self.driver, WAIT_SECONDS).until(
                        lambda driver: self.element("report-lines").text != ""
                    )
                    self.assertEqual("lines 1 to %d of %d" % (shown, len(lines)), self.element("report-lines").text)
                    stages = WebDriverWait(self.driver, WAIT_SECONDS).until(
                        lambda driver: driver.execute_script("return window.postfixPage.runstages()")
                    )
                    parts = [stages[key] for key in ("start", "read", "engine", "handed", "assembly", "shown")]
                    self.assertTrue(all(part >= 0 for part in parts), stages)
                    self.assertLessEqual(sum(parts), stages["whole"] + 1, stages)

    # Each exit code that a run here ends with, with the words that the
    # README gives it, as the run's end brings them (104 in its own test).
    def test_every_exit_code_is_said_with_its_meaning(self):
        with open(page_driver.ARGS.readme) as readme:
            usage = readme.read().split("Exit status:\n", 1)[1].split("\n\n", 1)[0]
            meanings = dict(re.findall(r"^  (\d+) +(.+)$", usage, re.MULTILINE))
        self.assertEqual({"0", "2", "100", "101", "102", "103", "104"}, set(meanings))
        runs = [("1\na\n", 0), ("", 101), ("3\na\n", 102)]
        for content, code in runs:
            path = os.path.join(self.scratch, "exit-%d.txt" % code)
            with open(path, "w") as file:
                file.write(content)
            self.runpage(path)
            self.assertEqual("%d: %s" % (code, meanings[str(code)]), self.element("exit").text)

    def test_a_million_lines_show_their_progress_while_the_box_answers(self):
        path = os.path.join(self.scratch, "million.txt")
        with open(path, "w") as million:
            million.write("1000000\n" + "a+b*(c-d)^e\n" * 999999 + "a+b)\n")
        self.typeinto("a")
        self.driver.execute_script(
            """
            window.progressSeen = [];
            window.progressSaid = [];
            new MutationObserver(() => {
              window.progressSeen.push(Number(document.getElementById('progress').value));
              window.progressSaid.push([Number(document.getElementById('progress').value),
                                        document.getElementById('progress-text').textContent]);
            }).observe(document.getElementById('progress'), {attributes: true});"""
        )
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
        # The words say the bar's fraction, in whole percents.
        for value, said in self.driver.execute_script("return window.progressSaid"):
            self.assertEqual("%d%%" % round(value * 100), said, value)
        self.assertEqual("100%", self.element("progress-text").text)
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda driver: self.element("report-lines").text != "")
        self.assertEqual("lines 1 to %d of 2000008" % self.constants["REPORT_LINES"], self.element("report-lines").text)
        # The saved report is the program's; its last line is one action
        # away.
        report = runnative(path)[0]
        digest, size = self.saveddigest()
        self.assertEqual((hashlib.sha256(report).hexdigest(), len(report)), (digest, size))
        self.assertEqual(str(len(report)), self.element("report").get_attribute("data-bytes"))
        self.element("report-end").click()
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("report")
            .get_attribute("textContent")
            .endswith("999999 - Invalid Expression; Missing at least one " "'(' parenthesis.")
        )
        lines = report.decode().split("\n")
        shown = self.constants["REPORT_LINES"]
        self.assertEqual("\n".join(lines[-shown:]), self.element("report").get_attribute("textContent"))
        self.assertEqual(str(len(lines) - shown + 1), self.element("report-line").get_attribute("value"))
        self.assertEqual(
            "lines %d to %d of %d" % (len(lines) - shown + 1, len(lines), len(lines)), self.element("report-lines").text
        )
        # The keys move a line, a screen, or to the start.
        report = self.element("report")
        for key, first in (
            (Keys.ARROW_UP, len(lines) - shown),
            (Keys.PAGE_UP, len(lines) - 2 * shown),
            (Keys.ARROW_DOWN, len(lines) - 2 * shown + 1),
            (Keys.PAGE_DOWN, len(lines) - shown + 1),
            (Keys.HOME, 1),
            (Keys.END, len(lines) - shown + 1),
        ):
            report.send_keys(key)
            WebDriverWait(self.driver, WAIT_SECONDS).until(
                lambda driver: self.element("report-line").get_attribute("value") == str(first)
            )
        # The wheel moves three lines a notch.
        self.driver.execute_script(
            """document.getElementById('report').dispatchEvent(
            new WheelEvent('wheel', {deltaY: -100, cancelable: true}))"""
        )
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("report-line").get_attribute("value") == str(len(lines) - shown - 2)
        )
        self.assertEqual("\n".join(lines[-shown - 3 : -3]), self.element("report").get_attribute("textContent"))
        # And any line, by its number.
        line = self.element("report-line")
        line.send_keys(Keys.CONTROL, "a")
        line.send_keys("1000010", Keys.ENTER)
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("report").get_attribute("textContent").startswith(lines[1000009] + "\n")
        )
        self.assertEqual(
            "\n".join(lines[1000009 : 1000009 + shown]), self.element("report").get_attribute("textContent")
        )

    # The run under way is ended by the next, and whatever the first still
    # says after that is not heard: here its worker is kept alive and let
    # go once the second run has ended, so that its end comes after it.
    def test_a_file_chosen_while_another_runs_ends_that_run(self):
        first = os.path.join(self.scratch, "first.txt")
        with open(first, "w") as file:
            file.write("2\na+b\n(a\n")
        sample = os.path.join(page_driver.ARGS.fixtures, "sample.txt")
        self.driver.execute_script(
            """
            window.terminated = 0;
            window.runs = [];
            Worker.prototype.terminate = function () { window.terminated += 1; };
            const post = Worker.prototype.postMessage;
            Worker.prototype.postMessage = function (message, ...rest) {
              if (message.kind === 'run') window.runs.push(this);
              return post.call(this, message, ...rest);
            };
            window.postfixPage.holdruns(true);"""
        )
        self.choose(first)
        self.choose(sample)
        self.driver.execute_script("window.postfixPage.holdruns(false)")
        self.finished()
        expected = runnative(sample)
        self.assertEqual(expected, self.savedrun())
        # Each run's worker is ended: the first when the second began, the
        # second at its end.
        self.assertEqual(2, self.driver.execute_script("return window.terminated"))
        # The first run, let go now, runs to its end, which the page does
        # not take for the second's; or, where a worker reads no file (WebKit),
        # asks the page for the bytes, which the page does not give it.
        self.driver.execute_script(
            """
            const [first] = window.runs;
            window.firstEnded = false;
            first.addEventListener('message', (event) => {
              if (event.data.kind === 'end' || event.data.kind === 'read') window.firstEnded = true;
            });
            first.postMessage({kind: 'hold', held: false});"""
        )
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda driver: driver.execute_script("return window.firstEnded"))
        self.assertEqual(expected, self.savedrun())
        self.assertEqual(2, self.driver.execute_script("return window.terminated"))
        # The page as it was, its workers' own.
        openpage(self.driver)
        releasetryfirst(self.driver)

    # Over a report that fits, or before there is one, the wheel is the
    # page's: it scrolls the page, as over any text.
    def test_the_wheel_is_the_pages_over_a_short_report(self):
        wheel = """return document.getElementById('report').dispatchEvent(
            new WheelEvent('wheel', {deltaY: 100, cancelable: true}))"""
        openpage(self.driver)
        releasetryfirst(self.driver)
        self.assertTrue(self.driver.execute_script(wheel))
        path = os.path.join(self.scratch, "short.txt")
        with open(path, "w") as file:
            file.write("0\n")
        self.runpage(path)
        self.assertTrue(self.driver.execute_script(wheel))
        # A run of no expressions has run its whole course.
        self.assertEqual("100%", self.text("progress-text"))

    # A file that cannot be read is said on the page, and nothing is run.
    def test_a_file_that_cannot_be_read_is_said(self):
        path = os.path.join(self.scratch, "vanishing.txt")
        with open(path, "w") as file:
            file.write("1\na+b\n")
        self.driver.execute_script("window.postfixPage.holdruns(true)")
        self.choose(path)
        # The file goes once the page holds it: WebKit, on a busy machine,
        # may take it after the driver's word, and a file gone by then it
        # takes as empty.
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda driver: self.text("exit") == "running")
        os.remove(path)
        self.driver.execute_script("window.postfixPage.holdruns(false)")
        try:
            WebDriverWait(self.driver, WAIT_SECONDS).until(lambda driver: self.text("exit") == "not run")
        except TimeoutException:
            self.fail("the run stands at %r, saying %r" % (self.text("exit"), self.text("status")))
        self.assertTrue(
            self.text("status").startswith("The file vanishing.txt could not be read: "), self.text("status")
        )
        self.assertIsNone(self.element("exit").get_attribute("data-exit"))
        self.assertFalse(self.element("progress").is_displayed())
        self.driver.execute_script("document.getElementById('status').hidden = true")
        # The next file runs.
        sample = os.path.join(page_driver.ARGS.fixtures, "sample.txt")
        self.assertEqual(runnative(sample), self.runpage(sample))

    def test_the_same_file_chosen_again_runs_again(self):
        path = os.path.join(self.scratch, "again.txt")
        with open(path, "w") as file:
            file.write("1\na+b\n")
        self.assertEqual(runnative(path), self.runpage(path))
        with open(path, "w") as file:
            file.write("2\n(a\nb*c\n")
        self.assertEqual(runnative(path), self.runpage(path))

    # Runs `body` in the page with `engine`, an engine of the page's own
    # whose run reads `data` (rewound by `at = 0`) and keeps its output or
    # not, as `keeps` says, and gives what `body` hands `done`.
    def pipedrun(self, data, keeps, body):
        return self.driver.execute_async_script(
            """
            const done = arguments[arguments.length - 1];
            const bytes = new Uint8Array(arguments[0]);
            const source = document.getElementById('engine-source').textContent;
            let at = 0;
            new Function(source + '\\nreturn createEngine;')()({
              wasmBinary: window.postfixPage.engineBinary(),
              pipein(into) {
                const taken = Math.min(into.length, bytes.length - at);
                into.set(bytes.subarray(at, at + taken));
                at += taken;
                return taken;
              },
              pipeout() { return %d; },
              pipeprogress() {},
            }).then((engine) => {%s
            });"""
            % (1 if keeps else 0, body),
            data,
        )

    # Report output that the page cannot keep is memory running out, as the
    # program's 104 says, not a write that failed.
    def test_output_the_page_cannot_keep_gives_104(self):
        path = os.path.join(page_driver.ARGS.fixtures, "sample.txt")
        with open(path, "rb") as sample:
            data = list(sample.read())
        exit_code, message, meaning = self.pipedrun(
            data,
            False,
            """
              const run = engine.runInWorker(new TextEncoder().encode('sample.txt'), false);
              done([run.exitCode, run.errors, run.meaning]);""",
        )
        self.assertEqual((104, "\nFATAL ERROR!\nOut of memory.", "memory ran out"), (exit_code, message, meaning))

    def test_memory_running_out_gives_104(self):
        # An engine of the page's own, its memory taken up to the page's
        # maximum by conversions held: the box's conversion then says so,
        # and a run gives the program's 104 and its message, which the
        # usage text names. Let go, the memory serves a run again.
        path = os.path.join(page_driver.ARGS.fixtures, "sample.txt")
        with open(path, "rb") as sample:
            data = list(sample.read())
        # Filling 2 GB takes its time on a busy machine.
        self.driver.set_script_timeout(600)
        box, exit_code, message, meaning, again = self.pipedrun(
            data,
            True,
            """
              const held = [];
              const name = new TextEncoder().encode('sample.txt');
              let box = '';
              // Ever shorter expressions, each held until one finds no
              // room, fill the memory up to a few bytes.
              for (let length = 1 << 22; length >= 4; length >>= 1) {
                const expression = new Uint8Array(length).fill(40);
                for (;;) {
                  // Where not even the record of a conversion fits, the
                  // call throws, as the page's box expects it may.
                  let conversion;
                  try {
                    conversion = engine.openBox(expression, false, false, 'kind', false);
                  } catch (error) {
                    break;
                  }
                  held.push(conversion);
                  const result = conversion.result().text;
                  if (result.includes('Out of memory')) { box = box || result; break; }
                }
              }
              const run = engine.runInWorker(name, false);
              for (const conversion of held) conversion.delete();
              at = 0;
              done([box, run.exitCode, run.errors, run.meaning, engine.runInWorker(name, false).exitCode]);""",
        )
        native = subprocess.run([page_driver.ARGS.program, "--help"], capture_output=True).stdout.decode()
        self.assertIn("104  memory ran out", native)
        self.assertEqual("\nFATAL ERROR!\nOut of memory.", box)
        self.assertEqual(104, exit_code)
        self.assertEqual("\nFATAL ERROR!\nOut of memory.", message)
        self.assertEqual("memory ran out", meaning)
        self.assertEqual(0, again)


if __name__ == "__main__":
    page_driver.main()
