"""The driver of the page's tests: the page opened from its file:// URL in
one of three browser engines, the helpers that act on it as a user does,
and the native program and data interface that it is held against.

The engines: headless Chromium through Selenium and ChromeDriver; Firefox
over WebDriver BiDi, which it speaks itself (bidi.py); WebKitGTK's
MiniBrowser through Selenium and WebKitWebDriver, on the X display that
xvfb-run gives it. What only one engine can be asked (Chromium's
accessibility tree, its permissions) is asked there alone, and the tests
that need it say so.

Each test file holds a PageCase of its own, with a browser of its own, and
ends by calling main(). Its options:

    --page PAGE --program PROGRAM --steps-json HELPER --fixtures DIR
    [--engine chromium|firefox|webkit] [--browser PATH] [--browser-driver PATH]
    [--axe AXE.MIN.JS] [--readme README.md]
"""
import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.webelement import WebElement
from selenium.webdriver.support.ui import WebDriverWait

ARGS = None
SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts")
# A page that holds nothing, where Firefox starts and which is opened
# between two openings of the page. It is a file, as the page is: Firefox
# opens file:// addresses in a process of their own, and now and then
# loses a navigation from about:blank into it, which never ends.
BLANK = "file://" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "blank.html")


def pagescript(name):
    with open(os.path.join(SCRIPTS, name)) as script:
        return script.read()


# A browser of the engine tested; one that asks pages for `reducedmotion`
# where the engine lets a test say so (Chromium, Firefox), else None.
def startbrowser(profile, reducedmotion=False):
    if reducedmotion and ARGS.engine == "webkit":
        return None
    if ARGS.engine == "firefox":
        # Only Firefox is driven over WebDriver BiDi, which needs Python's
        # websockets: the other engines run without it.
        import bidi

        driver = bidi.Firefox(ARGS.browser, profile, [("ui.prefersReducedMotion", 1)] if reducedmotion else [], BLANK)
    elif ARGS.engine == "webkit":
        options = webdriver.WebKitGTKOptions()
        options.binary_location = ARGS.browser
        options.add_argument("--automation")
        driver = webdriver.WebKitGTK(executable_path=ARGS.browser_driver, options=options)
        driver._web_element_cls = WebKitElement
    else:
        driver = startchromium(profile)
        if reducedmotion:
            driver.execute_cdp_cmd(
                "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
            )
    driver.engine = ARGS.engine
    return driver


# WebKitWebDriver refuses to type no text, which the others take as
# typing nothing; and a click on an element that it scrolls to the view's
# bottom edge reaches nothing, so the element is brought to the middle.
class WebKitElement(WebElement):
    def send_keys(self, *value):
        if "".join(str(part) for part in value):
            super().send_keys(*value)

    def click(self):
        self.parent.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'nearest'})", self)
        super().click()


# The console's messages since the last call; WebKitWebDriver keeps none.
def consolelog(driver):
    return [] if driver.engine == "webkit" else driver.get_log("browser")


def startchromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = ARGS.browser
    for flag in (
        "--headless=new",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + profile,
    ):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        # Chromium refuses to start as root inside its sandbox.
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(options=options, service=Service(executable_path=ARGS.browser_driver))
    driver._web_element_cls = ChromiumElement
    return driver


# ChromeDriver clicks an element where it stands when its middle is in the
# view, even under a bar that the page keeps in view (the phone's step
# bar), which the click would reach instead; a user scrolls it clear first,
# and so does the test, to the view's middle.
class ChromiumElement(WebElement):
    def click(self):
        self.parent.execute_script(
            """
            const element = arguments[0];
            if (element.localName === 'option') return;
            const box = element.getBoundingClientRect();
            const reached = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
            if (!reached || !element.contains(reached))
              element.scrollIntoView({block: 'center', inline: 'nearest'});""",
            self,
        )
        super().click()


# Runs `source` in each page that `driver` opens from now on, before the
# page's own scripts; False where the engine cannot (WebKitWebDriver).
def preload(driver, source):
    if driver.engine == "chromium":
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
    elif driver.engine == "firefox":
        driver.preload(source)
    else:
        return False
    return True


