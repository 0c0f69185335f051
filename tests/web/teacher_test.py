#!/usr/bin/python3
"""The page on a teacher's side: a set built on the page and its link
opened in a new page, a student's name and results over a reload, a class's
results read from what three students copied from the page, with stray
lines, and its CSV read back; the worksheet laid out as it prints; links
that say what they hold; and the page served over HTTP, asking for nothing
but itself. The expectations are written here, not read from the page's
code.
"""
import csv
import functools
import http.server
import io
import os
import shutil
import threading
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

import page_driver
from page_driver import PageCase, WAIT_SECONDS, openpage, pagescript, releasetryfirst

# a^b^c/d, as the engine makes exercise 1 of level 3 on every platform.
LEVEL_3_SEED_1 = "a^b^c/d"
SET = "#set=a%2Bb,3:1&title=Week%203&exercise=1"


class TeacherCase(PageCase):
    def setUp(self):
        super().setUp()
        self.driver.execute_script("localStorage.clear()")
        openpage(self.driver)
        releasetryfirst(self.driver)

    def items(self):
        return [
            (item.get_attribute("data-expression"), item.get_attribute("data-level"), item.get_attribute("data-seed"))
            for item in self.driver.find_elements(By.CSS_SELECTOR, "#set-items li")
        ]

    def press(self, label):
        self.driver.find_element(By.CSS_SELECTOR, "#set-items button[aria-label='%s']" % label).click()

    def settitle(self, title):
        field = self.element("set-title")
        field.clear()
        field.send_keys(title)

    def addexercises(self, count, level):
        field = self.element("set-count")
        field.clear()
        field.send_keys(str(count))
        Select(self.element("set-level")).select_by_value(str(level))
        self.element("set-add-exercises").click()

    def value(self, identifier):
        return self.element(identifier).get_attribute("value")

    # Your turn on, each step of the expression in the box answered with
    # the choice given, then the right kind where that was wrong; or with
    # the two wrong tries given, after which the page gives the answer.
    def practise(self, choices, kinds):
        if self.element("practice").get_attribute("aria-pressed") != "true":
            self.element("practice").click()
        for index, (choice, kind) in enumerate(zip(choices, kinds)):
            if index > 0:
                self.element("next").click()
            tries = choice if isinstance(choice, tuple) else (choice,) if choice == kind else (choice, kind)
            for tried in tries:
                self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % tried).click()

    # Checks the form `written`, and waits for its verdict, as a student
    # does before going on.
    def guess(self, written):
        self.element("guess").clear()
        self.element("guess").send_keys(written)
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda driver: self.value("guess") == written)
        self.driver.execute_script("document.getElementById('guess-verdict').removeAttribute('data-correct')")
        self.element("check-guess").click()
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("guess-verdict").get_attribute("data-correct") is not None
        )


