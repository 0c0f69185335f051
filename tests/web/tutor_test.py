#!/usr/bin/python3
"""The page as a tutor, in headless Chromium: "try it first", on when the
page opens, hides the form until the last step, and the rank walk, the tree
and the evaluation follow the step shown, over the output so far; released,
everything shows at once. The expectations are written here, step by step,
not read from the page's code.
"""
from selenium.webdriver.common.by import By

import page_driver
from page_driver import PageCase


class TutorTest(PageCase):
    tryFirst = True

    def walk(self):
        return [item.get_attribute("textContent") for item in self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li")]

    def test_try_first_is_on_when_the_page_opens(self):
        self.assertEqual("true", self.element("try-first").get_attribute("aria-pressed"))
        self.assertEqual("", self.text("result"))
        self.assertEqual("true", self.element("result").get_attribute("data-hidden"))

    # At each step of a+b*c: the output so far, its rank walk, the trees
    # that stand over it and the rows of its evaluation; the form, its
    # verdict and its value at the last step alone.
    def test_the_form_follows_the_steps(self):
        self.typeinto("a+b*c")
        steps = [("a", ["a 1"], 1), ("a", ["a 1"], 1), ("ab", ["a 1", "b 2"], 2), ("ab", ["a 1", "b 2"], 2),
                 ("abc", ["a 1", "b 2", "c 3"], 3), ("abc*+", ["a 1", "b 2", "c 3", "* 2", "+ 1"], 1)]
        for index, (output, walk, roots) in enumerate(steps):
            with self.subTest(step=index + 1):
                if index > 0:
                    self.element("next").click()
                last = index == len(steps) - 1
                self.assertEqual(output, self.text("output-view"))
                self.assertEqual(walk, self.walk())
                self.assertEqual(str(roots), self.element("tree").get_attribute("data-roots"))
                self.assertEqual(roots, len(self.driver.find_elements(By.CSS_SELECTOR, "#tree [data-symbol]")) -
                                 sum(1 for symbol in output if not symbol.isalnum()) * 2)
                self.assertEqual(len(output), len(self.cells("evaluation")))
                self.assertEqual("abc*+" if last else "", self.text("result"))
                self.assertEqual(str(not last).lower(), self.element("result").get_attribute("data-hidden"))
                self.assertEqual("well formed: the rank ends at 1 and never falls to 0" if last else "",
                                 self.text("verdict"))
                # The output so far has a value where it is one tree.
                self.assertEqual(["2", "2", None, None, None, "8"][index], self.element("value").get_attribute("data-value"))
        # Back a step, the form is hidden again.
        self.element("previous").click()
        self.assertEqual("", self.text("result"))
        self.assertEqual(["a 1", "b 2", "c 3"], self.walk())

    # An error and the place at fault stay hidden until the step that finds
    # it, which is the last.
    def test_an_error_shows_at_its_step(self):
        self.typeinto("a+b)")
        self.assertEqual("", self.text("result"))
        self.assertIsNone(self.element("result").get_attribute("data-position"))
        self.assertEqual("false", self.element("result").get_attribute("data-error"))
        self.element("last").click()
        self.assertEqual("Invalid Expression; Missing at least one '(' parenthesis.", self.text("result"))
        self.assertEqual("true", self.element("result").get_attribute("data-error"))
        self.assertEqual("3", self.element("result").get_attribute("data-position"))

    def test_released_everything_shows_at_once(self):
        self.typeinto("a+b*c")
        self.element("try-first").click()
        try:
            self.assertEqual("false", self.element("try-first").get_attribute("aria-pressed"))
            self.assertEqual("abc*+", self.text("result"))
            self.assertEqual(5, len(self.walk()))
            self.assertEqual("1", self.element("tree").get_attribute("data-roots"))
            self.assertEqual("8", self.element("value").get_attribute("data-value"))
            self.assertTrue(self.text("position").startswith("Step 1 of 6,"))
        finally:
            self.element("try-first").click()
        self.assertEqual("", self.text("result"))
        self.assertEqual(["a 1"], self.walk())


if __name__ == "__main__":
    page_driver.main()