# Lets the page of `driver` read and write the clipboard without a prompt;
# False where the engine cannot be told to (WebKit asks the user on a read).
def grantclipboard(driver):
    if driver.engine == "chromium":
        driver.execute_cdp_cmd(
            "Browser.grantPermissions",
            {"origin": "file://", "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]},
        )
    return driver.engine != "webkit"


# Opens the page anew, with `fragment` after its address, and waits until
# its engine is ready.
def openpage(driver, fragment=""):
    # Another fragment alone would not load the page again. The blank page
    # is waited for: a driver that gives the next address before it has
    # left the page would let the old page's readiness be read as the new.
    driver.get(BLANK)
    WebDriverWait(driver, WAIT_SECONDS).until(lambda driver: driver.execute_script("return location.href") == BLANK)
    driver.get("file://" + os.path.abspath(ARGS.page) + fragment)
    WebDriverWait(driver, WAIT_SECONDS).until(
        lambda driver: driver.find_element(By.TAG_NAME, "html").get_attribute("data-ready") == "true"
    )


def releasetryfirst(driver):
    toggle = driver.find_element(By.ID, "try-first")
    if toggle.get_attribute("aria-pressed") == "true":
        toggle.click()


def nativesteps(expressions):
    lines = subprocess.run([ARGS.steps_json, *expressions], check=True, capture_output=True).stdout
    return [json.loads(line) for line in lines.decode("utf-8").splitlines()]


def runnative(path, steps=False):
    run = subprocess.run(
        [ARGS.program, *(["--steps"] if steps else []), os.path.basename(path)],
        cwd=os.path.dirname(path),
        capture_output=True,
    )
    return run.stdout, run.stderr.decode("utf-8", errors="replace"), run.returncode


def utf16(text, big_endian):
    return (b"\xfe\xff" + text.encode("utf-16-be")) if big_endian else (b"\xff\xfe" + text.encode("utf-16-le"))


# The longest that a test may take, on a busy machine too: the longest here
# took past 120 s in WebKit with every test of the suite run 16 at once.
TEST_SECONDS = 240

# The longest that a test waits for the page to show what it looks for.
# A wait ends as soon as the page shows it, so the limit costs a passing
# run nothing; it is long for a machine that runs the suite at once on few
# cores, where a worker's engine may take tens of seconds to start.
WAIT_SECONDS = 90


# Ends every process started under this one (the browsers and their
# drivers), at once.
def endbrowsers():
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    ours, grown = {os.getpid()}, True
    while grown:
        found = {pid for pid, parent in parents.items() if parent in ours} - ours
        ours |= found
        grown = bool(found)
    for pid in ours - {os.getpid()}:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


class PageCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="postfix-page-test-")
        cls.driver = startbrowser(os.path.join(cls.scratch, "profile"))
        cls.frozen = False
        # A script that scrolls through a table waits a frame at each place:
        # on a busy machine frames come late, not wrong.
        cls.driver.set_script_timeout(TEST_SECONDS * 5 // 6)
        openpage(cls.driver)
        # The page's own constants, read rather than restated.
        cls.constants = cls.driver.execute_script("return window.postfixPage.constants")
        if not cls.tryFirst:
            releasetryfirst(cls.driver)

    # Whether the class's tests keep the page's "try it first", which hides
    # the form until the last step; the others see everything at once.
    tryFirst = False

    # Each test runs within TEST_SECONDS: past them the page is taken for
    # frozen, its browser ended, and the test and those after it fail at
    # once, rather than the entry at its end.
    def setUp(self):
        signal.signal(signal.SIGALRM, self.outoftime)
        signal.alarm(TEST_SECONDS)

    def tearDown(self):
        signal.alarm(0)

    def outoftime(self, number, frame):
        type(self).frozen = True
        endbrowsers()
        raise AssertionError("the test ran past %d s: the page stopped answering" % TEST_SECONDS)

    @classmethod
    def tearDownClass(cls):
        if cls.frozen:
            shutil.rmtree(cls.scratch, ignore_errors=True)
            return
        logs = consolelog(cls.driver)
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

    def text(self, identifier):
        return self.element(identifier).get_attribute("textContent")

    # A stack or output cell as the page shows it: whole up to its bound,
    # else its end after an ellipsis.
    def shown(self, cell):
        bound = self.constants["SHOWN_CELL"]
        return cell if len(cell) <= bound else "\u2026" + cell[-(bound - 1) :]

    # Empties the box as a user does, by keys, which the page hears, and
    # types `text`.
    def typeinto(self, text):
        # chromedriver types no character beyond the BMP on every version.
        self.assertTrue(all(ord(character) <= 0xFFFF for character in text), "paste %r instead" % text)
        box = self.element("expression")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.BACKSPACE)
        box.send_keys(text)
        self.settled()

    # The box takes any text, a paste as a user pastes it, at once: put in
    # by script, as characters beyond the BMP and lone surrogates cannot be
    # typed through the driver.
    def paste(self, text):
        self.driver.execute_script(
            """
            const box = document.getElementById('expression');
            box.value = arguments[0];
            box.dispatchEvent(new Event('input'));""",
            text,
        )
        self.settled()

    # The rank walk, the tree and the value follow the result by a frame.
    def settled(self, driver=None):
        WebDriverWait(driver or self.driver, WAIT_SECONDS).until(
            lambda driver: driver.find_element(By.TAG_NAME, "html").get_attribute("data-settled") == "true"
        )

    def last(self):
        self.element("last").click()

    # How far the page scrolls sideways, in pixels: 0 where it fits its width.
    def sideways(self):
        return self.driver.execute_script(
            "return document.scrollingElement.scrollWidth - document.scrollingElement.clientWidth"
        )

    # Every row of a table region, as [index, cells] pairs, each cell as it
    # stands (see scripts/row_geometry.js), or the rows drawn where it stands
    # (`here`); no stretch of the view is left bare at any place scrolled to.
    def rowgeometry(self, region, here=False):
        drawn = self.driver.execute_async_script(pagescript("row_geometry.js"), region, "here" if here else "")
        self.assertEqual([], drawn["gaps"], region)
        return drawn["rows"]

    # Every row of the step table, as [index, texts] pairs.
    def allrows(self):
        return [[index, [cell["text"] for cell in cells]] for index, cells in self.rowgeometry("steps-region")]

    # The cells of the rows that `table` draws.
    def cells(self, table):
        return [
            [cell.get_attribute("textContent") for cell in row.find_elements(By.TAG_NAME, "td")]
            for row in self.driver.find_elements(By.CSS_SELECTOR, "#%s tbody tr[data-index]" % table)
        ]

    def setletter(self, letter, value):
        field = self.driver.find_element(By.CSS_SELECTOR, "#values input[data-letter='%s']" % letter)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(value)

    # Presses the copy button `identifier` and gives what the page said (in
    # the element `status`) and what it copied. WebKit's driver lets no test
    # read the clipboard: there what the page hands the clipboard is taken
    # by a stand-in for it.
    def copied(self, identifier, status="copy-status"):
        readable = grantclipboard(self.driver)
        if not readable:
            self.driver.execute_script(
                """
                window.copiedText = null;
                Object.defineProperty(navigator, 'clipboard', {configurable: true, value: {
                    writeText: (text) => { window.copiedText = text; return Promise.resolve(); }}});"""
            )
        self.driver.execute_script("document.getElementById(arguments[0]).textContent = ''", status)
        self.element(identifier).click()
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda driver: self.text(status) != "")
        if not readable:
            return self.text(status), self.driver.execute_script("return window.copiedText")
        return self.text(status), self.driver.execute_async_script(
            """
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText().then(done, (error) => done('unreadable: ' + error));"""
        )

    # Chooses the file at `path`, with or without --steps.
    def choose(self, path, steps=False):
        choosefile(self.driver, path, steps)

    def finished(self, seconds=WAIT_SECONDS):
        waitforexit(self.driver, seconds)

    # The run's saved report, standard error and exit code.
    def runpage(self, path, steps=False):
        self.choose(path, steps)
        self.finished()
        return self.savedrun()

    def savedrun(self):
        saved = base64.b64decode(self.driver.execute_async_script(pagescript("saved_report.js"), False))
        self.assertEqual("report.txt", self.driver.execute_script("return window.savedName"))
        return saved, self.text("errors"), int(self.element("exit").get_attribute("data-exit"))

    # The saved report's SHA-256 and size.
    def saveddigest(self):
        return tuple(self.driver.execute_async_script(pagescript("saved_report.js"), True))