class BuilderTest(TeacherCase):
    def test_a_set_built_with_a_title_an_expression_and_exercises_opens_in_a_new_page(self):
        self.assertEqual("none yet: add an exercise first", self.text("set-link"))
        self.assertFalse(self.driver.execute_script("return document.getElementById('set-link').hasAttribute('href')"))
        self.settitle("Week 3: powers")
        self.typeinto("a*(b+c)")
        self.element("set-add").click()
        self.addexercises(2, 3)
        items = self.items()
        self.assertEqual(("a*(b+c)", None, None), items[0])
        self.assertEqual(3, len(items))
        first, second = int(items[1][2]), int(items[2][2])
        self.assertEqual(["3", "3"], [items[1][1], items[2][1]])
        self.assertEqual((first + 1) % 2**32, second)
        # An exercise the page made, in the box, is added as that exercise.
        openpage(self.driver, "#level=3&seed=1")
        self.element("set-add").click()
        self.assertEqual((LEVEL_3_SEED_1, "3", "1"), self.items()[3])
        self.press("Move exercise 4 up")
        self.press("Move exercise 1 down")
        # The first exercise made, then the expression typed, the exercise
        # from the box, and the second made.
        self.assertEqual(
            [("3", str(first)), ("a*(b+c)", None, None), (LEVEL_3_SEED_1, "3", "1"), ("3", str(second))],
            [self.items()[0][1:], self.items()[1], self.items()[2], self.items()[3][1:]],
        )
        # An empty box adds nothing, and says so.
        self.typeinto("")
        self.element("set-add").click()
        self.assertEqual(4, len(self.items()))
        self.assertEqual("The box is empty: type an expression, or pick one, first.", self.text("builder-note"))
        self.press("Remove exercise 1")
        self.assertEqual("Exercise 1 removed.", self.text("builder-note"))
        built = self.items()
        self.assertEqual(["a*(b+c)", LEVEL_3_SEED_1], [built[0][0], built[1][0]])
        link = self.element("set-link").get_attribute("href")
        self.assertEqual(link, self.text("set-link"))
        self.assertEqual(("The set's link copied.", link), self.copied("set-copy-link", "builder-note"))
        # The set stays built over a reload.
        openpage(self.driver)
        self.assertEqual(built, self.items())
        self.assertEqual("Week 3: powers", self.value("set-title"))
        # Its link, opened in a new page: each item in turn, the title shown.
        fragment = "#" + link.split("#", 1)[1]
        driver = page_driver.startbrowser(os.path.join(self.scratch, "student"))
        try:
            openpage(driver, fragment)
            shown = driver.find_element(By.ID, "set-title-shown")
            self.assertEqual(("Week 3: powers", True), (shown.get_attribute("textContent"), shown.is_displayed()))
            expressions = []
            for at in range(3):
                if at > 0:
                    driver.find_element(By.ID, "set-next").click()
                self.assertEqual(
                    "Exercise %d of 3" % (at + 1),
                    driver.find_element(By.ID, "set-position").get_attribute("textContent"),
                )
                expressions.append(driver.find_element(By.ID, "expression").get_attribute("value"))
            self.assertEqual([item[0] for item in built], expressions)
        finally:
            driver.quit()

    def test_a_count_of_exercises_out_of_bounds_adds_none(self):
        for count in ("0", "21", "2.5"):
            with self.subTest(count=count):
                self.addexercises(count, 1)
                self.assertEqual([], self.items())
                self.assertEqual("Give from 1 to 20 exercises to add.", self.text("builder-note"))
        self.addexercises(1, 5)
        self.assertEqual(1, len(self.items()))


class ResultsTest(TeacherCase):
    def test_the_name_stays_over_a_reload_and_heads_the_results(self):
        openpage(self.driver, SET)
        self.assertEqual("Week 3", self.text("set-title-shown"))
        self.element("student-name").send_keys("Ann Lee")
        releasetryfirst(self.driver)
        self.guess("ab+")
        self.element("set-next").click()
        self.assertEqual(LEVEL_3_SEED_1, self.value("expression"))
        self.guess("ab^c^d/")
        openpage(self.driver, SET)
        self.assertEqual("Ann Lee", self.value("student-name"))
        self.assertEqual(
            "Set: Week 3\n"
            "Student: Ann Lee\n"
            "1. a+b: 0 of 0 steps right at the first try; the written form right; wrong rules: none\n"
            "2. a^b^c/d: 0 of 0 steps right at the first try; the written form not right yet; wrong rules: ^ "
            "grouped from the left",
            self.copied("copy-results")[1],
        )


