#!/usr/bin/python3
"""The tutoring session as a student meets it, in each browser engine:
while the form is tried first nothing the page holds tells what is hidden
(the copy of the steps, the verdicts on a written form, the hint), a form
that fails the rank test is never right, a fault is found by its place and
kind and counted, and a teacher's set keeps what was done over a reload,
Previous and Next, and when the student leaves it. The expectations are
written here, not read from the page's code.
"""
import os
import subprocess

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

import page_driver
from page_driver import PageCase, WAIT_SECONDS, openpage, releasetryfirst


class SessionCase(PageCase):
    tryFirst = True

    def setUp(self):
        super().setUp()
        # Each test starts on a page of its own with nothing kept: no
        # standing, no set's work.
        self.driver.execute_script("localStorage.clear()")
        openpage(self.driver)

    def pick(self, action):
        self.driver.find_element(By.CSS_SELECTOR, "#choices button[data-action='%s']" % action).click()

    # The verdict on `written`: its words, whether right, and the step that
    # it names, if any.
    def guess(self, written):
        field = self.element("guess")
        field.clear()
        if written:
            field.send_keys(written)
        self.element("check-guess").click()
        verdict = self.element("guess-verdict")
        return self.text("guess-verdict"), verdict.get_attribute("data-correct"), verdict.get_attribute("data-step")

    # The lines of the steps as the program's --steps prints them for
    # `expression`, after its result line.
    def programsteps(self, expression):
        path = os.path.join(self.scratch, "steps.txt")
        with open(path, "w") as file:
            file.write("1\n%s\n" % expression)
        report = subprocess.run([page_driver.ARGS.program, "--steps", path], capture_output=True).stdout.decode()
        return report.split("\nInfix to Postfix Conversion Results:\n", 1)[1].split("\n", 1)[1].split("\n")

    def hash(self, part):
        return WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: part in driver.execute_script("return location.hash")
            and driver.execute_script("return location.hash")
        )