# Chooses the file at `path` in the page of `driver`, with or without
# --steps; waitforexit then waits for its end.
def choosefile(driver, path, steps=False):
    checkbox = driver.find_element(By.ID, "file-steps")
    if checkbox.is_selected() != steps:
        checkbox.click()
    driver.execute_script("document.getElementById('exit').removeAttribute('data-exit')")
    driver.find_element(By.ID, "file").send_keys(path)


def waitforexit(driver, seconds, poll=0.5):
    WebDriverWait(driver, seconds, poll_frequency=poll).until(
        lambda driver: driver.find_element(By.ID, "exit").get_attribute("data-exit") is not None
    )
    return driver.find_element(By.ID, "exit").get_attribute("data-exit")


def arguments(parser):
    parser.add_argument("--page", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--engine", choices=("chromium", "firefox", "webkit"), default="chromium")
    parser.add_argument("--browser", help="the engine's browser; by default where Debian puts it")
    parser.add_argument("--browser-driver", help="its WebDriver server (none for Firefox)")
    return parser


# Where Debian puts each engine's browser and WebDriver server.
BROWSERS = {
    "chromium": ("/usr/bin/chromium", "/usr/bin/chromedriver"),
    "firefox": ("/usr/bin/firefox-esr", None),
    "webkit": ("/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", "/usr/bin/WebKitWebDriver"),
}


def readarguments(parser):
    arguments, rest = parser.parse_known_args()
    browser, server = BROWSERS[arguments.engine]
    arguments.browser = arguments.browser or browser
    arguments.browser_driver = arguments.browser_driver or server
    return arguments, rest


def main():
    global ARGS
    parser = arguments(argparse.ArgumentParser())
    parser.add_argument("--steps-json", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument(
        "--readme", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
    )
    parser.add_argument("--axe", default="", help="axe-core's axe.min.js; without it the accessibility checks skip")
    ARGS, rest = readarguments(parser)
    unittest.main(module="__main__", argv=[sys.argv[0], *rest], verbosity=2)