class ClassTest(TeacherCase):
    # Puts `text` in the class's box as a paste does.
    def paste_class(self, text):
        self.driver.execute_script(
            """
            const field = document.getElementById('class-input');
            field.value = arguments[0];
            field.dispatchEvent(new Event('input'));""",
            text,
        )

    def words(self, selector):
        return [item.get_attribute("textContent") for item in self.driver.find_elements(By.CSS_SELECTOR, selector)]

    # a+b: output, push, output, end; a^b^c/d: ^ groups from the right, so
    # the second ^ is pushed on the first, and / pops them both.
    A_PLUS_B = ["output", "push", "output", "end"]
    POWERS = ["output", "push", "output", "push", "output", "pop-push", "output", "end"]

    # What a student copies once `work` has been done in the set, in a
    # browser of their own: with nothing kept from the one before.
    def student(self, name, work):
        self.driver.execute_script("localStorage.clear()")
        openpage(self.driver, SET)
        releasetryfirst(self.driver)
        field = self.element("student-name")
        field.clear()
        field.send_keys(name)
        work()
        return self.copied("copy-results")[1]

    def test_three_students_results_at_a_glance_and_as_csv(self):
        def ann():
            self.guess("ab+")
            self.element("set-next").click()
            self.practise(self.POWERS, self.POWERS)
            self.guess("ab^c^d/")

        def bo():
            # A wrong choice at a+b; at the second ^, two wrong tries, the
            # first popping the first ^ as if ^ grouped from the left.
            self.practise(["push", "push", "output", "end"], self.A_PLUS_B)
            self.element("set-next").click()
            self.practise(["output", "push", "output", ("pop-push", "output")] + self.POWERS[4:], self.POWERS)

        def cy():
            self.practise(self.A_PLUS_B, self.A_PLUS_B)
            self.element("set-next").click()
            self.guess("abc^^d/")

        sent = [self.student("Ann", ann), self.student("Bo", bo), self.student("Cy", cy)]
        for text, name in zip(sent, ["Ann", "Bo", "Cy"]):
            self.assertTrue(text.startswith("Set: Week 3\nStudent: %s\n1. a+b: " % name), text)
        openpage(self.driver, "#class")
        self.assertTrue(self.element("class").is_displayed())
        self.assertEqual("class-heading", self.driver.execute_script("return document.activeElement.id"))
        pasted = "Hi, here are the results\n\n" + sent[1] + "\r\n\r\n-- sent from my phone\n" + sent[0] + "\n" + sent[2]
        self.paste_class(pasted)
        # What was pasted stays over a reload.
        openpage(self.driver, "#class")
        self.assertEqual(pasted.replace("\r\n", "\n"), self.value("class-input").replace("\r\n", "\n"))
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#class-table tbody tr[data-student]")
        self.assertEqual(["Bo", "Ann", "Cy"], [row.get_attribute("data-student") for row in rows])
        cells = {
            row.get_attribute("data-student"): [
                (
                    cell.get_attribute("data-exercise"),
                    cell.get_attribute("data-right"),
                    cell.get_attribute("data-asked"),
                )
                for cell in row.find_elements(By.CSS_SELECTOR, "td[data-exercise]")
            ]
            for row in rows
        }
        self.assertEqual(
            {
                "Ann": [("1", "0", "0"), ("2", "8", "8")],
                "Bo": [("1", "3", "4"), ("2", "7", "8")],
                "Cy": [("1", "4", "4"), ("2", "0", "0")],
            },
            cells,
        )
        # 7 of 8 at a+b, 15 of 16 at the powers: a+b is the lowest.
        lowest = self.driver.find_elements(By.CSS_SELECTOR, "#class-table thead th[data-lowest='true']")
        self.assertEqual(["1"], [header.get_attribute("data-exercise") for header in lowest])
        totals = [
            (cell.get_attribute("data-right"), cell.get_attribute("data-asked"), cell.get_attribute("textContent"))
            for cell in self.driver.find_elements(By.CSS_SELECTOR, "#class-table tfoot td")
        ]
        self.assertEqual(
            [("7", "8", "7 of 8, 88%"), ("15", "16", "15 of 16, 94%"), ("22", "24", "22 of 24, 92%")], totals
        )
        rules = {
            rule.get_attribute("data-misconception"): rule.get_attribute("data-students")
            for rule in self.driver.find_elements(By.CSS_SELECTOR, "#class-rules li[data-misconception]")
        }
        self.assertEqual("2", rules.get("left-power"), "%r in %r" % (rules, sent))
        self.assertEqual(["^ grouped from the left: 2 students"], self.words("#class-rules li"))
        unread = [
            item.get_attribute("textContent") for item in self.driver.find_elements(By.CSS_SELECTOR, "#class-unread li")
        ]
        self.assertEqual(["Line 1: Hi, here are the results", "Line 8: -- sent from my phone"], unread)
        href = self.element("class-csv").get_attribute("href")
        self.paste_class(
            "Student: Di\n1. a+b: 0 of 1 steps right at the first try; the written form not written; wrong rules: "
            "every operator binding alike\n"
        )
        self.assertEqual(["every operator binding alike: 1 student"], self.words("#class-rules li"))
        prefix = "data:text/csv;charset=utf-8,"
        self.assertTrue(href.startswith(prefix), href[:40])
        text = urllib.parse.unquote(href[len(prefix) :])
        self.assertTrue(text.startswith("\ufeff"))
        self.assertIn("\r\n", text)
        table = list(csv.reader(io.StringIO(text[1:], newline="")))
        self.assertEqual(
            [
                "Student",
                "1. a+b: right at the first try",
                "1. a+b: steps asked",
                "2. a^b^c/d: right at the first try",
                "2. a^b^c/d: steps asked",
                "Total right at the first try",
                "Total steps asked",
            ],
            table[0],
        )
        self.assertEqual(
            [
                ["Bo", "3", "4", "7", "8", "10", "12"],
                ["Ann", "0", "0", "8", "8", "8", "8"],
                ["Cy", "4", "4", "0", "0", "4", "4"],
            ],
            table[1:],
        )


