#!/usr/bin/python3
"""The page for every reader: every control labelled, the page read at 360
pixels with the current row in view and the table still a table, one
announcement a key, axe-core finding nothing in any state at 1280 and at
360 pixels, and an engine that fails to load said on the page.
"""
import os

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

import page_driver
from page_driver import PageCase, openpage, releasetryfirst, startbrowser, WAIT_SECONDS


class AccessibilityTest(PageCase):
    def test_every_control_is_labelled_and_the_page_reads_at_360_pixels(self):
        for control in self.driver.find_elements(By.CSS_SELECTOR, "input, textarea, button"):
            identifier = control.get_attribute("id")
            labelled = (
                (control.tag_name == "button" and control.get_attribute("textContent").strip())
                or control.get_attribute("aria-label")
                or self.driver.find_elements(By.CSS_SELECTOR, "label[for='%s']" % identifier)
                or self.driver.execute_script("return arguments[0].closest('label') !== null", control)
            )
            self.assertTrue(labelled, identifier)
        self.driver.set_window_size(360, 800)
        try:
            self.typeinto("((a+b)*(c-d))/e^f^g")
            width = self.driver.execute_script("return document.documentElement.scrollWidth")
            inner = self.driver.execute_script("return window.innerWidth")
            self.assertLessEqual(width, inner)
        finally:
            self.driver.set_window_size(1200, 900)

    def test_the_current_row_stays_in_view_at_360_pixels(self):
        self.driver.set_window_size(360, 740)
        try:
            self.typeinto("((a+b)*(c-d))/e^f^g-h*i+j")
            for _ in range(18):
                self.element("steps-region").send_keys(Keys.ARROW_RIGHT)
                row = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                top, bottom, height = self.driver.execute_script(
                    "const box = arguments[0].getBoundingClientRect(); return [box.top, box.bottom, innerHeight]", row
                )
                # In view to the pixel: scrolling stops at whole pixels, the
                # row's edges may fall between them.
                self.assertGreater(top, -1)
                self.assertLess(bottom, height + 1)
            self.assertLessEqual(
                self.driver.execute_script("return document.documentElement.scrollWidth"),
                self.driver.execute_script("return innerWidth"),
            )
        finally:
            self.driver.set_window_size(1200, 900)

    # At 360 pixels the rows stand as blocks with their columns' names
    # before the values; a reader still meets a table, its cells named by
    # their values alone, the column's name told once, by its head.
    def test_the_narrow_table_is_still_a_table(self):
        # Only Chromium gives its accessibility tree to a test.
        if self.driver.engine != "chromium":
            self.skipTest("only Chromium's accessibility tree can be read; the Chromium entry runs it")
        self.driver.set_window_size(360, 740)
        try:
            self.typeinto("a+b")
            self.last()
            nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            roles = {}
            for node in nodes:
                role = node.get("role", {}).get("value")
                roles.setdefault(role, []).append(node.get("name", {}).get("value", ""))
            # The steps, the standing and the evaluation.
            self.assertEqual(3, len(roles["table"]))
            heads = roles["columnheader"]
            self.assertEqual(
                ["symbol", "stack, bottom \u2192 top", "output", "action", "why"], heads[heads.index("symbol") :][:5]
            )
            cells = roles["cell"]
            first = ["a", "", "a", "to the output"]
            self.assertTrue(any(cells[at : at + 4] == first for at in range(len(cells))), cells)
        finally:
            self.driver.set_window_size(1200, 900)

    # One live region speaks for the user's actions, and the alert for
    # failures: an output element is a live region unless told not to be.
    def test_one_voice(self):
        regions = self.driver.execute_script(
            """
            return Array.from(document.querySelectorAll(
              '[aria-live]:not([aria-live=off]), [role=status], [role=alert], [role=log], output:not([aria-live=off])'),
              (region) => region.id);"""
        )
        self.assertEqual(["status", "announce"], regions)
        # A finished file run is told there too.
        path = os.path.join(self.scratch, "told.txt")
        with open(path, "w") as file:
            file.write("1\na+b\n")
        self.runpage(path)
        self.assertEqual(
            "The report on told.txt is ready: the run completed, however many expressions were invalid.",
            self.text("announce"),
        )

    def test_one_announcement_for_each_key(self):
        self.typeinto("a+b")
        self.driver.execute_script(
            """
            window.announced = [];
            for (const region of document.querySelectorAll(
                '[aria-live]:not([aria-live=off]), [role=status], [role=alert], output:not([aria-live=off])')) {
              new MutationObserver(() => window.announced.push(region.id + ': ' + region.textContent))
                .observe(region, {childList: true, characterData: true, subtree: true});
            }"""
        )
        self.element("expression").send_keys(")")
        self.element("steps-region").send_keys(Keys.ARROW_RIGHT)
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: len(driver.execute_script("return window.announced")) >= 2
        )
        announced = self.driver.execute_script("return window.announced")
        self.assertEqual(
            [
                "announce: Error: Invalid Expression; Missing at least one '(' parenthesis. The mark is at "
                "character 4.",
                "announce: " + self.element("position").get_attribute("textContent"),
            ],
            announced,
        )

    def axe(self):
        with open(page_driver.ARGS.axe) as script:
            self.driver.execute_script(script.read())
        return self.driver.execute_async_script(
            """
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa',
                                                               'best-practice']}})
              .then((results) => done(results.violations.map((violation) =>
                violation.id + ': ' + violation.nodes.map((node) => node.target.join(' ')).join(', '))));"""
        )

    # Two students' results, as the page copies them, and a stray line.
    CLASS = (
        "Set: Week 3\nStudent: Ann\n"
        "1. a+b: 1 of 4 steps right at the first try; the written form right; wrong rules: none\n"
        "2. a^b^c/d: 8 of 8 steps right at the first try; the written form not right yet; wrong rules: ^ grouped "
        "from the left\nthanks!\nSet: Week 3\nStudent: Bo\n"
        "1. a+b: 4 of 4 steps right at the first try; the written form not written; wrong rules: none\n"
    )

    def test_axe_finds_nothing_in_any_state(self):
        if not page_driver.ARGS.axe:
            self.skipTest("axe-core is not installed: npm ci --prefix tests/web")
        sample = os.path.join(page_driver.ARGS.fixtures, "sample.txt")
        # The dark scheme too, where the engine's driver lets a test ask
        # for it (Chromium's).
        schemes = ["light", "dark"] if self.driver.engine == "chromium" else ["light"]
        for (width, height), scheme in [(size, scheme) for scheme in schemes for size in ((1280, 800), (360, 740))]:
            self.driver.set_window_size(width, height)
            if self.driver.engine == "chromium":
                self.driver.execute_cdp_cmd(
                    "Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]}
                )
            width = "%d, %s" % (width, scheme)
            try:
                openpage(self.driver)
                # The tree's caption, its name, follows the first result by a
                # frame or two; axe reads the page once it has settled.
                self.settled()
                self.assertEqual([], self.axe(), "first load at %s" % width)
                self.typeinto("a+b)")
                self.assertEqual([], self.axe(), "an error at %s" % width)
                self.typeinto("(a+b)*c^d")
                for _ in range(3):
                    self.element("next").click()
                self.assertTrue(self.element("comparison").is_displayed())
                self.assertEqual([], self.axe(), "mid-step, trying first, the comparison drawn, at %s" % width)
                # A move under way, held there while axe reads the page.
                self.assertEqual(
                    "true",
                    self.driver.execute_script(
                        """
                    document.getElementById('next').click();
                    document.getAnimations().forEach((moving) => moving.pause());
                    return document.documentElement.dataset.moving;"""
                    ),
                )
                self.assertEqual([], self.axe(), "a move under way at %s" % width)
                self.element("practice").click()
                self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='end']").click()
                self.assertEqual("hint", self.element("feedback").get_attribute("data-tier"))
                self.assertEqual([], self.axe(), "practice after a wrong choice at %s" % width)
                self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='close']").click()
                self.assertEqual("answer", self.element("feedback").get_attribute("data-tier"))
                self.assertEqual([], self.axe(), "practice after a second wrong choice at %s" % width)
                # The whole step, its operators being marked.
                # WebKit's driver scrolls to no option: the list is put in view.
                level = self.element("practice-level")
                self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", level)
                Select(level).select_by_value("whole")
                self.typeinto("a*b+c")
                for choice in ("output", "push", "output", "pop-push"):
                    self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % choice).click()
                    if choice != "pop-push":
                        self.element("next").click()
                self.driver.find_element(By.CSS_SELECTOR, "#stack-view button[data-index='0']").click()
                self.assertEqual([], self.axe(), "the operators being marked at %s" % width)
                self.element("pops-done").click()
                self.assertEqual([], self.axe(), "the operators judged, where you stand, at %s" % width)
                # The last step answered: the summary.
                for choice in ("output", "end"):
                    self.element("next").click()
                    self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % choice).click()
                for mark in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view button[data-index]"):
                    mark.click()
                if self.element("pops-done").is_displayed():
                    self.element("pops-done").click()
                self.assertTrue(self.element("summary").is_displayed())
                self.assertEqual([], self.axe(), "the summary at the end at %s" % width)
                self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", level)
                Select(level).select_by_value("kind")
                self.element("practice").click()
                self.element("guess").send_keys("ab")
                self.element("check-guess").click()
                self.assertEqual([], self.axe(), "a wrong guess at %s" % width)
                # A fault pointed at in the marked line, and judged.
                self.driver.find_element(By.CSS_SELECTOR, "#marked [data-at='1']").click()
                Select(self.element("fault-kind")).select_by_value("blank")
                self.element("fault-check").click()
                self.assertEqual("false", self.element("fault-verdict").get_attribute("data-correct"))
                self.assertEqual([], self.axe(), "a fault pointed at and judged at %s" % width)
                self.typeinto("a^b^c")
                self.element("guess").clear()
                self.element("guess").send_keys("ab^c^")
                self.element("check-guess").click()
                self.assertEqual("left-power", self.element("guess-verdict").get_attribute("data-misconception"))
                self.assertEqual([], self.axe(), "a wrong rule named at %s" % width)
                self.element("guess").clear()
                self.element("guess").send_keys("abc^^")
                self.element("check-guess").click()
                self.assertEqual("true", self.element("guess-verdict").get_attribute("data-correct"))
                self.assertEqual([], self.axe(), "a right guess at %s" % width)
                openpage(self.driver, "#set=a%2Bb,a*b&exercise=2")
                self.element("new-exercise").click()
                self.settled()
                self.assertEqual([], self.axe(), "a teacher's set and an exercise at %s" % width)
                openpage(self.driver, "#set=a%2Bb,3:1&title=Week%203&exercise=2")
                self.settled()
                self.element("student-name").send_keys("Ann")
                self.element("set-add").click()
                self.element("set-add-exercises").click()
                self.assertTrue(self.element("set-title-shown").is_displayed())
                self.assertEqual([], self.axe(), "a titled set, a name, and a set built at %s" % width)
                openpage(self.driver, "#class")
                self.settled()
                self.driver.execute_script(
                    """
                    const field = document.getElementById('class-input');
                    field.value = arguments[0];
                    field.dispatchEvent(new Event('input'));""",
                    self.CLASS,
                )
                self.assertTrue(self.element("class-table").is_displayed())
                self.assertEqual([], self.axe(), "a class's results at %s" % width)
                self.element("class-close").click()
                self.typeinto("a + b")
                self.element("last").click()
                self.assertTrue(self.element("hint").is_displayed())
                self.assertEqual([], self.axe(), "a hint shown at %s" % width)
                self.runpage(sample)
                self.assertEqual([], self.axe(), "a file's report at %s" % width)
            finally:
                self.driver.set_window_size(1200, 900)
                if self.driver.engine == "chromium":
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
                # The page opened anew tries first; the other tests see all.
                releasetryfirst(self.driver)

    # Expressions holding what a slip in the page's data could corrupt:
    # a backslash, a double quote, control bytes, DEL, bytes beyond ASCII.
    AWKWARD = ["a\\b", 'a"b', '"', "a\x01b", "\x1f", "a\x7fb", "\u00e9+a", "a+\u20ac", "x\U0001F600y", "(a\\"]

    def test_an_engine_that_fails_to_load_is_said(self):
        driver = startbrowser(os.path.join(self.scratch, "failing-profile"))
        try:
            if not page_driver.preload(
                driver,
                """
                WebAssembly.instantiate = () => Promise.reject(new Error('no WebAssembly here'));""",
            ):
                self.skipTest(
                    "this engine's driver runs no script before the page's own; the Chromium and Firefox entries run it"
                )
            driver.get("file://" + os.path.abspath(page_driver.ARGS.page))
            status = driver.find_element(By.ID, "status")
            WebDriverWait(driver, WAIT_SECONDS).until(lambda _: status.is_displayed())
            self.assertTrue(status.text.startswith("The engine could not start: "), status.text)
        finally:
            driver.quit()


if __name__ == "__main__":
    page_driver.main()