class HiddenTest(SessionCase):
    # Trying first, the copy of the steps holds the rows shown so far, laid
    # out as wide as they alone need; the whole once the end has been shown.
    def test_the_steps_are_copied_as_far_as_they_were_shown(self):
        expression = "a+b*c^d"
        whole = self.programsteps(expression)
        self.typeinto(expression)
        status, copied = self.copied("copy-steps")
        self.assertEqual("The steps copied.", status)
        self.assertEqual(1, len(copied.split("\n")), copied)
        self.assertEqual(whole[0].split(), copied.split())
        for _ in range(3):
            self.element("next").click()
        copied = self.copied("copy-steps")[1].split("\n")
        self.assertEqual(4, len(copied))
        self.assertNotIn("rank", "\n".join(copied))
        self.assertEqual([line.split() for line in whole[1:4]], [line.split() for line in copied[1:]])
        self.last()
        self.assertEqual("\n".join(whole), self.copied("copy-steps")[1])
        # With Your turn, the steps answered, and no more, whatever is hidden.
        releasetryfirst(self.driver)
        self.element("practice").click()
        self.typeinto(expression)
        self.pick("output")
        self.assertEqual(2, len(self.copied("copy-steps")[1].split("\n")))

    # A fault is neither named nor placed by a verdict before its step has
    # been shown: the guess is only not the form.
    def test_a_written_form_tells_no_fault_before_its_step(self):
        self.typeinto("a/b/c)-d^e")
        for written in ("x", "ab/c/", ""):
            with self.subTest(written=written):
                words, correct, step = self.guess(written)
                self.assertEqual(("Not quite: that is not the postfix form.", "false", None), (words, correct, step))
                self.assertEqual([], self.driver.find_elements(By.ID, "guess-step"))
        self.typeinto("a+b)")
        self.element("next").click()
        self.element("next").click()
        self.assertEqual("Not quite: that is not the postfix form.", self.guess("ab+")[0])
        self.assertNotIn("Invalid", self.text("announce"))
        self.last()
        words, correct, step = self.guess("ab+")
        self.assertEqual(
            "The expression has no postfix form: Invalid Expression; Missing at least one '(' parenthesis. Show step 4",
            words,
        )
        self.assertEqual("4", step)

    # Before the end, a form that runs on past the form is only not the
    # form, and no verdict names the last step.
    def test_a_written_form_tells_no_length_before_the_end(self):
        self.typeinto("a*b+c")
        self.assertEqual(("Not quite: that is not the postfix form.", "false", None), self.guess("ab*c+d"))
        self.assertEqual(
            ("Not quite: your form goes wrong at its 5th character, marked. Your form: ab*c-.", "false", None),
            self.guess("ab*c-"),
        )
        self.assertEqual(
            (
                "Not quite: your form goes wrong at its 3rd character, marked; step 4 writes that place. "
                "Your form: abc*+. Show step 4",
                "false",
                "4",
            ),
            self.guess("abc*+"),
        )
        self.last()
        words = self.guess("ab*c+d")[0]
        self.assertTrue(words.startswith("Not quite: your form runs on, marked, past the form's 5 characters"), words)

    # The converter's form of an expression that is not well formed is not
    # the right answer.
    def test_a_form_that_fails_the_rank_test_is_never_right(self):
        self.typeinto("a+*b")
        for tried in (False, True):
            with self.subTest(end_shown=tried):
                if tried:
                    self.last()
                words, correct, _ = self.guess("ab*+")
                self.assertEqual("false", correct)
                self.assertIn("fails the rank test: the expression is not well formed", words)

    # The hint at an expression's trouble is no part of the page while its
    # form is hidden: no kind, no words.
    def test_the_hint_waits_for_the_form(self):
        self.typeinto("a + b")
        hint = self.element("hint")
        self.assertEqual(
            (False, None, ""), (hint.is_displayed(), hint.get_attribute("data-kind"), self.text("hint-text"))
        )
        self.last()
        self.assertEqual(("blanks", True), (hint.get_attribute("data-kind"), hint.is_displayed()))


class FaultTest(SessionCase):
    # The standing's faults found: asked and right at the first try.
    def faults(self):
        row = self.driver.find_element(By.CSS_SELECTOR, "#standing tr[data-kind='fault']")
        return row.get_attribute("data-asked"), row.get_attribute("data-right")

    # The fault is pointed at in the marked line, its kind chosen, and judged
    # by place and kind; the first answer counts in the standing.
    def test_a_fault_is_found_by_its_place_and_kind(self):
        self.typeinto("(a+(b")
        kinds = [option.get_attribute("value") for option in Select(self.element("fault-kind")).options]
        self.assertEqual(["", "unread", "blank", "no-opening", "unclosed", "not-well-formed"], kinds)
        # The wrong place first: counted, and told nothing of the fault.
        self.driver.find_element(By.CSS_SELECTOR, "#marked [data-at='1']").click()
        self.assertEqual("2", self.element("fault-place").get_attribute("value"))
        Select(self.element("fault-kind")).select_by_value("unclosed")
        self.element("fault-check").click()
        verdict = self.element("fault-verdict")
        self.assertEqual(
            ("false", "Not quite: that is not the fault with its place. Look again, or step to the end."),
            (verdict.get_attribute("data-correct"), self.text("fault-verdict")),
        )
        self.driver.find_element(By.CSS_SELECTOR, "#marked [data-at='3']").click()
        self.element("fault-check").click()
        self.assertEqual(
            ("true", "Right: the fault is a ( never closed, at character 4."),
            (verdict.get_attribute("data-correct"), self.text("fault-verdict")),
        )
        self.assertEqual(("1", "0"), self.faults())
        # Given by its place in the box too, at the end for a form that runs
        # short; right at once.
        self.typeinto("a+")
        self.assertEqual("", self.element("fault-place").get_attribute("value"))
        self.element("fault-place").send_keys("3")
        Select(self.element("fault-kind")).select_by_value("not-well-formed")
        self.element("fault-check").click()
        self.assertEqual(
            "Right: the fault is not well formed: its form fails the rank test, at the end.", self.text("fault-verdict")
        )
        self.assertEqual(("2", "1"), self.faults())