class WorksheetTest(TeacherCase):
    def test_the_worksheet_prints_the_expressions_and_the_key_on_a_page_of_its_own(self):
        self.settitle("Quiz 1")
        for expression in ("a+b*c", "a+b)"):
            self.typeinto(expression)
            self.element("set-add").click()
        openpage(self.driver, "#level=3&seed=1")
        self.element("set-add").click()
        # The browser's print dialog is not the page's to test: the page's
        # call to it is taken by a stand-in.
        self.driver.execute_script("window.printed = 0; window.print = () => { window.printed += 1; };")
        self.element("set-print").click()
        self.assertEqual(1, self.driver.execute_script("return window.printed"))
        try:
            self.assertGreater(self.driver.execute_script(pagescript("print_media.js"), True), 0)
            laid = self.driver.execute_script(
                """
                const shown = (element) => element.getClientRects().length > 0;
                const controls = Array.from(document.querySelectorAll('button, input, select, textarea, a'));
                return {
                    controls: controls.filter(shown).map((element) => element.id || element.outerHTML.slice(0, 60)),
                    main: shown(document.querySelector('main')),
                    title: document.getElementById('worksheet-title').textContent,
                    items: Array.from(document.querySelectorAll('#worksheet-items li'), (item) => item.textContent),
                    key: Array.from(document.querySelectorAll('#worksheet-key li'), (item) => item.textContent),
                    keyShown: shown(document.getElementById('worksheet-key')),
                    keyBreak: getComputedStyle(document.querySelector('.answer-key')).breakBefore,
                };"""
            )
        finally:
            self.driver.execute_script(pagescript("print_media.js"), False)
        self.assertEqual([], laid["controls"])
        self.assertFalse(laid["main"])
        self.assertEqual("Quiz 1", laid["title"])
        self.assertEqual(
            [
                "a+b*cPostfix form, or the fault:",
                "a+b)Postfix form, or the fault:",
                "a^b^c/dPostfix form, or the fault:",
            ],
            laid["items"],
        )
        self.assertEqual(["a+b*c: abc*+", "a+b): a ) without its ( at character 4", "a^b^c/d: abc^^d/"], laid["key"])
        self.assertTrue(laid["keyShown"])
        self.assertEqual("page", laid["keyBreak"])
        # On the screen the worksheet never shows; once printed, the page is as it was.
        self.assertFalse(self.element("worksheet").is_displayed())
        self.driver.execute_script("window.dispatchEvent(new Event('afterprint'))")
        self.assertIsNone(self.driver.execute_script("return document.documentElement.dataset.print ?? null"))
        if self.driver.engine == "chromium":
            # Chromium lays the page out for print itself too.
            self.driver.execute_script("window.print = () => {};")
            self.element("set-print").click()
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            try:
                shown = self.driver.execute_script(
                    """
                    return [document.querySelector('main').getClientRects().length,
                            document.getElementById('worksheet-key').getClientRects().length];"""
                )
            finally:
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
            self.assertEqual([0, 1], shown)

    def test_an_empty_set_prints_nothing(self):
        self.driver.execute_script("window.printed = 0; window.print = () => { window.printed += 1; };")
        self.element("set-print").click()
        self.assertEqual(0, self.driver.execute_script("return window.printed"))
        self.assertEqual("The set has no exercise to print: add one first.", self.text("builder-note"))


class LinkWordsTest(TeacherCase):
    def test_a_link_says_what_it_holds_that_the_page_does_not_take(self):
        for fragment, expression, note in [
            ("#level=3&seed=1", LEVEL_3_SEED_1, None),
            (
                "#garbage=%%%",
                "(a+b)*c^d^e",
                'The link holds the key "garbage", which this page does not know, so it was left aside.',
            ),
            (
                "#e=a&foo=1&bar&foo=2",
                "a",
                'The link holds the keys "foo" and "bar", which this page does not know, so they were left aside.',
            ),
            (
                "#e=a%2Bb&level=3&seed=1",
                "a+b",
                "The link's expression is not the exercise of level 3 and seed 1 that it names, so the expression "
                "is opened as the link writes it.",
            ),
            ("#e=a%5Eb%5Ec%2Fd&level=3&seed=1", LEVEL_3_SEED_1, None),
            (
                "#set=9:1",
                "",
                "The link's set names level 9 and seed 1, which make no exercise. Type an expression above.",
            ),
            ("#set=a%3A1,2:7&exercise=1", "a:1", None),
        ]:
            with self.subTest(fragment=fragment):
                openpage(self.driver, fragment)
                # None: the note says nothing of the link.
                said = self.text("result-note")
                self.assertEqual((expression, note), (self.value("expression"), None if "link" not in said else said))
        # The expression opened as written is no exercise in the address.
        openpage(self.driver, "#e=a%2Bb&level=3&seed=1&step=1")
        hashed = WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: driver.execute_script("return location.hash.includes('&try=') && location.hash")
        )
        self.assertTrue(hashed.startswith("#e=a%2Bb&") and "level=" not in hashed, hashed)
        # An exercise named by its level and seed in a set, beside one written out.
        openpage(self.driver, "#level=2&seed=7")
        made = self.value("expression")
        openpage(self.driver, "#set=a%3A1,2:7&exercise=2")
        self.assertEqual(("Exercise 2 of 2", made), (self.text("set-position"), self.value("expression")))


# Served as a course site would serve it, alone and framed in a course's
# page as the README writes it: the only requests are those pages.
class ServedTest(TeacherCase):
    FRAMED = (
        # The course's page has an icon of its own, or the browser would ask
        # the site for one.
        '<!doctype html><html lang="en"><title>A course</title><link rel="icon" href="data:,">'
        '<iframe src="postfix-generator.html" title="Infix to postfix" width="100%" height="900" '
        'allow="clipboard-write"></iframe></html>'
    )

    def test_served_over_http_the_page_asks_for_nothing_else(self):
        asked = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *arguments):
                pass

            def do_GET(self):
                asked.append(self.path)
                super().do_GET()

        folder = os.path.join(self.scratch, "site")
        os.makedirs(folder, exist_ok=True)
        shutil.copy(page_driver.ARGS.page, os.path.join(folder, "postfix-generator.html"))
        with open(os.path.join(folder, "course.html"), "w") as course:
            course.write(self.FRAMED)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            site = "http://127.0.0.1:%d/" % server.server_address[1]
            self.driver.get(site + "postfix-generator.html#level=3&seed=1")
            WebDriverWait(self.driver, WAIT_SECONDS).until(
                lambda driver: driver.find_element(By.TAG_NAME, "html").get_attribute("data-ready") == "true"
            )
            self.assertEqual(LEVEL_3_SEED_1, self.value("expression"))
            self.driver.get(site + "course.html")
            WebDriverWait(self.driver, WAIT_SECONDS).until(
                lambda driver: driver.execute_script(
                    "const frame = document.querySelector('iframe').contentDocument;"
                    "return frame !== null && frame.documentElement.dataset.ready === 'true'"
                )
            )
            openpage(self.driver)
        finally:
            server.shutdown()
            thread.join()
            server.server_close()
        self.assertEqual(["/postfix-generator.html", "/course.html", "/postfix-generator.html"], asked)


if __name__ == "__main__":
    page_driver.main()