class KeptSetTest(SessionCase):
    SET = "#set=a%2Bb,a*(b%2Bc),a%5Eb%5Ec&exercise=1"

    def results(self):
        return self.copied("copy-results")[1]

    # What was done in each exercise of the set stays with it: Next and
    # Previous, and a reload, bring it back as it was left; answered again,
    # no step counts twice, and a right form stays right.
    def test_a_set_keeps_what_was_done_in_each_exercise(self):
        openpage(self.driver, self.SET)
        self.element("practice").click()
        self.pick("push")
        self.pick("output")
        self.element("next").click()
        self.pick("push")
        self.assertEqual("1 of 2 right", self.text("score"))
        self.guess("ab+")
        self.guess("ab")
        self.element("set-next").click()
        self.assertEqual(
            ("Exercise 2 of 3", "", ""), (self.text("set-position"), self.text("score"), self.guess_text())
        )
        self.pick("output")
        self.element("set-previous").click()
        self.assertEqual(
            ("Exercise 1 of 3", "1 of 2 right", "ab"),
            (self.text("set-position"), self.text("score"), self.guess_text()),
        )
        self.assertTrue(self.text("position").startswith("Step 2"), self.text("position"))
        # The steps already answered show; the next is asked.
        self.element("next").click()
        self.assertEqual("3", self.element("choices").get_attribute("data-step"))
        self.pick("output")
        self.element("next").click()
        self.pick("end")
        expected = (
            "1. a+b: 3 of 4 steps right at the first try; the written form right; wrong rules: none\n"
            "2. a*(b+c): 1 of 1 steps right at the first try; the written form not written; wrong rules: none\n"
            "3. a^b^c: 0 of 0 steps right at the first try; the written form not written; wrong rules: none"
        )
        self.assertEqual(expected, self.results())
        link = self.hash("&exercise=1&")
        openpage(self.driver, link)
        if self.element("set").get_attribute("hidden") is not None:
            self.fail("the set's bar is gone after a reload")
        self.assertEqual(
            ("Exercise 1 of 3", "3 of 4 right", "ab"),
            (self.text("set-position"), self.text("score"), self.guess_text()),
        )
        self.assertEqual(expected, self.results())

    def guess_text(self):
        return self.element("guess").get_attribute("value")

    # Typing another expression, or a new exercise, leaves the set: its bar
    # goes, saying so; its link brings it back as it was left.
    def test_leaving_a_set_says_so_and_its_link_brings_it_back(self):
        openpage(self.driver, self.SET)
        self.element("set-next").click()
        self.element("next").click()
        for leave in ("type", "new"):
            with self.subTest(leave=leave):
                if leave == "type":
                    self.paste("x*y")
                else:
                    self.element("new-exercise").click()
                self.assertFalse(self.element("set").is_displayed())
                self.assertEqual(
                    "You have left the teacher's set. Its link brings it back as you left it.", self.text("set-note")
                )
                self.assertTrue(self.text("announce").startswith("You have left the teacher's set."))
                self.assertNotIn("&exercise=", self.hash("#e="))
                openpage(self.driver, self.SET.replace("exercise=1", "exercise=2"))
                self.assertEqual(
                    ("Exercise 2 of 3", "a*(b+c)"),
                    (self.text("set-position"), self.element("expression").get_attribute("value")),
                )
                self.assertTrue(self.text("position").startswith("Step 1,"), self.text("position"))
                self.assertEqual("", self.text("set-note"))


if __name__ == "__main__":
    page_driver.main()
